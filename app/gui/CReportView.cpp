#include "CReportView.h"
#include "CCursorSource.h"

#include "AppCommands.h"
#include "CChildFrame.h"
#include "CDiskMapHost.h"
#include "CDiskView.h"
#include "CMainFrame.h"
#include "ContextPopupTracking.h"
#include "CTKPCompatibleDC.h"
#include "CTKHeaderCtrl.h"
#include "CTKSortClass.h"
#include "ResourceLoader.h"
#include "ShellRules.h"
#include "QuonrsIds.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <unordered_map>
#include <unordered_set>

CReportView* g_reportView = nullptr;

namespace {

// The report view's window while it lives. Other threads reach the view through it only, with
// messages (a change sent, a selection posted), never through g_reportView: a view destroyed
// meanwhile is then not found, where its pointer, read on a worker, could be used after the
// view's thread freed it.
std::atomic<HWND> g_reportWindow{nullptr};
// lParam: the std::function<void(CReportView&)> to run on the view's thread.
const UINT kMsgChangeReportRows = WM_APP + 0x273;
// wParam, lParam: the id and the volume of the key of the row to select.
const UINT kMsgSelectReportRow = WM_APP + 0x274;

unsigned long long PackedKey(const hvdv::ReportRowKey& key)
{
    return (static_cast<unsigned long long>(key.volume) << 32) | key.id;
}

hvdv::ReportRowKey UnpackedKey(unsigned long long packed)
{
    return hvdv::ReportRowKey(static_cast<DWORD>(packed), static_cast<DWORD>(packed >> 32));
}

} // namespace

void ChangeReportRows(const std::function<void(CReportView&)>& change)
{
    const HWND window = g_reportWindow.load();
    if (window == nullptr)
        return;
    if (::GetWindowThreadProcessId(window, nullptr) != ::GetCurrentThreadId()) {
        // Waits until the view's thread made the change, or fails when the window is gone.
        ::SendMessageW(window, kMsgChangeReportRows, 0, reinterpret_cast<LPARAM>(&change));
        return;
    }
    if (g_reportView != nullptr && g_reportView->GetSafeHwnd() == window)
        change(*g_reportView);
}

bool HasReportView()
{
    return g_reportWindow.load() != nullptr;
}

void RemoveReportRowByKey(const hvdv::ReportRowKey& key)
{
    ChangeReportRows([key](CReportView& view) { view.RemoveRowByKey(key); });
}

void RefreshReportViewAndSelect(const hvdv::ReportRowKey& key)
{
    const HWND window = g_reportWindow.load();
    if (window == nullptr)
        return;
    if (::GetWindowThreadProcessId(window, nullptr) != ::GetCurrentThreadId())
        ::PostMessageW(window, kMsgSelectReportRow, key.id, static_cast<LPARAM>(key.volume));
    else if (g_reportView != nullptr && g_reportView->GetSafeHwnd() == window)
        g_reportView->RefreshAndSelect(key);
}

namespace {

const UINT kSmallImages = IDB_LIST_SMALL;
const UINT kLargeImages = IDB_LIST_LARGE;
const COLORREF kImageMask = 0xFF00FF;
const DWORD kListStyle = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
const DWORD kListExStyle = LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP;
const __int64 kMiB = 1048576;
// A refill puts its new rows in their sorted places while they are at most this share of the list.
const std::size_t kFewRowsShare = 8;
// lParam: the std::function<void()> to run on the view's thread.
const UINT kMsgRunOnViewThread = WM_APP + 0x272;

bool IsSizeColumn(int column)
{
    return column == 6 || column == 7;
}

// The size columns (6 size, 7 free) sort by whole MiB of the size the row shows: a part of a
// multi-part volume shows, and sorts by, the whole volume's figures.
CString SizeSortText(const PartInfo& info, int column)
{
    const bool whole = info.m_multiPart != 0;
    const __int64 bytes = column == 6 ? (whole ? info.m_volumeSize : info.m_size) : (whole ? info.m_volumeFree : info.m_free);
    CString text;
    text.Format(L"%I64d", bytes / kMiB);
    return text;
}

// The sort type of a column: the size columns compare as integers, with the direction of the
// column's own type.
int ColumnSortType(int column)
{
    return IsSizeColumn(column) ? CTKSortClass::kInteger : shell::ReportColumns()[column].sortType;
}

// Sorts by a column of the report: the size columns compare whole MiB of the records' sizes,
// whatever units their texts use.
class CReportColumnSort : public CTKSortClass {
public:
    CReportColumnSort(HWND list, int column) : CTKSortClass(list, column, SizeText(column)), m_column(column) {}

    void Sort(BOOL ascending, int) override { CTKSortClass::Sort(ascending, ColumnSortType(m_column)); }

private:
    static SortTextSource SizeText(int column)
    {
        if (!IsSizeColumn(column))
            return SortTextSource();
        return [column](LPARAM data, CString& text) {
            const auto* info = data != 0 ? reinterpret_cast<const PartInfo*>(data) : nullptr;
            if (info == nullptr)
                return false;
            text = SizeSortText(*info, column);
            return true;
        };
    }

    int m_column;
};

// The text a row of this record sorts by in the column, as the sort above reads it.
CString SortTextOf(const PartInfo& info, int column)
{
    return IsSizeColumn(column) ? SizeSortText(info, column) : shell::ReportColumnText(info, column);
}

} // namespace

IMPLEMENT_DYNCREATE(CReportView, CTKListView)

BEGIN_MESSAGE_MAP(CReportView, CTKListView)
    ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnClick)
    ON_NOTIFY_REFLECT(NM_RCLICK, OnRightClick)
    ON_WM_CONTEXTMENU()
    ON_NOTIFY_REFLECT(NM_RETURN, OnReturn)
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
    ON_COMMAND(ID_REFRESH_VIEWS, OnRefresh)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_MESSAGE(kMsgRunOnViewThread, OnRunOnViewThread)
    ON_MESSAGE(kMsgChangeReportRows, OnChangeReportRows)
    ON_MESSAGE(kMsgSelectReportRow, OnSelectReportRow)
END_MESSAGE_MAP()

CReportView::CReportView() : m_dwThreadId(::GetCurrentThreadId()), m_selectKey(PackedKey(hvdv::ReportRowKey()))
{
    g_reportView = this;
}

CReportView::~CReportView()
{
    if (g_reportView == this)
        g_reportView = nullptr;
}

bool CReportView::ApplyListFont()
{
    if (!CTKListView::ApplyListFont())
        return false;
    CListCtrl& list = GetListCtrl();
    int column = 0;
    // The columns are made with their saved widths: setting each width afterwards lays the
    // header out once more per column. The saved text is read once for all of them.
    EnableAutoSave();
    const CString savedWidths = LoadColumnWidthsText();
    // A text saved before the list had its last columns names no width for them.
    const int savedFields = CountColumnWidths(savedWidths);
    for (const shell::ReportColumn& entry : shell::ReportColumns()) {
        const int saved = column < savedFields ? ParseColumnWidth(savedWidths, column) : -1;
        list.InsertColumn(column, MAKECSTRRESOURCE(entry.headingId), entry.format, saved >= 0 ? saved : entry.width);
        ++column;
    }
    HINSTANCE resources = AfxGetResourceHandle();
    if (m_imlSmall.GetSafeHandle() == nullptr && m_imlSmall.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 4)) {
        HBITMAP bitmap = ::LoadBitmapW(resources, MAKEINTRESOURCEW(kSmallImages));
        if (bitmap != nullptr) {
            ImageList_AddMasked(m_imlSmall.GetSafeHandle(), bitmap, kImageMask);
            ::DeleteObject(bitmap);
        }
        list.SetImageList(m_imlSmall.GetSafeHandle(), LVSIL_SMALL);
    }
    if (m_imlLarge.GetSafeHandle() == nullptr && m_imlLarge.Create(32, 32, ILC_COLOR32 | ILC_MASK, 0, 4)) {
        HBITMAP bitmap = ::LoadBitmapW(resources, MAKEINTRESOURCEW(kLargeImages));
        if (bitmap != nullptr) {
            ImageList_AddMasked(m_imlLarge.GetSafeHandle(), bitmap, kImageMask);
            ::DeleteObject(bitmap);
        }
    }
    ModifyStyle(0, kListStyle);
    SubclassHeader(FALSE);
    if (CTKHeaderCtrl* header = GetXTHeader())
        header->ShowSortArrow(TRUE);
    ModifyExtendedStyle(0, kListExStyle);
    SortList(0, true);
    return true;
}

bool CReportView::SortList(int column, bool ascending)
{
    if (column < 0 || column >= shell::kReportColumns)
        return true;
    {
        CReportColumnSort sort(GetSafeHwnd(), column);
        sort.Sort(ascending ? TRUE : FALSE, shell::ReportColumns()[column].sortType);
    }
    m_sortPending = false;
    return CTKListView::SortList(column, ascending);
}

void CReportView::SortByCurrentColumn()
{
    const int column = GetSortColumn();
    SortList(column < 0 ? 0 : column, IsSortAscending());
}

const PartInfo* CReportView::RowRecord(int row) const
{
    return reinterpret_cast<const PartInfo*>(GetListCtrl().GetItemData(row));
}

int CReportView::FindRow(const hvdv::ReportRowKey& key) const
{
    const int count = GetListCtrl().GetItemCount();
    for (int row = 0; row < count; ++row) {
        const PartInfo* info = RowRecord(row);
        if (info != nullptr && shell::RowMatchesKey(*info, key))
            return row;
    }
    return -1;
}

bool CReportView::HasRow(const hvdv::ReportRowKey& key) const
{
    return Holds(m_rowsById, m_rowsByVolume, key);
}

void CReportView::Count(RowCounts& byId, RowCounts& byVolume, const PartInfo& info, int delta)
{
    auto count = [delta](RowCounts& counts, DWORD key) {
        int& n = counts[key];
        n += delta;
        ASSERT_INVARIANT(n >= 0, "a report row is counted out only after it was counted in");
        if (n == 0)
            counts.erase(key);
    };
    count(byId, info.m_id);
    if (info.m_multiPart != 0)
        count(byVolume, info.m_volumeUnique);
}

bool CReportView::Holds(const RowCounts& byId, const RowCounts& byVolume, const hvdv::ReportRowKey& key)
{
    // As RowMatchesKey: the volume counts only where the key names one.
    return byId.count(key.id) != 0 || (key.volume != hvdv::ReportRowKey::kNoVolume && byVolume.count(key.volume) != 0);
}

void CReportView::CountRecord(const PartInfo& info, int delta)
{
    Count(m_rowsById, m_rowsByVolume, info, delta);
}

void CReportView::DeleteRecord(int row)
{
    if (const PartInfo* record = RowRecord(row)) {
        CountRecord(*record, -1);
        ForgetHeld(record);
    }
    delete RowRecord(row);
    GetListCtrl().SetItemData(row, 0);
}

void CReportView::ForgetHeld(const PartInfo* record)
{
    const auto range = m_held.equal_range(record->m_id);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == record) {
            m_held.erase(it);
            break;
        }
    for (RefillRow& refill : m_refill)
        if (refill.held == record) {
            refill.own = std::make_unique<PartInfo>(*record);
            refill.held = nullptr;
        }
}

const PartInfo* CReportView::HeldSame(const PartInfo& info) const
{
    const auto range = m_held.equal_range(info.m_id);
    for (auto it = range.first; it != range.second; ++it)
        if (shell::SameReportRecord(*it->second, info))
            return it->second;
    return nullptr;
}

void CReportView::FillRow(int row, const PartInfo& info)
{
    CListCtrl& list = GetListCtrl();
    for (int column = 0; column < shell::kReportColumns; ++column)
        list.SetItemText(row, column, shell::ReportColumnText(info, column));
    DeleteRecord(row);
    auto* record = new PartInfo(info);
    list.SetItemData(row, reinterpret_cast<DWORD_PTR>(record));
    CountRecord(*record, +1);
    m_held.emplace(record->m_id, record);
}

void CReportView::OnViewThread(const std::function<void()>& change)
{
    if (::GetCurrentThreadId() == m_dwThreadId || GetSafeHwnd() == nullptr)
        change();
    else
        SendMessage(kMsgRunOnViewThread, 0, reinterpret_cast<LPARAM>(&change));
}

LRESULT CReportView::OnRunOnViewThread(WPARAM, LPARAM change)
{
    (*reinterpret_cast<const std::function<void()>*>(change))();
    return 0;
}

LRESULT CReportView::OnChangeReportRows(WPARAM, LPARAM change)
{
    // A change sent before the view began to go, arriving while it goes, is dropped.
    if (g_reportWindow.load() == m_hWnd)
        (*reinterpret_cast<const std::function<void(CReportView&)>*>(change))(*this);
    return 0;
}

LRESULT CReportView::OnSelectReportRow(WPARAM id, LPARAM volume)
{
    if (g_reportWindow.load() == m_hWnd)
        RefreshAndSelect(hvdv::ReportRowKey(static_cast<DWORD>(id), static_cast<DWORD>(volume)));
    return 0;
}

void CReportView::AddRowIfMissing(const PartInfo& info)
{
    OnViewThread([this, &info] { AddRow(info); });
}

void CReportView::AddRow(const PartInfo& info)
{
    // A part of a multi-part volume whose row is there already adds none: it is matched by its
    // record's own volume number.
    const hvdv::ReportRowKey key = shell::KeyOfRecord(info);
    if (m_refilling) {
        if (Holds(m_refillById, m_refillByVolume, key))
            return;
        Count(m_refillById, m_refillByVolume, info, +1);
        RefillRow refill;
        refill.held = HeldSame(info);
        if (refill.held == nullptr)
            refill.own = std::make_unique<PartInfo>(info);
        m_refill.push_back(std::move(refill));
        return;
    }
    if (HasRow(key))
        return;
    CListCtrl& list = GetListCtrl();
    // A row created while the list is in order goes where the sort puts it; the list stays in
    // order. Otherwise it waits at the end for the sort that is due anyway.
    const bool inOrder = !m_sortPending;
    const int column = GetSortColumn() < 0 ? 0 : GetSortColumn();
    const int row = list.InsertItem(inOrder ? SortedPlace(info, column) : list.GetItemCount(), L"");
    if (row >= 0) {
        FillRow(row, info);
        if (!inOrder)
            SortByCurrentColumn();
        RowCountChanged();
    }
}

void CReportView::UpdateRowsById(DWORD id, const PartInfo& info)
{
    OnViewThread([this, id, &info] { UpdateRows(id, info); });
}

void CReportView::UpdateRows(DWORD id, const PartInfo& info)
{
    const int count = GetListCtrl().GetItemCount();
    const int column = GetSortColumn() < 0 ? 0 : GetSortColumn();
    for (int row = 0; row < count; ++row) {
        const PartInfo* record = RowRecord(row);
        if (record != nullptr && record->m_id == id) {
            // A row that keeps its sort text keeps the list in order (a progress or status change).
            if (SortTextOf(*record, column) != SortTextOf(info, column))
                m_sortPending = true;
            FillRow(row, info);
        }
    }
}

void CReportView::RemoveRowByKey(const hvdv::ReportRowKey& key)
{
    OnViewThread([this, key] { RemoveRow(key); });
}

void CReportView::RemoveRow(const hvdv::ReportRowKey& key)
{
    const int row = FindRow(key);
    if (row < 0)
        return;
    DeleteRecord(row);
    GetListCtrl().DeleteItem(row);
    RowCountChanged();
}

void CReportView::SelectRowByKey(const hvdv::ReportRowKey& key)
{
    CListCtrl& list = GetListCtrl();
    const int mark = list.GetSelectionMark();
    const int row = FindRow(key);
    if (row >= 0) {
        // The chosen space's row is shown, even when it was chosen already and the list has been
        // scrolled away from it since.
        if (row != mark) {
            // The map chose the space already: the list follows it and hands nothing back. A part
            // of a volume over several disks shares the volume's row, whose record names the first
            // part.
            // The row takes the list's focus too: Down in the list then goes on from it.
            m_followingMap = true;
            list.SetSelectionMark(row);
            list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            m_followingMap = false;
        }
        list.EnsureVisible(row, FALSE);
        return;
    }
    if (mark >= 0)
        list.SetItemState(mark, 0, LVIS_SELECTED);
    list.SetSelectionMark(-1);
}

void CReportView::RefreshAndSelect(const hvdv::ReportRowKey& key)
{
    m_selectKey.store(PackedKey(key));
    if (::GetCurrentThreadId() == m_dwThreadId)
        SelectRowByKey(key);
    else if (GetSafeHwnd() != nullptr)
        PostMessage(WM_COMMAND, ID_REFRESH_VIEWS);
}

void CReportView::OnRefresh()
{
    try {
        SelectRowByKey(UnpackedKey(m_selectKey.load()));
    } catch (CException* e) {
        e->Delete();
    }
}

void CReportView::DeleteAllRows()
{
    OnViewThread([this] { DeleteRows(); });
}

void CReportView::DeleteRows()
{
    CListCtrl& list = GetListCtrl();
    const int count = list.GetItemCount();
    for (int row = 0; row < count; ++row)
        DeleteRecord(row);
    list.DeleteAllItems();
    ASSERT_INVARIANT(m_rowsById.empty() && m_rowsByVolume.empty() && m_held.empty(), "every counted row was deleted");
    if (count != 0)
        RowCountChanged();
}

void CReportView::BeginFill()
{
    if (m_filling || GetSafeHwnd() == nullptr)
        return;
    m_filling = true;
    SetRedraw(FALSE);
}

void CReportView::EndFill()
{
    if (!m_filling)
        return;
    m_filling = false;
    if (GetSafeHwnd() == nullptr)
        return;
    SetRedraw(TRUE);
    Invalidate();
}

void CReportView::BeginRefill()
{
    m_refilling = true;
    m_refill.clear();
    m_refillById.clear();
    m_refillByVolume.clear();
}

void CReportView::EndRefill()
{
    if (!m_refilling)
        return;
    m_refilling = false;
    std::vector<RefillRow> rows;
    rows.swap(m_refill);
    m_refillById.clear();
    m_refillByVolume.clear();
    if (GetSafeHwnd() == nullptr)
        return;
    // Turning drawing off and on again repaints the whole list: a rescan that changed nothing
    // does neither. Every row found as the list holds it, each a different one of the list's
    // records (the refill holds each id once), and as many rows as the list's: the same rows.
    const bool same = std::all_of(rows.begin(), rows.end(), [](const RefillRow& row) { return row.held != nullptr; }) &&
                      static_cast<int>(rows.size()) == GetListCtrl().GetItemCount();
    if (same) {
        if (m_sortPending)
            SortByCurrentColumn();
        return;
    }
    // A rescan that changed a few rows changes only those: the rows found as the list holds
    // them stay (their records, places and selection), a row whose record changed is written
    // again where it is, the rows that went go and the new ones come in, and the list is left
    // sorted. Drawing is held meanwhile and the list drawn once: each change of a shown list's
    // row count sets its scroll bar again (about 20 ms in Wine). Refilling and sorting all rows
    // cost a list of 2048 rows 50 to 150 ms for one new partition.
    std::unordered_set<const PartInfo*> kept;
    for (const RefillRow& row : rows)
        if (row.held != nullptr)
            kept.insert(row.held);
    CListCtrl& list = GetListCtrl();
    const int countBefore = list.GetItemCount();
    std::vector<int> notKept;                // from the last row
    std::unordered_map<DWORD, int> byId;     // a row not kept of each id, to be written again
    for (int row = list.GetItemCount() - 1; row >= 0; --row) {
        const PartInfo* record = RowRecord(row);
        if (kept.count(record) != 0)
            continue;
        notKept.push_back(row);
        if (record != nullptr)
            byId[record->m_id] = row;
    }
    std::vector<const PartInfo*> fresh;
    for (const RefillRow& row : rows)
        if (row.held == nullptr && byId.count(row.Record().m_id) == 0)
            fresh.push_back(&row.Record());
    BeginFill();
    const int column = GetSortColumn() < 0 ? 0 : GetSortColumn();
    bool sorted = !m_sortPending;
    std::unordered_set<int> rewritten;
    for (const RefillRow& row : rows) {
        const auto at = row.held == nullptr ? byId.find(row.Record().m_id) : byId.end();
        if (at == byId.end())
            continue;
        const PartInfo* before = RowRecord(at->second);
        sorted = sorted && before != nullptr && SortTextOf(*before, column) == SortTextOf(row.Record(), column);
        FillRow(at->second, row.Record());
        rewritten.insert(at->second);
        byId.erase(at);
    }
    // From the last row, so that the rows before keep their places.
    for (int row : notKept)
        if (rewritten.count(row) == 0) {
            DeleteRecord(row);
            list.DeleteItem(row);
        }
    // A few rows go where the sort puts them; many (the first fill) are sorted with the rest.
    sorted = sorted && fresh.size() <= static_cast<std::size_t>(list.GetItemCount()) / kFewRowsShare;
    for (const PartInfo* record : fresh) {
        const int row = list.InsertItem(sorted ? SortedPlace(*record, column) : list.GetItemCount(), L"");
        if (row >= 0)
            FillRow(row, *record);
    }
    if (!sorted)
        SortByCurrentColumn();
    m_sortPending = false;
    EndFill();
    if (list.GetItemCount() != countBefore)
        RowCountChanged();
}

void CReportView::RowCountChanged()
{
    // The list's pane is sized to its rows (by the child frame that holds it).
    if (auto* frame = dynamic_cast<CChildFrame*>(GetParentFrame()))
        frame->ListRowsChanged();
}

int CReportView::SortedPlace(const PartInfo& info, int column) const
{
    const int type = ColumnSortType(column);
    const int parameter = IsSortAscending() ? type : -type;
    const CString text = SortTextOf(info, column);
    // After the rows that sort equal to it: where a stable sort puts a row added last.
    int first = 0, last = GetListCtrl().GetItemCount();
    while (first < last) {
        const int middle = first + (last - first) / 2;
        const PartInfo* record = RowRecord(middle);
        const CString there = record != nullptr ? SortTextOf(*record, column) : CString();
        if (CTKSortClass::CompareTexts(text, there, parameter) < 0)
            last = middle;
        else
            first = middle + 1;
    }
    return first;
}

void CReportView::FitColumns(int width)
{
    AutoSizeColumn(-1);
    std::array<int, shell::kReportColumns> widths{};
    for (int column = 0; column < shell::kReportColumns; ++column)
        widths[column] = GetListCtrl().GetColumnWidth(column);
    const auto fitted = shell::FitColumnWidths(widths, width);
    for (int column = 0; column < shell::kReportColumns; ++column) {
        if (fitted[column] != widths[column])
            GetListCtrl().SetColumnWidth(column, fitted[column]);
    }
}

void CReportView::SettleBeforeFirstPaint()
{
    HWND list = GetSafeHwnd();
    if (list == nullptr || ::IsWindowVisible(list))
        return;
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    CClientDC screen(this);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height()))
        return;
    CTKPCompatibleDC memory(&screen, &bitmap);
    if (memory.HasBitmap())
        SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.GetSafeHdc()), PRF_CLIENT);
}

CSize CReportView::GetWantedSize() const
{
    CListCtrl& list = GetListCtrl();
    CSize size = list.ApproximateViewRect(CSize(-1, -1), -1);
    // The control's estimate may leave out the header: the pane must hold the header and every
    // row, or its last row is cut off.
    const int rows = list.GetItemCount();
    CRect item;
    if (rows > 0 && list.GetItemRect(0, &item, LVIR_BOUNDS)) {
        int header = 0;
        if (HWND headerWnd = ListView_GetHeader(list.GetSafeHwnd())) {
            CRect headerRect;
            ::GetWindowRect(headerWnd, &headerRect);
            header = headerRect.Height();
        }
        size.cy = std::max<LONG>(size.cy, header + rows * item.Height());
    }
    // And the frame around the client area, which the pane's height includes: taken from the
    // styles, as a pane of no height yet (the first layout) has a client area as high as its window.
    CRect frame(0, 0, 0, 0);
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(list.GetStyle()), FALSE, static_cast<DWORD>(list.GetExStyle()));
    size.cy += frame.Height();
    // Columns wider than the pane put a scroll bar under the rows, which takes a row's room.
    CRect window;
    list.GetWindowRect(&window);
    int columns = 0;
    for (int column = 0; column < shell::kReportColumns; ++column)
        columns += list.GetColumnWidth(column);
    if (columns > window.Width() - frame.Width())
        size.cy += ::GetSystemMetrics(SM_CYHSCROLL);
    return size;
}

void CReportView::OnClick(NMHDR* notify, LRESULT* result)
{
    *result = 0;
    const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(notify);
    if (activate->iItem != -1)
        return;
    if (g_diskView != nullptr)
        g_diskView->SelectDrive(static_cast<DWORD>(-1));
    if (CMainFrame* frame = GetMainFrame()) {
        frame->RebuildTaskPanelLinks();
        frame->ShowAllDrivesDetails();
    }
}

void CReportView::OnItemChanged(NMHDR* notify, LRESULT* result)
{
    *result = 0;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(notify);
    if (change->iItem == -1 || !(change->uChanged & LVIF_STATE) ||
        change->uNewState != (LVIS_FOCUSED | LVIS_SELECTED))
        return;
    const PartInfo* info = RowRecord(change->iItem);
    if (info == nullptr)
        return;
    if (g_diskView != nullptr && !m_followingMap)
        g_diskView->SelectReportEntry(info->m_id);
    if (CMainFrame* frame = GetMainFrame()) {
        frame->RebuildTaskPanelLinks();
        frame->ShowPartitionDetails(*info);
    }
}

void CReportView::OnRightClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    CPoint point = CCursorSource::Current().Position();
    ShowSelectionMenu(point);
}

// The menu key and Shift+F10 (a context menu without a mouse position) open the selection's
// menu below its row (a focused row without a selection is chosen first); the mouse's right
// click has opened it already (NM_RCLICK).
void CReportView::OnContextMenu(CWnd*, CPoint point)
{
    const CPoint kFromKeyboard(-1, -1);
    if (point != kFromKeyboard) {
        Default();
        return;
    }
    CListCtrl& list = GetListCtrl();
    const int row = ChooseFocusedRow();
    if (row < 0)
        return;
    CRect rect;
    list.GetItemRect(row, &rect, LVIR_LABEL);
    list.ClientToScreen(&rect);
    ShowSelectionMenu(CPoint(rect.left, rect.bottom));
}

int CReportView::ChooseFocusedRow()
{
    CListCtrl& list = GetListCtrl();
    const int selected = list.GetNextItem(-1, LVNI_SELECTED);
    if (selected >= 0)
        return selected;
    // As in Windows lists, the row that shows the focus rectangle is chosen: the map and the
    // side panel follow it as they follow a click.
    const int focused = list.GetNextItem(-1, LVNI_FOCUSED);
    if (focused < 0)
        return -1;
    list.SetSelectionMark(focused);
    list.SetItemState(focused, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return list.GetNextItem(-1, LVNI_SELECTED);
}

void CReportView::OnReturn(NMHDR*, LRESULT* result)
{
    *result = 0;
    ChooseFocusedRow();
}

void CReportView::ShowSelectionMenu(CPoint point)
{
    if (GetListCtrl().GetSelectedCount() < 1 || g_diskView == nullptr)
        return;
    HMENU menu = g_diskView->LoadContextMenu();
    if (menu == nullptr)
        return;
    // The menu is the row's: its command runs on that row even when an operation's end moves
    // the selection while the menu is open, as a block's menu runs on its block.
    const PartInfo* record = RowRecord(GetListCtrl().GetNextItem(-1, LVNI_SELECTED));
    const DWORD id = record != nullptr ? record->m_id : 0;
    CMenu* popup = CMenu::FromHandle(::GetSubMenu(menu, 0));
    CWnd* owner = GetMainFrame();
    UINT command = 0;
    if (popup != nullptr && popup->GetSafeHmenu() != nullptr && owner != nullptr)
        command = TrackContextPopup(popup, kTrackReturnCmd, point.x, point.y, owner);
    ::DestroyMenu(menu);
    if (command == 0 || id == 0 || g_diskView == nullptr || owner->GetSafeHwnd() == nullptr)
        return;
    if (g_diskView->VolumeOfEntry(id) != 0)
        g_diskView->Host()->SetWholeVolumeEntry(id);
    g_diskView->Host()->KeepMenuTarget(command, id, false);
    owner->PostMessage(WM_COMMAND, command, 0);
}

int CReportView::OnCreate(LPCREATESTRUCT createStruct)
{
    if (CTKListView::OnCreate(createStruct) == -1)
        return -1;
    if (g_reportView == this)
        g_reportWindow = m_hWnd;
    return 0;
}

void CReportView::OnDestroy()
{
    HWND window = m_hWnd;
    g_reportWindow.compare_exchange_strong(window, nullptr);
    DeleteAllRows();
    CTKListView::OnDestroy();
}

BOOL CReportView::DestroyWindow()
{
    if (GetSafeHwnd() != nullptr)
        DeleteAllRows();
    return CTKListView::DestroyWindow();
}
