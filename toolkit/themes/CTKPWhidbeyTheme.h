#pragma once
#include "CTKPOffice2003Theme.h"

namespace TKPPaintThemes {

// CTKPWhidbeyTheme: the Office 2003 look recoloured in neutral beige and grey (theme id 4). It
// always takes the Office 2003 classic colours first (its system-theme setting is 0), then a
// palette of its own by the colour manager's Luna scheme; separators have no highlight line.
// User-interface thread only.
class CTKPWhidbeyTheme : public CTKPOffice2003Theme {
public:
    CTKPWhidbeyTheme();

    void RefreshMetrics() override;
    int BaseTheme() override { return themeWhidbey; }

protected:
    void ApplyWhidbeyPalette(int scheme);
    void ApplyOliveColours();
    void ApplySilverColours();
};

// Registers the factory of id 4 (CreatePaintTheme).
void RegisterWhidbeyTheme();

}  // namespace TKPPaintThemes
