// The content of a status-bar pane: background, image and text.
#include "CTKPPaintManager.h"

#include "CTKPFontDC.h"
#include "CTKPImageManagerIcon.h"
#include "CTKPStatusBarPane.h"

namespace {
const int kIconTextGap = 2;
// A pane colour equal to this means no custom colour was set.
const COLORREF kNoColour = static_cast<COLORREF>(-1);

// Unknown alignment values fall back to left.
UINT AlignmentFormat(int alignment)
{
    return alignment == CTKPStatusBarPane::alignCenter  ? DT_CENTER
           : alignment == CTKPStatusBarPane::alignRight ? DT_RIGHT
                                                         : DT_LEFT;
}
}  // namespace

void CTKPPaintManager::DrawStatusBarPaneEntry(CDC* dc, CRect rect, CTKPStatusBarPane* pane)
{
    const BOOL disabled = (pane->m_nStyle & SBPS_DISABLED) != 0;
    // A custom background fills the whole pane, or only inside a 1-pixel border when the pane has
    // borders.
    if (pane->m_clrBackground != kNoColour) {
        CRect fill = rect;
        if ((pane->m_nStyle & SBPS_NOBORDERS) == 0)
            fill.DeflateRect(1, 1);
        dc->FillSolidRect(fill, pane->m_clrBackground);
    }
    CTKPFontDC font(dc, pane->GetTextFont());
    rect.DeflateRect(pane->m_rcMargins.left, pane->m_rcMargins.top, pane->m_rcMargins.right, pane->m_rcMargins.bottom);
    const BOOL showText = !disabled || pane->m_bShowDisabledText;
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | DT_NOPREFIX;
    CTKPImageManagerIcon* icon = pane->GetIcon();
    // The image is drawn only when the pane is at least as wide as it. Otherwise the text alone is
    // aligned.
    if (icon != nullptr && rect.Width() >= icon->GetWidth()) {
        // Image and text move together when both fit; else the image keeps the left edge.
        const int textWidth = showText ? dc->GetTextExtent(pane->m_strText).cx : 0;
        const int block = icon->GetWidth() + kIconTextGap + textWidth;
        int left = rect.left;
        // Example: pane 100 wide, icon 16, gap 2, text 40 gives a 58-pixel block. Centred, it
        // starts 21 pixels in; right-aligned, it starts at rect.right - 58.
        if (block <= rect.Width()) {
            if (pane->m_nAlignment == CTKPStatusBarPane::alignCenter)
                left += (rect.Width() - block) / 2;
            else if (pane->m_nAlignment == CTKPStatusBarPane::alignRight)
                left = rect.right - block;
        } else {
            // When the block is too wide, the image stays at the left edge and DrawText aligns the
            // text in the remaining space.
            format |= AlignmentFormat(pane->m_nAlignment);
        }
        const CPoint at(left, rect.top + (rect.Height() - icon->GetHeight()) / 2);
        icon->Draw(dc, at, disabled ? icon->GetDisabledImage() : icon->GetNormalImage());
        // The text starts right after the image and gap, whichever branch placed the image.
        rect.left = left + icon->GetWidth() + kIconTextGap;
    } else {
        format |= AlignmentFormat(pane->m_nAlignment);
    }
    if (!showText)
        return;
    dc->SetBkMode(TRANSPARENT);
    // Disabled panes always use the grey text colour. Otherwise a custom text colour wins over the
    // default.
    dc->SetTextColor(disabled                           ? GetColor(COLOR_GRAYTEXT)
                     : pane->m_clrText != kNoColour ? pane->m_clrText
                                                        : GetDefaultTextColor());
    dc->DrawText(pane->m_strText, rect, format);
}
