/*
 * Drives a Windows list box as a combo box's drop-down. The box is created once, subclassed into
 * CListWindow and owned by this bar until it is destroyed. The subclass turns mouse moves and
 * button-downs into a selection through OnListMouseMove and a button-up into a pick through
 * OnListButtonUp. Popup records the combo, sets the font and the reading direction, then sizes,
 * places and shows the box; SetTrackingMode(kTrackingOff) hides it and notifies the combo. Entries
 * are saved as Item0, Item1 and so on under an Items section, and copied between bars.
 */
#include "CTKPControlComboBoxList.h"
#include <algorithm>
#include "CTKPControlComboBox.h"
#include "CTKPPaintManager.h"
#include "CTKPPropExchange.h"

IMPLEMENT_SERIAL(CTKPControlComboBoxList, CTKPControlComboBoxPopupBar, VERSIONABLE_SCHEMA | 0x15)

namespace {

// The box is created hidden. LBS_NOINTEGRALHEIGHT keeps the exact height from CalcDropDownSize
// instead of rounding it to whole rows, and LBS_HASSTRINGS lets GetText and the find messages work
// on the entries.
const DWORD kListStyle = WS_POPUP | WS_CLIPCHILDREN | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS;
const DWORD kListExStyle = WS_EX_CLIENTEDGE | WS_EX_TOOLWINDOW;
// These styles are set or cleared together on every opening, following the bar's layout direction.
const DWORD kRightToLeftStyles = WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR;
// Extra height for the edge, counting the top and the bottom together.
const int kListFrame = 4;
// The look's colour of the list's outer frame; the inner one is the window colour.
const int kListFrameColorIndex = 43;

}  // namespace

LRESULT CTKPControlComboBoxList::CListWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEACTIVATE:
        // The field keeps the focus while the list is used with the mouse.
        return MA_NOACTIVATE;
    // A button-down only moves the selection, as a hover does; it returns without calling the list
    // box's own handling, so that handling never runs for the click.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (m_pOwner != nullptr)
            m_pOwner->OnListMouseMove(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return 0;
    case WM_MOUSEMOVE:
        if (m_pOwner != nullptr)
            m_pOwner->OnListMouseMove(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return 0;
    // The pick happens on button-up, over whichever entry the moves last selected.
    case WM_LBUTTONUP:
        if (m_pOwner != nullptr)
            m_pOwner->OnListButtonUp();
        return 0;
    // The base call runs first, so the frame is drawn over the system's edge and is not painted
    // over by it.
    case WM_NCPAINT: {
        // The system draws the scroll bar and the sunken edge; the edge then takes the look's colours.
        const LRESULT result = CListBox::WindowProc(message, wParam, lParam);
        DrawFrame();
        return result;
    }
    default:
        return CListBox::WindowProc(message, wParam, lParam);
    }
}

void CTKPControlComboBoxList::CListWindow::DrawFrame()
{
    // Without an owner, a combo or a paint manager, nothing is drawn and the system's edge stays.
    CTKPControlComboBox* combo = m_pOwner != nullptr ? m_pOwner->m_pOwnerCombo : nullptr;
    CTKPPaintManager* paintManager = combo != nullptr ? combo->GetPaintManager() : nullptr;
    if (paintManager == nullptr)
        return;
    HDC dc = ::GetWindowDC(m_hWnd);
    if (dc == nullptr)
        return;
    RECT window = {};
    ::GetWindowRect(m_hWnd, &window);
    // GetWindowDC covers the whole window, so the frame starts at the window's own top-left
    // corner.
    RECT frame = { 0, 0, window.right - window.left, window.bottom - window.top };
    const COLORREF colours[] = { paintManager->GetColor(kListFrameColorIndex), ::GetSysColor(COLOR_WINDOW) };
    // Each pass frames one ring and shrinks the rectangle by one pixel: on a 100×50 window the
    // outer colour fills the ring 0..100 × 0..50, and the window colour the ring 1..99 × 1..49.
    for (COLORREF colour : colours) {
        HBRUSH brush = ::CreateSolidBrush(colour);
        ::FrameRect(dc, &frame, brush);
        ::DeleteObject(brush);
        ::InflateRect(&frame, -1, -1);
    }
    ::ReleaseDC(m_hWnd, dc);
}

CTKPControlComboBoxList::CTKPControlComboBoxList()
{
    // The window exists from construction on, so entries can be added before the first opening.
    CreateListWindow();
}

CTKPControlComboBoxList::~CTKPControlComboBoxList()
{
    // The owner link is cleared first, so messages sent while the window is destroyed no longer
    // call back into this bar.
    m_list.m_pOwner = nullptr;
    if (m_list.GetSafeHwnd() != nullptr)
        m_list.DestroyWindow();
}

void CTKPControlComboBoxList::CreateListWindow()
{
    // Safe to call again; loading calls it before adding entries.
    if (m_list.GetSafeHwnd() != nullptr)
        return;
    // No parent or owner is given, so the box is a top-level pop-up, placed on each opening in
    // screen coordinates.
    HWND list = ::CreateWindowExW(kListExStyle, L"LISTBOX", L"", kListStyle & ~static_cast<DWORD>(WS_EX_LAYOUTRTL), 0,
                                  0, 0, 0, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    // The list box's callbacks reach this bar only after subclassing succeeds.
    if (list != nullptr && m_list.SubclassWindow(list))
        m_list.m_pOwner = this;
}

int CTKPControlComboBoxList::GetItemCount() const
{
    // Without a window, every query answers a neutral value: 0 entries, -1 for the selection and
    // for searches, empty text.
    return m_list.GetSafeHwnd() != nullptr ? m_list.GetCount() : 0;
}

int CTKPControlComboBoxList::GetCurSel() const
{
    return m_list.GetSafeHwnd() != nullptr ? m_list.GetCurSel() : -1;
}

int CTKPControlComboBoxList::FindString(int start, const CString& text) const
{
    if (m_list.GetSafeHwnd() == nullptr)
        return -1;
    // LB_FINDSTRING matches a prefix without regard to case. It starts after the index given and
    // wraps back to the top; -1 searches the whole list.
    const LRESULT found = m_list.SendMessage(LB_FINDSTRING, static_cast<WPARAM>(start),
                                             reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(text)));
    return found == LB_ERR ? -1 : static_cast<int>(found);
}

int CTKPControlComboBoxList::FindStringExact(int start, const CString& text) const
{
    if (m_list.GetSafeHwnd() == nullptr)
        return -1;
    const LRESULT found = m_list.SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(start),
                                             reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(text)));
    return found == LB_ERR ? -1 : static_cast<int>(found);
}

void CTKPControlComboBoxList::SetTopIndex(int index)
{
    if (m_list.GetSafeHwnd() != nullptr)
        m_list.SetTopIndex(index);
}

void CTKPControlComboBoxList::SetCurSel(int index)
{
    if (m_list.GetSafeHwnd() != nullptr)
        m_list.SetCurSel(index);
}

CString CTKPControlComboBoxList::GetItemText(int index) const
{
    CString text;
    // An index outside 0..count-1 gives empty text instead of reaching the list box.
    if (index >= 0 && index < GetItemCount())
        m_list.GetText(index, text);
    return text;
}

BOOL CTKPControlComboBoxList::ProcessListKey(UINT key)
{
    const bool alt = (::GetKeyState(VK_MENU) & 0x8000) != 0;
    const bool listKey = key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN;
    CTKPControlComboBox* owner = m_pOwnerCombo;
    // The style is read from the owner combo; with no owner the second rule of the filter below
    // applies.
    const BOOL hasField = owner != nullptr && owner->GetDropDownListStyle();
    if (hasField ? (alt || !listKey) : ((alt && (key == VK_UP || key == VK_DOWN)) || (key == VK_F4 && !alt)))
        return FALSE;
    const int before = GetCurSel();
    // The key goes straight to the list box as WM_KEYDOWN, so the list box's own navigation moves
    // the selection.
    m_list.SendMessage(WM_KEYDOWN, key, 0);
    if (owner != nullptr && GetCurSel() != before) {
        owner->OnSelChanged();
        if (CTKPEdit* field = owner->GetEditCtrl()) {
            if (field->GetSafeHwnd() != nullptr)
                field->SetSel(0, -1);
        }
    }
    return TRUE;
}

CSize CTKPControlComboBoxList::CalcDropDownSize(CTKPControlComboBox* combo)
{
    // Row height is at least 1 pixel; without a window it is 1.
    const int itemHeight = m_list.GetSafeHwnd() != nullptr ? std::max(1, m_list.GetItemHeight(0)) : 1;
    // Rows are the entry count clamped between 1 and the combo's drop-down count. With a drop-down
    // count of 8: 20 entries give 8 rows, 3 give 3, none gives 1. Eight rows of 16 pixels make 8 ×
    // 16 + 4 = 132 pixels.
    const int rows = std::max(1, std::min(GetItemCount(), std::max(1, combo->GetDropDownItemCount())));
    // A width set through SetListWidth wins; otherwise the list is as wide as the combo.
    const int width = m_nListWidth > 0 ? m_nListWidth : combo->GetRect().Width();
    return CSize(width, itemHeight * rows + kListFrame);
}

BOOL CTKPControlComboBoxList::Popup(CTKPControlPopup* control, BOOL)
{
    // Only a combo box may open this list, and only once its window exists.
    if (control == nullptr || !control->IsKindOf(RUNTIME_CLASS(CTKPControlComboBox)) || m_list.GetSafeHwnd() == nullptr)
        return FALSE;
    CTKPControlComboBox* combo = static_cast<CTKPControlComboBox*>(control);
    m_pControlPopup = control;
    m_pOwnerCombo = combo;
    if (CTKPPaintManager* paintManager = combo->GetPaintManager()) {
        if (CFont* font = paintManager->GetControlFont(combo->GetParent(), FALSE))
            m_list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), FALSE);
    }
    CTKPCommandBar* bar = combo->GetParent();
    CWnd* site = bar != nullptr ? bar->GetSiteWindow() : nullptr;
    // The site window is told before placement, with this bar in lParam.
    if (site != nullptr)
        site->SendMessage(kMsgPopupOpening, 0, reinterpret_cast<LPARAM>(this));
    const LONG exStyle = ::GetWindowLongW(m_list.GetSafeHwnd(), GWL_EXSTYLE);
    const bool rtl = bar != nullptr && bar->IsLayoutRTL();
    ::SetWindowLongW(m_list.GetSafeHwnd(), GWL_EXSTYLE, rtl ? (exStyle | kRightToLeftStyles) : (exStyle & ~kRightToLeftStyles));

    const CSize size = CalcDropDownSize(combo);
    const CRect anchor = combo->GetScreenRect();
    RECT work = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The list opens below the combo and moves above it only when it would pass the bottom of the
    // work area and still fits above. With the work area ending at 1040, a combo spanning
    // 978..1000 and a height of 132, the list opens at 978 − 132 = 846.
    int top = anchor.bottom;
    if (top + size.cy > work.bottom && anchor.top - size.cy >= work.top)
        top = anchor.top - size.cy;
    ::SetWindowPos(m_list.GetSafeHwnd(), HWND_TOPMOST, anchor.left, top, size.cx, size.cy,
                   SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // The open flag and the tracking mode are set only after the window is shown; IsVisible
    // reports the open flag.
    m_bOpen = TRUE;
    m_bTracking = kTrackingPopup;
    combo->OnDropDownOpened();
    return TRUE;
}

BOOL CTKPControlComboBoxList::SetTrackingMode(int mode, BOOL, BOOL)
{
    // Only closing an open list is accepted; any other request returns FALSE and changes nothing.
    if (mode != kTrackingOff || !m_bOpen)
        return FALSE;
    m_bOpen = FALSE;
    m_bTracking = kTrackingOff;
    ::ShowWindow(m_list.GetSafeHwnd(), SW_HIDE);
    CTKPControlComboBox* combo = m_pOwnerCombo;
    // The popup link is dropped but m_pOwnerCombo is kept, so ProcessListKey can still reach the
    // combo from the keyboard while the list is closed.
    m_pControlPopup = nullptr;
    if (combo != nullptr) {
        // The parent bar forgets the combo as its open pop-up, and the combo is drawn unpressed
        // before it hears of the closing.
        if (CTKPCommandBar* parent = combo->GetParent())
            parent->ForgetPopuped(combo->GetIndex());
        combo->SetPressed(0);
        combo->OnDropDownClosed();
    }
    return TRUE;
}

void CTKPControlComboBoxList::OnListMouseMove(CPoint point)
{
    // LB_ITEMFROMPOINT puts the index in the low word and a nonzero high word when the point is
    // outside the client area; a move outside keeps the current selection.
    const LRESULT hit = m_list.SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    if (HIWORD(hit) != 0)
        return;
    const int index = static_cast<int>(LOWORD(hit));
    if (index != GetCurSel())
        SetCurSel(index);
}

void CTKPControlComboBoxList::OnListButtonUp()
{
    // A release with nothing selected picks nothing.
    if (m_pOwnerCombo != nullptr && GetCurSel() >= 0)
        m_pOwnerCombo->PickFromList(GetCurSel());
}

void CTKPControlComboBoxList::ExchangeProperties(CTKPPropExchange* px)
{
    // The base bar's properties are exchanged first, then the entries in their own section.
    CTKPControlComboBoxPopupBar::ExchangeProperties(px);
    CTKPPropExchange* section = px->GetSection(L"Items");
    if (section == nullptr)
        return;
    if (!px->IsLoading()) {
        // Saving writes the count, then each entry as ItemN with an empty default.
        const int count = GetItemCount();
        section->WriteCount(static_cast<DWORD>(count));
        for (int i = 0; i < count; ++i) {
            CString name;
            name.Format(L"Item%i", i);
            CString text = GetItemText(i);
            ExchangePropString(section, name, text, L"");
        }
    } else {
        // Loaded entries are added after any entries already in the box.
        CreateListWindow();
        // The count comes from the stored data: only what fits under the cap is read.
        const DWORD count = section->ReadCount();
        // A count above kMaxSavedItems reads no entries at all.
        if (count <= static_cast<DWORD>(kMaxSavedItems)) {
            for (DWORD i = 0; i < count; ++i) {
                CString name;
                name.Format(L"Item%i", static_cast<int>(i));
                CString text;
                // Reading stops at the first entry that fails, keeping the entries added before
                // it.
                if (!ExchangePropString(section, name, text, L""))
                    break;
                m_list.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(text)));
            }
        }
    }
    // The section is released on both the saving and the loading path; only a missing section
    // returns early.
    ReleasePropExchangeSection(section);
}

void CTKPControlComboBoxList::Copy(CTKPCommandBar* source, BOOL recursive)
{
    // The base copy runs for any source; the width and the entries are copied only from another
    // list drop-down.
    CTKPControlComboBoxPopupBar::Copy(source, recursive);
    if (source == nullptr || source == this || !source->IsKindOf(RUNTIME_CLASS(CTKPControlComboBoxList)))
        return;
    CTKPControlComboBoxList* list = static_cast<CTKPControlComboBoxList*>(source);
    m_nListWidth = list->m_nListWidth;
    // The contents are cleared first, so the result is an exact copy of the source's entries, in
    // order.
    m_list.SendMessage(LB_RESETCONTENT);
    for (int i = 0; i < list->GetItemCount(); ++i) {
        const CString text = list->GetItemText(i);
        m_list.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(text)));
    }
}
