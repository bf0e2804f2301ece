#include "CPartGadget.h"

namespace hvdv {

BOOL CPartGadget::DestroyWindow()
{
    HWND window = m_hWnd;
    m_hWnd = nullptr;
    return window ? ::DestroyWindow(window) : FALSE;
}

} // namespace hvdv
