/*
 * Paints command bars, popups, fields and check marks in an Office look, as a subclass of
 * CTKPPaintManager that RegisterOfficeTheme binds to themeOffice through a factory. DrawRectangle
 * and GetRectangleTextColor turn a control's selected, pressed, enabled, checked and popuped state
 * into fill, frame and text colour indexes. Bars, split buttons, popup rows and list rows all
 * route their backgrounds through these two. Most draw methods take a draw flag: with it cleared,
 * or with no DC, they only return the size they would use. Several of them let the base class
 * measure or draw first and then paint their frames, or set the text state and hand over to the
 * base.
 */
#include "CTKPOfficeTheme.h"

#include "CTKPCommandBar.h"
#include "CTKPCommandBars.h"
#include "CTKPCommandBarsOptions.h"
#include "CTKPControl.h"
#include "CTKPControlPopup.h"
#include "CTKPPopupBar.h"
#include "CTKPImageManagerIcon.h"
#include "CTKPDrawHelpers.h"
#include "CTKPPenDC.h"

namespace TKPPaintThemes {

namespace {
// The popup text indent is added after the gripper column for separators and list text, and half
// of it offsets the icon box on single-column popups.
const int kOfficePopupTextIndent = 8;
const int kMarkSize = CTKPPaintManager::kCheckMarkSize;
const int kRadioDot = 5;
const int kRadioDotOffset = 4;
// This fill index is passed where a rectangle gets only a frame colour from this theme.
const int kNone = -1;

// This factory is handed to RegisterPaintTheme, and each call allocates a new theme.
CTKPPaintManager* CreateOfficeTheme()
{
    return new CTKPOfficeTheme();
}

// A missing control or parent reads as a normal bar type.
int ParentType(CTKPControl* control)
{
    return control != nullptr && control->GetParent() != nullptr ? control->GetParent()->GetType()
                                                                 : CTKPPaintManager::barTypeNormal;
}

// A missing control or parent reads as a bar docked at the top.
int ParentPosition(CTKPControl* control)
{
    return control != nullptr && control->GetParent() != nullptr ? control->GetParent()->GetPosition()
                                                                 : CTKPPaintManager::barTop;
}
}

CTKPOfficeTheme::CTKPOfficeTheme()
{
    // These flags make menu bars flat, fade idle icons and drop a shadow under hot icons. Disabled
    // text is not embossed.
    m_flatMenuBar = TRUE;
    m_popupTextIndent = kOfficePopupTextIndent;
    m_fadedIcons = TRUE;
    m_iconShadows = TRUE;
    m_embossedDisabledText = FALSE;
}

void RegisterOfficeTheme()
{
    CTKPPaintManager::RegisterPaintTheme(CTKPPaintManager::themeOffice, &CreateOfficeTheme);
}

// ---- state rules ----

void CTKPOfficeTheme::DrawRectangle(CDC* dc, CRect rect, int selected, int pressed, int enabled, int checked,
                                   BOOL popuped, int barType, int barPosition)
{
    (void)barType;
    // Any nonzero selected value counts as hot. The separate IsKeyboardSelected checks pick out
    // the keyboard case.
    const BOOL hot = selected != 0;
    // A disabled control gets a frame only when it is keyboard-selected or checked, and it never
    // reaches the enabled rules below. A disabled, unchecked control that is not keyboard-selected
    // draws nothing.
    if (!enabled) {
        if (IsKeyboardSelected(selected)) {
            // A keyboard-selected disabled item is filled with the menu back colour on popups,
            // with the pressed fill when checked, and with the hot fill otherwise.
            const int fill = barPosition == barPopup ? kMenuBack : checked ? kPressedFill : kHotFill;
            FillAndFrameRect(dc, rect, fill, kHotFrame);
        } else if (checked) {
            FillAndFrameRect(dc, rect, barPosition == barPopup ? kNone : kCheckedFill, kDisabledCheckedFrame);
        }
        return;
    }
    // The order of these tests matters. An open popup owner wins, then the checked==2 fill, then a
    // plain checked look while idle. A hot control that is pressed or checked takes the pressed
    // look before the plain hot look. For example, hot and checked gives kPressedFill with
    // kPressedFrame, and an idle, unchecked control draws nothing.
    if (popuped)
        FillAndFrameRect(dc, rect, kToolbarFace, kMenuFrame);
    else if (checked == 2 && !hot && !pressed)
        FillAndFrameRect(dc, rect, kCheckedFill2, kCheckedFrame);
    else if (checked && !hot && !pressed)
        FillAndFrameRect(dc, rect, kCheckedFill, kCheckedFrame);
    else if (IsKeyboardSelected(pressed) || (hot && (pressed || checked)))
        FillAndFrameRect(dc, rect, kPressedFill, kPressedFrame);
    else if (hot || pressed)
        FillAndFrameRect(dc, rect, kHotFill, kHotFrame);
}

COLORREF CTKPOfficeTheme::GetRectangleTextColor(int selected, int pressed, int enabled, int checked, BOOL popuped,
                                                int barType, int barPosition)
{
    const BOOL hot = selected != 0;
    // Popup bars use only menu text colours and ignore the pressed, checked and popuped states.
    if (barType == barTypePopup)
        return GetColor(!enabled ? kDisabledMenuText : hot ? kHotText : kMenuText);
    if (!enabled)
        return GetColor(kDisabledBarText);
    if (popuped)
        return GetColor(kBarText);
    // A checked control that is neither hot nor pressed uses the hot text colour, matching its
    // checked fill.
    if (checked && !hot && !pressed)
        return GetColor(kHotText);
    if (IsKeyboardSelected(pressed) || (hot && (pressed || checked)))
        return GetColor(kPressedText);
    if (hot || pressed)
        return GetColor(kHotText);
    return GetColor(barPosition == barPopup ? kMenuText : kBarText);
}

// ---- bars ----

void CTKPOfficeTheme::FillCommandBar(CDC* dc, CTKPCommandBar* bar)
{
    CRect client;
    bar->GetClientRect(&client);
    const int position = bar->GetPosition();
    // A popup bar gets a menu frame. Then the edge it shares with the control that opened it is
    // repainted in the toolbar face colour.
    if (position == barPopup) {
        FillAndFrameRect(dc, client, kMenuBack, kMenuFrame);
        FillPopupGap(dc, bar, kToolbarFace);
        return;
    }
    if (position == barFloating) {
        // A floating bar gets a double frame. Its four pixels at (2,2) and the other corners are
        // set to the frame colour to round the inner corners.
        FillAndFrameRect(dc, client, kNone, kFloatingFrame);
        CRect inner = client;
        inner.DeflateRect(1, 1);
        const int fill = bar->GetType() == barTypePopup ? kMenuBack : IsFlatBar(bar) ? COLOR_3DFACE : kToolbarFace;
        FillAndFrameRect(dc, inner, fill, kFloatingFrame);
        const COLORREF corner = GetColor(kFloatingFrame);
        dc->SetPixel(2, 2, corner);
        dc->SetPixel(client.right - 2, 2, corner);
        dc->SetPixel(2, client.bottom - 2, corner);
        dc->SetPixel(client.right - 2, client.bottom - 2, corner);
        return;
    }
    // Flat docked bars get one plain face fill. Other docked bars get the toolbar face with four
    // corner pixels set to the face colour to soften their corners.
    if (IsFlatBar(bar)) {
        FillAndFrameRect(dc, client, COLOR_3DFACE);
        return;
    }
    FillAndFrameRect(dc, client, kToolbarFace, COLOR_3DFACE);
    const COLORREF corner = GetColor(COLOR_3DFACE);
    dc->SetPixel(1, 1, corner);
    dc->SetPixel(client.right - 2, 1, corner);
    dc->SetPixel(1, client.bottom - 2, corner);
    dc->SetPixel(client.right - 2, client.bottom - 2, corner);
}

// The overlap of the popup and its opening control is shrunk by one pixel on each side along each
// axis where it is more than one pixel thick. For a popup at y 100 to 300 and a control at x 20 to
// 80, y 80 to 101, the overlap (20,100)-(80,101) becomes 58 by 1 pixels.
CRect CTKPOfficeTheme::PopupGapRect(const CRect& popupWindow, const CRect& controlScreen)
{
    CRect gap;
    if (!gap.IntersectRect(&popupWindow, &controlScreen))
        return CRect(0, 0, 0, 0);
    if (gap.Width() > 1)
        gap.DeflateRect(1, 0);
    if (gap.Height() > 1)
        gap.DeflateRect(0, 1);
    return gap;
}

void CTKPOfficeTheme::FillPopupGap(CDC* dc, CTKPCommandBar* bar, int colourIndex)
{
    // Only popup bars with a window qualify, and only when they were opened from a control on a
    // non-popup bar that has a window.
    if (!bar->IsKindOf(RUNTIME_CLASS(CTKPPopupBar)) || bar->GetSafeHwnd() == nullptr)
        return;
    CTKPControlPopup* opener = static_cast<CTKPPopupBar*>(bar)->GetControlPopup();
    CTKPCommandBar* openerBar = opener != nullptr ? opener->GetParent() : nullptr;
    if (openerBar == nullptr || openerBar->GetType() == barTypePopup || openerBar->GetSafeHwnd() == nullptr)
        return;
    CRect control = opener->GetRect();
    openerBar->ClientToScreen(&control);
    CRect window;
    bar->GetWindowRect(&window);
    // Where the popup touches the control that opened it, both read as one shape.
    CRect gap = PopupGapRect(window, control);
    if (gap.IsRectEmpty())
        return;
    // The gap is moved into coordinates relative to the popup's window rectangle before it is
    // filled.
    gap.OffsetRect(-window.left, -window.top);
    dc->FillSolidRect(gap, GetColor(colourIndex));
}

// Dashes start 5 pixels in, repeat every 2 pixels and stop 5 short of the end. With a horizontal
// bar 22 pixels tall, the rows are y 5, 7, 9, 11, 13 and 15, so six dashes are drawn.
void CTKPOfficeTheme::DrawGripperDashes(CDC* dc, CSize area, BOOL horizontal)
{
    const int kDashStart = 3, kDashEnd = 6, kFirst = 5, kStep = 2, kEndMargin = 5;
    CTKPPenDC pen(dc->GetSafeHdc(), GetColor(kGripper));
    const int length = horizontal ? area.cy : area.cx;
    for (int at = kFirst; at < length - kEndMargin; at += kStep) {
        if (horizontal)
            Line(dc, kDashStart, at, kDashEnd, at);
        else
            Line(dc, at, kDashStart, at, kDashEnd);
    }
}

CSize CTKPOfficeTheme::DrawFloatingBarCaption(CDC* dc, CTKPCommandBar* bar, BOOL draw)
{
    const int position = bar->GetPosition();
    // Floating and popup bars keep the base caption. Docked bars get only the dashed gripper.
    if (position == barFloating || position == barPopup)
        return CTKPPaintManager::DrawFloatingBarCaption(dc, bar, draw);
    CRect client;
    bar->GetClientRect(&client);
    const BOOL horizontal = position == barTop || position == barBottom;
    if (dc != nullptr && draw && bar->IsGripperVisible())
        DrawGripperDashes(dc, client.Size(), horizontal);
    const int kAcross = 6, kAlong = 8;
    // The reserved size is 6 pixels wide on top and bottom bars and 8 pixels tall on side bars. It
    // is returned even when the gripper is hidden.
    return horizontal ? CSize(kAcross, 0) : CSize(0, kAlong);
}

// Line heights from 18 up to 0x7FFFFFFB get 4 added; the top bound keeps the sum at or below
// INT_MAX. Anything else gives 22, so 20 becomes 24 and 16 becomes 22.
int CTKPOfficeTheme::DialogGripperHeight(int lineHeight)
{
    const int kLowest = 18, kHighest = 0x7FFFFFFB, kPadding = 4, kFallback = 22;
    return lineHeight >= kLowest && lineHeight <= kHighest ? lineHeight + kPadding : kFallback;
}

CSize CTKPOfficeTheme::DrawDialogBarGripper(CDC* dc, CTKPCommandBar* bar, BOOL draw)
{
    const int kWidth = 6, kDashX = 3, kDashLength = 3, kFirstY = 6, kStep = 2, kEndMargin = 2;
    const CSize size(kWidth, DialogGripperHeight(GetLineHeight()));
    if (dc != nullptr && draw && bar != nullptr) {
        CTKPPenDC pen(dc->GetSafeHdc(), GetColor(kGripper));
        // With a 24-pixel gripper, dashes are drawn at y 6 through 20 in steps of 2, which is
        // eight dashes.
        for (int y = kFirstY; y < size.cy - kEndMargin; y += kStep)
            Line(dc, kDashX, y, kDashX + kDashLength, y);
    }
    return size;
}

CSize CTKPOfficeTheme::DrawCommandBarSeparator(CDC* dc, CTKPCommandBar* bar, CTKPControl* control, BOOL draw)
{
    const BOOL popup = bar->GetType() == barTypePopup;
    const int kPopupSeparator = 3, kBarSeparator = 6, kOffset = 4;
    // Popup separators reserve 3 pixels and bar separators 6. This size is returned whether or not
    // the line is drawn.
    const CSize size = popup ? CSize(kPopupSeparator, kPopupSeparator) : CSize(kBarSeparator, kBarSeparator);
    if (!draw || dc == nullptr || control == nullptr)
        return size;
    const CRect rect = control->GetRect();
    CRect client;
    bar->GetClientRect(&client);
    CTKPPenDC pen(dc->GetSafeHdc(), GetColor(kSeparator));
    if (popup) {
        const int column = GetPopupBarGripperWidth(bar) + m_popupTextIndent;
        Line(dc, rect.left + column, rect.top - 2, rect.right, rect.top - 2);
    } else if (bar->GetPosition() == barLeft || bar->GetPosition() == barRight) {
        Line(dc, rect.left, rect.top - kOffset, rect.right, rect.top - kOffset);
    } else {
        Line(dc, rect.left - kOffset, rect.top, rect.left - kOffset, rect.bottom);
    }
    return size;
}

void CTKPOfficeTheme::AdjustExcludeRect(CRect& rect, CTKPControl* control, BOOL vertical)
{
    // Controls on popup-type bars widen the excluded area by one pixel each side. Bars at the
    // popup position shrink it vertically only during a reducing layout. Other bars shrink it
    // across the bar's thickness.
    CTKPCommandBar* parent = control != nullptr ? control->GetParent() : nullptr;
    if (parent == nullptr)
        return;
    if (parent->GetType() == barTypePopup) {
        rect.InflateRect(1, 0);
        return;
    }
    if (parent->GetPosition() == barPopup) {
        if ((parent->GetFlags() & CTKPCommandBar::kFlagReducingLayout) == 0)
            return;
        rect.DeflateRect(0, 1);
        return;
    }
    if (!vertical)
        rect.DeflateRect(0, 1);
    else
        rect.DeflateRect(1, 0);
}

void CTKPOfficeTheme::DrawStatusBarPaneBorder(CDC* dc, CRect rect, BOOL)
{
    // Each pane border is a 3D shadow frame with no fill.
    FillAndFrameRect(dc, rect, kNone, COLOR_3DSHADOW);
}

// Lines are 32 pixels long when half the width exceeds 26; otherwise the half-length is half the
// width minus 10. A width of 60 gives 16 and a width of 40 gives 10.
int CTKPOfficeTheme::TearOffHalfLength(int width)
{
    const int kLongLimit = 26, kLongHalf = 16, kShortening = 10;
    return width / 2 > kLongLimit ? kLongHalf : width / 2 - kShortening;
}

CSize CTKPOfficeTheme::DrawTearOffGripper(CDC* dc, CRect rect, BOOL selected, BOOL draw)
{
    // The tear-off gripper is always 9 pixels tall and takes no width of its own.
    const CSize size(0, 9);
    if (!draw || dc == nullptr)
        return size;
    FillAndFrameRect(dc, rect, kMenuBack);
    rect.DeflateRect(1, 1);
    const int half = TearOffHalfLength(rect.Width());
    const int centre = rect.CenterPoint().x;
    // A selected gripper gets the hot fill and two lines at rows 4 and 6 in the hot text colour.
    // Otherwise three gripper-coloured lines are drawn at rows 3, 5 and 7 on the toolbar face.
    if (selected) {
        FillAndFrameRect(dc, rect, kHotFill, kHotFrame);
        for (int y : {4, 6})
            HorizontalLine(dc, centre - half, rect.top + y, centre + half, GetColor(kHotText));
    } else {
        FillAndFrameRect(dc, rect, kToolbarFace);
        for (int y : {3, 5, 7})
            HorizontalLine(dc, centre - half, rect.top + y, centre + half, GetColor(kGripper));
    }
    return size;
}

// ---- marks ----

void CTKPOfficeTheme::DrawMarkBox(CDC* dc, CRect box, BOOL selected, BOOL pressed, BOOL enabled)
{
    // Disabled wins over every other state. Being selected picks the pressed or hot fill, pressed
    // alone gets the hot fill, and an idle box gets a window-coloured fill with the box frame.
    if (!enabled)
        FillAndFrameRect(dc, box, kCheckedFill2, kDisabledMenuText);
    else if (selected)
        FillAndFrameRect(dc, box, pressed ? kPressedFill : kHotFill, kHotFrame);
    else if (pressed)
        FillAndFrameRect(dc, box, kHotFill, kHotFrame);
    else
        FillAndFrameRect(dc, box, COLOR_WINDOW, kBoxFrame);
}

int CTKPOfficeTheme::MarkColour(int checkState, BOOL enabled)
{
    const int kMarkIndex = 18;   // COLOR_BTNTEXT
    // Both a disabled mark and the mixed state 2 use the disabled menu text colour.
    return !enabled || checkState == 2 ? static_cast<int>(kDisabledMenuText) : kMarkIndex;
}

CSize CTKPOfficeTheme::DrawCheckMark(CDC* dc, CRect rect, BOOL draw, BOOL selected, BOOL pressed, int checkState,
                                     BOOL enabled)
{
    // When themed check boxes are enabled and the application is themed, the base class draws the
    // mark instead.
    if (m_themedCheckBox && ButtonTheme().IsAppThemed())
        return CTKPPaintManager::DrawCheckMark(dc, rect, draw, selected, pressed, checkState, enabled);
    const CSize size(kMarkSize, kMarkSize);
    if (!draw || dc == nullptr)
        return size;
    // The box is left-aligned in rect and centred vertically.
    const CRect box(CPoint(rect.left, rect.CenterPoint().y - kMarkSize / 2), size);
    DrawMarkBox(dc, box, selected, pressed, enabled);
    if (checkState != 0)
        DrawCheckSymbol(dc, box, GetColor(MarkColour(checkState, enabled)));
    return size;
}

CSize CTKPOfficeTheme::DrawRadioMark(CDC* dc, CRect rect, BOOL draw, BOOL selected, BOOL pressed, int checkState,
                                     BOOL enabled)
{
    if (m_themedCheckBox && ButtonTheme().IsAppThemed())
        return CTKPPaintManager::DrawRadioMark(dc, rect, draw, selected, pressed, checkState, enabled);
    const CSize size(kMarkSize, kMarkSize);
    if (!draw || dc == nullptr)
        return size;
    const CRect box(CPoint(rect.left, rect.CenterPoint().y - kMarkSize / 2), size);
    DrawMarkBox(dc, box, selected, pressed, enabled);
    if (checkState != 0) {
        // The radio dot is a 5-pixel square placed 4 pixels in from the box's top-left.
        const CRect dot(box.TopLeft() + CPoint(kRadioDotOffset, kRadioDotOffset), CSize(kRadioDot, kRadioDot));
        dc->FillSolidRect(dot, GetColor(MarkColour(checkState, enabled)));
    }
    return size;
}

// ---- popups ----

void CTKPOfficeTheme::DrawPopupBarGripper(CDC* dc, int x, int y, int cx, int cy, BOOL expanded)
{
    // The expanded flag switches the column colour from the toolbar face to the expanded column
    // colour.
    dc->FillSolidRect(x, y, cx, cy, GetColor(expanded ? kExpandedColumn : kToolbarFace));
}

void CTKPOfficeTheme::FillPopupLabel(CDC* dc, CRect rect)
{
    dc->FillSolidRect(rect, GetColor(kLabelFill));
}

void CTKPOfficeTheme::DrawSubmenuArrow(CDC* dc, CTKPControl* control, CRect rect)
{
    // The open pressed-text colour is used only when the control is enabled, selected and showing
    // its popup.
    const BOOL open = control->GetEnabled() && control->GetSelected() && IsControlPopuped(control);
    const COLORREF colour = open ? GetColor(kPressedText) : GetControlTextColor(control);
    const int mid = rect.CenterPoint().y;
    const int kBack = 11, kTip = 8, kHalf = 3;
    // This draws a right-pointing triangle 3 pixels deep and 7 tall. With right = 200 and mid =
    // 50, its points are (189,47), (192,50) and (189,53).
    DrawFilledTriangle(dc, CPoint(rect.right - kBack, mid - kHalf), CPoint(rect.right - kTip, mid),
                       CPoint(rect.right - kBack, mid + kHalf), colour);
}

void CTKPOfficeTheme::DrawSplitButtonPopupLine(CDC* dc, CTKPControl* control, CRect rect)
{
    const BOOL hot = control->GetSelected() != 0;
    const CRect drop(rect.right - m_popupSplitArrowWidth, rect.top, rect.right, rect.bottom);
    // While the drop part is hot and open, it is filled as pressed; otherwise only a dividing line
    // is drawn at its left edge.
    if (hot && IsControlPopuped(control)) {
        FillAndFrameRect(dc, drop, kPressedFill, kHotFrame);
        return;
    }
    VerticalLine(dc, drop.left, rect.top + 1, rect.bottom - 1, GetColor(hot ? kHotFrame : COLOR_3DSHADOW));
}

void CTKPOfficeTheme::DrawPopupRowBackground(CDC* dc, CTKPControl* control, CRect row, int gutter)
{
    // Rows hidden behind the expand command get the expanded shading in the gutter. Labels get
    // their own fill right of the gutter and skip the hover rectangle.
    if ((control->GetHideFlags() & tkpHideExpand) != 0)
        DrawPopupBarGripper(dc, row.left, row.top, gutter, row.Height(), TRUE);
    if (control->GetType() == tkpControlLabel) {
        CRect label = row;
        label.left += gutter;
        FillPopupLabel(dc, label);
        return;
    }
    DrawRectangle(dc, row, control->GetSelected(), FALSE, control->GetEnabled(), FALSE, FALSE, barTypePopup,
                  barPopup);
}

void CTKPOfficeTheme::DrawPopupRowGlyph(CDC* dc, CTKPControl* control, CRect box)
{
    // Enabled marks are drawn in black. Radio buttons get a dot and every other type gets a check
    // symbol.
    const COLORREF colour = control->GetEnabled() ? RGB(0, 0, 0) : GetColor(kDisabledGlyph);
    if (control->GetType() == tkpControlRadioButton)
        DrawCheckDot(dc, box, colour);
    else
        DrawCheckSymbol(dc, box, colour);
}

CSize CTKPOfficeTheme::DrawControlPopupParent(CDC* dc, CTKPControl* control, BOOL draw)
{
    // Measuring goes straight to the base class. Drawing paints the row, icon box, check, image
    // and arrows, then sets the text state and hands over to the base with the same flag.
    if (!draw || dc == nullptr)
        return CTKPPaintManager::DrawControlPopupParent(dc, control, draw);
    const CRect row = control->GetRect();
    const int gutter = GetPopupBarGripperWidth(control->GetParent());
    DrawPopupRowBackground(dc, control, row, gutter);
    // The icon box sits half the gap to the text right of the column, unless the popup keeps a
    // second column for check marks: then the icon takes the first column and the check the second.
    const CTKPPopupBar* popup = dynamic_cast<const CTKPPopupBar*>(control->GetParent());
    const BOOL doubleColumn = popup != nullptr && popup->IsDoubleGripper();
    // With a double column, the icon box is one image width wide and the check goes in a second
    // box of the same width to its right. Otherwise the box is the gutter shifted right by half
    // the text indent.
    const int column = doubleColumn ? GetPopupBarImageSize(control->GetParent()).cx : gutter;
    CRect box(row.left, row.top, row.left + column, row.bottom);
    if (!doubleColumn)
        box.OffsetRect(m_popupTextIndent / 2, 0);
    const int checked = control->GetChecked();
    // A checked row gets a checked rectangle behind the icon. The check glyph goes in the second
    // column, or in the icon box when the row has no image.
    if (checked) {
        CRect iconBox = box;
        iconBox.DeflateRect(1, 1);
        DrawRectangle(dc, iconBox, FALSE, FALSE, control->GetEnabled(), checked, FALSE, barTypePopup, barPopup);
        if (doubleColumn) {
            CRect checkBox(box.right, row.top, box.right + column, row.bottom);
            checkBox.DeflateRect(1, 1);
            DrawPopupRowGlyph(dc, control, checkBox);
        } else if (control->GetImage() == nullptr) {
            DrawPopupRowGlyph(dc, control, iconBox);
        }
    }
    CTKPImageManagerIcon* image = control->GetImage();
    if (image != nullptr && image->GetWidth() > 0) {
        const int kColumnMargin = 4;
        // The image is scaled to fit the column less 4 pixels, keeping its aspect ratio. A 32 by
        // 32 image in a 24-pixel column is drawn at 20 by 20.
        const int width = std::min(image->GetWidth(), std::max(column - kColumnMargin, 1));
        const int height = width * image->GetHeight() / image->GetWidth();
        const CPoint at(box.CenterPoint().x - width / 2, box.CenterPoint().y - height / 2);
        DrawControlImage(dc, at, CSize(width, height), image, control->GetSelected(), FALSE, control->GetEnabled(),
                         checked, FALSE, FALSE);
    }
    // Popup controls and split popups get the submenu arrow; the split line is drawn only for
    // enabled split popups.
    if (IsPopupControlType(control->GetType()) || control->GetType() == tkpControlSplitButtonPopup) {
        if (control->GetType() == tkpControlSplitButtonPopup && control->GetEnabled())
            DrawSplitButtonPopupLine(dc, control, row);
        DrawSubmenuArrow(dc, control, row);
    }
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetControlTextColor(control));
    return CTKPPaintManager::DrawControlPopupParent(dc, control, draw);
}

void CTKPOfficeTheme::DrawSplitButtonFrame(CDC* dc, CTKPControl* control, CRect rect)
{
    const BOOL open = IsControlPopuped(control);
    const int selected = control->GetSelected(), pressed = control->GetPressed();
    const BOOL enabled = control->GetEnabled();
    const int position = ParentPosition(control);
    // Split buttons with the caption below the icon use the one-frame variant.
    if (control->GetEffectiveStyle() == tkpButtonIconAboveCaption) {
        DrawCaptionBelowSplitFrame(dc, control, rect, position);
        return;
    }
    CRect body = rect;
    // While the popup is open, the whole button is drawn as one popuped rectangle. Otherwise the
    // drop part is cut off and drawn as a separate hot rectangle when hovered or pressed.
    if (!open)
        body.right -= m_toolBarSplitArrowWidth;
    DrawRectangle(dc, body, selected, pressed, enabled, control->GetChecked(), open, ParentType(control), position);
    if ((selected || pressed) && enabled && !open) {
        const CRect drop(rect.right - m_toolBarSplitArrowWidth, rect.top, rect.right, rect.bottom);
        DrawRectangle(dc, drop, TRUE, FALSE, enabled, FALSE, FALSE, ParentType(control), position);
    }
    const int kArrowInset = 7;
    // The arrow is centred 7 pixels in from the right edge.
    DrawDropDownArrow(dc, control, CPoint(rect.right - kArrowInset, rect.CenterPoint().y), selected, open, enabled,
                      FALSE);
}

CSize CTKPOfficeTheme::DrawControlComboBox(CDC* dc, CTKPControl* combo, BOOL draw)
{
    // The base class draws and measures first, and this field frame is painted over its result.
    const CSize measured = CTKPPaintManager::DrawControlComboBox(dc, combo, draw);
    if (draw)
        DrawField(dc, combo, TRUE);
    return measured;
}

CSize CTKPOfficeTheme::DrawControlEdit(CDC* dc, CTKPControl* edit, BOOL draw)
{
    const CSize measured = CTKPPaintManager::DrawControlEdit(dc, edit, draw);
    if (draw)
        DrawField(dc, edit, FALSE);
    return measured;
}

CRect CTKPOfficeTheme::FieldRect(CDC* dc, CTKPControl* control)
{
    // The field starts after the popup gripper column and, when a caption shows, after its text
    // width without mnemonics plus 4 pixels. The regular font is selected only while measuring.
    const int kLabelGap = 4;
    CRect field = control->GetRect();
    CTKPCommandBar* bar = control->GetParent();
    if (bar != nullptr && bar->GetType() == barTypePopup)
        field.left += GetPopupBarGripperWidth(bar);
    if (control->IsCaptionVisible() && !control->GetCaption().IsEmpty()) {
        CFont* old = dc->SelectObject(&m_fontRegular);
        field.left += dc->GetTextExtent(StripMnemonics(control->GetCaption())).cx + kLabelGap;
        dc->SelectObject(old);
    }
    return field;
}

void CTKPOfficeTheme::DrawField(CDC* dc, CTKPControl* control, BOOL dropButton)
{
    CTKPCommandBar* bar = control->GetParent();
    const BOOL onPopup = bar != nullptr && bar->GetType() == barTypePopup;
    const CRect field = FieldRect(dc, control);
    const BOOL enabled = control->GetEnabled();
    const BOOL hot = control->GetSelected() != 0 || control->IsFocused();
    const BOOL popuped = IsControlPopuped(control);
    // Either hovering or an open drop-down counts as hot for the field.
    const FieldState state = FieldStateFor(enabled, hot || popuped, IsKeyboardSelected(control->GetSelected()), onPopup);
    if (state.fill >= 0)
        dc->FillSolidRect(field, GetColor(state.fill));
    Draw3dRectByIndex(dc, field, state.frame, state.frame);
    if (!dropButton)
        return;
    LOGFONTW lf = {};
    m_fontIcon.Font().GetLogFont(&lf);
    // The drop button width is derived from half the icon font's height, kept at least 1. A font
    // height of -16 passes 8.
    const int width = ComboDropButtonWidth(std::max(1L, std::abs(lf.lfHeight) / 2));
    const CRect button(field.right - width, field.top, field.right, field.bottom);
    // The drop button is hot only when enabled, and it counts as pressed while its popup is open.
    const ButtonState drop = DropButtonStateFor(enabled, enabled && hot, popuped || control->GetPressed() != 0);
    if (drop.fill >= 0)
        FillAndFrameRect(dc, button, drop.fill, drop.frame);
    DrawDropDownGlyph(dc, button, GetColor(drop.glyph));
}

void CTKPOfficeTheme::DrawEditSpinButtons(CDC* dc, CRect rect, int hotButton, int pressedButton, BOOL enabled)
{
    constexpr int kHalfTriangle = 2;
    // The two halves share the column: for a 20-pixel rect at top 0, middle is 10, the up half
    // covers rows 0 to 10 and the down half rows 11 to 20. Both start one pixel right to leave
    // room for the left line.
    const int middle = rect.top + rect.Height() / 2;
    const CRect halves[2] = {CRect(rect.left + 1, rect.top, rect.right, middle),
                             CRect(rect.left + 1, middle + 1, rect.right, rect.bottom)};
    for (int i = 0; i < 2; ++i) {
        const int which = i == 0 ? kSpinUp : kSpinDown;
        const ButtonState state = DropButtonStateFor(enabled, hotButton == which, pressedButton == which);
        if (state.fill >= 0)
            dc->FillSolidRect(halves[i], GetColor(state.fill));
        const CPoint c = halves[i].CenterPoint();
        // Each triangle is 5 pixels wide and 3 tall, pointing up in the upper half and down in the
        // lower half.
        const int h = kHalfTriangle;
        if (which == kSpinUp)
            DrawFilledTriangle(dc, CPoint(c.x - h, c.y + 1), CPoint(c.x + h, c.y + 1), CPoint(c.x, c.y - 1),
                               GetColor(state.glyph));
        else
            DrawFilledTriangle(dc, CPoint(c.x - h, c.y - 1), CPoint(c.x + h, c.y - 1), CPoint(c.x, c.y + 1),
                               GetColor(state.glyph));
    }
    // The dividing lines are drawn last so the fills do not cover them.
    VerticalLine(dc, rect.left, rect.top, rect.bottom, GetColor(kHotFrame));
    HorizontalLine(dc, rect.left, middle, rect.right, GetColor(kHotFrame));
}

CTKPOfficeTheme::FieldState CTKPOfficeTheme::FieldStateFor(BOOL enabled, BOOL hot, BOOL keyboardSelected, BOOL onPopup)
{
    const int kWindowFill = COLOR_WINDOW, kFaceFill = COLOR_BTNFACE;
    // A disabled field is filled with the face colour and framed in the disabled glyph colour, or
    // in the hot frame colour when keyboard-selected. An enabled field is filled white only while
    // hot; -1 means no fill.
    if (!enabled)
        return {kFaceFill, keyboardSelected ? kHotFrame : kDisabledGlyph};
    const int frame = onPopup ? kPopupEditFrame : kHotFrame;
    return {hot ? kWindowFill : -1, frame};
}

CTKPOfficeTheme::ButtonState CTKPOfficeTheme::DropButtonStateFor(BOOL enabled, BOOL hot, BOOL pressed)
{
    // Pressed wins over hot. A fill or frame of -1 tells callers to skip that part and draw only
    // the glyph.
    if (!enabled)
        return {-1, -1, kDisabledGlyph};
    if (pressed)
        return {kPressedFill, kHotFrame, kPressedText};
    if (hot)
        return {kHotFill, kHotFrame, kHotText};
    return {-1, -1, kBarText};
}

// A split button with its caption below the icon: one frame around both parts, and while it is
// hot a one-pixel line between the command part and the drop part (across the bar's length on
// bars docked left or right).
void CTKPOfficeTheme::DrawCaptionBelowSplitFrame(CDC* dc, CTKPControl* control, CRect rect, int position)
{
    const BOOL open = IsControlPopuped(control);
    const int selected = control->GetSelected(), pressed = control->GetPressed();
    const BOOL enabled = control->GetEnabled();
    DrawRectangle(dc, rect, selected, pressed, enabled, control->GetChecked(), open, ParentType(control), position);
    if (!(selected || pressed) || !enabled || open)
        return;
    // The command part's rectangle is moved from control coordinates into rect's coordinates. The
    // line sits at its bottom edge on horizontal bars and at its left edge on bars docked left or
    // right.
    CRect command = GetSplitButtonCommandRect(control);
    command.OffsetRect(rect.TopLeft() - control->GetRect().TopLeft());
    const COLORREF line = GetColor(kHotFrame);
    if (position == barLeft || position == barRight)
        dc->FillSolidRect(command.left, rect.top, 1, rect.Height(), line);
    else
        dc->FillSolidRect(rect.left, command.bottom, rect.Width(), 1, line);
}

CSize CTKPOfficeTheme::DrawListBoxControl(CDC* dc, CTKPControl* control, CRect rect, BOOL selected, BOOL draw,
                                          CTKPCommandBars* commandBars)
{
    const int kColumnPadding = 4;
    const int kStandardIcon = 16;
    const CTKPCommandBarsOptions* options = commandBars != nullptr ? commandBars->GetCommandBarsOptions() : nullptr;
    const int iconWidth = options != nullptr && options->szIcons.cx > 0 ? options->szIcons.cx : kStandardIcon;
    // The icon column is the larger of the icon width and the line height, plus 4. With 16-pixel
    // icons and a 22-pixel line height, that is 26.
    const int column = std::max(iconWidth + kColumnPadding, GetLineHeight() + kColumnPadding);
    if (draw && dc != nullptr) {
        dc->FillSolidRect(rect, GetColor(kMenuBack));
        DrawPopupBarGripper(dc, rect.left, rect.top, column, rect.Height(), FALSE);
        if (selected)
            DrawRectangle(dc, rect, TRUE, FALSE, TRUE, FALSE, FALSE, barTypePopup, barPopup);
        // The command's icon, centred in the column as on a popup row.
        CTKPImageManagerIcon* image = control != nullptr ? control->GetImage(iconWidth) : nullptr;
        if (image != nullptr && image->GetWidth() > 0) {
            const int width = std::min(image->GetWidth(), iconWidth);
            const int height = width * image->GetHeight() / image->GetWidth();
            const CPoint at(rect.left + (column - width) / 2, rect.CenterPoint().y - height / 2);
            DrawControlImage(dc, at, CSize(width, height), image, selected, FALSE, TRUE, FALSE, FALSE, FALSE);
        }
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(GetColor(kMenuText));
        CRect text = rect;
        text.left += column + m_popupTextIndent;
        const CString caption = control != nullptr ? control->GetCaption() : CString();
        dc->DrawText(caption, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    }
    // The returned size is the given width and the control height, whether or not anything was
    // drawn.
    return CSize(rect.Width(), GetControlHeight());
}

void CTKPOfficeTheme::DrawControlImage(CDC* dc, CPoint point, CSize size, CTKPImageManagerIcon* image, int selected,
                                       int pressed, int enabled, int checked, BOOL popuped, BOOL toolBar)
{
    (void)popuped;
    (void)toolBar;
    if (image == nullptr)
        return;
    // A disabled image uses the generated or own disabled image when available. Otherwise the
    // normal image is drawn in one colour with the disabled glyph colour.
    if (!enabled) {
        if (m_generatedDisabledImage || image->HasDisabledImage())
            image->Draw(dc, point, image->GetDisabledImage(m_generatedDisabledImage), size.cx, size.cy);
        else
            image->DrawMonochrome(dc, point, image->GetNormalImage(), size.cx, size.cy, GetColor(kDisabledGlyph));
        return;
    }
    // For pressed or checked images, the checked image takes priority over the pressed one.
    if (pressed || checked) {
        image->Draw(dc, point, checked ? image->GetCheckedImage() : image->GetPressedImage(), size.cx, size.cy);
    } else if (selected) {
        // With shadows on, the shadow is drawn 1 pixel down-right and the hot image 1 pixel
        // up-left, a 2-pixel lift.
        if (m_iconShadows) {
            image->Draw(dc, point + CPoint(1, 1), image->GetShadowImage(), size.cx, size.cy);
            image->Draw(dc, CPoint(point.x - 1, point.y - 1), image->GetHotImage(), size.cx, size.cy);
        } else {
            image->Draw(dc, point, image->GetHotImage(), size.cx, size.cy);
        }
    } else {
        image->Draw(dc, point, m_fadedIcons ? image->GetFadedImage() : image->GetNormalImage(), size.cx, size.cy);
    }
}

}  // namespace TKPPaintThemes
