/*
 * Calls three desktop-composition entries of dwmapi.dll, each looked up by name on its first use
 * and kept in its own member. Each answers E_FAIL without calling anything when the module or the
 * entry is missing. The process-wide wrapper loads the library once and is never freed.
 */
#include "CTKPWinDwmWrapper.h"
#include <uxtheme.h>

namespace {
// Made during static construction with the other toolkit globals; never destroyed.
CTKPWinDwmWrapper& g_dwmAtStart = CTKPWinDwmWrapper::Instance();
}

CTKPWinDwmWrapper& CTKPWinDwmWrapper::Instance()
{
    // The static pointer is set on the first call only. LoadLibraryW may answer null, which gives
    // a wrapper whose every call answers E_FAIL.
    static CTKPWinDwmWrapper* s_instance = new CTKPWinDwmWrapper(LoadLibraryW(L"dwmapi.dll"));
    return *s_instance;
}

HRESULT CTKPWinDwmWrapper::DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // A missing entry is looked up again on each call while the module is set; a found one is kept
    // for later calls.
    if (m_module != nullptr && m_defWindowProc == nullptr)
        m_defWindowProc = reinterpret_cast<DefWindowProcFn>(
            reinterpret_cast<void*>(GetProcAddress(m_module, "DwmDefWindowProc")));
    if (m_defWindowProc == nullptr)
        return E_FAIL;
    // The entry answers whether the system handled the message.
    return m_defWindowProc(hwnd, message, wParam, lParam, result) ? S_OK : S_FALSE;
}

HRESULT CTKPWinDwmWrapper::ExtendFrameIntoClientArea(HWND hwnd, int left, int right, int top, int bottom)
{
    if (m_module != nullptr && m_extendFrame == nullptr)
        m_extendFrame = reinterpret_cast<ExtendFrameFn>(
            reinterpret_cast<void*>(GetProcAddress(m_module, "DwmExtendFrameIntoClientArea")));
    if (m_extendFrame == nullptr)
        return E_FAIL;
    // The MARGINS fields are ordered left, right, top, bottom, matching the parameter order.
    const MARGINS margins = {left, right, top, bottom};
    return m_extendFrame(hwnd, &margins);
}

HRESULT CTKPWinDwmWrapper::IsCompositionEnabled(BOOL* enabled)
{
    if (m_module != nullptr && m_isCompositionEnabled == nullptr)
        m_isCompositionEnabled = reinterpret_cast<IsCompositionEnabledFn>(
            reinterpret_cast<void*>(GetProcAddress(m_module, "DwmIsCompositionEnabled")));
    if (m_isCompositionEnabled == nullptr)
        return E_FAIL;
    return m_isCompositionEnabled(enabled);
}
