/*
 * Replaces the theme entry points in the shared wrapper data with local functions that record each
 * call and answer from the fields of the one live FakeUxTheme, reached through the static
 * `current`. The constructor saves the shared module and module locator, points both at this
 * program, sets `current` and installs the fakes; the destructor restores the module and locator
 * and clears `current`. The fakes read `current`, so they may run only while a FakeUxTheme exists.
 * NoUxTheme instead makes the wrapper find no module at all.
 */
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
    fake->classes.push_back(classList);
    // The n-th open returns 0x1000 + n, and its class is classes[n - 1]. ClassOf relies on this
    // pairing.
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
    const auto found = FakeUxTheme::current->colours.find(property);
    if (found != FakeUxTheme::current->colours.end()) {
        *colour = found->second;
        return S_OK;
    }
    // The colours map is checked first. Failing that, only property 3801 answers, with
    // borderColour; every other property gets E_INVALIDARG.
    if (property != 3801)
        return E_INVALIDARG;
    *colour = FakeUxTheme::current->borderColour;
    return S_OK;
}

HRESULT WINAPI FakeDrawThemeBackground(HTHEME theme, HDC, int part, int state, const RECT* rect, const RECT*)
{
    FakeUxTheme* fake = FakeUxTheme::current;
    // Records the class behind the handle, the part and state, and an empty RECT when no rectangle
    // is passed.
    fake->drawn.push_back({fake->ClassOf(theme), part, state, rect != nullptr ? *rect : RECT{}});
    return S_OK;
}

BOOL WINAPI FakeGetThemeSysBool(HTHEME, int boolId)
{
    const int kFlatMenus = 1001;
    return boolId == kFlatMenus ? FakeUxTheme::current->flatMenus : FALSE;
}

HRESULT WINAPI FakeGetCurrentThemeName(LPWSTR file, int fileChars, LPWSTR colour, int colourChars, LPWSTR, int)
{
    FakeUxTheme* fake = FakeUxTheme::current;
    if (!fake->themeActive)
        return E_FAIL;
    // Copies at most fileChars - 1 characters and always terminates, so fileChars must be at least
    // 1. The third buffer pair is ignored.
    wcsncpy(file, fake->fileName.c_str(), fileChars - 1);
    file[fileChars - 1] = 0;
    wcsncpy(colour, fake->colourName.c_str(), colourChars - 1);
    colour[colourChars - 1] = 0;
    return S_OK;
}

template <typename Fn>
FARPROC Proc(Fn fn)
{
    // Goes through void* because a function pointer cannot be reinterpret_cast straight to an
    // unrelated function pointer type on every compiler.
    return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(fn));
}

} // namespace

FakeUxTheme::FakeUxTheme()
{
    Shared& shared = Shared::Instance();
    // The module is saved before the locator is swapped, and SetModuleLocator returns the old
    // locator, so the destructor can put both back.
    m_previousModule = shared.Module();
    m_previousLocator = shared.SetModuleLocator(&ThisProgram);
    shared.SetModule(ThisProgram());
    // `current` is set before InstallAll, so the fakes find this object as soon as they are
    // reachable.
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
    shared.SetEntryPoint(Shared::kDrawThemeBackground, Proc(&FakeDrawThemeBackground));
    shared.SetEntryPoint(Shared::kGetThemeSysBool, Proc(&FakeGetThemeSysBool));
}

std::wstring FakeUxTheme::ClassOf(HANDLE theme) const
{
    // Example: handle 0x1002 gives index 1, the second class opened. A handle below 0x1001 wraps
    // to a huge unsigned value and so yields an empty string.
    const UINT_PTR index = reinterpret_cast<UINT_PTR>(theme) - 0x1001;
    return index < classes.size() ? classes[index] : std::wstring();
}

namespace {
// Locator that always reports no module.
HMODULE NoModule()
{
    return nullptr;
}
}  // namespace

NoUxTheme::NoUxTheme()
    : m_module(Shared::Instance().Module()), m_locator(Shared::Instance().SetModuleLocator(&NoModule))
{
    // With both the locator and the module cleared, the wrapper sees no theme library until this
    // object is destroyed.
    Shared::Instance().SetModule(nullptr);
}

NoUxTheme::~NoUxTheme()
{
    // Restores the locator and then the module, in the same order as FakeUxTheme's destructor.
    Shared::Instance().SetModuleLocator(m_locator);
    Shared::Instance().SetModule(m_module);
}
