#pragma once
#include "Framework.h"

namespace hvdv {

// The window half of every space: a child window of its drive row, created lazily when the row
// places the block. Spaces that were never placed (reconciliation candidates, probes) have no
// window. The model side relies only on the window handle.
class CPartGadget {
public:
    CPartGadget() = default;
    virtual ~CPartGadget() = default;

    HWND GetSafeHwnd() const { return m_hWnd; }
    BOOL DestroyWindow();
    // True when the object has no window.
    virtual bool HasNoWindow() const { return m_hWnd == nullptr; }

    CPartGadget(const CPartGadget&) = delete;
    CPartGadget& operator=(const CPartGadget&) = delete;

protected:
    HWND m_hWnd = nullptr;
};

} // namespace hvdv
