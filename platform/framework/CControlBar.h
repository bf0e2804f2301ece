// Base of the bars a frame lays out along its edges (status bar, tool bars, the toolkit's dock bars).
// A bar answers WM_SIZEPARENT by taking its strip off the frame's remaining rectangle according to its
// alignment bits (m_dwStyle, CBRS_*), and updates its command states on WM_IDLEUPDATECMDUI while it
// and its frame are visible. UI thread only.
#pragma once

#include "AfxFrameIds.h"
#include "CWnd.h"

class CFrameWnd;

class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle);
    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
    void SetBorders(LPCRECT lpRect);
    CRect GetBorders() const;
    BOOL IsVisible() const;
    BOOL IsFloating() const { return FALSE; }
    // Shows or hides the bar at the next idle update.
    void DelayShow(BOOL bShow);

    // The size the bar wants: full length when stretching, its own thickness across.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual CSize CalcDynamicLayout(int nLength, DWORD dwMode);
    // Removes the bar's borders (m_cx/m_cy...Border) from a rectangle.
    virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;

    CFrameWnd* GetDockingFrame() const;

    BOOL m_bAutoDelete = FALSE;
    int m_cxLeftBorder = 6, m_cxRightBorder = 6, m_cyTopBorder = 1, m_cyBottomBorder = 1;
    int m_cxDefaultGap = 2;
    DWORD m_dwStyle = 0;
    enum StateFlags { delayHide = 1, delayShow = 2 };
    UINT m_nStateFlags = 0;

protected:
    void PostNcDestroy() override;
    // Paints the bar's border lines (CBRS_BORDER_*) into the non-client strip.
    void EraseNonClient();
    virtual void DrawBorders(CDC* pDC, CRect& rect);

    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnWindowPosChanging(LPWINDOWPOS lpWndPos);
    afx_msg void OnNcPaint();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    DECLARE_MESSAGE_MAP()
};
