/*
 * Paints tabs where only the selected one is filled and framed and the others get a one-pixel
 * separator. FillHeader fills the header strip through the colour set and, depending on the
 * client-frame option, also fills and outlines the page, then returns the header rectangle.
 * DrawSingleButton draws one tab, then its icon and text over the whole item rectangle.
 */
#include "CAppearanceSetVisualStudio.h"

#include "CColorSet.h"
#include "CTKPTabManager.h"
#include "CTKPTabShape.h"

namespace {
const int kSupportedLayouts = 7;
const int kSeparatorInset = 2;
}

CTKPTabPaintManager::CAppearanceSetVisualStudio::CAppearanceSetVisualStudio()
{
    m_headerMargin.SetRect(4, 2, 4, 0);
}

int CTKPTabPaintManager::CAppearanceSetVisualStudio::GetSupportedLayouts()
{
    return kSupportedLayouts;
}

int CTKPTabPaintManager::CAppearanceSetVisualStudio::GetDefaultColorSet()
{
    return kColorVisualStudio;
}

CRect CTKPTabPaintManager::CAppearanceSetVisualStudio::FillHeader(CTKPTabManager* manager, CDC* dc, CRect rect)
{
    CColorSet* colours = GetColorSet();
    const CRect header = GetHeaderRect(rect, manager);
    colours->FillHeader(dc, header, manager);
    const int clientFrame = m_paintManager->GetOptions().clientFrame;
    const CRect page = GetClientRect(rect, manager);
    const COLORREF light = CColorSet::Resolve(colours->m_highlight);
    const COLORREF dark = CColorSet::Resolve(colours->m_textSelected);
    // With any other frame option the page is neither filled nor outlined here.
    if (clientFrame == kClientFrameFull) {
        colours->FillClient(dc, page, manager);
        CColorSet::Draw3dFrame(dc, page, light, dark);
    } else if (clientFrame == kClientFrameSingleLine) {
        colours->FillClient(dc, page, manager);
        const int position = manager->GetPosition();
        // In single-line mode the line is light for top and left positions and dark for any other
        // position.
        const BOOL nearSide = position == CTKPTabManager::kPositionTop || position == CTKPTabManager::kPositionLeft;
        DrawLineByPosition(dc, page, nearSide ? light : dark, position);
    }
    return header;
}

void CTKPTabPaintManager::CAppearanceSetVisualStudio::DrawSingleButton(CDC* dc, CTKPTabManagerItem* item)
{
    CColorSet* colours = GetColorSet();
    const int position = item->GetTabManager()->GetPosition();
    if (item->IsSelected()) {
        CRect rect = item->GetRect();
        // The selected tab is grown by one pixel on one side, chosen by the tab position, before
        // it is filled and framed.
        InflateRectByPosition(rect, 0, 0, 0, 1, position);
        colours->FillPropertyButton(dc, rect, item);
        CColorSet::Draw3dFrame(dc, rect, CColorSet::Resolve(colours->m_highlight),
                               CColorSet::Resolve(colours->m_textSelected));
    } else {
        const CTKPTabShape shape(item->GetRect(), position);
        const CRect t = shape.TopRect();
        // Unselected tabs get a separator on the right edge of the shape's TopRect, one pixel wide
        // and 2 pixels short of each end. The separator is drawn through the shape for the tab's
        // position.
        shape.Fill(dc, t.right - 1, t.top + kSeparatorInset, t.right, t.bottom - kSeparatorInset,
                   CColorSet::Resolve(colours->m_frameBorder));
    }
    m_paintManager->DrawSingleButtonIconAndText(dc, item, item->GetRect(), TRUE);
}
