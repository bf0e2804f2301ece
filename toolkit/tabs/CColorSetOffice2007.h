#pragma once
#include "CColorSetOffice2003.h"

// CTKPTabPaintManager::CColorSetOffice2007: the Office 2003 colours, then the Office 2007 blue
// values; the Luna flag is always on.
class CTKPTabPaintManager::CColorSetOffice2007 : public CTKPTabPaintManager::CColorSetOffice2003 {
public:
    void RefreshMetrics() override;
};
