// The tab paint manager's measuring and drawing of a tab's icon and caption.
#include "CTKPTabPaintManager.h"

#include "CColorSet.h"
#include "CTKPTabCaptionText.h"
#include "CTKPTabManager.h"
#include "TKWindowHelpers.h"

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

CString CTKPTabPaintManager::GetCaptionToDraw(CTKPTabManagerItem* item, BOOL removeMnemonics) const
{
    const CString caption = item->GetCaption();
    return removeMnemonics ? StripMnemonics(caption) : caption;
}

int CTKPTabPaintManager::GetIconExtent(CDC* dc, CTKPTabManagerItem* item, BOOL* hasIcon)
{
    CSize size = m_options.iconSize;
    CTKPTabManager* manager = item->GetTabManager();
    *hasIcon = manager != nullptr && manager->DrawIcon(dc, CPoint(0, 0), item, FALSE, size);
    if (!*hasIcon)
        return 0;
    return IsHorizontalPosition(manager->GetPosition()) ? size.cx : size.cy;
}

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
        MeasureOrDrawCaption(dc, item, rect, FALSE);
    }
    dc->SelectObject(oldFont);
    return result;
}

void CTKPTabPaintManager::MeasureOrDrawCaption(CDC* dc, CTKPTabManagerItem* item, CRect rect, BOOL)
{
    CTKPTabManager* manager = item->GetTabManager();
    const int position = manager != nullptr ? manager->GetPosition() : m_position;
    const BOOL horizontal = IsHorizontalPosition(position);
    const BOOL verticalText = IsVerticalText(manager);
    const CRect& text = m_options.textMargin;
    const CRect& button = m_options.buttonMargin;
    m_colorSet->SetTextColor(dc, item);

    const int cut = item->GetFullLength() - item->GetLength();
    if (cut > 0) {
        if (horizontal)
            rect.InflateRect(cut / 2, 0);
        else
            rect.InflateRect(0, cut / 2);
    }
    const BOOL swapped = position == CTKPTabManager::kPositionBottom || position == CTKPTabManager::kPositionRight;
    const int nearMargin = swapped ? button.bottom : button.top;
    const int farMargin = swapped ? button.top : button.bottom;
    if (horizontal) {
        rect.left += text.left;
        rect.top += nearMargin;
        rect.bottom -= farMargin;
    } else {
        rect.top += text.left;
        rect.left += nearMargin;
        rect.right -= farMargin;
    }

    BOOL hasIcon = FALSE;
    CSize iconSize = m_options.iconSize;
    if (manager != nullptr)
        hasIcon = manager->DrawIcon(dc, CPoint(0, 0), item, FALSE, iconSize);
    const int iconExtent = horizontal ? iconSize.cx : iconSize.cy;
    const int room = horizontal ? rect.Width() : rect.Height();
    BOOL iconDrawn = FALSE;
    if (hasIcon && room > iconExtent) {
        CPoint at = horizontal ? CPoint(rect.left, rect.CenterPoint().y - iconSize.cy / 2)
                               : CPoint(rect.CenterPoint().x - iconSize.cx / 2, rect.top);
        manager->DrawIcon(dc, at, item, TRUE, iconSize);
        if (horizontal)
            rect.left += iconExtent + kIconGap;
        else
            rect.top += iconExtent + kIconGap;
        iconDrawn = TRUE;
    }

    const BOOL hiddenCompressed = m_layout == kLayoutCompressed && !item->IsSelected();
    if (!hiddenCompressed) {
        if (!verticalText) {
            CRect textRect = rect;
            if (horizontal)
                textRect.right = rect.right + (iconDrawn ? kIconGap : 0) - text.right - button.right;
            else
                textRect.bottom = rect.bottom - text.right - button.right;
            if (textRect.right > textRect.left) {
                UINT format = DT_SINGLELINE | m_options.textAlignment;
                if (m_options.endEllipsis)
                    format |= DT_END_ELLIPSIS;
                const BOOL strip = m_options.stripMnemonics;
                if (m_options.noPrefix || strip)
                    format |= DT_NOPREFIX;
                DrawCaptionText(dc, GetCaptionToDraw(item, strip), textRect, format);
            }
        } else if (rect.Height() > kSmallestVerticalRoom) {
            CRect textRect = rect;
            textRect.bottom = rect.bottom - std::max<int>(text.right - kVerticalTextMarginTrim, 0) - button.right;
            const CString caption = GetCaptionToDraw(item, !m_options.noPrefix || m_options.stripMnemonics);
            TEXTMETRICW metrics = {};
            ::GetTextMetricsW(dc->GetSafeHdc(), &metrics);
            // Turned text: the cell extends from the origin towards smaller x.
            const int x = textRect.left + (textRect.Width() + metrics.tmHeight) / 2;
            ::ExtTextOutW(dc->GetSafeHdc(), x, textRect.top, ETO_CLIPPED, &textRect, caption, caption.GetLength(),
                          nullptr);
        }
    }
    if (manager != nullptr && item->IsSelected() && manager->IsFocused())
        DrawFocusRect(dc, item, item->GetRect());
}

void CTKPTabPaintManager::DrawCaptionText(CDC* dc, CString caption, CRect rect, UINT format)
{
    if (m_options.pathEllipsis) {
        format &= ~DT_END_ELLIPSIS;
        if (caption.Find(L'\\') >= 0)
            format |= DT_PATH_ELLIPSIS;
        else
            caption = CTKPTabCaptionText::CutInMiddle(dc, caption, rect.Width());
    }
    dc->DrawText(caption, &rect, format);
}
