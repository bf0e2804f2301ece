#include "CTKPTaskPanelExplorerThemePlain.h"

namespace TKPTaskPanelPaintThemes {

CTKPTaskPanelExplorerThemePlain::CTKPTaskPanelExplorerThemePlain()
{
    m_eCaptionButton = buttonBitmaps;
    m_eColorMode = colorVisualStyle;
}

void CTKPTaskPanelExplorerThemePlain::RefreshMetrics()
{
    CTKPTaskPanelPaintManagerPlain::RefreshMetrics();
    LoadCaptionBitmaps();
}

CRect CTKPTaskPanelExplorerThemePlain::DrawCaptionButton(CDC* dc, CTKPTaskPanelGroup* group, CRect rect)
{
    // The visual style's pictures when they loaded, else the recoloured ones with chevrons.
    return ::CTKPTaskPanelPaintManager::DrawCaptionButton(dc, group, rect);
}

} // namespace TKPTaskPanelPaintThemes
