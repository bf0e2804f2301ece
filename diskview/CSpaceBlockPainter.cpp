#include "CSpaceBlockPainter.h"
#include "CLibConfig.h"
#include "CTKPColorManager.h"
#include "TKBitmap32.h"
#include <gdiplus.h>
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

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
        DWORD* bits = nullptr;
        HBITMAP pixel = Create32BitTopDownDIBSection(nullptr, 1, 1, &bits);
        if (!mem || !pixel || !bits) {
            if (pixel)
                DeleteObject(pixel);
            if (mem)
                DeleteDC(mem);
            return HDC(nullptr);
        }
        *bits = 0x00FFFFFF;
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

// Solid fills through the DC's own brush: one PatBlt per rectangle, nothing made per fill (a
// block is a dozen fills, a paint of the map thousands). Selects the DC brush for its life.
class SolidFill {
public:
    explicit SolidFill(HDC dc)
        : m_dc(dc), m_oldBrush(SelectObject(dc, GetStockObject(DC_BRUSH))), m_oldColour(GetDCBrushColor(dc))
    {
    }
    ~SolidFill()
    {
        SetDCBrushColor(m_dc, m_oldColour);
        SelectObject(m_dc, m_oldBrush);
    }
    SolidFill(const SolidFill&) = delete;
    SolidFill& operator=(const SolidFill&) = delete;

    void Fill(const RECT& r, COLORREF colour)
    {
        if (IsEmpty(r))
            return;
        SetDCBrushColor(m_dc, colour);
        PatBlt(m_dc, r.left, r.top, r.right - r.left, r.bottom - r.top, PATCOPY);
    }
    // A raised one-pixel frame: top and left edges in topLeft, right and bottom edges (with the
    // corners they end in) in bottomRight.
    void Frame(const RECT& r, COLORREF topLeft, COLORREF bottomRight)
    {
        Fill(RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
        Fill(RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
        Fill(RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
        Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    }
    // The same frame around an inside of one colour, in three overlapping fills: the whole in the
    // bottom-right colour, all but the last column and row in the top-left colour, the inside.
    void FramedBox(const RECT& r, COLORREF topLeft, COLORREF bottomRight, COLORREF inside)
    {
        Fill(r, bottomRight);
        Fill(RECT{r.left, r.top, r.right - 1, r.bottom - 1}, topLeft);
        Fill(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, inside);
    }

private:
    HDC m_dc;
    HGDIOBJ m_oldBrush;
    COLORREF m_oldColour;
};

// Fitting a text line into its width (the end replaced by "..." where it does not fit) measures
// it character by character, which costs more than drawing it. A block's lines rarely change
// between paints, so the fitted line is kept per font, width and text. Painting is on the
// user-interface thread; the lock guards tests that paint elsewhere.
class FittedLines {
public:
    // The line as DrawText with an end ellipsis would show it in width with the DC's font.
    std::wstring Fit(HDC dc, HFONT font, const std::wstring& text, int width)
    {
        Key key{font, width, text};
        {
            std::lock_guard<std::mutex> guard(m_lock);
            const auto found = m_lines.find(key);
            if (found != m_lines.end())
                return found->second;
        }
        // DT_MODIFYSTRING writes the shortened line back, up to four characters longer.
        const size_t kEllipsisRoom = 4;
        std::vector<wchar_t> buffer(text.begin(), text.end());
        buffer.resize(text.size() + kEllipsisRoom + 1, L'\0');
        RECT r{0, 0, width, 0};
        DrawTextW(dc, buffer.data(), static_cast<int>(text.size()), &r, kLineFlags | DT_CALCRECT | DT_MODIFYSTRING);
        std::wstring fitted(buffer.data());
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_lines.size() >= kMaxLines)
            m_lines.clear();
        m_lines.emplace(std::move(key), fitted);
        return fitted;
    }

    static const UINT kLineFlags = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

private:
    static const size_t kMaxLines = 8192;   // a few lines per block of a large map
    struct Key {
        HFONT font;
        int width;
        std::wstring text;
        bool operator<(const Key& o) const
        {
            if (font != o.font)
                return font < o.font;
            if (width != o.width)
                return width < o.width;
            return text < o.text;
        }
    };
    std::mutex m_lock;
    std::map<Key, std::wstring> m_lines;
};

FittedLines& Lines()
{
    static FittedLines* lines = new FittedLines;   // never destroyed: painting may run late
    return *lines;
}

// A GDI+ gradient fill costs about a hundred times a plain blit, and a paint of the map in the
// gradient style draws two per block, the same on every paint. A fill over a plain backdrop is
// drawn once per size, colours and backdrop into a bitmap and copied from there afterwards.
// The cache is bounded by its pixels: a map shows a few sizes of block. Painting is on the
// user-interface thread; the lock guards tests that paint elsewhere.
class GradientStrips {
public:
    // Draws the gradient over `backdrop` into r; false when GDI+ cannot draw.
    bool Fill(HDC dc, const RECT& r, DWORD fromArgb, DWORD toArgb, COLORREF backdrop)
    {
        const int w = r.right - r.left, h = r.bottom - r.top;
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_dc)
            m_dc = CreateCompatibleDC(nullptr);
        HBITMAP strip = m_dc ? Strip(Key{w, h, fromArgb, toArgb, backdrop}) : nullptr;
        if (!strip)
            return false;
        HGDIOBJ old = SelectObject(m_dc, strip);
        const bool done = BitBlt(dc, r.left, r.top, w, h, m_dc, 0, 0, SRCCOPY) != FALSE;
        SelectObject(m_dc, old);
        return done;
    }

private:
    static const long long kMaxPixels = 4LL * 1024 * 1024;   // 16 MB of strips at most
    struct Key {
        int width, height;
        DWORD from, to;
        COLORREF backdrop;
        bool operator<(const Key& o) const
        {
            if (width != o.width)
                return width < o.width;
            if (height != o.height)
                return height < o.height;
            if (from != o.from)
                return from < o.from;
            if (to != o.to)
                return to < o.to;
            return backdrop < o.backdrop;
        }
    };

    HBITMAP Strip(const Key& key)
    {
        const auto found = m_strips.find(key);
        if (found != m_strips.end())
            return found->second;
        const long long pixels = static_cast<long long>(key.width) * key.height;
        if (m_pixels + pixels > kMaxPixels)
            Clear();
        DWORD* bits = nullptr;
        HBITMAP strip = Create32BitTopDownDIBSection(nullptr, key.width, key.height, &bits);
        if (!strip || !bits) {
            if (strip)
                DeleteObject(strip);
            return nullptr;
        }
        HGDIOBJ old = SelectObject(m_dc, strip);
        const RECT whole{0, 0, key.width, key.height};
        CSpaceBlockPainter::FillSolid(m_dc, whole, key.backdrop);
        const bool drawn = CSpaceBlockPainter::FillGradient(m_dc, whole, key.from, key.to);
        GdiFlush();
        SelectObject(m_dc, old);
        if (!drawn) {
            DeleteObject(strip);
            return nullptr;
        }
        m_strips.emplace(key, strip);
        m_pixels += pixels;
        return strip;
    }

    void Clear()
    {
        for (const auto& entry : m_strips)
            DeleteObject(entry.second);
        m_strips.clear();
        m_pixels = 0;
    }

    std::mutex m_lock;
    HDC m_dc = nullptr;
    std::map<Key, HBITMAP> m_strips;
    long long m_pixels = 0;
};

GradientStrips& Strips()
{
    static GradientStrips* strips = new GradientStrips;   // never destroyed: painting may run late
    return *strips;
}

// A block costs some forty GDI calls to paint (frames, three text lines, the veil blended over
// all of it), and every paint of the map draws the same blocks again. A block is drawn once per
// look and size into one shared image and copied from there afterwards. Everything a block's
// pixels depend on is in the key (fonts and caption bitmaps by handle: the map's are made once
// and kept); drawing does not depend on where the block lies, except for the selection's hatch
// (aligned to the DC), which is drawn directly. The image is packed in shelves of one block height and cleared when full. Painting
// is on the user-interface thread; the lock guards tests that paint elsewhere.
class BlockImages {
public:
    // Prints the block from the image, drawing it there first; false when it must be drawn directly.
    template <typename Draw>
    bool Print(HDC dc, const RECT& r, const SpaceLook& look, bool gradientStyle, Draw draw)
    {
        const int w = r.right - r.left, h = r.bottom - r.top;
        if (look.selected || w > kWidth || h > kHeight ||
            !CopiesAsDrawn(dc))
            return false;
        Key key = KeyOf(w, h, look, gradientStyle);
        std::lock_guard<std::mutex> guard(m_lock);
        if (!Ready())
            return false;
        auto found = m_slots.find(key);
        if (found == m_slots.end()) {
            POINT at{};
            if (!Place(w, h, &at)) {
                m_slots.clear();
                m_shelves.clear();
                if (!Place(w, h, &at))
                    return false;
            }
            draw(m_dc, RECT{at.x, at.y, at.x + w, at.y + h});
            GdiFlush();
            found = m_slots.emplace(std::move(key), at).first;
        }
        return BitBlt(dc, r.left, r.top, w, h, m_dc, found->second.x, found->second.y, SRCCOPY) != FALSE;
    }

private:
    static const int kWidth = 2048, kHeight = 1024;   // 8 MB: the visible blocks of a large map
    struct Key {
        std::vector<long long> numbers;
        std::wstring line1, line2, line3;
        bool operator<(const Key& o) const
        {
            if (numbers != o.numbers)
                return numbers < o.numbers;
            if (line1 != o.line1)
                return line1 < o.line1;
            if (line2 != o.line2)
                return line2 < o.line2;
            return line3 < o.line3;
        }
    };
    struct Shelf {
        int y, height, used;
    };

    // A copy shows what drawing there would only on a plain DC: a mirrored DC would mirror the
    // texts, a scaled or transformed one would stretch the copy, a printer wants its own drawing.
    static bool CopiesAsDrawn(HDC dc)
    {
        return GetLayout(dc) == 0 && GetMapMode(dc) == MM_TEXT && GetGraphicsMode(dc) == GM_COMPATIBLE &&
               GetDeviceCaps(dc, TECHNOLOGY) == DT_RASDISPLAY;
    }

    static Key KeyOf(int w, int h, const SpaceLook& look, bool gradientStyle)
    {
        const CLibConfig* c = CLibConfig::Current();
        const BlockMetrics m = CSpaceBlockPainter::Metrics();
        long long usage = 0;
        static_assert(sizeof(usage) == sizeof(look.usage), "the usage is keyed by its bits");
        std::memcpy(&usage, &look.usage, sizeof(usage));
        Key key;
        key.numbers = {w, h, gradientStyle, look.colour, look.hasUsageBar, usage, look.warning, look.dimmed,
                       look.fadeLevel, look.volumeMark, reinterpret_cast<long long>(look.boldFont),
                       reinterpret_cast<long long>(look.normalFont), reinterpret_cast<long long>(look.strip[0]),
                       reinterpret_cast<long long>(look.strip[1]), reinterpret_cast<long long>(look.strip[2]),
                       m.stripHeight, m.stripOffset, m.barHeight,
                       m.barInset, m.barGap, m.textInset, m.textGap, c->SpaceBackColour(), c->ViewBackColour(),
                       c->GradientMask(), c->UsageBarColour(), c->UsedBarColour(), c->PaintColour(), c->FaceColour(),
                       c->WarningTextColour(), c->HighlightColour(), SystemColour(COLOR_BTNHIGHLIGHT),
                       SystemColour(COLOR_BTNSHADOW), SystemColour(COLOR_WINDOWTEXT)};
        key.line1 = look.line1;
        key.line2 = look.line2;
        key.line3 = look.line3;
        return key;
    }

    bool Ready()
    {
        if (m_dc)
            return true;
        if (m_failed)
            return false;
        DWORD* bits = nullptr;
        HBITMAP image = Create32BitTopDownDIBSection(nullptr, kWidth, kHeight, &bits);
        HDC dc = image && bits ? CreateCompatibleDC(nullptr) : nullptr;
        if (!dc) {
            if (image)
                DeleteObject(image);
            m_failed = true;   // drawn directly from now on
            return false;
        }
        SelectObject(dc, image);
        m_dc = dc;
        return true;
    }

    // A free place of w x h: on a shelf of that height, or on a new shelf below the others.
    bool Place(int w, int h, POINT* at)
    {
        int bottom = 0;
        for (Shelf& shelf : m_shelves) {
            if (shelf.height == h && shelf.used + w <= kWidth) {
                *at = POINT{shelf.used, shelf.y};
                shelf.used += w;
                return true;
            }
            bottom = std::max(bottom, shelf.y + shelf.height);
        }
        if (bottom + h > kHeight)
            return false;
        m_shelves.push_back(Shelf{bottom, h, w});
        *at = POINT{0, bottom};
        return true;
    }

    std::mutex m_lock;
    HDC m_dc = nullptr;
    bool m_failed = false;
    std::map<Key, POINT> m_slots;
    std::vector<Shelf> m_shelves;
};

BlockImages& Images()
{
    static BlockImages* images = new BlockImages;   // never destroyed: painting may run late
    return *images;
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
    SolidFill(dc).Fill(r, colour);
}

void CSpaceBlockPainter::Draw3dRect(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight)
{
    if (IsEmpty(r))
        return;
    SolidFill(dc).Frame(r, topLeft, bottomRight);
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
    const RECT strip = CaptionStripRect(r, Metrics());
    const COLORREF stripColour = ArgbToColorref(look.colour);
    SolidFill fill(dc);
    if (!IsEmpty(r))
        fill.FramedBox(r, hi, shadow, c->SpaceBackColour());
    if (!look.strip[0] && !look.strip[1] && !look.strip[2]) {
        if (!IsEmpty(strip))
            fill.FramedBox(strip, hi, shadow, stripColour);
        return;
    }
    // The bitmap variant: the strip in the colour, the bitmaps blended over it with their own
    // alpha (they shade the colour and draw the strip's edges themselves): the left and right
    // ends at their own width, the middle stretched between them.
    fill.Fill(strip, stripColour);
    if (IsEmpty(strip))
        return;
    HDC mem = CreateCompatibleDC(dc);
    if (!mem)
        return;
    BITMAP bm[3] = {};
    for (int i = 0; i < 3; ++i)
        if (look.strip[i])
            GetObjectW(look.strip[i], sizeof(BITMAP), &bm[i]);
    const int h = strip.bottom - strip.top;
    const int leftW = std::min<int>(bm[0].bmWidth, strip.right - strip.left);
    const int rightW = std::min<int>(bm[2].bmWidth, strip.right - strip.left - leftW);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // A block narrower than both ends shows the left end and the outer part of the right one.
    auto draw = [&](int i, int x, int w, int sourceX, int sourceW) {
        if (!look.strip[i] || w <= 0 || sourceW <= 0 || bm[i].bmHeight <= 0)
            return;
        HGDIOBJ old = SelectObject(mem, look.strip[i]);
        AlphaBlend(dc, x, strip.top, w, h, mem, sourceX, 0, sourceW, bm[i].bmHeight, blend);
        SelectObject(mem, old);
    };
    draw(0, strip.left, leftW, 0, leftW);
    draw(1, strip.left + leftW, (strip.right - strip.left) - leftW - rightW, 0, bm[1].bmWidth);
    draw(2, strip.right - rightW, rightW, bm[2].bmWidth - rightW, rightW);
    DeleteDC(mem);
}

void CSpaceBlockPainter::PaintBackgroundGradient(HDC dc, const RECT& r, const SpaceLook& look)
{
    const CLibConfig* c = CLibConfig::Current();
    const COLORREF hi = SystemColour(COLOR_BTNHIGHLIGHT), shadow = SystemColour(COLOR_BTNSHADOW);
    FillSolid(dc, r, c->ViewBackColour());
    Draw3dRect(dc, r, hi, shadow);
    // The strip's own frame covers the block's frame below it: inside, the backdrop is plain.
    const RECT strip = CaptionStripRect(r, Metrics());
    if (IsEmpty(strip) || !Strips().Fill(dc, strip, look.colour & c->GradientMask(), look.colour, c->ViewBackColour()))
        FillSolid(dc, strip, ArgbToColorref(look.colour));
    Draw3dRect(dc, strip, hi, shadow);
}

void CSpaceBlockPainter::PaintUsageBarFlat(HDC dc, const RECT& r, const SpaceLook& look)
{
    if (!look.hasUsageBar)
        return;
    const CLibConfig* c = CLibConfig::Current();
    const RECT b = UsageBarRect(r, Metrics());
    if (IsEmpty(b))
        return;
    const COLORREF hi = SystemColour(COLOR_BTNHIGHLIGHT);
    SolidFill fill(dc);
    if (look.usage <= 0.0) {
        fill.FramedBox(b, hi, hi, c->FaceColour());
        return;
    }
    // The used part is drawn before the frame, which covers its first column and the rows
    // above and below it.
    fill.FramedBox(b, hi, hi, c->UsageBarColour());
    const RECT used{b.left, b.top, b.left + UsedBarWidth(b.right - b.left, look.usage), b.bottom};
    RECT inside{b.left + 1, b.top + 1, b.right - 1, b.bottom - 1};
    IntersectRect(&inside, &inside, &used);
    fill.Fill(inside, ArgbToColorref(c->UsedBarColour()));
}

void CSpaceBlockPainter::PaintUsageBarGradient(HDC dc, const RECT& r, const SpaceLook& look)
{
    if (!look.hasUsageBar)
        return;
    const CLibConfig* c = CLibConfig::Current();
    const RECT b = UsageBarRect(r, Metrics());
    if (look.usage > 0.0) {
        // Over the block's gradient-style background, plain where the bar lies.
        const RECT used{b.left, b.top, b.left + UsedBarWidth(b.right - b.left, look.usage), b.bottom};
        if (!IsEmpty(used))
            Strips().Fill(dc, used, c->UsedBarColour(), c->PaintColour(), c->ViewBackColour());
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
    HFONT font = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
    // Drawn as DrawText with an end ellipsis draws it: the fitted line, clipped to its rectangle.
    auto line = [&](int n, const std::wstring& s) {
        if (s.empty())
            return;
        const POINT o = TextLineOrigin(text, n);
        RECT lr{o.x, o.y, text.right, text.bottom};
        if (IsEmpty(lr))
            return;
        const std::wstring fitted = Lines().Fit(dc, font, s, lr.right - lr.left);
        ExtTextOutW(dc, lr.left, lr.top, ETO_CLIPPED, &lr, fitted.c_str(), static_cast<UINT>(fitted.size()), nullptr);
    };
    line(1, look.line1);
    if (look.normalFont) {
        SelectObject(dc, look.normalFont);
        font = look.normalFont;
    }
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
    if (!Images().Print(dc, r, look, gradientStyle,
                        [&look, gradientStyle](HDC image, const RECT& at) { DrawSpace(image, at, look, gradientStyle); }))
        DrawSpace(dc, r, look, gradientStyle);
}

void CSpaceBlockPainter::DrawSpace(HDC dc, const RECT& r, const SpaceLook& look, bool gradientStyle)
{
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
