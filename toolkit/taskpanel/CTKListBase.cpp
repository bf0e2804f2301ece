/*
 * Adds to a list-view control, reached through ListHwnd, a set of features. It tracks and
 * highlights the sort column, colours chosen rows, saves column widths as comma text in the
 * registry, helps with columns and rows, and hit-tests down to the cell. Header notifications
 * clamp widths, block resizing while columns are locked and turn item clicks into a new sort
 * state. That state goes to the header's arrow and to SortList. Custom draw picks each cell's
 * colours, and PaintList double-buffers the background and bands the sort column. Widths are
 * written and read in display order, so each column is mapped to its display position first.
 */
#include "CTKListBase.h"
#include "CTKAuxData.h"
#include "CTKHeaderCtrl.h"
#include "CTKHeaderCtrlTheme.h"
#include "CTKMemDC.h"
#include "CTKPColorManager.h"
#include "CTKPResourceManager.h"
#include "CTKRegistryManager.h"
#include <algorithm>

namespace {

const wchar_t kDefaultSection[] = L"Settings";
const wchar_t kDefaultEntry[] = L"Column Info";
// The sort column's background is the list background with 8 taken from each channel.
const int kSortColumnDarkening = 8;
const int kHeaderTextPadding = 12;
// Extra width for the sort arrow when the header draws one.
const int kSortArrowSpace = 24;
const int kTextBufferChars = 256;
// Each stored width has at most five digits.
const int kMaxFieldDigits = 5;             // kMaxStoredWidth has five digits
const int kHalfBlend = 50;
const int kLeftButton = 0;
// A header click with this button value comes from a menu and sets the direction given, instead of
// toggling it.
const int kMenuButton = CTKHeaderCtrl::kClickFromMenu;

int ChannelDarkened(int channel)
{
    // Clamps at 0. Example: 255 becomes 247 and 5 becomes 0.
    return channel > kSortColumnDarkening ? channel - kSortColumnDarkening : 0;
}

} // namespace

CTKListBase::CTKListBase()
{
    RefreshColors();
}

CTKListBase::~CTKListBase() = default;

// ---- pure rules ----

CTKListBase::SortState CTKListBase::NextSortState(SortState current, int clicked, int button, bool headerAscending)
{
    // From the menu, the sort goes to the clicked column in the header's current direction.
    if (button == kMenuButton)
        return {clicked, headerAscending};
    // A click on the sort column toggles; any other column starts ascending.
    const bool ascending = clicked != current.column || !current.ascending;
    return {clicked, ascending};
}

CString CTKListBase::FormatColumnWidths(const std::vector<int>& widths)
{
    CString text;
    // Each width is followed by a comma. Example: {120, 80} gives "120,80,".
    for (int width : widths)
        text.AppendFormat(L"%d,", width);
    return text;
}

int CTKListBase::ParseColumnWidth(const CString& value, int column)
{
    const int length = value.GetLength();
    // A negative column, or text longer than kMaxStoredColumns fields of five digits and a comma,
    // is rejected outright.
    if (column < 0 || length > kMaxStoredColumns * (kMaxFieldDigits + 1))
        return -1;
    // Every field is checked: a partly garbled text is not trusted at all. The comma after the
    // last field ends it; it starts no field of its own.
    int found = 0;
    int field = 0;
    int start = 0;
    // Example: "120,80," with column 1 reads 120, then 80, and answers 80. An empty field reads as
    // 0, and a column past the last field also answers 0.
    while (start < length) {
        if (field >= kMaxStoredColumns)
            return -1;
        int end = start;
        long width = 0;
        for (; end < length && value[end] != L','; ++end) {
            const wchar_t ch = value[end];
            // A non-digit or a sixth digit rejects the whole text with -1.
            if (ch < L'0' || ch > L'9' || end - start >= kMaxFieldDigits)
                return -1;
            width = width * 10 + (ch - L'0');
        }
        if (width > kMaxStoredWidth)
            return -1;
        if (field == column)
            found = static_cast<int>(width);
        ++field;
        start = end + 1;
    }
    return found;
}

CTKListBase::CellColors CTKListBase::PickCellColors(const CellState& cell) const
{
    // The checks run in order: disabled cells use system text on button face whatever else
    // applies.
    if (cell.disabled)
        return {::GetSysColor(COLOR_WINDOWTEXT), ::GetSysColor(COLOR_BTNFACE)};
    // A selected row ignores its row colour and falls through to the sort-column or list colours.
    if (cell.rowColor != nullptr && !cell.selected) {
        COLORREF background = cell.rowColor->background;
        if (cell.inSortColumn)
            background = CTKPColorManager::BlendColors(background, m_clrSortBack, kHalfBlend);
        return {cell.rowColor->text, background};
    }
    if (cell.inSortColumn)
        return {m_clrSortText, m_clrSortBack};
    return {ListText(), ListBackground()};
}

// ---- colours ----

COLORREF CTKListBase::ListBackground() const
{
    // -1 in either custom colour falls back to the system window colours.
    return m_bCustomColors && m_clrBack != static_cast<COLORREF>(-1) ? m_clrBack : ::GetSysColor(COLOR_WINDOW);
}

COLORREF CTKListBase::ListText() const
{
    return m_bCustomColors && m_clrText != static_cast<COLORREF>(-1) ? m_clrText : ::GetSysColor(COLOR_WINDOWTEXT);
}

void CTKListBase::RefreshColors()
{
    // Also refreshes the width cap that AutoSizeColumn uses.
    m_nMaxWidth = ::GetSystemMetrics(SM_CXFULLSCREEN);
    const COLORREF background = ListBackground();
    // Example: a white background gives a sort background of RGB(247, 247, 247).
    m_clrSortBack = RGB(ChannelDarkened(GetRValue(background)), ChannelDarkened(GetGValue(background)),
                        ChannelDarkened(GetBValue(background)));
    m_clrSortText = ListText();
}

void CTKListBase::SetListColors(COLORREF text, COLORREF background)
{
    m_clrText = text;
    m_clrBack = background;
    m_bCustomColors = true;
    RefreshColors();
    if (HWND list = ListHwnd())
        ::InvalidateRect(list, nullptr, TRUE);
}

void CTKListBase::SetRowColor(const RowColor& record)
{
    SetRowColor(record.row, record.text, record.background);
}

void CTKListBase::SetRowColor(int row, COLORREF text, COLORREF background)
{
    // One entry per row: setting a row again changes its entry.
    auto found = std::find_if(m_rowColors.begin(), m_rowColors.end(), [row](const RowColor& e) { return e.row == row; });
    if (found != m_rowColors.end()) {
        found->text = text;
        found->background = background;
    } else {
        m_rowColors.push_back({row, background, text});
    }
    HWND list = ListHwnd();
    if (list == nullptr)
        return;
    const int top = ListView_GetTopIndex(list);
    // Repaints only when the row is in view; the bound includes one partly shown row below the
    // page.
    if (row >= top && row <= top + ListView_GetCountPerPage(list))
        ::RedrawWindow(list, nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

const CTKListBase::RowColor* CTKListBase::FindRowColor(int row) const
{
    for (const RowColor& entry : m_rowColors) {
        if (entry.row == row)
            return &entry;
    }
    return nullptr;
}

// ---- window and header ----

bool CTKListBase::IsReportStyle() const
{
    HWND list = ListHwnd();
    return list != nullptr && (::GetWindowLongW(list, GWL_STYLE) & LVS_TYPEMASK) == LVS_REPORT;
}

HWND CTKListBase::HeaderHwnd() const
{
    HWND list = ListHwnd();
    return list != nullptr ? ListView_GetHeader(list) : nullptr;
}

CTKHeaderCtrl* CTKListBase::GetXTHeader() const
{
    CWnd* header = CWnd::FromHandlePermanent(HeaderHwnd());
    return header != nullptr && header->IsKindOf(RUNTIME_CLASS(CTKHeaderCtrl)) ? static_cast<CTKHeaderCtrl*>(header)
                                                                                : nullptr;
}

bool CTKListBase::HeaderShowsArrows() const
{
    CTKHeaderCtrl* header = GetXTHeader();
    // Arrow space is counted only for a toolkit header whose theme draws sort arrows.
    return header != nullptr && (header->GetTheme()->GetDrawStyle() & CTKHeaderCtrlTheme::kStyleSortArrows);
}

void CTKListBase::SubclassHeader(BOOL bold)
{
    // Only a report-style list has a header to subclass, and it is subclassed once.
    if (!IsReportStyle() || m_flatHeader.GetSafeHwnd() != nullptr)
        return;
    HWND header = HeaderHwnd();
    if (header != nullptr && m_flatHeader.SubclassWindow(header))
        m_flatHeader.SetFontBold(bold);
}

int CTKListBase::SetSortColumn(int column, int ascending)
{
    const int previous = m_nSortColumn;
    m_nSortColumn = column;
    // Only 1 counts as ascending.
    m_bSortAscending = ascending == 1;
    if (CTKHeaderCtrl* header = GetXTHeader())
        return header->SetSortImage(column, m_bSortAscending);
    return previous;
}

bool CTKListBase::SortList(int column, bool ascending)
{
    (void)column;
    (void)ascending;
    return true;
}

int CTKListBase::GetColumnCount() const
{
    HWND header = HeaderHwnd();
    if (!IsReportStyle() || header == nullptr)
        return -1;
    return Header_GetItemCount(header);
}

DWORD CTKListBase::GetExtendedStyle() const
{
    HWND list = ListHwnd();
    return list != nullptr ? ListView_GetExtendedListViewStyle(list) : 0;
}

void CTKListBase::SetExtendedStyle(DWORD bits)
{
    if (HWND list = ListHwnd())
        ListView_SetExtendedListViewStyle(list, GetExtendedStyle() | bits);
}

bool CTKListBase::ModifyExtendedStyle(DWORD remove, DWORD add)
{
    HWND list = ListHwnd();
    if (list == nullptr)
        return false;
    const DWORD old = GetExtendedStyle();
    // Clears remove, then sets add. Example: old 0x21, remove 0x1, add 0x4 gives 0x24. An
    // unchanged value is not sent and answers false.
    const DWORD changed = add | (old & ~remove);
    if (changed == old)
        return false;
    ListView_SetExtendedListViewStyle(list, changed);
    return true;
}

bool CTKListBase::ApplyListFont()
{
    HWND list = ListHwnd();
    if (list == nullptr)
        return false;
    // Answers true even when the toolkit font is off and the list keeps its own.
    if (m_bUseToolkitFont)
        ::SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(AuxDataInstance().fontNormal.GetSafeHandle()), TRUE);
    return true;
}

// ---- saved widths ----

CString CTKListBase::LoadColumnWidthsText() const
{
    CTKRegistryManager profile;
    // Reads the section and entry set by EnableAutoSave, with m_strDefault when there is no value.
    return profile.ReadStringValue(m_strSection, m_strEntry, m_strDefault);
}

int CTKListBase::CountColumnWidths(const CString& value)
{
    // Every comma ends a field; a last field may go without one.
    const int length = value.GetLength();
    int count = 0;
    for (int i = 0; i < length; ++i)
        count += value[i] == L',' ? 1 : 0;
    // Example: "120,80," and "120,80" both count 2; an empty text counts 0.
    return length > 0 && value[length - 1] != L',' ? count + 1 : count;
}

int CTKListBase::DisplayPosition(int column) const
{
    HWND header = HeaderHwnd();
    HDITEMW item = {};
    item.mask = HDI_ORDER;
    // With no header, or when the query fails, the column index is taken as its position.
    if (header == nullptr || !Header_GetItem(header, column, &item))
        return column;
    return item.iOrder;
}

int CTKListBase::LoadColumnWidth(int column)
{
    // The fields were written in display order.
    return ParseColumnWidth(LoadColumnWidthsText(), DisplayPosition(column));
}

void CTKListBase::RestoreColumnWidth(int column)
{
    // A column with no field in the saved text (added since it was written) keeps its width.
    if (column < 0 || DisplayPosition(column) >= CountColumnWidths(LoadColumnWidthsText()))
        return;
    // ParseColumnWidth's -1 for garbled text leaves the width alone.
    const int width = LoadColumnWidth(column);
    // A column that has its width already is left alone: each change lays the header out again.
    if (width >= 0 && ListView_GetColumnWidth(ListHwnd(), column) != width)
        ListView_SetColumnWidth(ListHwnd(), column, width);
}

void CTKListBase::RestoreColumnWidths()
{
    HWND header = HeaderHwnd();
    if (!IsReportStyle() || header == nullptr)
        return;
    // Nothing saved yet: no field, so the columns keep the widths they were made with.
    const int count = Header_GetItemCount(header);
    // Walks display positions, mapping each back to its column index.
    for (int position = 0; position < count; ++position)
        RestoreColumnWidth(Header_OrderToIndex(header, position));
}

void CTKListBase::SaveColumnWidths()
{
    HWND header = HeaderHwnd();
    if (!IsReportStyle() || header == nullptr)
        return;
    std::vector<int> widths;
    const int count = Header_GetItemCount(header);
    // Widths go out in display order, matching the way LoadColumnWidth reads them.
    for (int position = 0; position < count; ++position)
        widths.push_back(ListView_GetColumnWidth(ListHwnd(), Header_OrderToIndex(header, position)));
    CTKRegistryManager profile;
    profile.WriteStringValue(m_strSection, m_strEntry, FormatColumnWidths(widths));
}

void CTKListBase::EnableAutoSave(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue)
{
    m_bAutoSave = true;
    // Null arguments take the defaults "Settings", "Column Info" and an empty value. Saved widths
    // are applied at once.
    m_strSection = section != nullptr ? section : kDefaultSection;
    m_strEntry = entry != nullptr ? entry : kDefaultEntry;
    m_strDefault = defaultValue != nullptr ? defaultValue : L"";
    RestoreColumnWidths();
}

void CTKListBase::AutoSaveColumns()
{
    if (m_bAutoSave)
        SaveColumnWidths();
}

void CTKListBase::AutoSizeColumn(int column)
{
    HWND list = ListHwnd();
    HWND header = HeaderHwnd();
    if (list == nullptr || header == nullptr)
        return;
    const int count = Header_GetItemCount(header);
    // -1 sizes every column. Any other value is read as a display position and sizes only that
    // one.
    const int first = column == -1 ? 0 : column;
    const int last = column == -1 ? count - 1 : column;
    const bool arrows = HeaderShowsArrows();

    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    HDC dc = ::GetDC(header);
    HGDIOBJ oldFont = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(header, WM_GETFONT, 0, 0)));
    for (int position = first; position <= last && position < count; ++position) {
        const int index = Header_OrderToIndex(header, position);
        // LVSCW_AUTOSIZE first fits the contents; the header text may then need more.
        ListView_SetColumnWidth(list, index, LVSCW_AUTOSIZE);
        const int autoWidth = ListView_GetColumnWidth(list, index);

        wchar_t text[kTextBufferChars] = {};
        LVCOLUMNW info = {};
        info.mask = LVCF_TEXT;
        info.pszText = text;
        info.cchTextMax = kTextBufferChars;
        ListView_GetColumn(list, index, &info);
        SIZE extent = {};
        ::GetTextExtentPoint32W(dc, text, lstrlenW(text), &extent);
        int textWidth = extent.cx + kHeaderTextPadding;
        if (arrows && index == m_nSortColumn)
            textWidth += kSortArrowSpace;

        // Example: contents 50, text 60 + 12 and the sort arrow 24 give 96, then clamped between
        // m_nMinWidth and m_nMaxWidth.
        int width = std::max(autoWidth, textWidth);
        width = std::max(width, m_nMinWidth);
        width = std::min(width, m_nMaxWidth);
        ListView_SetColumnWidth(list, index, width);
    }
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(header, dc);
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

// ---- columns and rows ----

int CTKListBase::AddColumn(LPCTSTR text, int format, int width)
{
    const int count = GetColumnCount();
    if (count < 0)
        return -1;
    if (width == -1)
        width = count > 0 ? ListView_GetColumnWidth(ListHwnd(), count - 1) : 0;
    LVCOLUMNW info = {};
    info.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    info.fmt = format;
    info.cx = width;
    info.pszText = const_cast<LPWSTR>(text != nullptr ? text : L"");
    // The new column goes at the end, with a subitem equal to its index.
    info.iSubItem = count;
    return ListView_InsertColumn(ListHwnd(), count, &info);
}

bool CTKListBase::BuildColumns(int count, const int* widths, const CString* texts)
{
    for (int i = 0; i < count; ++i) {
        LVCOLUMNW info = {};
        info.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        info.fmt = LVCFMT_LEFT;
        info.cx = widths[i];
        info.pszText = const_cast<LPWSTR>(texts[i].GetString());
        info.iSubItem = i;
        // Stops at the first insert that fails; columns inserted before it stay.
        if (ListView_InsertColumn(ListHwnd(), i, &info) == -1)
            return false;
    }
    return true;
}

bool CTKListBase::BuildColumns(int count, const int* widths, const UINT* stringIds)
{
    // Zero or fewer columns is a success with nothing done.
    if (count < 1)
        return true;
    std::vector<CString> texts(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        GetThreadResourceManager()->LoadString(&texts[static_cast<size_t>(i)], stringIds[i]);
    return BuildColumns(count, widths, texts.data());
}

int CTKListBase::CopyRow(int from, int to)
{
    HWND list = ListHwnd();
    if (list == nullptr || from == to || from < 0 || to < 0)
        return -1;
    wchar_t text[kTextBufferChars] = {};
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE | LVIF_PARAM;
    item.iItem = from;
    item.pszText = text;
    item.cchTextMax = kTextBufferChars;
    // Asks for every state bit, so the copy keeps selection and focus as well as text, image and
    // lParam.
    item.stateMask = static_cast<UINT>(-1);
    if (!ListView_GetItem(list, &item))
        return -1;
    item.iItem = to;
    const int copy = ListView_InsertItem(list, &item);
    if (copy == -1)
        return -1;
    // Inserting at or before from pushes the original down one. Example: from 5 to 2 puts the copy
    // at 2 and the original at 6.
    const int source = copy <= from ? from + 1 : from;
    const int columns = std::max(GetColumnCount(), 1);
    for (int sub = 1; sub < columns; ++sub) {
        wchar_t subText[kTextBufferChars] = {};
        ListView_GetItemText(list, source, sub, subText, kTextBufferChars);
        // Empty subitem texts are skipped; the new row's subitems are already empty.
        if (subText[0] != L'\0')
            ListView_SetItemText(list, copy, sub, subText);
    }
    // Answers where the original now sits, so MoveRow can delete it.
    return source;
}

bool CTKListBase::MoveRow(int from, int to)
{
    const int source = CopyRow(from, to);
    if (source < 0)
        return false;
    ListView_DeleteItem(ListHwnd(), source);
    return true;
}

int CTKListBase::HitTestEx(CPoint point, int* column) const
{
    HWND list = ListHwnd();
    if (column != nullptr)
        *column = -1;
    if (list == nullptr)
        return -1;
    LVHITTESTINFO info = {};
    info.pt = point;
    const int hit = ListView_HitTest(list, &info);
    HWND header = HeaderHwnd();
    if (!IsReportStyle() || header == nullptr)
        return hit;
    const int top = ListView_GetTopIndex(list);
    // Checks the visible rows plus one partly shown row, never past the last item.
    const int rows = std::min(ListView_GetCountPerPage(list) + 1, ListView_GetItemCount(list) - top);
    const int count = Header_GetItemCount(header);
    for (int row = top; row < top + rows; ++row) {
        RECT bounds = {};
        ListView_GetItemRect(list, row, &bounds, LVIR_BOUNDS);
        if (point.y < bounds.top || point.y >= bounds.bottom)
            continue;
        // Column edges are summed in display order from the row's left edge, which already
        // reflects horizontal scrolling.
        int x = bounds.left;
        for (int position = 0; position < count; ++position) {
            const int index = Header_OrderToIndex(header, position);
            const int width = ListView_GetColumnWidth(list, index);
            if (point.x >= x && point.x < x + width) {
                if (column != nullptr)
                    *column = index;
                return row;
            }
            x += width;
        }
        // A row hit beside all the columns answers the row, with column left at -1.
        return row;
    }
    return hit;
}

// ---- notifications and painting ----

BOOL CTKListBase::OnHeaderNotify(UINT_PTR id, NMHDR* notify, LRESULT* result)
{
    (void)id;
    switch (notify->code) {
    case HDN_ITEMCHANGINGA:
    case HDN_ITEMCHANGINGW:
    case HDN_ENDTRACKW: {
        NMHEADERW* change = reinterpret_cast<NMHEADERW*>(notify);
        // Any width below m_nMinWidth is raised to it before the header applies it.
        if (change->pitem != nullptr && (change->pitem->mask & HDI_WIDTH) && change->pitem->cxy < m_nMinWidth)
            change->pitem->cxy = m_nMinWidth;
        break;
    }
    case HDN_DIVIDERDBLCLICKA:
    case HDN_BEGINTRACKA:
    case HDN_DIVIDERDBLCLICKW:
    case HDN_BEGINTRACKW:
        if (m_bColumnsLocked) {
            *result = 1;
            return TRUE;
        }
        break;
    case HDN_ITEMCLICKA:
    case HDN_ITEMCLICKW:
        if (GetXTHeader() != nullptr)
            SortFromHeaderClick(reinterpret_cast<NMHEADERW*>(notify));
        break;
    default:
        break;
    }
    // FALSE lets the notification go on to its other handlers.
    return FALSE;
}

void CTKListBase::SortFromHeaderClick(const NMHEADERW* click)
{
    CTKHeaderCtrl* header = GetXTHeader();
    BOOL headerAscending = TRUE;
    // Reads the header's current direction, which a menu click keeps.
    header->GetSortImage(headerAscending);
    const SortState next = NextSortState({m_nSortColumn, m_bSortAscending}, click->iItem, click->iButton,
                                         headerAscending != FALSE);
    m_nSortColumn = next.column;
    m_bSortAscending = next.ascending;
    header->SetSortImage(next.column, next.ascending);
    SortList(next.column, next.ascending);
}

void CTKListBase::OnCustomDraw(NMLVCUSTOMDRAW* draw, LRESULT* result)
{
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        *result = CDRF_NOTIFYITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT:
        *result = CDRF_NOTIFYSUBITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        HWND list = ListHwnd();
        const int row = static_cast<int>(draw->nmcd.dwItemSpec);
        CellState cell = {};
        // Colours are chosen per cell, as the sort column is a subitem.
        cell.disabled = list != nullptr && !::IsWindowEnabled(list);
        cell.rowColor = m_bRowColors ? FindRowColor(row) : nullptr;
        // The selected state decides whether a row colour applies.
        cell.selected = list != nullptr && (ListView_GetItemState(list, row, LVIS_SELECTED) & LVIS_SELECTED);
        cell.inSortColumn = m_bHighlightSortColumn && draw->iSubItem == m_nSortColumn;
        const CellColors colours = PickCellColors(cell);
        draw->clrText = colours.text;
        draw->clrTextBk = colours.background;
        *result = CDRF_DODEFAULT;
        return;
    }
    default:
        *result = CDRF_DODEFAULT;
        return;
    }
}

void CTKListBase::PaintList()
{
    HWND list = ListHwnd();
    PAINTSTRUCT paint;
    HDC target = ::BeginPaint(list, &paint);
    CRect client;
    ::GetClientRect(list, &client);
    HWND header = HeaderHwnd();
    CRect headerRect(0, 0, 0, 0);
    // The header is clipped out so the buffered paint does not draw over it.
    if (header != nullptr && ::IsWindowVisible(header)) {
        ::GetWindowRect(header, &headerRect);
        ::MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&headerRect), 2);
        ::ExcludeClipRect(target, headerRect.left, headerRect.top, headerRect.right, headerRect.bottom);
    }
    {
        CTKPPaintManagerColorGradient background;
        background.SetBaseColor(::IsWindowEnabled(list) ? ListBackground() : ::GetSysColor(COLOR_BTNFACE));
        CTKMemDC memory(CDC::FromHandle(target), client, background);
        if (m_bHighlightSortColumn && m_nSortColumn >= 0 && header != nullptr && IsReportStyle()) {
            // Starts at the horizontal scroll offset and adds widths in display order until it
            // reaches the sort column.
            int x = -::GetScrollPos(list, SB_HORZ);
            const int count = Header_GetItemCount(header);
            for (int position = 0; position < count; ++position) {
                const int index = Header_OrderToIndex(header, position);
                const int width = ListView_GetColumnWidth(list, index);
                if (index == m_nSortColumn) {
                    // The band runs from the header's bottom to the client's bottom.
                    memory.FillSolidRect(x, headerRect.bottom, width, client.bottom - headerRect.bottom, m_clrSortBack);
                    break;
                }
                x += width;
            }
        }
        // The list draws its rows into the memory DC, over the background and the band.
        m_pListWnd->DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(memory.GetSafeHdc()), 0);
    }
    ::EndPaint(list, &paint);
}
