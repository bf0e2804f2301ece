/*
 * Paints the toolbox theme: captions drawn as flat button faces stacked one pixel apart, with the
 * caption button set to none and no rounded frame. RefreshMetrics paints everything in the
 * button-face colour and derives the caption height from the caption font through
 * CalcCaptionHeight; in system colour mode it also sets the highlight colours. DrawGroupCaption
 * either measures the larger of that height and the icon's padded height, or draws the background
 * through DrawItemBackground, then the caption button, icon, text, drag marks and focus rectangle.
 * Each of these steps narrows the content rectangle that the next one uses.
 */
#include "CTKPTaskPanelToolboxTheme.h"
#include "CTKPTaskPanel.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPFontDC.h"
#include "CTKPImageManagerIcon.h"
#include "TKPTaskPanelThemeColors.h"
#include <algorithm>

namespace TKPTaskPanelPaintThemes {

namespace {

// Text 13 pixels or taller gets 5 added (13 gives 18, 16 gives 21); shorter text gets 18.
const int kTextHeightThreshold = 13;
const int kTextExtra = 5;
const int kMinCaptionHeight = 18;
const int kContentInset = 3;
// Weight passed to BlendColors when mixing the button face and highlight into the hot colour.
const int kLightFaceWeight = 50;

} // namespace

CTKPTaskPanelToolboxTheme::CTKPTaskPanelToolboxTheme()
{
    m_eCaptionButton = buttonNone;
    m_eColorMode = colorSystem;
    m_rcControlMargins = CRect(2, 2, 2, 2);
    m_nGroupSpacing = 1;
    m_rcGroupInnerMargins = CRect(0, 4, 0, 2);
    m_rcGroupIconPadding = CRect(2, 2, 0, 2);
    m_bBoldCaption = FALSE;
    m_bInvertDragRect = TRUE;
    m_bCaptionScrollButton = TRUE;
    m_nCaptionTextFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    // The inherited rounded frame is turned off, so groups are not enclosed in one outline.
    m_bRoundedFrame = FALSE;
}

int CTKPTaskPanelToolboxTheme::CalcCaptionHeight(int textHeight) const
{
    return textHeight >= kTextHeightThreshold ? textHeight + kTextExtra : kMinCaptionHeight;
}

void CTKPTaskPanelToolboxTheme::RefreshMetrics()
{
    CTKPTaskPanelPaintManagerPlain::RefreshMetrics();
    const COLORREF face = ThemeColor(kButtonFace);
    m_clrBackground.SetBaseColor(face);
    m_groupNormal.clrClient.SetBaseColor(face);
    m_groupNormal.clrHead.SetBaseColor(face);
    m_groupNormal.clrClientBorder.SetBase(face);
    m_groupNormal.clrLinkTextHot.SetBase(ThemeColor(kButtonText));
    m_groupNormal.clrLinkText.SetBase(ThemeColor(kHighlight));
    m_groupNormal.clrHeadText.SetBase(ThemeColor(kButtonText));
    m_groupNormal.clrHeadTextHot.SetBase(ThemeColor(kButtonText));
    // Cached here so that measuring a caption only reads m_nCaptionHeight.
    m_nCaptionHeight = CalcCaptionHeight(GetFontHeight(&m_fntCaption));
    // Only system colour mode sets these highlights, so subclasses that change the mode in their
    // constructor keep their own.
    if (m_eColorMode == colorSystem) {
        m_clrHighlightHot.SetBase(CTKPColorManager::BlendColors(face, ThemeColor(kButtonHighlight), kLightFaceWeight));
        m_clrHighlightBorder.SetBaseColors(ThemeColor(kButtonShadow), ThemeColor(kButtonHighlight));
    }
    m_groupSpecial = m_groupNormal;
}

CRect CTKPTaskPanelToolboxTheme::DrawItemBackground(CDC* dc, CTKPTaskPanelGroup* group, CRect rect)
{
    const COLORREF fill = GetGroupColors(group)->clrHead.End().Effective();
    dc->FillSolidRect(rect, fill);
    // Hot or pressed gives a sunken double edge, and the content shifts one pixel right and down
    // so the text looks pushed in; otherwise a single raised edge is drawn.
    if (group->IsItemHot() || group->IsItemPressed()) {
        dc->Draw3dRect(rect, ThemeColor(kDarkShadow), ThemeColor(kButtonHighlight));
        CRect inner = rect;
        inner.DeflateRect(1, 1);
        dc->Draw3dRect(inner, ThemeColor(kButtonShadow), fill);
        rect.OffsetRect(1, 1);
    } else {
        dc->Draw3dRect(rect, ThemeColor(kButtonHighlight), ThemeColor(kButtonShadow));
    }
    return rect;
}

int CTKPTaskPanelToolboxTheme::DrawGroupCaption(CDC* dc, CTKPTaskPanelGroup* group, BOOL draw)
{
    if (!group->IsCaptionVisible())
        return 0;
    CTKPTaskPanel* panel = group->GetPanel();
    const CSize iconSize = panel->GetGroupIconSize();
    const CRect padding = GetItemIconPadding(group);
    const BOOL hasIcon = group->GetIconIndex() >= 0 && group->GetImage(iconSize.cx) != nullptr;
    if (!draw)
        return std::max(m_nCaptionHeight, hasIcon ? static_cast<int>(iconSize.cy + padding.top + padding.bottom) : 0);
    CRect rect = group->GetCaptionRect();
    if (rect.IsRectEmpty())
        return 0;
    CRect content = DrawItemBackground(dc, group, rect);
    content = DrawCaptionButton(dc, group, content);
    // The icon is drawn only when narrower than the content area; the text then starts after the
    // icon and its side padding.
    if (hasIcon && iconSize.cx < content.Width()) {
        DrawItemImage(dc, group, CPoint(content.left + padding.left, content.top + padding.top),
                      group->GetImage(iconSize.cx), iconSize);
        content.left += iconSize.cx + padding.left + padding.right;
    }
    CRect text = content;
    text.DeflateRect(kContentInset, 0);
    CTKPFontDC font(dc, &m_fntCaption);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(group->IsEnabled() ? GetGroupColors(group)->clrHeadText.Effective() : ThemeColor(kGrayText));
    dc->DrawText(group->GetCaption(), text, m_nCaptionTextFormat);
    if (group->IsItemDragging())
        dc->InvertRect(rect);
    // With m_bInvertDragRect on, a drag over the caption always shows the arrow and a drag over
    // one of its items inverts the caption. With it off, the arrow appears only for a collapsed or
    // empty group.
    if (group->IsItemDragOver() && (m_bInvertDragRect || !group->IsExpanded() || group->GetItemCount() == 0))
        DrawDragArrow(dc, group, rect, FALSE);
    else if (m_bInvertDragRect && group->IsChildItemDragOver())
        dc->InvertRect(rect);
    if (group->IsItemFocused() && panel->HasFocusCues()) {
        CRect focus = content;
        // The focus rectangle widens 1 pixel on each side and shrinks 2 at the top and bottom.
        focus.InflateRect(1, -2);
        DrawFocusRect(dc, focus);
    }
    return rect.Height();
}

} // namespace TKPTaskPanelPaintThemes
