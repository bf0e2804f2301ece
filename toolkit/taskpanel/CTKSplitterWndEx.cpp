/*
 * Gives a themed splitter with thin 4-pixel bars, no border and an optional strip along the top.
 * RecalcLayout takes the place of the base layout and positions every pane in one deferred batch
 * inside GetInsideRect. The bars are painted in the theme's face colour, and OnPaint draws the
 * bars and then the top lines. GetInsideRect lowers the pane area by the strip height whenever
 * ShowTopBorder has turned the strip on.
 */
#include "CTKSplitterWndEx.h"
#include "CTKPColorManager.h"
#include "CTKSplitterWndTheme.h"

IMPLEMENT_DYNAMIC(CTKSplitterWndEx, CTKSplitterWnd)

BEGIN_MESSAGE_MAP(CTKSplitterWndEx, CTKSplitterWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

const int kExSplitterSize = 4;
const int kSmallestShownPane = 2;
const DWORD kTopLineIndex = COLOR_BTNSHADOW;       // classic theme only
const DWORD kSecondLineIndex = COLOR_BTNHIGHLIGHT;

} // namespace

CTKSplitterWndEx::CTKSplitterWndEx()
{
    m_cxBorder = m_cyBorder = 0;
    m_cxSplitter = m_cySplitter = kExSplitterSize;
    m_cxSplitterGap = m_cySplitterGap = kExSplitterSize;
}

void CTKSplitterWndEx::ShowTopBorder(BOOL show, int height)
{
    m_bShowTopBorder = show;
    m_cyTopBorder = height;
    RecalcLayout();
}

void CTKSplitterWndEx::GetInsideRect(CRect& rect) const
{
    ::GetClientRect(m_hWnd, &rect);
    rect.DeflateRect(m_cxBorder, m_cyBorder);
    if (m_bShowTopBorder)
        rect.top += m_cyTopBorder;
    // The rectangle is clamped so it is never inverted, which keeps negative sizes out of the
    // layout.
    if (rect.right < rect.left)
        rect.right = rect.left;
    if (rect.bottom < rect.top)
        rect.bottom = rect.top;
}

void CTKSplitterWndEx::RecalcLayout()
{
    if (m_hWnd == nullptr || m_pRowInfo == nullptr)
        return;
    CRect inside;
    GetInsideRect(inside);
    // The inside width and height are shared out among the columns and rows, with gaps of one
    // splitter each.
    LayoutRowCol(m_pColInfo, m_nCols, inside.Width(), m_cxSplitterGap);
    LayoutRowCol(m_pRowInfo, m_nRows, inside.Height(), m_cySplitterGap);

    // If any DeferWindowPos call fails, batch becomes null and the panes after it are not moved.
    HDWP batch = ::BeginDeferWindowPos(m_nRows * m_nCols);
    int x = inside.left;
    for (int col = 0; col < m_nCols; ++col) {
        const int cx = m_pColInfo[col].nCurSize;
        int y = inside.top;
        for (int row = 0; row < m_nRows; ++row) {
            const int cy = m_pRowInfo[row].nCurSize;
            HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
            if (pane != nullptr && batch != nullptr) {
                // Too small a pane is hidden; the splitter's face shows in its place.
                const bool tooSmall = cx < kSmallestShownPane || cy < kSmallestShownPane;
                const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (tooSmall ? SWP_HIDEWINDOW : SWP_SHOWWINDOW);
                batch = ::DeferWindowPos(batch, pane, nullptr, x, y, cx, cy, flags);
            }
            // Each pane starts one size plus one gap after the previous one. For example, a
            // 100-pixel column with a gap of 4 puts the next column 104 pixels further on.
            y += cy + m_cySplitterGap;
        }
        x += cx + m_cxSplitterGap;
    }
    if (batch != nullptr)
        ::EndDeferWindowPos(batch);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CTKSplitterWndEx::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect)
{
    if (pDC == nullptr || nType == splitBox) {
        CTKSplitterWnd::OnDrawSplitter(pDC, nType, rect);
        return;
    }
    // Borders are not drawn, while bars and crossings are filled flat with the face colour.
    if (nType == splitBorder)
        return;
    pDC->FillSolidRect(&rect, GetTheme()->GetFaceColor());
}

BOOL CTKSplitterWndEx::OnEraseBkgnd(CDC* dc)
{
    if (m_bShowTopBorder) {
        CRect client;
        GetClientRect(&client);
        client.bottom = client.top + m_cyTopBorder;
        dc->FillSolidRect(&client, GetTheme()->GetFaceColor());
    }
    // Returning TRUE leaves the rest unerased, because the panes and OnPaint cover it.
    return TRUE;
}

void CTKSplitterWndEx::DrawTopBorder(CDC* dc)
{
    if (!m_bShowTopBorder)
        return;
    CRect client;
    GetClientRect(&client);
    const CTKPColorManager& colours = ColorManagerInstance();
    // The first line is drawn only with theme number 0; the second line, one pixel lower, is
    // always drawn.
    if (GetTheme()->GetThemeNumber() == 0)
        dc->FillSolidRect(client.left, client.top, client.Width(), 1, colours.ColorByIndex(kTopLineIndex));
    dc->FillSolidRect(client.left, client.top + 1, client.Width(), 1, colours.ColorByIndex(kSecondLineIndex));
}

void CTKSplitterWndEx::OnPaint()
{
    CPaintDC dc(this);
    CRect inside;
    GetInsideRect(inside);
    DrawAllSplitBars(&dc, inside.right, inside.bottom);
    DrawTopBorder(&dc);
}
