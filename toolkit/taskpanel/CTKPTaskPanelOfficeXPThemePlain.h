#pragma once
#include "CTKPTaskPanelPaintManagerPlain.h"

namespace TKPTaskPanelPaintThemes {

// CTKPTaskPanelOfficeXPThemePlain: the plain Office XP look (theme 4): underlined captions in blended colours.
// Owned by one panel; user-interface thread only.
class CTKPTaskPanelOfficeXPThemePlain : public CTKPTaskPanelPaintManagerPlain {
public:
    CTKPTaskPanelOfficeXPThemePlain();
    void RefreshMetrics() override;
};

} // namespace TKPTaskPanelPaintThemes
