/*
 * Paints a drive row's background, header and focus into a given DC, reading every position and
 * colour from the current CLibConfig on each call. Paint runs background, header, then focus, so
 * the focus rectangle lies over the header and the row's edge. Outside the header, the background
 * is filled only where the block content rectangle does not reach, leaving that area for the space
 * blocks painted afterwards; a row with no spaces gets the view colour across its full width. Each
 * brush, region and memory DC made here is deleted before return, and the DC's font, text colour
 * and background mode are restored.
 */
#include "CDriveRowPainter.h"
#include "CBlockLayout.h"
#include "CLibConfig.h"
#include "CTKPColorManager.h"
#include "CSpaceBlockPainter.h"

namespace hvdv {

namespace {

// System colours come from the toolkit's colour table, like the rest of the program's painting.
COLORREF SystemColour(int index)
{
    return ColorManagerInstance().ColorByIndex(static_cast<DWORD>(index));
}

void FillRegion(HDC dc, HRGN rgn, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRgn(dc, rgn, brush);
    DeleteObject(brush);
}

// Text clipped to the header so a long state never runs into the blocks.
void HeaderText(HDC dc, POINT at, const std::wstring& text, const RECT& header)
{
    if (text.empty())
        return;
    // The clip stops 2 pixels short of the etched edge at the header's right, so text never covers
    // it; DT_END_ELLIPSIS shortens a line that would pass it.
    RECT clip{at.x, at.y, header.right - CLibConfig::Current()->HeaderEdgeWidth() - 2, header.bottom};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &clip,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

} // namespace

LayoutMetrics CDriveRowPainter::RowMetrics()
{
    const CLibConfig* c = CLibConfig::Current();
    LayoutMetrics m;
    m.headerWidth = c->HeaderWidth();
    m.marginSide = c->RowMarginSide();
    m.marginTop = c->RowMarginTop();
    m.marginBottom = c->RowMarginBottom();
    m.minBlockWidth = c->MinBlockWidth();
    return m;
}

RECT CDriveRowPainter::HeaderRect(const RECT& r)
{
    const CLibConfig* c = CLibConfig::Current();
    const int inset = c->HeaderInset();
    // One pixel outside the inset on left, top and bottom: with inset 4 and a row 0..60 high, the
    // header spans 3..57.
    return RECT{r.left + inset - 1, r.top + inset - 1, r.left + c->HeaderWidth(), r.bottom - inset + 1};
}

RECT CDriveRowPainter::SelectionFrameRect(const RECT& r)
{
    const CLibConfig* c = CLibConfig::Current();
    const int inset = c->HeaderInset();
    // Leaves room for the drive button and the etched edge whether or not the child button is
    // shown.
    return RECT{r.left + inset, r.top + inset,
                r.left + c->HeaderWidth() - c->DriveButtonWidth() - c->HeaderEdgeWidth(),
                r.bottom - inset};
}

POINT CDriveRowPainter::TitleOrigin(const RECT& r, bool showChildButton)
{
    const CLibConfig* c = CLibConfig::Current();
    // The title moves right by the button width only when the child button is shown.
    const int x = c->HeaderTextX() + (showChildButton ? c->DriveButtonWidth() : 0);
    return POINT{r.left + x, r.top + c->HeaderTextStep()};
}

POINT CDriveRowPainter::KindOrigin(const RECT& r, int iconWidth)
{
    const CLibConfig* c = CLibConfig::Current();
    // Kind and size lines start 6 pixels past the icon; with no icon the width is 0, so they start
    // 6 pixels past HeaderTextX.
    return POINT{r.left + c->HeaderTextX() + iconWidth + 6, r.top + c->HeaderIconY() + 2};
}

POINT CDriveRowPainter::SizeOrigin(const RECT& r, int iconWidth)
{
    const CLibConfig* c = CLibConfig::Current();
    return POINT{r.left + c->HeaderTextX() + iconWidth + 6,
                 r.top + c->HeaderIconY() + c->HeaderLineStep() + 2};
}

POINT CDriveRowPainter::StateOrigin(const RECT& r)
{
    const CLibConfig* c = CLibConfig::Current();
    // The state line sits below the two icon-side lines (two line steps) plus one text step.
    return POINT{r.left + c->HeaderTextX(),
                 r.top + c->HeaderIconY() + 2 * c->HeaderLineStep() + c->HeaderTextStep() + 2};
}

POINT CDriveRowPainter::IconOrigin(const RECT& r)
{
    const CLibConfig* c = CLibConfig::Current();
    return POINT{r.left + c->HeaderIconX(), r.top + c->HeaderIconY()};
}

void CDriveRowPainter::PaintBackground(HDC dc, const RECT& r, bool hasSpaces)
{
    const CLibConfig* c = CLibConfig::Current();
    RECT a = r;
    a.left += c->HeaderWidth();
    const COLORREF colour = hasSpaces ? c->RowBackColour() : c->ViewBackColour();
    if (hasSpaces) {
        // The fill covers the area right of the header minus the content rectangle, so only the
        // margins around the blocks are painted here.
        const RECT b = CBlockLayout::ContentRect(r, RowMetrics());
        HRGN ra = CreateRectRgnIndirect(&a);
        HRGN rb = CreateRectRgnIndirect(&b);
        CombineRgn(ra, ra, rb, RGN_DIFF);
        FillRegion(dc, ra, colour);
        DeleteObject(rb);
        DeleteObject(ra);
    } else {
        CSpaceBlockPainter::FillSolid(dc, a, colour);
    }
    CSpaceBlockPainter::Draw3dRect(dc, r, SystemColour(COLOR_BTNHIGHLIGHT), SystemColour(COLOR_BTNSHADOW));
}

void CDriveRowPainter::PaintHeader(HDC dc, const RECT& r, const DriveLook& look)
{
    const CLibConfig* c = CLibConfig::Current();
    const COLORREF hi = SystemColour(COLOR_BTNHIGHLIGHT), shadow = SystemColour(COLOR_BTNSHADOW);
    const RECT header = HeaderRect(r);
    CSpaceBlockPainter::FillSolid(dc, header, c->ViewBackColour());
    if (look.selected)
        CSpaceBlockPainter::Draw3dRect(dc, SelectionFrameRect(r), shadow, hi);

    // Zeroed so bmWidth is 0 when there is no icon or GetObjectW fails, which the text origins and
    // the blend test rely on.
    BITMAP icon{};
    if (look.icon)
        GetObjectW(look.icon, sizeof(icon), &icon);

    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, SystemColour(COLOR_BTNTEXT));
    // Without a bold font the title uses the stock GUI font.
    HGDIOBJ oldFont = SelectObject(dc, look.boldFont ? look.boldFont : GetStockObject(DEFAULT_GUI_FONT));
    HeaderText(dc, TitleOrigin(r, look.showChildButton), look.title, header);
    // Without a normal font, the title's font stays selected for the remaining lines.
    if (look.normalFont)
        SelectObject(dc, look.normalFont);
    HeaderText(dc, KindOrigin(r, icon.bmWidth), look.kindText, header);
    HeaderText(dc, SizeOrigin(r, icon.bmWidth), look.sizeText, header);
    // Only the state line takes the warning colour; the old colour is restored right after it.
    if (look.busy)
        SetTextColor(dc, c->WarningTextColour());
    HeaderText(dc, StateOrigin(r), look.stateLine, header);
    SetTextColor(dc, oldColour);
    SelectObject(dc, oldFont);

    const int edge = c->HeaderEdgeWidth();
    // The etched edge takes the same colour order as the selection frame, the reverse of the row's
    // outer edge.
    CSpaceBlockPainter::Draw3dRect(dc, RECT{header.right - edge, header.top, header.right, header.bottom},
                                   shadow, hi);
    SetBkMode(dc, oldMode);

    // The icon is blended last, over the text and edge; AC_SRC_ALPHA needs the 32-bit
    // premultiplied bitmap DriveLook asks for.
    if (look.icon && icon.bmWidth > 0) {
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, look.icon);
        const POINT at = IconOrigin(r);
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(dc, at.x, at.y, icon.bmWidth, icon.bmHeight, mem, 0, 0, icon.bmWidth, icon.bmHeight, blend);
        SelectObject(mem, old);
        DeleteDC(mem);
    }
}

void CDriveRowPainter::DrawFocus(HDC dc, const RECT& r, bool hasFocus)
{
    if (hasFocus)
        ::DrawFocusRect(dc, &r);
}

void CDriveRowPainter::Paint(HDC dc, const RECT& r, const DriveLook& look)
{
    PaintBackground(dc, r, look.hasSpaces);
    PaintHeader(dc, r, look);
    DrawFocus(dc, r, look.hasFocus);
}

} // namespace hvdv
