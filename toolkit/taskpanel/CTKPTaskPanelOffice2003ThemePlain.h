#pragma once
#include "CTKPTaskPanelPaintManagerPlain.h"

namespace TKPTaskPanelPaintThemes {

// CTKPTaskPanelOffice2003ThemePlain: the plain Office 2003 look (theme 5): Luna scheme colours on the plain frame.
// Owned by one panel; user-interface thread only.
class CTKPTaskPanelOffice2003ThemePlain : public CTKPTaskPanelPaintManagerPlain {
public:
    CTKPTaskPanelOffice2003ThemePlain();
    void RefreshMetrics() override;
};

} // namespace TKPTaskPanelPaintThemes
