#include "CDriveGadget.h"

namespace hvdv {

BOOL CDriveGadget::DestroyWindow()
{
    HWND window = m_hWnd;
    m_hWnd = nullptr;
    return window ? ::DestroyWindow(window) : FALSE;
}

} // namespace hvdv
