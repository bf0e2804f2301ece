/*
 * Forwards each visual-style call to the matching UxTheme entry point held by a
 * CTKPWinThemeWrapperSharedData cache. One template does the work: it looks up the entry, casts it
 * to the call's signature, and answers a fixed "missing" result when the lookup gives null. The
 * default constructor binds to the process-wide cache, while the other binds to a cache the caller
 * supplies, which must outlive this object because only a reference is kept. Module, version and
 * refresh questions go straight to the cache, so a refresh there drops entries that later calls
 * then look up again.
 */
#include "CTKPUxTheme.h"
#include "CTKPWinThemeWrapperSharedData.h"

namespace {

typedef CTKPWinThemeWrapperSharedData Shared;

// Signatures of the UxTheme entries. Call casts the cached FARPROC to one of these, so each must
// match the function named by its Entry value.
typedef HTHEME(WINAPI* OpenThemeDataFn)(HWND, LPCWSTR);
typedef HRESULT(WINAPI* CloseThemeDataFn)(HTHEME);
typedef HRESULT(WINAPI* DrawThemeBackgroundFn)(HTHEME, HDC, int, int, const RECT*, const RECT*);
typedef HRESULT(WINAPI* DrawThemeTextExFn)(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, LPRECT, const DTTOPTS*);
typedef HRESULT(WINAPI* GetThemeColorFn)(HTHEME, int, int, int, COLORREF*);
typedef HRESULT(WINAPI* GetThemePartSizeFn)(HTHEME, HDC, int, int, LPCRECT, THEMESIZE, SIZE*);
typedef BOOL(WINAPI* GetThemeSysBoolFn)(HTHEME, int);
typedef BOOL(WINAPI* IsAppThemedFn)();
typedef BOOL(WINAPI* IsThemeActiveFn)();
typedef HRESULT(WINAPI* GetCurrentThemeNameFn)(LPWSTR, int, LPWSTR, int, LPWSTR, int);
typedef HPAINTBUFFER(WINAPI* BeginBufferedPaintFn)(HDC, const RECT*, BP_BUFFERFORMAT, BP_PAINTPARAMS*, HDC*);
typedef HRESULT(WINAPI* EndBufferedPaintFn)(HPAINTBUFFER, BOOL);

} // namespace

// Binds to the process-wide cache, which is never destroyed.
CTKPUxTheme::CTKPUxTheme() : m_cache(Shared::Instance())
{
}

// Only a reference is kept, so the supplied cache must outlive this object.
CTKPUxTheme::CTKPUxTheme(CTKPWinThemeWrapperSharedData& cache) : m_cache(cache)
{
}

// Fn is the entry's signature and missing is what the caller gets when the library or the entry is
// absent; the arguments are passed by value straight through to the entry.
template <typename Fn, typename Result, typename... Args>
Result CTKPUxTheme::Call(int entry, Result missing, Args... args)
{
    // The FARPROC goes through void* before the final cast, and the entry index arrives as int and
    // is turned back into the cache's Entry value.
    const Fn fn = reinterpret_cast<Fn>(
        reinterpret_cast<void*>(m_cache.EntryPoint(static_cast<Shared::Entry>(entry))));
    // Null either because the cache has no module or because the name was not found. In both cases
    // no system call is made; for example OpenThemeData then answers null and CloseThemeData
    // answers E_FAIL.
    if (fn == nullptr)
        return missing;
    return fn(args...);
}

// A refresh that finds a different module address clears the cache's entries, so the next Call
// looks each one up again.
void CTKPUxTheme::RefreshModule()
{
    m_cache.RefreshModule();
}

HMODULE CTKPUxTheme::Module()
{
    return m_cache.Module();
}

DWORD CTKPUxTheme::ComCtlVersion()
{
    // The version stored when the cache was made; a refresh does not change it.
    return m_cache.ComCtlVersion();
}

HTHEME CTKPUxTheme::OpenThemeData(HWND hwnd, LPCWSTR classList)
{
    // Null here means no theme handle, the same answer the system gives when it cannot open one.
    return Call<OpenThemeDataFn, HTHEME>(Shared::kOpenThemeData, nullptr, hwnd, classList);
}

HRESULT CTKPUxTheme::CloseThemeData(HTHEME theme)
{
    return Call<CloseThemeDataFn, HRESULT>(Shared::kCloseThemeData, E_FAIL, theme);
}

HRESULT CTKPUxTheme::DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                         const RECT* clip)
{
    return Call<DrawThemeBackgroundFn, HRESULT>(Shared::kDrawThemeBackground, E_FAIL, theme, dc, part, state,
                                                rect, clip);
}

HRESULT CTKPUxTheme::DrawThemeTextEx(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, int length,
                                     DWORD flags, LPRECT rect, const DTTOPTS* options)
{
    return Call<DrawThemeTextExFn, HRESULT>(Shared::kDrawThemeTextEx, E_FAIL, theme, dc, part, state, text,
                                            length, flags, rect, options);
}

HRESULT CTKPUxTheme::GetThemeColor(HTHEME theme, int part, int state, int property, COLORREF* colour)
{
    return Call<GetThemeColorFn, HRESULT>(Shared::kGetThemeColor, E_FAIL, theme, part, state, property, colour);
}

HRESULT CTKPUxTheme::GetThemePartSize(HTHEME theme, HDC dc, int part, int state, LPCRECT rect, THEMESIZE kind,
                                      SIZE* size)
{
    return Call<GetThemePartSizeFn, HRESULT>(Shared::kGetThemePartSize, E_FAIL, theme, dc, part, state, rect,
                                             kind, size);
}

BOOL CTKPUxTheme::GetThemeSysBool(HTHEME theme, int boolId)
{
    // FALSE both when the entry is missing and when the system answers no.
    return Call<GetThemeSysBoolFn, BOOL>(Shared::kGetThemeSysBool, FALSE, theme, boolId);
}

BOOL CTKPUxTheme::IsAppThemed()
{
    return Call<IsAppThemedFn, BOOL>(Shared::kIsAppThemed, FALSE);
}

BOOL CTKPUxTheme::IsThemeActive()
{
    return Call<IsThemeActiveFn, BOOL>(Shared::kIsThemeActive, FALSE);
}

HRESULT CTKPUxTheme::GetCurrentThemeName(LPWSTR fileName, int fileChars, LPWSTR colour, int colourChars,
                                         LPWSTR size, int sizeChars)
{
    return Call<GetCurrentThemeNameFn, HRESULT>(Shared::kGetCurrentThemeName, E_FAIL, fileName, fileChars, colour,
                                                colourChars, size, sizeChars);
}

HPAINTBUFFER CTKPUxTheme::BeginBufferedPaint(HDC target, const RECT* rect, BP_BUFFERFORMAT format,
                                             BP_PAINTPARAMS* params, HDC* paintDc)
{
    // Null when the entry is missing, so callers can tell that no buffer was begun.
    return Call<BeginBufferedPaintFn, HPAINTBUFFER>(Shared::kBeginBufferedPaint, nullptr, target, rect, format,
                                                    params, paintDc);
}

HRESULT CTKPUxTheme::EndBufferedPaint(HPAINTBUFFER buffer, BOOL updateTarget)
{
    return Call<EndBufferedPaintFn, HRESULT>(Shared::kEndBufferedPaint, E_FAIL, buffer, updateTarget);
}

