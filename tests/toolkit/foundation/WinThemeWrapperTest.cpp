// The visual-style wrapper without UxTheme, and its handle and cache bookkeeping with a fake.
#include <gtest/gtest.h>
#include "CTKPWinDwmWrapper.h"
#include "CTKPWinThemeWrapper.h"
#include "CTKPUxTheme.h"
#include "CTKPWinThemeWrapperSharedData.h"
#include "FakeUxTheme.h"

namespace {

typedef CTKPWinThemeWrapperSharedData Shared;

// The real UxTheme, whose place can be moved (to nowhere).
class MovableUxThemeCache : public Shared {
public:
    // Starts from the process-wide data's module, and located begins there too, so nothing moves
    // until the test changes it.
    MovableUxThemeCache() : Shared(Shared::Instance().Module(), 0), located(Shared::Instance().Module()) {}
    HMODULE located;

protected:
    // Where UxTheme is looked up; setting located moves it.
    HMODULE LocateModule() override { return located; }
};

} // namespace

TEST(CTKPWinThemeWrapperTest, WithoutUxThemeEveryCallFailsSoftly)
{
    NoUxTheme none;
    CTKPWinThemeWrapper wrapper;
    // With no UxTheme the open gives no handle, and every call below fails instead of crashing.
    wrapper.OpenThemeData(nullptr, L"BUTTON");
    EXPECT_EQ(nullptr, wrapper.Handle());

    HDC dc = GetDC(nullptr);
    RECT rc = {0, 0, 10, 10};
    COLORREF colour = 0;
    SIZE size = {};
    EXPECT_EQ(E_FAIL, wrapper.DrawThemeBackground(dc, 1, 1, &rc, nullptr));
    EXPECT_EQ(E_FAIL, wrapper.DrawThemeTextEx(dc, 1, 1, L"x", 1, 0, &rc, nullptr));
    EXPECT_EQ(E_FAIL, wrapper.GetThemeColor(0, 0, 3801, &colour));
    EXPECT_EQ(E_FAIL, wrapper.GetThemePartSize(dc, 1, 1, &rc, TS_TRUE, &size));
    EXPECT_FALSE(wrapper.GetThemeSysBool(5));
    EXPECT_FALSE(wrapper.IsAppThemed());
    EXPECT_FALSE(wrapper.IsThemeActive());
    EXPECT_FALSE(wrapper.IsThemeActiveComCtl6());
    wchar_t file[MAX_PATH], name[MAX_PATH];
    EXPECT_EQ(E_FAIL, CTKPWinThemeWrapper::GetCurrentThemeName(file, MAX_PATH, name, MAX_PATH, nullptr, 0));
    HDC paintDc = nullptr;
    EXPECT_EQ(nullptr, CTKPWinThemeWrapper::BeginBufferedPaint(dc, &rc, BPBF_TOPDOWNDIB, nullptr, &paintDc));
    CTKPWinThemeWrapper::EndBufferedPaint(nullptr, TRUE);
    // No handle was opened, so closing answers 0.
    EXPECT_EQ(0, wrapper.CloseThemeData());
    ReleaseDC(nullptr, dc);
}

TEST(CTKPWinThemeWrapperTest, IsAppThemedNeedsAnOpenHandle)
{
    FakeUxTheme fake;
    CTKPWinThemeWrapper wrapper;
    // False before any open although the fake reports an app theme.
    EXPECT_FALSE(wrapper.IsAppThemed());
    wrapper.OpenThemeData(nullptr, L"TREEVIEW");
    EXPECT_TRUE(wrapper.IsAppThemed());
    // With a handle open, the answer follows the fake's app-theme flag.
    fake.appThemed = false;
    EXPECT_FALSE(wrapper.IsAppThemed());
}

TEST(CTKPWinThemeWrapperTest, OpeningASecondClassClosesTheFirstHandle)
{
    FakeUxTheme fake;
    {
        CTKPWinThemeWrapper wrapper;
        wrapper.OpenThemeData(nullptr, L"TAB");
        const HTHEME first = wrapper.Handle();
        ASSERT_NE(nullptr, first);
        wrapper.OpenThemeData(nullptr, L"TOOLBAR");
        // Opening TOOLBAR closes the TAB handle first: one close, of the first handle.
        EXPECT_EQ(1, fake.closed);
        EXPECT_EQ(first, fake.lastClosed);
        EXPECT_NE(first, wrapper.Handle());
        EXPECT_EQ(L"TOOLBAR", fake.lastClass);
    }
    EXPECT_EQ(2, fake.closed) << "the destructor closes the handle that is open";
}

TEST(CTKPWinThemeWrapperTest, CloseWithoutHandleCallsNothing)
{
    FakeUxTheme fake;
    CTKPWinThemeWrapper wrapper;
    // With no handle, closing returns 0 and makes no close call on the fake.
    EXPECT_EQ(0, wrapper.CloseThemeData());
    EXPECT_EQ(0, fake.closed);
}

TEST(CTKPWinThemeWrapperTest, NewModuleAddressClearsTheCache)
{
    MovableUxThemeCache cache;
    CTKPUxTheme library(cache);
    // Installs this UxTheme over the cache for the test's scope.
    const CTKPUxTheme::Scoped installed(library);
    ASSERT_NE(nullptr, cache.Module()) << "UxTheme is loaded";
    ASSERT_NE(nullptr, cache.EntryPoint(Shared::kIsThemeActive));

    // UxTheme now appears at another address (here: nowhere): every cached entry is dropped.
    cache.located = nullptr;
    CTKPWinThemeWrapper wrapper;
    // The call checks where UxTheme is, finds another place and empties the cache.
    EXPECT_FALSE(wrapper.IsThemeActive());
    EXPECT_EQ(nullptr, cache.Module());
    EXPECT_EQ(nullptr, cache.EntryPoint(Shared::kIsThemeActive));
    EXPECT_EQ(nullptr, cache.EntryPoint(Shared::kOpenThemeData));
}

TEST(CTKPWinThemeWrapperTest, ComCtl6TestUsesVersionOrSkinMarker)
{
    FakeUxTheme fake;
    CTKPWinThemeWrapper wrapper;

    // Version 5.81 is below 6, so false.
    fake.comCtlVersion = MAKELONG(81, 5);
    EXPECT_FALSE(wrapper.IsThemeActiveComCtl6());
    // The skin marker as module gives true even with version 5.81.
    fake.module = reinterpret_cast<HMODULE>(CTKPWinThemeWrapper::kSkinModuleMarker);
    EXPECT_TRUE(wrapper.IsThemeActiveComCtl6()) << "the skin engine stands in for UxTheme";
    fake.module = GetModuleHandleW(nullptr);
    // Version 6.0 with the program module and an active theme gives true; an inactive theme then
    // gives false.
    fake.comCtlVersion = MAKELONG(0, 6);
    EXPECT_TRUE(wrapper.IsThemeActiveComCtl6());
    fake.themeActive = false;
    EXPECT_FALSE(wrapper.IsThemeActiveComCtl6());
}

TEST(CTKPWinDwmWrapperTest, MissingLibraryAnswersEFail)
{
    // No library: every call answers E_FAIL.
    CTKPWinDwmWrapper none(nullptr);
    LRESULT result = 0;
    EXPECT_EQ(E_FAIL, none.ExtendFrameIntoClientArea(nullptr, 1, 1, 1, 1));
    EXPECT_EQ(E_FAIL, none.DefWindowProc(nullptr, WM_NCHITTEST, 0, 0, &result));
    BOOL composed = TRUE;
    EXPECT_EQ(E_FAIL, none.IsCompositionEnabled(&composed));

    // A library without the entry points answers the same.
    CTKPWinDwmWrapper noEntries(GetModuleHandleW(L"kernel32.dll"));
    EXPECT_EQ(E_FAIL, noEntries.ExtendFrameIntoClientArea(nullptr, 1, 1, 1, 1));
    EXPECT_EQ(E_FAIL, noEntries.IsCompositionEnabled(&composed));
}
