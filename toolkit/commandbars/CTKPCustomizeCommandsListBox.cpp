#include "CTKPCustomizeCommandsListBox.h"
#include "CTKPCommandBars.h"
#include "CTKPControl.h"
#include "CTKPPaintManager.h"

int CTKPCustomizeCommandsListBox::AddControl(CTKPControl* control)
{
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(control)));
}

CTKPControl* CTKPCustomizeCommandsListBox::GetControl(int index) const
{
    const LRESULT data = SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index));
    return data == LB_ERR ? nullptr : reinterpret_cast<CTKPControl*>(data);
}

void CTKPCustomizeCommandsListBox::MeasureItem(LPMEASUREITEMSTRUCT measureItem)
{
    CTKPPaintManager* paint = m_pCommandBars != nullptr ? m_pCommandBars->GetPaintManager() : nullptr;
    if (paint == nullptr)
        return;
    CClientDC dc(this);
    measureItem->itemHeight = static_cast<UINT>(
        paint->DrawListBoxControl(&dc, nullptr, CRect(), FALSE, FALSE, m_pCommandBars).cy);
}

void CTKPCustomizeCommandsListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    CTKPPaintManager* paint = m_pCommandBars != nullptr ? m_pCommandBars->GetPaintManager() : nullptr;
    CTKPControl* control = reinterpret_cast<CTKPControl*>(drawItem->itemData);
    if (paint == nullptr || drawItem->itemID == static_cast<UINT>(-1) || control == nullptr)
        return;
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    paint->DrawListBoxControl(dc, control, CRect(drawItem->rcItem), (drawItem->itemState & ODS_SELECTED) != 0, TRUE,
                              m_pCommandBars);
}
