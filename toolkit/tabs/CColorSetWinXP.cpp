/*
 * Draws tabs with the system visual style through two theme handles. "TAB" serves the pane and the
 * tab items; "TOOLBAR" serves the state and navigation buttons. Both are opened in RefreshMetrics,
 * which has to run before any painting. Each drawing override first asks IsAppThemed() and falls
 * back to the default set while no style is active. DrawTurnedPart renders a part upright into a
 * 32-bit DIB and copies it pixel by pixel, transposed and flipped, into tabs of other positions.
 */
#include "CColorSetWinXP.h"

#include "CTKPTabManager.h"
#include "CTKPTabManagerNavigateButton.h"
#include "TKBitmap32.h"

#include <vector>

namespace {
// Visual-style parts and states of the "TAB" and "TOOLBAR" classes.
const int kPartPane = 9;
const int kPartTabItem = 5;
const int kPartTabItemLeftEdge = 6;
const int kPartTabItemRightEdge = 7;
const int kTabStateNormal = 1;
const int kTabStateHot = 2;
const int kTabStateSelected = 3;
const int kPartToolbarButton = 1;
const int kToolbarNormal = 1;
const int kToolbarHot = 2;
const int kToolbarPressed = 3;
const int kToolbarChecked = 5;
const int kToolbarHotChecked = 6;
const int kPropertyFillColorHint = 3821;

} // namespace

void CTKPTabPaintManager::CColorSetWinXP::RefreshMetrics()
{
    // Default colours come first. With a style active, the 3D edge colours are cleared and hot
    // text equals normal text. The workspace face takes the pane part's kPropertyFillColorHint
    // colour when the theme gives one.
    CColorSetDefault::RefreshMetrics();
    m_themeTab.OpenThemeData(nullptr, L"TAB");
    if (m_themeTab.IsAppThemed()) {
        m_lightEdge.SetBase(kNone);
        m_shadow.SetBase(kNone);
        m_darkShadow.SetBase(kNone);
        m_textHot.SetBase(m_textNormal.Effective());
        COLORREF hint = 0;
        // If the theme has no such colour, the default workspace face stays.
        if (SUCCEEDED(m_themeTab.GetThemeColor(kPartPane, 0, kPropertyFillColorHint, &hint)))
            m_workspaceFace.SetBase(hint);
    }
    m_themeToolbar.OpenThemeData(nullptr, L"TOOLBAR");
}

BOOL CTKPTabPaintManager::CColorSetWinXP::IsAppThemed()
{
    return m_themeTab.IsAppThemed();
}

COLORREF CTKPTabPaintManager::CColorSetWinXP::FillClient(CDC* dc, CRect rect, CTKPTabManager* manager)
{
    if (!IsAppThemed())
        return CColorSetDefault::FillClient(dc, rect, manager);
    // For bottom and right rows, the pane is extended by one pixel on its tab side; top and left
    // rows draw the rectangle as given.
    const int position = Position();
    if (position == CTKPTabManager::kPositionBottom)
        rect.bottom += 1;
    else if (position == CTKPTabManager::kPositionRight)
        rect.right += 1;
    m_themeTab.DrawThemeBackground(dc->GetSafeHdc(), kPartPane, 0, &rect, nullptr);
    // The workspace face is returned as the colour the caller draws over, even though the style
    // painted the pane.
    return Resolve(m_workspaceFace);
}

void CTKPTabPaintManager::CColorSetWinXP::DrawTurnedPart(CDC* dc, CRect rect, int part, int state, int position)
{
    // Top tabs need no turning: the part draws straight into the target DC.
    if (position == CTKPTabManager::kPositionTop) {
        m_themeTab.DrawThemeBackground(dc->GetSafeHdc(), part, state, &rect, nullptr);
        return;
    }
    // Left and right rows swap width and height, so the part is drawn as a top tab along the row's
    // length. For example, a 20x80 left tab draws an 80x20 part.
    const BOOL transpose = position == CTKPTabManager::kPositionLeft || position == CTKPTabManager::kPositionRight;
    const int width = transpose ? rect.Height() : rect.Width();
    const int height = transpose ? rect.Width() : rect.Height();
    // An empty or inverted rectangle draws nothing and allocates nothing.
    if (width <= 0 || height <= 0)
        return;
    HDC source = ::CreateCompatibleDC(dc->GetSafeHdc());
    DWORD* sourceBits = nullptr;
    HBITMAP sourceBitmap = Create32BitTopDownDIBSection(source, width, height, &sourceBits);
    DWORD* targetBits = nullptr;
    HBITMAP targetBitmap = Create32BitTopDownDIBSection(source, rect.Width(), rect.Height(), &targetBits);
    if (sourceBitmap != nullptr && targetBitmap != nullptr) {
        HGDIOBJ old = ::SelectObject(source, sourceBitmap);
        RECT partRect = {0, 0, width, height};
        m_themeTab.DrawThemeBackground(source, part, state, &partRect, nullptr);
        ::GdiFlush();
        // Target pixel (x,y) reads source pixel (y,x) when transposed, and the source row is
        // flipped to height-1-sy for bottom and right rows. For example, on a 20x80 right tab,
        // source width is 80 and height 20, so target (3,0) reads source column 0, row 20-1-3 =
        // 16. Both bitmaps are indexed as rows of width DWORDs.
        const BOOL mirror = position == CTKPTabManager::kPositionBottom || position == CTKPTabManager::kPositionRight;
        for (int y = 0; y < rect.Height(); ++y) {
            for (int x = 0; x < rect.Width(); ++x) {
                int sx = transpose ? y : x;
                int sy = transpose ? x : y;
                if (mirror)
                    sy = height - 1 - sy;
                targetBits[y * rect.Width() + x] = sourceBits[sy * width + sx];
            }
        }
        ::SelectObject(source, targetBitmap);
        ::BitBlt(dc->GetSafeHdc(), rect.left, rect.top, rect.Width(), rect.Height(), source, 0, 0, SRCCOPY);
        ::SelectObject(source, old);
    }
    // Cleanup runs whether or not both bitmaps were made; if either failed, the area is left
    // undrawn.
    if (sourceBitmap != nullptr)
        ::DeleteObject(sourceBitmap);
    if (targetBitmap != nullptr)
        ::DeleteObject(targetBitmap);
    ::DeleteDC(source);
}

COLORREF CTKPTabPaintManager::CColorSetWinXP::FillPropertyButton(CDC* dc, CRect rect, CTKPTabManagerItem* item)
{
    if (!IsAppThemed())
        return CColorSetDefault::FillPropertyButton(dc, rect, item);
    CTKPTabManager* manager = item->GetTabManager();
    // The first tab uses the left-edge part and the last unselected tab the right-edge part; a
    // selected last tab keeps the plain item part. Without a manager, no tab counts as last.
    const BOOL first = item->GetIndex() == 0;
    const BOOL last = manager != nullptr && item->GetIndex() == manager->GetItemCount() - 1;
    int part = kPartTabItem;
    if (first)
        part = kPartTabItemLeftEdge;
    else if (last && !item->IsSelected())
        part = kPartTabItemRightEdge;
    // Selected wins over highlighted, so a selected tab under the mouse still draws in the
    // selected state.
    const int state = item->IsSelected() ? kTabStateSelected : item->IsHighlighted() ? kTabStateHot : kTabStateNormal;
    // One pixel in at both ends of the tab, one pixel over into the page.
    CRect partRect = rect;
    DeflateRectByPosition(partRect, 1, 0, 1, -1, Position());
    DrawTurnedPart(dc, partRect, part, state, Position());
    // The item's own colour is returned for caption drawing, not a theme colour.
    return GetItemColor(item);
}

void CTKPTabPaintManager::CColorSetWinXP::FillStateButton(CDC* dc, CRect rect, CTKPTabManagerItem* item)
{
    // Only a selected state button gets the themed checked look (hot-checked while highlighted).
    // Unselected buttons, and any button while unthemed, draw as in the default set.
    if (!IsAppThemed() || !item->IsSelected()) {
        CColorSetDefault::FillStateButton(dc, rect, item);
        return;
    }
    const int state = item->IsHighlighted() ? kToolbarHotChecked : kToolbarChecked;
    m_themeToolbar.DrawThemeBackground(dc->GetSafeHdc(), kPartToolbarButton, state, &rect, nullptr);
}

void CTKPTabPaintManager::CColorSetWinXP::FillNavigateButton(CDC* dc, CTKPTabManagerNavigateButton* button,
                                                             CRect& rect)
{
    if (!IsAppThemed()) {
        CColorSetDefault::FillNavigateButton(dc, button, rect);
        return;
    }
    // A disabled button gets no background, only the button text colour.
    if (button->IsEnabled()) {
        const int state = button->IsPressed() ? kToolbarPressed : button->IsHot() ? kToolbarHot : kToolbarNormal;
        m_themeToolbar.DrawThemeBackground(dc->GetSafeHdc(), kPartToolbarButton, state, &rect, nullptr);
    }
    dc->SetTextColor(Resolve(COLOR_BTNTEXT));
}

void CTKPTabPaintManager::CColorSetWinXP::DrawHeaderBackground(CDC* dc, CRect, CTKPTabManager* manager)
{
    // Paints nothing. It only clips one pixel of the selected tab out of the DC, and that pixel
    // stays out of later drawing on this DC until the clip region is reset. Without a style, a
    // manager or a selection, it does nothing.
    if (!IsAppThemed() || manager == nullptr || manager->GetSelectedItem() == nullptr)
        return;
    // One pixel at the selected tab's outer corner is left to the style's rounded corner.
    const CRect tab = manager->GetSelectedItem()->GetRect();
    // For example, a top tab at (10,2) excludes pixel (10,2). A bottom tab excludes its left
    // column's pixel one row above its last row. A right tab excludes its top row's pixel second
    // from the right.
    switch (Position()) {
    case CTKPTabManager::kPositionBottom: dc->ExcludeClipRect(tab.left, tab.bottom - 2, tab.left + 1, tab.bottom - 1); break;
    case CTKPTabManager::kPositionRight: dc->ExcludeClipRect(tab.right - 2, tab.top, tab.right - 1, tab.top + 1); break;
    default: dc->ExcludeClipRect(tab.left, tab.top, tab.left + 1, tab.top + 1); break;
    }
}
