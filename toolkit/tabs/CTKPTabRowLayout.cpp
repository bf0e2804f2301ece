/*
 * Computes every tab's rectangle in one Run. Run deflates the control rectangle by the frame and
 * the control margin, measures each tab, splits the tabs into rows for the multi-row layout, gets
 * the header from the appearance set, then shrinks or stretches lengths as the layout requires.
 * After that it places the navigation buttons, pulls back a scroll offset that leaves empty room,
 * and sets each item's rectangle. The header margin and header height are set inside Run before
 * the later steps read them, so Run is the only entry point. All arithmetic is along and across
 * the row, and Turn converts it to x and y.
 */
#include "CTKPTabRowLayout.h"

#include "CTKPTabManager.h"
#include "CTKPTabRowFitter.h"

#include <algorithm>

namespace {
// The header is shrunk by this much at its far end before the buttons are placed.
const int kButtonAreaInset = 1;
} // namespace

CTKPTabRowLayout::CTKPTabRowLayout(CTKPTabPaintManager::CAppearanceSet* set, CTKPTabManager* manager, CDC* dc)
    : m_set(set), m_paintManager(set->GetPaintManager()), m_manager(manager), m_dc(dc),
      m_position(manager->GetPosition()), m_horizontal(CTKPTabPaintManager::IsHorizontalPosition(m_position)),
      m_layout(m_paintManager->GetLayout())
{
}

// For a vertical row the axes swap, so Turn(10, 0, 50, 20) gives CRect(0, 10, 20, 50).
CRect CTKPTabRowLayout::Turn(int along0, int across0, int along1, int across1) const
{
    return m_horizontal ? CRect(along0, across0, along1, across1) : CRect(across0, along0, across1, along1);
}

// An invisible tab gets length 0. The full length keeps the measured value without the extra
// length, so GetContentRect can tell how much a later shrink cut off.
void CTKPTabRowLayout::MeasureItems()
{
    const int extra = m_paintManager->GetOptions().extraItemLength;
    for (int i = 0; i < m_manager->GetItemCount(); ++i) {
        CTKPTabManagerItem* item = m_manager->GetItem(i);
        const int length = item->IsVisible() ? m_set->GetItemLength(m_dc, item) : 0;
        item->SetLength(length);
        item->SetFullLength(length);
        if (item->IsVisible())
            item->SetLength(length + extra);
    }
}

// The row count comes from a greedy count. For several rows, FillRows assigns rows, optionally
// balanced, and then the selected tab's row swaps numbers with row 0. For example, rows
// {0,0,1,1,2} with the selected tab at index 4 become {2,2,1,1,0}.
void CTKPTabRowLayout::MakeRows(int available)
{
    const int count = m_manager->GetItemCount();
    std::vector<int> lengths;
    for (int i = 0; i < count; ++i)
        lengths.push_back(m_manager->GetItem(i)->GetLength());
    const int rows = CTKPTabRowFitter::CountRows(lengths, available);
    m_manager->SetRowCount(rows);
    if (rows <= 1)
        return;
    const CTKPTabPaintManager::Options& options = m_paintManager->GetOptions();
    std::vector<int> rowOf = CTKPTabRowFitter::FillRows(lengths, available, rows, options.balanceRows != FALSE);
    // The row of the selected tab lies next to the page unless the rows keep their order.
    CTKPTabManagerItem* selected = m_manager->GetSelectedItem();
    if (!options.keepRowOrder && selected != nullptr && selected->GetIndex() >= 0 && selected->GetIndex() < count) {
        const int selectedRow = rowOf[selected->GetIndex()];
        for (int& row : rowOf) {
            if (row == selectedRow)
                row = 0;
            else if (row == 0)
                row = selectedRow;
        }
    }
    // Rows are reset to -1 first because the loop below treats a negative first index as meaning
    // no tab has been placed in that row yet.
    for (int r = 0; r < rows; ++r)
        m_manager->SetRow(r, -1, -1);
    for (int i = 0; i < count; ++i) {
        m_manager->GetItem(i)->SetRow(rowOf[i]);
        CTKPTabManager::Row row = m_manager->GetRow(rowOf[i]);
        m_manager->SetRow(rowOf[i], row.first < 0 ? i : row.first, i);
    }
}

// Only balanced layouts with several rows are stretched. Each row's free length is shared left to
// right, so an available length of 300 with two tabs of 100 gives 150 and 150.
void CTKPTabRowLayout::StretchRows(int available)
{
    const int rows = m_manager->GetRowCount();
    if (rows <= 1 || !m_paintManager->GetOptions().balanceRows)
        return;
    for (int r = 0; r < rows; ++r) {
        std::vector<CTKPTabManagerItem*> items;
        std::vector<int> lengths;
        for (int i = 0; i < m_manager->GetItemCount(); ++i) {
            CTKPTabManagerItem* item = m_manager->GetItem(i);
            if (item->GetRow() == r) {
                items.push_back(item);
                lengths.push_back(item->GetLength());
            }
        }
        CTKPTabRowFitter::StretchRow(lengths, available);
        for (size_t k = 0; k < items.size(); ++k)
            items[k]->SetLength(lengths[k]);
    }
}

// The header is taken by value, so Run can call this twice with the same unshrunk header.
void CTKPTabRowLayout::PlaceButtons(CRect header)
{
    if (m_horizontal)
        header.right -= kButtonAreaInset;
    else
        header.bottom -= kButtonAreaInset;
    m_manager->RepositionNavigateButtons(header);
    m_manager->SetHeaderRect(header);
}

// A negative offset that leaves room past the last tab is pulled back so the tabs end at the
// room's end, and it becomes 0 if they would no longer fill the room. For example, a room of 300,
// a total of 400 and an offset of -150 give -100, while a total of 200 gives 0.
void CTKPTabRowLayout::CorrectScrollOffset(const CRect& header, int total)
{
    const int offset = m_manager->GetScrollOffset();
    const int room = Along(header) - m_margin.left - m_margin.right;
    if (offset < 0 && total + offset < room) {
        const int corrected = room - total;
        m_manager->StoreScrollOffset(corrected < 1 ? corrected : 0);
    }
}

void CTKPTabRowLayout::Run(CRect rect)
{
    const CTKPTabPaintManager::Options& options = m_paintManager->GetOptions();
    if (options.staticFrame)
        CTKPTabPaintManager::DeflateRectByPosition(rect, 2, 1, 2, 2, m_position);
    CTKPTabPaintManager::DeflateRectByPosition(rect, options.controlMargin, m_position);

    m_margin = m_set->GetHeaderMargin();
    MeasureItems();
    const int available = Along(rect) - m_margin.left - m_margin.right;
    if (m_layout == CTKPTabPaintManager::kLayoutMultiRow)
        MakeRows(available);

    const CRect header = m_set->GetHeaderRect(rect, m_manager);
    m_manager->SetHeaderRect(header);
    if (m_manager->GetItemCount() == 0) {
        PlaceButtons(header);
        return;
    }
    // The header height is read only when there are tabs; with no tabs, Run returns above before
    // reaching this.
    m_headerHeight = m_set->GetHeaderHeight(m_manager);

    if (m_layout == CTKPTabPaintManager::kLayoutShrink) {
        std::vector<int> lengths;
        for (int i = 0; i < m_manager->GetItemCount(); ++i)
            lengths.push_back(m_manager->GetItem(i)->GetLength());
        // Shrinking leaves room for the navigation buttons.
        CTKPTabRowFitter::Shrink(lengths, available - m_manager->GetNavigateButtonsRoom());
        for (int i = 0; i < m_manager->GetItemCount(); ++i)
            m_manager->GetItem(i)->SetLength(lengths[i]);
    }
    if (m_layout == CTKPTabPaintManager::kLayoutMultiRow)
        StretchRows(available);

    PlaceButtons(header);
    const int before = m_manager->GetScrollOffset();
    CorrectScrollOffset(m_manager->GetHeaderRect(), m_manager->GetItemsLength());
    // If the correction changed the offset, the buttons are placed a second time, after the
    // change.
    if (m_manager->GetScrollOffset() != before)
        PlaceButtons(header);
    PlaceItems(rect, m_manager->GetHeaderRect());
}

// In the rotated layout, each tab is h wide along one line, its length runs across, and it is
// aligned to the header's inner edge. Otherwise each row keeps its own running position along the
// row, with every row starting at the same point.
void CTKPTabRowLayout::PlaceItems(const CRect& rect, const CRect& header)
{
    const int h = m_headerHeight;
    const int rows = m_manager->GetRowCount();
    ASSERT_INVARIANT(rows >= 1, "a laid-out tab control has at least one row");
    const int gap = m_set->GetRowGap();
    const int thickness = rows * h + (rows - 1) * gap;
    const BOOL farSide = m_position == CTKPTabManager::kPositionBottom || m_position == CTKPTabManager::kPositionRight;
    const int acrossStart = m_horizontal ? rect.top : rect.left;
    const int acrossEnd = m_horizontal ? rect.bottom : rect.right;
    // The outer edge of the tabs across the row (the side away from the page for the top and left).
    const int outer = farSide ? acrossEnd - m_margin.top - thickness : acrossStart + m_margin.top;

    if (m_layout == CTKPTabPaintManager::kLayoutRotated) {
        const int headerInner = farSide ? (m_horizontal ? header.top : header.left)
                                        : (m_horizontal ? header.bottom : header.right) - m_margin.bottom;
        const int headerOuterFar = farSide ? headerInner + m_margin.bottom : headerInner;
        int along = AlongStart(header) + m_manager->GetScrollOffset() + m_margin.left;
        for (int i = 0; i < m_manager->GetItemCount(); ++i) {
            CTKPTabManagerItem* item = m_manager->GetItem(i);
            const int length = item->GetLength();
            item->SetRect(farSide ? Turn(along, headerOuterFar, along + h, headerOuterFar + length)
                                  : Turn(along, headerInner - length, along + h, headerInner));
            along += h;
        }
        return;
    }

    std::vector<int> alongOf(static_cast<size_t>(rows), AlongStart(header) + m_manager->GetScrollOffset() + m_margin.left);
    for (int i = 0; i < m_manager->GetItemCount(); ++i) {
        CTKPTabManagerItem* item = m_manager->GetItem(i);
        // A row number outside 0 to rows-1 is clamped, so every item lands on a row that exists.
        const int row = std::max(0, std::min(item->GetRow(), rows - 1));
        // Row 0 lies next to the page.
        const int step = farSide ? row : rows - 1 - row;
        // For the top position with 3 rows, h 20 and gap 2, row 0 has step 2 and lies at outer +
        // 44, next to the page.
        const int across = outer + step * (h + gap);
        int& along = alongOf[static_cast<size_t>(row)];
        item->SetRect(Turn(along, across, along + item->GetLength(), across + h));
        along += item->GetLength();
    }
}
