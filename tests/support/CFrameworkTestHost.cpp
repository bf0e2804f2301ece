/*
 * Creates the test host window at construction and destroys it with the object.
 */
#include "CFrameworkTestHost.h"

namespace testsupport {

CFrameworkTestHost::CFrameworkTestHost(int cx, int cy, DWORD dwStyle)
{
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    // A failed creation throws rather than leaving a host without a window.
    if (!CreateEx(0, lpszClass, L"Test host", dwStyle, 0, 0, cx, cy, nullptr, nullptr))
        AfxThrowResourceException();
}

CFrameworkTestHost::~CFrameworkTestHost()
{
    DestroyWindow();
}

} // namespace testsupport
