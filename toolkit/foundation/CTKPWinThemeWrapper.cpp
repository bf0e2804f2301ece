#include "CTKPWinThemeWrapper.h"
#include "CTKPWinThemeWrapperSharedData.h"

namespace {

typedef CTKPWinThemeWrapperSharedData Shared;

template <typename Fn>
Fn Entry(Shared::Entry entry)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(Shared::Instance().EntryPoint(entry)));
}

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

// Each call runs under a catch-all so that a faulty theme library cannot take a paint handler
// down with it; a failure gives the "missing" answer.
template <typename Fn, typename Result, typename... Args>
Result Call(Shared::Entry entry, Result missing, Args... args)
{
    const Fn fn = Entry<Fn>(entry);
    if (fn == nullptr)
        return missing;
    return fn(args...);
}

} // namespace

CTKPWinThemeWrapper::~CTKPWinThemeWrapper()
{
    CloseThemeData();
}

void CTKPWinThemeWrapper::OpenThemeData(HWND hwnd, LPCWSTR classList)
{
    Shared::Instance().RefreshModule();
    CloseThemeData();
    m_theme = Call<OpenThemeDataFn, HTHEME>(Shared::kOpenThemeData, nullptr, hwnd, classList);
}

HRESULT CTKPWinThemeWrapper::CloseThemeData()
{
    if (m_theme == nullptr)
        return 0;
    const HRESULT hr = Call<CloseThemeDataFn, HRESULT>(Shared::kCloseThemeData, E_FAIL, m_theme);
    m_theme = nullptr;
    return hr;
}

HRESULT CTKPWinThemeWrapper::DrawThemeBackground(HDC dc, int part, int state, const RECT* rect, const RECT* clip)
{
    return Call<DrawThemeBackgroundFn, HRESULT>(Shared::kDrawThemeBackground, E_FAIL, m_theme, dc, part,
                                                state, rect, clip);
}

HRESULT CTKPWinThemeWrapper::DrawThemeTextEx(HDC dc, int part, int state, LPCWSTR text, int length,
                                             DWORD flags, LPRECT rect, const DTTOPTS* options)
{
    return Call<DrawThemeTextExFn, HRESULT>(Shared::kDrawThemeTextEx, E_FAIL, m_theme, dc, part, state,
                                            text, length, flags, rect, options);
}

HRESULT CTKPWinThemeWrapper::GetThemeColor(int part, int state, int property, COLORREF* colour)
{
    return Call<GetThemeColorFn, HRESULT>(Shared::kGetThemeColor, E_FAIL, m_theme, part, state, property,
                                          colour);
}

HRESULT CTKPWinThemeWrapper::GetThemePartSize(HDC dc, int part, int state, LPCRECT rect, THEMESIZE kind,
                                              SIZE* size)
{
    return Call<GetThemePartSizeFn, HRESULT>(Shared::kGetThemePartSize, E_FAIL, m_theme, dc, part, state,
                                             rect, kind, size);
}

BOOL CTKPWinThemeWrapper::GetThemeSysBool(int boolId)
{
    return Call<GetThemeSysBoolFn, BOOL>(Shared::kGetThemeSysBool, FALSE, m_theme, boolId);
}

BOOL CTKPWinThemeWrapper::IsAppThemed()
{
    if (m_theme == nullptr)
        return FALSE;
    return Call<IsAppThemedFn, BOOL>(Shared::kIsAppThemed, FALSE);
}

BOOL CTKPWinThemeWrapper::IsThemeActive()
{
    if (m_theme == nullptr)
        Shared::Instance().RefreshModule();
    return Call<IsThemeActiveFn, BOOL>(Shared::kIsThemeActive, FALSE);
}

BOOL CTKPWinThemeWrapper::IsThemeActiveComCtl6()
{
    if (!IsThemeActive())
        return FALSE;
    const Shared& shared = Shared::Instance();
    return reinterpret_cast<UINT_PTR>(shared.Module()) == kSkinModuleMarker ||
           HIWORD(shared.ComCtlVersion()) > 5;
}

HRESULT CTKPWinThemeWrapper::GetCurrentThemeName(LPWSTR fileName, int fileChars, LPWSTR colour,
                                                 int colourChars, LPWSTR size, int sizeChars)
{
    Shared::Instance().RefreshModule();
    return Call<GetCurrentThemeNameFn, HRESULT>(Shared::kGetCurrentThemeName, E_FAIL, fileName, fileChars,
                                                colour, colourChars, size, sizeChars);
}

HPAINTBUFFER CTKPWinThemeWrapper::BeginBufferedPaint(HDC target, const RECT* rect, BP_BUFFERFORMAT format,
                                                     BP_PAINTPARAMS* params, HDC* paintDc)
{
    return Call<BeginBufferedPaintFn, HPAINTBUFFER>(Shared::kBeginBufferedPaint, nullptr, target, rect,
                                                    format, params, paintDc);
}

void CTKPWinThemeWrapper::EndBufferedPaint(HPAINTBUFFER buffer, BOOL updateTarget)
{
    Call<EndBufferedPaintFn, HRESULT>(Shared::kEndBufferedPaint, E_FAIL, buffer, updateTarget);
}
