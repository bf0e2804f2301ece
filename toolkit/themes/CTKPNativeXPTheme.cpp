/*
 * Paints command bars, popups, fields and spin buttons with the operating system's visual styles,
 * through theme handles for the rebar, toolbar, combo box, window and spin classes. Any drawing
 * call falls back to the classic CTKPDefaultTheme drawing when IsThemed is false, and several
 * calls also fall back when a single handle or theme call fails. RefreshMetrics opens those
 * handles and reads the flat-menu setting, the edge colours and the text colours. Until it has
 * run, IsThemed is false and the classic look is drawn. ButtonState and PartState turn control
 * flags into the visual-style state numbers that the drawing calls pass on.
 */
#include "CTKPNativeXPTheme.h"

#include "CTKPCommandBar.h"
#include "CTKPControl.h"
#include <algorithm>

namespace TKPPaintThemes {

namespace {
// The factory that RegisterNativeXPTheme hands to the paint manager; each call allocates a new
// theme object and gives it to the caller.
CTKPPaintManager* CreateNativeXPTheme()
{
    return new CTKPNativeXPTheme();
}

// Short names for system colour indexes, used with GetColor, SetColors, FillAndFrameRect and
// Draw3dRectByIndex.
const int kFace = COLOR_3DFACE, kShadow = COLOR_3DSHADOW, kHighlight = COLOR_3DHIGHLIGHT,
          kDarkShadow = COLOR_3DDKSHADOW, kMenu = COLOR_MENU, kMenuText = COLOR_MENUTEXT,
          kSelection = COLOR_HIGHLIGHT, kSelectionText = COLOR_HIGHLIGHTTEXT, kMenuHighlight = COLOR_MENUHILIGHT,
          kButtonText = COLOR_BTNTEXT;
// Visual-style state numbers returned by ButtonState and PartState; ButtonState also returns 0,
// which its callers treat as "draw nothing".
const int kStateNormal = 1, kStateHot = 2, kStatePressed = 3, kStateDisabled = 4, kStateChecked = 5;
// Pixels by which a popup control's exclude rectangle is narrowed on each side and grown at the
// top and bottom.
const int kPopupExcludeInset = 3;
// Lower bound on the floating caption height; a smaller base measurement is raised to this.
const int kMinFloatingCaption = 15;
const int kFloatingTitleIndent = 5;
// Grippers start 3 px in from the bar's top-left corner and are 3 px thick, e.g. a vertical strip
// spanning x 3..6.
const int kGripperInset = 3, kGripperThickness = 3;
// Width of the drop-down part of a split button, cut from the right edge of its rectangle.
const int kSplitDropWidth = 12;
// Right edge of the dialog-bar gripper, so with the 3 px inset the gripper is 3 px wide (x 3..6).
const int kDialogGripperWidth = 6;
// Separator lines are 2 px thick and drawn 4 px before the control's leading edge.
const int kSeparatorThickness = 2;
const int kSeparatorOffset = 4;
// Frame strips where the visual style gives no size of its own.
const int kThinnestFrame = 1;

// Pressed values 2 and 3 force the pressed look in ButtonState on their own; any other nonzero
// value needs selected as well.
BOOL IsKeyboardPressed(int pressed)
{
    return pressed == 2 || pressed == 3;
}
}  // namespace

// Maps themeNativeXP to CreateNativeXPTheme so the paint manager can build this look.
void RegisterNativeXPTheme()
{
    CTKPPaintManager::RegisterPaintTheme(CTKPPaintManager::themeNativeXP, &CreateNativeXPTheme);
}

// Starting flags; RefreshMetrics replaces m_flatMenus with the system or visual-style setting.
CTKPNativeXPTheme::CTKPNativeXPTheme()
{
    m_fadedIcons = TRUE;
    m_themedStatusBar = TRUE;
    m_themedCheckBox = TRUE;
    m_popupTextColorIndex = kMenuText;
    m_flatMenus = TRUE;
}

// All four checks must pass: both the rebar and toolbar handles are open, the application is
// themed and the theme is active.
BOOL CTKPNativeXPTheme::IsThemed()
{
    return m_themeRebar.Handle() != nullptr && m_themeToolbar.Handle() != nullptr && m_themeRebar.IsAppThemed() &&
           m_themeToolbar.IsThemeActive();
}

// The base runs first so its colours are in place before the overrides below replace some of them.
void CTKPNativeXPTheme::RefreshMetrics()
{
    CTKPDefaultTheme::RefreshMetrics();
    // Each handle is reopened against the main window, or against no window when there is none
    // yet.
    const HWND main = AfxGetMainWnd() != nullptr ? AfxGetMainWnd()->GetSafeHwnd() : nullptr;
    m_themeRebar.OpenThemeData(main, L"REBAR");
    m_themeToolbar.OpenThemeData(main, L"TOOLBAR");
    m_themeComboBox.OpenThemeData(main, L"COMBOBOX");
    m_themeWindow.OpenThemeData(main, L"WINDOW");
    m_themeSpin.OpenThemeData(main, L"SPIN");
    // The system's flat-menu setting first; the visual style's only where the system has none.
    BOOL flat = FALSE;
    // A successful system query is used even when it reports FALSE; the visual-style flag is read
    // only when the query fails.
    if (::SystemParametersInfoW(SPI_GETFLATMENU, 0, &flat, 0))
        m_flatMenus = flat;
    else
        m_flatMenus = m_themeRebar.Handle() != nullptr && m_themeRebar.GetThemeSysBool(kPropertyFlatMenus);
    // Edge colours for non-flat docked bars in FillCommandBar; on a failed lookup they fall back
    // to the system shadow and highlight colours.
    if (FAILED(m_themeRebar.GetThemeColor(kRebarBand, 0, kPropertyEdgeShadow, &m_clrEdgeShadow)))
        m_clrEdgeShadow = GetColor(kShadow);
    if (FAILED(m_themeRebar.GetThemeColor(kRebarBand, 0, kPropertyEdgeHighlight, &m_clrEdgeHighlight)))
        m_clrEdgeHighlight = GetColor(kHighlight);
    COLORREF text = 0;
    // The toolbar style's normal button text colour replaces the button-text slot; on failure the
    // slot keeps the value set by the base.
    if (SUCCEEDED(m_themeToolbar.GetThemeColor(kToolbarButton, kStateNormal, kPropertyTextColor, &text))) {
        const int index = kButtonText;
        SetColors(1, &index, &text);
    }
    // With flat menus, the menu-highlight slot takes the selection colour, so both colours
    // DrawRectangle passes to FillAndFrameRect for popup rows resolve to the same colour.
    if (m_flatMenus) {
        const int index = kMenuHighlight;
        const COLORREF selection = GetColor(kSelection);
        SetColors(1, &index, &selection);
    }
}

// ---- states ----

int CTKPNativeXPTheme::ButtonState(int selected, int pressed, int enabled, int checked, BOOL popuped)
{
    // Disabled controls: checked ones get kStateDisabled, others 0, so nothing is drawn.
    if (!enabled)
        return checked ? kStateDisabled : 0;
    // Precedence for an enabled control: checked and selected, pressed 2 or 3, selected and
    // pressed, or an open popup give pressed; then checked; then selected or pressed alone give
    // hot; e.g. selected=1, checked=0, pressed=0 gives kStateHot.
    if ((checked && selected) || IsKeyboardPressed(pressed) || (selected && pressed) || popuped)
        return kStatePressed;
    if (checked)
        return kStateChecked;
    if (selected || pressed)
        return kStateHot;
    return kStateNormal;
}

// State for combo and spin parts: disabled wins over pressed, and pressed wins over hot.
int CTKPNativeXPTheme::PartState(BOOL enabled, BOOL pressed, BOOL hot)
{
    if (!enabled)
        return kStateDisabled;
    if (pressed)
        return kStatePressed;
    return hot ? kStateHot : kStateNormal;
}

void CTKPNativeXPTheme::DrawRectangle(CDC* dc, CRect rect, int selected, int pressed, int enabled, int checked,
                                      BOOL popuped, int barType, int barPosition)
{
    if (!IsThemed()) {
        CTKPDefaultTheme::DrawRectangle(dc, rect, selected, pressed, enabled, checked, popuped, barType, barPosition);
        return;
    }
    // Unchecked popup rows get only a flat highlight when selected or pressed; checked popup rows
    // fall through to the toolbar button background.
    if (barType == barTypePopup && !checked) {
        if (selected || pressed)
            FillAndFrameRect(dc, rect, kMenuHighlight, kSelection);
        return;
    }
    const int state = ButtonState(selected, pressed, enabled, checked, popuped);
    // State 0 (disabled and unchecked) leaves the background as it is.
    if (state != 0)
        m_themeToolbar.DrawThemeBackground(dc->GetSafeHdc(), kToolbarButton, state, &rect, nullptr);
}

// ---- popup rows ----

CSize CTKPNativeXPTheme::DrawControlPopupParent(CDC* dc, CTKPControl* control, BOOL draw)
{
    // Measuring, and the unthemed case, both use the classic code.
    if (!draw || !IsThemed())
        return CTKPDefaultTheme::DrawControlPopupParent(dc, control, draw);
    // The whole row is highlighted (the classic look marks the text part only).
    const CRect row = control->GetRect();
    // The highlight is painted before the row content so the content lies on top of it.
    if (control->GetSelected() || control->GetPressed())
        DrawRectangle(dc, row, control->GetSelected(), control->GetPressed(), control->GetEnabled(),
                      control->GetChecked(), FALSE, barTypePopup, barPopup);
    // Hot is passed as FALSE because the highlight has already been painted above.
    DrawPopupRow(dc, control, row, FALSE, control->GetEnabled(), control->GetChecked() != 0,
                 GetPopupBarImageSize(control->GetParent()), control->GetExpanded() != 0);
    // The size comes from CTKPPaintManager's version, which skips the classic override's drawing.
    return CTKPPaintManager::DrawControlPopupParent(dc, control, TRUE);
}

CSize CTKPNativeXPTheme::DrawListBoxControl(CDC* dc, CTKPControl* control, CRect rect, BOOL selected, BOOL draw,
                                             CTKPCommandBars* commandBars)
{
    // A null control also takes the classic path.
    if (!draw || control == nullptr || !IsThemed())
        return CTKPDefaultTheme::DrawListBoxControl(dc, control, rect, selected, draw, commandBars);
    // Called with draw FALSE only to get the row size without painting anything.
    const CSize size = CTKPDefaultTheme::DrawListBoxControl(dc, control, rect, selected, FALSE, commandBars);
    // Rows of a list are highlighted as the style's popup rows: the whole row.
    dc->FillSolidRect(rect, GetColor(COLOR_WINDOW));
    if (selected)
        DrawRectangle(dc, rect, selected, FALSE, TRUE, FALSE, FALSE, barTypePopup, barPopup);
    DrawListBoxRowContent(dc, control, rect, selected, PopupImageSize(m_lineHeight, control->GetIconSize()));
    return size;
}

// ---- flat menu bar items ----

BOOL CTKPNativeXPTheme::IsFlatMenuItem(CTKPControl* control) const
{
    // Dereferences control, so it must not be null; true only for a flat, non-popup menu bar while
    // flat menus are on.
    CTKPCommandBar* bar = control->GetParent();
    return m_flatMenus && bar != nullptr && bar->GetType() == barTypeMenuBar && IsFlatBar(bar) &&
           bar->GetPosition() != barPopup;
}

void CTKPNativeXPTheme::DrawControlEntry(CDC* dc, CTKPControl* control)
{
    // A flat menu-bar item is drawn as a plain selection fill with no 3-D edge, and the classic
    // entry drawing is skipped.
    if (IsThemed() && IsFlatMenuItem(control)) {
        if (control->GetSelected() || control->GetPressed() || IsControlPopuped(control))
            dc->FillSolidRect(control->GetRect(), GetColor(kSelection));
        return;
    }
    CTKPDefaultTheme::DrawControlEntry(dc, control);
}

COLORREF CTKPNativeXPTheme::GetControlTextColor(CTKPControl* control)
{
    // Disabled flat items keep the classic text colour even when selected.
    if (IsThemed() && IsFlatMenuItem(control) && control->GetEnabled() &&
        (control->GetSelected() || control->GetPressed() || IsControlPopuped(control)))
        return GetColor(kSelectionText);
    return CTKPDefaultTheme::GetControlTextColor(control);
}

// ---- bars ----

BOOL CTKPNativeXPTheme::DrawRebarBackground(CDC* dc, CRect rect)
{
    // Part 0 and state 0 draw the whole rebar background; a FALSE result tells the caller to fill
    // with the face colour itself.
    return SUCCEEDED(m_themeRebar.DrawThemeBackground(dc->GetSafeHdc(), 0, 0, &rect, nullptr));
}

// Returns the root frame's client rectangle in the window's own coordinates, e.g. a bar 40 px down
// in an 800x600 frame gets (0,-40,800,560); with no root, or when the window is the root, its own
// client rectangle is returned.
CRect CTKPNativeXPTheme::FrameClientIn(CWnd* window)
{
    CRect client;
    window->GetClientRect(&client);
    const HWND hwnd = window->GetSafeHwnd();
    const HWND frame = hwnd != nullptr ? ::GetAncestor(hwnd, GA_ROOT) : nullptr;
    if (frame == nullptr || frame == hwnd)
        return client;
    CRect frameClient;
    ::GetClientRect(frame, &frameClient);
    ::MapWindowPoints(frame, hwnd, reinterpret_cast<POINT*>(&frameClient), 2);
    return frameClient;
}

// The frame-wide rectangle is drawn clipped to the window's client area, so the pattern lines up
// across the dock bars and their bars.
BOOL CTKPNativeXPTheme::DrawFrameRebarBackground(CDC* dc, CWnd* window)
{
    // One background over the whole frame, so the dock bars and the bars on them join up.
    CRect client;
    window->GetClientRect(&client);
    const CRect frame = FrameClientIn(window);
    return SUCCEEDED(m_themeRebar.DrawThemeBackground(dc->GetSafeHdc(), 0, 0, &frame, &client));
}

// Flat menus give a menu-coloured fill with a shadow frame; otherwise an outer face/dark-shadow
// edge and a raised edge 1 px inside it.
void CTKPNativeXPTheme::FillPopupBar(CDC* dc, CTKPCommandBar*, CRect client)
{
    if (m_flatMenus) {
        FillAndFrameRect(dc, client, kMenu, kShadow);
        return;
    }
    dc->FillSolidRect(client, GetColor(kMenu));
    Draw3dRectByIndex(dc, client, kFace, kDarkShadow);
    client.DeflateRect(1, 1);
    DrawRaised(dc, client);
}

// The size of a window frame part; on a failed query, or a size below 1, each side becomes 1 px so
// the strips are never empty.
CSize CTKPNativeXPTheme::FramePartSize(CDC* dc, int part)
{
    SIZE size = {};
    if (FAILED(m_themeWindow.GetThemePartSize(dc->GetSafeHdc(), part, kStateNormal, nullptr, TS_TRUE, &size)))
        size = SIZE{kThinnestFrame, kThinnestFrame};
    return CSize(std::max(static_cast<int>(size.cx), kThinnestFrame), std::max(static_cast<int>(size.cy), kThinnestFrame));
}

// The bottom strip spans the full width and the side strips stop above it, all clamped to the
// client: client (0,0,100,50) with widths 3, 3 and 4 gives bottom y 46..50, left x 0..3 and right
// x 97..100 over y 0..46.
void CTKPNativeXPTheme::FloatingFrameRects(const CRect& client, int leftWidth, int rightWidth, int bottomHeight,
                                           CRect* left, CRect* right, CRect* bottom)
{
    const int bottomTop = std::max(static_cast<int>(client.top), static_cast<int>(client.bottom) - bottomHeight);
    *bottom = CRect(client.left, bottomTop, client.right, client.bottom);
    *left = CRect(client.left, client.top, std::min(static_cast<int>(client.right), static_cast<int>(client.left) + leftWidth),
                  bottomTop);
    *right = CRect(std::max(static_cast<int>(client.left), static_cast<int>(client.right) - rightWidth), client.top,
                   client.right, bottomTop);
}

// The rebar background, or the face colour if it fails, with the small-frame strips drawn over the
// edges.
void CTKPNativeXPTheme::FillFloatingBar(CDC* dc, CRect client)
{
    if (!DrawRebarBackground(dc, client))
        dc->FillSolidRect(client, GetColor(kFace));
    CRect left, right, bottom;
    FloatingFrameRects(client, FramePartSize(dc, kWindowSmallFrameLeft).cx,
                       FramePartSize(dc, kWindowSmallFrameRight).cx, FramePartSize(dc, kWindowSmallFrameBottom).cy,
                       &left, &right, &bottom);
    HDC hdc = dc->GetSafeHdc();
    m_themeWindow.DrawThemeBackground(hdc, kWindowSmallFrameLeft, kStateNormal, &left, nullptr);
    m_themeWindow.DrawThemeBackground(hdc, kWindowSmallFrameRight, kStateNormal, &right, nullptr);
    m_themeWindow.DrawThemeBackground(hdc, kWindowSmallFrameBottom, kStateNormal, &bottom, nullptr);
}

void CTKPNativeXPTheme::FillCommandBar(CDC* dc, CTKPCommandBar* bar)
{
    if (!IsThemed()) {
        CTKPDefaultTheme::FillCommandBar(dc, bar);
        return;
    }
    CRect client;
    bar->GetClientRect(&client);
    const int position = bar->GetPosition();
    // Popup and floating bars have their own fills; the rest are docked bars.
    if (position == barPopup) {
        FillPopupBar(dc, bar, client);
        return;
    }
    if (position == barFloating) {
        FillFloatingBar(dc, client);
        return;
    }
    // Bars docked at the top lie on the rebar background of their dock bar.
    if (position != barTop || !DrawFrameRebarBackground(dc, bar))
        dc->FillSolidRect(client, GetColor(kFace));
    // Non-flat bars get a 1-px edge in the colours read by RefreshMetrics.
    if (!IsFlatBar(bar))
        dc->Draw3dRect(client, m_clrEdgeHighlight, m_clrEdgeShadow);
}

void CTKPNativeXPTheme::FillDockBar(CDC* dc, CWnd* dockBar)
{
    CRect client;
    dockBar->GetClientRect(&client);
    // Dock bars share the frame-wide background so they join the bars that lie on them.
    if (!IsThemed() || !DrawFrameRebarBackground(dc, dockBar))
        dc->FillSolidRect(client, GetColor(kFace));
}

CSize CTKPNativeXPTheme::DrawFloatingBarCaption(CDC* dc, CTKPCommandBar* bar, BOOL draw)
{
    if (!IsThemed())
        return CTKPDefaultTheme::DrawFloatingBarCaption(dc, bar, draw);
    const int position = bar->GetPosition();
    if (position == barFloating) {
        // Measured by CTKPPaintManager without drawing, then raised to at least 15 px.
        CSize size = CTKPPaintManager::DrawFloatingBarCaption(dc, bar, FALSE);
        size.cy = std::max(static_cast<int>(size.cy), kMinFloatingCaption);
        if (draw && dc != nullptr) {
            CRect client;
            bar->GetClientRect(&client);
            const CRect caption(client.left, client.top, client.right, client.top + size.cy);
            // If the style caption fails, CTKPPaintManager draws the caption instead; otherwise
            // the title is drawn over the style caption.
            if (FAILED(m_themeWindow.DrawThemeBackground(dc->GetSafeHdc(), kWindowSmallCaption, kStateNormal,
                                                         &caption, nullptr)))
                CTKPPaintManager::DrawFloatingBarCaption(dc, bar, draw);
            else
                DrawFloatingTitle(dc, bar, caption);
        }
        return size;
    }
    // A {0,0} reservation means this position has no gripper.
    const CSize reservation = GripperReservation(position);
    if (draw && dc != nullptr && reservation != CSize(0, 0)) {
        CRect client;
        bar->GetClientRect(&client);
        const BOOL horizontal = reservation.cx != 0;
        // A nonzero width means a vertical strip, e.g. {6,0} on a 30 px high client gives
        // (3,3,6,27); otherwise a horizontal strip across the top.
        const CRect gripper = horizontal ? CRect(kGripperInset, kGripperInset, kGripperInset + kGripperThickness,
                                                 client.bottom - kGripperInset)
                                         : CRect(kGripperInset, kGripperInset, client.right - kGripperInset,
                                                 kGripperInset + kGripperThickness);
        m_themeRebar.DrawThemeBackground(dc->GetSafeHdc(), horizontal ? kRebarGripper : kRebarGripperVert, 1,
                                         &gripper, nullptr);
    }
    return reservation;
}

void CTKPNativeXPTheme::DrawFloatingTitle(CDC* dc, CTKPCommandBar* bar, CRect caption)
{
    COLORREF colour = 0;
    // The style's caption text colour, or m_captionText when the lookup fails.
    if (FAILED(m_themeWindow.GetThemeColor(kWindowSmallCaption, kStateNormal, kPropertyTextColor, &colour)))
        colour = m_captionText.Effective();
    CFont* oldFont = dc->SelectObject(&m_fontSmallCaption.Font());
    const COLORREF oldColour = dc->SetTextColor(colour);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    // The title is inset 5 px on each side, kept to one line and cut with an ellipsis; the DC's
    // font, colour and mode are restored afterwards.
    caption.DeflateRect(kFloatingTitleIndent, 0);
    dc->DrawText(bar->GetTitle(), caption, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
    dc->SelectObject(oldFont);
}

CSize CTKPNativeXPTheme::DrawDialogBarGripper(CDC* dc, CTKPCommandBar* bar, BOOL draw)
{
    if (!IsThemed())
        return CTKPDefaultTheme::DrawDialogBarGripper(dc, bar, draw);
    // The gripper runs from 3 px down to the height DialogGripperSize gives, at x 3..6.
    const CSize size = DialogGripperSize(m_lineHeight);
    if (draw && dc != nullptr) {
        const CRect gripper(kGripperInset, kGripperInset, kDialogGripperWidth, size.cy);
        m_themeRebar.DrawThemeBackground(dc->GetSafeHdc(), kRebarGripper, 1, &gripper, nullptr);
    }
    return size;
}

CSize CTKPNativeXPTheme::DrawCommandBarSeparator(CDC* dc, CTKPCommandBar* bar, CTKPControl* control, BOOL draw)
{
    // Popup bars keep the classic separators.
    if (!IsThemed() || bar->GetType() == barTypePopup)
        return CTKPDefaultTheme::DrawCommandBarSeparator(dc, bar, control, draw);
    const CSize size(kBarSeparator, kBarSeparator);
    if (!draw)
        return size;
    const CRect rc = control->GetRect();
    const int position = bar->GetPosition();
    // Bars docked left or right get a horizontal line above the control; other bars get a vertical
    // line to its left, e.g. a control with left 50 gives x 46..48.
    const BOOL across = position == barLeft || position == barRight;
    const CRect line = across ? CRect(rc.left, rc.top - kSeparatorOffset, rc.right,
                                      rc.top - kSeparatorOffset + kSeparatorThickness)
                              : CRect(rc.left - kSeparatorOffset, rc.top,
                                      rc.left - kSeparatorOffset + kSeparatorThickness, rc.bottom);
    m_themeToolbar.DrawThemeBackground(dc->GetSafeHdc(), across ? kToolbarSeparatorVert : kToolbarSeparator, 1,
                                       &line, nullptr);
    return size;
}

void CTKPNativeXPTheme::AdjustExcludeRect(CRect& rect, CTKPControl* control, BOOL vertical)
{
    CTKPCommandBar* bar = control != nullptr ? control->GetParent() : nullptr;
    // Only controls on popup bars are adjusted here; for example, a 100x20 rectangle becomes
    // 94x26.
    if (!IsThemed() || bar == nullptr || bar->GetType() != barTypePopup) {
        CTKPDefaultTheme::AdjustExcludeRect(rect, control, vertical);
        return;
    }
    rect.DeflateRect(kPopupExcludeInset, 0);
    rect.InflateRect(0, kPopupExcludeInset);
}

CSize CTKPNativeXPTheme::DrawSpecialControl(CDC* dc, int kind, CTKPControl* control, CTKPCommandBar* bar, BOOL draw,
                                            LPVOID parameter)
{
    // Expand buttons use the generic drawing whenever the toolbar style is open and the
    // application is themed, without the full IsThemed test.
    if ((kind == specialExpandButton || kind == specialHiddenItemsExpand) && m_themeToolbar.Handle() != nullptr &&
        m_themeToolbar.IsAppThemed())
        return CTKPPaintManager::DrawSpecialControl(dc, kind, control, bar, draw, parameter);
    return CTKPDefaultTheme::DrawSpecialControl(dc, kind, control, bar, draw, parameter);
}

// ---- split buttons, fields and spins ----

void CTKPNativeXPTheme::DrawSplitButtonFrame(CDC* dc, CTKPControl* control, CRect rect)
{
    if (!IsThemed()) {
        CTKPDefaultTheme::DrawSplitButtonFrame(dc, control, rect);
        return;
    }
    const BOOL popuped = IsControlPopuped(control);
    const int checked = control->GetChecked();
    int state = ButtonState(control->GetSelected(), control->GetPressed(), control->GetEnabled(), checked, popuped);
    // Any checked state other than pressed is shown as kStateChecked.
    if (checked && state != kStatePressed)
        state = kStateChecked;
    if (state == 0)
        return;
    // The rightmost 12 px are the drop part, which shows the pressed state while its popup is
    // open.
    const CRect command(rect.left, rect.top, rect.right - kSplitDropWidth, rect.bottom);
    const CRect drop(rect.right - kSplitDropWidth, rect.top, rect.right, rect.bottom);
    HDC hdc = dc->GetSafeHdc();
    m_themeToolbar.DrawThemeBackground(hdc, kToolbarSplitButton, state, &command, nullptr);
    m_themeToolbar.DrawThemeBackground(hdc, kToolbarSplitDropDown, popuped ? kStatePressed : state, &drop, nullptr);
}

void CTKPNativeXPTheme::DrawComboDropButton(CDC* dc, CRect rect, BOOL pressed, BOOL hot, BOOL enabled)
{
    if (!IsThemed() || m_themeComboBox.Handle() == nullptr) {
        CTKPDefaultTheme::DrawComboDropButton(dc, rect, pressed, hot, enabled);
        return;
    }
    // The whole rectangle is the drop button; PartState chooses disabled, pressed, hot or normal.
    m_themeComboBox.DrawThemeBackground(dc->GetSafeHdc(), kComboDropButton, PartState(enabled, pressed, hot), &rect,
                                        nullptr);
}

void CTKPNativeXPTheme::DrawEditFieldFrame(CDC* dc, CRect rect, BOOL enabled, BOOL focused, int pressed)
{
    COLORREF border = 0;
    // Any missing handle or failed border-colour lookup takes the classic frame; otherwise a 1-px
    // frame in the style's border colour.
    if (!IsThemed() || m_themeComboBox.Handle() == nullptr ||
        FAILED(m_themeComboBox.GetThemeColor(0, enabled ? kStateNormal : kStateDisabled, kPropertyBorderColor,
                                             &border))) {
        CTKPDefaultTheme::DrawEditFieldFrame(dc, rect, enabled, focused, pressed);
        return;
    }
    dc->Draw3dRect(rect, border, border);
}

void CTKPNativeXPTheme::DrawEditSpinButtons(CDC* dc, CRect rect, int hotButton, int pressedButton, BOOL enabled)
{
    if (!IsThemed() || m_themeSpin.Handle() == nullptr) {
        CTKPDefaultTheme::DrawEditSpinButtons(dc, rect, hotButton, pressedButton, enabled);
        return;
    }
    // The up button takes the top half; an odd height gives the extra pixel to the down button,
    // e.g. height 21 gives up 10 and down 11.
    const int middle = rect.top + rect.Height() / 2;
    const CRect up(rect.left, rect.top, rect.right, middle), down(rect.left, middle, rect.right, rect.bottom);
    const int kUp = 1, kDown = 2;   // the buttons as the edit numbers them
    HDC hdc = dc->GetSafeHdc();
    m_themeSpin.DrawThemeBackground(hdc, kSpinUp, PartState(enabled, pressedButton == kUp, hotButton == kUp), &up,
                                    nullptr);
    m_themeSpin.DrawThemeBackground(hdc, kSpinDown, PartState(enabled, pressedButton == kDown, hotButton == kDown),
                                    &down, nullptr);
}

}  // namespace TKPPaintThemes
