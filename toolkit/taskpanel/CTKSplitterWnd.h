#pragma once
#include "Framework.h"
#include "CTKThemeManagerStyleHost.h"

class CTKSplitterWndTheme;

// CTKSplitterWnd: the frame work's static splitter with themed colours (a splitter theme from
// CTKSplitterWndThemeFactory), live ("full") dragging, a flat look, fixed bars, hiding and
// showing one row or one column, and swapping or replacing panes.
// Invariants: at most one row and one column are hidden at a time; a hidden pane keeps an id
// just past the last shown row or column and its ideal size stays at the end of the size table,
// so showing it restores both. The hit codes of the frame work's splitter decode as: 1/2/3 split
// boxes, 101-115 row bars, 201-215 column bars, 301-525 crossings (row (h-301)/15, column
// (h-301)%15). User-interface thread.
class CTKSplitterWnd : public CSplitterWnd, public CTKThemeManagerStyleHost {
    DECLARE_DYNAMIC(CTKSplitterWnd)
public:
    // Splitter style flags.
    enum {
        kStyleDottedTracker = 0x01,
        kStyleNoFullDrag = 0x02,
        kStyleNoBorderLines = 0x04,
        kStyleFixed = 0x08,
    };

    // What a hit code names: a row bar (or the vertical split box), a column bar (or the
    // horizontal split box), a crossing (or both boxes); row and column are -1 for the boxes.
    enum HitKind { kHitNone, kHitRowBar, kHitColumnBar, kHitCrossing };
    struct SplitterHit {
        HitKind kind;
        int row;
        int col;
    };
    static SplitterHit DecodeHitCode(int ht);

    // Where the system's drag setting comes from: the system unless a test installs its own
    // with SystemSettings::Scoped.
    class SystemSettings : public CReplaceable<SystemSettings> {
    public:
        virtual ~SystemSettings() = default;
        virtual BOOL DragFullWindows() const;
    };
    CTKSplitterWnd();
    ~CTKSplitterWnd() override;

    void SetSplitCursor(int ht) override;
    void StartTracking(int ht) override;
    void StopTracking(BOOL bAccept) override;
    virtual void ShowRow();
    virtual void HideRow(int row);
    virtual void ShowColumn();
    virtual void HideColumn(int col);
    // Gives the pane's place to the window and the window's id to the pane; TRUE.
    virtual BOOL SwitchView(int row, int col, CWnd* wnd);
    // A new view of the class in the pane's place; the old pane (hidden, id 0), or null when the
    // pane already is of that class or the view cannot be made (the old pane then stays).
    virtual CWnd* ReplaceView(int row, int col, CRuntimeClass* viewClass);
    // The window in the pane's place; answers the old pane, hidden with id 0.
    virtual CWnd* ReplaceView(int row, int col, CWnd* wnd);
    virtual void SetSplitterStyle(DWORD flags);
    virtual void EnableFlatLook(BOOL flat);
    virtual void DrawTracker(const CRect& rect, CBrush* brush);

    DWORD GetSplitterStyle() const { return m_dwSplitterStyle; }
    BOOL IsFullDrag() const { return m_bFullDrag; }
    BOOL IsFlatLook() const { return m_bFlatLook; }
    int GetHiddenRow() const { return m_nHiddenRow; }
    int GetHiddenColumn() const { return m_nHiddenCol; }
    // The theme in use (never null).
    CTKSplitterWndTheme* GetTheme();

protected:
    void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect) override;
    void OnInvertTracker(const CRect& rect) override;
    void OnThemeChanged() override;

    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSettingChange(UINT flags, LPCTSTR section);
    afx_msg void OnSysColorChange();
    DECLARE_MESSAGE_MAP()

    void ReadFullDragSetting();
    // Applies the tracked bar position to the row and column sizes; on release in the flat look
    // the edge is taken 4 pixels before the bar's end.
    void ApplyTrackedSizes(BOOL release);

    int m_nHiddenRow = -1;
    int m_nHiddenCol = -1;
    BOOL m_bFullDrag = FALSE;
    BOOL m_bFullDragFixed = FALSE;
    BOOL m_bFlatLook = TRUE;
    DWORD m_dwSplitterStyle = kStyleNoFullDrag;
    CPoint m_ptLastTracked;
    BOOL m_bClipStylesCleared = FALSE;

private:
    // Hides one line (row or column) of panes; rows when `rows`.
    void HideLine(bool rows, int index);
    void ShowLine(bool rows);

    CBrush m_halftoneBrush;
    CBrush m_whiteBrush;
};
