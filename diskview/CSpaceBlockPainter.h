#pragma once
// Draws one space block: background (plain, gradient or with the caption bitmaps), usage bar
// (flat or gradient), the three text lines, the white veil, the volume marking and the
// extended partition's frames. Every operation draws into a DC at a rectangle from a plain
// record of what the space shows (SpaceLook); colours and sizes come from the current disk-map
// configuration. The spaces' painting slots call it; tests paint into a DIB and read pixels.
// User-interface thread (it draws only into the DC it is given).
#include <windows.h>
#include <string>
#include "SpaceBlockGeometry.h"

namespace hvdv {

struct SpaceLook {
    DWORD colour = 0xFF000080;   // the kind's colour, ARGB
    bool hasUsageBar = true;
    double usage = 0.0;          // used part, 0..1
    bool selected = false;       // text area hatched
    bool warning = false;        // line 3 in the warning colour
    bool dimmed = false;
    int fadeLevel = 100;         // veil strength when not dimmed
    bool volumeMark = false;     // part of a multi-part volume
    std::wstring line1, line2, line3;
    HFONT boldFont = nullptr;    // line 1
    HFONT normalFont = nullptr;  // lines 2 and 3
    HBITMAP strip[3] = {nullptr, nullptr, nullptr};  // caption bitmaps: left, middle, right
};

class CSpaceBlockPainter {
public:
    // The block numbers of the current configuration.
    static BlockMetrics Metrics();

    // The whole block in the order the gadget prints it: background and usage bar (in the
    // gradient or the flat style), texts, veil. The flat background is painted before the
    // flat bar so that it does not cover it.
    // A block drawn before with the same look and size is copied from the image kept of it.
    static void PrintSpace(HDC dc, const RECT& r, const SpaceLook& look, bool gradientStyle);
    // The same, always drawn.
    static void DrawSpace(HDC dc, const RECT& r, const SpaceLook& look, bool gradientStyle);

    static void PaintBackgroundFlat(HDC dc, const RECT& r, const SpaceLook& look);
    static void PaintBackgroundGradient(HDC dc, const RECT& r, const SpaceLook& look);
    static void PaintUsageBarFlat(HDC dc, const RECT& r, const SpaceLook& look);
    static void PaintUsageBarGradient(HDC dc, const RECT& r, const SpaceLook& look);
    static void PaintTexts(HDC dc, const RECT& r, const SpaceLook& look);
    static void PaintVeil(HDC dc, const RECT& r, BYTE alpha);
    static void PaintVolumeMark(HDC dc, const RECT& r);

    // The extended partition: its colour around (or, without children, over) the block.
    static void PaintExtendedFrame(HDC dc, const RECT& r, DWORD colour, bool hasChildren);
    // The extended partition's selection frame.
    static void PaintExtendedSelection(HDC dc, const RECT& r, DWORD colour);

    // A GDI+ linear gradient at 90 degrees (top to bottom) with the blend the map uses.
    // Answers false when GDI+ cannot draw (the caller then fills flat).
    static bool FillGradient(HDC dc, const RECT& r, DWORD fromArgb, DWORD toArgb);

    // A raised (or, with the colours swapped, sunken) one-pixel frame.
    static void Draw3dRect(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight);
    static void FillSolid(HDC dc, const RECT& r, COLORREF colour);
};

} // namespace hvdv
