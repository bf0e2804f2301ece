// Version predicates, module handles and the monitor helper's fallbacks.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlwapi.h>
#include "CTKPModuleHandle.h"
#include "CTKPMonitorHelper.h"
#include "OsVersionInfo.h"

namespace {

// One row per platform and version, with the expected answer of each predicate.
struct VersionCase {
    DWORD platform, major, minor;
    bool win95, win98, nt4, win2000, winXP, nt4OrLater, win2000OrLater, winXPOrLater;
};

// The same version answers differently by platform: 4.0 is Win95 on platform 1 but NT4 on platform
// 2. No platform 1 row satisfies an OrLater predicate. Named predicates need an exact match, so
// 2/4.10 is NT4OrLater but not NT4, and 2/6.0 is every OrLater but no named version.
const VersionCase kVersions[] = {
    // platform 1: the Windows 9x family
    {1, 4, 0, true, false, false, false, false, false, false, false},
    {1, 4, 10, false, true, false, false, false, false, false, false},
    {1, 5, 0, false, false, false, false, false, false, false, false},
    {1, 5, 1, false, false, false, false, false, false, false, false},
    {1, 6, 0, false, false, false, false, false, false, false, false},
    // platform 2: the NT family
    {2, 4, 0, false, false, true, false, false, true, false, false},
    {2, 4, 10, false, false, false, false, false, true, false, false},
    {2, 5, 0, false, false, false, true, false, true, true, false},
    {2, 5, 1, false, false, false, false, true, true, true, true},
    {2, 6, 0, false, false, false, false, false, true, true, true},
};

} // namespace

TEST(OsVersionInfoTest, PredicatesForEachVersionAndPlatform)
{
    for (const VersionCase& c : kVersions) {
        // Labels any failure inside the loop with the row it came from.
        SCOPED_TRACE(testing::Message() << "platform " << c.platform << " version " << c.major << "." << c.minor);
        const OsVersionInfo v(c.platform, c.major, c.minor);
        EXPECT_EQ(c.win95, v.IsWin95());
        EXPECT_EQ(c.win98, v.IsWin98());
        EXPECT_EQ(c.nt4, v.IsNT4());
        EXPECT_EQ(c.win2000, v.IsWin2000());
        EXPECT_EQ(c.winXP, v.IsWinXP());
        EXPECT_EQ(c.nt4OrLater, v.IsNT4OrLater());
        EXPECT_EQ(c.win2000OrLater, v.IsWin2000OrLater());
        EXPECT_EQ(c.winXPOrLater, v.IsWinXPOrLater());
    }
}

// Major numbers are compared first, so 5.1 is at least 4.90 whatever the minor. IsVersion needs
// both numbers equal.
TEST(OsVersionInfoTest, VersionComparisons)
{
    const OsVersionInfo xp(2, 5, 1);
    EXPECT_TRUE(xp.IsVersionAtLeast(5, 1));
    EXPECT_TRUE(xp.IsVersionAtLeast(5, 0));
    EXPECT_TRUE(xp.IsVersionAtLeast(4, 90));
    EXPECT_FALSE(xp.IsVersionAtLeast(5, 2));
    EXPECT_FALSE(xp.IsVersionAtLeast(6, 0));
    EXPECT_TRUE(xp.IsVersion(5, 1));
    EXPECT_FALSE(xp.IsVersion(5, 0));
}

// The expected comctl version is worked out independently through DllGetVersion. Major 6, minor 16
// packs as MAKELONG(16, 6) = 0x00060010.
TEST(OsVersionInfoTest, RunningSystemIsNtAndComCtlHasAVersion)
{
    const OsVersionInfo& running = tkp::GetOsVersionInfo();
    EXPECT_EQ(static_cast<DWORD>(VER_PLATFORM_WIN32_NT), running.PlatformId());
    EXPECT_TRUE(running.IsWin2000OrLater());
    // The version the loaded common controls report themselves (the 4.0 fallback is only for a
    // library that cannot tell), minor number in the low word.
    HMODULE comctl = ::GetModuleHandleW(L"COMCTL32.DLL");
    // Loaded only if not already mapped; the test does not free it.
    if (comctl == nullptr)
        comctl = ::LoadLibraryW(L"COMCTL32.DLL");
    ASSERT_NE(nullptr, comctl);
    // Goes through void* to turn the FARPROC into the typed DllGetVersion pointer.
    auto getVersion
        = reinterpret_cast<DLLGETVERSIONPROC>(reinterpret_cast<void*>(::GetProcAddress(comctl, "DllGetVersion")));
    ASSERT_NE(nullptr, getVersion);
    DLLVERSIONINFO info = {};
    // DllGetVersion requires cbSize to be set before the call.
    info.cbSize = sizeof(info);
    ASSERT_EQ(S_OK, getVersion(&info));
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(info.dwMinorVersion, info.dwMajorVersion)),
              OsVersionInfo::GetComCtlVersion());
}

// A module that was already loaded is attached to, not loaded, and stays loaded after the handle
// is destroyed.
TEST(CTKPModuleHandleTest, ModuleFoundLoadedIsNotFreed)
{
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    {
        CTKPModuleHandle handle(L"kernel32.dll");
        EXPECT_EQ(CTKPModuleHandle::kAttached, handle.HowObtained());
        EXPECT_EQ(kernel, handle.Handle());
    }
    EXPECT_EQ(kernel, GetModuleHandleW(L"kernel32.dll"));
}

TEST(CTKPModuleHandleTest, ModuleLoadedByTheHandleIsFreed)
{
    // Precondition: no other code may hold the library, which holds here because the resource
    // tests free theirs in TearDown.
    ASSERT_EQ(nullptr, GetModuleHandleW(L"tkf_res_en.dll")) << "test needs the library not yet loaded";
    {
        CTKPModuleHandle handle;
        ASSERT_TRUE(handle.AttachOrLoad(L"tkf_res_en.dll"));
        EXPECT_EQ(CTKPModuleHandle::kLoaded, handle.HowObtained());
        EXPECT_NE(nullptr, GetModuleHandleW(L"tkf_res_en.dll"));
    }
    EXPECT_EQ(nullptr, GetModuleHandleW(L"tkf_res_en.dll"));
}

// A minimum version above the module's makes the lookup fail even though the export exists. A
// handle with no module gives false and version 0.
TEST(CTKPModuleHandleTest, ProcAddressHonoursMinimumVersion)
{
    CTKPModuleHandle comctl(L"comctl32.dll");
    const DWORD version = comctl.GetVersion();
    ASSERT_NE(0u, version);

    // A non-null start value, so the later null check proves the failed call wrote null.
    FARPROC proc = reinterpret_cast<FARPROC>(1);
    EXPECT_TRUE(comctl.GetProcAddress(&proc, "InitCommonControlsEx", version));
    EXPECT_NE(nullptr, proc);
    EXPECT_FALSE(comctl.GetProcAddress(&proc, "InitCommonControlsEx", version + 1));
    EXPECT_EQ(nullptr, proc);
    EXPECT_FALSE(comctl.GetProcAddress(&proc, "NoSuchEntryPoint"));

    CTKPModuleHandle none;
    EXPECT_FALSE(none.GetProcAddress(&proc, "InitCommonControlsEx"));
    EXPECT_EQ(0u, none.GetVersion());
}

// A point far off every monitor falls back to the primary screen and its work area, both with and
// without monitor calls; a null window gives the work area too.
TEST(CTKPMonitorHelperTest, PointOffEveryMonitorFallsBackToPrimaryScreen)
{
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const POINT offScreen = {-100000, -100000};

    // true uses the monitor API path, false the path without monitor calls.
    for (bool withCalls : {true, false}) {
        SCOPED_TRACE(withCalls ? "with monitor calls" : "without monitor calls");
        CTKPMonitorHelper helper(withCalls);
        EXPECT_EQ(withCalls, helper.HasMonitorCalls());
        const RECT monitor = helper.GetMonitorRectFromPoint(offScreen);
        EXPECT_TRUE(EqualRect(&screen, &monitor));
        const RECT workFromPoint = helper.GetWorkAreaFromPoint(offScreen);
        EXPECT_TRUE(EqualRect(&work, &workFromPoint));
        const RECT noWindow = helper.GetWorkAreaOfWindow(nullptr);
        EXPECT_TRUE(EqualRect(&work, &noWindow));
    }
}

TEST(CTKPMonitorHelperTest, PointOnPrimaryScreenGivesItsMonitor)
{
    CTKPMonitorHelper helper;
    ASSERT_TRUE(helper.HasMonitorCalls());
    const POINT origin = {1, 1};
    const RECT rc = helper.GetMonitorRectFromPoint(origin);
    EXPECT_TRUE(PtInRect(&rc, origin));
    // A rectangle inside the same monitor must give the same monitor rectangle as the point.
    const RECT small = {1, 1, 5, 5};
    const RECT fromRect = helper.GetMonitorRectFromRect(small);
    EXPECT_TRUE(EqualRect(&rc, &fromRect));
}
