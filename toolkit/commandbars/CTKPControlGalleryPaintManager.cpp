/*
 * Paints a gallery's parts for an owning paint manager: the background with an optional frame and
 * bottom line, group label bands, a vertical scroll bar in themed, flat or classic style, and the
 * popup column of up, down and more buttons. Colours and rectangle looks come from the owner.
 * Scroll bar parts use the system SCROLLBAR theme when it opened, and otherwise frame controls or
 * owner rectangles with Marlett glyphs. RefreshMetrics must run before drawing, because it opens
 * the theme and sets the popup button heights that DrawPopupScrollBar uses to split its column.
 */
#include "CTKPControlGalleryPaintManager.h"
#include "CTKPDrawHelpers.h"
#include "CTKPPaintManager.h"
#include <algorithm>
#include <vsstyle.h>

namespace {

// The heights of the popup column's up and down buttons and the column width; RefreshMetrics
// copies them into members.
constexpr int kPopupButtonHeight = 19;
constexpr int kPopupColumnWidth = 16;
constexpr int kBackgroundIndex = 41;
constexpr int kBorderIndex = 52;
constexpr int kControlsBelowLineIndex = 39;
constexpr int kLabelBackIndex = 56;
constexpr int kLabelTextIndex = 44;
constexpr int kColumnIndex = 30;
constexpr int kLabelInset = 10;
constexpr int kThemedGripperMinHeight = 13;
constexpr int kSmallestGlyph = 6;
constexpr int kGlyphMargin = 4;
constexpr int kTriangleHalfWidth = 4;
constexpr int kMoreBarWidth = 9;
constexpr int kMoreBarHeight = 2;

// Theme state of one scroll-bar part: pressed 3, hot 2, normal 1, disabled 4 (plus the arrow's base).
int PartState(int part, int pressedPart, int hotPart, BOOL enabled, int base)
{
    // Disabled takes precedence over pressed, and pressed over hot. With base 4, as for the down
    // arrow, a hot enabled part gives 6 and a disabled one gives 8.
    if (!enabled)
        return base + 4;
    if (part == pressedPart)
        return base + 3;
    if (part == hotPart)
        return base + 2;
    return base + 1;
}

}  // namespace

CTKPControlGalleryPaintManager::CTKPControlGalleryPaintManager(CTKPPaintManager* owner)
    : m_owner(owner)
{
}

CTKPControlGalleryPaintManager::~CTKPControlGalleryPaintManager()
{
    // Releases the theme handle that RefreshMetrics opened.
    m_themeScrollBar.CloseThemeData();
}

void CTKPControlGalleryPaintManager::RefreshMetrics()
{
    m_cxHScroll = GetSystemMetrics(SM_CXHSCROLL);
    m_cyHScroll = GetSystemMetrics(SM_CYHSCROLL);
    m_cxVScroll = GetSystemMetrics(SM_CXVSCROLL);
    m_cyVScroll = GetSystemMetrics(SM_CYVSCROLL);
    // The theme is opened without a window; if it fails, DrawScrollBar uses the classic drawing.
    m_themeScrollBar.OpenThemeData(nullptr, L"SCROLLBAR");
    m_cyPopupUp = kPopupButtonHeight;
    m_cyPopupDown = kPopupButtonHeight;
    m_cxPopup = kPopupColumnWidth;
}

void CTKPControlGalleryPaintManager::FillControl(CDC* dc, CRect rect, const FillState& state)
{
    dc->FillSolidRect(rect, m_owner->GetColor(kBackgroundIndex));
    if (state.showBorders) {
        const COLORREF border = m_owner->GetColor(kBorderIndex);
        // Using the same colour on both edges gives a plain one-pixel frame.
        dc->Draw3dRect(rect, border, border);
    }
    if (state.controlsBelow)
        dc->FillSolidRect(rect.left, rect.bottom - 2, rect.Width(), 1, m_owner->GetColor(kControlsBelowLineIndex));
}

void CTKPControlGalleryPaintManager::DrawLabel(CDC* dc, CRect rect, const CString& caption)
{
    // Bundles the owner's label colours and regular font into a look for DrawLabelBand.
    DrawLabelBand(dc, rect, caption,
                  {m_owner->GetColor(kLabelBackIndex), m_owner->GetColor(kBorderIndex), &m_owner->GetRegularFont(),
                   m_owner->GetColor(kLabelTextIndex)});
}

void CTKPControlGalleryPaintManager::DrawLabelBand(CDC* dc, CRect rect, const CString& caption, const LabelLook& look)
{
    dc->FillSolidRect(rect, look.fill);
    // A one-pixel line along the bottom of the band separates the label from the items below it.
    dc->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, look.line);
    CFont* oldFont = dc->SelectObject(look.font);
    const COLORREF oldColour = dc->SetTextColor(look.text);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CRect text = rect;
    // The text is inset 10 pixels on each side; a caption longer than the remaining width ends in
    // an ellipsis.
    text.DeflateRect(kLabelInset, 0);
    dc->DrawText(caption, text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    // The DC state is restored in the reverse order of the changes.
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
    dc->SelectObject(oldFont);
}

void CTKPControlGalleryPaintManager::DrawScrollBar(CDC* dc, const ScrollBarInfo& info, BOOL galleryEnabled)
{
    // A range under one, for example minimum 0 and maximum 0, draws nothing.
    if (info.maximum - info.minimum < 1)
        return;
    // The bar is enabled only when the page is smaller than the whole range. Minimum 0, maximum 99
    // and page 100 give 100 < 100, which is false, so the bar draws disabled.
    const BOOL enabled = info.page < info.maximum - info.minimum + 1 && galleryEnabled;
    // The themed path needs both the themed style and a theme that opened; otherwise the classic
    // drawing runs.
    if (info.style == scrollThemed && m_themeScrollBar.Handle()) {
        HDC hdc = dc->GetSafeHdc();
        const int pressed = info.pressedPart, hot = info.hotPart;
        m_themeScrollBar.DrawThemeBackground(hdc, SBP_ARROWBTN, PartState(partUpArrow, pressed, hot, enabled, 0),
                                             &info.upArrow, nullptr);
        m_themeScrollBar.DrawThemeBackground(hdc, SBP_ARROWBTN, PartState(partDownArrow, pressed, hot, enabled, 4),
                                             &info.downArrow, nullptr);
        CRect track(info.rect.left, info.upArrow.bottom, info.rect.right, info.downArrow.top);
        // A disabled bar, or one without a thumb, shows the whole track in a single state with no
        // thumb.
        if (!enabled || info.thumb.IsRectEmpty()) {
            m_themeScrollBar.DrawThemeBackground(hdc, SBP_UPPERTRACKVERT, 4, &track, nullptr);
            return;
        }
        CRect above(track.left, track.top, track.right, info.thumb.top);
        CRect below(track.left, info.thumb.bottom, track.right, track.bottom);
        m_themeScrollBar.DrawThemeBackground(hdc, SBP_LOWERTRACKVERT, PartState(partPageUp, pressed, hot, TRUE, 0),
                                             &above, nullptr);
        m_themeScrollBar.DrawThemeBackground(hdc, SBP_UPPERTRACKVERT, PartState(partPageDown, pressed, hot, TRUE, 0),
                                             &below, nullptr);
        const int thumbState = PartState(partThumb, pressed, hot, TRUE, 0);
        m_themeScrollBar.DrawThemeBackground(hdc, SBP_THUMBBTNVERT, thumbState, &info.thumb, nullptr);
        // The gripper is drawn only on a thumb taller than 13 pixels.
        if (info.thumb.Height() > kThemedGripperMinHeight)
            m_themeScrollBar.DrawThemeBackground(hdc, SBP_GRIPPERVERT, thumbState, &info.thumb, nullptr);
        return;
    }
    DrawClassicArrows(dc, info, enabled);
    DrawClassicTrack(dc, info, enabled);
}

void CTKPControlGalleryPaintManager::DrawClassicArrows(CDC* dc, const ScrollBarInfo& info, BOOL enabled)
{
    // The flat style draws the arrows as owner rectangles with one Marlett character each, black
    // when enabled and in the button-shadow colour when not.
    if (info.style == scrollFlat) {
        const BOOL upPressed = info.pressedPart == partUpArrow, downPressed = info.pressedPart == partDownArrow;
        const int pressedValue = 1;
        m_owner->DrawRectangle(dc, info.upArrow, info.hotPart == partUpArrow ? 1 : 0, upPressed ? pressedValue : 0,
                               enabled, FALSE, FALSE, CTKPPaintManager::barTypeNormal, CTKPPaintManager::barTop);
        m_owner->DrawRectangle(dc, info.downArrow, info.hotPart == partDownArrow ? 1 : 0,
                               downPressed ? pressedValue : 0, enabled, FALSE, FALSE,
                               CTKPPaintManager::barTypeNormal, CTKPPaintManager::barTop);
        const COLORREF glyph = enabled ? RGB(0, 0, 0) : GetSysColor(COLOR_BTNSHADOW);
        DrawMarlettGlyph(dc, info.upArrow, L"5", glyph);
        DrawMarlettGlyph(dc, info.downArrow, L"6", glyph);
        return;
    }
    const UINT inactive = enabled ? 0 : DFCS_INACTIVE;
    // These are copies because DrawFrameControl takes a writable rectangle and info is const.
    CRect up = info.upArrow, down = info.downArrow;
    dc->DrawFrameControl(up, DFC_SCROLL,
                         DFCS_SCROLLUP | inactive | (info.pressedPart == partUpArrow ? DFCS_PUSHED : 0));
    dc->DrawFrameControl(down, DFC_SCROLL,
                         DFCS_SCROLLDOWN | inactive | (info.pressedPart == partDownArrow ? DFCS_PUSHED : 0));
}

void CTKPControlGalleryPaintManager::DrawClassicTrack(CDC* dc, const ScrollBarInfo& info, BOOL enabled)
{
    CRect track(info.rect.left, info.upArrow.bottom, info.rect.right, info.downArrow.top);
    if (track.IsRectEmpty())
        return;
    // With a window, the brush comes from the default handling of WM_CTLCOLORSCROLLBAR for that
    // window; without one, it is the system scroll-bar brush.
    HBRUSH brush = info.window ? reinterpret_cast<HBRUSH>(DefWindowProcW(info.window, WM_CTLCOLORSCROLLBAR,
                                                                           reinterpret_cast<WPARAM>(dc->GetSafeHdc()),
                                                                           reinterpret_cast<LPARAM>(info.window)))
                               : GetSysColorBrush(COLOR_SCROLLBAR);
    FillRect(dc->GetSafeHdc(), &track, brush);
    // Nothing more is drawn on a disabled or thumbless track.
    if (!enabled || info.thumb.IsRectEmpty())
        return;
    // A pressed page area is shown by inverting the track between its end and the thumb.
    if (info.pressedPart == partPageUp)
        dc->InvertRect(CRect(track.left, track.top, track.right, info.thumb.top));
    if (info.pressedPart == partPageDown)
        dc->InvertRect(CRect(track.left, info.thumb.bottom, track.right, track.bottom));
    // This is a copy because DrawEdge with BF_ADJUST shrinks the rectangle it is given.
    CRect thumb = info.thumb;
    if (info.style == scrollFlat) {
        dc->FillSolidRect(thumb, GetSysColor(COLOR_BTNFACE));
        dc->Draw3dRect(thumb, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    } else {
        dc->FillSolidRect(thumb, GetSysColor(COLOR_BTNFACE));
        dc->DrawEdge(thumb, EDGE_RAISED, BF_RECT | BF_ADJUST);
    }
}

void CTKPControlGalleryPaintManager::DrawMarlettGlyph(CDC* dc, CRect rect, LPCWSTR glyph, COLORREF colour)
{
    // The font height is the shorter side less 4, so a 16 by 17 arrow gives 12; a result below 6
    // draws nothing.
    const int height = std::min(rect.Width(), rect.Height()) - kGlyphMargin;
    if (height < kSmallestGlyph)
        return;
    CFont font;
    font.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, L"Marlett");
    CFont* oldFont = dc->SelectObject(&font);
    const COLORREF oldColour = dc->SetTextColor(colour);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->DrawText(glyph, 1, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
    // The old font goes back into the DC before the local font is destroyed, since GDI should not
    // delete a font that is still selected.
    dc->SelectObject(oldFont);
}

void CTKPControlGalleryPaintManager::DrawPopupScrollBar(CDC* dc, CRect column, int pressedPart, int hotPart,
                                                        BOOL upEnabled, BOOL downEnabled, BOOL galleryEnabled)
{
    // The column is split top-down into up and down buttons of the popup heights, and the more
    // button takes the rest. A column from 0 to 60 gives up 0-19, down 19-38 and more 38-60.
    dc->FillSolidRect(column, m_owner->GetColor(kColumnIndex));
    CRect up(column.left, column.top, column.right, column.top + m_cyPopupUp);
    CRect down(column.left, up.bottom, column.right, up.bottom + m_cyPopupDown);
    CRect more(column.left, down.bottom, column.right, column.bottom);
    const struct {
        CRect rect;
        int part;
        BOOL enabled;
    } buttons[] = {{up, partUpArrow, upEnabled}, {down, partDownArrow, downEnabled}, {more, partMore, galleryEnabled}};
    for (const auto& button : buttons) {
        const int selected = button.part == hotPart ? 1 : 0;
        const int pressed = button.part == pressedPart ? 1 : 0;
        m_owner->DrawRectangle(dc, button.rect, selected, pressed, button.enabled, FALSE, FALSE,
                               CTKPPaintManager::barTypeNormal, CTKPPaintManager::barTop);
        const COLORREF glyph = m_owner->GetRectangleTextColor(selected, pressed, button.enabled, FALSE, FALSE,
                                                              CTKPPaintManager::barTypeNormal, CTKPPaintManager::barTop);
        DrawColumnGlyph(dc, button.rect, button.part, glyph);
    }
}

void CTKPControlGalleryPaintManager::DrawColumnGlyph(CDC* dc, CRect rect, int part, COLORREF colour)
{
    // Each triangle spans 8 pixels across and 4 down around the centre: the up arrow's apex is 2
    // above the centre and its base 2 below, and the down triangle is the mirror image.
    const CPoint c = rect.CenterPoint();
    const int h = kTriangleHalfWidth;
    if (part == partUpArrow) {
        DrawFilledTriangle(dc, CPoint(c.x - h, c.y + h / 2), CPoint(c.x + h, c.y + h / 2), CPoint(c.x, c.y - h / 2),
                           colour);
        return;
    }
    // The more button adds a 9 by 2 bar above its downward triangle. With a centre y of 10, the
    // bar fills rows 5 and 6 and the triangle's base lies on row 8, so row 7 stays empty.
    if (part == partMore)
        dc->FillSolidRect(c.x - kMoreBarWidth / 2, c.y - h / 2 - kMoreBarHeight - 1, kMoreBarWidth, kMoreBarHeight,
                          colour);
    DrawFilledTriangle(dc, CPoint(c.x - h, c.y - h / 2), CPoint(c.x + h, c.y - h / 2), CPoint(c.x, c.y + h / 2), colour);
}
