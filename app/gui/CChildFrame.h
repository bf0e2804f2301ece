// CChildFrame: the right-hand pane of the main frame's splitter. Its own splitter holds the report
// list on top and the disk map below. Until the user moves the bar between them, the report list
// gets the height its rows need when there is room: when it is first laid out and whenever its rows
// change (a rescan, an operation). Once the user has dragged the bar, or a height the user left
// is restored, that height stays through every rescan and operation, only kept within the frame
// so that both panes keep some room; a resized window changes the map's share only.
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
    // The report list's rows changed: the rows are sized again once the change is through
    // (posted, so that a refill of many rows sizes them once), unless the height is the user's.
    void ListRowsChanged();
    // Restores the report list's saved column widths, or fits them on the very first start.
    void RestoreColumns();
    // Both, once the engine is ready and the disk map has been loaded; a list height saved at
    // the last close takes the place of the rows' rule.
    void RestoreLayout();
    // The report list's row height and setting it as the user's (as a restored layout does).
    int ListHeight() const;
    void SetListHeight(int height);
    // Whether the list's height is the user's (dragged or restored): what the main frame saves.
    bool ListHeightIsUsers() const { return m_bUserHeight; }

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
    // The splitter tells the frame when the user has dragged its bar.
    class CRowSplitter : public CTKSplitterWndEx
    {
    public:
        explicit CRowSplitter(CChildFrame& frame) : m_frame(frame) { }

    protected:
        void StopTracking(BOOL bAccept) override;

    private:
        CChildFrame& m_frame;
    };
    CRowSplitter m_wndSplitter{*this};
    CDiskView* m_pDiskView;
    // Set once the loaded map and list were first laid out: from then on every change of the
    // list's rows sizes the rows again.
    bool m_bRowsFollow = false;
    bool m_bRecalcPosted = false;
    // Set once the user dragged the bar or a height the user left was restored.
    bool m_bUserHeight = false;
    // The user's height kept within the frame's present height.
    void KeepUserHeight();
};

extern CChildFrame* g_childFrame;
