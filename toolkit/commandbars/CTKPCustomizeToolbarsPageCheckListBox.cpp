/*
 * Owner-draws the toolbar list. CheckRect puts a 13-pixel check box at each item's left edge,
 * centred vertically. DrawItem paints the row, the title and the box, and greys the item when the
 * list window or the item is disabled.
 */
#include "CTKPCustomizeToolbarsPageCheckListBox.h"

CRect CTKPCustomizeToolbarsPageCheckListBox::CheckRect(const CRect& item) const
{
    // For a 20-pixel item the box's top is (20 - 13) / 2 = 3 pixels down, so the box spans 3 to
    // 16.
    const int top = item.top + (item.Height() - kCheckSize) / 2;
    return CRect(item.left + kCheckLeft, top, item.left + kCheckLeft + kCheckSize, top + kCheckSize);
}

void CTKPCustomizeToolbarsPageCheckListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    // The list sends an itemID of -1 when it has no item to draw.
    if (drawItem->itemID == static_cast<UINT>(-1))
        return;
    HDC dc = drawItem->hDC;
    const CRect item(drawItem->rcItem);
    const int index = static_cast<int>(drawItem->itemID);
    const BOOL enabled = ::IsWindowEnabled(m_hWnd) && IsEnabled(index);
    // A disabled item never draws as selected, even when its state says so.
    const BOOL selected = enabled && (drawItem->itemState & ODS_SELECTED) != 0;

    CRect text = item;
    text.left += kCheckLeft + kCheckSize + kTextGap;
    ::SetTextColor(dc, selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT)
                                : enabled ? ::GetSysColor(COLOR_WINDOWTEXT) : kDisabledText);
    ::SetBkColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    ::FillRect(dc, &item, ::GetSysColorBrush(COLOR_WINDOW));
    CString title;
    GetText(index, title);
    SIZE extent = {};
    ::GetTextExtentPoint32W(dc, title, title.GetLength(), &extent);
    const int kTextPad = 2;
    // The highlight and the focus rectangle cover only the title plus 2 pixels on each side, not
    // the whole row.
    CRect back(text.left, item.top, text.left + extent.cx + 2 * kTextPad, item.bottom);
    ::ExtTextOutW(dc, text.left + kTextPad, item.top + (item.Height() - extent.cy) / 2, ETO_OPAQUE, &back, title,
                  title.GetLength(), nullptr);

    CRect check = CheckRect(item);
    ::DrawFrameControl(dc, &check, DFC_BUTTON, DFCS_BUTTONCHECK | (GetCheck(index) == 1 ? DFCS_CHECKED : 0));
    if (drawItem->itemState & ODS_FOCUS)
        ::DrawFocusRect(dc, &back);
}
