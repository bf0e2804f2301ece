// Style factories shared between hosts, private styles, theme changes, and the transparent
// background taken from the parent's pixels.
#include <gtest/gtest.h>
#include "CTKThemeManager.h"
#include "CTKThemeManagerStyle.h"
#include "CTKThemeManagerStyleFactory.h"
#include "CTKThemeManagerStyleHost.h"
#include "DibCanvas.h"
#include "MessagePump.h"

using testsupport::DibCanvas;

namespace {

// Records its theme number, counts RefreshMetrics calls and, given a flag pointer, sets it on
// destruction, so tests can see when a factory deletes a style.
class TestStyle : public CTKThemeManagerStyle {
public:
    TestStyle(int theme, bool* deleted = nullptr) : theme(theme), m_deleted(deleted) {}
    ~TestStyle() override
    {
        if (m_deleted)
            *m_deleted = true;
    }
    // FactoryStyleChangeReachesEveryHost expects one refresh per SetStyle of the same style: 1,
    // then 2.
    void RefreshMetrics() override { ++refreshed; }
    int theme;
    int refreshed = 0;

private:
    bool* m_deleted;
};

// DECLARE_DYNCREATE lets the theme manager create this factory from its runtime class; its styles
// carry the theme number unchanged.
class TestFactory : public CTKThemeManagerStyleFactory {
    DECLARE_DYNCREATE(TestFactory)
public:
    CTKThemeManagerStyle* CreateTheme(int theme) override { return new TestStyle(theme); }
};
IMPLEMENT_DYNCREATE(TestFactory, CTKThemeManagerStyleFactory)

// A second kind of control, so tests do not share the first kind's factory state.
class OtherFactory : public CTKThemeManagerStyleFactory {
    DECLARE_DYNCREATE(OtherFactory)
public:
    // The +100 keeps its styles apart from TestFactory's.
    CTKThemeManagerStyle* CreateTheme(int theme) override { return new TestStyle(theme + 100); }
};
IMPLEMENT_DYNCREATE(OtherFactory, CTKThemeManagerStyleFactory)

class TestHost : public CTKThemeManagerStyleHost {
public:
    // Uses TestFactory unless another class or nullptr is given, and counts theme-change
    // notifications.
    explicit TestHost(CRuntimeClass* factoryClass = RUNTIME_CLASS(TestFactory)) : CTKThemeManagerStyleHost(factoryClass) {}
    void OnThemeChanged() override { ++themeChanges; }
    int themeChanges = 0;
};

// The cast holds only while the host's styles come from these test factories or from TestStyle
// objects set by the tests.
TestStyle* StyleOf(CTKThemeManagerStyleHost& host)
{
    return static_cast<TestStyle*>(host.GetSharedStyle());
}

} // namespace

// Hosts of one factory class share the factory the manager keeps for that class, and one style
// made for theme 0 and refreshed at least once. A host without a factory class gets no shared
// style.
TEST(ThemeManagerTest, HostsOfOneKindShareFactoryAndStyle)
{
    TestHost a, b;
    EXPECT_EQ(a.EffectiveFactory(), b.EffectiveFactory());
    EXPECT_EQ(ThemeManagerInstance()->GetFactory(RUNTIME_CLASS(TestFactory)), a.EffectiveFactory());
    ASSERT_NE(nullptr, StyleOf(a));
    EXPECT_EQ(StyleOf(a), StyleOf(b));
    EXPECT_EQ(0, StyleOf(a)->theme) << "shared styles are made for the current theme";
    EXPECT_GE(StyleOf(a)->refreshed, 1);
    EXPECT_EQ(a.EffectiveFactory(), StyleOf(a)->Factory());

    TestHost none(nullptr);
    EXPECT_EQ(nullptr, none.GetSharedStyle());
}

// SetStyle gives only this host a private factory and a notification. Clearing it returns the host
// to the shared style and notifies it again.
TEST(ThemeManagerTest, PrivateStyleLeavesOtherHostsAlone)
{
    TestHost a, b;
    TestStyle* shared = StyleOf(b);
    a.SetStyle(new TestStyle(7));
    EXPECT_TRUE(a.HasPrivateFactory());
    EXPECT_EQ(7, StyleOf(a)->theme);
    EXPECT_EQ(shared, StyleOf(b));
    EXPECT_EQ(1, a.themeChanges);
    EXPECT_EQ(0, b.themeChanges);

    a.SetStyle(nullptr);
    EXPECT_FALSE(a.HasPrivateFactory());
    EXPECT_EQ(shared, StyleOf(a));
    EXPECT_EQ(2, a.themeChanges);
}

// With no private style set, clearing one neither notifies nor changes the factory.
TEST(ThemeManagerTest, ClearingAStyleThatWasNeverSetDoesNothing)
{
    TestHost a;
    a.SetStyle(nullptr);
    EXPECT_EQ(0, a.themeChanges);
    EXPECT_FALSE(a.HasPrivateFactory());
}

// A style set on the factory reaches every host of that factory. Setting the same style again
// keeps it but refreshes and notifies again; a different style deletes the old one, so b has seen
// 3 changes.
TEST(ThemeManagerTest, FactoryStyleChangeReachesEveryHost)
{
    TestHost a(RUNTIME_CLASS(OtherFactory)), b(RUNTIME_CLASS(OtherFactory));
    CTKThemeManagerStyleFactory* factory = a.EffectiveFactory();
    bool firstDeleted = false;
    TestStyle* first = new TestStyle(1, &firstDeleted);
    factory->SetStyle(first);
    EXPECT_EQ(1, a.themeChanges);
    EXPECT_EQ(1, b.themeChanges);
    EXPECT_EQ(1, first->refreshed);

    factory->SetStyle(first);   // the same style again must survive
    EXPECT_FALSE(firstDeleted);
    EXPECT_EQ(first, StyleOf(a));
    EXPECT_EQ(2, first->refreshed);

    factory->SetStyle(new TestStyle(2));
    EXPECT_TRUE(firstDeleted);
    EXPECT_EQ(3, b.themeChanges);
}

// SetTheme builds that theme's style for this host alone; the other host keeps the shared theme 0
// style.
TEST(ThemeManagerTest, SetThemeInstallsThatThemesStyleAsTheHostsOwn)
{
    TestHost a, b;
    a.SetTheme(2);
    EXPECT_EQ(2, StyleOf(a)->theme);
    EXPECT_EQ(0, StyleOf(b)->theme);
}

// A private factory is counted by the manager only while its host exists, and is removed when the
// host is destroyed.
TEST(ThemeManagerTest, PrivateFactoriesJoinAndLeaveTheManagersList)
{
    const size_t before = ThemeManagerInstance()->FactoryCount();
    {
        TestHost a;
        a.SetStyle(new TestStyle(3));
        EXPECT_EQ(before + 1, ThemeManagerInstance()->FactoryCount());
    }
    EXPECT_EQ(before, ThemeManagerInstance()->FactoryCount());
}

namespace {

// Erases the parent red and adds one blue column, so the snapshot's alignment can be checked to
// the pixel. Returning 1 reports the background as erased.
LRESULT CALLBACK RedParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND) {
        RECT rc;
        GetClientRect(hwnd, &rc);
        HBRUSH brush = CreateSolidBrush(RGB(220, 10, 10));
        FillRect(reinterpret_cast<HDC>(wParam), &rc, brush);
        DeleteObject(brush);
        // A marker column where the bordered control's client area starts (x 50 + border 1).
        const RECT marker = {51, 0, 52, rc.bottom};
        brush = CreateSolidBrush(RGB(10, 10, 220));
        FillRect(reinterpret_cast<HDC>(wParam), &marker, brush);
        DeleteObject(brush);
        return 1;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A control that paints nothing of its own, as a transparent control before its background.
LRESULT CALLBACK InvisibleProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Returns 1 without drawing, so the parent's pixels show through. ValidateRect in WM_PAINT
    // stops further paint messages.
    if (message == WM_ERASEBKGND)
        return 1;
    if (message == WM_PAINT) {
        ValidateRect(hwnd, nullptr);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Registers both classes on every call; a repeat registration fails and is ignored. The parent is
// a 120 by 80 popup at 50,50, shown without taking focus.
HWND MakeParent()
{
    WNDCLASSW child = {};
    child.lpfnWndProc = &InvisibleProc;
    child.hInstance = GetModuleHandleW(nullptr);
    child.lpszClassName = L"TKInvisibleControl";
    RegisterClassW(&child);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &RedParentProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TKRedParent";
    RegisterClassW(&wc);
    HWND parent = CreateWindowExW(0, L"TKRedParent", L"", WS_POPUP, 50, 50, 120, 80, nullptr, nullptr,
                                  wc.hInstance, nullptr);
    ShowWindow(parent, SW_SHOWNOACTIVATE);
    return parent;
}

} // namespace

// Only a child with WS_EX_TRANSPARENT gets the parent's pixels. An opaque control and a parentless
// popup both return false.
TEST(ThemeManagerStyleTest, TransparentBackNeedsTheExtendedStyleAndAParent)
{
    HWND parent = MakeParent();
    HWND opaque = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 10, 30, 20, parent, nullptr,
                                  nullptr, nullptr);
    HWND clear = CreateWindowExW(WS_EX_TRANSPARENT, L"TKInvisibleControl", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 50, 10, 30,
                                 20, parent, nullptr, nullptr, nullptr);
    HWND orphan = CreateWindowExW(WS_EX_TRANSPARENT, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    // Paints the parent and its children now, and the pump delivers what is left, so the parent's
    // pixels exist before the snapshot.
    RedrawWindow(parent, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    testsupport::PumpMessages();

    TestStyle style(0);
    DibCanvas canvas(30, 20);
    EXPECT_FALSE(style.DrawTransparentBack(&canvas.Dc(), CWnd::FromHandle(opaque)));
    // The canvas keeps the colour it started with, so the failed call drew nothing.
    EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(5, 5));
    EXPECT_FALSE(style.TakeParentSnapshot(CWnd::FromHandle(orphan)));
    EXPECT_FALSE(style.DrawTransparentBack(&canvas.Dc(), CWnd::FromHandle(orphan)));

    EXPECT_TRUE(style.DrawTransparentBack(&canvas.Dc(), CWnd::FromHandle(clear)));
    // The bordered control's client area starts at parent x 51, so canvas x 0 holds the blue
    // marker and x 2 the red.
    EXPECT_EQ(RGB(10, 10, 220), canvas.Pixel(0, 5)) << "the picture lines up with the client area";
    EXPECT_EQ(RGB(220, 10, 10), canvas.Pixel(2, 5));
    // opaque and clear are children of parent and go with it.
    DestroyWindow(orphan);
    DestroyWindow(parent);
}
