#pragma once
#include "CTKPTaskPanelListViewOffice2003Theme.h"

namespace TKPTaskPanelPaintThemes {

// CTKPTaskPanelShortcutBarOffice2003Theme: Outlook 2003 shortcut-bar captions (theme 12): centred captions,
// separator lines. Owned by one panel; user-interface thread only.
class CTKPTaskPanelShortcutBarOffice2003Theme : public CTKPTaskPanelListViewOffice2003Theme {
public:
    CTKPTaskPanelShortcutBarOffice2003Theme();
    void FillTaskPanel(CDC* dc, CTKPTaskPanel* panel) override;
    void RefreshMetrics() override;
    void FillGroupClientFace(CDC* dc, CTKPTaskPanelGroup* group, CRect rect) override;
    void DrawGroupClientItems(CDC* dc, CTKPTaskPanelGroup* group, CRect rect) override;
    CRect DrawItemBackground(CDC* dc, CTKPTaskPanelGroup* group, CRect rect) override;

protected:
    int CalcCaptionHeight(int textHeight) const override;
};

} // namespace TKPTaskPanelPaintThemes
