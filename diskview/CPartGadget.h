#pragma once
#include "Framework.h"

namespace hvdv {

// The window half of every space: a child window of its drive row, created lazily when the row
// places the block. Spaces that were never placed (reconciliation candidates, probes) have no
// window.
class CPartGadget : public CWnd {
public:
    CPartGadget();
    ~CPartGadget() override;

    // True when the object has no window.
    virtual bool HasNoWindow() const { return GetSafeHwnd() == nullptr; }
};

} // namespace hvdv
