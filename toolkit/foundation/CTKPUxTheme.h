#pragma once
#include <windows.h>
#include <uxtheme.h>
#include "CReplaceable.h"

class CTKPWinThemeWrapperSharedData;

// CTKPUxTheme: the visual-style library as the wrappers call it. The system one calls UxTheme's
// entries through a cache of them (by default the process-wide CTKPWinThemeWrapperSharedData)
// and answers the "missing" result (E_FAIL, null, FALSE) where the library or the entry is
// absent. Tests install their own for their lifetime with Scoped. User-interface thread.
class CTKPUxTheme : public CReplaceable<CTKPUxTheme> {
public:
    CTKPUxTheme();
    explicit CTKPUxTheme(CTKPWinThemeWrapperSharedData& cache);
    virtual ~CTKPUxTheme() = default;
    CTKPUxTheme(const CTKPUxTheme&) = delete;
    CTKPUxTheme& operator=(const CTKPUxTheme&) = delete;

    // Re-reads where the library is loaded; a different address drops every cached entry.
    virtual void RefreshModule();
    // The library's module (the skin engine's marker when it stands in) and COMCTL32's version
    // as MAKELONG(minor, major).
    virtual HMODULE Module();
    virtual DWORD ComCtlVersion();

    virtual HTHEME OpenThemeData(HWND hwnd, LPCWSTR classList);
    virtual HRESULT CloseThemeData(HTHEME theme);
    virtual HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                        const RECT* clip);
    virtual HRESULT DrawThemeTextEx(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, int length,
                                    DWORD flags, LPRECT rect, const DTTOPTS* options);
    virtual HRESULT GetThemeColor(HTHEME theme, int part, int state, int property, COLORREF* colour);
    virtual HRESULT GetThemePartSize(HTHEME theme, HDC dc, int part, int state, LPCRECT rect, THEMESIZE kind,
                                     SIZE* size);
    virtual BOOL GetThemeSysBool(HTHEME theme, int boolId);
    virtual BOOL IsAppThemed();
    virtual BOOL IsThemeActive();
    virtual HRESULT GetCurrentThemeName(LPWSTR fileName, int fileChars, LPWSTR colour, int colourChars,
                                        LPWSTR size, int sizeChars);
    virtual HPAINTBUFFER BeginBufferedPaint(HDC target, const RECT* rect, BP_BUFFERFORMAT format,
                                            BP_PAINTPARAMS* params, HDC* paintDc);
    virtual HRESULT EndBufferedPaint(HPAINTBUFFER buffer, BOOL updateTarget);

private:
    template <typename Fn, typename Result, typename... Args>
    Result Call(int entry, Result missing, Args... args);

    CTKPWinThemeWrapperSharedData& m_cache;
};
