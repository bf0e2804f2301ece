#pragma once
#include "Framework.h"

namespace testsupport {

// A visible top-level frame-work window for tests: create the windows under test as its children
// (or owned popups) and drive them with messages; PumpMessages/PumpUntil run the queue. The window
// is destroyed with the object.
class CFrameworkTestHost : public CWnd
{
public:
    explicit CFrameworkTestHost(int cx = 400, int cy = 300, DWORD dwStyle = WS_POPUP);
    ~CFrameworkTestHost() override;
    CFrameworkTestHost(const CFrameworkTestHost&) = delete;
    CFrameworkTestHost& operator=(const CFrameworkTestHost&) = delete;
};

} // namespace testsupport
