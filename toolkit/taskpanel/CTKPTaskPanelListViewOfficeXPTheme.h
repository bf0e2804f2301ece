#pragma once
#include "CTKPTaskPanelListViewTheme.h"

namespace TKPTaskPanelPaintThemes {

// CTKPTaskPanelListViewOfficeXPTheme: list-view captions in Office XP colours (theme 10).
class CTKPTaskPanelListViewOfficeXPTheme : public CTKPTaskPanelListViewTheme {
public:
    CTKPTaskPanelListViewOfficeXPTheme();
    void RefreshMetrics() override;
};

} // namespace TKPTaskPanelPaintThemes
