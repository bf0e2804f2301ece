// CReportView: the list of partitions and volumes above the disk map. The disk model adds,
// updates, removes and selects rows by the id of a space; each row keeps its own heap copy of the
// space's record. Selecting a row selects the space in the disk map and shows its details; a
// right click opens the space's context menu. Calls from worker threads are moved onto the view's
// own thread (command ID_REFRESH_VIEWS).
#pragma once

#include "CTKListView.h"
#include "PartInfo.h"

#include <unordered_map>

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
    void RemoveRowById(DWORD id);
    void SelectRowById(DWORD id);
    // Selects the row of id now on the view's thread, later (posted ID_REFRESH_VIEWS) from any other.
    void RefreshAndSelect(DWORD id);
    void DeleteAllRows();
    void FitColumns(int width);
    CSize GetWantedSize() const;
    void SortByCurrentColumn();

    // A full rebuild of the rows: drawing stops until EndFill (which repaints once).
    void BeginFill();
    void EndFill();

    int FindRow(DWORD id) const;
    bool HasRow(DWORD id) const;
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
    afx_msg void OnDestroy();
    // The context menu of the selected space at a screen point; nothing without a selection.
    void ShowSelectionMenu(CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void FillRow(int row, const PartInfo& info);
    void DeleteRecord(int row);
    void CountRecord(const PartInfo& info, int delta);

    CImageList m_imlSmall;
    CImageList m_imlLarge;
    DWORD m_dwThreadId;
    volatile LONG m_nSelectId;
    // How many rows answer to an id, and to a volume's unique part (rows of multi-part volumes):
    // adding a row asks whether one exists without walking the list.
    std::unordered_map<DWORD, int> m_rowsById;
    std::unordered_map<DWORD, int> m_rowsByVolume;
    bool m_filling = false;
};

extern CReportView* g_reportView;
void RemoveReportRowById(DWORD id);
void RefreshReportViewAndSelect(DWORD id);
