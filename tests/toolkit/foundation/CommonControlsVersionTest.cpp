#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

// The manifest every test executable carries binds the common controls of version 6 (the
// side-by-side assembly), as for the program: visual styles depend on it. Wine's version 6
// library still answers 5.81 from DllGetVersion, so the test looks at where the library lives.
TEST(CommonControlsVersion, TestExecutableLoadsTheVersion6Assembly)
{
    InitCommonControls();
    HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
    ASSERT_NE(nullptr, comctl);
    wchar_t path[MAX_PATH] = {};
    ASSERT_NE(0u, GetModuleFileNameW(comctl, path, MAX_PATH));
    CharLowerW(path);
    EXPECT_NE(nullptr, wcsstr(path, L"common-controls_6595b64144ccf1df_6.")) << path;
}
