/*
 * Office-style colour set layered on the default set. RefreshMetrics first takes the default
 * values, then sets its own face and border slots. When the scheme colours are allowed and the
 * current scheme is within the checked range, it overwrites those slots from that scheme's table
 * row and sets a flag. The flag chooses how FillNavigateButton paints hot and pressed buttons.
 * FillPropertyButton fills tabs with a gradient from a lightened face.
 */
#include "CColorSetOffice2003.h"

#include "CTKPColorManager.h"
#include "CTKPTabManager.h"
#include "CTKPTabManagerNavigateButton.h"

namespace {
// Colour-table entries of the Office looks.
const COLORREF kHotFace = 36;
const COLORREF kSelectedBorder = 37;
const COLORREF kPressedFace = 33;
const COLORREF kButtonHotFill = 31;
const COLORREF kButtonHotFrame = 32;
const COLORREF kButtonPressedFrame = 50;
const COLORREF kButtonHotGlyph = 45;
const COLORREF kButtonPressedGlyph = 47;
// Header end: this much of 1000 is button face, the rest window.
const int kHeaderFaceWeight = 205;
// The light start of a property tab: this much of 1000 is the face, the rest white.
const int kPropertyLightWeight = 300;

// One row per scheme; in ApplyLunaScheme several slots share one field of the row.
struct LunaColors {
    COLORREF frameBorder, darkShadow, shadow, stateSelectedBorder, headerStart, headerEnd, normalFace, hotFace,
        autoHideStart, autoHideEnd;
};
const LunaColors kLuna[3] = {
    {RGB(59, 97, 156), RGB(0, 53, 154), RGB(117, 166, 241), RGB(0, 0, 128), RGB(196, 218, 250),
     RGB(252, 253, 254), RGB(162, 192, 246), RGB(255, 240, 201), RGB(158, 190, 245), RGB(196, 218, 250)},
    {RGB(96, 128, 88), RGB(96, 119, 107), RGB(176, 194, 140), RGB(63, 93, 56), RGB(242, 241, 228),
     RGB(252, 254, 254), RGB(208, 222, 170), RGB(255, 240, 199), RGB(217, 217, 167), RGB(242, 241, 228)},
    {RGB(124, 124, 148), RGB(118, 116, 146), RGB(186, 185, 206), RGB(75, 75, 111), RGB(243, 243, 247),
     RGB(252, 254, 254), RGB(217, 217, 230), RGB(255, 238, 194), RGB(215, 215, 229), RGB(243, 243, 247)},
};
const COLORREF kLunaSecondHighlight = RGB(255, 255, 255);
const COLORREF kLunaStateSelectedFace = RGB(255, 192, 111);
const COLORREF kLunaSelectedFace = RGB(255, 194, 115);
const COLORREF kLunaPressedFace = RGB(254, 142, 75);
const COLORREF kNavHotStart = RGB(255, 242, 200);
const COLORREF kNavHotEnd = RGB(255, 212, 151);
const COLORREF kNavPressedStart = RGB(254, 142, 75);
const COLORREF kNavPressedEnd = RGB(255, 207, 139);
} // namespace

BOOL CTKPTabPaintManager::CColorSetOffice2003::IsLunaColorsAllowed() const
{
    // Either the paint manager's option or the colour manager's global switch turns the scheme
    // colours off.
    const BOOL paintManagerOff = m_paintManager != nullptr && m_paintManager->GetOptions().disableLunaColors;
    return !paintManagerOff && !ColorManagerInstance().IsLunaColorsDisabled();
}

void CTKPTabPaintManager::CColorSetOffice2003::ApplyLunaScheme(int scheme)
{
    // scheme is one-based and indexes row scheme - 1.
    const LunaColors& luna = kLuna[scheme - 1];
    m_frameBorder.SetBase(luna.frameBorder);
    m_frame2003.SetBase(luna.frameBorder);
    m_darkShadow.SetBase(luna.darkShadow);
    m_border2003.SetBase(luna.darkShadow);
    m_shadow.SetBase(luna.shadow);
    m_highlight2003.SetBase(luna.shadow);
    m_secondHighlight2003.SetBase(kLunaSecondHighlight);
    m_stateSelectedFace.SetBaseColors(kLunaStateSelectedFace, kLunaStateSelectedFace);
    m_stateSelectedBorder.SetBaseColors(luna.stateSelectedBorder, luna.stateSelectedBorder);
    m_headerFace.SetBaseColors(luna.headerStart, luna.headerEnd);
    m_normalFace.SetBase(luna.normalFace);
    m_selectedFace.SetBase(kLunaSelectedFace);
    m_hotFace.SetBase(luna.hotFace);
    m_autoHideFace.SetBaseColors(luna.autoHideStart, luna.autoHideEnd);
    m_navigateButtonBorder.SetBase(luna.stateSelectedBorder);
    m_pressedFace.SetBase(kLunaPressedFace);
    m_lunaColors = TRUE;
}

void CTKPTabPaintManager::CColorSetOffice2003::RefreshMetrics()
{
    CColorSetDefault::RefreshMetrics();
    // The flag is reset on every refresh, so a scheme turned off since the last refresh no longer
    // counts.
    m_lunaColors = FALSE;
    const COLORREF headerEnd = CTKPColorManager::BlendColors(Resolve(COLOR_BTNFACE), Resolve(COLOR_WINDOW),
                                                             kHeaderFaceWeight);
    m_headerFace.SetBaseColors(COLOR_BTNFACE, headerEnd);
    m_stateSelectedFace.SetBaseColors(kHotFace, kHotFace);
    m_stateSelectedBorder.SetBaseColors(kSelectedBorder, kSelectedBorder);
    m_hotFace.SetBase(kHotFace);
    m_pressedFace.SetBase(kPressedFace);
    m_textHot.SetBase(COLOR_BTNTEXT);
    m_navigateButtonBorder.SetBase(kSelectedBorder);
    // Auto-hide copies the header's effective colours now; a scheme applied below then sets its
    // own auto-hide gradient.
    m_autoHideFace.CopyEffectiveColors(m_headerFace);

    if (IsLunaColorsAllowed()) {
        const int scheme = ColorManagerInstance().GetCurrentLunaScheme();
        if (scheme >= CTKPColorManager::kLunaBlue && scheme <= CTKPColorManager::kLunaSilver)
            ApplyLunaScheme(scheme);
        else
            m_selectedFace.SetBase(kHotFace);
    }
    // Runs after the scheme so the button colours follow its frame border. The first three slots
    // take the border's effective value and the rest are unset, replacing the default arrays.
    for (int i = 0; i < kButtonColorCount; ++i) {
        const COLORREF colour = i < 3 ? m_frameBorder.Effective() : kNone;
        m_buttonSelected[i].SetBase(colour);
        m_buttonNormal[i].SetBase(colour);
    }
    // State buttons get a flat button-face header. Unless it is overridden, this lets
    // CColorSet::FillHeader use the parent background.
    if (AppearanceCode() == kAppearanceStateButtons) {
        m_headerFace.SetBaseColors(COLOR_BTNFACE, COLOR_BTNFACE);
        m_autoHideFace.SetBaseColors(COLOR_BTNFACE, COLOR_BTNFACE);
    }
}

COLORREF CTKPTabPaintManager::CColorSetOffice2003::FillPropertyButton(CDC* dc, CRect rect, CTKPTabManagerItem* item)
{
    COLORREF face = GetItemColor(item);
    // Pressed takes precedence over hot, and hot over the item colour.
    if (item->IsPressed())
        face = Resolve(m_pressedFace);
    else if (item->IsHighlighted())
        face = Resolve(m_hotFace);
    const COLORREF light = CTKPColorManager::BlendColors(face, RGB(255, 255, 255), kPropertyLightWeight);
    // The gradient runs from the lightened face to the face along the tab side; the plain face is
    // returned.
    GradientFill(dc, rect, light, face, Position());
    return face;
}

void CTKPTabPaintManager::CColorSetOffice2003::FillNavigateButton(CDC* dc, CTKPTabManagerNavigateButton* button,
                                                                  CRect& rect)
{
    const BOOL pressed = button->IsPressed();
    // A disabled button, or one neither hot nor pressed, gets no fill, only the glyph colour.
    if (!button->IsEnabled() || !(button->IsHot() || pressed)) {
        dc->SetTextColor(Resolve(COLOR_BTNTEXT));
        return;
    }
    // Hot and pressed together use the pressed colours; pressed without hot uses the hot colours.
    const BOOL both = button->IsHot() && pressed;
    if (m_lunaColors) {
        FillVertical(dc, rect, both ? kNavPressedStart : kNavHotStart, both ? kNavPressedEnd : kNavHotEnd);
        const COLORREF border = Resolve(m_navigateButtonBorder);
        Draw3dFrame(dc, rect, border, border);
        dc->SetTextColor(Resolve(COLOR_BTNTEXT));
        return;
    }
    // Without the scheme colours, the table entries give the fill, frame and glyph colours.
    FillSolid(dc, rect, Resolve(both ? kPressedFace : kButtonHotFill));
    const COLORREF frame = Resolve(both ? kButtonPressedFrame : kButtonHotFrame);
    Draw3dFrame(dc, rect, frame, frame);
    dc->SetTextColor(Resolve(both ? kButtonPressedGlyph : kButtonHotGlyph));
}
