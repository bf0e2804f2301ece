/*
 * Lays out and paints tabs as full-width bars stacked down the control, with the page between the
 * selected bar and the bars after it. RepositionTabControl gives every item a length and a bar
 * rectangle. GetClientRect rebuilds the same page band from the header height, item count and
 * selection, so the two must stay in step. AdjustClientRect applies the control margin first, as
 * RepositionTabControl does. DrawTabControl paints the page face and frame, then each visible bar
 * through DrawSingleButton.
 */
#include "CAppearanceSetVisio.h"

#include "CColorSet.h"
#include "CTKPTabManager.h"

#include <algorithm>

namespace {
const int kSupportedLayouts = 5;
// The grip: dashes of this length, every other pixel, kept this far from the bar's ends.
const int kGripDash = 3;
const int kGripStep = 2;
const int kGripInset = 4;
const int kGripFromRight = 7;
const COLORREF kGripColour = 38;
} // namespace

int CTKPTabPaintManager::CAppearanceSetVisio::GetSupportedLayouts()
{
    return kSupportedLayouts;
}

int CTKPTabPaintManager::CAppearanceSetVisio::SideInset() const
{
    return m_paintManager->GetOptions().clientFrame == kClientFrameNone ? 0 : 1;
}

CRect CTKPTabPaintManager::CAppearanceSetVisio::GetHeaderRect(CRect, CTKPTabManager*)
{
    return CRect(0, 0, 0, 0);
}

void CTKPTabPaintManager::CAppearanceSetVisio::RepositionTabControl(CTKPTabManager* manager, CDC* dc, CRect rect)
{
    DeflateRectByPosition(rect, m_paintManager->GetOptions().controlMargin, manager->GetPosition());
    const int count = manager->GetItemCount();
    if (count == 0)
        return;
    for (int i = 0; i < count; ++i) {
        CTKPTabManagerItem* item = manager->GetItem(i);
        // Hidden items get zero length but still take a bar slot below, so they push later bars
        // down.
        const int length = item->IsVisible() ? GetItemLength(dc, item) : 0;
        item->SetLength(length);
        item->SetFullLength(length);
    }
    const int g = GetHeaderHeight(manager);
    const int inset = SideInset();
    const CTKPTabManagerItem* selected = manager->GetSelectedItem();
    // With no selection the index is -1, so the jump below never happens and the bars stay packed
    // from the top.
    const int selectedIndex = selected != nullptr ? selected->GetIndex() : -1;
    int y = rect.top;
    int selectedTop = rect.top;
    for (int i = 0; i < count; ++i) {
        // Bars after the selected one start as high as needed to end at the bottom. They start no
        // higher than two bar heights below the selected bar's top, and no lower than one pixel
        // above the bottom. Example: g 20, rect 0 to 200, four items, selection 1: after is 2, so
        // y = min(max(160, 60), 199) = 160, and bars 2 and 3 fill 160 to 200.
        if (selectedIndex >= 0 && i == selectedIndex + 1) {
            const int after = count - i;
            y = std::min<int>(std::max<int>(rect.bottom - after * g, selectedTop + 2 * g), rect.bottom - 1);
        }
        if (i == selectedIndex)
            selectedTop = y;
        manager->GetItem(i)->SetRect(CRect(rect.left + inset, y, rect.right - inset, y + g));
        y += g;
    }
}

CRect CTKPTabPaintManager::CAppearanceSetVisio::GetClientRect(CRect rect, CTKPTabManager* manager)
{
    const int g = GetHeaderHeight(manager);
    const int count = manager->GetItemCount();
    const CTKPTabManagerItem* selected = manager->GetSelectedItem();
    // Without a selection the page is placed after the last bar, as if that bar were selected.
    const int e = selected != nullptr ? selected->GetIndex() : count - 1;
    const BOOL framed = m_paintManager->GetOptions().clientFrame != kClientFrameNone;
    CRect page = rect;
    page.top = rect.top + g * (e + 1) + 1;
    // Ends where the bars after the selection begin, as in RepositionTabControl, but keeps at
    // least one bar height. With the example above the page runs from 41 to 160.
    page.bottom = std::max<LONG>(rect.bottom - (count - e - 1) * g, page.top + g);
    // When the last bar is selected the page reaches the bottom, so one pixel is left for the
    // frame's bottom line.
    if (e == count - 1 && framed)
        page.bottom -= 1;
    if (framed)
        page.DeflateRect(1, 0);
    return page;
}

void CTKPTabPaintManager::CAppearanceSetVisio::AdjustClientRect(CTKPTabManager* manager, CRect& rect)
{
    DeflateRectByPosition(rect, m_paintManager->GetOptions().controlMargin, manager->GetPosition());
    rect = GetClientRect(rect, manager);
    const CRect margin = GetClientMargin();
    rect.DeflateRect(margin.left, margin.top, margin.right, margin.bottom);
}

void CTKPTabPaintManager::CAppearanceSetVisio::DrawTabControl(CTKPTabManager* manager, CDC* dc, CRect rect)
{
    CColorSet* colours = GetColorSet();
    CColorSet::FillSolid(dc, rect, CColorSet::Resolve(colours->m_pageFace));
    const COLORREF frame = CColorSet::Resolve(colours->m_frameBorder);
    if (m_paintManager->GetOptions().clientFrame != kClientFrameNone)
        CColorSet::Draw3dFrame(dc, rect, frame, frame);
    else if (manager->GetItemCount() > 0)
        CColorSet::FillSolid(dc, CRect(rect.left, rect.top, rect.right, rect.top + 1), frame);
    dc->SetBkMode(TRANSPARENT);
    // Bars are painted last to first; hidden bars and bars outside the paint rectangle are
    // skipped.
    for (int i = manager->GetItemCount() - 1; i >= 0; --i) {
        CTKPTabManagerItem* item = manager->GetItem(i);
        CRect intersection;
        const CRect itemRect = item->GetRect();
        if (item->IsVisible() && intersection.IntersectRect(&itemRect, &rect))
            DrawSingleButton(dc, item);
    }
}

void CTKPTabPaintManager::CAppearanceSetVisio::DrawSingleButton(CDC* dc, CTKPTabManagerItem* item)
{
    CColorSet* colours = GetColorSet();
    const CRect rect = item->GetRect();
    colours->FillPropertyButton(dc, rect, item);
    CColorSet::Draw3dFrame(dc, rect, CColorSet::Resolve(colours->m_lightEdge),
                           CColorSet::Resolve(colours->m_frameBorder));
    const COLORREF grip = CColorSet::Resolve(kGripColour);
    // The grip is a column of 3-pixel dashes placed 7 pixels in from the right, one every 2 rows
    // and 4 rows off each end. A 20-pixel bar gets six dashes, at rows 4, 6 and so on up to 14.
    const int x = rect.right - kGripFromRight;
    for (int y = rect.top + kGripInset; y < rect.bottom - kGripInset; y += kGripStep)
        dc->FillSolidRect(x, y, kGripDash, 1, grip);
    CRect text = rect;
    // The icon and text get a rectangle that ends where the grip starts.
    text.right = rect.right - kGripFromRight;
    m_paintManager->DrawSingleButtonIconAndText(dc, item, text, TRUE);
}
