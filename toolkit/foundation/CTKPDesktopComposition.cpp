/*
 * Forwards each desktop composition call to the CTKPWinDwmWrapper instance, the system
 * implementation behind this replaceable class.
 */
#include "CTKPDesktopComposition.h"
#include "CTKPWinDwmWrapper.h"

BOOL CTKPDesktopComposition::IsCompositionEnabled()
{
    BOOL enabled = FALSE;
    // Counts as enabled only when the query succeeds and reports TRUE; a failed call means no
    // composition.
    return SUCCEEDED(CTKPWinDwmWrapper::Instance().IsCompositionEnabled(&enabled)) && enabled;
}

HRESULT CTKPDesktopComposition::ExtendFrameIntoClientArea(HWND hwnd, int left, int right, int top, int bottom)
{
    return CTKPWinDwmWrapper::Instance().ExtendFrameIntoClientArea(hwnd, left, right, top, bottom);
}

HRESULT CTKPDesktopComposition::DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return CTKPWinDwmWrapper::Instance().DefWindowProc(hwnd, message, wParam, lParam, result);
}
