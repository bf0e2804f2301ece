#pragma once
#include "CTKPTaskPanelPaintManager.h"

namespace TKPTaskPanelPaintThemes {

// CTKPTaskPanelOffice2003Theme: the Office 2003 look (theme 1): gradient captions with a left notch, blue, olive or
// silver by the Luna scheme. Owned by one panel; user-interface thread only.
class CTKPTaskPanelOffice2003Theme : public ::CTKPTaskPanelPaintManager {
public:
    CTKPTaskPanelOffice2003Theme();
    void RefreshMetrics() override;
};

} // namespace TKPTaskPanelPaintThemes
