#pragma once
// CTKPPopupPlacement: where a popup goes on the screen, as a pure function of the work area, the
// opening point or control rectangle, the placement flags and the popup's size. The popup bar
// fills the input from the monitor it opens on; tests call it with chosen rectangles.
#include <windows.h>

class CTKPPopupPlacement {
public:
    // Placement flags.
    static const int kFarSide = 0x1;     // open leftwards, or right-aligned below a control
    static const int kBelow = 0x2;       // open below/above the control instead of beside it
    static const int kShadowReserve = 5; // kept free above the bottom of the work area

    struct CInput {
        RECT workArea;      // already reduced by the shadow reserve (see ReserveShadow)
        POINT point;        // the popup's requested top-left corner
        RECT exclude;       // the opening control in screen coordinates; empty at a point
        int flags;
        SIZE size;
        bool mustFit;       // scrolling forbidden
        // For a must-fit popup opening below a control with no room above or below: the
        // control's rectangle adjusted for opening beside it.
        RECT excludeBeside;
    };
    struct CResult {
        RECT rect;
        int flags;
        bool scroll;        // the height was cut: the popup scrolls
        bool refit;         // a must-fit popup menu should be laid out again to the work-area height
    };

    static CResult Calc(const CInput& input);
    // The work area with the bottom reserve for the shadow.
    static RECT ReserveShadow(RECT workArea);

private:
    static void CalcVertical(const CInput& in, CResult& out, int& y, int& height, RECT& exclude);
    static void CalcHorizontal(const CInput& in, CResult& out, int width, const RECT& exclude);
};
