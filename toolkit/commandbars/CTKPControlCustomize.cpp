// CTKPControl: what customising does to a control beyond its own drag (leaving its bar after a
// move), and the tip under a point.
#include "CTKPControl.h"
#include "CTKPCommandBar.h"
#include "CTKPCommandBars.h"
#include "CTKPControls.h"

// A control dragged away (moved, or dropped off every bar) leaves its bar; its group start goes
// to the control after it, and a new first control never starts a group.
void CTKPControl::RemoveAfterDrag(CTKPCommandBars* commandBars)
{
    CTKPCommandBar* bar = m_pParent;
    CTKPControls* controls = m_pControls;
    if (IsPopupOpen())
        bar->SetPopuped(-1);
    if (commandBars->GetDragControl() == this)
        commandBars->SetDragControl(nullptr);
    const int index = GetIndex();
    CTKPControl* next = controls->GetControlAt(index + 1);
    if (next != nullptr && GetBeginGroup())
        next->SetBeginGroup(TRUE);
    if (index == 0 && next != nullptr)
        next->SetBeginGroup(FALSE);
    controls->Remove(this);
    bar->OnRecalcLayout();
}

int CTKPControl::GetToolTipAt(CPoint point, CRect& rect, CString& text) const
{
    (void)point;
    rect = m_rcControl;
    text = GetTooltip();
    return m_nId;
}
