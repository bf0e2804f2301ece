/*
 * Provides the Visual Studio tab colours over the default set. The refresh puts the header on the
 * toolkit's light face unless the appearance uses classic buttons. Navigation buttons follow the
 * same split: flat frames normally, the classic fill otherwise. UsesClassicButtons() is read on
 * each call, so a change of appearance code shows at the next refresh or paint.
 */
#include "CColorSetVisualStudio.h"

#include "CTKPDrawHelpers.h"
#include "CTKPTabManagerNavigateButton.h"

namespace {
// Toolkit colour-table entries of the light header face and its text.
const COLORREF kLightFace = 48;
const COLORREF kLightText = 49;
}

BOOL CTKPTabPaintManager::CColorSetVisualStudio::UsesClassicButtons() const
{
    // The Excel and state-button appearances keep the default header and raised buttons.
    const int code = AppearanceCode();
    return code == kAppearanceExcel || code == kAppearanceStateButtons;
}

void CTKPTabPaintManager::CColorSetVisualStudio::RefreshMetrics()
{
    CColorSetDefault::RefreshMetrics();
    if (!UsesClassicButtons())
        m_headerFace.SetBaseColors(kLightFace, kLightFace);
    if (AppearanceCode() == kAppearanceVisualStudio) {
        m_textInactive.SetBase(kLightText);
        m_textNormal.SetBase(kLightText);
    }
    // On a low-colour device the auto-hide face is the button face. Otherwise it matches the
    // header's resolved end colour, so it must be read after the header is set above.
    const COLORREF autoHide = IsLowColorDC(nullptr) ? static_cast<COLORREF>(COLOR_BTNFACE)
                                                    : m_headerFace.End().Effective();
    m_autoHideFace.SetBaseColors(autoHide, autoHide);
}

void CTKPTabPaintManager::CColorSetVisualStudio::FillNavigateButton(CDC* dc, CTKPTabManagerNavigateButton* button,
                                                                    CRect& rect)
{
    if (UsesClassicButtons()) {
        FillNavigateButtonClassic(dc, button, rect);
        return;
    }
    const COLORREF text = Resolve(COLOR_BTNTEXT);
    const COLORREF face = Resolve(COLOR_BTNFACE);
    // A pressed button passes text then face to Draw3dFrame and a hot button swaps them, so the
    // two frames look inverted. A normal or disabled button gets no frame, only the text colour.
    if (button->IsEnabled() && button->IsPressed())
        Draw3dFrame(dc, rect, text, face);
    else if (button->IsEnabled() && button->IsHot())
        Draw3dFrame(dc, rect, face, text);
    dc->SetTextColor(Resolve(kLightText));
}
