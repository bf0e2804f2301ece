#pragma once
// CTKPRibbonTheme::CRibbonColorSet: the colours of the ribbon's tabs, those of the Office 2003
// tab colour set, plus the text colour of the context headers over contextual tab sets (unset:
// the headers take the normal tab text). A refresh of its own (the tab control refreshes its
// paint manager after a system colour change) keeps the theme's tab text colours from the store.
#include "CColorSetOffice2003.h"
#include "CTKPRibbonTheme.h"

class TKPPaintThemes::CTKPRibbonTheme::CRibbonColorSet : public CTKPTabPaintManager::CColorSetOffice2003 {
public:
    explicit CRibbonColorSet(CTKPRibbonTheme* theme) : m_pTheme(theme) {}
    void RefreshMetrics() override;

    CTKPPaintManagerColor m_contextHeaderText;

private:
    CTKPRibbonTheme* m_pTheme;
};
