#pragma once
#include <windows.h>
#include <string>
#include "CTKPUxTheme.h"
#include "CTKPWinThemeWrapperSharedData.h"

// A cache of UxTheme's entries over no library at all: every entry is missing.
class NoUxThemeCache : public CTKPWinThemeWrapperSharedData {
public:
    explicit NoUxThemeCache(DWORD comCtlVersion = 0) : CTKPWinThemeWrapperSharedData(nullptr, comCtlVersion) {}

protected:
    HMODULE LocateModule() override { return nullptr; }
};

// Stands in for UxTheme while it lives, so the colour manager's Luna detection and the wrapper's
// bookkeeping can be driven on any system. Answers the calls below from its fields; the other
// calls find no entry (as in a library that lacks them). Puts the previous library back on
// destruction.
class FakeUxTheme : public CTKPUxTheme {
public:
    FakeUxTheme();
    FakeUxTheme(const FakeUxTheme&) = delete;
    FakeUxTheme& operator=(const FakeUxTheme&) = delete;

    // What the fake answers.
    bool themeActive = true;
    bool appThemed = true;
    std::wstring fileName = L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles";
    std::wstring colourName = L"NormalColor";
    COLORREF borderColour = RGB(0x7F, 0x9D, 0xB9);
    HMODULE module;                 // this test program
    DWORD comCtlVersion;            // the running system's

    // What the fake saw.
    int opened = 0;
    int closed = 0;
    HANDLE lastClosed = nullptr;
    std::wstring lastClass;

    void RefreshModule() override {}
    HMODULE Module() override { return module; }
    DWORD ComCtlVersion() override { return comCtlVersion; }
    HTHEME OpenThemeData(HWND hwnd, LPCWSTR classList) override;
    HRESULT CloseThemeData(HTHEME theme) override;
    HRESULT GetThemeColor(HTHEME theme, int part, int state, int property, COLORREF* colour) override;
    BOOL IsAppThemed() override { return appThemed; }
    BOOL IsThemeActive() override { return themeActive; }
    HRESULT GetCurrentThemeName(LPWSTR file, int fileChars, LPWSTR colour, int colourChars, LPWSTR size,
                                int sizeChars) override;

private:
    NoUxThemeCache m_noEntries;
    Scoped m_installed{*this};
};
