// CChildFrame: the right-hand pane of the main frame's splitter. Its own splitter holds the report
// list on top and the disk map below; the report list gets the height its rows need when there is
// room, when it is first laid out and when the number of its rows changes. Between those the list
// keeps the height it has (a resized window, a moved splitter, or an operation that replaces a row
// with another, as a change of a partition's kind does, changes the map's share only).
// User-interface thread only.
#pragma once

#include "Framework.h"
#include "CTKSplitterWndEx.h"

class CReportView;
class CDiskView;

class CChildFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CChildFrame)
public:
    CChildFrame();
    ~CChildFrame() override;
    CChildFrame(const CChildFrame&) = delete;
    CChildFrame& operator=(const CChildFrame&) = delete;

    // Sizes the two rows from the wanted heights of the disk map and the report list.
    void RecalcRows();
    // The report list's rows came or went: the rows are sized again once the change is through
    // (posted, so that a refill of many rows sizes them once), when their number is then not the
    // one they were last sized for.
    void ListRowsChanged();
    // Restores the report list's saved column widths, or fits them on the very first start.
    void RestoreColumns();
    // Both, once the engine is ready and the disk map has been loaded; a list height saved at
    // the last close takes the place of the rows' rule.
    void RestoreLayout();
    // The report list's row height (what the main frame saves at its close) and setting it.
    int ListHeight() const;
    void SetListHeight(int height);

    CReportView* ReportView() const;
    CDiskView* DiskView() const;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnRecalcRowsMessage(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    CTKSplitterWndEx m_wndSplitter;
    CDiskView* m_pDiskView;
    // Set once the loaded map and list were first laid out: from then on every change of the
    // list's rows sizes the rows again.
    bool m_bRowsFollow = false;
    bool m_bRecalcPosted = false;
    // The number of the list's rows when the rows were last sized or the layout restored.
    int m_nRowsSized = -1;
    int ListRowCount() const;
};

extern CChildFrame* g_childFrame;
