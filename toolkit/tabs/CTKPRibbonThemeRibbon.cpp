// CTKPRibbonTheme: the ribbon's own structure: the bar and groups-area backgrounds, groups and
// reduced groups, the group option button, tabs and their separators, the caption row with the
// quick-access area and context headers, the system button, quick-access and scroll buttons.
// Each element is drawn from the store's picture when it has one, else as a flat form in the
// ribbon colours.
#include "CTKPRibbonTheme.h"
#include "CRibbonColorSet.h"
#include "CTKPColorManager.h"
#include "CTKPControl.h"
#include "CTKPImageManagerIcon.h"
#include "CTKPOffice2007Image.h"
#include "CTKPOffice2007Images.h"
#include "CTKPRibbonBar.h"
#include "CTKPRibbonControlTab.h"
#include "CTKPRibbonGroup.h"
#include "CTKPRibbonTab.h"
#include "CTKPRibbonTabContextHeader.h"
#include "CTKPTabPaintManager.h"
#include "CTKPUxTheme.h"
#include "CTKPRibbonFrameHook.h"
#include "TKBitmap32.h"
#include <algorithm>

namespace TKPPaintThemes {

namespace {
const COLORREF kMagenta = RGB(255, 0, 255);
const UINT kGroupCaptionFormat = 0x8825;   // centred, single line, vertically centred, ellipsis, no prefix
const UINT kHeaderFormat = 0x8824;         // left-aligned otherwise the same
const int kHeaderTextInset = 6;
const int kQuickAccessAreaLead = 15;
const int kFrameIconInset = 10;
const int kLargeSystemIcon = 32;
const int kIconFrameLimit = 20;            // icons narrower than this get the icon frame behind them
const int kReducedIconTop = 4;
const int kReducedCaptionGap = 2;
const int kFallbackIconFrame = 32;
const COLORREF kGroupPopupFill = RGB(191, 218, 255);
const int kGroupPopupInflate = 3;
// Text on glass: the "WINDOW" caption part (the maximised caption's for a maximised frame), its
// state by activation, a glow of 8 pixels drawn composited, over a buffer 5 pixels wider.
const int kGlassCaptionPart = 1, kGlassMaximizedCaptionPart = 5;
const int kGlassActiveState = 1, kGlassInactiveState = 2;
const DWORD kGlassTextOptions = DTT_GLOWSIZE | DTT_COMPOSITED;   // 0x2800
const int kGlassGlowSize = 8;
const int kGlassBufferMargin = 5;
const CRect kNoMargins(0, 0, 0, 0);
const CRect kTabMargins(5, 5, 5, 5);
const CRect kGroupMargins(5, 5, 5, 5);
const CRect kCaptionMargins(0, 5, 0, 3);
const CRect kQuickAccessAreaMargins(16, 3, 16, 3);
const CRect kQuickAccessFrameMargins(3, 3, 3, 3);
const CRect kGroupQuickAccessMargins(2, 2, 2, 2);
const CRect kOptionButtonMargins(3, 2, 2, 2);
const CRect kScrollMargins(4, 6, 3, 6);
const CRect kHeaderMargins(1, 1, 1, 1);
// Each count is the number of state slices in the matching picture, and GetSource(state, states)
// picks one slice.
const int kTabStates = 6, kContextTabStates = 5, kGroupStates = 2, kReducedStates = 3, kOptionStates = 4;
const int kCaptionStates = 2, kSystemStates = 3, kScrollStates = 3, kQuickAccessStates = 4;

// The colours of the seven contextual tab sets, for the flat forms.
COLORREF ContextColor(int colour)
{
    // Colour numbers 1 to 7 index this table (2 gives the second entry). Any other number gives
    // white.
    static const COLORREF kColours[] = {RGB(138, 168, 228), RGB(255, 219, 117), RGB(189, 205, 159), RGB(240, 158, 159),
                                        RGB(186, 166, 225), RGB(154, 191, 180), RGB(247, 182, 131)};
    if (colour < 1 || colour > 7)
        return RGB(255, 255, 255);
    return kColours[colour - 1];
}

int TabContextColor(const CTKPRibbonTab* tab)
{
    // A null tab counts as not contextual.
    return tab != nullptr ? tab->GetContextColor() : CTKPRibbonTab::kContextNone;
}

// The icon to show for a control at a width, or null.
CTKPImageManagerIcon* ControlIcon(CTKPControl* control, int width)
{
    return control->GetImage(width);
}
}  // namespace

// The set's colour name replaces %s in the pattern. FillGroupsArea checks for an empty name before
// building a picture name from it.
CString CTKPRibbonTheme::ContextPictureName(LPCWSTR pattern, int colour)
{
    const CString name = CTKPRibbonTab::GetContextColorName(colour);
    CString result;
    result.Format(pattern, static_cast<LPCWSTR>(name));
    return result;
}

// Contextual tabs have five slices, so selected and focused maps to slice 4 there rather than 5.
// An idle plain tab returns -1: DrawRibbonTab then skips the picture, and DrawFlatRibbonTab paints
// nothing for it.
int CTKPRibbonTheme::RibbonTabPictureState(BOOL selected, BOOL hot, BOOL focused, BOOL pressed, BOOL contextual)
{
    const int kHot = 1, kPressed = 2, kSelected = 3, kSelectedHot = 4, kSelectedFocused = 5;
    if (selected && focused)
        return contextual ? kSelectedHot : kSelectedFocused;
    if (selected)
        return hot ? kSelectedHot : kSelected;
    if (pressed)
        return kPressed;
    if (hot)
        return kHot;
    return contextual ? 0 : -1;
}

LPCWSTR CTKPRibbonTheme::SystemButtonPictureName(CSize size)
{
    // Both width and height must reach kLargeSystemButton for the larger picture.
    return size.cx >= kLargeSystemButton && size.cy >= kLargeSystemButton ? L"FRAMESYSTEMBUTTON52" : L"FRAMESYSTEMBUTTON";
}

void CTKPRibbonTheme::DrawFlatFrame(CDC* dc, CRect rect, COLORREF fill, COLORREF border)
{
    dc->FillSolidRect(rect, fill);
    // The same colour on both edges gives a one-pixel flat border inside the filled rectangle.
    dc->Draw3dRect(rect, border, border);
}

BOOL CTKPRibbonTheme::DrawPicturePart(CDC* dc, LPCWSTR name, CRect rect, int state, int states, CRect margins)
{
    // This returns FALSE only when the picture can't be loaded, which lets callers fall back to
    // flat forms.
    return DrawKeyedImage(LoadImage(name), dc, rect, state, states, margins);
}

BOOL CTKPRibbonTheme::DrawKeyedImage(CTKPOffice2007Image* image, CDC* dc, CRect rect, int state, int states,
                                     CRect margins)
{
    if (image == nullptr)
        return FALSE;
    image->DrawImagePart(dc, rect, image->GetSource(state, states), margins, kMagenta);
    return TRUE;
}

void CTKPRibbonTheme::FillRibbonBar(CDC* dc, CTKPRibbonBar* ribbon)
{
    CRect client;
    ribbon->GetClientRect(&client);
    // On a themed frame the caption rows belong to DrawRibbonCaption, so the face fill starts
    // below them.
    if (ribbon->IsFrameThemed())
        client.top = ribbon->GetCaptionHeight();
    dc->FillSolidRect(client, m_clrRibbonFace);
    if (ribbon->IsQuickAccessBelowRibbon() && ribbon->IsQuickAccessVisible()) {
        const CRect frame = ribbon->GetQuickAccessRect();
        if (!DrawPicture(dc, L"RIBBONQUICKACCESSFRAME", frame, 0, 1, kQuickAccessFrameMargins))
            DrawFlatFrame(dc, frame, m_clrGroupsArea, m_clrGroupBorder);
    }
    // With the groups area hidden and quick access in the caption, the bar ends in a two-row edge:
    // the shadow on the second-last row and the highlight on the last.
    if (!ribbon->IsGroupsAreaVisible() && !ribbon->IsQuickAccessBelowRibbon()) {
        dc->FillSolidRect(client.left, client.bottom - 2, client.Width(), 1, m_clrMinimizedFrameEdgeShadow);
        dc->FillSolidRect(client.left, client.bottom - 1, client.Width(), 1, m_clrMinimizedFrameEdgeHighLight);
    }
}

void CTKPRibbonTheme::FillGroupsArea(CDC* dc, CRect rect, CTKPRibbonTab* tab)
{
    const int colour = TabContextColor(tab);
    // Plain tabs, and colours without a name, use the plain groups picture. Contextual ones use
    // their set's client picture.
    const CString name = colour == CTKPRibbonTab::kContextNone || CTKPRibbonTab::GetContextColorName(colour).IsEmpty()
                             ? CString(L"RIBBONGROUPS")
                             : ContextPictureName(L"CONTEXTTAB%sCLIENT", colour);
    if (DrawPicture(dc, name, rect, 0, 1, CRect(8, 8, 8, 8)))
        return;
    COLORREF fill = m_clrGroupsArea;
    // The flat form tints a contextual area by blending the set colour into the groups-area
    // colour.
    if (colour != CTKPRibbonTab::kContextNone)
        fill = CTKPColorManager::BlendColors(ContextColor(colour), m_clrGroupsArea, 30);
    DrawFlatFrame(dc, rect, fill, m_clrGroupBorder);
}

void CTKPRibbonTheme::DrawGroup(CDC* dc, CTKPRibbonGroup* group)
{
    // Reduced groups are drawn as buttons by DrawReducedGroupButton instead.
    if (group->IsReduced())
        return;
    const CRect rect = group->GetRect();
    const int captionHeight = m_metrics.groupCaptionHeight;
    // The bottom captionHeight pixels hold the caption and the rest is the client. For example, a
    // group from y 0 to 90 with caption height 17 gets a client of 0 to 73 and a caption of 73 to
    // 90.
    CRect clientRect(rect.left, rect.top, rect.right, rect.bottom - captionHeight);
    CRect captionRect(rect.left, rect.bottom - captionHeight, rect.right, rect.bottom);
    // A highlighted group uses slice 1 of the client and caption pictures, and its flat form uses
    // the highlight colour.
    const int state = group->IsHighlighted() ? 1 : 0;
    const BOOL contextual = TabContextColor(group->GetParentTab()) != CTKPRibbonTab::kContextNone;
    if (!DrawPicture(dc, contextual ? L"CONTEXTTABGROUPCLIENT" : L"RIBBONGROUPCLIENT", clientRect, state,
                     kGroupStates, kGroupMargins))
        DrawFlatFrame(dc, clientRect, state != 0 ? m_clrGroupHighlight : m_clrGroupClient, m_clrGroupBorder);
    if (!DrawPicture(dc, contextual ? L"CONTEXTTABGROUPCAPTION" : L"RIBBONGROUPCAPTION", captionRect, state,
                     kGroupStates, kGroupMargins))
        DrawFlatFrame(dc, captionRect, m_clrGroupCaption, m_clrGroupBorder);
    CRect textRect = captionRect;
    textRect.OffsetRect(0, -1);
    if (group->IsOptionButtonVisible())
        textRect.right -= captionHeight + 1;
    CFont* old = dc->SelectObject(&m_fontGroupCaption.Font());
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(m_clrGroupCaptionText);
    dc->DrawText(group->GetCaption(), textRect, kGroupCaptionFormat);
    dc->SelectObject(old);
}

CSize CTKPRibbonTheme::DrawGroupOptionButton(CDC* dc, CTKPControl* button, BOOL draw)
{
    // The size is the same whether measuring or drawing.
    const CSize size(kOptionButtonWidth, kOptionButtonHeight);
    if (!draw)
        return size;
    const CRect rect = button->GetRect();
    const int kDisabled = 3;
    // Disabled wins over pressed, and pressed wins over selected.
    const int state = !button->GetEnabled() ? kDisabled : button->GetPressed() ? 2 : button->GetSelected() ? 1 : 0;
    if (DrawPicture(dc, L"RIBBONOPTIONBUTTON", rect, state, kOptionStates, kOptionButtonMargins))
        return size;
    // The flat form frames only hot and pressed buttons. Normal and disabled ones show just the
    // glyph.
    if (state == 1 || state == 2)
        DrawFlatFrame(dc, rect, state == 2 ? RGB(255, 171, 63) : RGB(255, 231, 162), RGB(194, 169, 120));
    // A corner mark with an arrow pointing into it.
    const COLORREF glyph = state == kDisabled ? GetColor(COLOR_GRAYTEXT) : m_clrRibbonText;
    // The glyph fits a 7 by 7 cell. It has two 6-pixel strokes meeting at the top-left and a
    // diagonal of 5 pixels from (2,2) to (6,6).
    const CPoint origin(rect.left + (rect.Width() - 7) / 2, rect.top + (rect.Height() - 7) / 2);
    dc->FillSolidRect(origin.x, origin.y, 6, 1, glyph);
    dc->FillSolidRect(origin.x, origin.y, 1, 6, glyph);
    for (int i = 0; i < 5; ++i)
        dc->FillSolidRect(origin.x + 2 + i, origin.y + 2 + i, 1, 1, glyph);
    return size;
}

CSize CTKPRibbonTheme::DrawReducedGroupButton(CDC* dc, CTKPControl* control, CTKPRibbonGroup* group, BOOL draw)
{
    auto* ribbon = dynamic_cast<CTKPRibbonBar*>(control->GetParent());
    // Groups copied onto the quick-access bar are drawn as toolbar buttons, not as tall reduced
    // buttons.
    if (ribbon != nullptr && ribbon->IsQuickAccessControl(control))
        return DrawQuickAccessGroupButton(dc, control, draw);
    const CString caption = group != nullptr ? group->GetCaption() : control->GetCaption();
    CFont* old = dc->SelectObject(&GetRegularFont());
    const int captionWidth = dc->GetTextExtent(caption).cx;
    // The width is the largest of three candidates. For example, control height 22, caption width
    // 60 and a smaller minimum give max(41, min, 66) = 66. The height is three button heights. The
    // regular font stays selected for measuring and drawing and is restored below.
    const CSize size(std::max({2 * m_metrics.controlHeight - 3, kReducedGroupMinWidth, captionWidth + 6}),
                     3 * m_metrics.buttonHeight);
    if (draw) {
        const CRect rect = control->GetRect();
        // A popped button shows slice 2 even when also selected.
        const int state = IsControlPopuped(control) ? 2 : control->GetSelected() ? 1 : 0;
        const int colour = TabContextColor(group != nullptr ? group->GetParentTab() : nullptr);
        const CString name = colour == CTKPRibbonTab::kContextNone ? CString(L"RIBBONGROUPBUTTON")
                                                                    : ContextPictureName(L"CONTEXTTAB%sGROUPBUTTON", colour);
        if (!DrawPicture(dc, name, rect, state, kReducedStates, kGroupMargins)) {
            const COLORREF fill = state == 2 ? m_clrGroupCaption : state == 1 ? m_clrGroupHighlight : m_clrGroupClient;
            DrawFlatFrame(dc, rect, fill, m_clrGroupBorder);
        }
        // The icon goes over the background, and the caption starts 2 pixels below the bottom edge
        // it reports.
        const int captionTop = DrawReducedGroupIcon(dc, control, rect);
        CRect text(rect.left, captionTop + kReducedCaptionGap, rect.right, rect.bottom);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(m_clrRibbonText);
        MeasureSplitCaption(dc, caption, text, TRUE, TRUE, m_clrRibbonText);
    }
    dc->SelectObject(old);
    return size;
}

// The group's icon near the top of its reduced button, over the icon frame when the icon is
// small; answers where the caption starts.
int CTKPRibbonTheme::DrawReducedGroupIcon(CDC* dc, CTKPControl* control, CRect rect)
{
    const CSize iconSize = control->GetIconSize();
    CTKPImageManagerIcon* icon = ControlIcon(control, iconSize.cx);
    // A missing icon counts as 0 by 0, so it always gets the icon frame.
    const CSize shown = icon != nullptr ? iconSize : CSize(0, 0);
    CRect frame(rect.CenterPoint().x, rect.top + kReducedIconTop, rect.CenterPoint().x, rect.top + kReducedIconTop);
    if (shown.cx < kIconFrameLimit) {
        CTKPOffice2007Image* picture = LoadImage(L"RIBBONGROUPBUTTONICON");
        // Without the frame picture, a 32 by 32 flat frame takes its place.
        const CSize frameSize = picture != nullptr ? picture->GetSource().Size() : CSize(kFallbackIconFrame, kFallbackIconFrame);
        frame = CRect(CPoint(rect.CenterPoint().x - frameSize.cx / 2, rect.top + kReducedIconTop), frameSize);
        if (picture != nullptr)
            picture->DrawImage(dc, frame, picture->GetSource(), kNoMargins);
        else
            DrawFlatFrame(dc, frame, m_clrGroupsArea, m_clrGroupBorder);
    } else {
        // A large icon needs no frame; its own rectangle stands in for the frame so the caption
        // position still follows it.
        frame = CRect(CPoint(rect.CenterPoint().x - shown.cx / 2, rect.top + kReducedIconTop), shown);
    }
    if (icon != nullptr) {
        // The icon is centred in the frame. For example, a 32 by 32 frame at (40,4) and a 16 by 16
        // icon put the icon at (48,12).
        const CPoint at(frame.CenterPoint().x - shown.cx / 2, frame.CenterPoint().y - shown.cy / 2);
        icon->Draw(dc, at, icon->GetNormalImage(), shown.cx, shown.cy);
    }
    return frame.bottom;
}

// A group's button copied onto the quick-access bar: its frame picture, then an ordinary
// toolbar button.
CSize CTKPRibbonTheme::DrawQuickAccessGroupButton(CDC* dc, CTKPControl* control, BOOL draw)
{
    if (draw) {
        const int state = IsControlPopuped(control) ? 2 : control->GetSelected() ? 1 : 0;
        // The picture's result is ignored, so the toolbar button is always drawn and measured on
        // top.
        DrawPicture(dc, L"RIBBONGROUPQUICKACCESS", control->GetRect(), state, kReducedStates, kGroupQuickAccessMargins);
    }
    return DrawControlToolBarParent(dc, control, draw);
}

void CTKPRibbonTheme::DrawRibbonTab(CDC* dc, CTKPRibbonTab* tab, BOOL selected, BOOL hot, BOOL focused)
{
    const BOOL contextual = TabContextColor(tab) != CTKPRibbonTab::kContextNone;
    // A tab counts as pressed only while its tab manager holds it as the pressed item.
    const BOOL pressed = tab->GetTabManager() != nullptr && tab->GetTabManager()->GetPressedItem() == tab;
    const int state = RibbonTabPictureState(selected, hot, focused, pressed, contextual);
    const CRect rect = tab->GetRect();
    BOOL drawn = FALSE;
    if (state >= 0) {
        drawn = contextual ? DrawPicture(dc, ContextPictureName(L"CONTEXTTAB%s", tab->GetContextColor()), rect, state,
                                         kContextTabStates, kTabMargins)
                           : DrawPicture(dc, L"RIBBONTAB", rect, state, kTabStates, kTabMargins);
    }
    // A missing picture, or a state of -1, falls back to the flat tab.
    if (!drawn)
        DrawFlatRibbonTab(dc, tab, selected, hot, focused);
    // Separators are drawn after either form, so they stay on top.
    DrawRibbonTabSeparators(dc, tab);
}

void CTKPRibbonTheme::DrawFlatRibbonTab(CDC* dc, CTKPRibbonTab* tab, BOOL selected, BOOL hot, BOOL focused)
{
    CRect rect = tab->GetRect();
    const int colour = TabContextColor(tab);
    if (selected) {
        // The selected tab extends one pixel below its rectangle and gets a border on three sides
        // only.
        rect.bottom += 1;
        const COLORREF fill = colour != CTKPRibbonTab::kContextNone
                                  ? CTKPColorManager::BlendColors(ContextColor(colour), m_clrTabSelected, 30)
                                  : m_clrTabSelected;
        dc->FillSolidRect(rect, fill);
        dc->FillSolidRect(rect.left, rect.top, 1, rect.Height(), m_clrGroupBorder);
        dc->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), m_clrGroupBorder);
        dc->FillSolidRect(rect.left, rect.top, rect.Width(), 1, m_clrGroupBorder);
        if (focused)
            dc->DrawFocusRect(CRect(rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2));
    } else if (hot) {
        DrawFlatFrame(dc, rect, m_clrTabHot, m_clrGroupBorder);
    } else if (colour != CTKPRibbonTab::kContextNone) {
        // An idle contextual tab gets a light tint of its set colour. An idle plain tab keeps the
        // bar face.
        dc->FillSolidRect(rect, CTKPColorManager::BlendColors(ContextColor(colour), m_clrRibbonFace, 40));
    }
}

// A tab cut shorter than its caption needs gets a separator at its right edge; the first and
// last tab of a contextual set get the set's separator at their outer edges.
void CTKPRibbonTheme::DrawRibbonTabSeparators(CDC* dc, CTKPRibbonTab* tab)
{
    const CRect rect = tab->GetRect();
    auto drawAt = [&](LPCWSTR name, BOOL rightEdge) {
        CTKPOffice2007Image* picture = LoadImage(name);
        if (picture == nullptr)
            return;
        const int width = picture->GetSource().Width();
        const int left = rightEdge ? rect.right - width : rect.left;
        picture->DrawImage(dc, CRect(left, rect.top, left + width, rect.bottom), picture->GetSource(), kNoMargins);
    };
    // A tab cut shorter than its caption needs gets a separator at its right edge.
    if (tab->GetLength() < tab->GetFullLength())
        drawAt(L"RIBBONTABSEPARATOR", TRUE);
    if (CTKPRibbonTabContextHeader* header = tab->GetContextHeader()) {
        // A set of one tab is both first and last, so it gets separators at both edges.
        if (header->m_pFirstTab == tab)
            drawAt(L"CONTEXTTABSEPARATOR", FALSE);
        if (header->m_pLastTab == tab)
            drawAt(L"CONTEXTTABSEPARATOR", TRUE);
    }
}

void CTKPRibbonTheme::DrawRibbonCaption(CDC* dc, CTKPRibbonBar* ribbon, BOOL active)
{
    const CRect caption = ribbon->GetCaptionRect();
    const BOOL framed = ribbon->GetFrameHook() != nullptr;
    const BOOL glass = framed && ribbon->IsDwmCaption();
    if (glass)
        dc->FillSolidRect(caption, RGB(0, 0, 0));   // glass shows through black
    else if (!(framed ? DrawFrameCaptionBand(dc, caption, active) : DrawPlainCaptionBand(dc, caption)))
        DrawFlatCaptionBand(dc, caption, active);
    // The drawing order layers the quick-access area over the band, then the frame icon, then the
    // context headers, then the title.
    DrawQuickAccessArea(dc, ribbon);
    CWnd* frame = ribbon->GetParentFrame();
    // The frame's small icon is shown only when the ribbon has no system button.
    if (framed && ribbon->GetSystemButton() == nullptr && frame != nullptr) {
        if (HICON icon = GetFrameSmallIcon(frame)) {
            const int size = ::GetSystemMetrics(SM_CXSMICON);
            const CRect at(CPoint(caption.left + kFrameIconInset, caption.top + (caption.Height() - size) / 2),
                           CSize(size, size));
            auto drawIcon
                = [&](HDC target) { ::DrawIconEx(target, at.left, at.top, icon, size, size, 0, nullptr, DI_NORMAL); };
            // On glass the icon carries its own alpha, or the glass shows through it.
            if (glass)
                DrawWithCoverageAlphaOrPlain(dc->GetSafeHdc(), at, drawIcon);
            else
                drawIcon(dc->GetSafeHdc());
        }
    }
    DrawContextHeaders(dc, ribbon);
    const CRect title = ribbon->GetCaptionTextRect();
    // Title text is drawn only on a hooked frame with a non-empty title area.
    if (framed && !title.IsRectEmpty() && frame != nullptr) {
        if (glass)
            DrawGlassCaptionText(dc, title, frame, active);
        else
            DrawCaptionText(dc, title, frame, active);
    }
}

BOOL CTKPRibbonTheme::DrawPictureOnGlass(CDC* dc, LPCWSTR name, CRect rect, int state, int states, CRect margins,
                                         BOOL glass)
{
    // Off glass this is plain DrawPicture. On glass the picture is drawn with its alpha and no key
    // colour.
    if (!glass)
        return DrawPicture(dc, name, rect, state, states, margins);
    CTKPOffice2007Image* image = LoadImage(name);
    if (image == nullptr)
        return FALSE;
    image->DrawImageEx(dc, rect, image->GetSource(state, states), margins, CTKPOffice2007Image::kNoKeyColour,
                       CTKPOffice2007Image::kDrawAlpha);
    return TRUE;
}

void CTKPRibbonTheme::DrawGlassCaptionText(CDC* dc, CRect rect, CWnd* frame, BOOL active)
{
    CString text;
    frame->GetWindowText(text);
    CFont* old = dc->SelectObject(&m_fontFrameCaption.Font());
    DrawGlassText(dc, text, rect, kHeaderFormat, frame, active);
    dc->SelectObject(old);
}

void CTKPRibbonTheme::DrawGlassText(CDC* dc, const CString& text, CRect rect, UINT format, CWnd* frame, BOOL active)
{
    const BOOL maximised = frame != nullptr && frame->IsZoomed();
    CTKPUxTheme& styles = CTKPUxTheme::Current();
    // A maximised frame, unthemed application or missing frame skips the theme path and uses the
    // plain text below, white when maximised.
    HTHEME theme = !maximised && styles.IsAppThemed() && frame != nullptr
                       ? styles.OpenThemeData(frame->GetSafeHwnd(), L"WINDOW")
                       : nullptr;
    if (theme != nullptr) {
        CRect buffer = rect;
        buffer.InflateRect(kGlassBufferMargin, 0);
        BP_PAINTPARAMS params = {sizeof(BP_PAINTPARAMS), 0, nullptr, nullptr};
        HDC paintDc = nullptr;
        HPAINTBUFFER paint = styles.BeginBufferedPaint(dc->GetSafeHdc(), &buffer, BPBF_TOPDOWNDIB, &params, &paintDc);
        if (paint != nullptr && paintDc != nullptr) {
            ::BitBlt(paintDc, buffer.left, buffer.top, buffer.Width(), buffer.Height(), dc->GetSafeHdc(), buffer.left,
                     buffer.top, SRCCOPY);
            // The buffer uses whatever font the caller selected into the DC.
            HGDIOBJ oldFont = ::SelectObject(paintDc, ::GetCurrentObject(dc->GetSafeHdc(), OBJ_FONT));
            ::SetTextColor(paintDc, RGB(0, 0, 0));
            ::SetBkMode(paintDc, TRANSPARENT);
            DTTOPTS options = {};
            options.dwSize = sizeof(DTTOPTS);
            options.dwFlags = kGlassTextOptions;
            options.iGlowSize = kGlassGlowSize;
            CRect textRect = rect;
            styles.DrawThemeTextEx(theme, paintDc, maximised ? kGlassMaximizedCaptionPart : kGlassCaptionPart,
                                   active ? kGlassActiveState : kGlassInactiveState, text, -1, format, &textRect,
                                   &options);
            ::SelectObject(paintDc, oldFont);
            // TRUE copies the buffer back onto the DC. The theme handle is closed on every path
            // that opened it.
            styles.EndBufferedPaint(paint, TRUE);
            styles.CloseThemeData(theme);
            return;
        }
        // A failed buffer is discarded and the text falls back to the plain form.
        if (paint != nullptr)
            styles.EndBufferedPaint(paint, FALSE);
        styles.CloseThemeData(theme);
    }
    // The plain form restores the DC's background mode and text colour afterwards.
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(maximised ? RGB(255, 255, 255) : RGB(0, 0, 0));
    dc->DrawText(text, rect, format);
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
}

// The frame's caption band: the left and right pieces at their own widths, the centre between.
BOOL CTKPRibbonTheme::DrawFrameCaptionBand(CDC* dc, CRect caption, BOOL active)
{
    CTKPOffice2007Image* left = LoadImage(L"FRAMETOPLEFT");
    CTKPOffice2007Image* right = LoadImage(L"FRAMETOPRIGHT");
    // Only the centre piece is required. A missing end piece takes zero width, and the centre then
    // stretches to that edge.
    if (LoadImage(L"FRAMETOPCENTER") == nullptr)
        return FALSE;
    // Slice 0 is for the active frame and slice 1 for the inactive one.
    const int state = active ? 0 : 1;
    const int leftWidth = left != nullptr ? left->GetWidth() : 0;
    const int rightWidth = right != nullptr ? right->GetWidth() : 0;
    // The centre is drawn first and the end pieces over it.
    DrawPicturePart(dc, L"FRAMETOPCENTER", CRect(caption.left + leftWidth, caption.top, caption.right - rightWidth,
                                                 caption.bottom), state, kCaptionStates, kCaptionMargins);
    if (left != nullptr)
        DrawPicturePart(dc, L"FRAMETOPLEFT", CRect(caption.left, caption.top, caption.left + leftWidth, caption.bottom),
                        state, kCaptionStates, kCaptionMargins);
    if (right != nullptr)
        DrawPicturePart(dc, L"FRAMETOPRIGHT", CRect(caption.right - rightWidth, caption.top, caption.right,
                                                    caption.bottom), state, kCaptionStates, kCaptionMargins);
    return TRUE;
}

// Without a frame hook the caption row is the centre piece across the whole row.
BOOL CTKPRibbonTheme::DrawPlainCaptionBand(CDC* dc, CRect caption)
{
    return DrawPicturePart(dc, L"FRAMETOPCENTER", caption, 0, kCaptionStates, kCaptionMargins);
}

void CTKPRibbonTheme::DrawFlatCaptionBand(CDC* dc, CRect caption, BOOL active)
{
    GradientFill(dc, caption, active ? RGB(227, 235, 246) : RGB(235, 238, 242),
                 active ? RGB(194, 216, 242) : RGB(215, 222, 232), FALSE);
    // A one-pixel border line closes the band at the bottom.
    dc->FillSolidRect(caption.left, caption.bottom - 1, caption.Width(), 1, m_clrGroupBorder);
}

// The raised band behind the quick-access bar in the caption: from 15 pixels left of the bar to
// its last visible control.
void CTKPRibbonTheme::DrawQuickAccessArea(CDC* dc, CTKPRibbonBar* ribbon)
{
    // The area is drawn only when quick access is visible and sits in the caption.
    if (!ribbon->IsQuickAccessVisible() || ribbon->IsQuickAccessBelowRibbon())
        return;
    const CRect caption = ribbon->GetCaptionRect();
    CRect area = ribbon->GetQuickAccessRect();
    area.left -= kQuickAccessAreaLead;
    if (CTKPControl* customize = ribbon->GetQuickAccessCustomizeButton())
        area.right = customize->IsVisible() ? customize->GetRect().right + 2 : area.right;
    // The area is kept 1 pixel inside the caption, after its bottom has been extended by 2.
    area.top = std::max(area.top, caption.top + 1);
    area.bottom = std::min(area.bottom + 2, caption.bottom - 1);
    const BOOL glass = ribbon->GetFrameHook() != nullptr && ribbon->IsDwmCaption();
    // On glass the glass-specific picture is tried first. The ordinary picture follows, drawn with
    // alpha on glass, and then the flat frame.
    if (glass && DrawPictureOnGlass(dc, L"RIBBONQUICKACCESSAREADWM", area, 0, 1, kQuickAccessAreaMargins, TRUE))
        return;
    if (!DrawPictureOnGlass(dc, L"RIBBONQUICKACCESSAREA", area, 0, 1, kQuickAccessAreaMargins, glass))
        DrawFlatFrame(dc, area, m_clrGroupsArea, m_clrGroupBorder);
}

void CTKPRibbonTheme::DrawContextHeaders(CDC* dc, CTKPRibbonBar* ribbon)
{
    // A store that carries a look is expected to have every header picture: a missing one ends
    // the headers. Without any look the headers are drawn flat.
    const BOOL themedStore = GetImages() != nullptr && GetImages()->IsThemeIniLoaded();
    // Headers use the tab paint manager's normal font, which is restored after the loop.
    CFont* old = dc->SelectObject(m_pTabPaintManager->GetNormalFont());
    dc->SetBkMode(TRANSPARENT);
    CTKPRibbonFrameHook* hook = ribbon->GetFrameHook();
    const BOOL glass = hook != nullptr && ribbon->IsDwmCaption();
    for (CTKPRibbonTabContextHeader* header : ribbon->GetContextHeaders()) {
        const CString name = ContextPictureName(L"ContextTab%sHeader", header->m_nColor);
        if (!DrawPictureOnGlass(dc, name, header->m_rcRect, 0, 1, kHeaderMargins, glass)) {
            if (themedStore)
                break;
            const COLORREF colour = ContextColor(header->m_nColor);
            // The flat header uses the set colour as its border and a blend of it toward white as
            // its fill.
            DrawFlatFrame(dc, header->m_rcRect, CTKPColorManager::BlendColors(colour, RGB(255, 255, 255), 60), colour);
        }
        CRect text = header->m_rcRect;
        text.left += kHeaderTextInset;
        // DrawGlassText sets its own colours, so this colour only reaches plain text.
        dc->SetTextColor(GetContextHeaderTextColor());
        if (glass)
            DrawGlassText(dc, header->m_strCaption, text, kHeaderFormat, CWnd::FromHandle(hook->GetFrame()),
                          hook->IsActive());
        else
            dc->DrawText(header->m_strCaption, text, kHeaderFormat);
    }
    dc->SelectObject(old);
}

COLORREF CTKPRibbonTheme::GetContextHeaderTextColor() const
{
    // Without the ribbon colour set, headers use the ribbon's text colour.
    auto* colours = dynamic_cast<CRibbonColorSet*>(m_pTabPaintManager->GetColorSet());
    if (colours == nullptr)
        return m_clrRibbonText;
    const COLORREF header = colours->m_contextHeaderText.Effective();
    // The header colour is used unless it is kNone, in which case the normal text colour is
    // resolved instead.
    return CTKPTabPaintManager::CColorSet::Resolve(header != CTKPPaintManagerColor::kNone ? header
                                                                                          : colours->m_textNormal.Effective());
}

void CTKPRibbonTheme::DrawFrameSystemButton(CDC* dc, CTKPControl* button, CRect rect)
{
    CTKPImageManagerIcon* icon = ControlIcon(button, kLargeSystemIcon);
    // An icon wider than 32 is drawn alone, centred, without the button picture.
    if (icon != nullptr && icon->GetWidth() > kLargeSystemIcon) {
        const CSize size(icon->GetWidth(), icon->GetHeight());
        icon->Draw(dc, rect.CenterPoint() - CSize(size.cx / 2, size.cy / 2), icon->GetNormalImage(), size.cx, size.cy);
        return;
    }
    // A button reaching above the bar is drawn moved down, wholly inside the bar.
    if (rect.top < 0)
        rect.OffsetRect(0, -rect.top);
    // The picture is chosen after the downward shift, by the button's full size.
    CTKPOffice2007Image* picture = LoadImage(SystemButtonPictureName(rect.Size()));
    if (picture == nullptr) {
        DrawFlatSystemButton(dc, button, rect);
        return;
    }
    const int state = IsControlPopuped(button) ? 2 : button->GetSelected() ? 1 : 0;
    const CRect source = picture->GetSource(state, kSystemStates);
    const CRect target(rect.CenterPoint() - CSize(source.Width() / 2, source.Height() / 2), source.Size());
    // On a DWM caption the picture is drawn with its alpha.
    picture->DrawImageEx(dc, target, source, kNoMargins, CTKPOffice2007Image::kNoKeyColour,
                         button->IsOnDwmCaption() ? CTKPOffice2007Image::kDrawAlpha : 0);
    // An icon of 32 or smaller is drawn centred over the picture, and the frame's icon is then
    // skipped.
    if (icon != nullptr) {
        const CSize size(icon->GetWidth(), icon->GetHeight());
        icon->Draw(dc, rect.CenterPoint() - CSize(size.cx / 2, size.cy / 2), icon->GetNormalImage(), size.cx, size.cy);
        return;
    }
    CWnd* frame = button->GetParent() != nullptr ? button->GetParent()->GetParentFrame() : nullptr;
    // The frame's big icon is tried first and then its class icon; either is drawn 32 by 32 at the
    // centre.
    HICON frameIcon = frame != nullptr ? reinterpret_cast<HICON>(frame->SendMessage(WM_GETICON, ICON_BIG, 0)) : nullptr;
    if (frameIcon == nullptr && frame != nullptr)
        frameIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(frame->GetSafeHwnd(), GCLP_HICON));
    if (frameIcon != nullptr)
        ::DrawIconEx(dc->GetSafeHdc(), rect.CenterPoint().x - kLargeSystemIcon / 2,
                     rect.CenterPoint().y - kLargeSystemIcon / 2, frameIcon, kLargeSystemIcon, kLargeSystemIcon, 0,
                     nullptr, DI_NORMAL);
}

void CTKPRibbonTheme::DrawFlatSystemButton(CDC* dc, CTKPControl* button, CRect rect)
{
    const BOOL popped = IsControlPopuped(button);
    const COLORREF fill = popped ? RGB(255, 171, 63) : button->GetSelected() ? RGB(255, 214, 121) : RGB(120, 160, 220);
    CBrush brush(fill);
    CPen pen(PS_SOLID, 1, RGB(62, 106, 170));
    CBrush* oldBrush = dc->SelectObject(&brush);
    CPen* oldPen = dc->SelectObject(&pen);
    // The circle is 4 pixels smaller than the button's shorter side. For example, 40 by 36 gives
    // 32, spanning the centre plus and minus 16.
    const int size = std::min(rect.Width(), rect.Height()) - 4;
    const CPoint centre = rect.CenterPoint();
    dc->Ellipse(centre.x - size / 2, centre.y - size / 2, centre.x + size / 2, centre.y + size / 2);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    // A small four-pane mark stands for the application's icon.
    const int mark = size / 5;
    dc->FillSolidRect(centre.x - mark, centre.y - mark, mark - 1, mark - 1, RGB(235, 90, 50));
    dc->FillSolidRect(centre.x + 1, centre.y - mark, mark - 1, mark - 1, RGB(120, 190, 60));
    dc->FillSolidRect(centre.x - mark, centre.y + 1, mark - 1, mark - 1, RGB(40, 130, 220));
    dc->FillSolidRect(centre.x + 1, centre.y + 1, mark - 1, mark - 1, RGB(250, 200, 40));
}

void CTKPRibbonTheme::DrawQuickAccessButton(CDC* dc, CTKPControl* button, BOOL more)
{
    const CRect rect = button->GetRect();
    const int state = IsControlPopuped(button) ? 2 : button->GetSelected() ? 1 : 0;
    if (DrawPictureOnGlass(dc, more ? L"RIBBONQUICKACCESSMORE" : L"RIBBONQUICKACCESSBUTTON", rect, state,
                           kQuickAccessStates, CRect(2, 2, 2, 2), button->IsOnDwmCaption()))
        return;
    // The flat form frames the button only when it is popped or selected.
    if (IsControlPopuped(button) || button->GetSelected())
        DrawFlatFrame(dc, rect, IsControlPopuped(button) ? RGB(255, 171, 63) : RGB(255, 231, 162), RGB(194, 169, 120));
    const CPoint centre = rect.CenterPoint();
    // The more button shows two right-pointing chevrons, each 3 pixels deep and 4 pixels apart.
    if (more) {
        for (int i = 0; i < 2; ++i) {
            const int x = centre.x - 3 + i * 4;
            for (int d = 0; d < 3; ++d) {
                dc->SetPixel(x + d, centre.y - 2 + d, m_clrRibbonText);
                dc->SetPixel(x + d, centre.y + 2 - d, m_clrRibbonText);
            }
        }
        return;
    }
    // The plain button shows a 7-pixel bar above a downward triangle whose rows are 7, 5, 3 and 1
    // pixels wide.
    dc->FillSolidRect(centre.x - 3, centre.y - 3, 7, 1, m_clrRibbonText);
    for (int row = 0; row < 4; ++row)
        dc->FillSolidRect(centre.x - 3 + row, centre.y + row, 7 - 2 * row, 1, m_clrRibbonText);
}

void CTKPRibbonTheme::DrawRibbonScrollButton(CDC* dc, CTKPControl* button, BOOL scrollLeft)
{
    const CRect rect = button->GetRect();
    // Pressed wins over selected.
    const int state = button->GetPressed() ? 2 : button->GetSelected() ? 1 : 0;
    if (!DrawPicture(dc, scrollLeft ? L"RIBBONGROUPSSCROLLLEFT" : L"RIBBONGROUPSSCROLLRIGHT", rect, state,
                     kScrollStates, kScrollMargins)) {
        const COLORREF fill = state == 2 ? RGB(255, 171, 63) : state == 1 ? RGB(255, 231, 162) : m_clrGroupClient;
        DrawFlatFrame(dc, rect, fill, m_clrGroupBorder);
    }
    // The glyph picture uses the same state slice whether or not the background came from a
    // picture.
    if (CTKPOffice2007Image* glyph = LoadImage(scrollLeft ? L"RIBBONGROUPSSCROLLLEFTGLYPH" : L"RIBBONGROUPSSCROLLRIGHTGLYPH")) {
        const CRect source = glyph->GetSource(state, kScrollStates);
        const CRect target(rect.CenterPoint() - CSize(source.Width() / 2, source.Height() / 2), source.Size());
        glyph->DrawImagePart(dc, target, source, kNoMargins, kMagenta);
        return;
    }
    const CPoint centre = rect.CenterPoint();
    // The flat arrow has columns 1, 3, 5 and 7 pixels tall, with its tip pointing in the scroll
    // direction.
    for (int i = 0; i < 4; ++i) {
        const int x = scrollLeft ? centre.x - 2 + i : centre.x + 1 - i;
        dc->FillSolidRect(x, centre.y - i, 1, 2 * i + 1, m_clrRibbonText);
    }
}

void CTKPRibbonTheme::DrawFrameCaptionButton(CDC* dc, CRect rect, UINT command, BOOL hot, BOOL pressed, BOOL enabled)
{
    // The base theme draws the button when a glyph picture exists for this command at this height;
    // otherwise the flat form below is used.
    if (LoadImage(CaptionGlyphName(command, rect.Height())) != nullptr) {
        CTKPOffice2007Theme::DrawFrameCaptionButton(dc, rect, command, hot, pressed, enabled);
        return;
    }
    if (hot || pressed)
        DrawFlatFrame(dc, rect, pressed ? RGB(255, 171, 63) : RGB(255, 231, 162), RGB(194, 169, 120));
    const COLORREF glyph = enabled ? RGB(62, 86, 120) : RGB(160, 160, 160);
    const CPoint c = rect.CenterPoint();
    // The glyph's half-size is a quarter of the height with a floor of 3. For example, a height of
    // 20 gives 5.
    const int s = std::max(3, rect.Height() / 4);
    switch (command) {
    case SC_MINIMIZE:
        dc->FillSolidRect(c.x - s, c.y + s - 2, 2 * s, 2, glyph);
        break;
    case SC_MAXIMIZE:
        dc->Draw3dRect(c.x - s, c.y - s, 2 * s, 2 * s, glyph, glyph);
        dc->FillSolidRect(c.x - s, c.y - s, 2 * s, 2, glyph);
        break;
    case SC_RESTORE:
        dc->Draw3dRect(c.x - s + 2, c.y - s, 2 * s - 2, 2 * s - 2, glyph, glyph);
        dc->Draw3dRect(c.x - s, c.y - s + 3, 2 * s - 2, 2 * s - 3, glyph, glyph);
        break;
    // Any other command, such as close, gets an X of two diagonals 2 pixels thick.
    default:
        for (int i = -s; i <= s; ++i) {
            dc->FillSolidRect(c.x + i, c.y + i, 2, 1, glyph);
            dc->FillSolidRect(c.x + i, c.y - i, 2, 1, glyph);
        }
        break;
    }
}

void CTKPRibbonTheme::FillGroupPopupBackground(CDC* dc, CRect client, CTKPRibbonGroup* group)
{
    // The constant fill comes first. The groups area is then drawn 3 pixels larger on every side,
    // so its edges fall outside the client rectangle.
    dc->FillSolidRect(client, kGroupPopupFill);
    CRect image = client;
    image.InflateRect(kGroupPopupInflate, kGroupPopupInflate);
    FillGroupsArea(dc, image, group != nullptr ? group->GetParentTab() : nullptr);
}

void CTKPRibbonTheme::FillTabPopupBackground(CDC* dc, CRect client)
{
    dc->FillSolidRect(client, m_clrRibbonFace);
}

}  // namespace TKPPaintThemes
