#pragma once
// Geometry of one space block: caption strip, text area, usage bar, veil and the extended
// partition's frames. Free functions over rectangles and plain numbers; the painters of the
// space gadgets and the tests read the same answers. Any thread.
#include <windows.h>

namespace hvdv {

// The block numbers of the current disk-map configuration, read by the caller.
struct BlockMetrics {
    int stripHeight = 17;    // coloured caption strip
    int stripOffset = 0;
    int barHeight = 10;      // usage bar
    int barInset = 6;        // usage bar inset left and right
    int barGap = 6;          // usage bar gap above the block's bottom
    int textInset = 4;
    int textGap = 2;
};

// Veil strengths (constant alpha of the white veil).
const int kVeilHighlighted = 70;
const int kVeilNormal = 100;
const int kVeilDimmed = 127;

RECT UsageBarRect(const RECT& block, const BlockMetrics& m);

// Used part of a space: 0 when nothing (or a negative amount) is used or the size is unknown.
double UsageRatio(long long usedBytes, long long sizeBytes);

// Width of the used part of a bar of the given width.
int UsedBarWidth(int barWidth, double ratio);

RECT CaptionStripRect(const RECT& block, const BlockMetrics& m);

// The area of the three text lines, above the usage bar.
RECT TextRect(const RECT& block, const BlockMetrics& m);

// Top-left of text line 1, 2 or 3 inside the text rectangle.
POINT TextLineOrigin(const RECT& textRect, int line);

// The 2 px marking of a part of a multi-part volume.
RECT VolumeMarkRect(const RECT& block, const BlockMetrics& m);

// ARGB of the configuration to a Windows colour: alpha dropped, red and blue swapped.
COLORREF ArgbToColorref(DWORD argb);

// Constant alpha of the veil.
BYTE VeilAlpha(bool dimmed, int fadeLevel);

// The extended partition: the area its colour covers (A) and the area its children fill (B).
RECT ExtendedFrameOuter(const RECT& block);
RECT ExtendedFrameInner(const RECT& block);

// The extended partition's selection frame: outer fill and the inner area painted back.
RECT ExtendedSelectionOuter(const RECT& block);
RECT ExtendedSelectionInner(const RECT& block);

} // namespace hvdv
