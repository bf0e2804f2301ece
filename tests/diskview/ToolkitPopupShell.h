#pragma once
// A map shell that shows the map's context menus as the toolkit's popup bar, as the program's
// shell does, over the answers of the shell it derives from: the tests of what the user sees in
// those menus install it.
#include "CDiskMapShell.h"
#include "ContextPopupTracking.h"

template <class Base = hvdv::CDiskMapShell>
class ToolkitPopupShell : public Base {
public:
    UINT TrackContextMenu(HMENU popup, UINT flags, POINT screen, HWND owner) override
    {
        return TrackContextPopup(popup, flags, screen, owner);
    }
};
