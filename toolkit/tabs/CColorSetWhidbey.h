#pragma once
#include "CColorSetOffice2003.h"

// CTKPTabPaintManager::CColorSetWhidbey: white selected tabs on a tinted header; with Luna colours
// allowed it is the Office 2003 set.
class CTKPTabPaintManager::CColorSetWhidbey : public CTKPTabPaintManager::CColorSetOffice2003 {
public:
    void RefreshMetrics() override;
    COLORREF FillPropertyButton(CDC* dc, CRect rect, CTKPTabManagerItem* item) override;

private:
    BOOL m_gradient = FALSE;
};
