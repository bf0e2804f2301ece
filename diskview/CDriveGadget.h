#pragma once
#include "Framework.h"

namespace hvdv {

// The window half of a drive row: a child window of the disk view that turns window messages
// into calls of the row's virtual operations and receives the internal commands by which worker
// threads ask the row to update itself (2048 details, 2049 details and links, 2050 refresh).
// The window is created by the view; the object exists before and may outlive it (a row kept
// alive for a running worker has already lost its window).
class CDriveGadget : public CWnd {
public:
    CDriveGadget();
    ~CDriveGadget() override;

    // Internal command 2050: reconcile the row's spaces with the engine and lay the row out.
    virtual void Refresh() = 0;
};

} // namespace hvdv
