#pragma once
#include "CColorSetDefault.h"

// CTKPTabPaintManager::CColorSetVisualStudio: the default colours on the toolkit's light header
// face, with flat navigation buttons.
class CTKPTabPaintManager::CColorSetVisualStudio : public CTKPTabPaintManager::CColorSetDefault {
public:
    void RefreshMetrics() override;
    void FillNavigateButton(CDC* dc, CTKPTabManagerNavigateButton* button, CRect& rect) override;

private:
    BOOL UsesClassicButtons() const;
};
