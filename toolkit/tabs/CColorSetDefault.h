#pragma once
#include "CColorSet.h"

// CTKPTabPaintManager::CColorSetDefault: the classic system colours; the selected state button
// shows the halftone pattern in a sunken frame.
class CTKPTabPaintManager::CColorSetDefault : public CTKPTabPaintManager::CColorSet {
public:
    void RefreshMetrics() override;
    void FillNavigateButton(CDC* dc, CTKPTabManagerNavigateButton* button, CRect& rect) override;
};
