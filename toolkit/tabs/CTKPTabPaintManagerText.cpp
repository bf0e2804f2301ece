// The tab paint manager's measuring and drawing of a tab's icon and caption.
#include "CTKPTabPaintManager.h"

#include "CColorSet.h"
#include "CTKPTabCaptionText.h"
#include "CTKPTabManager.h"
#include "TKWindowHelpers.h"
#include "TKBitmap32.h"

#include <algorithm>

namespace {
// Room kept around the icon of a compressed (caption-less) tab.
const int kCompressedIconPadding = 8;
// Space between the icon and the caption.
const int kIconGap = 2;
// A vertical caption needs more than this much room to be drawn at all.
const int kSmallestVerticalRoom = 8;
// The vertical caption's end keeps the right text margin less this much.
const int kVerticalTextMarginTrim = 4;
} // namespace

// Returns the item's caption, stripped of mnemonics when asked. The callers ask differently:
// measuring strips unless noPrefix is set, horizontal drawing strips only with stripMnemonics, and
// vertical drawing strips unless noPrefix is set without stripMnemonics.
CString CTKPTabPaintManager::GetCaptionToDraw(CTKPTabManagerItem* item, BOOL removeMnemonics) const
{
    const CString caption = item->GetCaption();
    return removeMnemonics ? StripMnemonics(caption) : caption;
}

// Asks the manager about the icon with the draw flag FALSE, the same call DrawItemIcon makes with
// TRUE to paint it. The extent is the icon's width for a horizontal row and its height otherwise.
// Without a manager or an icon, *hasIcon is FALSE and the extent is 0.
int CTKPTabPaintManager::GetIconExtent(CDC* dc, CTKPTabManagerItem* item, BOOL* hasIcon)
{
    CSize size = m_options.iconSize;
    CTKPTabManager* manager = item->GetTabManager();
    *hasIcon = manager != nullptr && manager->DrawIcon(dc, CPoint(0, 0), item, FALSE, size);
    if (!*hasIcon)
        return 0;
    return IsHorizontalPosition(manager->GetPosition()) ? size.cx : size.cy;
}

// Gives the widest caption among all of the manager's items, stripped as for measuring, in the
// font currently selected into dc.
int CTKPTabPaintManager::MeasureLongestCaption(CDC* dc, CTKPTabManager* manager)
{
    int longest = 0;
    for (int i = 0; i < manager->GetItemCount(); ++i) {
        CTKPTabManagerItem* each = manager->GetItem(i);
        const CString caption = GetCaptionToDraw(each, !m_options.noPrefix);
        longest = std::max(longest, CTKPTabCaptionText::TextWidth(dc, caption));
    }
    return longest;
}

// With draw FALSE this measures the tab's length along the row and returns it; with draw TRUE it
// paints and returns 0. The item's font is selected for both and the old font is restored
// afterwards. For example, with a 60-pixel caption, text margins 4 and 4 and a 16-pixel icon, the
// default layout gives 84 before clamping to the minimum and maximum tab lengths.
int CTKPTabPaintManager::DrawSingleButtonIconAndText(CDC* dc, CTKPTabManagerItem* item, CRect rect, BOOL draw)
{
    CTKPTabManager* manager = item->GetTabManager();
    CFont* oldFont = dc->SelectObject(GetItemFont(item));
    int result = 0;
    if (!draw) {
        BOOL hasIcon = FALSE;
        const int iconExtent = GetIconExtent(dc, item, &hasIcon);
        const CRect& text = m_options.textMargin;
        if (m_layout == kLayoutFixed) {
            result = ClampItemLength(m_options.fixedTabLength, m_options.minTabLength, m_options.maxTabLength);
        } else if (m_layout == kLayoutCompressed && !item->IsSelected()) {
            result = ClampItemLength(iconExtent + kCompressedIconPadding, m_options.minTabLength,
                                     m_options.maxTabLength);
        } else if (m_layout == kLayoutCompressed) {
            // The selected compressed tab is sized from the longest caption of all tabs, so its
            // caption room is the same whichever tab is selected.
            const int longest = manager != nullptr ? MeasureLongestCaption(dc, manager) : 0;
            result = ClampItemLength(longest + text.left + text.right + iconExtent, m_options.minTabLength,
                                     m_options.maxTabLength);
        } else {
            const CString caption = GetCaptionToDraw(item, !m_options.noPrefix);
            const int width = CTKPTabCaptionText::TextWidth(dc, caption);
            result = ClampItemLength(width + text.left + text.right + (hasIcon ? iconExtent : 0),
                                     m_options.minTabLength, m_options.maxTabLength);
        }
    } else {
        DrawIconAndCaption(dc, item, rect);
    }
    dc->SelectObject(oldFont);
    return result;
}

void CTKPTabPaintManager::DrawIconAndCaption(CDC* dc, CTKPTabManagerItem* item, CRect rect)
{
    CTKPTabManager* manager = item->GetTabManager();
    // Without a manager the paint manager's own position decides the direction.
    const BOOL horizontal = IsHorizontalPosition(manager != nullptr ? manager->GetPosition() : m_position);
    m_colorSet->SetTextColor(dc, item);
    // The steps run in order: GetContentRect applies the margins, then DrawContentIcon moves the
    // rectangle's start past the icon, so the caption gets only what is left.
    rect = GetContentRect(item, rect);
    const BOOL iconDrawn = DrawContentIcon(dc, item, rect, horizontal);
    // An unselected compressed tab gets only its icon and no caption.
    const BOOL hiddenCompressed = m_layout == kLayoutCompressed && !item->IsSelected();
    if (!hiddenCompressed) {
        if (IsVerticalText(manager))
            DrawVerticalCaption(dc, item, rect);
        else
            DrawHorizontalCaption(dc, item, rect, horizontal, iconDrawn);
    }
    // The focus rectangle uses the item's whole rectangle, not the content rectangle.
    if (manager != nullptr && item->IsSelected() && manager->IsFocused())
        DrawFocusRect(dc, item, item->GetRect());
}

// Returns the area that the icon and caption may use. A tab whose length was cut by shrinking
// grows by half the cut at each end along the row, so its content keeps the placement of the
// full-length tab. For example, a full length of 100 and a length of 80 give a cut of 20, so each
// end grows by 10. The button margins across the row are swapped for the bottom and right
// positions.
CRect CTKPTabPaintManager::GetContentRect(CTKPTabManagerItem* item, CRect rect) const
{
    CTKPTabManager* manager = item->GetTabManager();
    const int position = manager != nullptr ? manager->GetPosition() : m_position;
    const BOOL horizontal = IsHorizontalPosition(position);
    // A cut tab centres its content as if it had its full length.
    const int cut = item->GetFullLength() - item->GetLength();
    if (cut > 0) {
        if (horizontal)
            rect.InflateRect(cut / 2, 0);
        else
            rect.InflateRect(0, cut / 2);
    }
    const CRect& button = m_options.buttonMargin;
    const BOOL swapped = position == CTKPTabManager::kPositionBottom || position == CTKPTabManager::kPositionRight;
    const int nearMargin = swapped ? button.bottom : button.top;
    const int farMargin = swapped ? button.top : button.bottom;
    if (horizontal) {
        rect.left += m_options.textMargin.left;
        rect.top += nearMargin;
        rect.bottom -= farMargin;
    } else {
        rect.top += m_options.textMargin.left;
        rect.left += nearMargin;
        rect.right -= farMargin;
    }
    return rect;
}

// Draws the icon at the start of rect, centred across the row, and moves rect's start past it plus
// kIconGap. For example, a 16x16 icon in a 40-pixel-wide horizontal rectangle moves rect.left by
// 18. It returns FALSE without drawing when there is no manager, no icon, or no more room along
// the row than the icon needs.
BOOL CTKPTabPaintManager::DrawContentIcon(CDC* dc, CTKPTabManagerItem* item, CRect& rect, BOOL horizontal)
{
    CTKPTabManager* manager = item->GetTabManager();
    CSize iconSize = m_options.iconSize;
    if (manager == nullptr || !manager->DrawIcon(dc, CPoint(0, 0), item, FALSE, iconSize))
        return FALSE;
    const int iconExtent = horizontal ? iconSize.cx : iconSize.cy;
    if ((horizontal ? rect.Width() : rect.Height()) <= iconExtent)
        return FALSE;
    const CPoint at = horizontal ? CPoint(rect.left, rect.CenterPoint().y - iconSize.cy / 2)
                                 : CPoint(rect.CenterPoint().x - iconSize.cx / 2, rect.top);
    DrawItemIcon(dc, item, at, iconSize);
    if (horizontal)
        rect.left += iconExtent + kIconGap;
    else
        rect.top += iconExtent + kIconGap;
    return TRUE;
}

// In a horizontal row, the kIconGap added after a drawn icon is given back at the right end, and
// then the right text margin and right button margin are taken off. With DT_NOPREFIX an ampersand
// is shown as it is, which is needed when noPrefix is set and harmless once mnemonics are
// stripped.
void CTKPTabPaintManager::DrawHorizontalCaption(CDC* dc, CTKPTabManagerItem* item, CRect rect, BOOL horizontalRow,
                                                BOOL iconDrawn)
{
    const CRect& text = m_options.textMargin;
    const CRect& button = m_options.buttonMargin;
    if (horizontalRow)
        rect.right = rect.right + (iconDrawn ? kIconGap : 0) - text.right - button.right;
    else
        rect.bottom = rect.bottom - text.right - button.right;
    if (rect.right <= rect.left)
        return;
    UINT format = DT_SINGLELINE | m_options.textAlignment;
    if (m_options.endEllipsis)
        format |= DT_END_ELLIPSIS;
    if (m_options.noPrefix || m_options.stripMnemonics)
        format |= DT_NOPREFIX;
    DrawCaptionText(dc, GetCaptionToDraw(item, m_options.stripMnemonics), rect, format);
}

// Text that is not drawn needs more than kSmallestVerticalRoom of height. The end is trimmed by
// the right text margin less kVerticalTextMarginTrim, never below 0, plus the right button margin.
// Mnemonics are stripped because ExtTextOutW draws ampersands literally.
void CTKPTabPaintManager::DrawVerticalCaption(CDC* dc, CTKPTabManagerItem* item, CRect rect)
{
    if (rect.Height() <= kSmallestVerticalRoom)
        return;
    rect.bottom -= std::max<int>(m_options.textMargin.right - kVerticalTextMarginTrim, 0) + m_options.buttonMargin.right;
    const CString caption = GetCaptionToDraw(item, !m_options.noPrefix || m_options.stripMnemonics);
    TEXTMETRICW metrics = {};
    ::GetTextMetricsW(dc->GetSafeHdc(), &metrics);
    // Turned text: the cell extends from the origin towards smaller x.
    const int x = rect.left + (rect.Width() + metrics.tmHeight) / 2;
    ::ExtTextOutW(dc->GetSafeHdc(), x, rect.top, ETO_CLIPPED, &rect, caption, caption.GetLength(), nullptr);
}

// The caption is taken by value, so the middle cut changes only this copy.
void CTKPTabPaintManager::DrawCaptionText(CDC* dc, CString caption, CRect rect, UINT format)
{
    // Path ellipsis replaces end ellipsis. Captions containing a backslash are left to
    // DT_PATH_ELLIPSIS, and all others are cut in the middle to the rectangle's width.
    if (m_options.pathEllipsis) {
        format &= ~DT_END_ELLIPSIS;
        if (caption.Find(L'\\') >= 0)
            format |= DT_PATH_ELLIPSIS;
        else
            caption = CTKPTabCaptionText::CutInMiddle(dc, caption, rect.Width());
    }
    dc->DrawText(caption, &rect, format);
}

void CTKPTabPaintManager::DrawItemIcon(CDC* dc, CTKPTabManagerItem* item, CPoint point, CSize size)
{
    CTKPTabManager* manager = item->GetTabManager();
    // Turning is tried only when the option is set, the row is vertical and the icon is square. If
    // turning fails, the icon is drawn normally.
    const BOOL turn = m_options.rotateIcons && !IsHorizontalPosition(manager->GetPosition()) && size.cx == size.cy;
    if (turn && DrawIconRotated(dc, item, point, size))
        return;
    manager->DrawIcon(dc, point, item, TRUE, size);
}

// The icon is drawn into a side-by-side top-down 32-bit DIB, and its pixels are copied with rows
// and columns swapped into a second DIB, which DrawStateW then draws at the same point. This
// returns FALSE, drawing nothing, when the size is not positive or any GDI object cannot be made.
BOOL CTKPTabPaintManager::DrawIconRotated(CDC* dc, CTKPTabManagerItem* item, CPoint point, CSize size)
{
    const int side = size.cx;
    if (side <= 0)
        return FALSE;
    DWORD* drawnBits = nullptr;
    DWORD* turnedBits = nullptr;
    HBITMAP drawn = Create32BitTopDownDIBSection(dc->GetSafeHdc(), side, side, &drawnBits);
    HBITMAP turned = Create32BitTopDownDIBSection(dc->GetSafeHdc(), side, side, &turnedBits);
    HDC memory = ::CreateCompatibleDC(dc->GetSafeHdc());
    const BOOL made = drawn != nullptr && turned != nullptr && memory != nullptr;
    if (made) {
        HGDIOBJ old = ::SelectObject(memory, drawn);
        // The icon is drawn over what lies under it, so its transparent parts stay transparent.
        ::BitBlt(memory, 0, 0, side, side, dc->GetSafeHdc(), point.x, point.y, SRCCOPY);
        item->GetTabManager()->DrawIcon(CDC::FromHandle(memory), CPoint(0, 0), item, TRUE, size);
        ::GdiFlush();
        // Top-down rows make pixel (x, y) sit at y * side + x, so the turned pixel (x, y) takes
        // the drawn pixel (y, x).
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x)
                turnedBits[y * side + x] = drawnBits[x * side + y];
        }
        ::SelectObject(memory, old);
        ::DrawStateW(dc->GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(turned), 0, point.x, point.y, side,
                     side, DST_BITMAP);
    }
    // Each object is released only if it was created, whether or not drawing happened. The bitmap
    // was deselected from the memory DC above, before it is deleted.
    if (memory != nullptr)
        ::DeleteDC(memory);
    if (drawn != nullptr)
        ::DeleteObject(drawn);
    if (turned != nullptr)
        ::DeleteObject(turned);
    return made;
}
