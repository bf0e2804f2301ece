#pragma once
#include <windows.h>

// CTKPWinDwmWrapper: the desktop-composition calls of the ribbon frame, looked up in dwmapi.dll
// at run time (absent before Vista). Each answers E_FAIL when the library or the entry is
// missing. The program reaches them through CTKPDesktopComposition. The process-wide record is made on first use and never freed.
class CTKPWinDwmWrapper {
public:
    static CTKPWinDwmWrapper& Instance();
    // A wrapper over the given module (null: as on a system without composition).
    explicit CTKPWinDwmWrapper(HMODULE module) : m_module(module) {}
    CTKPWinDwmWrapper(const CTKPWinDwmWrapper&) = delete;
    CTKPWinDwmWrapper& operator=(const CTKPWinDwmWrapper&) = delete;

    // S_OK when the system handled the message (its answer in result), S_FALSE when not.
    HRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    HRESULT ExtendFrameIntoClientArea(HWND hwnd, int left, int right, int top, int bottom);
    HRESULT IsCompositionEnabled(BOOL* enabled);

private:

    typedef BOOL(WINAPI* DefWindowProcFn)(HWND, UINT, WPARAM, LPARAM, LRESULT*);
    typedef HRESULT(WINAPI* ExtendFrameFn)(HWND, const void*);
    typedef HRESULT(WINAPI* IsCompositionEnabledFn)(BOOL*);

    DefWindowProcFn m_defWindowProc = nullptr;
    ExtendFrameFn m_extendFrame = nullptr;
    IsCompositionEnabledFn m_isCompositionEnabled = nullptr;
    HMODULE m_module = nullptr;
};
