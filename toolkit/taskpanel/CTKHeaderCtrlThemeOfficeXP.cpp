/*
 * Draws the Office XP header look: a flat face with a highlight and shadow frame, and dividers
 * made of two one-pixel lines at each item's right edge. DrawDividerLines takes the bottom inset,
 * so the Office 2003 theme reuses it with its own value.
 */
#include "CTKHeaderCtrlThemeOfficeXP.h"

namespace {

const int kBackgroundOverhang = 2;
const int kDividerTop = 2;
const int kDividerBottomInset = 2;

} // namespace

// Fills the face, then draws the frame with its bottom edge 2 pixels below the item.
void CTKHeaderCtrlThemeOfficeXP::DrawBackground(LPDRAWITEMSTRUCT item)
{
    CDC* dc = CDC::FromHandle(item->hDC);
    CRect rect = item->rcItem;
    dc->FillSolidRect(&rect, m_clrFace);
    rect.bottom += kBackgroundOverhang;
    dc->Draw3dRect(&rect, m_clrHighlight, m_clrShadow);
}

void CTKHeaderCtrlThemeOfficeXP::DrawDividerLines(LPDRAWITEMSTRUCT item, int bottomInset)
{
    CDC* dc = CDC::FromHandle(item->hDC);
    const CRect& rect = item->rcItem;
    // The lines start 2 pixels below the item's top.
    const int top = rect.top + kDividerTop;
    const int height = rect.bottom - bottomInset - top;
    // Items too short for a divider get none. Example: an item 4 pixels high with inset 2 has
    // height 0.
    if (height <= 0)
        return;
    // Shadow line in the second-last column, highlight line in the last.
    dc->FillSolidRect(rect.right - 2, top, 1, height, m_clrShadow);
    dc->FillSolidRect(rect.right - 1, top, 1, height, m_clrHighlight);
}

void CTKHeaderCtrlThemeOfficeXP::DrawDivider(LPDRAWITEMSTRUCT item)
{
    DrawDividerLines(item, kDividerBottomInset);
}
