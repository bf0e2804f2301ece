#pragma once
#include "CColorSetDefault.h"

// CTKPTabPaintManager::CColorSetOffice2003: the Office 2003 tab colours; with Luna colours allowed
// the current Luna scheme (blue, olive, silver) gives fixed values, else they derive from the
// colour table. Property tabs are drawn as a light-to-face gradient.
class CTKPTabPaintManager::CColorSetOffice2003 : public CTKPTabPaintManager::CColorSetDefault {
public:
    void RefreshMetrics() override;
    COLORREF FillPropertyButton(CDC* dc, CRect rect, CTKPTabManagerItem* item) override;
    void FillNavigateButton(CDC* dc, CTKPTabManagerNavigateButton* button, CRect& rect) override;

    BOOL IsLunaColors() const { return m_lunaColors; }
    CTKPPaintManagerColor m_navigateButtonBorder;

protected:
    // Neither the paint manager nor the colour manager has switched the Luna colours off.
    BOOL IsLunaColorsAllowed() const;
    // The fixed colours of a Luna scheme (1 blue, 2 olive, 3 silver).
    void ApplyLunaScheme(int scheme);

    BOOL m_lunaColors = FALSE;
};
