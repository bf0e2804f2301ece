#pragma once
#include "CTKPControl.h"

// CTKPControlSelector: a grid picker (a table size, a number of columns): the mouse selects the
// cells from the top-left corner to the pointer, a click chooses that extent and executes the
// control. Dragging past the right or bottom edge with the button held grows the grid up to its
// maximum. Every selection change is told to the site (notification kNotifySelectionChanged).
// Derived pickers draw a cell's content; this class leaves cells empty.
// User-interface thread only.
class CTKPControlSelector : public CTKPControl {
    DECLARE_DYNCREATE(CTKPControlSelector)
public:
    CTKPControlSelector();

    CSize GetSize(CDC* dc) override;
    void Draw(CDC* dc) override;
    void OnMouseMove(CPoint point) override;
    void OnLButtonUp(CPoint point) override;
    void SetSelected(int selected) override;
    void OnCalcDynamicSize(DWORD layoutFlags) override;
    void ExchangeProperties(CTKPPropExchange* px) override;
    void Copy(CTKPControl* source, BOOL recursive = FALSE) override;

    // Draws the content of one cell (empty here) in the given colour.
    virtual void DrawCellContent(CDC* dc, CRect cell, int column, int row, COLORREF colour);

    void SetInitialSize(CSize size) { m_szInitial = size; m_szGrid = size; }
    void SetMaxSize(CSize size) { m_szMax = size; }
    void SetCellSize(CSize size) { m_szCell = size; }
    CSize GetGridSize() const { return m_szGrid; }
    CSize GetSelectedExtent() const { return m_szSelected; }
    CSize GetChosenExtent() const { return m_szChosen; }

    // The extent selected by a point relative to the grid's top-left corner: the columns whose
    // left edge and the rows whose top edge lie before the point, within the grid.
    static CSize ExtentAt(CPoint offset, CSize cell, CSize grid);
    // The grid grown to reach a point beyond its edges (relative to its top-left), within the maximum.
    static CSize GrownGrid(CPoint offset, CSize cell, CSize grid, CSize maximum);

    static const UINT kNotifySelectionChanged = 0x1006;
    static const int kMaxGridSide = 64;
    static const int kMaxCellSide = 256;

private:
    void SetSelectedExtent(CSize extent);

    CSize m_szInitial = CSize(5, 4);
    CSize m_szMax = CSize(12, 12);
    CSize m_szCell = CSize(28, 28);
    CSize m_szGrid = CSize(5, 4);
    CSize m_szSelected = CSize(0, 0);
    CSize m_szChosen = CSize(0, 0);
    BOOL m_bResizing = FALSE;
};
