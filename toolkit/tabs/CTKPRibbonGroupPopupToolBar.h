#pragma once
// CTKPRibbonGroupPopupToolBar: the popup that shows one reduced group at its full width: a copy
// of the group (of the group's own class) whose controls live in the popup, so the ribbon's
// objects stay where they are.
#include "CTKPPopupToolBar.h"

class CTKPRibbonBar;
class CTKPRibbonGroup;

class CTKPRibbonGroupPopupToolBar : public CTKPPopupToolBar {
public:
    CTKPRibbonGroupPopupToolBar(CTKPRibbonBar* ribbon, CTKPRibbonGroup* group);
    ~CTKPRibbonGroupPopupToolBar() override;

    CSize CalcLayout(int maxHeight = 32767) override;
    CRect GetBorders() override;
    CSize GetIconSize() const override;
    CSize GetButtonSize() const override;
    void DrawCommandBar(CDC* dc, CRect clip) override;
    CTKPRibbonGroup* GetGroupCopy() const { return m_pGroup; }

    static constexpr DWORD kPopupFlag = 0x200000;

private:
    CTKPRibbonBar* m_pRibbon;
    CTKPRibbonGroup* m_pGroup;
};
