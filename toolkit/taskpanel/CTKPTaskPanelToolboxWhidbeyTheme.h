#pragma once
#include "CTKPTaskPanelToolboxTheme.h"

namespace TKPTaskPanelPaintThemes {

// CTKPTaskPanelToolboxWhidbeyTheme: the Visual Studio 2005 toolbox look (theme 8): gradient captions with a
// plus/minus expander box. Owned by one panel; user-interface thread only.
class CTKPTaskPanelToolboxWhidbeyTheme : public CTKPTaskPanelToolboxTheme {
public:
    CTKPTaskPanelToolboxWhidbeyTheme();
    void FillTaskPanel(CDC* dc, CTKPTaskPanel* panel) override;
    void RefreshMetrics() override;
    void FillGroupClientFace(CDC* dc, CTKPTaskPanelGroup* group, CRect rect) override;
    CRect DrawItemBackground(CDC* dc, CTKPTaskPanelGroup* group, CRect rect) override;
};

} // namespace TKPTaskPanelPaintThemes
