/*
 * Owner-drawn list box that draws a check box before each item's text. It keeps each item's check
 * and enable bits in a heap block. The first SetState on an item allocates an ItemState that holds
 * the item's current data, records it in m_states and stores the block's address as the list's
 * item data. GetItemData and SetItemData look through the block, so callers still see their own
 * value. WM_DELETEITEM frees the block and puts the caller's value back. Clicks and the space key
 * go through Toggle.
 */
#include "CCheckListBox.h"

#include "CDC.h"

IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

BEGIN_MESSAGE_MAP(CCheckListBox, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

// The low two bits of a state hold the check value 0, 1 or 2; bit 0x4 marks the item disabled.
constexpr DWORD_PTR kCheckMask = 0x3;
constexpr DWORD_PTR kDisabled = 0x4;
// Side of the drawn box in pixels; MeasureItem keeps items at least this plus 2 high.
constexpr int kCheckSize = 13;

} // namespace

BOOL CCheckListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CListBox::Create(dwStyle, rect, pParentWnd, nID);
}

// Frees every block still in the set; blocks of deleted items were already erased and freed in
// OnChildNotify.
CCheckListBox::~CCheckListBox()
{
    for (ItemState* pState : m_states)
        delete pState;
}

// An address counts as a block only if it is found in m_states. Any other caller data, or LB_ERR
// for a bad index, gives null.
CCheckListBox::ItemState* CCheckListBox::FindState(int nIndex) const
{
    const DWORD_PTR dw = CListBox::GetItemData(nIndex);
    if (dw == static_cast<DWORD_PTR>(LB_ERR))
        return nullptr;
    auto* pState = reinterpret_cast<ItemState*>(dw);
    return m_states.count(pState) != 0 ? pState : nullptr;
}

DWORD_PTR CCheckListBox::GetState(int nIndex) const
{
    const ItemState* pState = FindState(nIndex);
    return pState != nullptr ? pState->dwState : 0;
}

void CCheckListBox::SetState(int nIndex, DWORD_PTR dwState)
{
    // Out-of-range indexes are ignored, so no block is ever made for an item that doesn't exist.
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    ItemState* pState = FindState(nIndex);
    if (pState == nullptr)
    {
        // The block takes over the item's current data as the user value before its own address
        // replaces that data.
        pState = new ItemState{0, CListBox::GetItemData(nIndex)};
        m_states.insert(pState);
        CListBox::SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pState));
    }
    pState->dwState = dwState;
    CRect rcItem;
    // Only this item's rectangle is repainted, without erasing, because DrawItem fills the whole
    // rectangle itself.
    if (GetItemRect(nIndex, &rcItem) != LB_ERR)
        InvalidateRect(&rcItem, FALSE);
}

DWORD_PTR CCheckListBox::GetItemData(int nIndex) const
{
    const ItemState* pState = FindState(nIndex);
    return pState != nullptr ? pState->dwUserData : CListBox::GetItemData(nIndex);
}

int CCheckListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    ItemState* pState = FindState(nIndex);
    if (pState == nullptr)
        return CListBox::SetItemData(nIndex, dwItemData);
    pState->dwUserData = dwItemData;
    // The list's own data stays the block's address; only the user value inside the block changes.
    return 0;
}

BOOL CCheckListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DELETEITEM)
    {
        // The list is dropping the item: free its block; the parent still hears of the deletion.
        auto* pDelete = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
        auto* pState = reinterpret_cast<ItemState*>(pDelete->itemData);
        // erase returns nonzero only for a known block, so plain caller data passes through
        // untouched.
        if (m_states.erase(pState) != 0)
        {
            // The parent then sees the caller's value, not the address of the freed block.
            pDelete->itemData = pState->dwUserData;
            delete pState;
        }
        return FALSE;
    }
    return CListBox::OnChildNotify(message, wParam, lParam, pResult);
}

void CCheckListBox::SetCheck(int nIndex, int nCheck)
{
    if (nCheck < 0 || nCheck > 2)
        return;
    // Replaces only the two check bits and keeps the disabled bit. For example, state 0x5
    // (disabled, checked) with nCheck 2 becomes 0x4 | 2 = 0x6.
    SetState(nIndex, (GetState(nIndex) & ~kCheckMask) | static_cast<DWORD_PTR>(nCheck));
}

int CCheckListBox::GetCheck(int nIndex) const
{
    return static_cast<int>(GetState(nIndex) & kCheckMask);
}

void CCheckListBox::Enable(int nIndex, BOOL bEnabled)
{
    const DWORD_PTR dw = GetState(nIndex);
    SetState(nIndex, bEnabled ? (dw & ~kDisabled) : (dw | kDisabled));
}

BOOL CCheckListBox::IsEnabled(int nIndex) const
{
    return (GetState(nIndex) & kDisabled) == 0;
}

CRect CCheckListBox::CheckRect(const CRect& rcItem) const
{
    // The box is at most kCheckSize square, 2 pixels in from the left and centred vertically. For
    // example, an item 20 high at top 100 gives size 13 and top 100 + 7/2 = 103, so the box spans
    // 103 to 116.
    const int cy = rcItem.Height();
    const int size = cy < kCheckSize ? cy : kCheckSize;
    const int top = rcItem.top + (cy - size) / 2;
    return CRect(rcItem.left + 2, top, rcItem.left + 2 + size, top + size);
}

void CCheckListBox::Toggle(int nIndex)
{
    if (!IsEnabled(nIndex))
        return;
    // Only the automatic styles change the check. Auto check box cycles 0, 1, 0 and auto
    // three-state cycles 0, 1, 2, 0; the manual styles only notify.
    if (m_nStyle == BS_AUTOCHECKBOX || m_nStyle == BS_AUTO3STATE)
    {
        const int nMax = m_nStyle == BS_AUTO3STATE ? 2 : 1;
        int nCheck = GetCheck(nIndex) + 1;
        if (nCheck > nMax)
            nCheck = 0;
        SetCheck(nIndex, nCheck);
    }
    // The parent is told even when the style left the check alone, so under a manual style it can
    // set the state itself.
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE),
                             reinterpret_cast<LPARAM>(m_hWnd));
}

void CCheckListBox::OnLButtonDown(UINT, CPoint point)
{
    BOOL bOutside = TRUE;
    // bOutside is TRUE for a point past the last item, so such clicks go straight to default
    // handling.
    const int nIndex = static_cast<int>(ItemFromPoint(point, bOutside));
    CRect rcItem;
    if (!bOutside && GetItemRect(nIndex, &rcItem) != LB_ERR)
    {
        CRect rcCheck = CheckRect(rcItem);
        // The whole height of the item's left margin counts, so a click just beside the box hits.
        rcCheck.top = rcItem.top;
        rcCheck.bottom = rcItem.bottom;
        // The hit area also reaches 2 pixels past the box's right edge.
        rcCheck.right += 2;
        if (rcCheck.PtInRect(point))
        {
            Default();   // selects the item and takes the focus as a click elsewhere would
            Toggle(nIndex);
            return;
        }
    }
    // A click away from the box only gets the list's normal selection.
    Default();
}

void CCheckListBox::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A quick second click on the box toggles again rather than only opening the item.
    OnLButtonDown(nFlags, point);
}

void CCheckListBox::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_SPACE)
    {
        // Space acts on the caret item, the one with the focus rectangle, which need not be
        // selected.
        const int nIndex = GetCaretIndex();
        if (nIndex != LB_ERR && nIndex < GetCount())
        {
            Toggle(nIndex);
            return;
        }
    }
    Default();
}

void CCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // Raises short items to kCheckSize + 2 = 15 pixels, so the 13-pixel box has one pixel above
    // and one below; taller heights are kept.
    if (lpMeasureItemStruct->itemHeight < static_cast<UINT>(kCheckSize + 2))
        lpMeasureItemStruct->itemHeight = kCheckSize + 2;
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // An itemID of -1 comes with an empty list, so there is no item to draw.
    if (lpDrawItemStruct->itemID == static_cast<UINT>(-1))
        return;
    HDC hDC = lpDrawItemStruct->hDC;
    const CRect rcItem(lpDrawItemStruct->rcItem);
    const int nIndex = static_cast<int>(lpDrawItemStruct->itemID);
    const bool bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    // The item draws greyed when either the item or the whole control is disabled.
    const bool bEnabled = IsEnabled(nIndex) && IsWindowEnabled();

    ::FillRect(hDC, &rcItem, ::GetSysColorBrush(COLOR_WINDOW));

    // Only the text part gets the highlight fill, so the box never looks selected.
    CRect rcCheck = CheckRect(rcItem);
    UINT nState = DFCS_BUTTONCHECK | DFCS_FLAT;
    const int nCheck = GetCheck(nIndex);
    if (nCheck == 1)
        nState |= DFCS_CHECKED;
    else if (nCheck == 2)
        nState = DFCS_BUTTON3STATE | DFCS_CHECKED | DFCS_FLAT;
    if (!bEnabled)
        nState |= DFCS_INACTIVE;
    ::DrawFrameControl(hDC, &rcCheck, DFC_BUTTON, nState);

    CRect rcText(rcCheck.right + 3, rcItem.top, rcItem.right, rcItem.bottom);
    ::FillRect(hDC, &rcText, ::GetSysColorBrush(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    CString strText;
    GetText(nIndex, strText);
    // Transparent mode lets the fill show behind the text. Mode and colour are put back afterwards
    // because the DC belongs to the list.
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    const COLORREF crOld = ::SetTextColor(hDC, ::GetSysColor(!bEnabled ? COLOR_GRAYTEXT
                                                             : bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    rcText.left += 1;
    ::DrawTextW(hDC, strText, strText.GetLength(), &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    ::SetTextColor(hDC, crOld);
    ::SetBkMode(hDC, nOldMode);
    // The focus rectangle surrounds only the text, not the check box.
    if (lpDrawItemStruct->itemState & ODS_FOCUS)
        ::DrawFocusRect(hDC, &rcText);
}
