#pragma once
#include "Framework.h"

namespace hvdv {

// The window half of a drive row: a child window of the disk view that turns window messages
// into calls of the row's virtual operations and receives the internal commands by which worker
// threads ask the row to update itself (2048 details, 2049 details and links, 2050 refresh).
// The model side relies only on the window handle (absent until the view creates the window)
// and on Refresh.
class CDriveGadget {
public:
    CDriveGadget() = default;
    virtual ~CDriveGadget() = default;

    HWND GetSafeHwnd() const { return m_hWnd; }
    BOOL DestroyWindow();

    // Internal command 2050: reconcile the row's spaces with the engine and lay the row out.
    virtual void Refresh() = 0;

    CDriveGadget(const CDriveGadget&) = delete;
    CDriveGadget& operator=(const CDriveGadget&) = delete;

protected:
    HWND m_hWnd = nullptr;
};

} // namespace hvdv
