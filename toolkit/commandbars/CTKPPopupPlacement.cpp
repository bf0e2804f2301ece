/*
 * Computes a popup's screen rectangle in two passes. CalcVertical picks the top and height. It may
 * cut the height so the popup scrolls, or move a must-fit popup from below its control to beside
 * it. CalcHorizontal then picks the left edge against the exclude rectangle the vertical pass may
 * have replaced, steered by the flags that pass may have changed. Everything works on plain RECT
 * values, with no window state.
 */
#include "CTKPPopupPlacement.h"
#include <algorithm>

RECT CTKPPopupPlacement::ReserveShadow(RECT workArea)
{
    // Only the bottom shrinks: a work-area bottom of 1040 becomes 1035, leaving room for the
    // shadow under the popup.
    workArea.bottom -= kShadowReserve;
    return workArea;
}

namespace {

// Only the height is tested, so a rectangle of zero width but some height still counts as a
// control.
bool OpenedAtPoint(const RECT& exclude)
{
    return exclude.top == exclude.bottom;
}

int MiddleOf(int a, int b)
{
    // Written as an offset from a, so 0 and 1040 give 520.
    return a + (b - a) / 2;
}

} // namespace

void CTKPPopupPlacement::CalcVertical(const CInput& in, CResult& out, int& y, int& height, RECT& exclude)
{
    const RECT& area = in.workArea;
    y = in.point.y;
    height = in.size.cy;
    // A point already below the work area opens the popup upward: y 1100 with height 300 gives
    // 800.
    if (OpenedAtPoint(exclude) && y > area.bottom) {
        y -= height;
    } else if (y + height > area.bottom) {
        if (OpenedAtPoint(exclude)) {
            // In the upper half the popup ends at the work-area bottom, in the lower half it ends
            // at the point. With area 0..1000, y 700 and height 400: 700 is not below 500, so y is
            // 300.
            y = (y < MiddleOf(area.top, area.bottom) ? area.bottom : y) - height;
        } else if (out.flags & kBelow) {
            // Opening below does not fit, so try above the control.
            y = exclude.top - height;
            if (y < area.top) {
                // Neither side fits. A must-fit popup drops kBelow and places itself beside the
                // control, ending at the work-area bottom.
                if (in.mustFit) {
                    out.flags &= ~kBelow;
                    exclude = in.excludeBeside;
                    y = area.bottom - height;
                    if (!(out.flags & kFarSide))
                        out.rect.left = exclude.right;   // horizontal pass starts here
                } else if (MiddleOf(exclude.top, exclude.bottom) > MiddleOf(area.top, area.bottom)) {
                    height = exclude.top - area.top;    // the larger side is above the control
                    y = area.top;
                    out.scroll = true;
                } else {
                    y = exclude.bottom;
                    height = area.bottom - y;
                    out.scroll = true;
                }
            }
        } else {
            // Beside a control, the popup slides up to end at the work-area bottom.
            y = area.bottom - height;
        }
    }
    // A popup still too tall after the top clamp is cut and scrolls, or, when it must fit, keeps
    // its height and asks for a refit. Area 0..1000 with height 1200 gives y 0 and height 1000.
    y = std::max(y, static_cast<int>(area.top));
    if (y + height > area.bottom) {
        if (!in.mustFit) {
            height = area.bottom - y;
            out.scroll = true;
        } else {
            out.refit = true;
        }
    }
}

void CTKPPopupPlacement::CalcHorizontal(const CInput& in, CResult& out, int width, const RECT& exclude)
{
    const RECT& area = in.workArea;
    const bool besideControl = exclude.right > exclude.left;
    // The start is the point's x, or the control's right edge set by the vertical pass. Far-side
    // flags then move the popup to end at the control's right edge, at the control's left edge, or
    // at the point.
    int x = out.rect.left;
    if (out.flags == (kFarSide | kBelow) && besideControl)
        x = exclude.right - width;
    else if ((out.flags & kFarSide) && besideControl)
        x = exclude.left - width;
    else if ((out.flags & kFarSide) && !besideControl)
        x = in.point.x - width;

    // Past the right edge beside a control, the popup flips to the far side. At a point it is
    // pinned to the right edge, or moved a further width left when the point itself lies beyond
    // the edge.
    if (x + width > area.right) {
        if (!besideControl) {
            x = in.point.x > area.right ? x - width : area.right - width;
        } else {
            x = ((out.flags & kBelow) ? area.right : exclude.left) - width;
            out.flags |= kFarSide;
        }
        x = std::max(x, static_cast<int>(area.left));
    } else if (x < area.left) {
        if (besideControl) {
            x = (out.flags & kBelow) ? area.left : exclude.right;
            out.flags &= ~kFarSide;
        } else if (out.flags & kFarSide) {
            x = area.left;
            out.flags &= ~kFarSide;
        }
    }
    out.rect.left = x;
    // The width is never cut; only the height can shrink.
    out.rect.right = x + width;
}

CTKPPopupPlacement::CResult CTKPPopupPlacement::Calc(const CInput& input)
{
    // Zeroed so scroll and refit start false.
    CResult out = {};
    out.flags = input.flags;
    out.rect.left = input.point.x;
    // Copied because the vertical pass may swap in the beside rectangle.
    RECT exclude = input.exclude;
    int y = 0;
    int height = 0;
    CalcVertical(input, out, y, height, exclude);
    out.rect.top = y;
    out.rect.bottom = y + height;
    CalcHorizontal(input, out, input.size.cx, exclude);
    return out;
}
