#pragma once
// CTKPRibbonControlSystemButton: the large button at the ribbon's top-left that opens the system
// popup (the ribbon's application menu). The ribbon places it (spanning caption and tab row when
// it draws a caption); a double click closes the frame.
#include "CTKPControlPopup.h"

class CTKPRibbonControlSystemButton : public CTKPControlPopup {
    DECLARE_SERIAL(CTKPRibbonControlSystemButton)
public:
    CTKPRibbonControlSystemButton();
    CSize GetSize(CDC* dc) override;
    void Draw(CDC* dc) override;
    void AdjustExcludeRect(CRect& rect, BOOL vertical) override;
    BOOL OnLButtonDblClk(CPoint point) override;

    void SetInCaption(BOOL inCaption) { m_bInCaption = inCaption; }
    BOOL IsInCaption() const { return m_bInCaption; }

    static constexpr DWORD kFlags = 24;
    static constexpr int kExcludeOverlap = 18;
    static constexpr UINT kCloseFromMenu = 0xF063;

private:
    BOOL m_bInCaption = FALSE;
};
