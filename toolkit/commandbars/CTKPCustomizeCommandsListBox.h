#pragma once
// CTKPCustomizeCommandsListBox: the command list of the customize sheet's Commands page: one
// owner-drawn item per control, drawn and measured by the command bars' paint manager. Pressing
// the left button on an item drags a copy of its command onto the bars.
// User-interface thread only.
#include "Framework.h"
#include "CListBox.h"

class CTKPCommandBars;
class CTKPControl;

class CTKPCustomizeCommandsListBox : public CListBox {
public:
    CTKPCustomizeCommandsListBox() = default;
    CTKPCustomizeCommandsListBox(const CTKPCustomizeCommandsListBox&) = delete;
    CTKPCustomizeCommandsListBox& operator=(const CTKPCustomizeCommandsListBox&) = delete;

    void SetCommandBars(CTKPCommandBars* commandBars) { m_pCommandBars = commandBars; }
    void EnableDragging(BOOL enable) { m_bDragging = enable; }
    int AddControl(CTKPControl* control);
    CTKPControl* GetControl(int index) const;

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL StartDrag(CPoint point);
    void PaintBuffered();
    void FillBackground(CDC* dc, const CRect& rect);

    CTKPCommandBars* m_pCommandBars = nullptr;
    BOOL m_bDragging = FALSE;
};
