#pragma once
#include "Framework.h"

namespace TKPPaintThemes {

// CTKPOffice2007FrameSite: what the Office 2007 look needs of a frame whose non-client area it
// skins: the frame window, its status bar, its border value, whether it is active and whether
// the hook draws the caption (with its buttons) itself. The frame hook of the ribbon library
// implements it; the themes library does not reach up to that hook. User-interface thread.
class CTKPOffice2007FrameSite {
public:
    struct CaptionButton {
        CRect rect;        // window coordinates
        UINT command = 0;  // SC_CLOSE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE
        BOOL hot = FALSE;
        BOOL pressed = FALSE;
        BOOL enabled = TRUE;
    };

    virtual ~CTKPOffice2007FrameSite() = default;
    virtual CWnd* GetSite() const = 0;
    // Height of the frame's visible status bar; 0 without one.
    virtual int GetStatusBarHeight() const = 0;
    // The hook's border value: above 3 the bottom corners of the window region are rounded.
    virtual int GetFrameBorder() const = 0;
    virtual BOOL IsFrameActive() const = 0;
    virtual BOOL IsCaptionDrawn() const = 0;
    virtual int GetCaptionButtonCount() const = 0;
    virtual CaptionButton GetCaptionButton(int index) const = 0;
};

}  // namespace TKPPaintThemes
