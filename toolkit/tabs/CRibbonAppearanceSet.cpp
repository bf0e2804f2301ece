/*
 * Gives the ribbon's tabs their shape. The header height follows the theme's tab height, plus the
 * one-pixel top margin set in the constructor. Filling the header is left to the ribbon bar. Each
 * tab is drawn by the theme, then its icon and caption by the paint manager.
 */
#include "CRibbonAppearanceSet.h"
#include "CTKPRibbonTab.h"
#include "CTKPTabManager.h"

TKPPaintThemes::CTKPRibbonTheme::CRibbonAppearanceSet::CRibbonAppearanceSet(CTKPRibbonTheme* theme) : m_pTheme(theme)
{
    m_headerMargin.SetRect(0, 1, 0, 0);
}

int TKPPaintThemes::CTKPRibbonTheme::CRibbonAppearanceSet::GetHeaderHeight(CTKPTabManager*)
{
    return m_pTheme->GetTabHeight() + 1;
}

// The ribbon bar has drawn the tab row's background already.
CRect TKPPaintThemes::CTKPRibbonTheme::CRibbonAppearanceSet::FillHeader(CTKPTabManager*, CDC*, CRect rect)
{
    return rect;
}

void TKPPaintThemes::CTKPRibbonTheme::CRibbonAppearanceSet::DrawSingleButton(CDC* dc, CTKPTabManagerItem* item)
{
    // Only ribbon tabs get the theme's tab background; other items still get their text and icon.
    auto* tab = dynamic_cast<CTKPRibbonTab*>(item);
    if (tab != nullptr) {
        const CTKPTabManager* manager = item->GetTabManager();
        const BOOL selected = item->IsSelected();
        m_pTheme->DrawRibbonTab(dc, tab, selected, item->IsHighlighted(),
                                selected && manager != nullptr && manager->IsFocused());
    }
    // Disabled tabs use the theme's gray text. It is set before the caption so that
    // DrawSingleButtonIconAndText draws in it.
    dc->SetTextColor(item->IsEnabled() ? m_pTheme->GetRibbonText() : m_pTheme->GetColor(COLOR_GRAYTEXT));
    m_paintManager->DrawSingleButtonIconAndText(dc, item, item->GetRect(), TRUE);
}
