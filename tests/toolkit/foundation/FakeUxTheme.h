#pragma once
#include <windows.h>
#include <map>
#include <string>
#include <vector>
#include "CTKPWinThemeWrapperSharedData.h"

// Stands in for UxTheme while it lives: the shared wrapper data points at this test program's
// module and at the fake entry points below, so the colour manager's Luna detection and the
// wrapper's bookkeeping can be driven on any system. Restores the real library on destruction.
class FakeUxTheme {
public:
    FakeUxTheme();
    ~FakeUxTheme();
    FakeUxTheme(const FakeUxTheme&) = delete;
    FakeUxTheme& operator=(const FakeUxTheme&) = delete;

    // What the fake answers.
    bool themeActive = true;
    bool appThemed = true;
    std::wstring fileName = L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles";
    std::wstring colourName = L"NormalColor";
    COLORREF borderColour = RGB(0x7F, 0x9D, 0xB9);
    // Further colour properties by number (TMT_...), for every class and part.
    std::map<int, COLORREF> colours;
    BOOL flatMenus = FALSE;   // the system boolean TMT_FLATMENUS

    // What the fake saw.
    int opened = 0;
    int closed = 0;
    HANDLE lastClosed = nullptr;
    std::wstring lastClass;
    std::vector<std::wstring> classes;   // by handle, in the order they were opened
    struct Drawn {
        std::wstring themeClass;
        int part;
        int state;
        RECT rect;
    };
    std::vector<Drawn> drawn;   // every DrawThemeBackground
    // The class an open handle belongs to (empty for a foreign handle).
    std::wstring ClassOf(HANDLE theme) const;

    void InstallAll();        // every entry point of the table
    static FakeUxTheme* current;

private:
    HMODULE m_previousModule;
    CTKPWinThemeWrapperSharedData::ModuleLocator m_previousLocator;
};

// UxTheme as on a system that lacks it while it lives: no module, nothing cached.
class NoUxTheme {
public:
    NoUxTheme();
    ~NoUxTheme();
    NoUxTheme(const NoUxTheme&) = delete;
    NoUxTheme& operator=(const NoUxTheme&) = delete;

private:
    HMODULE m_module;
    CTKPWinThemeWrapperSharedData::ModuleLocator m_locator;
};
