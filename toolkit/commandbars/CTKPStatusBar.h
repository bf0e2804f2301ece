#pragma once
#include "Framework.h"
#include <vector>

class CTKPCommandBars;
class CTKPImageManager;
class CTKPPaintManager;
class CTKPStatusBarPane;
class CTKPToolTipContext;

// CTKPStatusBar: the frame's status bar over the common control, with CTKPStatusBarPane objects
// for its panes. The first pane with id 0 takes the frame's prompts (WM_SETTEXT) and answers
// WM_GETTEXT within the caller's buffer. Stretching panes share the spare width in turn, so the
// rounding leftover goes to the last one. The bar draws in the system's status font through the
// paint manager (the command bars' one, else the process-wide one) unless told not to, and is
// never lower than its minimum height (SB_SETMINHEIGHT). User-interface thread only.
class CTKPStatusBar : public CStatusBar {
    DECLARE_DYNAMIC(CTKPStatusBar)
public:
    CTKPStatusBar();
    ~CTKPStatusBar() override;
    CTKPStatusBar(const CTKPStatusBar&) = delete;
    CTKPStatusBar& operator=(const CTKPStatusBar&) = delete;

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR) override;
    BOOL SetIndicators(const UINT* ids, int count);
    CTKPStatusBarPane* GetPane(int index) const;
    int GetPaneCount() const { return static_cast<int>(m_paneObjects.size()); }
    int PaneIndexOf(UINT id) const;
    int GetVisiblePaneCount() const;
    BOOL SetPaneText(int index, LPCWSTR text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    void SetPaneStyle(int index, UINT style);
    UINT GetPaneStyle(int index) const;
    void SetPaneVisible(int index, BOOL visible);
    // The pane's own font (null: back to the bar's); the width follows.
    void SetPaneFont(int index, const LOGFONT* font);
    // The pane's image, an id of the image manager (-1: none); the width follows.
    void SetPaneIcon(int index, int iconIndex);
    // Colours of the pane's text and background (-1: the paint manager's).
    void SetPaneColors(int index, COLORREF text, COLORREF background);
    void SetPaneAlignment(int index, int alignment);
    // A disabled pane shows its text grey instead of none.
    void SetPaneShowDisabledText(int index, BOOL show);
    // Width of the pane's text in its font plus its margins and image.
    void UpdatePaneWidth(CTKPStatusBarPane* pane);
    void UpdateAllPanes(BOOL resize, BOOL updateText);
    // Shows a window in the pane, placed over the pane (inside its border) at every layout; with
    // autoDelete the pane destroys the window with itself.
    void SetPaneWindow(int index, CWnd* window, BOOL autoDelete);
    void SetPaneToolTip(int index, LPCWSTR text);
    // The pane's rectangle (empty when it does not exist or is hidden); the last visible pane
    // reaches the client edge (short of the size grip) when it stretches.
    CRect GetPaneRect(int index) const;
    // The visible pane at a client point (-1 when none) and its rectangle.
    int HitTestPane(CPoint point, CRect* rect = nullptr) const;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* toolInfo) const override;
    // The context that shows the panes' tips (the mouse messages of the bar go to it first).
    CTKPToolTipContext* GetToolTipContext() const { return m_pToolTipContext; }
    void SetCommandBars(CTKPCommandBars* commandBars) { m_pCommandBars = commandBars; }
    // The command bars' image manager, else the process-wide one.
    CTKPImageManager* GetImageManager() const;
    // The bar's font (the system's status font), null before creation.
    CFont* GetBarFont() const;
    // Off: the common control paints itself.
    void EnablePaintManager(BOOL use);
    BOOL IsPaintManagerEnabled() const { return m_bUsePaintManager; }
    // Off: no pane borders are drawn.
    void SetDrawDividers(BOOL draw);
    BOOL GetDrawDividers() const { return m_bDrawDividers; }
    int GetMinHeight() const { return m_nMinHeight; }
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    // Whether the size grip shows: the control has one and the parent is sizeable and not
    // maximised.
    BOOL HasSizeGrip() const;
    // Command update of every pane with an id: Enable hides or shows its text, SetCheck pops it out,
    // SetText sets its text.
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

    // Right edges of the visible panes: widths, the stretch flags, the spare width left after
    // every pane took its width, the start and the border between panes.
    static std::vector<int> CalcRightEdges(const std::vector<int>& widths, const std::vector<bool>& stretch,
                                           int spare, int start, int between);
    // The text copied for WM_GETTEXT: at most size - 1 characters, always terminated; answers
    // the characters copied (0 for a buffer of 0, which is left untouched).
    static int CopyText(const CString& text, LPWSTR buffer, int size);

    static constexpr int kMinHeight = 20;
    static constexpr int kPaneSpacing = 6;
    static constexpr UINT kStatusBarFrameQuery = 0x2854;
    static constexpr int kRibbonThemeKind = 6;

protected:
    void RemoveAllPanes();
    void SendPaneText(CTKPStatusBarPane* pane);
    int FreeTextPane() const;
    int MeasureText(const CString& text, CFont* font) const;
    void PlacePaneWindows();
    void RedrawPanes();

    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStatusBarFrameQuery(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
    afx_msg void OnWindowPosChanged(WINDOWPOS* pos);
    afx_msg LRESULT OnSetMinHeight(WPARAM wParam, LPARAM lParam);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

    // The paint manager that draws the bar: the command bars' one, else the process-wide one;
    // none lets the common control paint itself.
    CTKPPaintManager* GetPaintManager() const;
    void Draw(CDC* dc);
    // The bar's inside rectangle, less the size grip's room while the parent is not maximised.
    void CalcInsideRect(CRect& rect, BOOL horizontal) const override;

    std::vector<CTKPStatusBarPane*> m_paneObjects;
    CTKPCommandBars* m_pCommandBars = nullptr;
    CTKPToolTipContext* m_pToolTipContext = nullptr;
    CFont m_fontBar;
    int m_nMinHeight = 0;
    BOOL m_bUsePaintManager = TRUE;
    BOOL m_bDrawDividers = TRUE;
    bool m_bTextArriving = false;  // a pane's text is being handed to the native bar
};
