// CTKPRibbonTheme: controls: joined segments of the controls of a group that joins them, split
// buttons, spin buttons, popup highlights, the popup-bar frame, rectangle text colours and the
// keyboard tips (the ribbon itself is drawn in CTKPRibbonTheme.cpp).
#include "CTKPRibbonTheme.h"
#include "CTKPRibbonControlSystemPopupBarButton.h"
#include "CTKPCommandBar.h"
#include "CTKPCommandBarKeyboardTip.h"
#include "CTKPControl.h"
#include "CTKPControlPopup.h"
#include "CTKPFontDC.h"
#include "CTKPOffice2007Image.h"
#include "CTKPRibbonBar.h"
#include "CTKPRibbonGroup.h"
#include "CTKPRibbonGroupPopupToolBar.h"
#include "CTKPRibbonGroups.h"
#include "CTKPRibbonTab.h"
#include "CTKPRibbonTabPopupToolBar.h"
#include <algorithm>
#include <vector>

namespace TKPPaintThemes {

namespace {
// Spin halves are stretched over their rectangles without sizing margins.
const CRect kNoMargins(0, 0, 0, 0);
// Sizing margins for joined segments and split-button parts, so their two-pixel edges keep their
// size when the picture is stretched.
const CRect kPartMargins(2, 2, 2, 2);
// Sizing margins for the popup highlight, checked-item and popup-frame pictures.
const CRect kFrameMargins(4, 4, 4, 4);
// The height of one state in a joined-segment picture; DrawControlEntry divides the picture's
// height by it to count states, so a 154-pixel picture gives 7.
const int kSegmentCell = 22;
const int kJoinedStates = 7;
const int kSplitStates = 6;
const int kSpinStates = 10;
const int kCheckedItemStates = 2;
// Tip labels are drawn on one line, centred both ways in the tip's client area.
const UINT kTipFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;   // 0x25


// Returns the first group in the collection whose layout items hold the control. A null collection
// ends the loop before GetCount is called, and the function returns null.
CTKPRibbonGroup* FindGroupIn(CTKPRibbonGroups* groups, const CTKPControl* control)
{
    // Looks the group up again on each pass, so no group pointer is kept between controls.
    for (int g = 0; groups != nullptr && g < groups->GetCount(); ++g) {
        for (const CTKPRibbonGroup::LayoutItem& item : groups->GetAt(g)->GetLayoutItems()) {
            if (item.control == control)
                return groups->GetAt(g);
        }
    }
    // The control is in none of the groups, so it is drawn unjoined.
    return nullptr;
}

// The group a control is laid out in: on the ribbon, in a group popup or in a tab popup.
CTKPRibbonGroup* FindGroupOf(CTKPControl* control)
{
    // Each kind of parent bar reaches the group in its own way. Any other parent gives null, so
    // the control is drawn as an ordinary button.
    CTKPCommandBar* bar = control->GetParent();
    if (auto* ribbon = dynamic_cast<CTKPRibbonBar*>(bar))
        return ribbon->FindControlGroup(control);
    if (auto* popup = dynamic_cast<CTKPRibbonGroupPopupToolBar*>(bar)) {
        // A group popup works on a copy of the group. The control counts only when that copy's
        // layout holds it.
        CTKPRibbonGroup* group = popup->GetGroupCopy();
        if (group == nullptr)
            return nullptr;
        for (const CTKPRibbonGroup::LayoutItem& item : group->GetLayoutItems()) {
            if (item.control == control)
                return group;
        }
        return nullptr;
    }
    // A tab popup searches every group of its tab copy; without a copy there is no group.
    if (auto* tabPopup = dynamic_cast<CTKPRibbonTabPopupToolBar*>(bar))
        return tabPopup->GetTabCopy() != nullptr ? FindGroupIn(tabPopup->GetTabCopy()->GetGroups(), control) : nullptr;
    return nullptr;
}

// A control starts a run when it begins a group or a row (a wrap, or a place below or left of
// the previous visible control).
BOOL StartsRun(CTKPControl* control, CTKPControl* previous)
{
    // With no previous visible control, the control begins a run. A begin-group mark, a wrap or
    // the wrap-row flag also begins one.
    if (previous == nullptr || control->GetBeginGroup() || control->GetWrap() ||
        (control->GetFlags() & tkpFlagWrapRow) != 0)
        return TRUE;
    // Geometry test. With the previous control at (10, 0), a control at (40, 0) continues the run.
    // One at (10, 22) has a different top, and one at (0, 0) lies further left, so each of those
    // starts a new run.
    const CRect rect = control->GetRect(), before = previous->GetRect();
    return rect.top != before.top || rect.left < before.left;
}
}  // namespace

// ---- joined segments ----

CTKPRibbonTheme::RunPlace CTKPRibbonTheme::FindRunPlace(CTKPControl* control)
{
    // All FALSE by default. A control outside a joining group is not joined and keeps its ordinary
    // picture.
    RunPlace place = {FALSE, FALSE, FALSE};
    CTKPRibbonGroup* group = control != nullptr ? FindGroupOf(control) : nullptr;
    if (group == nullptr || !group->IsControlsGrouping())
        return place;
    // Only controls that are visible and not hidden in the layout count, so a hidden neighbour
    // neither breaks nor ends a run.
    std::vector<CTKPControl*> visible;
    for (const CTKPRibbonGroup::LayoutItem& item : group->GetLayoutItems()) {
        if (!item.hidden && item.control != nullptr && item.control->IsVisible())
            visible.push_back(item.control);
    }
    // A control missing from the visible list, for example one that is itself hidden, is treated
    // as unjoined.
    const auto at = std::find(visible.begin(), visible.end(), control);
    if (at == visible.end())
        return place;
    const size_t index = static_cast<size_t>(at - visible.begin());
    place.joined = TRUE;
    // The previous visible control decides whether this one starts a run.
    place.startsRun = StartsRun(control, index > 0 ? visible[index - 1] : nullptr);
    // The last visible control always ends its run. Any other control ends its run when its
    // successor starts a new one.
    place.nextStartsRun = index + 1 >= visible.size() || StartsRun(visible[index + 1], control);
    return place;
}

// Examples: starting a run with a successor that continues it gives the left piece. Starting and
// ending at once gives a single piece. Neither starting nor ending gives the centre piece.
CTKPRibbonTheme::Segment CTKPRibbonTheme::ClassifySegment(BOOL startsRun, BOOL nextStartsRun)
{
    if (startsRun)
        return nextStartsRun ? kSegmentSingle : kSegmentLeft;
    return nextStartsRun ? kSegmentRight : kSegmentCenter;
}

LPCWSTR CTKPRibbonTheme::SegmentPictureName(Segment segment)
{
    switch (segment) {
    case kSegmentSingle:
        return L"TOOLBARBUTTONSSPECIALSINGLE";
    case kSegmentLeft:
        return L"TOOLBARBUTTONSSPECIALLEFT";
    case kSegmentRight:
        return L"TOOLBARBUTTONSSPECIALRIGHT";
    // Reached only by kSegmentCenter.
    default:
        return L"TOOLBARBUTTONSSPECIALCENTER";
    }
}

// Priority runs disabled, then open, then pressed, then checked, then hot. For example, an
// enabled, checked, selected and unpressed control gives 5.
int CTKPRibbonTheme::SegmentState(BOOL enabled, int selected, int pressed, int checked, BOOL popuped)
{
    const int kIdle = 0, kHot = 1, kPressed = 2, kOpen = 3, kChecked = 4, kCheckedHot = 5, kDisabled = 6;
    if (!enabled)
        return kDisabled;
    if (popuped)
        return kOpen;
    if (pressed != 0)
        return kPressed;
    if (checked != 0)
        return selected != 0 ? kCheckedHot : kChecked;
    return selected != 0 ? kHot : kIdle;
}

void CTKPRibbonTheme::DrawControlEntry(CDC* dc, CTKPControl* control)
{
    // A bottom-band button of the system popup has its picture drawn already.
    if (dynamic_cast<CTKPRibbonControlSystemPopupBarButton*>(control) != nullptr && HasSystemMenuButtonPicture())
        return;
    // When the control is not joined, no picture is loaded and the ordinary drawing below is used.
    const RunPlace place = FindRunPlace(control);
    CTKPOffice2007Image* image =
        place.joined ? LoadImage(SegmentPictureName(ClassifySegment(place.startsRun, place.nextStartsRun))) : nullptr;
    if (image == nullptr) {
        // On the composited caption, the glass picture is tried first. The base theme draws when
        // that gives FALSE, and it draws every control that is not on the caption.
        if (!(control->IsOnDwmCaption() && DrawButtonOnGlass(dc, control)))
            CTKPOffice2007Theme::DrawControlEntry(dc, control);
        return;
    }
    // The state count comes from the picture itself; the minimum of 1 keeps a picture shorter than
    // one cell drawable. The state is then clamped, so a picture with fewer than seven states
    // shows its last one for any higher state.
    const int states = std::max(1, image->GetHeight() / kSegmentCell);
    const int state = SegmentState(control->GetEnabled(), control->GetSelected(), control->GetPressed(),
                                   control->GetChecked(), IsControlPopuped(control));
    DrawKeyedImage(image, dc, control->GetRect(), std::min(state, states - 1), states, kPartMargins);
}

// A button on the composited caption (the quick-access bar above the ribbon): its picture with
// an alpha channel, so the glass does not show through it.
BOOL CTKPRibbonTheme::DrawButtonOnGlass(CDC* dc, CTKPControl* control)
{
    // Disabled controls and states with no background give -1. This returns FALSE, so
    // DrawControlEntry falls back to the base theme.
    const int kStates = 4;
    const int state = control->GetEnabled() ? ButtonPictureState(control->GetSelected(), control->GetPressed(),
                                                                  control->GetChecked(), IsControlPopuped(control))
                                            : -1;
    if (state < 0)
        return FALSE;
    const CRect rect = control->GetRect();
    // The 22-pixel or 50-pixel button picture is chosen by the control's height, with 8-pixel
    // sizing margins.
    return DrawPictureOnGlass(dc, ButtonPictureName(rect.Height()), rect, state, kStates, CRect(8, 8, 8, 8), TRUE);
}

// ---- split buttons ----

CTKPRibbonTheme::SplitStates CTKPRibbonTheme::SplitPartStates(BOOL enabled, int selected, int pressed, int checked,
                                                              BOOL popuped, BOOL dropPressed)
{
    // Example: pressed on the arrow gives command 5 and drop 1. Checked but not hot gives command
    // 3 and no drop picture, so only the command half shows.
    const int kNone = -1, kHot = 0, kPressed = 1, kOpen = 2, kChecked = 3, kCheckedHot = 4, kBeside = 5;
    if (!enabled)
        return {kNone, kNone};
    if (popuped)
        return {kBeside, kOpen};
    if (pressed != 0)
        return dropPressed ? SplitStates{kBeside, kPressed} : SplitStates{kPressed, kBeside};
    if (checked != 0)
        return selected != 0 ? SplitStates{kCheckedHot, kHot} : SplitStates{kChecked, kNone};
    return selected != 0 ? SplitStates{kHot, kHot} : SplitStates{kNone, kNone};
}

// The joined pictures also show idle and disabled parts; a part beside a pressed or open one
// shows hot.
int CTKPRibbonTheme::JoinedFromSplitState(int splitState, BOOL enabled)
{
    const int kIdle = 0, kDisabled = 6;
    // Maps the split states hot, pressed, open, checked, checked-hot and beside to joined states
    // 1, 2, 3, 4, 5 and 1.
    static const int kJoined[kSplitStates] = {1, 2, 3, 4, 5, 1};
    if (!enabled)
        return kDisabled;
    // -1 (nothing to draw) and any out-of-range value show the idle joined picture, because joined
    // parts are always drawn.
    return splitState < 0 || splitState >= kSplitStates ? kIdle : kJoined[splitState];
}

COLORREF CTKPRibbonTheme::SplitTextColor(BOOL enabled)
{
    return enabled ? kSplitText : kSplitDisabledText;
}

COLORREF CTKPRibbonTheme::GetSplitButtonTextColor(CTKPControl* control)
{
    // The arrow part may be usable while the command is not: those values keep the text enabled.
    const int disabledValue = control->GetEffectiveStyle() == tkpButtonIconAboveCaption ? 3 : 4;
    // A raw value of 0 counts as disabled, as does the style's own value: 3 for icon-above-caption
    // buttons and 4 for every other style.
    const int raw = control->GetEnabledState();
    return SplitTextColor(raw != 0 && raw != disabledValue);
}

void CTKPRibbonTheme::DrawSplitButtonFrame(CDC* dc, CTKPControl* control, CRect rect)
{
    CRect command = rect, drop = rect;
    // An icon-above-caption button splits horizontally: the drop part starts at the bottom of the
    // command rectangle.
    if (control->GetEffectiveStyle() == tkpButtonIconAboveCaption) {
        command = GetSplitButtonCommandRect(control);
        drop.top = command.bottom;
    } else {
        // Every other style takes the rightmost m_toolBarSplitArrowWidth pixels as the drop part.
        drop.left = rect.right - m_toolBarSplitArrowWidth;
        command.right = drop.left;
    }
    const BOOL enabled = control->GetEnabled();
    const auto* popup = dynamic_cast<const CTKPControlPopup*>(control);
    // Only a popup control can report its arrow as pressed. For any other control, a press counts
    // as pressing the command part.
    const BOOL dropPressed = popup != nullptr && popup->GetPressedPart() == CTKPControlPopup::kPartArrow;
    const SplitStates states = SplitPartStates(enabled, control->GetSelected(), control->GetPressed(),
                                               control->GetChecked(), IsControlPopuped(control), dropPressed);
    const RunPlace place = FindRunPlace(control);
    CTKPOffice2007Image *commandImage = nullptr, *dropImage = nullptr;
    // Joined parts depend on the run place. The command part is the left piece when it starts a
    // run, and the drop part is the right piece when the run ends after it.
    if (place.joined) {
        commandImage = LoadImage(place.startsRun ? L"TOOLBARBUTTONSSPECIALSPLITLEFT" : L"TOOLBARBUTTONSSPECIALSPLITCENTER");
        dropImage = LoadImage(place.nextStartsRun ? L"TOOLBARBUTTONSSPECIALSPLITDROPDOWNRIGHT"
                                                  : L"TOOLBARBUTTONSSPECIALSPLITDROPDOWNCENTER");
    } else {
        // Unjoined split buttons pick the 50-pixel pictures from a height of 33 on, and the
        // 22-pixel ones below that.
        const BOOL large = rect.Height() >= kLargeButtonHeight;
        commandImage = LoadImage(large ? L"TOOLBARBUTTONSSPLIT50" : L"TOOLBARBUTTONSSPLIT22");
        dropImage = LoadImage(large ? L"TOOLBARBUTTONSSPLITDROPDOWN50" : L"TOOLBARBUTTONSSPLITDROPDOWN22");
    }
    // Both part pictures are needed. If either is missing, the base theme draws the whole frame
    // instead.
    if (commandImage == nullptr || dropImage == nullptr) {
        CTKPOffice2007Theme::DrawSplitButtonFrame(dc, control, rect);
        return;
    }
    // Joined pictures have seven states and are always drawn, including idle and disabled. This
    // keeps the run of neighbours unbroken.
    if (place.joined) {
        DrawKeyedImage(commandImage, dc, command, JoinedFromSplitState(states.command, enabled), kJoinedStates,
                  kPartMargins);
        DrawKeyedImage(dropImage, dc, drop, JoinedFromSplitState(states.drop, enabled), kJoinedStates, kPartMargins);
    } else {
        // Unjoined parts with state -1 are skipped, so an idle button shows no background.
        if (states.command >= 0)
            DrawKeyedImage(commandImage, dc, command, states.command, kSplitStates, kPartMargins);
        if (states.drop >= 0)
            DrawKeyedImage(dropImage, dc, drop, states.drop, kSplitStates, kPartMargins);
    }
    // The arrow glyph is drawn last, over the drop picture, in the split text colour.
    DrawDropDownArrowGlyph(dc, drop, enabled, SplitTextColor(enabled));
}

// ---- text colours ----

COLORREF CTKPRibbonTheme::GetRectangleTextColor(int selected, int pressed, int enabled, int checked, BOOL popuped,
                                                int barType, int)
{
    // Only an enabled, idle control on a menu bar uses the menu-bar text colour. Popup bars use
    // menu text and every other bar uses bar text. The bar position is ignored.
    if (barType == barTypeMenuBar && enabled && selected == 0 && pressed == 0 && checked == 0 && !popuped)
        return m_clrMenuBarText;
    if (barType == barTypePopup)
        return GetColor(enabled ? kMenuText : kDisabledMenuText);
    return GetColor(enabled ? kBarText : kDisabledBarText);
}

// ---- spin buttons ----

int CTKPRibbonTheme::SpinState(BOOL upHalf, int hotButton, int pressedButton, BOOL enabled)
{
    // Example: for the up half with the down half hot, neither test matches the up half, but a hot
    // button exists, so the up half gets 3. A pressed down half gives 5 + 2 = 7.
    const int kHot = 1, kPressed = 2, kBeside = 3, kDisabled = 4, kDownFirst = 5;
    const int first = upHalf ? 0 : kDownFirst;
    const int half = upHalf ? kSpinUp : kSpinDown;
    if (!enabled)
        return first + kDisabled;
    if (pressedButton == half)
        return first + kPressed;
    if (hotButton == half)
        return first + kHot;
    if (pressedButton != kSpinNone || hotButton != kSpinNone)
        return first + kBeside;
    return first;
}

void CTKPRibbonTheme::DrawEditSpinButtons(CDC* dc, CRect rect, int hotButton, int pressedButton, BOOL enabled)
{
    CTKPOffice2007Image* image = LoadImage(L"TOOLBARBUTTONSPIN");
    if (image == nullptr) {
        CTKPOffice2007Theme::DrawEditSpinButtons(dc, rect, hotButton, pressedButton, enabled);
        return;
    }
    // The spin strip is the rightmost 17 pixels of the rectangle, clamped to the rectangle's left
    // edge when the rectangle is narrower.
    const CRect spin(std::max(rect.left, rect.right - kSpinWidth), rect.top, rect.right, rect.bottom);
    // Integer halving gives an odd height's extra pixel to the lower half. A height of 21 splits
    // into 10 and 11.
    const int middle = spin.top + spin.Height() / 2;
    DrawKeyedImage(image, dc, CRect(spin.left, spin.top, spin.right, middle),
              SpinState(TRUE, hotButton, pressedButton, enabled), kSpinStates, kNoMargins);
    DrawKeyedImage(image, dc, CRect(spin.left, middle, spin.right, spin.bottom),
              SpinState(FALSE, hotButton, pressedButton, enabled), kSpinStates, kNoMargins);
}

// ---- popup bars ----

LPCWSTR CTKPRibbonTheme::PopupHighlightName(int height, BOOL enabled)
{
    // Rows shorter than 33 pixels take the 22-pixel highlight; taller rows take the 54-pixel one.
    if (height < kLargeButtonHeight)
        return enabled ? L"MENUSELECTEDITEM22" : L"MENUSELECTEDDISABLEDITEM22";
    return enabled ? L"MENUSELECTEDITEM54" : L"MENUSELECTEDDISABLEDITEM54";
}

// A highlighted row, or the icon box of a checked item (the upper picture when enabled).
BOOL CTKPRibbonTheme::DrawPopupRectangle(CDC* dc, CRect rect, int selected, int enabled, int checked)
{
    // Selection takes priority over checking. A missing picture makes DrawKeyedImage return FALSE,
    // which the caller sees as nothing drawn.
    if (selected != 0)
        return DrawKeyedImage(LoadImage(PopupHighlightName(rect.Height(), enabled)), dc, rect, 0, 1, kFrameMargins);
    // The checked-item picture has two states: 0 when enabled and 1 when disabled.
    if (checked != 0)
        return DrawKeyedImage(LoadImage(L"MENUCHECKEDITEM"), dc, rect, enabled ? 0 : 1, kCheckedItemStates, kFrameMargins);
    return FALSE;
}

BOOL CTKPRibbonTheme::FillPopupBarFrame(CDC* dc, CTKPCommandBar* bar)
{
    // Only bars positioned as popups get the frame picture. Other bars return FALSE so the caller
    // fills them.
    if (bar->GetPosition() != barPopup)
        return FALSE;
    CRect client;
    bar->GetClientRect(&client);
    // Without the frame picture, the gap next to the opening control is not filled here either.
    if (!DrawKeyedImage(LoadImage(L"POPUPBARFRAME"), dc, client, 0, 1, kFrameMargins))
        return FALSE;
    // Where the popup touches the control that opened it, both read as one shape.
    FillPopupGap(dc, bar, kMenuBack);
    return TRUE;
}

BOOL CTKPRibbonTheme::DrawPopupFramePicture(CDC* dc, CRect client)
{
    // Falls back to the ordinary popup frame, and returns FALSE only when neither picture exists.
    CTKPOffice2007Image* image = LoadImage(L"MOREPOPUPBARFRAME");
    if (image == nullptr)
        image = LoadImage(L"POPUPBARFRAME");
    return DrawKeyedImage(image, dc, client, 0, 1, kFrameMargins);
}

// Popups open against the control as it was laid out.
void CTKPRibbonTheme::AdjustExcludeRect(CRect&, CTKPControl*, BOOL)
{
}

// ---- keyboard tips ----

CTKPRibbonTheme::TipColors CTKPRibbonTheme::GetTipColors() const
{
    // Each colour has a default that is used when the store's "Ribbon" section lacks the entry.
    static const wchar_t kSection[] = L"Ribbon";
    return {Read(kSection, L"TooltipLight", RGB(255, 255, 255)), Read(kSection, L"TooltipDark", RGB(228, 229, 240)),
            Read(kSection, L"TooltipBorder", RGB(118, 118, 118))};
}

// A light-to-dark tip with a border and its label; in region mode the tip window loses one pixel
// at each corner.
void CTKPRibbonTheme::DrawKeyboardTip(CDC* dc, CTKPCommandBarKeyboardTip* tip, BOOL setRegion)
{
    // A tip without a window is neither shaped nor painted.
    if (tip == nullptr || tip->GetSafeHwnd() == nullptr)
        return;
    CRect client;
    tip->GetClientRect(&client);
    // Region mode only shapes the window and paints nothing. The window owns the new region.
    if (setRegion) {
        ApplyPopupRegion(tip->GetSafeHwnd(), client.Width(), client.Height());
        return;
    }
    if (dc == nullptr)
        return;
    const TipColors colours = GetTipColors();
    // Fills the tip light to dark, then frames it in the border colour over the fill's outer
    // pixels.
    GradientFill(dc, client, colours.light, colours.dark, FALSE);
    dc->Draw3dRect(client, colours.border, colours.border);
    // The tip label uses the status-bar font, selected into the DC.
    CTKPFontDC font(dc, &m_fontStatus.Font());
    dc->SetBkMode(TRANSPARENT);
    // The tip's enabled flag chooses the system button-text colour or the grey-text colour for the
    // label.
    dc->SetTextColor(GetColor(tip->m_bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    dc->DrawText(tip->m_strTip, client, kTipFormat);
}

}  // namespace TKPPaintThemes
