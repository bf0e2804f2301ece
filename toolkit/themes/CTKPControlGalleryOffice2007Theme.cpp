/*
 * Paints the Office 2007 gallery from named pictures held by the owning theme; each picture holds
 * several state images, which GetSource picks by index and count, and kMagenta is passed on every
 * draw. RefreshMetrics sets the fixed button and column sizes and reads the selected, normal and
 * border colours from the store's Toolbar section, with the theme's colour table as fallback. A
 * scroll bar is painted track first, then the pressed page overlay, both arrows, and the thumb
 * last so it lies on top. ColumnButtonState and ScrollArrowState turn the pressed and hot parts
 * into picture indices.
 */
#include "CTKPControlGalleryOffice2007Theme.h"

#include "CTKPOffice2007Image.h"
#include "CTKPOffice2007Images.h"
#include "CTKPOffice2007Theme.h"

namespace TKPPaintThemes {

namespace {
const COLORREF kMagenta = RGB(255, 0, 255);
const COLORREF kLabelLine = RGB(197, 197, 197);
// Indices into the owning theme's colour table, read with m_theme->GetColor.
const int kLabelFill = 56, kLabelText = 44, kPopupFill = 41, kHotFill = 31, kBorder = 52, kWindow = 5;
// Number of state images stacked in each picture, as given to GetSource: the popup column buttons,
// the arrow, thumb and gripper pictures, and the track.
const int kColumnStates = 5;
const int kArrowStates = 4;
const int kTrackStates = 2;
const int kTrackNormal = 0, kTrackPressed = 1;
const int kGlyphSize = 9;
const int kThumbGripperHeight = 8;
const int kThumbGripperMinimum = 10;
const CRect kNoMargins(0, 0, 0, 0);
// The track is stretched with one fixed pixel at its left and right edges; arrows and the thumb
// keep three pixels on every side.
const CRect kTrackMargins(1, 0, 1, 0);
const CRect kArrowMargins(3, 3, 3, 3);
// Glyph pictures of CONTROLGALLERYSCROLLARROWGLYPHS (9 stacked): up normal, hot, disabled; down.
const int kUpGlyph = 1, kUpGlyphActive = 2, kUpGlyphDisabled = 4;
const int kDownGlyph = 5, kDownGlyphActive = 6, kDownGlyphDisabled = 8;
const int kGlyphStates = 9;
// Part value meaning that no part is hot or pressed.
const int kPartNone = 0;
}  // namespace

CTKPControlGalleryOffice2007Theme::CTKPControlGalleryOffice2007Theme(CTKPOffice2007Theme* theme)
    : CTKPControlGalleryPaintManager(theme), m_theme(theme)
{
}

void CTKPControlGalleryOffice2007Theme::RefreshMetrics()
{
    CTKPControlGalleryPaintManager::RefreshMetrics();
    // Both scroll-button sizes are 17 pixels; the popup column is 15 wide, with a 21-pixel up
    // button and a 19-pixel down button.
    m_cxHScroll = m_cyHScroll = m_cxVScroll = m_cyVScroll = kScrollButtonSize;
    m_cyPopupUp = kUpHeight;
    m_cyPopupDown = kDownHeight;
    m_cxPopup = kColumnWidth;
    CTKPOffice2007Images* store = m_theme->GetImages();
    // Without an image store the table colour is used directly; with one, the Toolbar key is read
    // and the table colour is given as its fallback.
    const auto read = [store](LPCWSTR key, COLORREF fallback) {
        return store != nullptr ? store->GetColor(L"Toolbar", key, fallback) : fallback;
    };
    m_clrSelected = read(L"ControlGallerySelected", m_theme->GetColor(kHotFill));
    m_clrNormal = read(L"ControlGalleryNormal", m_theme->GetColor(kWindow));
    m_clrBorder = read(L"ControlGalleryBorder", m_theme->GetColor(kBorder));
}

void CTKPControlGalleryOffice2007Theme::DrawLabel(CDC* dc, CRect rect, const CString& caption)
{
    // The label band takes the table's label fill, a fixed grey line, the theme's bold regular
    // font and the table's label text colour.
    DrawLabelBand(dc, rect, caption,
                  {m_theme->GetColor(kLabelFill), kLabelLine, &m_theme->GetRegularBoldFont(), m_theme->GetColor(kLabelText)});
}

COLORREF CTKPControlGalleryOffice2007Theme::BackgroundColor(const FillState& state) const
{
    // A popup bar always takes the menu fill, whatever the checked state.
    if (state.onPopupBar)
        return m_theme->GetColor(kPopupFill);
    // A checked but disabled gallery shows the normal colour, not the selected one.
    return state.enabled && state.checked ? m_clrSelected : m_clrNormal;
}

void CTKPControlGalleryOffice2007Theme::FillControl(CDC* dc, CRect rect, const FillState& state)
{
    dc->FillSolidRect(rect, BackgroundColor(state));
    // The border is drawn in one colour on all four sides, giving a flat frame.
    if (state.showBorders)
        dc->Draw3dRect(rect, m_clrBorder, m_clrBorder);
    if (state.controlsBelow)
        dc->FillSolidRect(rect.left, rect.bottom - 2, rect.Width(), 1, kLabelLine);
}

int CTKPControlGalleryOffice2007Theme::ColumnButtonState(int part, int pressedPart, int hotPart, BOOL enabled)
{
    if (!enabled)
        return 4;
    if (pressedPart == part)
        return 3;
    if (hotPart == part)
        return 2;
    // Any other part active still changes this button's picture: with nothing pressed and the down
    // arrow hot, the up button gets picture 1.
    return pressedPart != kPartNone || hotPart != kPartNone ? 1 : 0;
}

int CTKPControlGalleryOffice2007Theme::ScrollArrowState(int part, int pressedPart, int hotPart)
{
    if (pressedPart == part)
        return 3;
    if (hotPart == part)
        return 2;
    return pressedPart != kPartNone || hotPart != kPartNone ? 1 : 0;
}

void CTKPControlGalleryOffice2007Theme::DrawPopupScrollBar(CDC* dc, CRect column, int pressedPart, int hotPart,
                                                           BOOL upEnabled, BOOL downEnabled, BOOL galleryEnabled)
{
    // Only the right-most 15 pixels of the given rectangle hold the column.
    column.left = column.right - kColumnWidth;
    const struct {
        LPCWSTR name;
        int part;
        CRect rect;
        BOOL enabled;
    } buttons[] = {
        {L"CONTROLGALLERYUP", partUpArrow, CRect(column.left, column.top, column.right, column.top + kUpHeight),
         upEnabled && galleryEnabled},
        {L"CONTROLGALLERYDOWN", partDownArrow,
         CRect(column.left, column.top + kUpHeight, column.right, column.top + kUpHeight + kDownHeight),
         downEnabled && galleryEnabled},
        {L"CONTROLGALLERYPOPUP", partMore,
         CRect(column.left, column.top + kUpHeight + kDownHeight, column.right, column.bottom), galleryEnabled},
    };
    for (const auto& button : buttons) {
        CTKPOffice2007Image* picture = m_theme->LoadImage(button.name);
        // A missing picture or an empty button leaves nothing drawn for that button.
        if (picture == nullptr || button.rect.IsRectEmpty())
            continue;
        const int state = ColumnButtonState(button.part, pressedPart, hotPart, button.enabled);
        picture->DrawImagePart(dc, button.rect, picture->GetSource(state, kColumnStates), kNoMargins, kMagenta);
    }
}

void CTKPControlGalleryOffice2007Theme::DrawScrollBar(CDC* dc, const ScrollBarInfo& info, BOOL galleryEnabled)
{
    // Only the two Office 2007 styles are drawn here; any other style goes to the base painter.
    if (info.style != scrollOffice2007Light && info.style != scrollOffice2007Dark) {
        CTKPControlGalleryPaintManager::DrawScrollBar(dc, info, galleryEnabled);
        return;
    }
    if (info.rect.Width() < 1)
        return;
    const BOOL light = info.style == scrollOffice2007Light;
    CTKPOffice2007Image* track =
        m_theme->LoadImage(light ? L"CONTROLGALLERYSCROLLVERTICALLIGHT" : L"CONTROLGALLERYSCROLLVERTICALDARK");
    // The bar counts as enabled only while the page is smaller than the range: with minimum 0 and
    // maximum 99, a page of 20 enables it and a page of 100 does not.
    const BOOL enabled = galleryEnabled && info.page < info.maximum - info.minimum + 1;
    if (track != nullptr) {
        track->DrawImagePart(dc, info.rect, track->GetSource(kTrackNormal, kTrackStates), kTrackMargins, kMagenta);
        // The pressed page overlay needs a thumb, because the page areas are bounded by it.
        if (enabled && !info.thumb.IsRectEmpty())
            DrawPressedPage(dc, info, track);
    }
    // Both arrows are drawn even on a disabled bar, so their disabled glyphs show.
    DrawScrollArrow(dc, info, partUpArrow, enabled, light);
    DrawScrollArrow(dc, info, partDownArrow, enabled, light);
    // The thumb is drawn last so it lies over the track and any pressed page.
    if (enabled && !info.thumb.IsRectEmpty())
        DrawThumb(dc, info.thumb);
}

CRect CTKPControlGalleryOffice2007Theme::PageRect(const ScrollBarInfo& info, int part)
{
    // The page above runs from the up arrow's bottom to the thumb's top; the page below from the
    // thumb's bottom to the down arrow's top.
    if (part == partPageUp)
        return CRect(info.rect.left, info.upArrow.bottom, info.rect.right, info.thumb.top);
    return CRect(info.rect.left, info.thumb.bottom, info.rect.right, info.downArrow.top);
}

void CTKPControlGalleryOffice2007Theme::DrawPressedPage(CDC* dc, const ScrollBarInfo& info,
                                                        CTKPOffice2007Image* track)
{
    // Only a pressed page area gets the overlay; a pressed arrow or thumb draws none here.
    if (info.pressedPart != partPageUp && info.pressedPart != partPageDown)
        return;
    const CRect page = PageRect(info, info.pressedPart);
    // An empty page, such as a thumb touching an arrow, is not drawn.
    if (!page.IsRectEmpty())
        track->DrawImagePart(dc, page, track->GetSource(kTrackPressed, kTrackStates), kTrackMargins, kMagenta);
}

void CTKPControlGalleryOffice2007Theme::DrawScrollArrow(CDC* dc, const ScrollBarInfo& info, int part, BOOL enabled,
                                                        BOOL light)
{
    const BOOL up = part == partUpArrow;
    const CRect rect = up ? info.upArrow : info.downArrow;
    const int state = ScrollArrowState(part, info.pressedPart, info.hotPart);
    CTKPOffice2007Image* button = m_theme->LoadImage(light ? L"CONTROLGALLERYSCROLLARROWSVERTICALLIGHT"
                                                           : L"CONTROLGALLERYSCROLLARROWSVERTICALDARK");
    // The arrow's button background appears only on an enabled bar with a non-zero state; an idle
    // bar shows only the glyph.
    if (button != nullptr && enabled && state > 0)
        button->DrawImagePart(dc, rect, button->GetSource(state, kArrowStates), kArrowMargins, kMagenta);
    CTKPOffice2007Image* glyphs = m_theme->LoadImage(L"CONTROLGALLERYSCROLLARROWGLYPHS");
    if (glyphs == nullptr)
        return;
    // Pressed and hot states take the active glyph; a disabled bar overrides both with the
    // disabled glyph.
    const BOOL active = state >= 2;
    int glyph = up ? (active ? kUpGlyphActive : kUpGlyph) : (active ? kDownGlyphActive : kDownGlyph);
    if (!enabled)
        glyph = up ? kUpGlyphDisabled : kDownGlyphDisabled;
    const CRect source = glyphs->GetSource(glyph, kGlyphStates);
    // The glyph's top-left is placed four pixels up and left of the arrow's centre, at the
    // picture's own size: an arrow rectangle from 0 to 17 has centre 8, so the glyph starts at 4.
    const CRect target(CPoint(rect.CenterPoint().x - kGlyphSize / 2, rect.CenterPoint().y - kGlyphSize / 2),
                       CSize(source.Width(), source.Height()));
    glyphs->DrawImagePart(dc, target, source, kNoMargins, kMagenta);
}

void CTKPControlGalleryOffice2007Theme::DrawThumb(CDC* dc, const CRect& thumb)
{
    CTKPOffice2007Image* picture = m_theme->LoadImage(L"CONTROLGALLERYSCROLLTHUMBVERTICAL");
    if (picture != nullptr)
        picture->DrawImagePart(dc, thumb, picture->GetSource(0, kArrowStates), kArrowMargins, kMagenta);
    CTKPOffice2007Image* gripper = m_theme->LoadImage(L"CONTROLGALLERYSCROLLTHUMBGRIPPERVERTICAL");
    // Thumbs of ten pixels or less get no gripper.
    if (gripper == nullptr || thumb.Height() <= kThumbGripperMinimum)
        return;
    const CRect source = gripper->GetSource(0, kArrowStates);
    // The gripper is centred in the thumb at the picture's width and a fixed 8-pixel height.
    const CRect target(CPoint(thumb.CenterPoint().x - source.Width() / 2, thumb.CenterPoint().y - kThumbGripperHeight / 2),
                       CSize(source.Width(), kThumbGripperHeight));
    gripper->DrawImagePart(dc, target, source, kNoMargins, kMagenta);
}

}  // namespace TKPPaintThemes
