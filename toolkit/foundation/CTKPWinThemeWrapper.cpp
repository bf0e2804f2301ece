/*
 * Keeps one theme handle and passes it, with the caller's arguments, to whichever CTKPUxTheme is
 * current, so a scoped test replacement reaches every wrapper. Opening and theme-name queries
 * first ask the library to re-read where UxTheme is loaded. The destructor closes the handle.
 */
#include "CTKPWinThemeWrapper.h"
#include "CTKPUxTheme.h"

namespace {
// Looked up on every call rather than held, so a replacement installed later is used at once.
CTKPUxTheme& Library()
{
    return CTKPUxTheme::Current();
}
} // namespace

CTKPWinThemeWrapper::~CTKPWinThemeWrapper()
{
    CloseThemeData();
}

void CTKPWinThemeWrapper::OpenThemeData(HWND hwnd, LPCWSTR classList)
{
    // Refreshes before opening, so that entries from a module that has moved are not called.
    Library().RefreshModule();
    CloseThemeData();
    m_theme = Library().OpenThemeData(hwnd, classList);
}

HRESULT CTKPWinThemeWrapper::CloseThemeData()
{
    // With nothing open this answers 0 without calling the library, so a second close makes no
    // call.
    if (m_theme == nullptr)
        return 0;
    const HRESULT hr = Library().CloseThemeData(m_theme);
    // Cleared even when the close failed, so the same handle is never passed to close twice.
    m_theme = nullptr;
    return hr;
}

HRESULT CTKPWinThemeWrapper::DrawThemeBackground(HDC dc, int part, int state, const RECT* rect, const RECT* clip)
{
    return Library().DrawThemeBackground(m_theme, dc, part, state, rect, clip);
}

HRESULT CTKPWinThemeWrapper::DrawThemeTextEx(HDC dc, int part, int state, LPCWSTR text, int length,
                                             DWORD flags, LPRECT rect, const DTTOPTS* options)
{
    return Library().DrawThemeTextEx(m_theme, dc, part, state, text, length, flags, rect, options);
}

HRESULT CTKPWinThemeWrapper::GetThemeColor(int part, int state, int property, COLORREF* colour)
{
    return Library().GetThemeColor(m_theme, part, state, property, colour);
}

HRESULT CTKPWinThemeWrapper::GetThemePartSize(HDC dc, int part, int state, LPCRECT rect, THEMESIZE kind,
                                              SIZE* size)
{
    return Library().GetThemePartSize(m_theme, dc, part, state, rect, kind, size);
}

BOOL CTKPWinThemeWrapper::GetThemeSysBool(int boolId)
{
    return Library().GetThemeSysBool(m_theme, boolId);
}

BOOL CTKPWinThemeWrapper::IsAppThemed()
{
    // Without a handle the answer is FALSE, whatever the library would say.
    if (m_theme == nullptr)
        return FALSE;
    return Library().IsAppThemed();
}

BOOL CTKPWinThemeWrapper::IsThemeActive()
{
    // The module is re-read only when no handle is open.
    if (m_theme == nullptr)
        Library().RefreshModule();
    return Library().IsThemeActive();
}

BOOL CTKPWinThemeWrapper::IsThemeActiveComCtl6()
{
    if (!IsThemeActive())
        return FALSE;
    // True when the module is the skin marker, or when COMCTL32's major version (the high word) is
    // above 5. For example, MAKELONG(0, 6) gives 6 and passes, while version 5.82 gives 5 and
    // fails.
    return reinterpret_cast<UINT_PTR>(Library().Module()) == kSkinModuleMarker ||
           HIWORD(Library().ComCtlVersion()) > 5;
}

HRESULT CTKPWinThemeWrapper::GetCurrentThemeName(LPWSTR fileName, int fileChars, LPWSTR colour,
                                                 int colourChars, LPWSTR size, int sizeChars)
{
    Library().RefreshModule();
    return Library().GetCurrentThemeName(fileName, fileChars, colour, colourChars, size, sizeChars);
}

HPAINTBUFFER CTKPWinThemeWrapper::BeginBufferedPaint(HDC target, const RECT* rect, BP_BUFFERFORMAT format,
                                                     BP_PAINTPARAMS* params, HDC* paintDc)
{
    return Library().BeginBufferedPaint(target, rect, format, params, paintDc);
}

void CTKPWinThemeWrapper::EndBufferedPaint(HPAINTBUFFER buffer, BOOL updateTarget)
{
    Library().EndBufferedPaint(buffer, updateTarget);
}
