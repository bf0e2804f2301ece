// CTKPOffice2003Theme: drawing.
#include "CTKPOffice2003Theme.h"

#include "CTKPCommandBar.h"
#include "CTKPControl.h"
#include "CTKPControls.h"
#include "CTKPDrawHelpers.h"
#include "CTKPPenDC.h"

#include <algorithm>

namespace TKPPaintThemes {

namespace {
// Passed as the fill index when a gradient has already painted the rectangle, so that only the
// frame index is applied.
const int kNone = -1;
// The dock gradient always spans at least half the full-screen width (see DockGradientRect).
const int kFullScreenDivisor = 2;

BOOL IsSideDocked(int position)
{
    return position == CTKPPaintManager::barLeft || position == CTKPPaintManager::barRight;
}

BOOL IsTopOrBottom(int position)
{
    return position == CTKPPaintManager::barTop || position == CTKPPaintManager::barBottom;
}

// The control-bar style of a dock bar (its alignment and border bits), else its window style.
DWORD BarStyle(CWnd* window)
{
    // Returns 0 for no window or no handle. Control bars give their bar style bits; any other
    // window gives its GWL_STYLE.
    if (window == nullptr)
        return 0;
    if (window->IsKindOf(RUNTIME_CLASS(CControlBar)))
        return static_cast<CControlBar*>(window)->GetBarStyle();
    return window->GetSafeHwnd() != nullptr ? static_cast<DWORD>(::GetWindowLongW(window->GetSafeHwnd(), GWL_STYLE)) : 0;
}
}

BOOL CTKPOffice2003Theme::IsRightDockStyle(DWORD style)
{
    const DWORD kAlignRight = 0x4000, kBorderLeft = 0x0100;
    // Either bit alone is enough to count as right-docked.
    return (style & (kAlignRight | kBorderLeft)) != 0;
}

// Keeps the client's left, top and bottom and widens it to at least half the screen. For example,
// a 300-pixel client with a full-screen width of 1280 gives a 640-pixel rectangle, so narrow bars
// show only the start of the gradient.
CRect CTKPOffice2003Theme::DockGradientRect(const CRect& client, int fullScreenWidth)
{
    return CRect(client.left, client.top, client.left + std::max<int>(client.Width(), fullScreenWidth / kFullScreenDivisor),
                 client.bottom);
}

void CTKPOffice2003Theme::FillGradient(CDC* dc, CRect rect, const CTKPPaintManagerColorGradient& gradient,
                                       BOOL horizontal, LPCRECT clip)
{
    DrawHelpers().FillGradientSplit(dc, rect, gradient, horizontal, clip);
}

// Right-docked dock bars get a flat fill in the gradient's end colour. All others get the
// horizontal dock gradient, clipped to the client area.
void CTKPOffice2003Theme::FillDockBar(CDC* dc, CWnd* dockBar)
{
    CRect client;
    dockBar->GetClientRect(&client);
    if (IsRightDockStyle(BarStyle(dockBar))) {
        dc->FillSolidRect(client, m_grcDock.End().Effective());
        return;
    }
    FillGradient(dc, DockGradientRect(client, GetSystemMetrics(SM_CXFULLSCREEN)), m_grcDock, TRUE, &client);
}

// Uses fixed offsets from 0, so the client rectangle must come from GetClientRect, whose origin is
// always 0,0.
void CTKPOffice2003Theme::SetCornerPixels(CDC* dc, const CRect& client, COLORREF colour)
{
    dc->SetPixel(2, 2, colour);
    dc->SetPixel(client.right - 2, 2, colour);
    dc->SetPixel(2, client.bottom - 2, colour);
    dc->SetPixel(client.right - 2, client.bottom - 2, colour);
}

// Maps the parent's window rectangle into the bar's client coordinates so the gradient starts at
// the parent's left edge. For example, a bar 150 pixels into its dock gets a gradient starting at
// x = -150, which continues the dock's colours behind it. With no parent, the bar's own client
// area is used.
void CTKPOffice2003Theme::FillParentDockGradient(CDC* dc, CTKPCommandBar* bar, const CRect& client)
{
    CWnd* parent = bar->GetParent();
    CRect area = client;
    if (parent != nullptr && parent->GetSafeHwnd() != nullptr) {
        parent->GetWindowRect(&area);
        bar->ScreenToClient(&area);
    }
    FillGradient(dc, DockGradientRect(area, GetSystemMetrics(SM_CXFULLSCREEN)), m_grcDock, TRUE, &client);
}

// Looks only at the first visible control and returns one past its bottom (horizontal bars) or its
// right edge (vertical bars). When there are no controls or none is visible, it returns the
// fallback.
int CTKPOffice2003Theme::FirstRowEdge(CTKPCommandBar* bar, BOOL horizontal, int fallback) const
{
    CTKPControls* controls = bar->GetControls();
    for (int i = 0; controls != nullptr && i < controls->GetCount(); ++i) {
        CTKPControl* control = controls->GetControlAt(i);
        if (control->IsVisible()) {
            const CRect rect = control->GetRect();
            return horizontal ? rect.bottom + 1 : rect.right + 1;
        }
    }
    return fallback;
}

// Paints the docked toolbar background in layers: the face colour, then the dock background behind
// it, then the toolbar band with rounded ends, then the shadow line. SaveDC and RestoreDC confine
// the clip changes to this call.
void CTKPOffice2003Theme::FillDockedToolBar(CDC* dc, CTKPCommandBar* bar, const CRect& client, BOOL horizontal)
{
    dc->FillSolidRect(client, GetColor(COLOR_3DFACE));
    const BOOL rightDock = IsRightDockStyle(BarStyle(bar->GetParent()));
    // A vertical bar in a right dock matches FillDockBar's flat end colour. Any other bar
    // continues the parent's dock gradient.
    if (!horizontal && rightDock)
        dc->FillSolidRect(client, m_grcDock.End().Effective());
    else
        FillParentDockGradient(dc, bar, client);
    // The band leaves the first 3 pixels of the bar (the gripper's side) and its own four corner
    // pixels (rounded ends) to the dock gradient behind it; the edge line lies inside the clip.
    const int kRoundInset = 3;
    const CRect band = horizontal ? CRect(client.left + kRoundInset, client.top + 1, client.right, client.bottom - 1)
                                  : CRect(client.left + 1, client.top + kRoundInset, client.right - 1, client.bottom);
    const int saved = dc->SaveDC();
    if (horizontal)
        dc->ExcludeClipRect(client.left, client.top, client.left + kRoundInset, client.bottom);
    else
        dc->ExcludeClipRect(client.left, client.top, client.right, client.top + kRoundInset);
    ExcludeCornerPixels(dc, band);
    const COLORREF end = m_grcToolBar.End().Effective();
    if (horizontal) {
        // The min stops the gradient from running past the band when the first row reaches lower
        // than the band. For example, a band of 1..25 with the first control's bottom at 21 gives
        // a gradient over 1..22 and the end colour over 22..25.
        const int edge = std::min<int>(FirstRowEdge(bar, TRUE, band.bottom), band.bottom);
        FillGradient(dc, CRect(band.left, band.top, band.right, edge), m_grcToolBar, FALSE);
        dc->FillSolidRect(CRect(band.left, edge, band.right, band.bottom), end);
        // The shadow line starts 5 pixels in and stops 2 short of the right edge.
        HorizontalLine(dc, client.left + 5, client.bottom - 1, client.right - 2, m_clrToolbarShadow.Effective());
    } else {
        const int edge = std::min<int>(FirstRowEdge(bar, FALSE, band.right), band.right);
        FillGradient(dc, CRect(band.left, band.top, edge, band.bottom), m_grcToolBar, TRUE);
        dc->FillSolidRect(CRect(edge, band.top, band.right, band.bottom), end);
        VerticalLine(dc, client.right - 1, client.top + 5, client.bottom - 2, m_clrToolbarShadow.Effective());
    }
    dc->RestoreDC(saved);
}

// Each call adds four 1 x 1 exclusions that last until the DC is restored, so callers wrap it in
// SaveDC and RestoreDC.
void CTKPOffice2003Theme::ExcludeCornerPixels(CDC* dc, const CRect& rect)
{
    dc->ExcludeClipRect(rect.left, rect.top, rect.left + 1, rect.top + 1);
    dc->ExcludeClipRect(rect.right - 1, rect.top, rect.right, rect.top + 1);
    dc->ExcludeClipRect(rect.left, rect.bottom - 1, rect.left + 1, rect.bottom);
    dc->ExcludeClipRect(rect.right - 1, rect.bottom - 1, rect.right, rect.bottom);
}

// Flat bars never show a title. Otherwise any of the bar's four low flag bits turns the title on.
BOOL CTKPOffice2003Theme::ShowsFloatingTitle(CTKPCommandBar* bar)
{
    const DWORD kTitleOptions = 0xF;
    return !IsFlatBar(bar) && (bar->GetFlags() & kTitleOptions) != 0;
}

// Controls must come in row order, with tops not decreasing. For example, with the title ending at
// 17, a bottom of 99 and rects at 20..42, 20..42 and 44..66, the result is the bands 17..43,
// 43..67 and 67..99. With no controls there is one band from the title to the bottom, or none if
// the title already reaches the bottom.
std::vector<CTKPOffice2003Theme::Band> CTKPOffice2003Theme::FloatingTitleBands(const std::vector<CRect>& controls,
                                                                             int titleBottom, int bottom)
{
    // A row takes the controls that start above the bottom of the row so far; its band reaches
    // one pixel below the row, as on docked bars.
    std::vector<Band> bands;
    int top = titleBottom;
    int rowBottom = -1;
    for (const CRect& rect : controls) {
        if (rowBottom >= 0 && rect.top >= rowBottom) {
            // The min can produce an empty or inverted band. FillFloatingTitledBar skips any band
            // whose bottom is not below its top.
            bands.push_back({top, std::min(rowBottom + 1, bottom)});
            top = bands.back().bottom;
            rowBottom = -1;
        }
        rowBottom = std::max<int>(rowBottom, rect.bottom);
    }
    if (rowBottom >= 0 && top < bottom) {
        // The max keeps the last row's band from ending above where it starts.
        bands.push_back({top, std::min(std::max(rowBottom + 1, top), bottom)});
        top = bands.back().bottom;
    }
    if (top < bottom)
        bands.push_back({top, bottom});
    return bands;
}

// Fills the face colour, then restarts the toolbar gradient for each control row below a title at
// least 17 pixels high. The sides stay inset by 1 pixel, the last row is left in the face colour,
// and the four corner pixels are marked.
void CTKPOffice2003Theme::FillFloatingTitledBar(CDC* dc, CTKPCommandBar* bar, const CRect& client)
{
    const int kMinTitle = 17;
    dc->FillSolidRect(client, GetColor(kToolbarFace));
    const int title = client.top + std::max<int>(MeasureBlankHeight(GetSmallCaptionFont().Font()), kMinTitle);
    std::vector<CRect> rows;
    CTKPControls* controls = bar->GetControls();
    for (int i = 0; controls != nullptr && i < controls->GetCount(); ++i) {
        CTKPControl* control = controls->GetControlAt(i);
        // Controls that end inside the title area are left out of the row split.
        if (control->IsVisible() && control->GetRect().bottom > title)
            rows.push_back(control->GetRect());
    }
    for (const Band& band : FloatingTitleBands(rows, title, client.bottom - 1)) {
        if (band.bottom > band.top)
            FillGradient(dc, CRect(client.left + 1, band.top, client.right - 1, band.bottom), m_grcToolBar, FALSE);
    }
    SetCornerPixels(dc, client, GetColor(kFloatingFrame));
}

// Checks cases in a fixed order: popup, then flat bar, then docked toolbar, then floating toolbar
// with a title. Anything else is drawn by the Office theme.
void CTKPOffice2003Theme::FillCommandBar(CDC* dc, CTKPCommandBar* bar)
{
    CRect client;
    bar->GetClientRect(&client);
    const int position = bar->GetPosition();
    if (position == barPopup) {
        // Popup bars are filled with the menu background and framed in the menu frame colour, then
        // FillPopupGap paints their gap in the menu background.
        FillAndFrameRect(dc, client, kMenuBack, kMenuFrame);
        FillPopupGap(dc, bar, kMenuBack);
        return;
    }
    if (IsFlatBar(bar)) {
        if (position == barFloating) {
            FillGradient(dc, client, m_grcDock, TRUE);
            SetCornerPixels(dc, client, GetColor(kFloatingFrame));
        } else {
            FillParentDockGradient(dc, bar, client);
        }
        return;
    }
    if (IsTopOrBottom(position) || IsSideDocked(position)) {
        FillDockedToolBar(dc, bar, client, IsTopOrBottom(position));
        return;
    }
    if (position == barFloating && ShowsFloatingTitle(bar)) {
        FillFloatingTitledBar(dc, bar, client);
        return;
    }
    CTKPOfficeTheme::FillCommandBar(dc, bar);
}

// An open (popuped) item always gets the open-item gradient. Without a scheme, or on popup bars,
// the Office drawing is used. Side-docked bars pass across, so the gradients run the other way.
void CTKPOffice2003Theme::DrawRectangle(CDC* dc, CRect rect, int selected, int pressed, int enabled, int checked,
                                       BOOL popuped, int barType, int barPosition)
{
    if (popuped) {
        FillGradient(dc, rect, m_grcLunaOpen, FALSE);
        FillAndFrameRect(dc, rect, kNone, kMenuFrame);
        return;
    }
    if (!m_bLunaTheme || barType == barTypePopup || barPosition >= barPopup) {
        CTKPOfficeTheme::DrawRectangle(dc, rect, selected, pressed, enabled, checked, popuped, barType, barPosition);
        return;
    }
    const BOOL across = IsSideDocked(barPosition);
    const BOOL hot = selected != 0;
    // A disabled item is drawn only when keyboard-selected or checked; otherwise nothing is
    // painted.
    if (!enabled) {
        if (IsKeyboardSelected(selected)) {
            FillGradient(dc, rect, checked ? m_grcLunaPushed : m_grcLunaSelected, across);
            FillAndFrameRect(dc, rect, kNone, kPressedFrame);
        } else if (checked) {
            FillGradient(dc, rect, m_grcLunaChecked, across);
            FillAndFrameRect(dc, rect, kNone, kDisabledCheckedFrame);
        }
        return;
    }
    // Branch order decides overlaps. For example, pressed and checked but not hot skips the next
    // two branches and gets the hot gradient. checked == 2 must be tested before a plain checked
    // value.
    if (IsKeyboardSelected(pressed) || (hot && (pressed || checked))) {
        FillGradient(dc, rect, m_grcLunaPushed, across);
        FillAndFrameRect(dc, rect, kNone, kPressedFrame);
    } else if (checked == 2 && !hot && !pressed) {
        FillAndFrameRect(dc, rect, kCheckedFill2, kPressedFrame);
    } else if (checked && !hot && !pressed) {
        FillGradient(dc, rect, m_grcLunaChecked, across);
        FillAndFrameRect(dc, rect, kNone, kCheckedFrame);
    } else if (hot || pressed) {
        FillGradient(dc, rect, m_grcLunaSelected, across);
        FillAndFrameRect(dc, rect, kNone, kHotFrame);
    }
}

// Draws 2 x 2 dots every 4 pixels at fixed offsets from the client origin. A light dot one pixel
// down and to the right sits under each dark dot. For example, a bar 22 pixels long gets dots at
// 5, 9 and 13; at 17 the loop condition 17 < 15 fails.
void CTKPOffice2003Theme::DrawGripDots(CDC* dc, CTKPCommandBar* bar, const CRect& client, BOOL horizontal)
{
    (void)bar;
    const COLORREF light = GetColor(COLOR_WINDOW), dark = GetColor(kGripper);
    const int kFirst = 8, kStep = 4, kEndMargin = 7;
    const int length = horizontal ? client.Height() : client.Width();
    for (int at = kFirst; at - 3 < length - kEndMargin; at += kStep) {
        if (horizontal) {
            dc->FillSolidRect(7, at - 2, 2, 2, light);
            dc->FillSolidRect(6, at - 3, 2, 2, dark);
        } else {
            dc->FillSolidRect(at - 2, 7, 2, 2, light);
            dc->FillSolidRect(at - 3, 6, 2, 2, dark);
        }
    }
}

// Docked bars get grip dots instead of a caption. The reserved size (6 pixels across on horizontal
// bars, 9 along on vertical ones) is returned even when nothing is drawn, so layout can measure
// it.
CSize CTKPOffice2003Theme::DrawFloatingBarCaption(CDC* dc, CTKPCommandBar* bar, BOOL draw)
{
    const int position = bar->GetPosition();
    if (!IsTopOrBottom(position) && !IsSideDocked(position))
        return CTKPOfficeTheme::DrawFloatingBarCaption(dc, bar, draw);
    CRect client;
    bar->GetClientRect(&client);
    const BOOL horizontal = IsTopOrBottom(position);
    if (dc != nullptr && draw && bar->IsGripperVisible())
        DrawGripDots(dc, bar, client, horizontal);
    const int kAcross = 6, kAlong = 9;
    return horizontal ? CSize(kAcross, 0) : CSize(0, kAlong);
}

// The height is 25 for line heights below 19, otherwise the line height plus 6; for example 16
// gives 25 and 20 gives 26. The strip is highlighted while the keyboard focus is in a child of the
// bar.
CSize CTKPOffice2003Theme::DrawDialogBarGripper(CDC* dc, CTKPCommandBar* bar, BOOL draw)
{
    const int kWidth = 8, kPadding = 6, kShortLine = 19, kShortHeight = 25;
    const int line = GetLineHeight();
    const CSize size(kWidth, line < kShortLine ? kShortHeight : line + kPadding);
    if (!draw || dc == nullptr || bar == nullptr)
        return size;
    CRect client;
    bar->GetClientRect(&client);
    client.DeflateRect(3, 3);
    const CRect strip(client.left, client.top, client.right, client.top + size.cy);
    const BOOL active = bar->GetSafeHwnd() != nullptr && ::GetFocus() != nullptr && ::IsChild(bar->GetSafeHwnd(), ::GetFocus());
    if (!active)
        FillGradient(dc, strip, m_grcToolBar, FALSE);
    else if (m_bLunaTheme)
        FillGradient(dc, strip, m_grcLunaChecked, FALSE);
    else
        dc->FillSolidRect(strip, GetColor(kCheckedFill));
    // For a strip from 3 to 28, dots are drawn at y = 7, 11, 15 and 19, since 23 is not below 23.
    for (int y = strip.top + 4; y < strip.bottom - 5; y += 4) {
        dc->FillSolidRect(6, y + 1, 2, 2, GetColor(COLOR_WINDOW));
        dc->FillSolidRect(5, y, 2, 2, GetColor(kGripper));
    }
    return size;
}

// Popup bars use the Office separators. Floating toolbars reserve 6 x 0 and docked bars 6 x 6, and
// the size is returned even when nothing is drawn.
CSize CTKPOffice2003Theme::DrawCommandBarSeparator(CDC* dc, CTKPCommandBar* bar, CTKPControl* control, BOOL draw)
{
    const int position = bar->GetPosition();
    const BOOL floatingToolBar = position == barFloating && bar->GetType() != barTypePopup;
    if (position == barPopup || bar->GetType() == barTypePopup || (position == barFloating && !floatingToolBar))
        return CTKPOfficeTheme::DrawCommandBarSeparator(dc, bar, control, draw);
    const int kOffset = 4;
    const CSize size = floatingToolBar ? CSize(6, 0) : CSize(6, 6);
    if (!draw || dc == nullptr || control == nullptr)
        return size;
    // The separator spans the control's row, or only the control when the row rectangle is empty.
    const CRect row = control->GetRowRect().IsRectEmpty() ? control->GetRect() : control->GetRowRect();
    const CRect rect = control->GetRect();
    const COLORREF line = GetColor(kSeparator), light = GetColor(COLOR_3DHIGHLIGHT);
    CRect client;
    bar->GetClientRect(&client);
    // A wrapped control starts a new row, so the separator is a horizontal line above it running
    // to the client's right edge. Floating toolbars draw none.
    if (control->GetWrap()) {
        if (floatingToolBar)
            return size;
        const int y = rect.top - kOffset;
        HorizontalLine(dc, rect.left + kOffset, y, client.right - kOffset, line);
        // When m_bPlainSeparators is set, only the dark line is drawn, without the light line
        // offset by one pixel.
        if (!m_bPlainSeparators)
            HorizontalLine(dc, rect.left + kOffset + 1, y + 1, client.right - kOffset - 1, light);
    } else if (IsSideDocked(position)) {
        const int y = rect.top - kOffset;
        HorizontalLine(dc, row.left + kOffset, y, row.right - kOffset, line);
        if (!m_bPlainSeparators)
            HorizontalLine(dc, row.left + kOffset + 1, y + 1, row.right - kOffset - 1, light);
    } else {
        const int x = rect.left - kOffset;
        VerticalLine(dc, x, row.top + kOffset, row.bottom - kOffset, line);
        if (!m_bPlainSeparators)
            VerticalLine(dc, x + 1, row.top + kOffset + 1, row.bottom - kOffset - 1, light);
    }
    return size;
}

// Top and bottom docked bars get 4 pixels on the left and 2 elsewhere. Other bars call
// CTKPPaintManager directly, passing over CTKPOfficeTheme's version.
CRect CTKPOffice2003Theme::GetCommandBarBorders(CTKPCommandBar* bar)
{
    if (bar != nullptr && IsTopOrBottom(bar->GetPosition()))
        return CRect(4, 2, 2, 2);
    return CTKPPaintManager::GetCommandBarBorders(bar);
}

void CTKPOffice2003Theme::DrawStatusBarPaneBorder(CDC* dc, CRect rect, BOOL gripperPane)
{
    // Uses the visual style only when the themed status bar is on and the application is themed.
    // Otherwise it draws a one-pixel frame in the status pane colour.
    if (m_themedStatusBar && StatusTheme().IsAppThemed()) {
        CTKPPaintManager::DrawStatusBarPaneBorder(dc, rect, gripperPane);
        return;
    }
    CBrush brush(m_clrStatusPane.Effective());
    dc->FrameRect(&rect, &brush);
}

void CTKPOffice2003Theme::DrawStatusBarGripper(CDC* dc, CRect rect)
{
    if (StatusTheme().IsAppThemed()) {
        CTKPPaintManager::DrawStatusBarGripper(dc, rect);
        return;
    }
    const COLORREF dark = GetColor(COLOR_3DSHADOW), light = GetColor(COLOR_3DHIGHLIGHT);
    // Each hatch: three dark lines and a light one next to them, nearer the corner.
    const int kHatches = 3, kSpacing = 5, kDarkLines = 3;
    // Draws three hatches of four diagonals, each 5 pixels further from the corner. For example,
    // the first hatch runs lines from (right - 5 + d, bottom) to (right, bottom - 5 + d) for d =
    // 0..3; the last of each four is light.
    for (int i = 0; i < kHatches; ++i) {
        const int reach = (i + 1) * kSpacing;
        for (int d = 0; d <= kDarkLines; ++d) {
            CTKPPenDC pen(dc->GetSafeHdc(), d < kDarkLines ? dark : light);
            Line(dc, rect.right - reach + d, rect.bottom, rect.right, rect.bottom - reach + d);
        }
    }
}

void CTKPOffice2003Theme::DrawPopupBarGripper(CDC* dc, int x, int y, int cx, int cy, BOOL expanded)
{
    // The popup's gripper column uses the expanded-item gradient for expanded menus and the
    // toolbar gradient otherwise.
    FillGradient(dc, CRect(x, y, x + cx, y + cy), expanded ? m_grcExpandedItem : m_grcToolBar, TRUE);
}

CSize CTKPOffice2003Theme::DrawTearOffGripper(CDC* dc, CRect rect, BOOL selected, BOOL draw)
{
    const CSize size(0, 9);
    if (!draw || dc == nullptr)
        return size;
    FillAndFrameRect(dc, rect, kMenuBack);
    rect.DeflateRect(1, 1);
    if (selected)
        FillAndFrameRect(dc, rect, kHotFill, kHotFrame);
    else
        dc->FillSolidRect(rect, m_clrTearOffFrame.Effective());
    const int kLongLimit = 42, kLongHalf = 32, kShortening = 10, kStep = 4;
    // At half-widths over 42, the dots cover a fixed 64 pixels. For example, width 100 gives 16
    // dots and width 60 gives half 20 and 10 dots. Below width 21, half is 0 or less and no dots
    // are drawn.
    const int half = rect.Width() / 2 > kLongLimit ? kLongHalf : rect.Width() / 2 - kShortening;
    const int centre = rect.CenterPoint().x;
    for (int x = centre - half; x < centre + half; x += kStep) {
        dc->FillSolidRect(x - 2, rect.top + 4, 2, 2, GetColor(COLOR_WINDOW));
        dc->FillSolidRect(x - 3, rect.top + 3, 2, 2, GetColor(kGripper));
    }
    return size;
}

// Excludes the button's corners, fills it by state, then draws the arrow twice: first one pixel
// down and right in the highlight colour, then on top in the window colour, or kPressedText while
// selected. Side-docked bars get a vertical layout; popup bars turn only the gradient.
void CTKPOffice2003Theme::DrawExpandButton(CDC* dc, CTKPControl* control, CTKPCommandBar* bar, BOOL hidden)
{
    const CRect rect = control->GetRect();
    const int saved = dc->SaveDC();
    ExcludeCornerPixels(dc, rect);
    const BOOL across = bar != nullptr && (IsSideDocked(bar->GetPosition()) || bar->GetPosition() == barPopup);
    // A press shows the pushed gradient only with a scheme. Without one, a pressed button falls
    // through to the selected or plain fill.
    if (control->GetPressed() && m_bLunaTheme)
        FillGradient(dc, rect, m_grcLunaPushed, across);
    else if (control->GetSelected())
        m_bLunaTheme ? FillGradient(dc, rect, m_grcLunaSelected, across) : FillAndFrameRect(dc, rect, kHotFill);
    else
        FillGradient(dc, rect, m_grcExpandButton, across);
    const COLORREF colours[2] = {GetColor(COLOR_3DHIGHLIGHT), GetColor(control->GetSelected() ? kPressedText : COLOR_WINDOW)};
    const BOOL vertical = bar != nullptr && IsSideDocked(bar->GetPosition());
    for (int pass = 0; pass < 2; ++pass) {
        const int shift = pass == 0 ? 1 : 0;
        const int centre = (vertical ? rect.CenterPoint().y : rect.CenterPoint().x) + shift;
        if (!vertical) {
            HorizontalLine(dc, centre - 2, rect.bottom - 10 + shift, centre + 3, colours[pass]);
            DrawFilledTriangle(dc, CPoint(centre - 2, rect.bottom - 7 + shift), CPoint(centre + 2, rect.bottom - 7 + shift),
                               CPoint(centre, rect.bottom - 5 + shift), colours[pass]);
        } else {
            VerticalLine(dc, rect.right - 5 + shift, centre - 2, centre + 3, colours[pass]);
            DrawFilledTriangle(dc, CPoint(rect.right - 8 + shift, centre - 2), CPoint(rect.right - 8 + shift, centre + 2),
                               CPoint(rect.right - 6 + shift, centre), colours[pass]);
        }
        // Hidden controls: two double-arrow marks at the start of the button, pointing along
        // the bar (right on horizontal bars, down on vertical ones).
        if (hidden && !vertical) {
            for (int left : {rect.left + 3, rect.left + 7}) {
                for (int row = 0; row < 3; ++row) {
                    HorizontalLine(dc, left + shift + row, rect.top + 5 + row + shift, left + shift + row + 1, colours[pass]);
                    HorizontalLine(dc, left + shift + row, rect.top + 9 - row + shift, left + shift + row + 1, colours[pass]);
                }
            }
        } else if (hidden) {
            for (int top : {rect.top + 3, rect.top + 7}) {
                for (int row = 0; row < 3; ++row) {
                    HorizontalLine(dc, rect.left + 5 + row + shift, top + row + shift, rect.left + 6 + row + shift, colours[pass]);
                    HorizontalLine(dc, rect.left + 9 - row + shift, top + row + shift, rect.left + 10 - row + shift, colours[pass]);
                }
            }
        }
    }
    dc->RestoreDC(saved);
}

// The expand button is handled only when drawing and returns an empty size. Measuring it (draw
// FALSE) falls through to the Office theme for its size.
CSize CTKPOffice2003Theme::DrawSpecialControl(CDC* dc, int kind, CTKPControl* control, CTKPCommandBar* bar, BOOL draw,
                                              LPVOID parameter)
{
    if (kind == specialExpandButton && draw && dc != nullptr && control != nullptr) {
        DrawExpandButton(dc, control, bar, parameter != nullptr);
        return CSize();
    }
    if (kind == specialHiddenItemsExpand) {
        // Reserves 18 pixels. The glyph drawn below is image 0 of m_ilGlyph, which
        // RebuildGlyphImage makes in RefreshMetrics.
        const int kHeight = 18;
        if (draw && dc != nullptr && control != nullptr) {
            DrawControlEntry(dc, control);
            const CRect rect = control->GetRect();
            const int centre = rect.CenterPoint().x;
            m_ilGlyph.Draw(dc, 0, CPoint(centre - 7, rect.top + 1), ILD_NORMAL);
            CTKPPenDC pen(dc->GetSafeHdc(), RGB(0, 0, 0));
            // Draws two black chevrons 4 pixels apart. Each has four rows whose lines shrink by
            // one pixel at each end, so they point down.
            for (int chevron = 0; chevron < 2; ++chevron) {
                const int top = rect.top + 5 + chevron * 4;
                for (int row = 0; row < 4; ++row)
                    Line(dc, centre - 3 + row, top + row, centre + 4 - row, top + row);
            }
        }
        return CSize(0, kHeight);
    }
    return CTKPOfficeTheme::DrawSpecialControl(dc, kind, control, bar, draw, parameter);
}

}  // namespace TKPPaintThemes
