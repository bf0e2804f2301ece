#pragma once
#include "CTKPTaskPanelToolboxTheme.h"

namespace TKPTaskPanelPaintThemes {

// CTKPTaskPanelListViewTheme: list-view captions (theme 9): shadow-coloured panel, embossed disabled text.
class CTKPTaskPanelListViewTheme : public CTKPTaskPanelToolboxTheme {
public:
    CTKPTaskPanelListViewTheme();
    void RefreshMetrics() override;

protected:
    int CalcCaptionHeight(int textHeight) const override;
};

} // namespace TKPTaskPanelPaintThemes
