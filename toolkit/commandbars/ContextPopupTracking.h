#pragma once
// Tracking a popup bar, or a Windows menu shown as one, modally as a context menu. The command
// bars may be null: the disk map's gadgets track their menus for a plain window.
#include "Framework.h"

class CTKPCommandBars;
class CTKPPopupBar;

// Popup tracking flags.
enum : UINT {
    kTrackRecursive = 0x001,    // another popup tracks: the other tracked bars stay
    kTrackRightButton = 0x002,  // a right-button release picks like a left-button release
    kTrackRightAlign = 0x008,   // opens to the left of the point (automatic for right-to-left owners)
    kTrackNoNotify = 0x080,     // no command-UI updates
    kTrackReturnCmd = 0x100,    // the chosen id is answered instead of being sent
};

// 1 (or, with kTrackReturnCmd, the chosen id, 0 for none); 0 when the popup could not open.
UINT TrackPopupBar(CTKPPopupBar* popup, UINT flags, int x, int y, CWnd* site = nullptr,
                   LPCRECT exclude = nullptr, CWnd* owner = nullptr);
UINT TrackContextPopup(CMenu* menu, UINT flags, int x, int y, CWnd* site, LPCRECT exclude = nullptr,
                       CWnd* owner = nullptr, CTKPCommandBars* commandBars = nullptr);
// The same for a plain window, with no command bars: the window is the popup's site and owner.
// The flags have the values of TrackPopupMenu's, so a caller may pass those.
UINT TrackContextPopup(HMENU menu, UINT flags, POINT screen, HWND owner);
// Whether a window reads right to left (WS_EX_LAYOUTRTL or WS_EX_RIGHT).
BOOL IsRightToLeftOwner(HWND window);
