#include "CSpaceBlockPainter.h"
#include "CLibConfig.h"
#include "CTKPColorManager.h"
#include <gdiplus.h>
#include <mutex>

namespace hvdv {

namespace {

// GDI+ is started once for the disk map on first use and kept for the process's life: the
// gradient style may be switched on before anything else in the program started it.
bool GdiplusReady()
{
    static bool ready = [] {
        Gdiplus::GdiplusStartupInput input;
        ULONG_PTR token = 0;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    return ready;
}

// System colours come from the toolkit's colour table, like the rest of the program's painting.
COLORREF SystemColour(int index)
{
    return ColorManagerInstance().ColorByIndex(static_cast<DWORD>(index));
}

bool IsEmpty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// The GDI objects every block paint uses are made once for the process and kept (like the
// gadgets' fonts): a paint of the map draws hundreds of blocks. Painting is on the
// user-interface thread; the lock only guards the first use.
std::mutex& CacheLock()
{
    static std::mutex lock;
    return lock;
}

// One white pixel in its own memory DC: the veil stretches it over the block.
HDC WhitePixelDc()
{
    static HDC dc = [] {
        HDC mem = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = 1;
        info.bmiHeader.biHeight = 1;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP pixel = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!mem || !pixel || !bits) {
            if (pixel)
                DeleteObject(pixel);
            if (mem)
                DeleteDC(mem);
            return HDC(nullptr);
        }
        *static_cast<DWORD*>(bits) = 0x00FFFFFF;
        SelectObject(mem, pixel);
        return mem;
    }();
    return dc;
}

HBRUSH SelectionHatch()
{
    static const HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, RGB(0x80, 0x80, 0x80));
    return hatch;
}

// The volume mark's pen, remade only when the configured colour changes.
HPEN VolumeMarkPen(COLORREF colour)
{
    static HPEN pen = nullptr;
    static COLORREF penColour = 0;
    std::lock_guard<std::mutex> guard(CacheLock());
    if (!pen || penColour != colour) {
        if (pen)
            DeleteObject(pen);
        pen = CreatePen(PS_INSIDEFRAME, 2, colour);
        penColour = colour;
    }
    return pen;
}

} // namespace

BlockMetrics CSpaceBlockPainter::Metrics()
{
    const CLibConfig* c = CLibConfig::Current();
    BlockMetrics m;
    m.stripHeight = c->CaptionHeight();
    m.stripOffset = c->CaptionOffset();
    m.barHeight = c->UsageBarHeight();
    m.barInset = c->UsageBarInset();
    m.barGap = c->UsageBarGap();
    m.textInset = c->TextInset();
    m.textGap = c->TextLineGap();
    return m;
}

void CSpaceBlockPainter::FillSolid(HDC dc, const RECT& r, COLORREF colour)
{
    if (IsEmpty(r))
        return;
    const COLORREF old = SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

void CSpaceBlockPainter::Draw3dRect(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return;
    FillSolid(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    FillSolid(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    FillSolid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
}

bool CSpaceBlockPainter::FillGradient(HDC dc, const RECT& r, DWORD fromArgb, DWORD toArgb)
{
    if (IsEmpty(r) || !GdiplusReady())
        return false;
    using namespace Gdiplus;
    using namespace Gdiplus::DllExports;
    GpGraphics* graphics = nullptr;
    if (GdipCreateFromHDC(dc, &graphics) != Ok || !graphics)
        return false;
    GpRect area{r.left, r.top, r.right - r.left, r.bottom - r.top};
    GpLineGradient* brush = nullptr;
    bool done = false;
    if (GdipCreateLineBrushFromRectWithAngleI(&area, fromArgb, toArgb, 90.0f, FALSE, WrapModeTileFlipXY,
                                              &brush) == Ok && brush) {
        GdipSetLineLinearBlend(brush, 0.5f, 1.0f);
        done = GdipFillRectangleI(graphics, brush, area.X, area.Y, area.Width, area.Height) == Ok;
        GdipDeleteBrush(brush);
    }
    GdipDeleteGraphics(graphics);
    return done;
}

void CSpaceBlockPainter::PaintBackgroundFlat(HDC dc, const RECT& r, const SpaceLook& look)
{
    const CLibConfig* c = CLibConfig::Current();
    const COLORREF hi = SystemColour(COLOR_BTNHIGHLIGHT), shadow = SystemColour(COLOR_BTNSHADOW);
    FillSolid(dc, r, c->SpaceBackColour());
    Draw3dRect(dc, r, hi, shadow);
    const RECT strip = CaptionStripRect(r, Metrics());
    FillSolid(dc, strip, ArgbToColorref(look.colour));
    if (look.strip[0] || look.strip[1] || look.strip[2]) {
        // The caption bitmaps: left and right at their own width, the middle stretched.
        HDC mem = CreateCompatibleDC(dc);
        BITMAP bm[3] = {};
        for (int i = 0; i < 3; ++i)
            if (look.strip[i])
                GetObjectW(look.strip[i], sizeof(BITMAP), &bm[i]);
        const int h = strip.bottom - strip.top;
        const int leftW = bm[0].bmWidth, rightW = bm[2].bmWidth;
        const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
        auto draw = [&](int i, int x, int w) {
            if (!look.strip[i] || w <= 0 || bm[i].bmWidth <= 0)
                return;
            HGDIOBJ old = SelectObject(mem, look.strip[i]);
            StretchBlt(dc, x, strip.top, w, h, mem, 0, 0, bm[i].bmWidth, bm[i].bmHeight, SRCCOPY);
            SelectObject(mem, old);
        };
        draw(1, strip.left + leftW, (strip.right - strip.left) - leftW - rightW);
        draw(0, strip.left, leftW);
        draw(2, strip.right - rightW, rightW);
        SetStretchBltMode(dc, oldMode);
        DeleteDC(mem);
    }
    Draw3dRect(dc, strip, hi, shadow);
}

void CSpaceBlockPainter::PaintBackgroundGradient(HDC dc, const RECT& r, const SpaceLook& look)
{
    const CLibConfig* c = CLibConfig::Current();
    const COLORREF hi = SystemColour(COLOR_BTNHIGHLIGHT), shadow = SystemColour(COLOR_BTNSHADOW);
    FillSolid(dc, r, c->ViewBackColour());
    Draw3dRect(dc, r, hi, shadow);
    const RECT strip = CaptionStripRect(r, Metrics());
    if (!FillGradient(dc, strip, look.colour & c->GradientMask(), look.colour))
        FillSolid(dc, strip, ArgbToColorref(look.colour));
    Draw3dRect(dc, strip, hi, shadow);
}

void CSpaceBlockPainter::PaintUsageBarFlat(HDC dc, const RECT& r, const SpaceLook& look)
{
    if (!look.hasUsageBar)
        return;
    const CLibConfig* c = CLibConfig::Current();
    const RECT b = UsageBarRect(r, Metrics());
    if (look.usage <= 0.0) {
        FillSolid(dc, b, c->FaceColour());
    } else {
        FillSolid(dc, b, c->UsageBarColour());
        const RECT used{b.left, b.top, b.left + UsedBarWidth(b.right - b.left, look.usage), b.bottom};
        FillSolid(dc, used, ArgbToColorref(c->UsedBarColour()));
    }
    const COLORREF hi = SystemColour(COLOR_BTNHIGHLIGHT);
    Draw3dRect(dc, b, hi, hi);
}

void CSpaceBlockPainter::PaintUsageBarGradient(HDC dc, const RECT& r, const SpaceLook& look)
{
    if (!look.hasUsageBar)
        return;
    const CLibConfig* c = CLibConfig::Current();
    const RECT b = UsageBarRect(r, Metrics());
    if (look.usage > 0.0) {
        const RECT used{b.left, b.top, b.left + UsedBarWidth(b.right - b.left, look.usage), b.bottom};
        FillGradient(dc, used, c->UsedBarColour(), c->PaintColour());
    }
    const COLORREF hi = SystemColour(COLOR_BTNHIGHLIGHT);
    Draw3dRect(dc, b, hi, hi);
}

void CSpaceBlockPainter::PaintTexts(HDC dc, const RECT& r, const SpaceLook& look)
{
    const CLibConfig* c = CLibConfig::Current();
    const RECT text = TextRect(r, Metrics());
    if (IsEmpty(text))
        return;
    if (look.selected) {
        const COLORREF oldBk = SetBkColor(dc, c->SpaceBackColour());
        const int oldMode = SetBkMode(dc, OPAQUE);
        FillRect(dc, &text, SelectionHatch());
        SetBkMode(dc, oldMode);
        SetBkColor(dc, oldBk);
    } else {
        FillSolid(dc, text, c->SpaceBackColour());
    }
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, SystemColour(COLOR_WINDOWTEXT));
    HGDIOBJ oldFont = SelectObject(dc, look.boldFont ? look.boldFont : GetStockObject(DEFAULT_GUI_FONT));
    const UINT flags = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    auto line = [&](int n, const std::wstring& s) {
        if (s.empty())
            return;
        const POINT o = TextLineOrigin(text, n);
        RECT lr{o.x, o.y, text.right, text.bottom};
        DrawTextW(dc, s.c_str(), static_cast<int>(s.size()), &lr, flags);
    };
    line(1, look.line1);
    if (look.normalFont)
        SelectObject(dc, look.normalFont);
    line(2, look.line2);
    if (look.warning)
        SetTextColor(dc, c->WarningTextColour());
    line(3, look.line3);
    SelectObject(dc, oldFont);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}

void CSpaceBlockPainter::PaintVeil(HDC dc, const RECT& r, BYTE alpha)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0 || alpha == 0)
        return;
    HDC white = WhitePixelDc();
    if (!white)
        return;
    BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, 0};
    AlphaBlend(dc, r.left, r.top, w, h, white, 0, 0, 1, 1, blend);
}

void CSpaceBlockPainter::PaintVolumeMark(HDC dc, const RECT& r)
{
    const RECT m = VolumeMarkRect(r, Metrics());
    if (IsEmpty(m))
        return;
    HGDIOBJ oldPen = SelectObject(dc, VolumeMarkPen(CLibConfig::Current()->HighlightColour()));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, m.left, m.top, m.right, m.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

void CSpaceBlockPainter::PrintSpace(HDC dc, const RECT& r, const SpaceLook& look, bool gradientStyle)
{
    if (!dc || IsEmpty(r))
        return;
    if (gradientStyle) {
        PaintBackgroundGradient(dc, r, look);
        PaintUsageBarGradient(dc, r, look);
    } else {
        PaintBackgroundFlat(dc, r, look);
        PaintUsageBarFlat(dc, r, look);
    }
    PaintTexts(dc, r, look);
    if (look.volumeMark)
        PaintVolumeMark(dc, r);
    PaintVeil(dc, r, VeilAlpha(look.dimmed, look.fadeLevel));
}

void CSpaceBlockPainter::PaintExtendedFrame(HDC dc, const RECT& r, DWORD colour, bool hasChildren)
{
    const COLORREF c = ArgbToColorref(colour);
    const RECT a = ExtendedFrameOuter(r);
    if (!hasChildren) {
        FillSolid(dc, a, c);
        return;
    }
    const RECT b = ExtendedFrameInner(r);
    FillSolid(dc, RECT{a.left, a.top, b.left, a.bottom}, c);
    FillSolid(dc, RECT{b.right, a.top, a.right, a.bottom}, c);
    FillSolid(dc, RECT{b.left, a.top, b.right, b.top}, c);
    FillSolid(dc, RECT{b.left, b.bottom, b.right, a.bottom}, c);
}

void CSpaceBlockPainter::PaintExtendedSelection(HDC dc, const RECT& r, DWORD colour)
{
    FillSolid(dc, ExtendedSelectionOuter(r), ArgbToColorref(colour));
    FillSolid(dc, ExtendedSelectionInner(r), CLibConfig::Current()->ViewBackColour());
}

} // namespace hvdv
