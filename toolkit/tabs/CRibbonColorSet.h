#pragma once
// CTKPRibbonTheme::CRibbonColorSet: the colours of the ribbon's tabs, those of the Office 2003
// tab colour set.
#include "CColorSetOffice2003.h"
#include "CTKPRibbonTheme.h"

class TKPPaintThemes::CTKPRibbonTheme::CRibbonColorSet : public CTKPTabPaintManager::CColorSetOffice2003 {
};
