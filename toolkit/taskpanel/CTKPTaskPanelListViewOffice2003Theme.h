#pragma once
#include "CTKPTaskPanelListViewOfficeXPTheme.h"

namespace TKPTaskPanelPaintThemes {

// CTKPTaskPanelListViewOffice2003Theme: list-view captions in Office 2003 colours (theme 11), with hot and pressed
// gradients. Owned by one panel; user-interface thread only.
class CTKPTaskPanelListViewOffice2003Theme : public CTKPTaskPanelListViewOfficeXPTheme {
public:
    CTKPTaskPanelListViewOffice2003Theme();
    void RefreshMetrics() override;
    CRect DrawItemBackground(CDC* dc, CTKPTaskPanelGroup* group, CRect rect) override;

    CTKPPaintManagerColorGradient m_grcPushed;
    CTKPPaintManagerColorGradient m_grcHot;
};

} // namespace TKPTaskPanelPaintThemes
