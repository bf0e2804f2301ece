/*
 * Computes the rectangles, bar width, colour and veil alpha for painting a space block, each from
 * the block rectangle and a BlockMetrics value alone. Calls share no state and may come in any
 * order. The caption strip sits at the top, the usage bar sits barGap above the bottom, and the
 * text area and volume mark fill the space between them.
 */
#include "SpaceBlockGeometry.h"

namespace hvdv {

// The bar's top comes from its bottom, so the bar follows the block's lower edge: with the default
// metrics, a block whose bottom is 100 gets a bar from 84 to 94.
RECT UsageBarRect(const RECT& block, const BlockMetrics& m)
{
    RECT b;
    b.left = block.left + m.barInset;
    b.right = block.right - m.barInset;
    b.bottom = block.bottom - m.barGap;
    b.top = b.bottom - m.barHeight;
    return b;
}

double UsageRatio(long long usedBytes, long long sizeBytes)
{
    if (usedBytes <= 0 || sizeBytes <= 0)
        return 0.0;
    const double ratio = static_cast<double>(usedBytes) / static_cast<double>(sizeBytes);
    return ratio > 1.0 ? 1.0 : ratio;
}

// Rounds half up: a bar 90 wide at ratio 0.25 gives 22.5 + 0.5, so 23 pixels.
int UsedBarWidth(int barWidth, double ratio)
{
    if (barWidth <= 0 || ratio <= 0.0)
        return 0;
    return static_cast<int>(barWidth * ratio + 0.5);
}

RECT CaptionStripRect(const RECT& block, const BlockMetrics& m)
{
    return RECT{block.left + m.stripOffset, block.top + m.stripOffset,
                block.right - m.stripOffset, block.top + m.stripHeight + m.stripOffset};
}

RECT TextRect(const RECT& block, const BlockMetrics& m)
{
    return RECT{block.left + m.textInset, block.top + m.stripOffset + m.stripHeight + m.textGap,
                block.right - m.textInset,
                block.bottom - m.barGap - m.barHeight - m.textGap};
}

POINT TextLineOrigin(const RECT& textRect, int line)
{
    POINT p{textRect.left + 4, textRect.top + 1};
    if (line >= 2)
        p.y += 14;
    if (line >= 3)
        p.y += 12;
    return p;
}

RECT VolumeMarkRect(const RECT& block, const BlockMetrics& m)
{
    return RECT{block.left + m.textInset / 2, block.top + m.stripOffset + m.stripHeight,
                block.right - m.textInset / 2 + 1, block.bottom - m.barGap - m.barHeight};
}

COLORREF ArgbToColorref(DWORD argb)
{
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// Dimmed wins over any fade level; otherwise the fade level is clamped to 0..255.
BYTE VeilAlpha(bool dimmed, int fadeLevel)
{
    if (dimmed)
        return kVeilDimmed;
    if (fadeLevel < 0)
        return 0;
    return static_cast<BYTE>(fadeLevel > 255 ? 255 : fadeLevel);
}

RECT ExtendedFrameOuter(const RECT& block)
{
    return RECT{block.left, block.top - 2, block.right, block.bottom + 2};
}

RECT ExtendedFrameInner(const RECT& block)
{
    return RECT{block.left + 2, block.top, block.right - 2, block.bottom};
}

RECT ExtendedSelectionOuter(const RECT& block)
{
    return RECT{block.left, block.top - 2, block.right + 1, block.bottom + 2};
}

RECT ExtendedSelectionInner(const RECT& block)
{
    return RECT{block.left + 2, block.top + 2, block.right - 2, block.bottom - 2};
}

} // namespace hvdv
