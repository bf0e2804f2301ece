#pragma once
#include <windows.h>
#include "CReplaceable.h"

// CTKPDesktopComposition: desktop composition (glass) as the ribbon frame uses it: whether the
// desktop composes windows, extending the frame's glass into the client area, and the system's
// hit test of the composed caption buttons. The system one calls dwmapi.dll through
// CTKPWinDwmWrapper and answers "no composition" (FALSE, E_FAIL) where the library or the entry
// is absent, as before Vista and under Wine. Tests install their own with Scoped.
// User-interface thread.
class CTKPDesktopComposition : public CReplaceable<CTKPDesktopComposition> {
public:
    CTKPDesktopComposition() = default;
    virtual ~CTKPDesktopComposition() = default;
    CTKPDesktopComposition(const CTKPDesktopComposition&) = delete;
    CTKPDesktopComposition& operator=(const CTKPDesktopComposition&) = delete;

    virtual BOOL IsCompositionEnabled();
    virtual HRESULT ExtendFrameIntoClientArea(HWND hwnd, int left, int right, int top, int bottom);
    // S_OK when the system handled the message (its answer in result), S_FALSE when not.
    virtual HRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
};
