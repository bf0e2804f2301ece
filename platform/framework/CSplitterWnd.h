// Static splitter window: a grid of panes (ids AFX_IDW_PANE_FIRST + 16 * row + col) separated by bars
// that the user drags. Rows and columns have an ideal and a minimum size; a layout gives each its
// ideal size, collapses one below its minimum to 0 and lets the last take the rest, then moves every
// pane in one deferred batch. The metrics, the hit codes and the drawing and tracking steps are
// protected virtuals so that the toolkit's themed splitter can restyle them. UI thread only.
#pragma once

#include "AfxFrameIds.h"
#include "CCreateContext.h"
#include "CWnd.h"

class CSplitterWnd : public CWnd
{
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                      UINT nID = AFX_IDW_PANE_FIRST);
    // Creates the pane (row, col) from a run-time class. Without a context the pane is sent
    // WM_INITIALUPDATE after creation; with one it is not.
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);

    CWnd* GetPane(int row, int col) const;
    BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol);
    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }

    virtual void RecalcLayout();
    virtual CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr);
    virtual void SetActivePane(int row, int col, CWnd* pWnd = nullptr);

    // Hit codes of HitTest.
    enum HitTestValue
    {
        noHit = 0,
        vSplitterBox = 1,
        hSplitterBox = 2,
        bothSplitterBox = 3,
        vSplitterBar1 = 101,  // bar below row 0 .. 14
        vSplitterBar15 = 115,
        hSplitterBar1 = 201,  // bar right of column 0 .. 14
        hSplitterBar15 = 215,
        splitterIntersection1 = 301,   // 301 + 15 * row + col
        splitterIntersection225 = 525
    };
    enum ESplitType { splitBox, splitBar, splitIntersection, splitBorder };

    struct CRowColInfo
    {
        int nMinSize;
        int nIdealSize;
        int nCurSize;
    };

    virtual int HitTest(CPoint pt) const;

protected:
    virtual void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect);
    virtual void OnInvertTracker(const CRect& rect);
    virtual void GetInsideRect(CRect& rect) const;
    virtual void GetHitRect(int ht, CRect& rect);
    virtual void StartTracking(int ht);
    virtual void StopTracking(BOOL bAccept);
    virtual void TrackRowSize(int y, int row);
    virtual void TrackColumnSize(int x, int col);
    virtual void SetSplitCursor(int ht);
    virtual void DrawAllSplitBars(CDC* pDC, int cxInside, int cyInside);

    void PostNcDestroy() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint pt);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint pt);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint pt);
    afx_msg void OnCancelMode();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

public:
    // Divides nSize among the rows (or columns) by their ideal sizes: one below its minimum gets 0,
    // the last takes what is left, and each bar between two takes nGap.
    static void LayoutRowCol(CRowColInfo* pInfo, int nCount, int nSize, int nGap);

protected:
    int m_nMaxRows = 0, m_nMaxCols = 0;
    int m_nRows = 0, m_nCols = 0;
    BOOL m_bHasHScroll = FALSE, m_bHasVScroll = FALSE;
    CRowColInfo* m_pColInfo = nullptr;
    CRowColInfo* m_pRowInfo = nullptr;

    int m_cxSplitter = 7, m_cySplitter = 7;       // bar thickness drawn
    int m_cxBorderShare = 0, m_cyBorderShare = 0; // part of a pane border shared with the bar
    int m_cxSplitterGap = 7, m_cySplitterGap = 7; // space between two panes
    int m_cxBorder = 2, m_cyBorder = 2;           // border around the panes

    BOOL m_bTracking = FALSE, m_bTracking2 = FALSE;
    CPoint m_ptTrackOffset;
    CRect m_rectLimit;
    CRect m_rectTracker, m_rectTracker2;
    int m_htTrack = noHit;
    HWND m_hWndFocusBeforeTracking = nullptr;

private:
    CPoint m_ptButtonDown;          // where the tracking press happened (the cursor may be elsewhere)
    BOOL m_bButtonDownPoint = FALSE;
};
