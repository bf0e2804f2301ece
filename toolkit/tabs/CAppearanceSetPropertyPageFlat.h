#pragma once
#include "CAppearanceSetFlat.h"

// CTKPTabPaintManager::CAppearanceSetPropertyPageFlat: flat tabs with cut corners; the selected
// tab is framed (frame flag), the others carry the page line and optional separators.
class CTKPTabPaintManager::CAppearanceSetPropertyPageFlat : public CTKPTabPaintManager::CAppearanceSetFlat {
public:
    CAppearanceSetPropertyPageFlat();
    void DrawSingleButton(CDC* dc, CTKPTabManagerItem* item) override;
    int GetDefaultColorSet() override;

    BOOL m_frame = TRUE;
    BOOL m_separators = FALSE;
};
