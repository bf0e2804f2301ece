/*
 * Lays out and paints the base tab appearance. It measures the row height from the paint manager's
 * normal font, derives header and page rectangles from row count, header height and position, and
 * paints frame, header, tabs and navigate buttons. The paint manager's options (margins, client
 * frame, static frame, fill and clip flags, icon size) and its colour set steer most steps.
 * Subclasses supply the tab outline through DrawSingleButton and may replace FillHeader, the
 * margins and draw rectangles. Until RefreshMetrics runs, m_rowHeight stays 0, so header heights
 * then rest only on margins, item minimums and icons.
 */
#include "CAppearanceSet.h"

#include "CColorSet.h"
#include "CTKPTabManager.h"
#include "CTKPTabManagerNavigateButton.h"
#include "CTKPTabRowLayout.h"

#include <algorithm>

namespace {
// Row height: a blank of the normal font plus this, or kSmallRowHeight for small fonts.
const int kRowTextPadding = 3;
const int kSmallFontHeight = 15;
const int kSmallRowHeight = 18;
// Room around the icon in the header height.
const int kIconPadding = 4;
// Answered by the base GetSupportedLayouts; subclasses return their own values.
const int kBaseSupportedLayouts = 31;
} // namespace

CTKPTabPaintManager::CColorSet* CTKPTabPaintManager::CAppearanceSet::GetColorSet() const
{
    return m_paintManager->GetColorSet();
}

void CTKPTabPaintManager::CAppearanceSet::RefreshMetrics()
{
    // Measures one blank in the normal font on the screen DC, restoring the old font before
    // releasing the DC.
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ oldFont = ::SelectObject(screen, m_paintManager->GetNormalFont()->GetSafeHandle());
    SIZE blank = {};
    ::GetTextExtentPoint32W(screen, L" ", 1, &blank);
    ::SelectObject(screen, oldFont);
    ::ReleaseDC(nullptr, screen);
    // Example: a blank 13 pixels high is under 15, so the row is 18; a blank 16 high gives 16 + 3
    // = 19.
    m_rowHeight = blank.cy < kSmallFontHeight ? kSmallRowHeight : blank.cy + kRowTextPadding;
}

CRect CTKPTabPaintManager::CAppearanceSet::GetHeaderRect(CRect rect, CTKPTabManager* manager)
{
    // At least one row is counted, so a manager with no rows still gets a one-row header.
    const int rows = std::max(manager->GetRowCount(), 1);
    const int h = GetHeaderHeight(manager);
    // Rows are stacked with m_rowGap between them, and the default gap of -2 makes them overlap.
    // Example: 2 rows of height 20 give 2*20 + 1*(-2) = 38.
    int thickness = rows * h + (rows - 1) * m_rowGap;
    // In the rotated layout the thickness also grows to the longest item length.
    if (m_paintManager->GetLayout() == kLayoutRotated) {
        for (int i = 0; i < manager->GetItemCount(); ++i)
            thickness = std::max(thickness, manager->GetItem(i)->GetLength());
    }
    const CRect margin = GetHeaderMargin();
    // Margin top and bottom are added on the thickness axis whatever the position; e.g. the flat
    // margin (top 2, bottom 0) turns 38 into 40.
    thickness += margin.top + margin.bottom;
    // The strip sits on the position's side; any other value, top included, puts it at the top.
    switch (manager->GetPosition()) {
    case CTKPTabManager::kPositionLeft: return CRect(rect.left, rect.top, rect.left + thickness, rect.bottom);
    case CTKPTabManager::kPositionBottom: return CRect(rect.left, rect.bottom - thickness, rect.right, rect.bottom);
    case CTKPTabManager::kPositionRight: return CRect(rect.right - thickness, rect.top, rect.right, rect.bottom);
    default: return CRect(rect.left, rect.top, rect.right, rect.top + thickness);
    }
}

CRect CTKPTabPaintManager::CAppearanceSet::GetClientRect(CRect rect, CTKPTabManager* manager)
{
    const CRect header = GetHeaderRect(rect, manager);
    // The page overlaps the header by one pixel, so a selected tab can merge into it.
    switch (manager->GetPosition()) {
    case CTKPTabManager::kPositionLeft: rect.left = header.right - 1; break;
    case CTKPTabManager::kPositionBottom: rect.bottom = header.top + 1; break;
    case CTKPTabManager::kPositionRight: rect.right = header.left + 1; break;
    // Example: top position with header bottom 40 gives a page top of 39.
    default: rect.top = header.bottom - 1; break;
    }
    return rect;
}

CRect CTKPTabPaintManager::CAppearanceSet::GetHeaderMargin()
{
    return m_headerMargin;
}

CRect CTKPTabPaintManager::CAppearanceSet::GetClientMargin()
{
    return m_paintManager->GetOptions().clientMargin;
}

int CTKPTabPaintManager::CAppearanceSet::GetItemLength(CDC* dc, CTKPTabManagerItem* item)
{
    // The length comes from the paint manager's icon-and-text routine called with an empty
    // rectangle and FALSE, where DrawSingleButton overrides pass the real rectangle and TRUE.
    return m_paintManager->DrawSingleButtonIconAndText(dc, item, CRect(0, 0, 0, 0), FALSE);
}

int CTKPTabPaintManager::CAppearanceSet::GetHeaderHeight(CTKPTabManager* manager)
{
    const Options& options = m_paintManager->GetOptions();
    const int margins = options.buttonMargin.top + options.buttonMargin.bottom;
    int height = m_rowHeight + margins;
    CSize minimum(0, 0);
    // A null manager skips the item minimum, so only row and icon heights count.
    if (manager != nullptr)
        manager->GetItemMetrics(nullptr, &minimum, nullptr);
    height = std::max(height, static_cast<int>(minimum.cy));
    if (options.showIcons) {
        const int icon = std::max(options.iconSize.cx, options.iconSize.cy);
        // Example: margins 2 + 2 and a 16-pixel icon need 4 + 16 + 4 = 24, above a row of 18 + 4 =
        // 22.
        height = std::max(height, margins + icon + kIconPadding);
    }
    return height;
}

CRect CTKPTabPaintManager::CAppearanceSet::GetButtonDrawRect(const CTKPTabManagerItem* item)
{
    return item->GetRect();
}

CRect CTKPTabPaintManager::CAppearanceSet::FillHeader(CTKPTabManager*, CDC*, CRect)
{
    // The base paints no header and answers an empty rectangle.
    return CRect(0, 0, 0, 0);
}

CRect CTKPTabPaintManager::CAppearanceSet::FillHeaderFlat(CTKPTabManager* manager, CDC* dc, CRect rect,
                                                          COLORREF frameColour)
{
    // With no client frame only the header is filled; otherwise the page, overlapping the header
    // by a pixel, is filled and then framed or lined.
    CColorSet* colours = GetColorSet();
    const CRect header = GetHeaderRect(rect, manager);
    colours->FillHeader(dc, header, manager);
    const int clientFrame = m_paintManager->GetOptions().clientFrame;
    const CRect page = GetClientRect(rect, manager);
    if (clientFrame == kClientFrameFull) {
        colours->FillClient(dc, page, manager);
        CColorSet::Draw3dFrame(dc, page, frameColour, frameColour);
    } else if (clientFrame == kClientFrameSingleLine) {
        colours->FillClient(dc, page, manager);
        DrawLineByPosition(dc, page, frameColour, manager->GetPosition());
    }
    return header;
}

void CTKPTabPaintManager::CAppearanceSet::RepositionTabControl(CTKPTabManager* manager, CDC* dc, CRect rect)
{
    // A temporary CTKPTabRowLayout places the items using this appearance, the manager and the DC.
    CTKPTabRowLayout(this, manager, dc).Run(rect);
}

void CTKPTabPaintManager::CAppearanceSet::AdjustClientRect(CTKPTabManager* manager, CRect& rect)
{
    // The order mirrors painting: control margin, then the header removed through GetClientRect,
    // then the client margin, then the frame. Example: a full frame takes 2 more pixels off every
    // side.
    const int position = manager->GetPosition();
    DeflateRectByPosition(rect, m_paintManager->GetOptions().controlMargin, position);
    rect = GetClientRect(rect, manager);
    const CRect margin = GetClientMargin();
    rect.DeflateRect(margin.left, margin.top, margin.right, margin.bottom);
    const int frameWidth = 2;
    switch (m_paintManager->GetOptions().clientFrame) {
    case kClientFrameFull: rect.DeflateRect(frameWidth, frameWidth); break;
    // A single-line frame takes 2 pixels only from the second of the four position-relative
    // amounts.
    case kClientFrameSingleLine: DeflateRectByPosition(rect, 0, frameWidth, 0, 0, position); break;
    default: break;
    }
}

void CTKPTabPaintManager::CAppearanceSet::DrawSingleButton(CDC*, CTKPTabManagerItem*)
{
}

int CTKPTabPaintManager::CAppearanceSet::GetSupportedLayouts()
{
    return kBaseSupportedLayouts;
}

int CTKPTabPaintManager::CAppearanceSet::GetDefaultColorSet()
{
    return kColorDefault;
}

void CTKPTabPaintManager::CAppearanceSet::DrawWorkspacePart(CDC* dc, LPRECT rect, int part)
{
    CColorSet* colours = GetColorSet();
    const COLORREF header = CColorSet::Resolve(colours->m_headerFace.Start());
    CRect r(rect);
    // Without a static frame, part 1 grows the caller's rectangle by 2 on each side, parts 2 and 3
    // fill the whole rectangle in the header's start colour, and other parts do nothing.
    if (!m_paintManager->GetOptions().staticFrame) {
        if (part == 1)
            ::InflateRect(rect, 2, 2);
        else if (part == 2 || part == 3)
            CColorSet::FillSolid(dc, r, header);
        return;
    }
    // With a static frame, part 0 draws a button-face frame inset at left, right and bottom inside
    // a frame-border frame; part 1 lowers the caller's top by one; parts 2 and 3 fill the last
    // column or row in the header colour.
    const COLORREF face = CColorSet::Resolve(COLOR_BTNFACE);
    switch (part) {
    case 0:
        CColorSet::Draw3dFrame(dc, CRect(r.left + 1, r.top, r.right - 1, r.bottom - 1), face, face);
        CColorSet::Draw3dFrame(dc, r, CColorSet::Resolve(colours->m_frameBorder),
                               CColorSet::Resolve(colours->m_frameBorder));
        break;
    case 1: rect->top += 1; break;
    case 2: CColorSet::FillSolid(dc, CRect(r.right - 1, r.top, r.right, r.bottom), header); break;
    case 3: CColorSet::FillSolid(dc, CRect(r.left, r.bottom - 1, r.right, r.bottom), header); break;
    default: break;
    }
}

void CTKPTabPaintManager::CAppearanceSet::DrawTabControl(CTKPTabManager* manager, CDC* dc, CRect rect)
{
    const Options& options = m_paintManager->GetOptions();
    CColorSet* colours = GetColorSet();
    const int position = manager->GetPosition();
    if (options.staticFrame) {
        const COLORREF frame = CColorSet::Resolve(colours->m_frameBorder);
        CColorSet::Draw3dFrame(dc, rect, frame, frame);
        DeflateRectByPosition(rect, 1, 1, 1, 1, position);
        CColorSet::Draw3dFrame(dc, rect, frame, frame);
        DeflateRectByPosition(rect, 1, 0, 1, 1, position);
    }
    if (options.fillHeader)
        CColorSet::FillSolid(dc, rect, CColorSet::Resolve(colours->m_pageFace));
    // The control margin comes off after the page fill, so the fill covers it, and before
    // FillHeader, so header and page lie inside it.
    DeflateRectByPosition(rect, options.controlMargin, position);
    dc->SetBkMode(TRANSPARENT);
    if (options.fillHeader)
        FillHeader(manager, dc, rect);

    const int saved = dc->SaveDC();
    if (options.clipHeader) {
        const CRect header = manager->GetHeaderRect();
        dc->IntersectClipRect(&header);
        colours->DrawHeaderBackground(dc, header, manager);
    }
    CTKPTabManagerItem* selected = manager->GetSelectedItem();
    // A tab is drawn only when visible and overlapping the rectangle left after the control
    // margin.
    auto drawIfShown = [&](CTKPTabManagerItem* item) {
        CRect intersection;
        const CRect itemRect = item->GetRect();
        if (item->IsVisible() && intersection.IntersectRect(&itemRect, &rect))
            DrawSingleButton(dc, item);
    };
    // Rows run from last to 0, so row 0 paints over the others; within a row the selected tab is
    // drawn last, over its neighbours.
    for (int row = manager->GetRowCount() - 1; row >= 0; --row) {
        std::vector<CTKPTabManagerItem*> items;
        for (int i = 0; i < manager->GetItemCount(); ++i) {
            if (manager->GetItem(i)->GetRow() == row)
                items.push_back(manager->GetItem(i));
        }
        int drawnUpTo = -1;
        // Example: with tabs A B S C D and S selected, left-to-right mode draws A, B, D, C, then
        // S; otherwise D, C, B, A, then S.
        if (m_leftToRight) {
            for (size_t k = 0; k < items.size() && items[k] != selected; ++k) {
                drawIfShown(items[k]);
                drawnUpTo = static_cast<int>(k);
            }
        }
        for (int k = static_cast<int>(items.size()) - 1; k > drawnUpTo; --k) {
            if (items[k] != selected)
                drawIfShown(items[k]);
        }
        if (selected != nullptr && selected->GetRow() == row &&
            std::find(items.begin(), items.end(), selected) != items.end())
            drawIfShown(selected);
    }
    // Restoring drops the header clip, so the navigate buttons, drawn last index first, are not
    // clipped.
    dc->RestoreDC(saved);
    for (int i = manager->GetNavigateButtonCount() - 1; i >= 0; --i)
        manager->GetNavigateButtonAt(i)->Draw(dc);
}
