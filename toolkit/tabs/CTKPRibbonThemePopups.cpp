// CTKPRibbonTheme: popup-bar separators, the icon column, labels and submenu glyphs, and the status
// bar (the ribbon drawing in CTKPRibbonTheme.cpp).
#include "CTKPRibbonTheme.h"
#include "CTKPCommandBar.h"
#include "CTKPControl.h"
#include "CTKPOffice2007Image.h"
#include "CTKPStatusBar.h"
#include <algorithm>

namespace TKPPaintThemes {

namespace {
// Pixels of this colour in the pictures are left transparent.
const COLORREF kMagenta = RGB(255, 0, 255);
const int kSeparatorSize = 2;
const int kRowSeparatorOffset = 2;   // the vertical line sits this far left of a control in a row
const int kSubmenuGlyphInset = 14;
const int kSubmenuGlyphStates = 2;
const int kStatusLightGap = 3;
const int kGripperLift = 4;
}  // namespace

CSize CTKPRibbonTheme::DrawCommandBarSeparator(CDC* dc, CTKPCommandBar* bar, CTKPControl* control, BOOL draw)
{
    // Separators on other bar types keep the base theme's look.
    if (bar->GetType() != barTypePopup)
        return CTKPOffice2007Theme::DrawCommandBarSeparator(dc, bar, control, draw);
    const CSize size(kSeparatorSize, kSeparatorSize);
    // A popup separator always measures 2 by 2. A call without a DC or control only measures.
    if (!draw || dc == nullptr || control == nullptr)
        return size;
    const CRect rect = control->GetRect();
    const CRect row = control->GetRowRect();
    // A control that starts right of its row's left edge shares the row with others. It gets a
    // vertical line across the whole row height instead of a horizontal one.
    if (!row.IsRectEmpty() && rect.left > row.left) {
        VerticalLine(dc, rect.left - kRowSeparatorOffset, row.top, row.bottom, kSeparatorDark);
        return size;
    }
    // The horizontal separator starts past the icon column and the text indent. It is engraved
    // just above the control: for rect.top 100, the dark line is at y 98 and the light line at 99.
    const int left = rect.left + GetPopupBarGripperWidth(bar) + m_popupTextIndent;
    HorizontalLine(dc, left, rect.top - 2, rect.right, kSeparatorDark);
    HorizontalLine(dc, left, rect.top - 1, rect.right, kSeparatorLight);
    return size;
}

// The icon column of popups: a flat band with an engraved right edge.
void CTKPRibbonTheme::DrawPopupBarGripper(CDC* dc, int x, int y, int cx, int cy, BOOL expanded)
{
    if (expanded) {
        CTKPOffice2007Theme::DrawPopupBarGripper(dc, x, y, cx, cy, expanded);
        return;
    }
    dc->FillSolidRect(x, y, cx, cy, kIconBand);
    // The dark line is the band's last column, and the light one sits just outside the band at x +
    // cx.
    dc->FillSolidRect(x + cx - 1, y, 1, cy, kSeparatorDark);
    dc->FillSolidRect(x + cx, y, 1, cy, kSeparatorLight);
}

// Label rows of popups: the label fill with a line under it.
void CTKPRibbonTheme::FillPopupLabel(CDC* dc, CRect rect)
{
    dc->FillSolidRect(rect, GetColor(kLabelFill));
    dc->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, kSeparatorDark);
}

void CTKPRibbonTheme::DrawSubmenuArrow(CDC* dc, CTKPControl* control, CRect rect)
{
    CTKPOffice2007Image* image = LoadImage(L"MENUPOPUPGLYPH");
    if (image == nullptr) {
        CTKPOffice2007Theme::DrawSubmenuArrow(dc, control, rect);
        return;
    }
    // Slice 0 is for an enabled control and slice 1 for a disabled one. The glyph is centred
    // vertically, with its left edge 14 pixels in from the right.
    const CRect source = image->GetSource(control->GetEnabled() ? 0 : 1, kSubmenuGlyphStates);
    const int top = rect.top + (rect.Height() - source.Height()) / 2;
    const CRect target(CPoint(rect.right - kSubmenuGlyphInset, top), source.Size());
    image->DrawImagePart(dc, target, source, CRect(0, 0, 0, 0), kMagenta);
}

void CTKPRibbonTheme::DrawSplitButtonPopupLine(CDC* dc, CTKPControl* control, CRect rect)
{
    const int kStates = 3, kOpen = 2, kHot = 1;
    const CRect drop(rect.right - m_popupSplitArrowWidth, rect.top, rect.right, rect.bottom);
    const BOOL hot = control->GetSelected() != 0;
    // The open slice needs both hot and popped. A popped but unselected control shows the normal
    // slice.
    const int state = hot && IsControlPopuped(control) ? kOpen : hot ? kHot : 0;
    if (!DrawPicture(dc, L"MENUSPLITDROPDOWN", drop, state, kStates, CRect(2, 2, 2, 2)))
        CTKPOffice2007Theme::DrawSplitButtonPopupLine(dc, control, rect);
}

// The light part ends 3 pixels before the first pane's right edge (the whole width without panes).
int CTKPRibbonTheme::StatusBarLightRight(int clientWidth, int firstPaneRight)
{
    // The result is relative to the client's left edge. For example, width 500 with a first pane
    // ending at 300 gives 297, and with no panes (-1) it gives 497.
    return (firstPaneRight >= 0 ? firstPaneRight : clientWidth) - kStatusLightGap;
}

void CTKPRibbonTheme::FillStatusBar(CDC* dc, CWnd* statusBar)
{
    CTKPOffice2007Image* light = LoadImage(L"STATUSBARLIGHT");
    CTKPOffice2007Image* divider = LoadImage(L"STATUSBARDEVIDER");
    CTKPOffice2007Image* dark = LoadImage(L"STATUSBARDARK");
    // All three pieces are needed. If any is missing, the base theme fills the whole bar.
    if (light == nullptr || divider == nullptr || dark == nullptr) {
        CTKPOffice2007Theme::FillStatusBar(dc, statusBar);
        return;
    }
    CRect client;
    statusBar->GetClientRect(&client);
    auto* bar = dynamic_cast<CTKPStatusBar*>(statusBar);
    const int firstPaneRight = bar != nullptr && bar->GetPaneCount() > 0 ? bar->GetPaneRect(0).right : -1;
    const int lightRight = client.left + StatusBarLightRight(client.Width(), firstPaneRight);
    const CRect none(0, 0, 0, 0);
    light->DrawImage(dc, CRect(client.left, client.top, lightRight, client.bottom), light->GetSource(), none);
    // The divider keeps its own picture width, and the dark piece stretches over the rest of the
    // client.
    const int dividerRight = lightRight + divider->GetWidth();
    divider->DrawImage(dc, CRect(lightRight, client.top, dividerRight, client.bottom), divider->GetSource(), none);
    dark->DrawImage(dc, CRect(dividerRight, client.top, client.right, client.bottom), dark->GetSource(), none);
}

// Pane borders as the paint-manager base draws them: the pictures carry the Office 2007 lines.
void CTKPRibbonTheme::DrawStatusBarPaneBorder(CDC* dc, CRect rect, BOOL gripperPane)
{
    // This calls the paint-manager base directly, passing over the Office 2007 theme's version.
    CTKPPaintManager::DrawStatusBarPaneBorder(dc, rect, gripperPane);
}

void CTKPRibbonTheme::DrawStatusBarGripper(CDC* dc, CRect rect)
{
    CTKPOffice2007Image* image = LoadImage(L"STATUSBARGRIPPER");
    if (image == nullptr) {
        CTKPOffice2007Theme::DrawStatusBarGripper(dc, rect);
        return;
    }
    const CRect source = image->GetSource();
    // The gripper sits in the bottom-right corner, lifted 4 pixels. For example, in (0,0,200,20) a
    // 12 by 12 picture starts at (188,4).
    const CPoint topLeft(rect.right - source.Width(), rect.bottom - kGripperLift - source.Height());
    image->DrawImagePart(dc, CRect(topLeft, source.Size()), source, CRect(0, 0, 0, 0), kMagenta);
}

}  // namespace TKPPaintThemes
