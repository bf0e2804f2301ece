#pragma once
#include "CTKPTaskPanelPaintManagerPlain.h"

namespace TKPTaskPanelPaintThemes {

// CTKPTaskPanelToolboxTheme: flat button-like captions stacked one above the other (theme 7), base of the list-view
// and shortcut-bar looks. Owned by one panel; user-interface thread only.
class CTKPTaskPanelToolboxTheme : public CTKPTaskPanelPaintManagerPlain {
public:
    CTKPTaskPanelToolboxTheme();
    int DrawGroupCaption(CDC* dc, CTKPTaskPanelGroup* group, BOOL draw) override;
    void RefreshMetrics() override;
    // Draws a caption's background and answers the rectangle left for its content.
    virtual CRect DrawItemBackground(CDC* dc, CTKPTaskPanelGroup* group, CRect rect);

protected:
    // The caption height of the theme from the caption font's text height.
    virtual int CalcCaptionHeight(int textHeight) const;
};

} // namespace TKPTaskPanelPaintThemes
