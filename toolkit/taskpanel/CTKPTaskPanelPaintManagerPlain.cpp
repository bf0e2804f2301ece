/*
 * Paints the plain theme. The base class fills the panel first; then, when m_bRoundedFrame is set,
 * one rounded rectangle in the client colours is drawn around the union of the visible groups.
 * Group captions are measured (draw FALSE) from the panel's width before the groups are placed.
 * They are drawn (draw TRUE) into the caption rectangle the group later holds, with the caption
 * button first and the text in the area it leaves. RefreshMetrics sets the system colours that
 * every paint method here reads, and it copies the normal group's colours to the special group.
 */
#include "CTKPTaskPanelPaintManagerPlain.h"
#include "CTKPTaskPanel.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPDrawHelpers.h"
#include "CTKPFontDC.h"
#include "CTKPPenDC.h"
#include "CTKPBrushDC.h"
#include "TKPTaskPanelThemeColors.h"
#include <algorithm>

namespace TKPTaskPanelPaintThemes {

namespace {

// Frame and caption geometry in pixels: the corner ellipse size, how far the frame reaches above
// the first group and below the last, and the caption text's side indent, top drop and extra
// measured height.
const int kFrameCorner = 10;
const int kFrameAbove = 3;
const int kFrameBelow = 8;
const int kTextIndent = 13;
const int kTextDrop = 5;
const int kCaptionExtra = 5;

} // namespace

CTKPTaskPanelPaintManagerPlain::CTKPTaskPanelPaintManagerPlain()
{
    m_eCaptionButton = buttonArrow;
    m_eColorMode = colorSystem;
    m_nCaptionTextFormat = DT_WORDBREAK | DT_NOPREFIX;
    m_rcGroupIconPadding = CRect(0, 0, 3, 0);
}

void CTKPTaskPanelPaintManagerPlain::RefreshMetrics()
{
    CTKPTaskPanelPaintManager::RefreshMetrics();
    m_clrBackground.SetBaseColor(ThemeColor(kDesktop));
    m_groupNormal.clrClient.SetBaseColor(ThemeColor(kWindow));
    m_groupNormal.clrClientBorder.SetBase(ThemeColor(kButtonText));
    m_groupNormal.clrLinkText.SetBase(ThemeColor(kButtonText));
    m_groupNormal.clrLinkTextHot.SetBase(ThemeColor(kHighlight));
    // Copied last so that special groups get the normal colours, including every change made
    // above.
    m_groupSpecial = m_groupNormal;
}

void CTKPTaskPanelPaintManagerPlain::FillTaskPanel(CDC* dc, CTKPTaskPanel* panel)
{
    // The base fill runs first so the frame is drawn over it; with the frame off, nothing more is
    // painted.
    CTKPTaskPanelPaintManager::FillTaskPanel(dc, panel);
    if (!m_bRoundedFrame)
        return;
    CRect frame;
    BOOL any = FALSE;
    for (int i = 0; i < panel->GetGroupCount(); ++i) {
        CTKPTaskPanelGroup* group = panel->GetAt(i);
        if (!group->IsVisible())
            continue;
        // The first visible group sets the top, left and right widen to cover every visible group,
        // and bottom is overwritten each time, so it ends at the last visible group in index
        // order.
        const CRect rect = group->GetCurrentRect();
        if (!any)
            frame = rect;
        frame.left = std::min(frame.left, rect.left);
        frame.right = std::max(frame.right, rect.right);
        frame.bottom = rect.bottom;
        any = TRUE;
    }
    if (!any)
        return;
    // Example: a union of (10,20)-(190,300) becomes (9,17)-(191,308).
    frame.InflateRect(1, kFrameAbove, 1, kFrameBelow);
    // The pen and brush objects hold the border and client colours while RoundRect runs.
    CTKPPenDC pen(dc->GetSafeHdc(), m_groupNormal.clrClientBorder.Effective());
    CTKPBrushDC brush(dc->GetSafeHdc(), m_groupNormal.clrClient.Start().Effective());
    dc->RoundRect(frame, CPoint(kFrameCorner, kFrameCorner));
}

int CTKPTaskPanelPaintManagerPlain::DrawGroupCaption(CDC* dc, CTKPTaskPanelGroup* group, BOOL draw)
{
    if (!group->IsCaptionVisible())
        return 0;
    CTKPFontDC font(dc, &m_fntCaption);
    // An empty caption is measured and drawn as one space, so it still gets one line of height.
    const CString caption = group->GetCaption().IsEmpty() ? CString(L" ") : group->GetCaption();
    if (!draw) {
        // Measured before the group is placed: the panel's width less the margins and the button.
        CTKPTaskPanel* panel = group->GetPanel();
        CRect client;
        panel->CWnd::GetClientRect(&client);
        const CRect margins = GetPanelMargins(panel), outer = GetGroupOuterMargins(group);
        // The measured width matches the drawn text area: the Office form has no indent, the other
        // form loses kTextIndent on each side. Example: client 200, panel margins 8+8, no outer
        // margins, indent 26, button 16 gives 142; text wrapping to two 13-pixel lines returns
        // 26+5 = 31.
        const int indent = m_bOfficeCaption ? 0 : 2 * kTextIndent;
        const int width = client.Width() - margins.left - margins.right - outer.left - outer.right - indent -
                          GetCaptionButtonWidth(group, CRect(0, 0, client.Width(), 1));
        // Clamped to 1 so the word-wrapped measurement never gets a zero or negative width.
        CRect text(0, 0, std::max(1, width), 0);
        dc->DrawText(caption, text, m_nCaptionTextFormat | DT_CALCRECT);
        return text.Height() + kCaptionExtra;
    }
    CRect rect = group->GetCaptionRect();
    // A group with an empty caption rectangle draws nothing and reports 0.
    if (rect.IsRectEmpty())
        return 0;
    CRect text = DrawCaptionButton(dc, group, rect);
    // The Office form keeps the text unindented and underlines the caption with a one-pixel line
    // in the head colour along its bottom row.
    if (m_bOfficeCaption)
        dc->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, m_groupNormal.clrHead.Start().Effective());
    else
        text.DeflateRect(kTextIndent, kTextDrop, kTextIndent, 0);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(group->IsEnabled() ? m_groupNormal.clrItemText.Effective() : ThemeColor(kGrayText));
    dc->DrawText(caption, text, m_nCaptionTextFormat);
    if (group->IsItemFocused() && group->GetPanel()->HasFocusCues()) {
        CRect focus = rect;
        focus.DeflateRect(2, 2);
        DrawFocusRect(dc, focus);
    }
    // The drag arrow is drawn on the caption only for a collapsed group or one with no items.
    if (group->IsItemDragOver() && (!group->IsExpanded() || group->GetItemCount() == 0))
        DrawDragArrow(dc, group, rect, FALSE);
    // Drawing returns the laid-out caption height, not the measured one.
    return rect.Height();
}

void CTKPTaskPanelPaintManagerPlain::DrawGroupClientItems(CDC* dc, CTKPTaskPanelGroup* group, CRect rect)
{
    DrawGroupItems(dc, group, rect);
}

void CTKPTaskPanelPaintManagerPlain::FillGroupClientFace(CDC* dc, CTKPTaskPanelGroup* group, CRect rect)
{
    dc->FillSolidRect(rect, GetGroupColors(group)->clrClient.Start().Effective());
}

} // namespace TKPTaskPanelPaintThemes
