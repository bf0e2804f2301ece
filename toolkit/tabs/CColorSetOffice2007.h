#pragma once
#include "CColorSetOffice2003.h"

class CTKPOffice2007Images;

// CTKPTabPaintManager::CColorSetOffice2007: the Office 2003 colours, then those of the Office 2007
// store's theme text ("TabManager" and "Window" sections) when it is loaded, else the Office 2003
// blue values; the Luna flag is always on.
class CTKPTabPaintManager::CColorSetOffice2007 : public CTKPTabPaintManager::CColorSetOffice2003 {
public:
    void RefreshMetrics() override;

private:
    void ReadThemeColors(const CTKPOffice2007Images& store);
    void SetBlueColors();
};
