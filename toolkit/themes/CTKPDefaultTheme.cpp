/*
 * Classic system-colour paint theme for command bars: bars are filled in the button face, and
 * button states are shown with raised and sunken 3D frames, a dithered fill for checked buttons
 * and a selection fill on popup rows. It also draws grippers, etched separators, tear-off strips,
 * split buttons, embossed disabled icons, list-box rows, edit and combo fields and spin buttons.
 * RegisterDefaultTheme pairs the themeDefault id with a factory that returns a new CTKDefaultTheme
 * on each call. With a FALSE draw flag, the size-returning methods here paint nothing of their own
 * and only return the size. Colour indices are Windows COLOR_ constants passed to GetColor.
 */
#include "CTKPDefaultTheme.h"
#include "CTKPCommandBar.h"
#include "CTKPControl.h"
#include "CTKPDrawHelpers.h"
#include "CTKPImageManagerIcon.h"
#include "TKWindowHelpers.h"
#include <algorithm>
#include <cstdlib>

namespace TKPPaintThemes {

namespace {

constexpr int kFace = COLOR_BTNFACE;
constexpr int kShadow = COLOR_BTNSHADOW;
constexpr int kHighlight = COLOR_BTNHIGHLIGHT;
constexpr int kDarkShadow = COLOR_3DDKSHADOW;
constexpr int kSelection = COLOR_HIGHLIGHT;
constexpr int kSelectionText = COLOR_HIGHLIGHTTEXT;
constexpr int kGreyText = COLOR_GRAYTEXT;
constexpr int kButtonText = COLOR_BTNTEXT;
constexpr int kWindow = COLOR_WINDOW;
constexpr int kActiveCaption = COLOR_ACTIVECAPTION;
constexpr int kInactiveCaption = COLOR_INACTIVECAPTION;
constexpr int kCaptionText = COLOR_CAPTIONTEXT;

// Pixel sizes of the classic look: popup border width, gripper inset and thickness, gripper space
// on horizontal and vertical bars, dialog gripper heights, separator insets and offsets, the
// split-arrow part and the gap after an edit caption.
constexpr int kPopupBorders = 3;
constexpr int kGripperInset = 3;
constexpr int kGripperThickness = 3;
constexpr int kVerticalGripperReservation = 8;
constexpr int kHorizontalGripperReservation = 6;
constexpr int kDialogGripperMinLine = 18;
constexpr int kDialogGripperDefaultHeight = 22;
constexpr int kPopupSeparatorInset = 11;
constexpr int kPopupSeparatorOffset = 5;
constexpr int kBarSeparatorOffset = 4;
constexpr int kSplitArrowPart = 12;
constexpr int kSplitArrowOffset = 7;
constexpr int kFieldLabelGap = 5;

// Keyboard selection and drop-down presses carry the values 2 and 3.
bool IsSecondKind(int value)
{
    return value == 2 || value == 3;
}

CTKPPaintManager* CreateDefaultTheme()
{
    return new CTKPDefaultTheme();
}

}  // namespace

void RegisterDefaultTheme()
{
    // The factory is the file-local CreateDefaultTheme, so each call it receives makes a fresh
    // theme object.
    CTKPPaintManager::RegisterPaintTheme(CTKPPaintManager::themeDefault, &CreateDefaultTheme);
}

CTKPDefaultTheme::CTKPDefaultTheme()
{
    m_fadedIcons = FALSE;
    m_iconShadows = FALSE;
}

void CTKPDefaultTheme::RefreshMetrics()
{
    CTKPPaintManager::RefreshMetrics();
    // Runs after the base refresh, so the caption colours follow the current system active-caption
    // colours.
    m_captionBack.SetBase(GetColor(kActiveCaption));
    m_captionText.SetBase(GetColor(kCaptionText));
}

// ---- State colours and backgrounds ----

COLORREF CTKPDefaultTheme::GetRectangleTextColor(int selected, int pressed, int enabled, int, BOOL, int barType,
                                                 int barPosition)
{
    // On popup bars a disabled row is grey, a hot or pressed row takes the selection text colour,
    // and any other row the popup text colour; the checked and popuped arguments are not used.
    if (barType == barTypePopup) {
        if (!enabled)
            return GetColor(kGreyText);
        if (selected || pressed)
            return GetColor(kSelectionText);
        return GetColor(m_popupTextColorIndex);
    }
    if (!enabled)
        return GetColor(kGreyText);
    // Other bars use the button text colour, except those at the popup position, which use the
    // popup text colour.
    return GetColor(barPosition == barPopup ? m_popupTextColorIndex : kButtonText);
}

void CTKPDefaultTheme::DrawRectangle(CDC* dc, CRect rect, int selected, int pressed, int enabled, int checked,
                                     BOOL popuped, int barType, int)
{
    // Unchecked popup rows get only a selection fill and frame while hot or pressed, and nothing
    // otherwise.
    if (barType == barTypePopup && !checked) {
        if (selected || pressed)
            FillAndFrameRect(dc, rect, kSelection, kSelection);
        return;
    }
    // Enabled checked buttons are always sunken; the dithered fill behind the frame appears only
    // while they are neither hot nor pressed.
    if (enabled && checked) {
        if (selected || pressed) {
            DrawSunken(dc, rect);
            return;
        }
        FillDither(dc, rect);
        DrawSunken(dc, rect);
        return;
    }
    if (enabled) {
        // Enabled buttons are sunken when their drop-down is open, when pressed with value 2 or 3,
        // or when both hot and pressed, and raised when only one of hot and pressed holds. For
        // example, selected 1 and pressed 0 gives raised, and selected 1 and pressed 1 gives
        // sunken.
        if (popuped || IsSecondKind(pressed) || (selected && pressed))
            DrawSunken(dc, rect);
        else if (selected || pressed)
            DrawRaised(dc, rect);
        return;
    }
    // Disabled buttons show a sunken frame only when checked or selected with value 2 or 3.
    if (checked || IsSecondKind(selected))
        DrawSunken(dc, rect);
}

void CTKPDefaultTheme::FillDither(CDC* dc, CRect rect)
{
    static const WORD kRows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    CBitmap pattern;
    // A one-bit 8 by 8 bitmap, made into a pattern brush for the fill.
    pattern.CreateBitmap(8, 8, 1, 1, kRows);
    CBrush brush;
    brush.CreatePatternBrush(&pattern);
    // A monochrome pattern paints its 0 bits in the text colour and its 1 bits in the background.
    const COLORREF oldText = dc->SetTextColor(GetColor(kHighlight));
    const COLORREF oldBack = dc->SetBkColor(GetColor(kFace));
    dc->FillRect(rect, &brush);
    // Restores the DC's colours so later drawing is not affected; the brush and bitmap are
    // released when they go out of scope.
    dc->SetBkColor(oldBack);
    dc->SetTextColor(oldText);
}

void CTKPDefaultTheme::FillCommandBar(CDC* dc, CTKPCommandBar* bar)
{
    CRect rect;
    bar->GetClientRect(&rect);
    dc->FillSolidRect(rect, GetColor(kFace));
    const int position = bar->GetPosition();
    // Floating and popup bars get a dark outer frame and a raised frame one pixel inside it.
    if (position == barFloating || position == barPopup) {
        Draw3dRectByIndex(dc, rect, kFace, kDarkShadow);
        rect.DeflateRect(1, 1);
        DrawRaised(dc, rect);
        return;
    }
    // Docked bars get only a raised frame, and flat bars keep the plain fill.
    if (!IsFlatBar(bar))
        DrawRaised(dc, rect);
}

CRect CTKPDefaultTheme::GetCommandBarBorders(CTKPCommandBar* bar)
{
    // A null bar, or any non-popup bar, takes the base borders.
    if (bar && bar->GetType() == barTypePopup)
        return CRect(kPopupBorders, kPopupBorders, kPopupBorders, kPopupBorders);
    return CTKPPaintManager::GetCommandBarBorders(bar);
}

// ---- Grippers, separators and strips ----

CSize CTKPDefaultTheme::GripperReservation(int barPosition)
{
    // Bars docked top or bottom reserve 6 pixels of width for a gripper along their left edge;
    // bars docked left or right reserve 8 pixels of height along their top; any other position
    // reserves nothing.
    if (barPosition == barTop || barPosition == barBottom)
        return CSize(kHorizontalGripperReservation, 0);
    if (barPosition == barLeft || barPosition == barRight)
        return CSize(0, kVerticalGripperReservation);
    return CSize(0, 0);
}

CSize CTKPDefaultTheme::DialogGripperSize(int lineHeight)
{
    // Line heights of 18 or more give the line height plus 4, so 20 gives 24, while 16 gives the
    // default 22; the width is always 6.
    return CSize(kHorizontalGripperReservation,
                 lineHeight >= kDialogGripperMinLine ? lineHeight + 4 : kDialogGripperDefaultHeight);
}

CSize CTKPDefaultTheme::PopupImageSize(int lineHeight, CSize iconSize)
{
    // Each side is the icon plus 4 pixels, but never less than the line height: with a line height
    // of 22, a 16 by 16 icon gives 22 by 22 and a 24 by 24 icon gives 28 by 28.
    return CSize(std::max(lineHeight, static_cast<int>(iconSize.cx + 4)),
                 std::max(lineHeight, static_cast<int>(iconSize.cy + 4)));
}

CSize CTKPDefaultTheme::DrawFloatingBarCaption(CDC* dc, CTKPCommandBar* bar, BOOL draw)
{
    const int position = bar->GetPosition();
    // Floating bars get the base caption; docked bars get a gripper.
    if (position == barFloating)
        return CTKPPaintManager::DrawFloatingBarCaption(dc, bar, draw);
    const CSize reservation = GripperReservation(position);
    if (draw && reservation != CSize(0, 0)) {
        CRect client;
        bar->GetClientRect(&client);
        // Bars with horizontal reservation get a 3-pixel-wide vertical gripper 3 pixels in from
        // the edges: in a client 26 pixels high it spans x 3 to 6 and y 3 to 23. Other bars get a
        // 3-pixel-high horizontal strip.
        CRect gripper = reservation.cx ? CRect(kGripperInset, kGripperInset, kGripperInset + kGripperThickness,
                                               client.bottom - kGripperInset)
                                       : CRect(kGripperInset, kGripperInset, client.right - kGripperInset,
                                               kGripperInset + kGripperThickness);
        DrawRaised(dc, gripper);
    }
    // The reservation is returned whether or not anything was drawn, so measuring and painting
    // agree.
    return reservation;
}

CSize CTKPDefaultTheme::DrawDialogBarGripper(CDC* dc, CTKPCommandBar*, BOOL draw)
{
    const CSize size = DialogGripperSize(m_lineHeight);
    // The gripper runs from 3 pixels down to the full gripper height, not inset at the bottom; the
    // bar argument is not used.
    if (draw)
        DrawRaised(dc, CRect(kGripperInset, kGripperInset, kGripperInset + kGripperThickness, size.cy));
    return size;
}

CSize CTKPDefaultTheme::DrawCommandBarSeparator(CDC* dc, CTKPCommandBar* bar, CTKPControl* control, BOOL draw)
{
    const BOOL popup = bar->GetType() == barTypePopup;
    const CSize size = popup ? CSize(kPopupSeparator, kPopupSeparator) : CSize(kBarSeparator, kBarSeparator);
    if (!draw)
        return size;
    const CRect rc = control->GetRect();
    const int position = bar->GetPosition();
    const BOOL verticalPopup = popup && !bar->IsHorizontal() && position != barPopup;
    if (popup && !verticalPopup)
        EtchedHorizontal(dc, rc.left + kPopupSeparatorInset, rc.right - kPopupSeparatorInset,
                         rc.top - kPopupSeparatorOffset);
    else if (popup)
        EtchedVertical(dc, rc.left - kPopupSeparatorOffset, rc.top, rc.bottom);
    else if (position == barLeft || position == barRight)
        EtchedHorizontal(dc, rc.left, rc.right, rc.top - kBarSeparatorOffset);
    else
        EtchedVertical(dc, rc.left - kBarSeparatorOffset, rc.top, rc.bottom);
    return size;
}

void CTKPDefaultTheme::EtchedHorizontal(CDC* dc, int x0, int x1, int y)
{
    // The etched look is a shadow line with a highlight line one pixel below it, or to its right
    // in EtchedVertical.
    HorizontalLine(dc, x0, y, x1, GetColor(kShadow));
    HorizontalLine(dc, x0, y + 1, x1, GetColor(kHighlight));
}

void CTKPDefaultTheme::EtchedVertical(CDC* dc, int x, int y0, int y1)
{
    VerticalLine(dc, x, y0, y1, GetColor(kShadow));
    VerticalLine(dc, x + 1, y0, y1, GetColor(kHighlight));
}

CSize CTKPDefaultTheme::DrawTearOffGripper(CDC* dc, CRect rect, BOOL selected, BOOL draw)
{
    if (draw) {
        CRect strip = rect;
        // The strip leaves the rectangle's bottom row unpainted; the returned height is the same
        // whether or not it was drawn.
        strip.bottom -= 1;
        dc->FillSolidRect(strip, GetColor(selected ? kActiveCaption : kInactiveCaption));
    }
    return CSize(0, kTearOffHeight);
}

void CTKPDefaultTheme::AdjustExcludeRect(CRect& rect, CTKPControl* control, BOOL vertical)
{
    CTKPCommandBar* parent = control->GetParent();
    // Controls with no parent, or on a bar at the popup position, keep their rectangle.
    if (!parent || parent->GetPosition() == barPopup)
        return;
    // On popup-type bars the rectangle shrinks by one pixel at each side; on other bars it grows
    // by one pixel across the bar's direction.
    if (parent->GetType() == barTypePopup)
        rect.DeflateRect(1, 0);
    else if (vertical)
        rect.InflateRect(0, 1);
    else
        rect.InflateRect(1, 0);
}

CSize CTKPDefaultTheme::GetPopupBarImageSize(CTKPCommandBar* bar)
{
    return PopupImageSize(m_lineHeight, bar->GetIconSize());
}

// ---- Split buttons and special buttons ----

void CTKPDefaultTheme::DrawSplitButtonFrame(CDC* dc, CTKPControl* control, CRect rect)
{
    CTKPCommandBar* bar = control->GetParent();
    const int barType = bar ? bar->GetType() : barTypeNormal;
    const int barPosition = bar ? bar->GetPosition() : barTop;
    const int selected = control->GetSelected(), pressed = control->GetPressed();
    const BOOL enabled = control->GetEnabled();
    const BOOL popuped = IsControlPopuped(control);
    const BOOL below = control->GetEffectiveStyle() == tkpButtonIconAboveCaption;
    const int arrowStrip = 2 * m_popupSplitArrowWidth - 17;

    CRect command = rect, arrow = rect;
    // Icon-above-caption buttons take their arrow part from the bottom; other buttons take a
    // 12-pixel part from the right.
    if (below) {
        command.bottom -= arrowStrip;
        arrow.top = command.bottom;
    } else {
        command.right -= kSplitArrowPart;
        arrow.left = command.right;
    }
    // While the drop-down is open the command part counts as selected with its press cleared, so
    // it shows raised rather than sunken.
    DrawRectangle(dc, command, selected || popuped, popuped ? 0 : pressed, enabled, control->GetChecked(), FALSE,
                  barType, barPosition);
    if ((selected || pressed || popuped) && enabled)
        DrawRectangle(dc, arrow, TRUE, popuped, enabled, FALSE, popuped, barType, barPosition);
    // The arrow sits at the centre of the bottom part, or 7 pixels in from the right edge at mid
    // height.
    const CPoint arrowPoint = below ? CPoint(arrow.CenterPoint().x, arrow.CenterPoint().y)
                                    : CPoint(rect.right - kSplitArrowOffset, rect.CenterPoint().y);
    DrawDropDownArrow(dc, control, arrowPoint, selected, popuped, enabled, FALSE);
}

CSize CTKPDefaultTheme::DrawSpecialControl(CDC* dc, int kind, CTKPControl* control, CTKPCommandBar* bar, BOOL draw,
                                           LPVOID parameter)
{
    // Expand buttons that are hot, pressed or open get a face fill before the base paints the
    // control.
    if (draw && (kind == specialExpandButton || kind == specialHiddenItemsExpand) && control) {
        if (control->GetSelected() || control->GetPressed() || IsControlPopuped(control))
            dc->FillSolidRect(control->GetRect(), GetColor(kFace));
    }
    return CTKPPaintManager::DrawSpecialControl(dc, kind, control, bar, draw, parameter);
}

// ---- Icons ----

void CTKPDefaultTheme::DrawControlImage(CDC* dc, CPoint point, CSize size, CTKPImageManagerIcon* image, int selected,
                                        int pressed, int enabled, int checked, BOOL, BOOL)
{
    if (!image)
        return;
    if (!enabled) {
        // Alpha pictures have no one-colour shape to emboss: they take the generated grey image.
        if (image->HasDisabledImage() || image->HasAlphaBitmap()) {
            image->Draw(dc, point, image->GetDisabledImage(), size.cx, size.cy);
            return;
        }
        // Embossed: the shape in highlight one pixel down and right, then in shadow.
        image->DrawMonochrome(dc, point + CPoint(1, 1), image->GetNormalImage(), size.cx, size.cy,
                              GetColor(kHighlight));
        image->DrawMonochrome(dc, point, image->GetNormalImage(), size.cx, size.cy, GetColor(kShadow));
        return;
    }
    // A pressed picture wins over a checked one; the hot picture is used only when neither holds.
    if (pressed || checked)
        image->Draw(dc, point, pressed ? image->GetPressedImage() : image->GetCheckedImage(), size.cx, size.cy);
    else if (selected)
        image->Draw(dc, point, image->GetHotImage(), size.cx, size.cy);
    else
        image->Draw(dc, point, image->GetNormalImage(), size.cx, size.cy);
}

// ---- Popup rows and the customize list ----

CSize CTKPDefaultTheme::DrawControlPopupParent(CDC* dc, CTKPControl* control, BOOL draw)
{
    // Measuring goes straight to the base.
    if (!draw)
        return CTKPPaintManager::DrawControlPopupParent(dc, control, FALSE);
    CTKPCommandBar* bar = control->GetParent();
    const CSize image = GetPopupBarImageSize(bar);
    const BOOL enabled = control->GetEnabled();
    // The row's fill, selection and check mark are painted first; the base call with draw TRUE
    // then paints over them, and its result is returned.
    DrawPopupRow(dc, control, control->GetRect(), control->GetSelected() != 0, enabled, control->GetChecked() != 0,
                 image, control->GetExpanded() != 0);
    return CTKPPaintManager::DrawControlPopupParent(dc, control, TRUE);
}

void CTKPDefaultTheme::DrawPopupRow(CDC* dc, CTKPControl* control, CRect rect, BOOL hot, BOOL enabled, BOOL checked,
                                    CSize image, BOOL expandedOnly)
{
    constexpr int kThreeDLight = COLOR_3DLIGHT;
    const CRect imageColumn(rect.left, rect.top, rect.left + image.cx, rect.bottom);
    // Rows with the expanded flag get a 3D light fill.
    if (expandedOnly)
        dc->FillSolidRect(rect, GetColor(kThreeDLight));
    if (hot) {
        CRect text = rect;
        // Unless the whole row is highlighted, the selection starts one pixel right of the image
        // column.
        if (!m_highlightWholeRow)
            text.left = imageColumn.right + 1;
        FillAndFrameRect(dc, text, kSelection, kSelection);
    }
    const CSize iconSize = GetControlIconSize(control);
    const BOOL hasIcon = control->GetImage(iconSize.cx) != nullptr;
    if (checked)
        DrawPopupCheck(dc, control, imageColumn, hasIcon, enabled);
    // A hot split-button row also gets a sunken frame over its arrow part at the right edge.
    if (control->GetType() == tkpControlSplitButtonPopup && hot)
        DrawSunken(dc, CRect(rect.right - m_popupSplitArrowWidth, rect.top, rect.right, rect.bottom));
}

void CTKPDefaultTheme::DrawPopupCheck(CDC* dc, CTKPControl* control, CRect imageColumn, BOOL hasIcon, BOOL enabled)
{
    CRect box = imageColumn;
    // The check box sits one pixel inside the image column.
    box.DeflateRect(1, 1);
    // With an icon the check is only a sunken frame around it; without one a dot marks radio
    // buttons and a check symbol any other control.
    if (hasIcon) {
        DrawSunken(dc, box);
        return;
    }
    const COLORREF colour = GetColor(enabled ? m_popupTextColorIndex : kGreyText);
    if (control->GetType() == tkpControlRadioButton)
        DrawCheckDot(dc, box, colour);
    else
        DrawCheckSymbol(dc, box, colour);
}

CSize CTKPDefaultTheme::DrawListBoxControl(CDC* dc, CTKPControl* control, CRect rect, BOOL selected, BOOL draw,
                                           CTKPCommandBars*)
{
    // Without a control the list asks for its item height and its empty background.
    const CSize kStandardIcon(16, 16);
    const CSize image = PopupImageSize(m_lineHeight, control != nullptr ? control->GetIconSize() : kStandardIcon);
    // The row height is the larger of the image height and the control height: a line height of 20
    // and a 16-pixel icon give 20, so a control height of 22 wins.
    const CSize size(rect.Width(), std::max(image.cy, static_cast<LONG>(GetControlHeight())));
    if (!draw)
        return size;
    // The whole rectangle is filled in the window colour before any row content, which also gives
    // the empty list its background.
    dc->FillSolidRect(rect, GetColor(kWindow));
    if (control == nullptr)
        return size;
    // List rows are drawn as enabled and unchecked, whatever the control's own state.
    DrawPopupRow(dc, control, rect, selected, TRUE, FALSE, image, FALSE);
    DrawListBoxRowContent(dc, control, rect, selected, image);
    return size;
}

void CTKPDefaultTheme::DrawListBoxRowContent(CDC* dc, CTKPControl* control, CRect rect, BOOL selected, CSize image)
{
    const CSize iconSize = control->GetIconSize();
    // The icon is centred in the image column and in the row's height: a 22-pixel column and a
    // 16-pixel icon give a 3-pixel left offset.
    if (CTKPImageManagerIcon* icon = control->GetImage(iconSize.cx))
        DrawControlImage(dc, CPoint(rect.left + (image.cx - iconSize.cx) / 2, rect.CenterPoint().y - iconSize.cy / 2),
                         iconSize, icon, selected, 0, TRUE, 0, FALSE, FALSE);
    CRect text = rect;
    // Text starts after the image column plus the popup text indent.
    text.left += image.cx + m_popupTextIndent;
    const COLORREF oldColour = dc->SetTextColor(GetColor(selected ? kSelectionText : kButtonText));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    // Mnemonic marks are stripped and DT_NOPREFIX keeps any remaining ampersands literal.
    dc->DrawText(StripMnemonics(control->GetCaption()), text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
}

// ---- Edit and combo-box controls ----

CSize CTKPDefaultTheme::DrawControlEdit(CDC* dc, CTKPControl* edit, BOOL draw)
{
    // The base measures and draws first, so the frame drawn afterwards lies on top; the returned
    // size is always the base's.
    const CSize measured = CTKPPaintManager::DrawControlEdit(dc, edit, draw);
    if (draw)
        DrawField(dc, edit, FALSE);
    return measured;
}

CSize CTKPDefaultTheme::DrawControlComboBox(CDC* dc, CTKPControl* combo, BOOL draw)
{
    const CSize measured = CTKPPaintManager::DrawControlComboBox(dc, combo, draw);
    if (draw)
        DrawField(dc, combo, TRUE);
    return measured;
}

void CTKPDefaultTheme::DrawField(CDC* dc, CTKPControl* control, BOOL dropButton)
{
    CTKPCommandBar* bar = control->GetParent();
    // Fields on popup bars get nothing from this theme.
    if (bar != nullptr && bar->GetType() == barTypePopup)
        return;
    CRect field = control->GetRect();
    if (control->IsCaptionVisible() && !control->GetCaption().IsEmpty()) {
        CFont* old = dc->SelectObject(&m_fontRegular);
        // A visible caption pushes the field right by its width in the regular font plus 5: a
        // 40-pixel caption starts the field 45 pixels in.
        field.left += dc->GetTextExtent(StripMnemonics(control->GetCaption())).cx + kFieldLabelGap;
        dc->SelectObject(old);
    }
    const BOOL enabled = control->GetEnabled();
    dc->FillSolidRect(field, GetControlEditBackColor(control));
    DrawEditFieldFrame(dc, field, enabled, control->IsFocused(), control->GetPressed());
    if (dropButton) {
        LOGFONTW lf = {};
        m_fontIcon.Font().GetLogFont(&lf);
        // The drop button's width is derived from half the icon font's height, at least 1, and the
        // button sits one pixel inside the field's right, top and bottom.
        const int width = ComboDropButtonWidth(std::max(1L, std::abs(lf.lfHeight) / 2));
        CRect button(field.right - width - 1, field.top + 1, field.right - 1, field.bottom - 1);
        DrawComboDropButton(dc, button, IsControlPopuped(control), control->GetSelected() != 0, enabled);
    }
}

// ---- Edit and combo-box parts ----

void CTKPDefaultTheme::DrawEditFieldFrame(CDC* dc, CRect rect, BOOL enabled, BOOL focused, int pressed)
{
    // A focused enabled field is sunken with an inner line in the face colour.
    if (enabled && focused) {
        DrawSunken(dc, rect);
        rect.DeflateRect(1, 1);
        Draw3dRectByIndex(dc, rect, kFace, kFace);
        return;
    }
    // Otherwise a press of value 2 or 3 gives a sunken frame and anything else a raised one,
    // disabled fields included.
    if (IsSecondKind(pressed))
        DrawSunken(dc, rect);
    else
        DrawRaised(dc, rect);
}

void CTKPDefaultTheme::DrawComboDropButton(CDC* dc, CRect rect, BOOL pressed, BOOL, BOOL)
{
    // The hot and enabled arguments are not used: the glyph is always in the button text colour.
    FillAndFrameRect(dc, rect, kFace, kFace);
    if (pressed)
        DrawSunken(dc, rect);
    else
        DrawRaised(dc, rect);
    DrawDropDownGlyph(dc, rect, GetColor(kButtonText));
}

void CTKPDefaultTheme::DrawEditSpinButtons(CDC* dc, CRect rect, int hotButton, int pressedButton, BOOL enabled)
{
    constexpr int kUp = kSpinUp, kDown = kSpinDown, kHalfTriangle = 2;
    // The lower half takes the odd pixel: a height of 21 gives an up button of 10 and a down
    // button of 11.
    const int middle = rect.top + rect.Height() / 2;
    const CRect buttons[2] = {CRect(rect.left, rect.top, rect.right, middle),
                              CRect(rect.left, middle, rect.right, rect.bottom)};
    const COLORREF glyph = GetColor(enabled ? kButtonText : kGreyText);
    for (int i = 0; i < 2; ++i) {
        const int which = i == 0 ? kUp : kDown;
        dc->FillSolidRect(buttons[i], GetColor(kFace));
        // A press wins over hot; disabled buttons get no frame, only the grey glyph.
        if (enabled && pressedButton == which)
            DrawSunken(dc, buttons[i]);
        else if (enabled && hotButton == which)
            DrawRaised(dc, buttons[i]);
        const CPoint c = buttons[i].CenterPoint();
        const int h = kHalfTriangle;
        // Each glyph is a triangle 4 pixels wide and 2 high about the button's centre, pointing up
        // for the upper button and down for the lower.
        if (which == kUp)
            DrawFilledTriangle(dc, CPoint(c.x - h, c.y + 1), CPoint(c.x + h, c.y + 1), CPoint(c.x, c.y - 1), glyph);
        else
            DrawFilledTriangle(dc, CPoint(c.x - h, c.y - 1), CPoint(c.x + h, c.y - 1), CPoint(c.x, c.y + 1), glyph);
    }
}

}  // namespace TKPPaintThemes
