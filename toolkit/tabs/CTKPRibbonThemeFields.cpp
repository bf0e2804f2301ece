// CTKPRibbonTheme: combo boxes and edit boxes (field colours by state, the drop part from the
// store's picture).
#include "CTKPRibbonTheme.h"
#include "CTKPCommandBar.h"
#include "CTKPControl.h"
#include "CTKPControlComboBox.h"
#include "CTKPOffice2007Image.h"
#include <algorithm>

namespace TKPPaintThemes {

namespace {
const int kFieldFrame = 53;          // the edit frame of the Office colour table
const int kSelectedFieldFrame = 32;  // a disabled edit under the keyboard
const int kFocusedFill = 5;          // COLOR_WINDOW
const int kDisabledFill = 15;        // COLOR_BTNFACE
// The combo's drop-part picture holds five state slices, and ComboFieldLook's dropState picks 0 to
// 4 from them.
const int kComboDropStates = 5;
// The arrow glyph picture holds four slices. An enabled control uses slice 0 and a disabled one
// uses slice kDropGlyphDisabled.
const int kDropGlyphStates = 4;
const int kDropGlyphDisabled = 3;
const int kDropGlyphWidth = 5, kDropGlyphHeight = 4;
const int kTextInsetLeft = 3;
}  // namespace

// The checks run in order of precedence: disabled beats edit focus, and edit focus beats
// selection. For example, enabled with both editFocused and selected gives fill kFocusedFill with
// dropState 3. Idle on a popup gives kFillNone, which FillField leaves unpainted.
CTKPRibbonTheme::FieldLook CTKPRibbonTheme::ComboFieldLook(BOOL enabled, BOOL editFocused, BOOL selected,
                                                           BOOL onPopup)
{
    const int kDisabledState = 4, kFocusedState = 3, kSelectedState = 2;
    if (!enabled)
        return {kDisabledFill, kFieldFrame, kDisabledState};
    if (editFocused)
        return {kFocusedFill, kFieldFrame, kFocusedState};
    if (selected)
        return {kFocusedFill, kFieldFrame, kSelectedState};
    return {onPopup ? kFillNone : kFillRibbonEdit, kFieldFrame, 0};
}

CTKPRibbonTheme::FieldLook CTKPRibbonTheme::EditFieldLook(BOOL enabled, BOOL selected, BOOL onPopup)
{
    // Only a disabled edit changes its frame, and only when it is also selected. Edits have no
    // drop part, so dropState is always 0.
    if (!enabled)
        return {kDisabledFill, selected ? kSelectedFieldFrame : kFieldFrame, 0};
    if (selected)
        return {kFocusedFill, kFieldFrame, 0};
    return {onPopup ? kFillNone : kFillRibbonEdit, kFieldFrame, 0};
}

// On popups the menu colours apply and selection picks the hot text. On bars only the enabled flag
// matters. DrawControlComboBox always passes FALSE for selected.
int CTKPRibbonTheme::EditTextColorIndex(BOOL enabled, BOOL selected, BOOL onPopup)
{
    if (onPopup)
        return !enabled ? kDisabledMenuText : selected ? kHotText : kMenuText;
    return enabled ? kBarText : kDisabledBarText;
}

// kFillRibbonEdit means the theme's own edit background. Any other non-negative fill is a
// colour-table index, and anything else leaves the background as drawn. The frame index goes to
// both edges, so the frame is flat.
void CTKPRibbonTheme::FillField(CDC* dc, CRect field, const FieldLook& look)
{
    if (look.fill == kFillRibbonEdit)
        dc->FillSolidRect(field, m_clrEditBackground);
    else if (look.fill >= 0)
        dc->FillSolidRect(field, GetColor(look.fill));
    Draw3dRectByIndex(dc, field, look.frame, look.frame);
}

// Without the picture the plain glyph is drawn in the given colour. With the picture the colour is
// unused and magenta pixels stay transparent.
void CTKPRibbonTheme::DrawDropDownArrowGlyph(CDC* dc, CRect rect, BOOL enabled, COLORREF colour)
{
    CTKPOffice2007Image* image = LoadImage(L"TOOLBARBUTTONDROPDOWNGLYPH");
    if (image == nullptr) {
        DrawDropDownGlyph(dc, rect, colour);
        return;
    }
    // The glyph is centred by halving its size with integer division: a centre of (20,10) gives
    // the rectangle (18,8) to (23,12).
    const CPoint centre = rect.CenterPoint();
    const CRect glyph(CPoint(centre.x - kDropGlyphWidth / 2, centre.y - kDropGlyphHeight / 2),
                      CSize(kDropGlyphWidth, kDropGlyphHeight));
    image->DrawImagePart(dc, glyph, image->GetSource(enabled ? 0 : kDropGlyphDisabled, kDropGlyphStates),
                         CRect(0, 0, 0, 0), RGB(255, 0, 255));
}

CSize CTKPRibbonTheme::DrawControlComboBox(CDC* dc, CTKPControl* combo, BOOL draw)
{
    // The base paint manager measures and draws first, and this theme then paints the field over
    // it. With draw FALSE only the base size comes back.
    const CSize measured = CTKPPaintManager::DrawControlComboBox(dc, combo, draw);
    if (!draw)
        return measured;
    CTKPCommandBar* bar = combo->GetParent();
    const BOOL onPopup = bar != nullptr && bar->GetType() == barTypePopup;
    const BOOL enabled = combo->GetEnabled();
    const FieldLook look = ComboFieldLook(enabled, combo->IsFocused(), combo->GetSelected() != 0, onPopup);
    const CRect field = FieldRect(dc, combo);
    FillField(dc, field, look);
    LOGFONTW lf = {};
    m_fontIcon.Font().GetLogFont(&lf);
    // lfHeight may be negative, so its magnitude is halved with a floor of 1. For example, -12
    // passes 6 to ComboDropButtonWidth.
    const int dropWidth = ComboDropButtonWidth(std::max(1L, std::abs(lf.lfHeight) / 2));
    const CRect drop(field.right - dropWidth, field.top, field.right, field.bottom);
    DrawPicture(dc, L"TOOLBARBUTTONSCOMBODROPDOWN", drop, look.dropState, kComboDropStates, CRect(2, 2, 2, 2));
    const COLORREF text = GetColor(EditTextColorIndex(enabled, FALSE, onPopup));
    DrawDropDownArrowGlyph(dc, drop, enabled, text);
    // Only real combo-box controls show their edit text. Other controls get just the field and the
    // drop part.
    if (auto* box = dynamic_cast<CTKPControlComboBox*>(combo)) {
        // The text stops at the drop part's left edge, so the ellipsis falls before the button.
        CRect textRect(field.left + kTextInsetLeft, field.top + 1, drop.left, field.bottom - 1);
        CFont* old = dc->SelectObject(&m_fontIcon.Font());
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(text);
        dc->DrawText(box->GetEditText(), textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        dc->SelectObject(old);
    }
    return measured;
}

CSize CTKPRibbonTheme::DrawControlEdit(CDC* dc, CTKPControl* edit, BOOL draw)
{
    // Edits get only the field fill and frame over the base drawing. Measuring returns the base
    // size unchanged.
    const CSize measured = CTKPPaintManager::DrawControlEdit(dc, edit, draw);
    if (!draw)
        return measured;
    CTKPCommandBar* bar = edit->GetParent();
    const BOOL onPopup = bar != nullptr && bar->GetType() == barTypePopup;
    FillField(dc, FieldRect(dc, edit), EditFieldLook(edit->GetEnabled(), edit->GetSelected() != 0, onPopup));
    return measured;
}

}  // namespace TKPPaintThemes
