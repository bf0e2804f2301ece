#pragma once
// CTKPRibbonTheme::CRibbonColorSet: the colours of the ribbon's tabs, those of the Office 2003
// tab colour set, plus the text colour of the context headers over contextual tab sets (unset:
// the headers take the normal tab text).
#include "CColorSetOffice2003.h"
#include "CTKPRibbonTheme.h"

class TKPPaintThemes::CTKPRibbonTheme::CRibbonColorSet : public CTKPTabPaintManager::CColorSetOffice2003 {
public:
    CTKPPaintManagerColor m_contextHeaderText;
};
