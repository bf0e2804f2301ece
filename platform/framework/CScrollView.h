// A view larger than its window, scrolled with standard scroll bars. Only the text mapping mode is
// supported (logical units are pixels), which is the one the disk map uses.
//
// The view keeps the scroll position itself; the bars mirror it. Scrolling moves the client area
// and every child window (ScrollWindow), so child rows stay where the content is. UpdateBars is
// the standard computation: a bar is shown when the content does not fit, and showing one bar
// can make the other necessary; the position is clamped to the new range. WM_SIZE runs it; the
// disk map calls it after changing its sizes. The mouse wheel scrolls by the system's wheel lines.
#pragma once

#include "CView.h"

class CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)
public:
    CScrollView();
    ~CScrollView() override;

    static const SIZE sizeDefault;   // {0, 0}: a tenth of the total (page) or of the page (line)

    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    CPoint GetScrollPosition() const { return m_ptScroll; }
    CPoint GetDeviceScrollPosition() const { return m_ptScroll; }
    void ScrollToPosition(POINT pt);
    CSize GetTotalSize() const { return m_totalLog; }
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;

    void UpdateBars();
    // The client size with no bars shown, and the bars' sizes; FALSE when there is no room for bars.
    BOOL GetTrueClientSize(CSize& size, CSize& sizeSb);
    void GetScrollBarSizes(CSize& sizeSb);
    // Which bars the content needs in a window of true client size sizeClient, how far it can
    // scroll then, and the scroll position clamped to that range.
    void GetScrollBarState(CSize sizeClient, CSize& needSb, CSize& sizeRange, CPoint& ptMove);

    void OnPrepareDC(CDC* pDC, void* pInfo = nullptr) override;
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

protected:
    void ScrollToDevicePosition(POINT ptDev);
    int ScrollDelta(int nBar, UINT nSBCode) const;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

    int m_nMapMode;
    CSize m_totalLog;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
    CPoint m_ptScroll;
    BOOL m_bInsideUpdate;

    DECLARE_MESSAGE_MAP()
};
