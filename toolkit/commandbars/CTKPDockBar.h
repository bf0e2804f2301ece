#pragma once
#include "Framework.h"
#include <vector>

class CTKPCommandBars;
class CTKPToolBar;

// CTKPDockBar: the strip along one edge of the frame's client area that holds docked toolbars in
// rows. Its bar array separates rows by null entries and starts with one (null, A, B, null, C is
// two rows). It takes its thickness from its rows, pushes overlapping bars apart (the earlier
// one in the array keeps its place), squeezes bars that can hide controls and moves a bar that
// still does not fit onto an extra visual row without changing the array, so the bar returns
// when there is room. User-interface thread only.
class CTKPDockBar : public CWnd {
    DECLARE_DYNAMIC(CTKPDockBar)
public:
    explicit CTKPDockBar(CTKPCommandBars* commandBars);
    ~CTKPDockBar() override;
    CTKPDockBar(const CTKPDockBar&) = delete;
    CTKPDockBar& operator=(const CTKPDockBar&) = delete;

    // One bar of a row while the row is laid out, along the row (rows of vertical dock bars are
    // transposed).
    struct DOCK_INFO {
        CTKPToolBar* pBar = nullptr;
        int start = 0;           // along the row
        int length = 0;
        int firstStart = 0;      // the start as first computed
        int index = 0;           // in the bar array
        int minLength = 0;
        bool pushed = false;
        int End() const { return start + length; }
    };
    typedef std::vector<DOCK_INFO> CDockInfoArray;

    BOOL Create(CWnd* parent, DWORD style, UINT id);
    int GetPosition() const;
    BOOL IsHorizontal() const { return (m_dwStyle & kHorizontalAlign) != 0; }
    DWORD GetBarStyle() const { return m_dwStyle; }
    CTKPCommandBars* GetCommandBars() const { return m_pCommandBars; }

    // Docks the bar at the rectangle (screen coordinates), or as a new last row without one.
    void DockCommandBar(CTKPToolBar* bar, LPCRECT rect = nullptr);
    void RemoveCommandBar(CTKPToolBar* bar, int ignoreIndex = -1);
    int FindBar(const CTKPToolBar* bar, int ignoreIndex = -1) const;
    const std::vector<CTKPToolBar*>& GetBarArray() const { return m_arrBars; }
    // Replaces the array (saved-layout restore); rows must start with a null entry.
    void SetBarArray(const std::vector<CTKPToolBar*>& bars);
    // The row index (0 based) of a bar, or -1.
    int GetRowOf(const CTKPToolBar* bar) const;
    CSize CalcFixedLayout(int length, DWORD mode, AFX_SIZEPARENTPARAMS* layout = nullptr);

    // Pushes the bars of one row apart within the row length and squeezes them to their minimum
    // lengths; answers -1 when the row fits, else the position in `row` (sorted by start) of the
    // bar that must leave the row. Pure.
    static int ArrangeRow(CDockInfoArray& row, int rowLength);
    // The index where a bar whose centre lies at `centre` across the rows joins, given the far
    // edge of each row and the array index of each row's null entry: {array index, new row}; a
    // new row is inserted (null, bar) at the index. With firstRowClosed the first row is never
    // joined (a ribbon keeps its row alone).
    static std::pair<int, bool> FindInsertion(const std::vector<int>& rowFarEdges,
                                              const std::vector<int>& rowStarts, int centre, int arraySize,
                                              bool firstRowClosed = false);
    // Whether this dock bar holds the command bars' menu bar and that is a ribbon.
    BOOL HoldsRibbon() const;

    static const TCHAR* const kClassName;
    static const DWORD kHorizontalAlign = 0xA000;
    static const DWORD kKeptStyle = 0x40FFFF;

protected:
    // Lays out the visible bars of one row list; answers the row thickness and fills `overflow`.
    int CalcRowLayout(std::vector<CTKPToolBar*>& row, int offset, int length, DWORD mode,
                      AFX_SIZEPARENTPARAMS* layout, std::vector<CTKPToolBar*>& overflow);
    int CalcRowsLayout(std::vector<CTKPToolBar*> row, int offset, int length, DWORD mode,
                       AFX_SIZEPARENTPARAMS* layout);
    DWORD BarLayoutMode(CTKPToolBar* bar, DWORD base) const;
    void IsolateWholeRowBars();
    void CollapseEmptyRows();
    void RegisterWindowClass() const;

    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()

    std::vector<CTKPToolBar*> m_arrBars;
    DWORD m_dwStyle = 0;
    CTKPCommandBars* m_pCommandBars;
};
