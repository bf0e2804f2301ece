/*
 * Draws the Office 2003 header look on top of the Office XP theme. Each item gets a flat face, a
 * frame shaded toward the shadow colour and two shaded lines along its bottom. Dividers stop
 * higher above the bottom than the Office XP ones. Layout sizes the header from its font instead
 * of leaving the height to the control. All colours are the m_clr values that the base theme loads
 * in RefreshMetrics.
 */
#include "CTKHeaderCtrlThemeOffice2003.h"
#include "CTKHeaderCtrl.h"
#include "CTKPColorManager.h"

namespace {

// The frame is drawn 2 pixels below the item's bottom.
const int kBackgroundOverhang = 2;
// Dividers stop 4 pixels above the bottom, clear of the two shaded lines there; Office XP uses 2.
const int kDividerBottomInset = 4;
const int kTextOffsetY = 2;
// Example: a font with tmHeight 13 gives a header 23 pixels high.
const int kHeightOverText = 10;
// Shades of the face toward the shadow, in percent.
const int kFrameShade = 60, kOuterEdgeShade = 40, kInnerEdgeShade = 25;

// Mixes face and shadow by percent. It is used for the frame (60) and the two bottom lines (40
// outer, 25 inner).
COLORREF TowardShadow(COLORREF face, COLORREF shadow, int percent)
{
    return CTKPColorManager::BlendColors(shadow, face, percent);
}

} // namespace

CTKHeaderCtrlThemeOffice2003::CTKHeaderCtrlThemeOffice2003() : CTKHeaderCtrlThemeOfficeXP(kTheme)
{
    // The text's top is 2 pixels from the top, instead of being centred as it is when the offset
    // is 0 or less.
    m_nTextMargin = 6;
    m_nTextOffsetY = kTextOffsetY;
}

void CTKHeaderCtrlThemeOffice2003::DrawBackground(LPDRAWITEMSTRUCT item)
{
    CDC* dc = CDC::FromHandle(item->hDC);
    CRect rect = item->rcItem;
    dc->FillSolidRect(&rect, m_clrFace);
    CRect frame = rect;
    frame.bottom += kBackgroundOverhang;
    // The frame is highlight at the top and left and a 60 percent shade at the right and bottom,
    // with its bottom edge 2 pixels lower.
    dc->Draw3dRect(&frame, m_clrHighlight, TowardShadow(m_clrFace, m_clrShadow, kFrameShade));
    // The two bottom lines lie 2 and 3 pixels above rcItem.bottom, over the face just filled.
    // Example: an item from y 0 to 20 gets lines at y 18 and y 17.
    dc->FillSolidRect(rect.left, rect.bottom - 2, rect.Width(), 1, TowardShadow(m_clrFace, m_clrShadow, kOuterEdgeShade));
    dc->FillSolidRect(rect.left, rect.bottom - 3, rect.Width(), 1, TowardShadow(m_clrFace, m_clrShadow, kInnerEdgeShade));
}

void CTKHeaderCtrlThemeOffice2003::DrawDivider(LPDRAWITEMSTRUCT item)
{
    DrawDividerLines(item, kDividerBottomInset);
}

int CTKHeaderCtrlThemeOffice2003::HeaderHeight(HWND header)
{
    // Measures the font the header has. With none set, it measures the stock DEFAULT_GUI_FONT, and
    // the old font goes back into the DC before it is released.
    HDC dc = ::GetDC(header);
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(header, WM_GETFONT, 0, 0));
    HGDIOBJ old = ::SelectObject(dc, font != nullptr ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics = {};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(header, dc);
    return metrics.tmHeight + kHeightOverText;
}

BOOL CTKHeaderCtrlThemeOffice2003::Layout(LPHDLAYOUT layout, CTKHeaderCtrl* header)
{
    // With any pointer missing it answers FALSE, so the control does its own layout.
    if (layout == nullptr || layout->prc == nullptr || layout->pwpos == nullptr || header == nullptr)
        return FALSE;
    const int height = HeaderHeight(header->GetSafeHwnd());
    RECT& area = *layout->prc;
    WINDOWPOS& pos = *layout->pwpos;
    // Places the header at the top of the given area, across its full width. It moves the area's
    // top down by the header height, so what is laid out next starts below the header. Example:
    // area top 0 and height 23 make area.top 23.
    pos.hwnd = header->GetSafeHwnd();
    pos.hwndInsertAfter = nullptr;
    pos.x = area.left;
    pos.y = area.top;
    pos.cx = area.right - area.left;
    pos.cy = height;
    pos.flags = SWP_NOZORDER | SWP_NOACTIVATE;
    area.top += height;
    return TRUE;
}
