#pragma once
#include "CTKPTaskPanelPaintManager.h"

namespace TKPTaskPanelPaintThemes {

// CTKPTaskPanelExplorerTheme: the Windows Explorer look (theme 2, every panel's default): rounded captions with the
// visual style's caption buttons. Owned by one panel; user-interface thread only.
class CTKPTaskPanelExplorerTheme : public ::CTKPTaskPanelPaintManager {
public:
    CTKPTaskPanelExplorerTheme();
    void RefreshMetrics() override;
};

} // namespace TKPTaskPanelPaintThemes
