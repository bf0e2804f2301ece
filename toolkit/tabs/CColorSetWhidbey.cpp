/*
 * Provides the Whidbey tab colours: white selected tabs with window text, fixed hot and pressed
 * faces, and a header tinted by the current Luna scheme. When Luna colours are allowed, the
 * refresh and the property-tab fill both hand over to the Office 2003 set. m_gradient, set in the
 * refresh, later decides whether FillPropertyButton shades or fills flat.
 */
#include "CColorSetWhidbey.h"

#include "CTKPColorManager.h"
#include "CTKPTabManager.h"

namespace {
const COLORREF kHotFace = 36;
const COLORREF kPressedFace = 33;
const COLORREF kFrame = 57;
const COLORREF kTintBlueOlive = RGB(228, 226, 213);
const COLORREF kTintSilver = RGB(238, 238, 238);
const COLORREF kSilverNormalFace = RGB(245, 245, 248);
const int kPropertyLightWeight = 300;
} // namespace

void CTKPTabPaintManager::CColorSetWhidbey::RefreshMetrics()
{
    CColorSetDefault::RefreshMetrics();
    // These are written and the two flags reset before the scheme test, so a refresh after a
    // scheme change starts from non-Luna, unshaded colours.
    m_selectedFace.SetBase(COLOR_WINDOW);
    m_textSelected.SetBase(COLOR_WINDOWTEXT);
    m_hotFace.SetBase(kHotFace);
    m_pressedFace.SetBase(kPressedFace);
    m_textHot.SetBase(COLOR_BTNTEXT);
    m_lunaColors = FALSE;
    m_gradient = FALSE;
    // With Luna colours allowed, the Office 2003 refresh takes over, and the tints and frame
    // colour below are skipped.
    if (IsLunaColorsAllowed()) {
        CColorSetOffice2003::RefreshMetrics();
        return;
    }
    // The scheme still picks the header tint here. Blue and olive share one tint; silver gets its
    // own tint plus a lighter normal face. Any other scheme keeps the default header with no
    // gradient.
    const int scheme = ColorManagerInstance().GetCurrentLunaScheme();
    if (scheme == CTKPColorManager::kLunaBlue || scheme == CTKPColorManager::kLunaOlive) {
        m_headerFace.SetBaseColors(kTintBlueOlive, kTintBlueOlive);
        m_gradient = TRUE;
    } else if (scheme == CTKPColorManager::kLunaSilver) {
        m_headerFace.SetBaseColors(kTintSilver, kTintSilver);
        m_normalFace.SetBase(kSilverNormalFace);
        m_gradient = TRUE;
    }
    m_frame2003.SetBase(kFrame);
    m_frameBorder.SetBase(kFrame);
}

COLORREF CTKPTabPaintManager::CColorSetWhidbey::FillPropertyButton(CDC* dc, CRect rect, CTKPTabManagerItem* item)
{
    if (m_lunaColors)
        return CColorSetOffice2003::FillPropertyButton(dc, rect, item);
    // A highlighted tab uses the hot face; every other tab uses the colour GetItemColor gives for
    // it.
    const COLORREF face = item->IsHighlighted() ? Resolve(m_hotFace) : GetItemColor(item);
    // The gradient runs from the face blended toward white by kPropertyLightWeight to the face
    // itself, along the tab row's position. The face is returned either way, so the caller draws
    // against the same colour.
    if (m_gradient)
        GradientFill(dc, rect, CTKPColorManager::BlendColors(face, RGB(255, 255, 255), kPropertyLightWeight), face,
                     Position());
    else
        FillSolid(dc, rect, face);
    return face;
}
