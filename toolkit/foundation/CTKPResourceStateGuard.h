#pragma once
#include "Framework.h"

// CTKPResourceStateGuard: makes the toolkit's resource module the frame work's current resource
// handle for the guard's scope (nothing when no module is set), and puts the previous handle
// back on destruction, also when an exception passes.
// The resource handle is process-wide and switched without a lock: this is harmless while the
// module equals the handle, as it does once the program has made its resource library both.
class CTKPResourceStateGuard {
public:
    CTKPResourceStateGuard();
    ~CTKPResourceStateGuard();
    CTKPResourceStateGuard(const CTKPResourceStateGuard&) = delete;
    CTKPResourceStateGuard& operator=(const CTKPResourceStateGuard&) = delete;

    bool Switched() const { return m_switched; }

private:
    HINSTANCE m_saved = nullptr;
    bool m_switched = false;
};
