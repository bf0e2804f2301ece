/*
 * Builds the list-view message structures that the header's inline wrappers leave to this file.
 * Single-field helpers fill a zeroed LVITEMW or LVCOLUMNW, set the mask for just the fields they
 * give, and send one message. GetItemText grows its buffer until the text fits. GetHeaderCtrl
 * prefers the permanent object attached to the header window and otherwise falls back to a
 * temporary wrapper.
 */
#include "CListCtrl.h"

#include "CHeaderCtrl.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);
    return CWnd::Create(WC_LISTVIEWW, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    return InsertItem(&item);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    item.iImage = nImage;
    return InsertItem(&item);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    // LVM_SETITEMTEXTW reads only iSubItem and pszText, so no mask is set.
    LVITEMW item = {};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPWSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // The control copies at most the buffer it is given: grow until the text fits.
    CString text;
    // For a 300-character text: the 256 buffer gets 255 characters, and 255 is not below 255, so
    // the loop retries with 512; then 300 is below 511 and the text is returned.
    for (int size = 256;; size *= 2)
    {
        LVITEMW item = {};
        item.iSubItem = nSubItem;
        item.cchTextMax = size;
        item.pszText = text.GetBuffer(size);
        const int nLen = static_cast<int>(SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
        // The returned length is the number of characters copied, which fixes the string's length
        // without scanning for the terminator.
        text.ReleaseBuffer(nLen);
        // A length of size - 1 means the buffer was filled and the text may have been cut, so only
        // a shorter result is final.
        if (nLen < size - 1)
            return text;
    }
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // Returns 0 both for a stored 0 and for a failed lookup, so the two cannot be told apart.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEMW item = {};
    // Only the bits in nMask change, taking their values from nState; nItem -1 applies the change
    // to every item.
    item.state = nState;
    item.stateMask = nMask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    // LVM_GETITEMRECT reads the wanted part (an LVIR_ value) from the rectangle's left field
    // before it fills the rectangle.
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    // LVM_GETSUBITEMRECT reads the area code from left and the sub-item from top before it fills
    // the rectangle.
    RECT rect = {nArea, iSubItem, 0, 0};
    const BOOL ok = static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(iItem), reinterpret_cast<LPARAM>(&rect)));
    ref = rect;
    return ok;
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info = {};
    info.pt = pt;
    // The point is in client coordinates; the flags tell where it fell, for example on an icon, on
    // a label or outside every item.
    const int nItem = HitTest(&info);
    if (pFlags != nullptr)
        *pFlags = info.flags;
    return nItem;
}

CSize CListCtrl::ApproximateViewRect(CSize sz, int iCount) const
{
    const DWORD dw = static_cast<DWORD>(SendMessage(LVM_APPROXIMATEVIEWRECT, static_cast<WPARAM>(iCount), MAKELPARAM(sz.cx, sz.cy)));
    // The control packs the width into the low word and the height into the high word.
    return CSize(LOWORD(dw), HIWORD(dw));
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = const_cast<LPWSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    // -1 leaves width and sub-item out of the mask, so the control does not set them.
    if (nWidth != -1)
    {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1)
    {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    HWND hHeader = GetHeaderCtrlHandle();
    if (hHeader == nullptr)
        return nullptr;
    // A header subclassed by its own object (the toolkit's header) is handed out as that object.
    CWnd* pWnd = CWnd::FromHandlePermanent(hHeader);
    if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CHeaderCtrl)))
        return static_cast<CHeaderCtrl*>(pWnd);
    // Otherwise this is the thread's temporary wrapper for the handle, good only until the
    // thread's next idle.
    return static_cast<CHeaderCtrl*>(CWnd::FromHandle(hHeader));
}
