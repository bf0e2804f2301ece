#pragma once
#include "CTKPTaskPanelPaintManager.h"

namespace TKPTaskPanelPaintThemes {

// CTKPTaskPanelPaintManagerPlain: the flat base of the plain themes and of the application's own task-panel look
// (theme 3): no caption fill, an arrow button and one rounded frame around the groups. Owned by one panel;
// user-interface thread only.
class CTKPTaskPanelPaintManagerPlain : public ::CTKPTaskPanelPaintManager {
public:
    CTKPTaskPanelPaintManagerPlain();
    void FillTaskPanel(CDC* dc, CTKPTaskPanel* panel) override;
    int DrawGroupCaption(CDC* dc, CTKPTaskPanelGroup* group, BOOL draw) override;
    void RefreshMetrics() override;
    void DrawGroupClientItems(CDC* dc, CTKPTaskPanelGroup* group, CRect rect) override;
    void FillGroupClientFace(CDC* dc, CTKPTaskPanelGroup* group, CRect rect) override;

    BOOL m_bRoundedFrame = TRUE;   // one rounded rectangle around all groups
    BOOL m_bOfficeCaption = FALSE; // caption text not indented, underlined by a line
};

} // namespace TKPTaskPanelPaintThemes
