// A toolbar that goes away while code still works on it: a press whose loop dispatches a
// message that removes the bar, the close button of a temporary floating toolbar, and a saved
// layout that hides a temporary toolbar. The bars live in pages that become inaccessible when
// they are deleted, so a use after the delete fails the test with an access violation.
#include <gtest/gtest.h>
#include "BarsFrameFixture.h"
#include "CTKPCommandBarsStateStore.h"
#include "CTKPKeyboardManager.h"
#include "MessagePump.h"
#include "UnmappedOnDelete.h"
#include "InputMessages.h"

#include <algorithm>
#include <functional>

namespace {

using GuardedToolBar = UnmappedOnDelete<CTKPToolBar>;

const UINT kBarId = 7310;
const UINT kButtonId = 41900;

// A hidden window that runs an action when kMsgRun reaches it from the queue.
class ActionWindow : public CWnd {
public:
    static const UINT kMsgRun = WM_APP + 17;
    explicit ActionWindow(std::function<void()> action) : m_action(std::move(action))
    {
        CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0);
    }
    ~ActionWindow() override { DestroyWindow(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kMsgRun) {
            m_action();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    std::function<void()> m_action;
};

class BarLifetimeTest : public BarsFrameFixture {
protected:
    void SetUp() override
    {
        GuardedToolBar::ReportUseAfterDelete();
        BarsFrameFixture::SetUp();
    }
    // A toolbar with one button, added to the frame's bars at the position.
    GuardedToolBar* AddGuardedBar(int position)
    {
        GuardedToolBar* bar = new GuardedToolBar();
        bar->SetTitle(L"Guarded");
        bar->GetControls()->Add(tkpControlButton, kButtonId, L"&Go");
        if (m_frame->Bars()->AddCommandBar(bar, position) == nullptr)
            return nullptr;
        bar->SetBarID(kBarId);
        bar->OnRecalcLayout();
        testsupport::PumpMessages();
        return bar;
    }
    // Presses the control: the button-up is queued behind `queued` first, so the press loop
    // meets them in that order.
    void Press(CTKPCommandBar* bar, CTKPControl* control, const std::function<void()>& queued)
    {
        const CPoint centre = control->GetRect().CenterPoint();
        const HWND window = bar->GetSafeHwnd();
        queued();
        testsupport::PostMouse(window, WM_LBUTTONUP, 0, centre);
        ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
        testsupport::PumpMessages();
    }
    bool Reached(UINT command) const
    {
        return std::find(m_frame->commands.begin(), m_frame->commands.end(), command) != m_frame->commands.end();
    }
};

TEST_F(BarLifetimeTest, ABarRemovedWhileItsButtonIsPressedEndsThePressWithoutTheCommand)
{
    GuardedToolBar* bar = AddGuardedBar(tkpBarTop);
    ASSERT_NE(nullptr, bar);
    CTKPControl* button = bar->GetControls()->FindControlById(kButtonId);
    ASSERT_NE(nullptr, button);
    ASSERT_FALSE(button->GetRect().IsRectEmpty());
    CTKPCommandBars* bars = m_frame->Bars();
    ActionWindow remover([bars, bar] { bars->Remove(bar); });
    const int hooksBefore = GetThreadKeyboardManager()->GetHookCounter();

    Press(bar, button, [&remover] { remover.PostMessage(ActionWindow::kMsgRun); });

    EXPECT_TRUE(GuardedToolBar::IsDeleted(bar));
    EXPECT_EQ(-1, bars->FindIndex(bar));
    EXPECT_FALSE(Reached(kButtonId)) << "the bar went before the button came up";
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(hooksBefore, GetThreadKeyboardManager()->GetHookCounter());
}

TEST_F(BarLifetimeTest, TheCloseButtonOfATemporaryFloatingBarRemovesIt)
{
    GuardedToolBar* bar = AddGuardedBar(tkpBarFloating);
    ASSERT_NE(nullptr, bar);
    bar->SetTemporary(TRUE);
    bar->OnRecalcLayout();
    CTKPControl* close = bar->GetControls()->FindControlById(CTKPToolBar::kIdHideButton);
    ASSERT_NE(nullptr, close);
    ASSERT_TRUE(close->IsVisible());
    const HWND window = bar->GetSafeHwnd();

    Press(bar, close, [] {});

    EXPECT_TRUE(GuardedToolBar::IsDeleted(bar));
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(nullptr, m_frame->Bars()->GetToolBar(kBarId));
    EXPECT_FALSE(Reached(CTKPToolBar::kIdHideButton)) << "closing is the button's own work";
}

TEST_F(BarLifetimeTest, TheCloseButtonHidesAFloatingBarThatIsNotTemporary)
{
    GuardedToolBar* bar = AddGuardedBar(tkpBarFloating);
    ASSERT_NE(nullptr, bar);
    CTKPControl* close = bar->GetControls()->FindControlById(CTKPToolBar::kIdHideButton);
    ASSERT_NE(nullptr, close);

    Press(bar, close, [] {});

    ASSERT_FALSE(GuardedToolBar::IsDeleted(bar));
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_FALSE(::IsWindowVisible(bar->GetSafeHwnd()));
    EXPECT_EQ(bar, m_frame->Bars()->GetToolBar(kBarId));
}

TEST_F(BarLifetimeTest, ALayoutThatHidesATemporaryBarRemovesItAndGoesOn)
{
    WCHAR folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    CString ini;
    ini.Format(L"%sbarlifetime-%lu.ini", folder, ::GetCurrentProcessId());
    m_frame->Bars()->SetStateStore(CTKPCommandBarsStateStore::IniFile(ini));
    GuardedToolBar* bar = AddGuardedBar(tkpBarFloating);
    ASSERT_NE(nullptr, bar);
    // Saved hidden and floating; by the time the layout comes back the bar is a temporary one.
    bar->SetVisible(FALSE);
    m_frame->Bars()->SaveBarLayout(L"L");
    bar->SetVisible(TRUE);
    bar->SetTemporary(TRUE);
    m_frame->toolBar->SetVisible(FALSE);

    m_frame->Bars()->LoadBarLayout(L"L", TRUE);

    EXPECT_TRUE(GuardedToolBar::IsDeleted(bar));
    EXPECT_EQ(nullptr, m_frame->Bars()->GetToolBar(kBarId));
    EXPECT_TRUE(m_frame->toolBar->IsVisible()) << "the other bars take their saved state as well";
    ::DeleteFileW(ini);
}

} // namespace

namespace {

// A visible temporary toolbar goes away with whatever takes the bars down. Hiding it on the way
// removes it once more; the bar is freed exactly once (a second release or any use after it
// faults on the guarded pages) and the other bars stay as they are.
class TemporaryBarRemovalTest : public BarLifetimeTest {
protected:
    GuardedToolBar* AddGuardedBarWithId(int position, UINT id)
    {
        GuardedToolBar* bar = AddGuardedBar(position);
        if (bar != nullptr)
            bar->SetBarID(id);
        return bar;
    }
};

TEST_F(TemporaryBarRemovalTest, AVisibleTemporaryBarIsFreedOnceAndTheOthersStay)
{
    const UINT kOtherId = kBarId + 1;
    struct Case {
        const char* name;
        int position;
        std::function<void(BarsTestFrame* frame)> takeDown;
        bool othersStay; // the frame's own bars and the plain guarded bar are still listed
    } cases[] = {
        {"remove, docked", tkpBarTop, [](BarsTestFrame* f) { f->Bars()->Remove(f->Bars()->GetToolBar(kBarId)); }, true},
        {"remove, floating", tkpBarFloating, [](BarsTestFrame* f) { f->Bars()->Remove(f->Bars()->GetToolBar(kBarId)); },
         true},
        {"remove all", tkpBarTop, [](BarsTestFrame* f) { f->Bars()->RemoveAll(); }, false},
        {"the frame and its bars destroyed", tkpBarFloating,
         [](BarsTestFrame* f) {
             ::DestroyWindow(f->GetSafeHwnd());
             testsupport::PumpMessages();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (m_frame == nullptr || !::IsWindow(m_hwnd)) {
            BarsFrameFixture::SetUp();
            ASSERT_NE(nullptr, m_frame);
        }
        // A plain bar ahead of the temporary one and one behind it, so the temporary bar is
        // neither first nor last in the list.
        GuardedToolBar* before = AddGuardedBarWithId(tkpBarTop, kOtherId);
        ASSERT_NE(nullptr, before);
        GuardedToolBar* temporary = AddGuardedBarWithId(c.position, kBarId);
        ASSERT_NE(nullptr, temporary);
        temporary->SetTemporary(TRUE);
        GuardedToolBar* after = AddGuardedBarWithId(tkpBarTop, kOtherId + 1);
        ASSERT_NE(nullptr, after);
        ASSERT_TRUE(temporary->IsVisible());
        CTKPCommandBars* bars = m_frame->Bars();
        const int countBefore = bars->GetCount();

        c.takeDown(m_frame);

        EXPECT_TRUE(GuardedToolBar::IsDeleted(temporary));
        if (c.othersStay) {
            EXPECT_EQ(countBefore - 1, bars->GetCount());
            EXPECT_EQ(-1, bars->FindIndex(temporary));
            for (CTKPCommandBar* other :
                 {static_cast<CTKPCommandBar*>(m_frame->menuBar), static_cast<CTKPCommandBar*>(m_frame->toolBar),
                  static_cast<CTKPCommandBar*>(before), static_cast<CTKPCommandBar*>(after)})
                EXPECT_NE(-1, bars->FindIndex(other));
            EXPECT_FALSE(GuardedToolBar::IsDeleted(before));
            EXPECT_FALSE(GuardedToolBar::IsDeleted(after));
            ::DestroyWindow(m_hwnd);
            testsupport::PumpMessages();
        } else {
            // Every bar went, each of them once.
            EXPECT_TRUE(GuardedToolBar::IsDeleted(before));
            EXPECT_TRUE(GuardedToolBar::IsDeleted(after));
            if (::IsWindow(m_hwnd)) {
                EXPECT_EQ(0, bars->GetCount());
                ::DestroyWindow(m_hwnd);
                testsupport::PumpMessages();
            }
        }
        EXPECT_TRUE(GuardedToolBar::IsDeleted(before));
        EXPECT_TRUE(GuardedToolBar::IsDeleted(after));
        m_frame = nullptr;
    }
}

} // namespace
