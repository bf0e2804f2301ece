// CReportView: the list of partitions and volumes above the disk map. The disk model adds,
// updates, removes and selects rows by the id of a space (removes and selects by its key: a part
// of a volume in several parts names the volume too, whose one row answers for every part); each
// row keeps its own heap copy of the space's record. Selecting a row selects the space in the
// disk map and shows its details; a right click opens the space's context menu. Worker threads
// reach the view only through its window (ChangeReportRows, RefreshReportViewAndSelect below):
// changes of the rows are sent there and made before the call returns, a selection is posted.
#pragma once

#include "CTKListView.h"
#include "PartInfo.h"
#include "ReportRowKey.h"

#include <atomic>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class CReportView : public CTKListView
{
    DECLARE_DYNCREATE(CReportView)
public:
    CReportView();
    ~CReportView() override;
    CReportView(const CReportView&) = delete;
    CReportView& operator=(const CReportView&) = delete;

    void AddRowIfMissing(const PartInfo& info);
    void UpdateRowsById(DWORD id, const PartInfo& info);
    void RemoveRowByKey(const hvdv::ReportRowKey& key);
    void SelectRowByKey(const hvdv::ReportRowKey& key);
    // Selects the row of the key now on the view's thread, later (posted ID_REFRESH_VIEWS) from any other.
    void RefreshAndSelect(const hvdv::ReportRowKey& key);
    void DeleteAllRows();
    void FitColumns(int width);
    CSize GetWantedSize() const;
    void SortByCurrentColumn();
    // The list control settles its rows' measures, its scroll bars and its header at its first
    // paint, and each step of that redraws its frame on screen. Printed once into memory while
    // it is not shown (its parent's drawing held), it settles them there, and its first paint
    // on screen only draws.
    void SettleBeforeFirstPaint();

    // The map's rebuild hands every row over again: between BeginRefill and EndRefill the rows
    // are collected (AddRowIfMissing asks the collected rows, not the list's). EndRefill then
    // leaves the list with the collected rows, sorted: the rows it holds as they were handed
    // stay with their selection, the others are removed and the new or changed ones put in;
    // when they are the rows the list holds, the list and its picture stay as they are. A row
    // the list holds as it is is not copied: the refill points at the list's record (a copy is
    // taken only when that record changes or goes before the refill ends).
    void BeginRefill();
    void EndRefill();

    int FindRow(const hvdv::ReportRowKey& key) const;
    bool HasRow(const hvdv::ReportRowKey& key) const;
    const PartInfo* RowRecord(int row) const;

    BOOL DestroyWindow() override;

protected:
    bool ApplyListFont() override;
    bool SortList(int column, bool ascending) override;

    afx_msg void OnClick(NMHDR* notify, LRESULT* result);
    afx_msg void OnRightClick(NMHDR* notify, LRESULT* result);
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
    afx_msg void OnItemChanged(NMHDR* notify, LRESULT* result);
    afx_msg void OnRefresh();
    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnRunOnViewThread(WPARAM, LPARAM change);
    afx_msg LRESULT OnChangeReportRows(WPARAM, LPARAM change);
    afx_msg LRESULT OnSelectReportRow(WPARAM id, LPARAM volume);
    // Enter chooses the row that has the focus rectangle when none is selected.
    afx_msg void OnReturn(NMHDR* notify, LRESULT* result);
    // The context menu of the selected space at a screen point; nothing without a selection.
    void ShowSelectionMenu(CPoint point);
    // The selected row; without one, the focused row, selected now. -1 when the list has neither.
    int ChooseFocusedRow();
    DECLARE_MESSAGE_MAP()

private:
    using RowCounts = std::unordered_map<DWORD, int>;
    // A row of a refill: the list's own record when it holds the row as it is, else a copy.
    struct RefillRow {
        const PartInfo* held = nullptr;
        std::unique_ptr<PartInfo> own;
        const PartInfo& Record() const { return own ? *own : *held; }
    };

    // Runs a change of the rows on the view's thread: called from a worker, it waits there
    // until the view has made it (the rows and their counts belong to one thread).
    void OnViewThread(const std::function<void()>& change);
    // A full rebuild of the rows: drawing stops until EndFill (which repaints once).
    void BeginFill();
    void EndFill();
    void AddRow(const PartInfo& info);
    void UpdateRows(DWORD id, const PartInfo& info);
    void RemoveRow(const hvdv::ReportRowKey& key);
    void DeleteRows();
    void FillRow(int row, const PartInfo& info);
    // Where a row of the record goes in the list sorted by `column`, its current sort column.
    int SortedPlace(const PartInfo& info, int column) const;
    void DeleteRecord(int row);
    // Rows came or went: the frame that holds the list sizes its pane again.
    void RowCountChanged();
    void CountRecord(const PartInfo& info, int delta);
    static void Count(RowCounts& byId, RowCounts& byVolume, const PartInfo& info, int delta);
    static bool Holds(const RowCounts& byId, const RowCounts& byVolume, const hvdv::ReportRowKey& key);
    // The list's record of the row's id that equals the row, or null.
    const PartInfo* HeldSame(const PartInfo& info) const;
    // A record of the list is about to be freed: a refill that points at it takes a copy.
    void ForgetHeld(const PartInfo* record);

    CImageList m_imlSmall;
    CImageList m_imlLarge;
    DWORD m_dwThreadId;
    // The key to select (id in the low, volume in the high 32 bits): stored by any thread,
    // selected on the view's.
    std::atomic<unsigned long long> m_selectKey;
    // How many rows answer to an id, and to a volume's unique part (rows of multi-part volumes):
    // adding a row asks whether one exists without walking the list.
    RowCounts m_rowsById;
    RowCounts m_rowsByVolume;
    bool m_filling = false;
    // The list's records by id.
    std::unordered_multimap<DWORD, const PartInfo*> m_held;
    // The rows collected by a refill, counted as the list's rows are.
    bool m_refilling = false;
    std::vector<RefillRow> m_refill;
    RowCounts m_refillById;
    RowCounts m_refillByVolume;
    // Rows were added or changed since the list was last sorted.
    bool m_sortPending = false;
    // The list is being set to the map's selection (SelectRowByKey): its change is not handed back.
    bool m_followingMap = false;
};

// The view of the program, for its own thread. Other threads reach it only through the
// functions below, which find it by its window and do nothing once it is gone.
extern CReportView* g_reportView;
// Runs a change on the report view, on the view's thread (from another thread it waits until
// the change is made); nothing when there is no view.
void ChangeReportRows(const std::function<void(CReportView&)>& change);
// Whether the view's window exists (from any thread; it may go right after).
bool HasReportView();
void RemoveReportRowByKey(const hvdv::ReportRowKey& key);
// Selects the row of the key: now on the view's thread, posted from any other.
void RefreshReportViewAndSelect(const hvdv::ReportRowKey& key);
