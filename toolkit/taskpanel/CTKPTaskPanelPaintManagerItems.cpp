// Item drawing and measuring, item frames, drop marks and scroll buttons of the paint manager.
#include "CTKPTaskPanelPaintManager.h"
#include "CTKPTaskPanel.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPTaskPanelGroupItem.h"
#include "CTKPTaskPanelGroupItems.h"
#include "CTKPTaskPanelScrollButton.h"
#include "CTKPColorManager.h"
#include "CTKPDrawHelpers.h"
#include "CTKPFontDC.h"
#include "CTKPPenDC.h"
#include "CTKPImageManagerIcon.h"
#include <algorithm>

namespace {

// Worked example for the side-by-side layout: a 16-pixel icon with zero icon padding indents the
// text 0 + 0 + 16 + 7 = 23 pixels from the padded content's left edge.
const int kTextAfterIcon = 7; // gap between an item's icon and its text (layout 2)
const int kTextBelowIcon = 3; // gap between the icon and the text below it (layout 3)
// How far the image hot-track frame reaches past the icon: on its right and bottom in the
// side-by-side layout, and on every side in the text-below layout.
const int kIconFrameGrow = 2;
// In the text-below layout an item with an icon is measured at least the icon width plus 4 wide,
// before padding.
const int kBelowLayoutIconExtra = 4;
const int kArrowHalf = 3; // the drop mark's end triangles are 7, 5 and 3 pixels high
// With these values the scroll arrow's base runs from centre minus 4 to centre plus 4 (9 / 2 = 4),
// and h is 4.
const int kScrollArrowWidth = 9, kScrollArrowHeight = 5;

// Indices passed to the shared colour manager's ColorByIndex through Color below.
enum {
    idxButtonFace = 15,
    idxButtonShadow = 16,
    idxGrayText = 17,
    idxButtonHighlight = 20,
    idxDarkShadow = 21
};

COLORREF Color(int index)
{
    return ColorManagerInstance().ColorByIndex(static_cast<DWORD>(index));
}

} // namespace

// Precedence: a disabled item is always gray; an item's own colour wins when it is not -1; a
// non-link item takes the group's item text colour; a link picks hot, highlight or plain link
// colour from its state and the panel's hot-track style.
COLORREF CTKPTaskPanelPaintManager::GetItemTextColor(CTKPTaskPanelGroupItem* item)
{
    if (!item->IsEnabled())
        return Color(idxGrayText);
    if (item->GetTextColor() != static_cast<COLORREF>(-1))
        return item->GetTextColor();
    CTKPTaskPanelGroupColors* colours = GetGroupColors(item->GetParentGroup());
    if (item->GetType() != tkpItemTypeLink)
        return colours->clrItemText.Effective();
    const int style = item->GetPanel()->GetHotTrackStyle();
    if (item->IsItemHot() && style == tkpHotTrackText)
        return colours->clrLinkTextHot.Effective();
    if ((item->IsItemHot() || item->IsItemSelected()) && style == tkpHotTrackItem)
        return colours->clrLinkTextHighlight.Effective();
    return colours->clrLinkText.Effective();
}

// Dispatches on the group's item layout, and an item with no parent group uses the side-by-side
// layout; with draw FALSE the chosen method only measures and returns the item's needed rectangle.
CRect CTKPTaskPanelPaintManager::DrawGroupItem(CDC* dc, CTKPTaskPanelGroupItem* item, CRect rect, BOOL draw)
{
    CTKPTaskPanelGroup* group = item->GetParentGroup();
    CRect result;
    switch (group != nullptr ? group->GetItemLayout() : tkpItemLayoutImagesWithText) {
    case tkpItemLayoutImages:
        result = DrawItemImagesOnly(dc, item, rect, draw);
        break;
    case tkpItemLayoutImagesWithTextBelow:
        result = DrawItemImageWithTextBelow(dc, item, rect, draw);
        break;
    default:
        result = DrawItemImageWithText(dc, item, rect, draw);
        break;
    }
    // Drop marks are drawn only when painting, never while measuring, and need a parent group to
    // test its drag state.
    if (!draw || group == nullptr)
        return result;
    // A drag over this item marks its top edge unless it is the item being dragged; a drag over
    // the group itself marks the bottom edge of its last visible item.
    if (item->IsItemDragOver() && !item->IsItemDragging())
        DrawDragArrow(dc, item, rect, FALSE);
    else if (group->IsItemDragOver() && group->GetItems()->GetLastVisibleItem() == item)
        DrawDragArrow(dc, item, rect, TRUE);
    return result;
}

// With embossing on, a disabled caption is first drawn in button highlight one pixel down and
// right, and the normal text then lands on top of it.
void CTKPTaskPanelPaintManager::DrawItemText(CDC* dc, CTKPTaskPanelGroupItem* item, CRect rect, UINT format)
{
    dc->SetBkMode(TRANSPARENT);
    if (m_bEmbossedDisabledText && !item->IsEnabled()) {
        CRect shadow = rect;
        shadow.OffsetRect(1, 1);
        dc->SetTextColor(Color(idxButtonHighlight));
        dc->DrawText(item->GetCaption(), shadow, format);
    }
    dc->SetTextColor(GetItemTextColor(item));
    dc->DrawText(item->GetCaption(), rect, format);
    // Records the rectangle and format just used, which is the whole text area given rather than
    // the measured text extent.
    item->SetTextRect(rect, format);
}

void CTKPTaskPanelPaintManager::DrawItemCaption(CDC* dc, CTKPTaskPanelGroupItem* item, CRect rect, UINT format)
{
    DrawItemText(dc, item, rect, format);
}

// Control-type items never get an icon, while link items keep the icon indent even without one, so
// link captions stay aligned in a column.
CRect CTKPTaskPanelPaintManager::DrawItemImageWithText(CDC* dc, CTKPTaskPanelGroupItem* item, CRect rect, BOOL draw)
{
    CTKPTaskPanel* panel = item->GetPanel();
    const int style = panel->GetHotTrackStyle();
    const CSize iconSize =
        item->GetParentGroup() != nullptr ? item->GetParentGroup()->GetIconSize() : panel->GetItemIconSize();
    const BOOL showsIcon = item->GetType() != tkpItemTypeControl;
    CTKPImageManagerIcon* icon = showsIcon ? item->GetImage(iconSize.cx) : nullptr;
    const CRect padding = GetItemInnerPadding(item);
    const CRect iconPadding = GetItemIconPadding(item);
    // Items are bold per their own flag and underlined only when hot under the text hot-track
    // style.
    CTKPFontDC font(dc, GetItemFont(item->IsBold(), item->IsItemHot() && style == tkpHotTrackText));
    const BOOL keepsIndent = icon != nullptr || item->GetType() == tkpItemTypeLink;
    const int textIndent = keepsIndent ? iconPadding.left + iconPadding.right + iconSize.cx + kTextAfterIcon : 0;
    CRect content = rect;
    content.DeflateRect(padding.left, padding.top, padding.right, padding.bottom);
    // Measuring starts a zero-height text rectangle at the content top and lets DT_CALCRECT grow
    // it; an empty caption is measured as one space so it still takes a line, and centring flags
    // are stripped.
    if (!draw) {
        CRect text(content.left + textIndent, content.top, content.right, content.top);
        if (text.right > text.left)
            dc->DrawText(item->GetCaption().IsEmpty() ? CString(L" ") : item->GetCaption(), text,
                         (m_nItemTextFormat & ~(DT_CENTER | DT_VCENTER)) | DT_CALCRECT);
        const int iconHeight = icon != nullptr || item->GetType() == tkpItemTypeLink
                                   ? iconSize.cy + iconPadding.top + iconPadding.bottom
                                   : 0;
        // Example: text 13 high, a 16-pixel icon with no icon padding and item padding of 2 top
        // and 2 bottom gives max(13, 16) + 4 = 20.
        const int height = std::max(static_cast<int>(text.Height()), iconHeight) + padding.top + padding.bottom;
        // Under item hot-tracking the item spans the whole row so its frame does too; otherwise it
        // ends at the text's right edge plus right padding, never past the given rectangle.
        const int right = style == tkpHotTrackItem ? rect.right : std::min(rect.right, text.right + padding.right);
        return CRect(rect.left, rect.top, right, rect.top + height);
    }
    // Item hot-tracking frames the whole rectangle and shifts icon and text by the offset; image
    // hot-tracking frames only from the rectangle's top-left to just past the icon and shifts only
    // the icon.
    CPoint offset(0, 0);
    if (style == tkpHotTrackItem) {
        DrawGroupItemFrame(dc, item, rect);
        offset = GetItemImageOffset(item);
    } else if (style == tkpHotTrackImage && icon != nullptr) {
        DrawGroupItemFrame(dc, item,
                           CRect(rect.left, rect.top, content.left + iconPadding.left + iconSize.cx + kIconFrameGrow,
                                 content.top + iconPadding.top + iconSize.cy + kIconFrameGrow));
        offset = GetItemImageOffset(item);
    }
    if (icon != nullptr)
        DrawItemImage(dc, item,
                      CPoint(content.left + iconPadding.left + offset.x, content.top + iconPadding.top + offset.y),
                      icon, iconSize);
    CRect text(content.left + textIndent, content.top, content.right, content.bottom);
    text.OffsetRect(style == tkpHotTrackItem ? offset : CPoint(0, 0));
    if (text.Width() > 0)
        DrawItemCaption(dc, item, text, m_nItemTextFormat);
    // The focus rectangle follows the padded content, and only when the panel shows focus cues.
    if (item->IsItemFocused() && panel->HasFocusCues())
        DrawFocusRect(dc, content);
    return rect;
}

// In this layout only link items fetch an icon, and drawn text is centred by adding DT_CENTER.
CRect CTKPTaskPanelPaintManager::DrawItemImageWithTextBelow(CDC* dc, CTKPTaskPanelGroupItem* item, CRect rect,
                                                            BOOL draw)
{
    CTKPTaskPanel* panel = item->GetPanel();
    const int style = panel->GetHotTrackStyle();
    const CSize iconSize =
        item->GetParentGroup() != nullptr ? item->GetParentGroup()->GetIconSize() : panel->GetItemIconSize();
    CTKPImageManagerIcon* icon = item->GetType() == tkpItemTypeLink ? item->GetImage(iconSize.cx) : nullptr;
    const CRect padding = GetItemInnerPadding(item);
    const int iconBlock = icon != nullptr ? iconSize.cy + kTextBelowIcon : 0;
    CTKPFontDC font(dc, GetItemFont(item->IsBold(), item->IsItemHot() && style == tkpHotTrackText));
    const UINT format = m_nItemTextFormat | DT_CENTER;
    if (!draw) {
        // Example: a 100-wide rectangle, padding 2 and 2, text 40 wide and a 32-pixel icon give
        // min(100, max(40, 36) + 4) = 44, centred at left + 28 unless item hot-tracking keeps it
        // at the left edge.
        CRect text(0, 0, std::max(0, static_cast<int>(rect.Width() - padding.left - padding.right)), 0);
        dc->DrawText(item->GetCaption().IsEmpty() ? CString(L" ") : item->GetCaption(), text,
                     (m_nItemTextFormat & ~(DT_CENTER | DT_VCENTER)) | DT_CALCRECT);
        const int width =
            std::min(static_cast<int>(rect.Width()),
                     std::max(static_cast<int>(text.Width()),
                              icon != nullptr ? static_cast<int>(iconSize.cx) + kBelowLayoutIconExtra : 0) +
                         static_cast<int>(padding.left + padding.right));
        const int height = text.Height() + iconBlock + padding.top + padding.bottom;
        const int left = style == tkpHotTrackItem ? rect.left : rect.left + (rect.Width() - width) / 2;
        return CRect(left, rect.top, left + width, rect.top + height);
    }
    CPoint offset(0, 0);
    if (style == tkpHotTrackItem) {
        DrawGroupItemFrame(dc, item, rect);
        offset = GetItemImageOffset(item);
    }
    CRect content = rect;
    content.DeflateRect(padding.left, padding.top, padding.right, padding.bottom);
    if (icon != nullptr) {
        // The icon is centred across the full rectangle, not the padded content: a 32-pixel icon
        // in 0..100 lands at (100 - 32 + 1) / 2 = 34.
        const CPoint point((rect.left + rect.right - iconSize.cx + 1) / 2, content.top);
        if (style == tkpHotTrackImage) {
            DrawGroupItemFrame(dc, item,
                               CRect(point.x - kIconFrameGrow, point.y - kIconFrameGrow,
                                     point.x + iconSize.cx + kIconFrameGrow, point.y + iconSize.cy + kIconFrameGrow));
            offset = GetItemImageOffset(item);
        }
        DrawItemImage(dc, item, point + offset, icon, iconSize);
    }
    // Text starts below the icon block, which is the icon height plus 3 when an icon is shown.
    CRect text(content.left, content.top + iconBlock, content.right, content.bottom);
    DrawItemCaption(dc, item, text, format);
    if (item->IsItemFocused() && panel->HasFocusCues())
        DrawFocusRect(dc, content);
    return rect;
}

// Measured size is the icon plus padding, centred in the given rectangle; when drawing, the icon
// is placed by m_rcImageLinkSpacing rather than the padding, and the frame is drawn for every
// hot-track style except none.
CRect CTKPTaskPanelPaintManager::DrawItemImagesOnly(CDC* dc, CTKPTaskPanelGroupItem* item, CRect rect, BOOL draw)
{
    CTKPTaskPanel* panel = item->GetPanel();
    const CSize iconSize =
        item->GetParentGroup() != nullptr ? item->GetParentGroup()->GetIconSize() : panel->GetItemIconSize();
    const CRect padding = GetItemInnerPadding(item);
    if (!draw) {
        const int width = iconSize.cx + padding.left + padding.right;
        const int left = rect.left + (rect.Width() - width) / 2;
        return CRect(left, rect.top, left + width, rect.top + iconSize.cy + padding.top + padding.bottom);
    }
    CPoint offset(0, 0);
    if (panel->GetHotTrackStyle() != tkpHotTrackNone) {
        DrawGroupItemFrame(dc, item, rect);
        offset = GetItemImageOffset(item);
    }
    if (CTKPImageManagerIcon* icon = item->GetImage(iconSize.cx))
        DrawItemImage(
            dc, item,
            CPoint(rect.left + m_rcImageLinkSpacing.left + offset.x, rect.top + m_rcImageLinkSpacing.top + offset.y),
            icon, iconSize);
    if (item->IsItemFocused() && panel->HasFocusCues()) {
        CRect focus = rect;
        focus.DeflateRect(padding.left, padding.top, padding.right, padding.bottom);
        DrawFocusRect(dc, focus);
    }
    return rect;
}

// Image state precedence is disabled, then hot or pressed, then selected, then normal; groups skip
// the selected test since only group items are cast to read it.
void CTKPTaskPanelPaintManager::DrawItemImage(CDC* dc, CTKPTaskPanelItem* item, CPoint point,
                                              CTKPImageManagerIcon* image, CSize size)
{
    if (image == nullptr)
        return;
    if (!item->IsEnabled())
        image->Draw(dc, point, image->GetDisabledImage(), size.cx, size.cy);
    else if (item->IsItemHot() || item->IsItemPressed())
        image->Draw(dc, point, image->GetHotImage(), size.cx, size.cy);
    else if (!item->IsGroup() && static_cast<CTKPTaskPanelGroupItem*>(item)->IsItemSelected())
        image->Draw(dc, point, image->GetCheckedImage(), size.cx, size.cy);
    else
        image->Draw(dc, point, image->GetNormalImage(), size.cx, size.cy);
}

// Only in system colour mode a selected item's image moves one pixel down and right, matching the
// sunken edge DrawGroupItemFrame draws there.
CPoint CTKPTaskPanelPaintManager::GetItemImageOffset(const CTKPTaskPanelGroupItem* item) const
{
    return item->IsItemSelected() && m_eColorMode == colorSystem ? CPoint(1, 1) : CPoint(0, 0);
}

// In system colour mode a selected but not hot item is filled, and a hot or selected item gets a
// 3D edge that is sunken when pressed or selected and raised when only hot.
void CTKPTaskPanelPaintManager::DrawGroupItemFrame(CDC* dc, CTKPTaskPanelGroupItem* item, CRect rect)
{
    const BOOL hot = item->IsItemHot(), pressed = item->IsItemPressed(), selected = item->IsItemSelected();
    if (m_eColorMode == colorSystem) {
        if (selected && !hot)
            dc->FillSolidRect(rect, m_clrHighlightHot.Effective());
        if (hot || selected) {
            if (pressed || selected)
                dc->Draw3dRect(rect, Color(idxButtonShadow), Color(idxButtonHighlight));
            else
                dc->Draw3dRect(rect, Color(idxButtonHighlight), Color(idxButtonShadow));
        }
        return;
    }
    // -1 marks that no state applies, so an idle item draws no frame; hot with pressed or selected
    // takes the pressed colour ahead of plain hot or selected.
    COLORREF fill = static_cast<COLORREF>(-1);
    if ((hot && pressed) || (hot && selected))
        fill = m_clrHighlightPressed.Effective();
    else if (hot || pressed)
        fill = m_clrHighlightHot.Effective();
    else if (selected)
        fill = m_clrHighlightSelected.Effective();
    if (fill == static_cast<COLORREF>(-1))
        return;
    dc->FillSolidRect(rect, fill);
    const COLORREF border = m_clrHighlightBorder.Start().Effective();
    dc->Draw3dRect(rect, border, border);
}

// The mark spans the panel's client width inside the panel margins, inset 2 more on each side, not
// the item's width: a 200-wide client with margins of 12 gives a line from 14 to 186.
void CTKPTaskPanelPaintManager::DrawDragArrow(CDC* dc, CTKPTaskPanelItem* item, CRect rect, BOOL after)
{
    if (m_bInvertDragRect) {
        dc->InvertRect(rect);
        return;
    }
    CTKPTaskPanel* panel = item->GetPanel();
    CRect client;
    panel->CWnd::GetClientRect(&client);
    const CRect margins = GetPanelMargins(panel);
    const int left = client.left + margins.left + 2, right = client.right - margins.right - 2;
    const int y = after ? rect.bottom : rect.top;
    const COLORREF black = RGB(0, 0, 0);
    // The line sits on the item's top edge, or its bottom edge when after is TRUE.
    dc->FillSolidRect(left, y, right - left, 1, black);
    // Small triangles at both ends: columns of 7, 5 and 3 pixels.
    for (int i = 0; i < 3; ++i) {
        const int half = kArrowHalf - i;
        dc->FillSolidRect(left + i, y - half, 1, 2 * half + 1, black);
        dc->FillSolidRect(right - 1 - i, y - half, 1, 2 * half + 1, black);
    }
}

// System colour mode and caption-style scroll buttons use a raised or pressed 3D button face;
// otherwise the fill comes from the pressed, hot or resting state.
void CTKPTaskPanelPaintManager::DrawScrollButton(CDC* dc, CTKPTaskPanelScrollButton* button)
{
    if (!button->IsVisible())
        return;
    CRect rect = button->rcButton;
    if (m_eColorMode == colorSystem || m_bCaptionScrollButton) {
        dc->FillSolidRect(rect, Color(idxButtonFace));
        if (button->bPressed)
            dc->Draw3dRect(rect, Color(idxButtonShadow), Color(idxButtonHighlight));
        else
            dc->Draw3dRect(rect, Color(idxButtonHighlight), Color(idxDarkShadow));
    } else {
        COLORREF fill;
        if (button->bPressed)
            fill = m_clrHighlightPressed.Effective();
        else if (button->bHot)
            fill = m_clrHighlightHot.Effective();
        else {
            // At rest the button takes the group's client colour, or the end of the panel
            // background gradient when the client is transparent, so it matches what lies behind
            // it.
            CTKPTaskPanelGroupColors* colours = GetGroupColors(button->pGroupScroll);
            fill = colours->IsClientTransparent() ? m_clrBackground.End().Effective()
                                                  : colours->clrClient.Start().Effective();
        }
        dc->FillSolidRect(rect, fill);
        const COLORREF border = m_clrHighlightBorder.Start().Effective();
        dc->Draw3dRect(rect, border, border);
    }
    const CPoint c = rect.CenterPoint();
    // For an up arrow the base runs at centre.y + 2 and the apex sits at centre.y - 3; the down
    // arrow mirrors this with base at centre.y - 2 and apex at centre.y + 3.
    auto arrow = [&](CPoint centre, COLORREF colour) {
        const int half = kScrollArrowWidth / 2, h = kScrollArrowHeight - 1;
        if (button->bScrollUp)
            DrawFilledTriangle(dc, CPoint(centre.x - half, centre.y + h / 2), CPoint(centre.x + half, centre.y + h / 2),
                               CPoint(centre.x, centre.y - h / 2 - 1), colour);
        else
            DrawFilledTriangle(dc, CPoint(centre.x - half, centre.y - h / 2), CPoint(centre.x + half, centre.y - h / 2),
                               CPoint(centre.x, centre.y + h / 2 + 1), colour);
    };
    if (button->bEnabled) {
        arrow(c, RGB(0, 0, 0));
    } else {
        // A disabled arrow is drawn twice: a highlight copy one pixel down and right, then the
        // shadow-coloured arrow over it, giving an embossed look.
        arrow(CPoint(c.x + 1, c.y + 1), Color(idxButtonHighlight));
        arrow(c, Color(idxButtonShadow));
    }
}
