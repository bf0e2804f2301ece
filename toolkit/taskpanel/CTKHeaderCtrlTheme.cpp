/*
 * Implements the header theme that does the drawing for a themed header control. DrawHeader paints
 * the background, then goes through the items in display order, drawing each frame (a visual-style
 * part or a hand-drawn divider) and then its content: image, text and sort arrow. The hot item,
 * the pressed item, the sort column and the image lists are read from the header at paint time.
 * Colours are cached here by RefreshMetrics, which must run again after system colour changes.
 * UseWinXPThemes chooses between the visual-style and classic paths and needs the header window to
 * exist.
 */
#include "CTKHeaderCtrlTheme.h"
#include "CTKHeaderCtrl.h"
#include "CTKPColorManager.h"
#include "CTKPResourceManager.h"
#include "CTKPPenDC.h"

namespace {

// System colour indices given to the colour manager; RefreshMetrics caches the colours they
// return.
const DWORD kTextIndex = COLOR_BTNTEXT;
const DWORD kFaceIndex = COLOR_BTNFACE;
const DWORD kShadowIndex = COLOR_BTNSHADOW;
const DWORD kDarkShadowIndex = COLOR_3DDKSHADOW;
const DWORD kHighlightIndex = COLOR_BTNHIGHLIGHT;
const int kBackgroundOverhang = 2;   // the frame runs below the header so its bottom edge stays open
const int kHeaderPartItem = 1;       // HP_HEADERITEM
// The header item states for normal, hot and pressed, chosen in DrawItemTheme.
const int kItemStateNormal = 1, kItemStateHot = 2, kItemStatePressed = 3;
const int kBackgroundPart = 0, kBackgroundState = 1;
// Text stays on one line and is cut with an ellipsis. DrawItem drops DT_VCENTER when a fixed text
// offset is used.
const UINT kTextFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER;

} // namespace

CTKHeaderCtrlTheme::CTKHeaderCtrlTheme(int theme, DWORD drawStyle) : m_nTheme(theme), m_dwDrawStyle(drawStyle)
{
    // Colours are read at construction so the theme can draw before any header calls
    // RefreshMetrics.
    RefreshMetrics();
}

CTKHeaderCtrlTheme::~CTKHeaderCtrlTheme() = default;

void CTKHeaderCtrlTheme::RefreshMetrics()
{
    const CTKPColorManager& colours = ColorManagerInstance();
    m_clrText = colours.ColorByIndex(kTextIndex);
    m_clrFace = colours.ColorByIndex(kFaceIndex);
    m_clrShadow = colours.ColorByIndex(kShadowIndex);
    m_clrDarkShadow = colours.ColorByIndex(kDarkShadowIndex);
    m_clrHighlight = colours.ColorByIndex(kHighlightIndex);
}

BOOL CTKHeaderCtrlTheme::UseWinXPThemes(CTKHeaderCtrl* header)
{
    // The flag is cleared first, so a missing style bit or a header without a window leaves the
    // classic path in use.
    m_bUseVisualStyle = FALSE;
    if (!(m_dwDrawStyle & kStyleVisualStyle) || header == nullptr || header->GetSafeHwnd() == nullptr)
        return FALSE;
    m_themeHeader.OpenThemeData(header->GetSafeHwnd(), L"HEADER");
    // Visual styles are used only when the application is themed and common controls 6 theming is
    // active.
    m_bUseVisualStyle = m_themeHeader.IsAppThemed() && m_themeHeader.IsThemeActiveComCtl6();
    return m_bUseVisualStyle;
}

void CTKHeaderCtrlTheme::SetDrawStyle(DWORD flags, CTKHeaderCtrl* header)
{
    m_dwDrawStyle = flags;
    // The visual-style choice is made again, because the new flags may add or remove
    // kStyleVisualStyle.
    UseWinXPThemes(header);
    if (header != nullptr && header->GetSafeHwnd() != nullptr)
        header->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

BOOL CTKHeaderCtrlTheme::Layout(LPHDLAYOUT layout, CTKHeaderCtrl* header)
{
    (void)layout;
    (void)header;
    // Returning FALSE leaves HDM_LAYOUT to the default header; a theme that returns TRUE must fill
    // in the layout itself.
    return FALSE;
}

void CTKHeaderCtrlTheme::CleanUp(CTKHeaderCtrl* header)
{
    if (header == nullptr)
        return;
    // Clearing each column's entry destroys its image list through SetItemImageList; without a
    // window there are no items to walk.
    const int count = header->GetSafeHwnd() != nullptr ? header->GetItemCount() : 0;
    for (int column = 0; column < count; ++column)
        header->SetItemImageList(column, nullptr);
}

BOOL CTKHeaderCtrlTheme::SetBitmap(int col, UINT bitmapId, BOOL remove, COLORREF mask, CTKHeaderCtrl* header)
{
    if (header == nullptr || header->GetSafeHwnd() == nullptr)
        return FALSE;
    HDITEM item = {};
    item.mask = HDI_FORMAT;
    // Any existing bitmap is always cleared first, so remove just stops here, and a failed load
    // leaves the column without an image.
    header->GetItem(col, &item);
    // Only HDF_BITMAP changes, and the other format flags, such as alignment, are kept.
    item.fmt &= ~HDF_BITMAP;
    header->SetItem(col, &item);
    header->SetItemImageList(col, nullptr);
    if (remove)
        return TRUE;

    CBitmap bitmap;
    if (!GetThreadResourceManager()->LoadBitmap(&bitmap, bitmapId))
        return FALSE;
    BITMAP info = {};
    bitmap.GetObject(sizeof(info), &info);
    // One image the size of the whole bitmap, with the mask colour making matching pixels
    // transparent.
    HIMAGELIST images = ImageList_Create(info.bmWidth, info.bmHeight, ILC_COLOR24 | ILC_MASK, 1, 0);
    if (images == nullptr)
        return FALSE;
    if (ImageList_AddMasked(images, static_cast<HBITMAP>(bitmap.GetSafeHandle()), mask) < 0) {
        // The header never received this list, so it is destroyed here.
        ImageList_Destroy(images);
        return FALSE;
    }
    // Ownership passes to the header. DrawImage draws image 0 only while HDF_BITMAP is set.
    header->SetItemImageList(col, images);
    item.fmt |= HDF_BITMAP;
    header->SetItem(col, &item);
    header->Invalidate();
    return TRUE;
}

BOOL CTKHeaderCtrlTheme::DrawHeader(CDC* dc, CTKHeaderCtrl* header)
{
    CRect client;
    header->GetClientRect(&client);
    DRAWITEMSTRUCT whole = {};
    whole.hDC = dc->GetSafeHdc();
    whole.rcItem = client;
    // itemID -1 marks the record for the whole header, since no item has that index.
    whole.itemID = static_cast<UINT>(-1);
    if (m_bUseVisualStyle)
        DrawBackgroundTheme(&whole);
    else
        DrawBackground(&whole);

    HFONT font = reinterpret_cast<HFONT>(header->SendMessage(WM_GETFONT));
    // Uses the header's own font, or the GUI font when it has none; the old font is put back after
    // the loop.
    HGDIOBJ oldFont = ::SelectObject(dc->GetSafeHdc(), font != nullptr ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    dc->SetTextColor(m_clrText);
    dc->SetBkMode(TRANSPARENT);

    // The hot item as the header's hot tracking follows it from the mouse: reading the cursor
    // here would make every paint, the report list's first among them, wait for the window server.
    const int hot = (m_dwDrawStyle & kStyleHotTracking) ? header->GetHotItem() : -1;
    const int count = header->GetItemCount();
    for (int order = 0; order < count; ++order) {
        // Items are drawn in display order, so dragged columns paint where they appear;
        // OrderToIndex gives the item index used for rectangles and state.
        const int column = header->OrderToIndex(order);
        DRAWITEMSTRUCT item = {};
        item.hDC = dc->GetSafeHdc();
        item.itemID = static_cast<UINT>(column);
        header->GetItemRect(column, &item.rcItem);
        if (column == hot)
            item.itemState |= ODS_HOTLIGHT;
        if (header->IsItemPressed(column))
            item.itemState |= ODS_SELECTED;
        // The frame is drawn first, then DrawItem draws the image, text and arrow on top of it.
        if (m_bUseVisualStyle)
            DrawItemTheme(&item);
        else
            DrawDivider(&item);
        DrawItem(&item, header);
    }
    ::SelectObject(dc->GetSafeHdc(), oldFont);
    return TRUE;
}

void CTKHeaderCtrlTheme::DrawBackground(LPDRAWITEMSTRUCT item)
{
    CDC* dc = CDC::FromHandle(item->hDC);
    CRect rect = item->rcItem;
    dc->FillSolidRect(&rect, m_clrFace);
    rect.bottom += kBackgroundOverhang;
    // An outer 3D edge lit from the top left, then an inner edge one pixel in, both over the face
    // fill.
    dc->Draw3dRect(&rect, m_clrHighlight, m_clrDarkShadow);
    rect.DeflateRect(1, 1);
    dc->Draw3dRect(&rect, m_clrFace, m_clrShadow);
}

void CTKHeaderCtrlTheme::DrawBackgroundTheme(LPDRAWITEMSTRUCT item)
{
    CDC::FromHandle(item->hDC)->FillSolidRect(&item->rcItem, m_clrFace);
    // With visual styles, the face is always filled, but the themed background part is drawn only
    // in hot-tracking style.
    if (m_dwDrawStyle & kStyleHotTracking)
        m_themeHeader.DrawThemeBackground(item->hDC, kBackgroundPart, kBackgroundState, &item->rcItem, nullptr);
}

void CTKHeaderCtrlTheme::DrawDivider(LPDRAWITEMSTRUCT item)
{
    CDC* dc = CDC::FromHandle(item->hDC);
    const CRect& rect = item->rcItem;
    // A pressed item gets a flat shadow frame instead of the divider.
    if (item->itemState & ODS_SELECTED) {
        dc->Draw3dRect(&rect, m_clrShadow, m_clrShadow);
        return;
    }
    // Three one-pixel lines at the right edge: shadow, dark shadow, and then highlight at
    // rect.right, which falls on the next item's left edge.
    dc->FillSolidRect(rect.right - 2, rect.top, 1, rect.Height(), m_clrShadow);
    dc->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), m_clrDarkShadow);
    dc->FillSolidRect(rect.right, rect.top, 1, rect.Height(), m_clrHighlight);
}

void CTKHeaderCtrlTheme::DrawItemTheme(LPDRAWITEMSTRUCT item)
{
    int state = kItemStateNormal;
    // Pressed wins when both the pressed and hot flags are set.
    if (item->itemState & ODS_SELECTED)
        state = kItemStatePressed;
    else if (item->itemState & ODS_HOTLIGHT)
        state = kItemStateHot;
    m_themeHeader.DrawThemeBackground(item->hDC, kHeaderPartItem, state, &item->rcItem, nullptr);
}

CRect CTKHeaderCtrlTheme::ArrowRect(const CRect& itemRect, int textRight, BOOL pressed) const
{
    const int left = textRight + m_nArrowGap;
    // The arrow sits m_nArrowGap to the right of the text area, centred vertically and one pixel
    // lower when pressed. For example, item height 20 with arrow height 8 gives top + 6.
    const int top = itemRect.top + (itemRect.Height() - m_cyArrow) / 2 + (pressed ? 1 : 0);
    return CRect(left, top, left + m_cxArrow, top + m_cyArrow);
}

void CTKHeaderCtrlTheme::DrawSortArrow(LPDRAWITEMSTRUCT item, BOOL ascending)
{
    // rcItem here is already the arrow rectangle from ArrowRect. The right and bottom edges are
    // exclusive, hence the -1.
    const CRect& arrow = item->rcItem;
    // Apex up for ascending: two slanted sides and a base.
    POINT points[3];
    if (ascending) {
        points[0] = {arrow.left, arrow.bottom - 1};
        // The apex lies m_cxArrow / 2 from the left; for example, width 8 puts it 4 pixels in.
        points[1] = {arrow.left + m_cxArrow / 2, arrow.top};
        points[2] = {arrow.right - 1, arrow.bottom - 1};
    } else {
        points[0] = {arrow.left, arrow.top};
        points[1] = {arrow.left + m_cxArrow / 2, arrow.bottom - 1};
        points[2] = {arrow.right - 1, arrow.top};
    }
    DrawArrowLines(CDC::FromHandle(item->hDC), points, ascending);
}

void CTKHeaderCtrlTheme::DrawArrowLines(CDC* dc, POINT* points, BOOL ascending)
{
    CTKPPenDC pen(dc->GetSafeHdc(), m_clrShadow);
    // The lit side faces the top-left light: shadow on the left side, highlight on the rest.
    ::MoveToEx(dc->GetSafeHdc(), points[0].x, points[0].y, nullptr);
    ::LineTo(dc->GetSafeHdc(), points[1].x, points[1].y);
    // The right side is drawn in highlight.
    pen.SetColor(m_clrHighlight);
    ::LineTo(dc->GetSafeHdc(), points[2].x, points[2].y);
    // For ascending, the base also closes in highlight; for descending, the closing top edge
    // returns to shadow.
    if (ascending)
        ::LineTo(dc->GetSafeHdc(), points[0].x, points[0].y);
    else {
        pen.SetColor(m_clrShadow);
        ::LineTo(dc->GetSafeHdc(), points[0].x, points[0].y);
    }
}

void CTKHeaderCtrlTheme::DrawImage(LPDRAWITEMSTRUCT item, CRect& textRect, CTKHeaderCtrl* header)
{
    HIMAGELIST images = header->GetItemImageList(static_cast<int>(item->itemID));
    // Draws only when the column has an image list and HDF_BITMAP is set; it then moves the text
    // start past the image and one margin.
    if (images == nullptr)
        return;
    HDITEM info = {};
    info.mask = HDI_FORMAT;
    header->GetItem(static_cast<int>(item->itemID), &info);
    if (!(info.fmt & HDF_BITMAP))
        return;
    int cx = 0, cy = 0;
    ImageList_GetIconSize(images, &cx, &cy);
    const bool pressed = (item->itemState & ODS_SELECTED) != 0;
    // The image moves one pixel right when pressed, matching the text shift.
    const int x = item->rcItem.left + m_nTextMargin + (pressed ? 1 : 0);
    const int y = item->rcItem.top + (item->rcItem.bottom - item->rcItem.top - cy) / 2;
    ImageList_Draw(images, 0, item->hDC, x, y, ILD_TRANSPARENT);
    textRect.left += cx + m_nTextMargin;
}

void CTKHeaderCtrlTheme::DrawItem(LPDRAWITEMSTRUCT item, CTKHeaderCtrl* header)
{
    const int column = static_cast<int>(item->itemID);
    const bool pressed = (item->itemState & ODS_SELECTED) != 0;
    BOOL ascending = TRUE;
    // The header's sort column decides both the room kept for the arrow and whether the arrow is
    // drawn.
    const bool sortColumn = header->GetSortImage(ascending) == column;

    CRect text = item->rcItem;
    text.DeflateRect(m_nTextMargin, 0);
    // Room for the arrow is taken from the text area before the image, so the text is cut with an
    // ellipsis before it reaches the arrow.
    if (sortColumn)
        text.right -= ArrowReserve();
    DrawImage(item, text, header);

    wchar_t buffer[256] = {};
    HDITEMW info = {};
    info.mask = HDI_TEXT | HDI_FORMAT;
    info.pszText = buffer;
    // GetItem cuts item text to fit this 256-character buffer.
    info.cchTextMax = static_cast<int>(sizeof(buffer) / sizeof(buffer[0]));
    header->GetItem(column, &info);

    UINT format = kTextFormat;
    // The header's justification chooses left (the default), right or centre.
    if ((info.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT)
        format |= DT_RIGHT;
    else if ((info.fmt & HDF_JUSTIFYMASK) == HDF_CENTER)
        format |= DT_CENTER;
    CRect drawn = text;
    // A positive text offset places the text a fixed distance below the item top instead of
    // centring it vertically.
    if (m_nTextOffsetY > 0) {
        drawn.top = item->rcItem.top + m_nTextOffsetY;
        format &= ~DT_VCENTER;
    }
    if (pressed)
        drawn.OffsetRect(1, 1);
    // Text is skipped when the image and arrow leave no room. The test uses text, because drawn
    // only differs by the offsets.
    if (text.right > text.left)
        ::DrawTextW(item->hDC, buffer, -1, &drawn, format);

    if (sortColumn && (m_dwDrawStyle & kStyleSortArrows)) {
        DRAWITEMSTRUCT arrow = *item;
        // The arrow starts after text.right, which already has the arrow room taken off.
        arrow.rcItem = ArrowRect(item->rcItem, text.right, pressed);
        DrawSortArrow(&arrow, ascending);
    }
}
