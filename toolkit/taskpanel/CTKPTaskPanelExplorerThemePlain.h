#pragma once
#include "CTKPTaskPanelPaintManagerPlain.h"

namespace TKPTaskPanelPaintThemes {

// CTKPTaskPanelExplorerThemePlain: the plain Explorer look (theme 6): the plain frame with the Explorer caption
// buttons. Owned by one panel; user-interface thread only.
class CTKPTaskPanelExplorerThemePlain : public CTKPTaskPanelPaintManagerPlain {
public:
    CTKPTaskPanelExplorerThemePlain();
    void RefreshMetrics() override;
    CRect DrawCaptionButton(CDC* dc, CTKPTaskPanelGroup* group, CRect rect) override;
};

} // namespace TKPTaskPanelPaintThemes
