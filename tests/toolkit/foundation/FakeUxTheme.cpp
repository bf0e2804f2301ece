#include "FakeUxTheme.h"
#include <uxtheme.h>
#include <cwchar>

FakeUxTheme* FakeUxTheme::current = nullptr;

namespace {

typedef CTKPWinThemeWrapperSharedData Shared;

HMODULE ThisProgram()
{
    return GetModuleHandleW(nullptr);
}

HTHEME WINAPI FakeOpenThemeData(HWND, LPCWSTR classList)
{
    FakeUxTheme* fake = FakeUxTheme::current;
    fake->lastClass = classList;
    return reinterpret_cast<HTHEME>(static_cast<UINT_PTR>(0x1000 + ++fake->opened));
}

HRESULT WINAPI FakeCloseThemeData(HTHEME theme)
{
    ++FakeUxTheme::current->closed;
    FakeUxTheme::current->lastClosed = theme;
    return S_OK;
}

BOOL WINAPI FakeIsAppThemed()
{
    return FakeUxTheme::current->appThemed;
}

BOOL WINAPI FakeIsThemeActive()
{
    return FakeUxTheme::current->themeActive;
}

HRESULT WINAPI FakeGetThemeColor(HTHEME, int, int, int property, COLORREF* colour)
{
    if (property != 3801)
        return E_INVALIDARG;
    *colour = FakeUxTheme::current->borderColour;
    return S_OK;
}

HRESULT WINAPI FakeGetCurrentThemeName(LPWSTR file, int fileChars, LPWSTR colour, int colourChars, LPWSTR, int)
{
    FakeUxTheme* fake = FakeUxTheme::current;
    if (!fake->themeActive)
        return E_FAIL;
    wcsncpy(file, fake->fileName.c_str(), fileChars - 1);
    file[fileChars - 1] = 0;
    wcsncpy(colour, fake->colourName.c_str(), colourChars - 1);
    colour[colourChars - 1] = 0;
    return S_OK;
}

template <typename Fn>
FARPROC Proc(Fn fn)
{
    return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(fn));
}

} // namespace

FakeUxTheme::FakeUxTheme()
{
    Shared& shared = Shared::Instance();
    m_previousModule = shared.Module();
    m_previousLocator = shared.SetModuleLocator(&ThisProgram);
    shared.SetModule(ThisProgram());
    current = this;
    InstallAll();
}

FakeUxTheme::~FakeUxTheme()
{
    Shared& shared = Shared::Instance();
    shared.SetModuleLocator(m_previousLocator);
    shared.SetModule(m_previousModule);
    current = nullptr;
}

void FakeUxTheme::InstallAll()
{
    Shared& shared = Shared::Instance();
    shared.SetEntryPoint(Shared::kOpenThemeData, Proc(&FakeOpenThemeData));
    shared.SetEntryPoint(Shared::kCloseThemeData, Proc(&FakeCloseThemeData));
    shared.SetEntryPoint(Shared::kIsAppThemed, Proc(&FakeIsAppThemed));
    shared.SetEntryPoint(Shared::kIsThemeActive, Proc(&FakeIsThemeActive));
    shared.SetEntryPoint(Shared::kGetThemeColor, Proc(&FakeGetThemeColor));
    shared.SetEntryPoint(Shared::kGetCurrentThemeName, Proc(&FakeGetCurrentThemeName));
}
