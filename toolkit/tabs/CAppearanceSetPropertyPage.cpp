/*
 * Draws the property-sheet tab with light, dark and shadow edges. A selected tab grows 2 pixels on
 * three sides, so GetButtonDrawRect reserves 2 pixels all round. FillHeader frames the page in the
 * same three colours, and under a visual style with a full client frame GetClientMargin leaves
 * room for the pane shadow.
 */
#include "CAppearanceSetPropertyPage.h"

#include "CColorSet.h"
#include "CTKPTabManager.h"
#include "CTKPTabShape.h"

namespace {
const int kSelectedGrowth = 2;
// Room for the visual style's pane shadow.
const int kThemedShadow = 2;
const int kSupportedLayouts = 13;
} // namespace

CTKPTabPaintManager::CAppearanceSetPropertyPage::CAppearanceSetPropertyPage()
{
    m_headerMargin.SetRect(2, 3, 6, 0);
}

int CTKPTabPaintManager::CAppearanceSetPropertyPage::GetSupportedLayouts()
{
    return kSupportedLayouts;
}

CRect CTKPTabPaintManager::CAppearanceSetPropertyPage::GetClientMargin()
{
    CRect margin = CAppearanceSet::GetClientMargin();
    // Example: a zero margin becomes right 2, plus bottom 2 for top and left positions; the
    // position is read from the paint manager, not the tab manager.
    if (GetColorSet()->IsAppThemed() && m_paintManager->GetOptions().clientFrame == kClientFrameFull) {
        margin.right += kThemedShadow;
        const int position = m_paintManager->GetPosition();
        if (position == CTKPTabManager::kPositionTop || position == CTKPTabManager::kPositionLeft)
            margin.bottom += kThemedShadow;
    }
    return margin;
}

CRect CTKPTabPaintManager::CAppearanceSetPropertyPage::GetButtonDrawRect(const CTKPTabManagerItem* item)
{
    CRect rect = item->GetRect();
    rect.InflateRect(kSelectedGrowth, kSelectedGrowth);
    return rect;
}

CRect CTKPTabPaintManager::CAppearanceSetPropertyPage::FillHeader(CTKPTabManager* manager, CDC* dc, CRect rect)
{
    CColorSet* colours = GetColorSet();
    const CRect header = GetHeaderRect(rect, manager);
    colours->FillHeader(dc, header, manager);
    const int clientFrame = m_paintManager->GetOptions().clientFrame;
    if (clientFrame == kClientFrameNone)
        return header;
    const CRect page = GetClientRect(rect, manager);
    colours->FillClient(dc, page, manager);
    const COLORREF light = CColorSet::Resolve(colours->m_lightEdge);
    const COLORREF dark = CColorSet::Resolve(colours->m_darkShadow);
    const COLORREF shadow = CColorSet::Resolve(colours->m_shadow);
    const int position = manager->GetPosition();
    // A full frame is light and dark outside with shadow inside; a single line is light for top
    // and left, otherwise a dark line plus a shadow line one pixel inward.
    if (clientFrame == kClientFrameFull) {
        CColorSet::Draw3dFrame(dc, page, light, dark);
        CRect inner = page;
        inner.DeflateRect(1, 1);
        CColorSet::Draw3dFrame(dc, inner, CColorSet::kNone, shadow);
    } else if (position == CTKPTabManager::kPositionTop || position == CTKPTabManager::kPositionLeft) {
        DrawLineByPosition(dc, page, light, position);
    } else {
        DrawLineByPosition(dc, page, dark, position);
        CRect inner = page;
        DeflateRectByPosition(inner, 0, 1, 0, 0, position);
        DrawLineByPosition(dc, inner, shadow, position);
    }
    return header;
}

void CTKPTabPaintManager::CAppearanceSetPropertyPage::DrawSingleButton(CDC* dc, CTKPTabManagerItem* item)
{
    CTKPTabManager* manager = item->GetTabManager();
    const int position = manager->GetPosition();
    CRect rect = item->GetRect();
    if (item->IsSelected())
        InflateRectByPosition(rect, kSelectedGrowth, kSelectedGrowth, kSelectedGrowth, 0, position);
    CColorSet* colours = GetColorSet();
    CRect face = rect;
    face.DeflateRect(1, 1);
    const COLORREF faceColour = colours->FillPropertyButton(dc, face, item);

    const CTKPTabShape shape(rect, position);
    const CRect t = shape.TopRect();
    const COLORREF light = CColorSet::Resolve(colours->m_lightEdge);
    const COLORREF dark = CColorSet::Resolve(colours->m_darkShadow);
    const COLORREF shadow = CColorSet::Resolve(colours->m_shadow);
    // Edges: a light left column from 2 below the top, one corner pixel, a light top row stopping
    // 2 short of the right, then a dark pixel and dark and shadow right columns, each Height - 3
    // long.
    shape.Fill(dc, t.left, t.top + 2, t.left + 1, t.bottom, light);
    shape.Pixel(dc, t.left + 1, t.top + 1, light);
    shape.Fill(dc, t.left + 2, t.top, t.right - 2, t.top + 1, light);
    shape.Pixel(dc, t.right - 2, t.top + 1, dark);
    shape.Fill(dc, t.right - 1, t.top + 2, t.right, t.top + 2 + t.Height() - 3, dark);
    shape.Fill(dc, t.right - 2, t.top + 2, t.right - 1, t.top + 2 + t.Height() - 3, shadow);
    // Only a selected tab in row 0 paints its base in its face colour, Width - 3 pixels from left
    // + 1.
    if (item->IsSelected() && item->GetRow() == 0)
        shape.Fill(dc, t.left + 1, t.bottom - 1, t.left + 1 + t.Width() - 3, t.bottom, faceColour);
    m_paintManager->DrawSingleButtonIconAndText(dc, item, rect, TRUE);
}
