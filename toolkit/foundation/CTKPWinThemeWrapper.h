#pragma once
#include <windows.h>
#include <uxtheme.h>

// CTKPWinThemeWrapper: the toolkit's only road to the visual-style library. One wrapper holds
// one open theme handle (of one element class); every call goes through CTKPUxTheme::Current()
// (UxTheme's entry points, cached in CTKPWinThemeWrapperSharedData). Without UxTheme, or without the entry, HRESULT calls answer
// E_FAIL and the others 0, so controls fall back to classic drawing.
// A wrapper belongs to the window (thread) that owns it; the destructor closes the handle.
class CTKPWinThemeWrapper {
public:
    CTKPWinThemeWrapper() = default;
    virtual ~CTKPWinThemeWrapper();
    CTKPWinThemeWrapper(const CTKPWinThemeWrapper&) = delete;
    CTKPWinThemeWrapper& operator=(const CTKPWinThemeWrapper&) = delete;

    // Closes the handle that is open, then keeps whatever UxTheme answers (null included).
    void OpenThemeData(HWND hwnd, LPCWSTR classList);
    HRESULT CloseThemeData();
    HTHEME Handle() const { return m_theme; }

    HRESULT DrawThemeBackground(HDC dc, int part, int state, const RECT* rect, const RECT* clip);
    HRESULT DrawThemeTextEx(HDC dc, int part, int state, LPCWSTR text, int length, DWORD flags,
                            LPRECT rect, const DTTOPTS* options);
    HRESULT GetThemeColor(int part, int state, int property, COLORREF* colour);
    HRESULT GetThemePartSize(HDC dc, int part, int state, LPCRECT rect, THEMESIZE kind, SIZE* size);
    BOOL GetThemeSysBool(int boolId);
    BOOL IsAppThemed();   // 0 while no handle is open
    BOOL IsThemeActive();
    // Themed drawing is wanted only with COMCTL32 v6 (or the toolkit's own skin module).
    BOOL IsThemeActiveComCtl6();

    static HRESULT GetCurrentThemeName(LPWSTR fileName, int fileChars, LPWSTR colour, int colourChars,
                                       LPWSTR size, int sizeChars);
    static HPAINTBUFFER BeginBufferedPaint(HDC target, const RECT* rect, BP_BUFFERFORMAT format,
                                           BP_PAINTPARAMS* params, HDC* paintDc);
    static void EndBufferedPaint(HPAINTBUFFER buffer, BOOL updateTarget);

    // The module value the toolkit's own skin engine reports in place of UxTheme.
    static constexpr UINT_PTR kSkinModuleMarker = 0x021FFFF1;

private:
    HTHEME m_theme = nullptr;
};
