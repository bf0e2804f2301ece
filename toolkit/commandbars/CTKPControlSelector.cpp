/*
 * Implements a grid selector control. Its size is grid times cell size. Moving the mouse selects
 * the block of cells from the top-left corner to the pointer, and leaving the control with the
 * button held grows the grid up to m_szMax. Releasing the button stores the block in m_szChosen
 * and executes the control. Each layout pass resets the grid to its initial size, except the
 * relayout that SetSelected triggers while it grows the grid.
 */
#include "CTKPControlSelector.h"
#include "CCursorSource.h"

#include "CTKPCommandBar.h"
#include "CTKPPaintManager.h"
#include "CTKPPropExchange.h"

#include <algorithm>

IMPLEMENT_SERIAL(CTKPControlSelector, CTKPControl, VERSIONABLE_SCHEMA | 0x15)

namespace {
const int kMenuFrameColour = 43;
const int kMenuTextColour = 46;
}

CTKPControlSelector::CTKPControlSelector()
{
    m_controlType = tkpControlButton;
}

CSize CTKPControlSelector::GetSize(CDC*)
{
    // Example: a 5 by 4 grid of 20 by 18 cells measures 100 by 72 pixels.
    return CSize(m_szGrid.cx * m_szCell.cx, m_szGrid.cy * m_szCell.cy);
}

CSize CTKPControlSelector::ExtentAt(CPoint offset, CSize cell, CSize grid)
{
    CSize extent(0, 0);
    // Counts the columns and rows whose start lies left of and above the offset. With 20 by 20
    // cells, a 5 by 5 grid and an offset of (45, 10), the result is 3 by 1. A zero or negative
    // offset gives 0, and the result never exceeds the grid.
    for (int column = 0; column < grid.cx && column * cell.cx < offset.x; ++column)
        extent.cx = column + 1;
    for (int row = 0; row < grid.cy && row * cell.cy < offset.y; ++row)
        extent.cy = row + 1;
    return extent;
}

CSize CTKPControlSelector::GrownGrid(CPoint offset, CSize cell, CSize grid, CSize maximum)
{
    CSize grown = grid;
    // An axis grows only when the offset lies past the grid's edge. For example, with cell 20,
    // grid 5, offset 130 and maximum 8, the new size is min(8, 130 / 20 + 1) = 7.
    if (offset.x >= grid.cx * cell.cx)
        grown.cx = std::min<LONG>(maximum.cx, offset.x / cell.cx + 1);
    if (offset.y >= grid.cy * cell.cy)
        grown.cy = std::min<LONG>(maximum.cy, offset.y / cell.cy + 1);
    // A maximum smaller than the current grid never shrinks the grid.
    grown.cx = std::max(grown.cx, grid.cx);
    grown.cy = std::max(grown.cy, grid.cy);
    return grown;
}

// Draws nothing here; subclasses can fill each cell, given the text colour that matches its
// selection.
void CTKPControlSelector::DrawCellContent(CDC*, CRect, int, int, COLORREF)
{
}

void CTKPControlSelector::Draw(CDC* dc)
{
    CTKPPaintManager* paintManager = GetPaintManager();
    const CRect rect = GetRect();
    // Colours come from the paint manager when there is one; otherwise system colours are used.
    const COLORREF frame = paintManager != nullptr ? paintManager->GetColor(kMenuFrameColour) : ::GetSysColor(COLOR_3DSHADOW);
    const COLORREF text = paintManager != nullptr ? paintManager->GetColor(kMenuTextColour) : ::GetSysColor(COLOR_MENUTEXT);
    for (int row = 0; row < m_szGrid.cy; ++row) {
        for (int column = 0; column < m_szGrid.cx; ++column) {
            CRect cell(rect.left + column * m_szCell.cx, rect.top + row * m_szCell.cy,
                       rect.left + (column + 1) * m_szCell.cx, rect.top + (row + 1) * m_szCell.cy);
            // Each cell is inset by one pixel, so neighbouring frames leave a gap between them.
            cell.DeflateRect(1, 1);
            // A cell is highlighted when both its column and its row fall inside the selected
            // extent.
            const BOOL selected = column < m_szSelected.cx && row < m_szSelected.cy;
            dc->FillSolidRect(cell, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            dc->Draw3dRect(cell, frame, frame);
            DrawCellContent(dc, cell, column, row, selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
        }
    }
}

void CTKPControlSelector::SetSelectedExtent(CSize extent)
{
    // Repainting and the selection-change notification happen only when the extent actually
    // changes.
    if (extent == m_szSelected)
        return;
    m_szSelected = extent;
    RedrawParent(FALSE);
    NotifySite(kNotifySelectionChanged);
}

void CTKPControlSelector::OnMouseMove(CPoint point)
{
    const CRect rect = GetRect();
    SetSelectedExtent(ExtentAt(CPoint(point.x - rect.left, point.y - rect.top), m_szCell, m_szGrid));
}

void CTKPControlSelector::SetSelected(int selected)
{
    CTKPCommandBar* bar = GetParent();
    // This applies only when the control loses selection while the left button is down and its bar
    // has a window.
    if (selected == 0 && GetSelected() != 0 && bar != nullptr && bar->GetSafeHwnd() != nullptr &&
        (::GetKeyState(VK_LBUTTON) & 0x8000) != 0) {
        // Leaving with the button held past the right or bottom edge grows the grid.
        CPoint cursor = CCursorSource::Current().Position();
        bar->ScreenToClient(&cursor);
        const CPoint offset(cursor.x - GetRect().left, cursor.y - GetRect().top);
        const CSize grown = GrownGrid(offset, m_szCell, m_szGrid, m_szMax);
        if (grown != m_szGrid) {
            m_szGrid = grown;
            // m_bResizing keeps OnCalcDynamicSize from resetting the grid during this relayout.
            // The extent is then recomputed from the control's rect after the layout.
            m_bResizing = TRUE;
            bar->OnRecalcLayout();
            m_bResizing = FALSE;
            SetSelectedExtent(ExtentAt(CPoint(cursor.x - GetRect().left, cursor.y - GetRect().top), m_szCell, m_szGrid));
            // After growing, the control returns without deselecting, so it stays selected while
            // the drag continues.
            return;
        }
        // Leaving without growing clears the selection before the control is deselected.
        SetSelectedExtent(CSize(0, 0));
    }
    CTKPControl::SetSelected(selected);
}

void CTKPControlSelector::OnLButtonUp(CPoint)
{
    // An empty block is not chosen and nothing is executed.
    if (m_szSelected.cx == 0 || m_szSelected.cy == 0)
        return;
    m_szChosen = m_szSelected;
    OnExecute();
}

void CTKPControlSelector::OnCalcDynamicSize(DWORD)
{
    if (m_bResizing)
        return;
    // Every ordinary layout pass clears the selection and restores the grid's initial size.
    m_szSelected = CSize(0, 0);
    m_szGrid = m_szInitial;
    NotifySite(kNotifySelectionChanged);
}

void CTKPControlSelector::ExchangeProperties(CTKPPropExchange* px)
{
    CTKPControl::ExchangeProperties(px);
    const SIZE none = {0, 0};
    ExchangePropSize(px, L"ItemsCount", m_szInitial, none);
    ExchangePropSize(px, L"ItemsMax", m_szMax, none);
    ExchangePropSize(px, L"ItemSize", m_szCell, none);
    if (!px->IsLoading())
        return;
    // A stored grid sizes the control and its drawing loops: only plausible grids load.
    const auto fits = [](CSize size, int limit) {
        return size.cx > 0 && size.cy > 0 && size.cx <= limit && size.cy <= limit;
    };
    // Any zero, negative or oversized value makes the load fail with a badSchema archive
    // exception.
    if (!fits(m_szInitial, kMaxGridSide) || !fits(m_szMax, kMaxGridSide) || !fits(m_szCell, kMaxCellSide))
        AfxThrowArchiveException(CArchiveException::badSchema);
    // The working grid restarts at the loaded initial size.
    m_szGrid = m_szInitial;
}

void CTKPControlSelector::Copy(CTKPControl* source, BOOL recursive)
{
    CTKPControl::Copy(source, recursive);
    if (const CTKPControlSelector* selector = dynamic_cast<const CTKPControlSelector*>(source)) {
        // Sizes are copied and the grid restarts at the initial size; the selection and the chosen
        // block are not copied.
        m_szInitial = selector->m_szInitial;
        m_szMax = selector->m_szMax;
        m_szCell = selector->m_szCell;
        m_szGrid = m_szInitial;
    }
}
