/*
 * Paints a toolbox variant with gradient captions, a square expander at each caption's left, and
 * colours matched to the scheme number from LunaScheme. RefreshMetrics runs the toolbox setup,
 * then takes the caption, panel and highlight colours from one table row for schemes 1 to 3;
 * scheme 0 gets a button-shadow-to-face caption gradient. Group clients reuse the panel gradient.
 * DrawItemBackground draws a flat highlight for the focused caption, or the head gradient with two
 * bottom lines for the others, then the expander, and returns the area to its right.
 */
#include "CTKPTaskPanelToolboxWhidbeyTheme.h"
#include "CTKPTaskPanel.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPDrawHelpers.h"
#include "TKPTaskPanelThemeColors.h"

namespace TKPTaskPanelPaintThemes {

namespace {

// A 9-pixel box 6 pixels from the left with its top 6 above the caption's middle; the content
// starts 19 pixels in, right of the box, and ends 2 above the bottom, clear of the two bottom
// lines.
const int kBoxSize = 9;
const int kBoxLeft = 6;
const int kBoxAboveMiddle = 6;
const int kContentLeft = 19;
const int kContentRaise = 2;

struct SchemeColours {
    COLORREF captionStart, captionEnd, panelStart, panelEnd, hot, pressed, selected, highlight;
};
// A kKeep entry leaves the colour set by the base RefreshMetrics in place; row i serves scheme
// i+1.
const COLORREF kKeep = static_cast<COLORREF>(-1);
const SchemeColours kSchemes[] = {
    {RGB(222, 220, 203), RGB(196, 193, 176), RGB(243, 241, 230), RGB(228, 225, 208), kKeep, kKeep, kKeep, kKeep},
    {RGB(223, 228, 209), RGB(222, 227, 206), RGB(243, 241, 230), RGB(228, 225, 208), RGB(182, 198, 141),
     RGB(147, 160, 112), RGB(194, 207, 158), kKeep},
    {RGB(233, 232, 237), RGB(223, 224, 227), RGB(234, 233, 238), RGB(215, 213, 218), RGB(255, 238, 194),
     RGB(254, 128, 50), RGB(255, 192, 111), RGB(75, 75, 111)},
};

} // namespace

CTKPTaskPanelToolboxWhidbeyTheme::CTKPTaskPanelToolboxWhidbeyTheme()
{
    // Blended mode makes the toolbox RefreshMetrics skip its system-colour highlight setup.
    m_eColorMode = colorBlended;
    m_bBoldCaption = TRUE;
    m_bInvertDragRect = FALSE;
    m_bCaptionScrollButton = FALSE;
}

void CTKPTaskPanelToolboxWhidbeyTheme::RefreshMetrics()
{
    CTKPTaskPanelToolboxTheme::RefreshMetrics();
    m_clrBackground.SetBaseColor(ThemeColor(kButtonFace));
    const int scheme = LunaScheme();
    // Schemes 1 to 3 index rows 0 to 2; scheme 0 keeps the flat button-face background set just
    // above.
    if (scheme != 0) {
        const SchemeColours& c = kSchemes[scheme - 1];
        m_groupNormal.clrHead.SetBaseColors(c.captionStart, c.captionEnd);
        m_clrBackground.SetBaseColors(c.panelStart, c.panelEnd);
        // The hot, pressed and selected colours are set together, guarded only by the hot entry.
        if (c.hot != kKeep) {
            m_clrHighlightHot.SetBase(c.hot);
            m_clrHighlightPressed.SetBase(c.pressed);
            m_clrHighlightSelected.SetBase(c.selected);
        }
        if (c.highlight != kKeep)
            m_clrHighlightBorder.SetBaseColor(c.highlight);
    } else {
        m_groupNormal.clrHead.SetBaseColors(ThemeColor(kButtonShadow), ThemeColor(kButtonFace));
    }
    // The clients copy the panel's base colours, so group faces match the panel gradient in every
    // scheme.
    m_groupNormal.clrClient.SetBaseColors(m_clrBackground.Start().Base(), m_clrBackground.End().Base());
    m_groupSpecial = m_groupNormal;
}

void CTKPTaskPanelToolboxWhidbeyTheme::FillTaskPanel(CDC* dc, CTKPTaskPanel* panel)
{
    CRect rect;
    panel->CWnd::GetClientRect(&rect);
    // The fill reaches the content height when that is taller than the client area, so content
    // below the window is covered too.
    rect.bottom = std::max(rect.bottom, static_cast<LONG>(panel->GetContentHeight()));
    DrawHelpers().FillGradient(dc, rect, m_clrBackground.Start().Effective(), m_clrBackground.End().Effective(), TRUE);
}

void CTKPTaskPanelToolboxWhidbeyTheme::FillGroupClientFace(CDC* dc, CTKPTaskPanelGroup* group, CRect rect)
{
    const CTKPPaintManagerColorGradient& client = GetGroupColors(group)->clrClient;
    DrawHelpers().FillGradient(dc, rect, client.Start().Effective(), client.End().Effective(), TRUE);
}

CRect CTKPTaskPanelToolboxWhidbeyTheme::DrawItemBackground(CDC* dc, CTKPTaskPanelGroup* group, CRect rect)
{
    const BOOL hot = group->IsItemHot(), pressed = group->IsItemPressed();
    if (group->IsItemFocused()) {
        // The focused caption gets a flat fill: the selected colour when idle, the pressed colour
        // while hot, the hot colour while pressed, framed in a single border colour.
        const COLORREF fill = !hot && !pressed ? m_clrHighlightSelected.Effective()
                              : hot            ? m_clrHighlightPressed.Effective()
                                               : m_clrHighlightHot.Effective();
        dc->FillSolidRect(rect, fill);
        const COLORREF border = m_clrHighlightBorder.Start().Effective();
        dc->Draw3dRect(rect, border, border);
    } else {
        // Unfocused: the gradient covers all but the last two rows, then one client-coloured row
        // and one row in the head's start colour.
        const CTKPPaintManagerColorGradient& head = GetGroupColors(group)->clrHead;
        CRect gradient = rect;
        gradient.bottom -= 2;
        DrawHelpers().FillGradient(dc, gradient, head.Start().Effective(), head.End().Effective(), FALSE);
        dc->FillSolidRect(rect.left, rect.bottom - 2, rect.Width(), 2,
                          GetGroupColors(group)->clrClient.Start().Effective());
        dc->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, head.Start().Effective());
    }
    // The expander: a 9 x 9 box with a minus, and a plus for a collapsed group.
    const CRect box(rect.left + kBoxLeft, rect.CenterPoint().y - kBoxAboveMiddle, rect.left + kBoxLeft + kBoxSize,
                    rect.CenterPoint().y - kBoxAboveMiddle + kBoxSize);
    dc->FillSolidRect(box, ThemeColor(kButtonFace));
    // Inside the border, rows 1 to 5 of the box are white and the lower rows keep the face colour.
    dc->FillSolidRect(box.left + 1, box.top + 1, kBoxSize - 2, 3, RGB(255, 255, 255));
    dc->FillSolidRect(box.left + 1, box.top + 4, kBoxSize - 2, 2, RGB(255, 255, 255));
    const COLORREF border = ThemeColor(kButtonShadow);
    dc->Draw3dRect(box, border, border);
    const CPoint c = box.CenterPoint();
    dc->FillSolidRect(c.x - 2, c.y, 5, 1, RGB(0, 0, 0));
    if (!group->IsExpanded())
        dc->FillSolidRect(c.x, c.y - 2, 1, 5, RGB(0, 0, 0));
    // The content area starts right of the expander and stops above the two bottom lines.
    rect.left += kContentLeft;
    rect.bottom -= kContentRaise;
    return rect;
}

} // namespace TKPTaskPanelPaintThemes
