// The hook manager (subclassing, receiver order and answers, removal during dispatch, window
// destruction), the keyboard manager (ALT, key routing, activation loss) and the mouse manager
// (click test, trusted windows, swallowed messages, hold counts, mouse-leave emulation).
#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include <string>
#include <vector>
#include "CTKPHookManager.h"
#include "CTKPHookManagerHookAble.h"
#include "CTKPKeyboardManager.h"
#include "CTKPMouseManager.h"
#include "CTKPTrackedBar.h"
#include "FakeCursor.h"
#include "MessagePump.h"

namespace {

// Private message that every hook test sends. ProbeWindow::Proc answers it with 42, and a
// ScriptedReceiver that handles it stores 7, so the value SendMessageW returns shows whether the
// window's own procedure or a receiver produced the result.
const UINT kProbe = WM_APP + 7;

// A window whose procedure records what reaches it.
struct ProbeWindow {
    // Where Proc appends "window" for kProbe and "leave" for WM_MOUSELEAVE. While it is null,
    // nothing is recorded, which is how fixtures that do not watch the window leave it.
    static std::vector<std::string>* s_log;
    // Set on each WM_NCDESTROY: true only when the window's procedure at that moment is Proc
    // itself, so no subclass was still installed in front of it.
    static bool s_ncDestroyWithOwnProc;

    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == kProbe && s_log != nullptr)
            s_log->push_back("window");
        if (message == kProbe)
            return 42;
        if (message == WM_NCDESTROY)
            s_ncDestroyWithOwnProc = GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&Proc);
        if (message == WM_MOUSELEAVE && s_log != nullptr)
            s_log->push_back("leave");
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    // Creates a window of the probe class, by default a hidden 50 x 50 popup at the origin. The
    // class is registered by the static initialiser on the first call only, so later calls reuse
    // it, and the RegisterClassW result is never checked.
    static HWND Create(DWORD style = WS_POPUP, int x = 0, int y = 0, int cx = 50, int cy = 50)
    {
        static ATOM atom = [] {
            WNDCLASSW wc = {};
            wc.lpfnWndProc = &Proc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"TkHookProbe";
            wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            return RegisterClassW(&wc);
        }();
        (void)atom;
        return CreateWindowExW(0, L"TkHookProbe", L"", style, x, y, cx, cy, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    }
};
std::vector<std::string>* ProbeWindow::s_log = nullptr;
bool ProbeWindow::s_ncDestroyWithOwnProc = false;

// A receiver with a scripted answer and an optional action run while it is asked.
class ScriptedReceiver : public CTKPHookManagerHookAble {
public:
    // The log is held by reference and must outlive the receiver. When deleted is given, the
    // destructor sets it, so a test can see whether the hook manager deleted an auto-delete
    // receiver.
    ScriptedReceiver(std::string name, std::vector<std::string>& log, int answer, bool* deleted = nullptr)
        : m_name(std::move(name)), m_log(log), m_answer(answer), m_deleted(deleted)
    {
    }
    ~ScriptedReceiver() override
    {
        if (m_deleted != nullptr)
            *m_deleted = true;
    }
    // Only kProbe and WM_KEYDOWN are handled; every other message gets kNotHandled. A handled
    // message is logged under the receiver's name, key downs with their wParam ("r:88" for 'X').
    // It then stores 7 as the result and returns the scripted answer. In the hook table, answer 0
    // lets the next receiver and the window run, 1 ends dispatch with the result 7, and 2 skips
    // older receivers but still runs the window.
    int OnHookMessage(HWND, UINT message, WPARAM& wParam, LPARAM&, LRESULT& result) override
    {
        if (message != kProbe && message != WM_KEYDOWN)
            return kNotHandled;
        m_log.push_back(m_name + (message == WM_KEYDOWN ? ":" + std::to_string(wParam) : ""));
        result = 7;
        // Copied before the action runs, because the action may delete this receiver, after which
        // m_answer must not be read.
        const int answer = m_answer;
        if (m_action)
            m_action();   // may delete this receiver
        return answer;
    }
    std::function<void()> m_action;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    int m_answer;
    bool* m_deleted;
};

// Each test gets a fresh hidden probe window whose procedure logs into m_log.
class HookManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ProbeWindow::s_log = &m_log;
        m_hwnd = ProbeWindow::Create();
    }
    void TearDown() override
    {
        // Some tests destroy the window themselves, so it is destroyed here only if it still
        // exists.
        if (IsWindow(m_hwnd))
            DestroyWindow(m_hwnd);
        ProbeWindow::s_log = nullptr;
    }
    // Any procedure other than Proc counts as a subclass, whether it belongs to the hook manager
    // or to someone else.
    bool IsSubclassed() const
    {
        return GetWindowLongPtrW(m_hwnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&ProbeWindow::Proc);
    }

    std::vector<std::string> m_log;
    HWND m_hwnd = nullptr;
};

TEST_F(HookManagerTest, NewestReceiverFirstAndTheAnswersDecide)
{
    // Each row scripts the answers of the newer and older receivers, the expected log and the
    // SendMessageW result. For example, in row {2, 1} newer answers 2, so older is skipped, the
    // window still runs, and its 42 comes back.
    static const struct {
        int newer, older;
        std::vector<std::string> expected;
        LRESULT result;
    } kCases[] = {
        {0, 0, {"newer", "older", "window"}, 42},
        {2, 1, {"newer", "window"}, 42},
        {1, 0, {"newer"}, 7},
        {0, 1, {"newer", "older"}, 7},
    };
    for (const auto& c : kCases) {
        ScriptedReceiver older("older", m_log, c.older);
        ScriptedReceiver newer("newer", m_log, c.newer);
        // Older is added first, so newer is asked first. Adding older a second time must not
        // create a second entry, or it would appear twice in the log.
        HookManagerInstance().AddHook(m_hwnd, &older);
        HookManagerInstance().AddHook(m_hwnd, &newer);
        HookManagerInstance().AddHook(m_hwnd, &older);   // listed once
        m_log.clear();
        EXPECT_EQ(c.result, SendMessageW(m_hwnd, kProbe, 0, 0));
        EXPECT_EQ(c.expected, m_log) << c.newer << "/" << c.older;
        // RemoveHookAble takes older off by receiver alone. Newer still hooks the window, so the
        // subclass must remain until RemoveHook drops the last receiver.
        HookManagerInstance().RemoveHookAble(&older);
        EXPECT_TRUE(IsSubclassed());
        HookManagerInstance().RemoveHook(m_hwnd, &newer);
        EXPECT_FALSE(IsSubclassed()) << "the last removal restores the procedure";
    }
}

TEST_F(HookManagerTest, ReceiversRemovedWhileAskedAreNotAskedAgain)
{
    bool olderDeleted = false, newerDeleted = false;
    // Both receivers are heap-allocated with m_bAutoDelete set, so the hook manager deletes them
    // when they are removed; the flags record that deletion.
    ScriptedReceiver* older = new ScriptedReceiver("older", m_log, 0, &olderDeleted);
    older->m_bAutoDelete = TRUE;
    ScriptedReceiver* newer = new ScriptedReceiver("newer", m_log, 0, &newerDeleted);
    newer->m_bAutoDelete = TRUE;
    HookManagerInstance().AddHook(m_hwnd, older);
    HookManagerInstance().AddHook(m_hwnd, newer);
    HWND hwnd = m_hwnd;
    // While newer is being asked, it removes both receivers. Older must then not be asked, yet the
    // message still reaches the window, which answers 42, and afterwards the subclass and the sink
    // must be gone.
    newer->m_action = [hwnd, older, newer] {
        HookManagerInstance().RemoveHook(hwnd, older);
        HookManagerInstance().RemoveHook(hwnd, newer);
    };
    EXPECT_EQ(42, SendMessageW(m_hwnd, kProbe, 0, 0));
    EXPECT_EQ((std::vector<std::string>{"newer", "window"}), m_log);
    EXPECT_TRUE(olderDeleted);
    EXPECT_TRUE(newerDeleted);
    EXPECT_FALSE(IsSubclassed());
    EXPECT_EQ(nullptr, HookManagerInstance().FindSink(m_hwnd));
}

TEST_F(HookManagerTest, DestroyingTheWindowRestoresItsProcedureFirst)
{
    bool deleted = false;
    ScriptedReceiver* receiver = new ScriptedReceiver("r", m_log, 0, &deleted);
    receiver->m_bAutoDelete = TRUE;
    HookManagerInstance().AddHook(m_hwnd, receiver);
    // Reset so that only the WM_NCDESTROY of this destruction can set it. True afterwards means
    // the manager put Proc back before the window's own WM_NCDESTROY handling ran.
    ProbeWindow::s_ncDestroyWithOwnProc = false;
    DestroyWindow(m_hwnd);
    EXPECT_TRUE(ProbeWindow::s_ncDestroyWithOwnProc);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(nullptr, HookManagerInstance().FindSink(m_hwnd));
}

// Someone subclassed the window after the sink: removing the last receiver must neither cut that
// subclass out nor lose the window's own procedure behind it.
// The procedure below the later subclass rides on the window as a property.
const wchar_t kBelowLaterProp[] = L"TkBelowLaterSubclass";
// Forwards every message to the procedure saved under kBelowLaterProp. The property is read before
// WM_NCDESTROY removes it, so the final message still reaches the procedure below.
LRESULT CALLBACK LaterSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC below = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kBelowLaterProp));
    if (message == WM_NCDESTROY)
        RemovePropW(hwnd, kBelowLaterProp);
    return CallWindowProcW(below, hwnd, message, wParam, lParam);
}

TEST_F(HookManagerTest, LaterSubclassKeepsTheWindowProcedureAfterTheSinkGoes)
{
    ScriptedReceiver receiver("r", m_log, 0);
    HookManagerInstance().AddHook(m_hwnd, &receiver);
    // Saves the sink's procedure as the one below, then installs LaterSubclassProc on top of it,
    // so the sink no longer holds the top of the chain.
    SetPropW(m_hwnd, kBelowLaterProp, reinterpret_cast<HANDLE>(GetWindowLongPtrW(m_hwnd, GWLP_WNDPROC)));
    SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LaterSubclassProc));
    // Removing the last receiver must leave LaterSubclassProc in place, and kProbe must still
    // reach Proc through it with no receiver in the log.
    HookManagerInstance().RemoveHook(m_hwnd, &receiver);
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(&LaterSubclassProc), GetWindowLongPtrW(m_hwnd, GWLP_WNDPROC));
    EXPECT_EQ(42, SendMessageW(m_hwnd, kProbe, 0, 0)) << "the window's own procedure answers";
    EXPECT_EQ(std::vector<std::string>({"window"}), m_log);

    m_log.clear();
    // Hooking again must not install a second sink in front of the later subclass: the receiver is
    // logged once, before the window.
    HookManagerInstance().AddHook(m_hwnd, &receiver);
    EXPECT_EQ(42, SendMessageW(m_hwnd, kProbe, 0, 0));
    EXPECT_EQ(std::vector<std::string>({"r", "window"}), m_log) << "asked once, where the sink stands";
    HookManagerInstance().RemoveHook(m_hwnd, &receiver);
    // Preset to true, so that only a WM_NCDESTROY seen with LaterSubclassProc still installed
    // turns it false.
    ProbeWindow::s_ncDestroyWithOwnProc = true;
    DestroyWindow(m_hwnd);
    EXPECT_FALSE(ProbeWindow::s_ncDestroyWithOwnProc) << "the later subclass stays to the end";
}

TEST_F(HookManagerTest, ReceiverMayDestroyTheWindowWhileAsked)
{
    ScriptedReceiver receiver("r", m_log, 1);
    HWND hwnd = m_hwnd;
    // The receiver answers 1 and destroys the window from inside its own dispatch. hwnd is
    // captured by value, and the manager must still drop the sink for the dead handle.
    receiver.m_action = [hwnd] { DestroyWindow(hwnd); };
    HookManagerInstance().AddHook(m_hwnd, &receiver);
    SendMessageW(m_hwnd, kProbe, 0, 0);
    EXPECT_FALSE(IsWindow(m_hwnd));
    EXPECT_EQ(nullptr, HookManagerInstance().FindSink(hwnd));
}

// ---- tracked bars ------------------------------------------------------------------------------

// A command bar stand-in: leaving tracking takes it out of both managers, as the bars do.
class FakeBar : public CTKPTrackedBar, public CTKPHookManagerHookAble {
public:
    // When hwnd is given, it is the bar's window for hit tests and client coordinates. keyAnswer
    // is what every key routed to the bar returns.
    FakeBar(std::string name, std::vector<std::string>& log, HWND hwnd = nullptr, int keyAnswer = 0)
        : m_name(std::move(name)), m_log(log), m_hwnd(hwnd), m_keyAnswer(keyAnswer)
    {
    }
    // Removal from both managers here means a stack bar that is still tracking at the end of its
    // scope is not left behind in the thread's managers.
    ~FakeBar() override
    {
        GetThreadMouseManager()->RemoveTrackedBar(this);
        GetThreadKeyboardManager()->RemoveTrackedBar(this);
    }
    void StartTracking()
    {
        GetThreadMouseManager()->AddTrackedBar(this);
        GetThreadKeyboardManager()->AddTrackedBar(this);
    }
    HWND GetTrackedWindow() const override { return m_hwnd; }
    // The managers call this to close the bar. The log entry is what the tests check, and the bar
    // then takes itself out of both managers.
    void EndTracking() override
    {
        m_log.push_back("end " + m_name);
        GetThreadMouseManager()->RemoveTrackedBar(this);
        GetThreadKeyboardManager()->RemoveTrackedBar(this);
    }
    void ClearSelection() override { m_log.push_back("clear " + m_name); }
    void OnMouseMove(UINT, CPoint point) override
    {
        m_log.push_back("move " + m_name + " " + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    // Returns 1 when the screen point lies inside the bar's window rectangle, and 0 otherwise,
    // including when the bar has no window.
    int HitTestScreenPoint(int x, int y) override
    {
        RECT rect;
        POINT pt = {x, y};
        return m_hwnd != nullptr && GetWindowRect(m_hwnd, &rect) && PtInRect(&rect, pt) ? 1 : 0;
    }
    // Logs the message number and the key, e.g. "key a 256:88" for WM_KEYDOWN (256) with 'X' (88),
    // then returns the scripted answer.
    int OnHookMessage(HWND, UINT message, WPARAM& wParam, LPARAM&, LRESULT&) override
    {
        m_log.push_back("key " + m_name + " " + std::to_string(message) + ":" + std::to_string(wParam));
        return m_keyAnswer;
    }

    std::string m_name;
    std::vector<std::string>& m_log;
    HWND m_hwnd;
    int m_keyAnswer;
};

// Each test leaves the thread's managers with nothing tracked.
class TrackedBarsTest : public testing::Test {
protected:
    // Resets the shared mouse-manager state that any test may change. It shows s_right again
    // because one click-test row hides it.
    void TearDown() override
    {
        GetThreadMouseManager()->CloseTrackedBars();
        GetThreadMouseManager()->SetLockCount(0);
        GetThreadMouseManager()->SetIgnoreNextButtonUp(FALSE);
        GetThreadMouseManager()->SetCurrentBar(nullptr);
        ShowWindow(s_right, SW_SHOWNOACTIVATE);
        ProbeWindow::s_log = nullptr;
    }
    // Two visible windows shared by the suite (showing a window costs Wine seconds under Xvfb):
    // 60 x 60 at (100, 100) and at (300, 100).
    static void SetUpTestSuite()
    {
        s_left = ProbeWindow::Create(WS_POPUP | WS_VISIBLE, 100, 100, 60, 60);
        s_right = ProbeWindow::Create(WS_POPUP | WS_VISIBLE, 300, 100, 60, 60);
        // Lets both windows process their show messages before any test hit-tests against them.
        testsupport::PumpMessages();
    }
    static void TearDownTestSuite()
    {
        DestroyWindow(s_left);
        DestroyWindow(s_right);
    }
    static HWND s_left;
    static HWND s_right;
    // Calls the keyboard hook procedure directly with a virtual key and the lParam key flags, as
    // the system would for HC_ACTION.
    static LRESULT Key(WPARAM key, LPARAM flags)
    {
        return CTKPKeyboardManager::KeyboardHookProc(HC_ACTION, key, flags);
    }
    // Calls the mouse hook procedure directly; only the point of the record is filled, and
    // everything else is zero.
    static LRESULT Mouse(UINT message, POINT pt)
    {
        MOUSEHOOKSTRUCT record = {};
        record.pt = pt;
        return CTKPMouseManager::MouseHookProc(HC_ACTION, message, reinterpret_cast<LPARAM>(&record));
    }

    std::vector<std::string> m_log;
};
HWND TrackedBarsTest::s_left = nullptr;
HWND TrackedBarsTest::s_right = nullptr;

// Keyboard-hook lParam bits: bit 29 is set while ALT is down, bit 30 when the key was already down
// (a repeat), and bit 31 on release.
const LPARAM kAlt = 1 << 29;
const LPARAM kRepeat = 1 << 30;
// Shifted as unsigned because 1 << 31 does not fit in a positive int.
const LPARAM kKeyUp = static_cast<LPARAM>(1u << 31);

TEST_F(TrackedBarsTest, KeyboardHooksLiveWhileBarsAreTracked)
{
    FakeBar bar("a", m_log);
    // The keyboard hook is installed only while a bar is tracked, and TearDown guarantees that
    // none is tracked when the test starts.
    EXPECT_FALSE(GetThreadKeyboardManager()->IsHooked());
    bar.StartTracking();
    EXPECT_TRUE(GetThreadKeyboardManager()->IsHooked());
    bar.EndTracking();
    EXPECT_FALSE(GetThreadKeyboardManager()->IsHooked());
}

TEST_F(TrackedBarsTest, AltClosesOnFirstPressOnly)
{
    FakeBar first("a", m_log), second("b", m_log);
    first.StartTracking();
    second.StartTracking();
    EXPECT_EQ(0, Key(VK_MENU, kAlt | kRepeat)) << "a repeat passes untouched";
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(1, Key(VK_MENU, kAlt)) << "the first press is swallowed";
    // Both bars are ended in the order in which they started tracking, and the keyboard manager
    // then tracks nothing.
    EXPECT_EQ((std::vector<std::string>{"end a", "end b"}), m_log);
    EXPECT_FALSE(GetThreadKeyboardManager()->IsTrackingBars());
}

TEST_F(TrackedBarsTest, KeysGoToTheBarsNewestFirst)
{
    // The newer bar is asked first, and each key down is passed on as WM_KEYDOWN (256) even with
    // ALT held. Answers of 0 or 1 give 1 (swallowed). An answer of 2 from newer stops the routing
    // and returns 0, so the key reaches the application. A key up reaches no bar.
    static const struct {
        int olderAnswer, newerAnswer;
        LPARAM flags;
        WPARAM key;
        LRESULT result;
        std::vector<std::string> asked;
    } kCases[] = {
        {0, 0, 0, 'X', 1, {"key b 256:88", "key a 256:88"}},
        {0, 2, 0, 'X', 0, {"key b 256:88"}},
        {1, 0, 0, 'X', 1, {"key b 256:88", "key a 256:88"}},
        {0, 0, kAlt, 'F', 1, {"key b 256:70", "key a 256:70"}},
        {0, 0, kKeyUp, 'X', 0, {}},
    };
    for (const auto& c : kCases) {
        FakeBar older("a", m_log, nullptr, c.olderAnswer), newer("b", m_log, nullptr, c.newerAnswer);
        older.StartTracking();
        newer.StartTracking();
        m_log.clear();
        EXPECT_EQ(c.result, Key(c.key, c.flags));
        EXPECT_EQ(c.asked, m_log);
        // Ends both bars so that the next row starts with nothing tracked.
        GetThreadMouseManager()->CloseTrackedBars();
    }
}

TEST_F(TrackedBarsTest, AltWhileLockedGoesToTheBars)
{
    FakeBar bar("a", m_log, nullptr, 2);
    bar.StartTracking();
    // With a positive lock count, ALT no longer closes the bars. It is routed to the bar as a key
    // down of VK_MENU (18), and the bar's answer of 2 lets it pass with 0.
    GetThreadMouseManager()->SetLockCount(1);
    EXPECT_EQ(0, Key(VK_MENU, kAlt));
    EXPECT_EQ((std::vector<std::string>{"key a 256:18"}), m_log);
}

TEST_F(TrackedBarsTest, LosingActivationClosesTheBars)
{
    HWND hwnd = s_left;
    FakeBar bar("a", m_log);
    bar.StartTracking();
    // Activation arriving at a thread window changes nothing; only deactivation (wParam FALSE)
    // ends the tracked bar.
    SendMessageW(hwnd, WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_TRUE(m_log.empty());
    SendMessageW(hwnd, WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_EQ((std::vector<std::string>{"end a"}), m_log);
}

TEST_F(TrackedBarsTest, ClickTestWithBarsAndTrustedWindows)
{
    HWND barWindow = s_left;
    HWND trusted = s_right;
    // s_left covers 100..160 x 100..160 and is the bar's window; s_right covers 300..360 and is
    // the trusted window. So (120, 120) hits the bar, (320, 120) hits the trusted window, and
    // (600, 500) hits neither. A hidden trusted window does not keep the bar open.
    static const struct {
        const char* name;
        UINT message;
        POINT point;
        bool trustedVisible;
        bool closed;
    } kCases[] = {
        {"click on the bar", WM_LBUTTONDOWN, {120, 120}, true, false},
        {"click outside", WM_LBUTTONDOWN, {600, 500}, true, true},
        {"right click outside", WM_NCRBUTTONDOWN, {600, 500}, true, true},
        {"click in a visible trusted window", WM_LBUTTONDOWN, {320, 120}, true, false},
        {"click in a hidden trusted window", WM_LBUTTONDOWN, {320, 120}, false, true},
        {"button up outside", WM_LBUTTONUP, {600, 500}, true, true},
    };
    for (const auto& c : kCases) {
        FakeBar bar("a", m_log, barWindow);
        bar.StartTracking();
        GetThreadMouseManager()->AddTrustedWindow(trusted);
        ShowWindow(trusted, c.trustedVisible ? SW_SHOWNOACTIVATE : SW_HIDE);
        m_log.clear();
        GetThreadMouseManager()->ProcessMouseClick(c.message, c.point);
        EXPECT_EQ(c.closed, !GetThreadMouseManager()->IsTracked(&bar)) << c.name;
        GetThreadMouseManager()->RemoveTrustedWindow(trusted);
        GetThreadMouseManager()->CloseTrackedBars();
    }
}

TEST_F(TrackedBarsTest, MovesOutsideReachUnheldBarsInClientCoordinates)
{
    HWND barWindow = s_left;
    // held starts before LockTrackedBars(TRUE) and free starts after it, so only held carries a
    // hold.
    FakeBar held("held", m_log, barWindow), free("free", m_log, barWindow);
    held.StartTracking();
    GetThreadMouseManager()->LockTrackedBars(TRUE);
    free.StartTracking();
    m_log.clear();
    // (400, 130) lies outside s_left, so only the unheld bar hears the move, converted to s_left's
    // client coordinates: 400 - 100 = 300 and 130 - 100 = 30.
    GetThreadMouseManager()->ProcessMouseClick(WM_MOUSEMOVE, POINT{400, 130});
    EXPECT_EQ((std::vector<std::string>{"move free 300,30"}), m_log);
    // With the lock count at 1, a button-up outside the bar does not end the unheld bar.
    GetThreadMouseManager()->SetLockCount(1);
    GetThreadMouseManager()->ProcessMouseClick(WM_LBUTTONUP, POINT{400, 130});
    EXPECT_TRUE(GetThreadMouseManager()->IsTracked(&free)) << "a positive lock count keeps them on button-up";
}

TEST_F(TrackedBarsTest, HoldCountsAndUnheldClosing)
{
    FakeBar first("a", m_log), second("b", m_log), third("c", m_log);
    CTKPMouseManager* manager = GetThreadMouseManager();
    EXPECT_FALSE(manager->IsInputLockedFor(nullptr)) << "nothing tracked";
    first.StartTracking();
    second.StartTracking();
    // a and b get a hold from LockTrackedBars(TRUE); c starts after it and has none.
    manager->LockTrackedBars(TRUE);
    third.StartTracking();
    static const struct {
        const CTKPTrackedBar* bar;
        BOOL locked;
    } kLocked[] = {{nullptr, TRUE}, {&first, TRUE}, {&third, FALSE}};
    // Input counts as locked for no bar in particular and for a held bar, but not for the unheld
    // c. A bar that is not tracked at all (stranger) also reports locked.
    for (const auto& row : kLocked)
        EXPECT_EQ(row.locked, manager->IsInputLockedFor(row.bar));
    FakeBar stranger("x", m_log);
    EXPECT_TRUE(manager->IsInputLockedFor(&stranger));
    m_log.clear();
    // Only c, the bar without a hold, is ended.
    manager->CloseUnheldTrackedBars();
    EXPECT_EQ((std::vector<std::string>{"end c"}), m_log);
    // Releasing the lock brings each held bar's hold count back to 0.
    manager->LockTrackedBars(FALSE);
    EXPECT_EQ(0, first.m_nHoldCount);
    m_log.clear();
    manager->CloseUnheldTrackedBars();
    EXPECT_TRUE(m_log.empty()) << "nothing closes while the first bar is not held";
}

TEST_F(TrackedBarsTest, CurrentBarLosesItsSelectionWhenTrackingStarts)
{
    FakeBar current("menu", m_log), popup("popup", m_log);
    // A bar set as current loses its selection as soon as another bar starts tracking; the popup
    // itself is not cleared.
    GetThreadMouseManager()->SetCurrentBar(&current);
    popup.StartTracking();
    EXPECT_EQ((std::vector<std::string>{"clear menu"}), m_log);
}

TEST_F(TrackedBarsTest, MouseHookSwallowsTheIgnoredButtonUpAndRepeatedMoves)
{
    CTKPMouseManager* manager = GetThreadMouseManager();
    // The ignore flag swallows exactly one button-up (the hook returns 1) and is then cleared, so
    // the next button-up passes with 0. A button press clears the flag without any button-up.
    manager->SetIgnoreNextButtonUp(TRUE);
    EXPECT_EQ(1, Mouse(WM_LBUTTONUP, POINT{5, 5}));
    EXPECT_FALSE(manager->IsIgnoringNextButtonUp());
    EXPECT_EQ(0, Mouse(WM_LBUTTONUP, POINT{5, 5}));
    manager->SetIgnoreNextButtonUp(TRUE);
    Mouse(WM_RBUTTONDOWN, POINT{5, 5});
    EXPECT_FALSE(manager->IsIgnoringNextButtonUp()) << "a press clears it";

    // With nothing tracked, every move passes. Once a bar is tracked, a move at the same point as
    // the one before is swallowed, and a move to a new point passes.
    EXPECT_EQ(0, Mouse(WM_MOUSEMOVE, POINT{9, 9}));
    EXPECT_EQ(0, Mouse(WM_MOUSEMOVE, POINT{9, 9})) << "nothing tracked: moves pass";
    HWND barWindow = s_left;
    FakeBar bar("a", m_log, barWindow);
    bar.StartTracking();
    EXPECT_EQ(1, Mouse(WM_MOUSEMOVE, POINT{9, 9}));
    EXPECT_EQ(0, Mouse(WM_MOUSEMOVE, POINT{10, 9}));
    // (700, 500) lies outside s_left, so the hook's click test ends the bar, while the press
    // itself still passes with 0.
    EXPECT_EQ(0, Mouse(WM_LBUTTONDOWN, POINT{700, 500}));
    EXPECT_FALSE(manager->IsTracked(&bar)) << "the hook runs the click test";
}

TEST_F(TrackedBarsTest, MouseLeaveGoesToThePreviousAndTheLeftWindow)
{
    ProbeWindow::s_log = &m_log;
    HWND first = s_left;
    HWND second = s_right;
    testsupport::FakeCursor cursor; // the leave tracking reads where the pointer is
    // The fake pointer sits at (700, 550), outside both windows.
    cursor.at = POINT{700, 550};
    CTKPMouseManager* manager = GetThreadMouseManager();
    // Watching first twice sends nothing. Switching to second sends first its WM_MOUSELEAVE at
    // once. Second gets its own leave later from the pumped messages, because the pointer is
    // outside it, and after that no window is watched.
    manager->TrackMouseLeave(first);
    manager->TrackMouseLeave(first);
    EXPECT_TRUE(m_log.empty()) << "watching the watched window again changes nothing";
    manager->TrackMouseLeave(second);
    EXPECT_EQ((std::vector<std::string>{"leave"}), m_log) << "sent to the previous window at once";
    // Waits up to 3000 ms for the second "leave".
    EXPECT_TRUE(testsupport::PumpUntil([&] { return m_log.size() == 2; }, 3000)) << "the cursor is outside";
    EXPECT_EQ(nullptr, manager->GetWatchedWindow());
}

// Closing the last tracked bar puts the pointer back where it is, for a fresh mouse move; when
// the pointer cannot be read it stays where it is rather than jumping to the screen's corner.
TEST_F(TrackedBarsTest, ClosingTheLastBarMovesThePointerOnlyWhenItCanBeRead)
{
    const struct {
        const char* name;
        bool readable;
        int moves;
    } cases[] = {
        {"pointer read", true, 1},
        {"pointer read fails", false, 0},
    };
    // Each row gets a fresh fake pointer at (140, 120), inside s_left. Ending the only tracked bar
    // must move it once when it can be read and not at all when it cannot. In both cases the
    // pointer must end at the same point.
    for (const auto& c : cases) {
        testsupport::FakeCursor cursor;
        cursor.at = POINT{140, 120};
        cursor.readable = c.readable;
        FakeBar bar("a", m_log, s_left);
        bar.StartTracking();
        bar.EndTracking();
        EXPECT_FALSE(GetThreadMouseManager()->IsTracked(&bar)) << c.name;
        EXPECT_EQ(c.moves, cursor.moves) << c.name;
        EXPECT_EQ(140, cursor.at.x) << c.name;
        EXPECT_EQ(120, cursor.at.y) << c.name;
    }
}

}  // namespace

namespace {

TEST_F(TrackedBarsTest, RemovingTheLastBarSendsAFreshMouseMove)
{
    // Counts each WM_MOUSEMOVE that reaches s_left through the hook manager, and returns
    // kNotHandled so the window still gets every message.
    struct MoveCounter : CTKPHookManagerHookAble {
        int moves = 0;
        int OnHookMessage(HWND, UINT message, WPARAM&, LPARAM&, LRESULT&) override
        {
            moves += message == WM_MOUSEMOVE ? 1 : 0;
            return kNotHandled;
        }
    } counter;
    // Over s_left: the display's own pointer, whose moves the hook sees (so the test runs serially).
    SetCursorPos(130, 130);
    // Delivers the move caused by SetCursorPos before counting starts.
    testsupport::PumpMessages();
    HookManagerInstance().AddHook(s_left, &counter);
    FakeBar bar("a", m_log, s_left);
    bar.StartTracking();
    testsupport::PumpMessages();
    // Zeroed only after StartTracking's messages are pumped, so only moves caused by EndTracking
    // are counted.
    counter.moves = 0;
    bar.EndTracking();
    // Waits up to 2000 ms for at least one move, then unhooks the stack counter before it goes out
    // of scope.
    EXPECT_TRUE(testsupport::PumpUntil([&] { return counter.moves > 0; }, 2000));
    HookManagerInstance().RemoveHook(s_left, &counter);
}

}  // namespace
