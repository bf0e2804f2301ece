/*
 * Tests that custom controls host only windows registered with RegisterHostWindow, and that one
 * window is hosted by at most one control at a time. The fixture creates two STATIC children of a
 * test frame and registers only the first. TearDown turns off tracking on any popup, releases it,
 * unregisters the window and pumps messages. Controls get a window either directly through
 * SetControl or through a property-exchange round trip that carries only the dialog id, so a
 * loaded control has to find its window by that id when the popup is shown.
 */
#include <gtest/gtest.h>
#include "CFrameworkTestHost.h"
#include "MessagePump.h"
#include "CTKPControlCustom.h"
#include "CTKPControls.h"
#include "CTKPPopupBar.h"
#include "CTKPPropExchangeArchive.h"
#include "ExchangeRoundTrip.h"
#include "FakePaintManager.h"

namespace {

// The hosted child is created with this id as its HMENU, so SetControl reports it through
// GetControlId and a loaded control can find the window by it.
const int kHostedId = 500;
const int kForeignId = 501;   // a child of the frame that nobody registered (the report list, say)
// The vertical-options test expects a control in window mode to report exactly this size.
const CSize kHostedSize(80, 18);

// A site frame with two child windows; only the first is registered for custom controls.
class ControlCustomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hosted = CreateWindowExW(0, L"STATIC", L"hosted", WS_CHILD | WS_VISIBLE, 0, 0, kHostedSize.cx,
                                   kHostedSize.cy, m_site.GetSafeHwnd(), reinterpret_cast<HMENU>(kHostedId), nullptr,
                                   nullptr);
        m_foreign = CreateWindowExW(0, L"STATIC", L"foreign", WS_CHILD | WS_VISIBLE, 0, 40, 80, 18,
                                    m_site.GetSafeHwnd(), reinterpret_cast<HMENU>(kForeignId), nullptr, nullptr);
        // Only m_hosted is registered; the tests depend on m_foreign staying unregistered.
        CTKPControlCustom::RegisterHostWindow(m_hosted);
    }
    void TearDown() override
    {
        // m_popup is set only by MakePopup, so tests that never build a popup skip this.
        if (m_popup) {
            m_popup->SetTrackingMode(CTKPCommandBar::kTrackingOff);
            m_popup->InternalRelease();
        }
        CTKPControlCustom::UnregisterHostWindow(m_hosted);
        // Drains window messages still pending from this test so they are not handled during the
        // next one.
        testsupport::PumpMessages();
    }
    CTKPPopupBar* MakePopup()
    {
        m_popup = CTKPPopupBar::CreatePopupBar(nullptr);
        // The bar's site is the frame that parents both children.
        m_popup->SetSiteOverride(m_site.GetSafeHwnd());
        m_popup->SetPaintManager(new FakePaintManager());
        return m_popup;
    }
    // A control loaded from an archive that names the dialog id.
    static CTKPControlCustom* LoadWithControlId(int id)
    {
        // source only feeds the archive: the round trip copies its id and vertical options into
        // loaded, which has no window until a bar places it.
        CTKPControlCustom source;
        source.SetControlId(id);
        source.SetVerticalOptions(CTKPControlCustom::kVerticalButton);
        CTKPControlCustom* loaded = new CTKPControlCustom();
        ExchangeRoundTrip(source, *loaded);
        return loaded;
    }
    testsupport::CFrameworkTestHost m_site;
    HWND m_hosted = nullptr;
    HWND m_foreign = nullptr;
    CTKPPopupBar* m_popup = nullptr;
};

// SetControl fails on an unregistered window and leaves GetControl null. On a registered window it
// takes that window's id, and FindHost maps the window back to the control. A second control
// cannot take a window that is already hosted.
TEST_F(ControlCustomTest, OnlyRegisteredWindowsAreHostedAndEachByOneControl)
{
    CTKPControlCustom first, second;
    EXPECT_FALSE(first.SetControl(m_foreign));
    EXPECT_EQ(nullptr, first.GetControl());
    ASSERT_TRUE(first.SetControl(m_hosted));
    EXPECT_EQ(kHostedId, first.GetControlId());
    EXPECT_EQ(&first, CTKPControlCustom::FindHost(m_hosted));
    EXPECT_FALSE(second.SetControl(m_hosted));   // already hosted by the first

    // Copy carries the id across but not the window, so FindHost still names the first control.
    second.Copy(&first);
    EXPECT_EQ(nullptr, second.GetControl());       // the copy keeps the id, not the window
    EXPECT_EQ(kHostedId, second.GetControlId());
    EXPECT_EQ(&first, CTKPControlCustom::FindHost(m_hosted));
}

// Both loaded controls name a child of the site. When the popup is shown, only the registered
// child is moved into the popup, made visible and placed at the control's rectangle. The
// unregistered child keeps the frame as its parent.
TEST_F(ControlCustomTest, SavedControlIdNeverPullsAnUnregisteredChildIntoABar)
{
    CTKPPopupBar* popup = MakePopup();
    CTKPControlCustom* foreign = LoadWithControlId(kForeignId);
    CTKPControlCustom* hosted = LoadWithControlId(kHostedId);
    // Shows that the round trip also carried the vertical options.
    EXPECT_EQ(CTKPControlCustom::kVerticalButton, hosted->GetVerticalOptions());
    popup->GetControls()->AppendControl(foreign);
    popup->GetControls()->AppendControl(hosted);
    ASSERT_TRUE(popup->Popup(100, 100, nullptr));
    testsupport::PumpMessages();

    EXPECT_EQ(nullptr, foreign->GetControl());
    EXPECT_EQ(m_site.GetSafeHwnd(), ::GetParent(m_foreign));   // left where it was
    EXPECT_EQ(m_hosted, hosted->GetControl());
    EXPECT_EQ(popup->GetSafeHwnd(), ::GetParent(m_hosted));
    EXPECT_TRUE(::IsWindowVisible(m_hosted));
    // GetWindowRect returns screen coordinates, so they are converted to popup client coordinates
    // before being compared with GetRect.
    CRect placed;
    ::GetWindowRect(m_hosted, &placed);
    popup->ScreenToClient(&placed);
    EXPECT_EQ(hosted->GetRect(), placed);
}

// A clone made by AddClone gets no window while the original still hosts it. Once the original is
// removed, the clone's next SetRect takes the window over.
TEST_F(ControlCustomTest, ACopyTakesTheWindowOverOnlyOnceTheFirstHostIsGone)
{
    CTKPPopupBar* popup = MakePopup();
    CTKPControlCustom* first = new CTKPControlCustom();
    ASSERT_TRUE(first->SetControl(m_hosted));
    popup->GetControls()->AppendControl(first);
    CTKPControlCustom* copy = static_cast<CTKPControlCustom*>(popup->GetControls()->AddClone(first));
    ASSERT_TRUE(popup->Popup(100, 100, nullptr));
    testsupport::PumpMessages();
    EXPECT_EQ(m_hosted, first->GetControl());
    EXPECT_EQ(nullptr, copy->GetControl());

    popup->GetControls()->Remove(first);
    // Moving the clone by one pixel is what sends it through SetRect again, where it picks up the
    // window that is now free.
    copy->SetRect(copy->GetRect() + CPoint(0, 1));
    EXPECT_EQ(m_hosted, copy->GetControl());
    EXPECT_EQ(copy, CTKPControlCustom::FindHost(m_hosted));
}

TEST_F(ControlCustomTest, AStaleWindowDrawsAsAButtonAndIsNotPlaced)
{
    // The window is created without WS_VISIBLE and without an id.
    HWND doomed = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, m_site.GetSafeHwnd(), nullptr,
                                  nullptr, nullptr);
    CTKPControlCustom::RegisterHostWindow(doomed);
    CTKPControlCustom control;
    ASSERT_TRUE(control.SetControl(doomed));
    ::DestroyWindow(doomed);
    EXPECT_FALSE(control.IsWindowHosted());
    control.SetRect(CRect(0, 0, 50, 20));   // nothing to move: no crash, the rectangle is kept
    EXPECT_EQ(CRect(0, 0, 50, 20), control.GetRect());
    // DestroyWindow alone is enough for the handle to stop counting as registered;
    // UnregisterHostWindow is never called for it.
    EXPECT_FALSE(CTKPControlCustom::IsHostWindowRegistered(doomed));
}

// kVerticalHide sets kHideVertical only on a vertical-dock layout. kVerticalButton leaves window
// mode only on a vertical-dock layout. kVerticalKeep stays in window mode there. With layout 0,
// every option stays in window mode at kHostedSize.
TEST_F(ControlCustomTest, VerticalOptionsOnAVerticalAndAHorizontalLayout)
{
    struct Case { int options; DWORD layout; BOOL hidden; BOOL windowMode; } cases[] = {
        {CTKPControlCustom::kVerticalHide, tkpLayoutVertDock, TRUE, TRUE},
        {CTKPControlCustom::kVerticalHide, 0, FALSE, TRUE},
        {CTKPControlCustom::kVerticalKeep, tkpLayoutVertDock, FALSE, TRUE},
        {CTKPControlCustom::kVerticalButton, tkpLayoutVertDock, FALSE, FALSE},
        {CTKPControlCustom::kVerticalButton, 0, FALSE, TRUE},
    };
    for (const Case& c : cases) {
        // Each case uses a new control, so options and hide flags set in one case do not carry
        // into the next.
        CTKPControlCustom control;
        control.SetControl(m_hosted);
        control.SetSize(kHostedSize);
        control.SetVerticalOptions(c.options);
        control.OnCalcDynamicSize(c.layout);
        EXPECT_EQ(c.hidden, (control.GetHideFlags() & CTKPControlCustom::kHideVertical) != 0) << c.options;
        EXPECT_EQ(c.windowMode, control.IsWindowMode()) << c.options;
        if (c.windowMode) {
            EXPECT_EQ(kHostedSize, control.GetSize(nullptr)) << c.options;
        }
    }
}

TEST_F(ControlCustomTest, FactoryMakesTheKindByItsType)
{
    CTKPControls controls;
    // Builds the control through the collection's type factory; IsKindOf checks the resulting MFC
    // runtime class.
    CTKPControl* made = controls.Add(tkpControlCustom, 0);
    ASSERT_NE(nullptr, made);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CTKPControlCustom)));
}

}  // namespace
