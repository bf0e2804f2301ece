// The block painter draws its frames in overlapping fills and its text lines from a kept fitted
// copy; the pixels must be exactly those of the plain drawing: a fill, then the four edges of each
// frame, and DrawText with an end ellipsis for each line.
#include <gtest/gtest.h>
#include "CLibConfig.h"
#include "CSpaceBlockPainter.h"
#include "DibCanvas.h"
#include "SpaceBlockGeometry.h"

#include <string>

using namespace hvdv;
using testsupport::DibCanvas;

namespace {

// The first pixel where two canvases differ, as "x,y", or empty when they are equal.
std::string FirstDifference(const DibCanvas& a, const DibCanvas& b)
{
    // Rows are scanned top to bottom, so the reported pixel is the topmost, then leftmost,
    // difference. Canvas b must be at least as large as a; both are 220 x 80 here.
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return std::to_string(x) + "," + std::to_string(y);
    // An empty result lets the caller check equality with EXPECT_EQ("").
    return std::string();
}

// Both drawings read the session's current system colours, so the comparison holds under any
// theme.
COLORREF Sys(int index) { return GetSysColor(index); }

TEST(BlockPaintShortcut, FramesMatchAFillAndFourEdges)
{
    // Besides a normal 200 x 76 block, there are widths of 1, 2 and 3 and a height of 1, where the
    // frame edges overlap and the caption strip may be empty.
    const RECT blocks[] = {{10, 2, 210, 78}, {5, 5, 6, 40}, {5, 5, 7, 40}, {5, 5, 60, 6}, {5, 5, 8, 8}};
    for (const RECT& r : blocks) {
        SCOPED_TRACE(std::to_string(r.right - r.left) + " x " + std::to_string(r.bottom - r.top));
        SpaceLook look;
        look.colour = 0xFF208040;
        DibCanvas painted(220, 80), plain(220, 80);
        CSpaceBlockPainter::PaintBackgroundFlat(painted.Hdc(), r, look);

        const COLORREF hi = Sys(COLOR_BTNHIGHLIGHT), shadow = Sys(COLOR_BTNSHADOW);
        // Taken from the same geometry helper and metrics the painter uses, so both drawings frame
        // the same strip.
        const RECT strip = CaptionStripRect(r, CSpaceBlockPainter::Metrics());
        auto fill = [&plain](const RECT& f, COLORREF c) {
            // Empty rectangles are skipped, as happens with the strip of the tiniest blocks.
            if (f.right <= f.left || f.bottom <= f.top)
                return;
            const COLORREF old = SetBkColor(plain.Hdc(), c);
            // ETO_OPAQUE with no text fills the rectangle with the background colour, which acts
            // as a solid fill. The old colour is restored afterwards.
            ExtTextOutW(plain.Hdc(), 0, 0, ETO_OPAQUE, &f, nullptr, 0, nullptr);
            SetBkColor(plain.Hdc(), old);
        };
        // The top and left edges stop one pixel short and are drawn first. The right and bottom
        // edges, drawn last, cover the corners. For {5,5,6,40} the top edge is empty and the
        // shadow edges cover the whole highlight column.
        auto frame = [&fill](const RECT& f, COLORREF tl, COLORREF br) {
            if (f.right <= f.left || f.bottom <= f.top)
                return;
            fill(RECT{f.left, f.top, f.right - 1, f.top + 1}, tl);
            fill(RECT{f.left, f.top, f.left + 1, f.bottom - 1}, tl);
            fill(RECT{f.right - 1, f.top, f.right, f.bottom}, br);
            fill(RECT{f.left, f.bottom - 1, f.right, f.bottom}, br);
        };
        // Order matters: block fill, outer frame, strip fill, strip frame, each covering earlier
        // pixels where they overlap.
        fill(r, CLibConfig::Current()->SpaceBackColour());
        frame(r, hi, shadow);
        fill(strip, ArgbToColorref(look.colour));
        frame(strip, hi, shadow);
        EXPECT_EQ("", FirstDifference(painted, plain));
    }
}

TEST(BlockPaintShortcut, UsageBarMatchesFillsAndItsFrame)
{
    const RECT block{10, 2, 210, 78};
    for (double usage : {0.0, 0.004, 0.5, 1.0}) {
        SCOPED_TRACE(usage);
        SpaceLook look;
        look.usage = usage;
        DibCanvas painted(220, 80), plain(220, 80);
        CSpaceBlockPainter::PaintUsageBarFlat(painted.Hdc(), block, look);

        const CLibConfig* c = CLibConfig::Current();
        const RECT b = UsageBarRect(block, CSpaceBlockPainter::Metrics());
        auto fill = [&plain](const RECT& f, COLORREF colour) {
            const COLORREF old = SetBkColor(plain.Hdc(), colour);
            ExtTextOutW(plain.Hdc(), 0, 0, ETO_OPAQUE, &f, nullptr, 0, nullptr);
            SetBkColor(plain.Hdc(), old);
        };
        // Zero usage paints the whole bar in the face colour. Otherwise the bar gets the bar
        // colour, and the used part from the left is sized by UsedBarWidth.
        if (usage <= 0.0) {
            fill(b, c->FaceColour());
        } else {
            fill(b, c->UsageBarColour());
            fill(RECT{b.left, b.top, b.left + UsedBarWidth(b.right - b.left, usage), b.bottom},
                 ArgbToColorref(c->UsedBarColour()));
        }
        const COLORREF hi = Sys(COLOR_BTNHIGHLIGHT);
        // All four bar edges use the highlight colour, unlike the block frame's highlight and
        // shadow.
        fill(RECT{b.left, b.top, b.right - 1, b.top + 1}, hi);
        fill(RECT{b.left, b.top, b.left + 1, b.bottom - 1}, hi);
        fill(RECT{b.right - 1, b.top, b.right, b.bottom}, hi);
        fill(RECT{b.left, b.bottom - 1, b.right, b.bottom}, hi);
        EXPECT_EQ("", FirstDifference(painted, plain));
    }
}

// Lines that fit, lines that end in an ellipsis, painted twice (the second time from the kept
// fitted lines) and in two widths (the kept line of one width must not serve the other).
TEST(BlockPaintShortcut, TextLinesMatchDrawTextWithAnEndEllipsis)
{
    HFONT bold = CreateFontW(14, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
                             CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma");
    HFONT normal = CreateFontW(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
                               CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma");
    SpaceLook look;
    look.line1 = L"Data (D:)";
    look.line2 = L"465.76 GB NTFS with a long tail that cannot fit";
    look.line3 = L"Healthy (Active, Boot, Page file, Crash dump)";
    look.warning = true;
    look.boldFont = bold;
    look.normalFont = normal;
    // The widths alternate, so every paint after the first follows one at the other width.
    for (const RECT& block : {RECT{10, 2, 210, 78}, RECT{10, 2, 90, 78}, RECT{10, 2, 210, 78}, RECT{10, 2, 90, 78}}) {
        SCOPED_TRACE(block.right - block.left);
        DibCanvas painted(220, 80), plain(220, 80);
        CSpaceBlockPainter::PaintTexts(painted.Hdc(), block, look);

        const CLibConfig* c = CLibConfig::Current();
        const RECT text = TextRect(block, CSpaceBlockPainter::Metrics());
        // The text rectangle is first cleared to the block's background colour.
        const COLORREF old = SetBkColor(plain.Hdc(), c->SpaceBackColour());
        ExtTextOutW(plain.Hdc(), 0, 0, ETO_OPAQUE, &text, nullptr, 0, nullptr);
        SetBkColor(plain.Hdc(), old);
        // Transparent mode makes DrawText leave that cleared background under the glyphs.
        SetBkMode(plain.Hdc(), TRANSPARENT);
        SetTextColor(plain.Hdc(), Sys(COLOR_WINDOWTEXT));
        auto line = [&](int n, const std::wstring& s, HFONT font) {
            SelectObject(plain.Hdc(), font);
            const POINT o = TextLineOrigin(text, n);
            // Each line starts at its own origin and is clipped at the text rectangle's right and
            // bottom, where DT_END_ELLIPSIS shortens what does not fit.
            RECT lr{o.x, o.y, text.right, text.bottom};
            DrawTextW(plain.Hdc(), s.c_str(), static_cast<int>(s.size()), &lr,
                      DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        };
        line(1, look.line1, bold);
        line(2, look.line2, normal);
        // With look.warning set, the third line is drawn in the warning colour, while the first
        // two use the window text colour.
        SetTextColor(plain.Hdc(), c->WarningTextColour());
        line(3, look.line3, normal);
        // The stock font is selected back so neither test font stays selected in the plain canvas.
        SelectObject(plain.Hdc(), GetStockObject(SYSTEM_FONT));
        EXPECT_EQ("", FirstDifference(painted, plain));
    }
    // The fonts are deleted only after every paint has used them.
    DeleteObject(bold);
    DeleteObject(normal);
}

} // namespace
