// The tooltip context (tip window lifetime, records from the owner's hit test, titles and
// mnemonics) and the toolkit's tip window (delays, reshow, clicked tools, placement, looks).
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include "CScopeExit.h"
#include "CTKPImageManager.h"
#include "CTKPImageManagerIcon.h"
#include "CTKPMonitorHelper.h"
#include "CTKPOffice2007Images.h"
#include "TKBitmap32.h"
#include "FakeCursor.h"
#include "CTKPToolTipContext.h"
#include "CTKPToolTipContextToolTip.h"
#include "DibCanvas.h"
#include "MessagePump.h"
#include "TKWindowHelpers.h"

using testsupport::DibCanvas;
using testsupport::Near;

namespace {

// An owner with two rectangle tools side by side: 1 at (0, 0, 50, 50), 2 at (50, 0, 100, 50).
class ToolOwner : public CWnd {
public:
    // Title and description go only into extended records; a pair that is empty or equal makes the
    // context fall back to m_text, as the title test's cases show.
    CString m_title = L"Title";
    CString m_description = L"Description";
    CString m_text = L"&Open";
    // Mutable because OnToolHitTest is const; it holds the cbSize of the last record the context
    // asked to fill, so tests can tell a plain record from an extended one.
    mutable UINT m_recordSize = 0;
    // The value (-1, -1) means no hit test since the last reset; a hit test overwrites it with the
    // client point it was given.
    mutable CPoint m_hitPoint{-1, -1};

    // Registers the class, creates a visible popup at screen (x, y) and turns tooltips on so the
    // context hit-tests it; returns FALSE only if the window cannot be made.
    BOOL Make(int x, int y, int cx = 100, int cy = 50)
    {
        RegisterToolkitWindowClass(nullptr, L"TkToolOwner", 0);
        if (!CreateEx(0, L"TkToolOwner", L"", WS_POPUP | WS_VISIBLE, x, y, cx, cy, nullptr, nullptr))
            return FALSE;
        EnableToolTips(TRUE);
        return TRUE;
    }
    // A point outside the 100 x 50 client area gives -1, meaning no tool. Otherwise x below 50 is
    // tool 1 and the rest is tool 2; for example (60, 20) gives id 2 with rect (50, 0, 100, 50).
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* record) const override
    {
        m_recordSize = record->cbSize;
        m_hitPoint = point;
        if (point.y < 0 || point.y >= 50 || point.x < 0 || point.x >= 100)
            return -1;
        const UINT_PTR id = point.x < 50 ? 1 : 2;
        const RECT rect = {id == 1 ? 0 : 50, 0, id == 1 ? 50 : 100, 50};
        // An extended record also gets the title and description; a plain record gets only the
        // text, so its size alone decides what the tip can show.
        if (IsExtendedToolInfo(record))
            FillToolInfoEx(static_cast<TKP_TOOLINFO_EX*>(record), m_hWnd, id, rect, 0, m_text, m_title,
                           m_description, nullptr);
        else
            FillToolInfo(record, m_hWnd, id, rect, 0, m_text);
        return static_cast<INT_PTR>(id);
    }
};

// A clock the test moves by hand, installed while it lives.
class FakeTicks : public CTKPTickSource {
public:
    // Tests move now forward by hand, for example by 1000 to pass the reshow time, instead of
    // waiting.
    DWORD Now() override { return now; }
    DWORD now = 100000;

private:
    // Declared last so the clock is installed only after now is set, and removed first when the
    // object goes.
    Scoped m_installed{*this};
};

using testsupport::FakeCursor;

// Each test gets an owner at screen (40, 40), 100 x 50, with both tools, destroyed in TearDown.
class ToolTipTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.Make(40, 40));
        // Lets the new window's creation and show messages run before any test tracks or relays
        // over it.
        testsupport::PumpMessages();
    }
    void TearDown() override { m_owner.DestroyWindow(); }

    // A message at a client point of the owner.
    MSG At(UINT message, int x, int y) const
    {
        // lParam carries client coordinates and pt screen coordinates, as in a queued message; the
        // popup has no frame, so At(WM_MOUSEMOVE, 10, 10) on the owner at (40, 40) has pt (50,
        // 50).
        POINT pt = {x, y};
        ::ClientToScreen(m_owner.m_hWnd, &pt);
        MSG msg = {m_owner.m_hWnd, message, 0, MAKELPARAM(x, y), 0, pt};
        return msg;
    }
    CTKPToolTipContextToolTip* ToolkitTip(CTKPToolTipContext& context)
    {
        // Gives nullptr when the context's tip is the common controls window rather than the
        // toolkit's own tip.
        return dynamic_cast<CTKPToolTipContextToolTip*>(context.GetToolTip());
    }

    ToolOwner m_owner;
};

TEST_F(ToolTipTest, StyleChangesRebuildTheTipWindowOnlyWhenTheyChangeSomething)
{
    CTKPToolTipContext context;
    context.SetStyle(CTKPToolTipContext::stylePlain);
    MSG move = At(WM_MOUSEMOVE, 10, 10);
    context.TrackToolTip(&m_owner, &move);
    CWnd* tip = context.GetToolTip();
    ASSERT_NE(nullptr, tip);
    // Adding TTS_NOPREFIX, which the plain tip already has, changes nothing, so the same window
    // stays.
    context.ModifyToolTipStyle(0, TTS_NOPREFIX);
    EXPECT_EQ(tip, context.GetToolTip());
    // Removing a flag the tip has changes its style, so the context drops the window; a new one
    // comes only at a later tracking step.
    context.ModifyToolTipStyle(TTS_NOPREFIX, 0);
    EXPECT_EQ(nullptr, context.GetToolTip());
}

TEST_F(ToolTipTest, MessagesOfAnotherOwnerAreIgnored)
{
    ToolOwner other;
    ASSERT_TRUE(other.Make(300, 40));
    CTKPToolTipContext context;
    context.SetStyle(CTKPToolTipContext::stylePlain);
    MSG move = At(WM_MOUSEMOVE, 10, 10);
    // Same point and message, but addressed to a window that is not the tracked owner.
    move.hwnd = other.m_hWnd;
    context.TrackToolTip(&m_owner, &move);
    EXPECT_EQ(nullptr, context.GetToolTip());
    other.DestroyWindow();
}

// Every message of a toolkit bar passes the context, and each read of the cursor is a round trip
// to the window server (under Wine to the X server too, which answers only once it has drawn
// what was queued before): only the messages the tracking step hit-tests read it.
TEST_F(ToolTipTest, RelayedMessagesReadTheCursorOnlyWhenTheyAreTracked)
{
    // reads is how many cursor reads one relayed message may cost: 1 for moves and button
    // releases, 0 for everything else, including a button press.
    static const struct {
        UINT message;
        int reads;
    } kCases[] = {
        {WM_PAINT, 0},     {WM_ERASEBKGND, 0},   {WM_NCPAINT, 0},    {WM_SIZE, 0},       {WM_WINDOWPOSCHANGED, 0},
        {WM_SETCURSOR, 0}, {WM_TIMER, 0},        {WM_LBUTTONDOWN, 0}, {WM_KEYDOWN, 0},   {WM_MOUSEMOVE, 1},
        {WM_NCMOUSEMOVE, 1}, {WM_LBUTTONUP, 1}, {WM_RBUTTONUP, 1},  {WM_MBUTTONUP, 1},
    };
    CTKPToolTipContext context;
    context.SetStyle(CTKPToolTipContext::stylePlain);
    // Answers cursor reads with at and counts them in reads.
    FakeCursor cursor;
    const CPoint overSecond(60, 20);
    cursor.at = overSecond;
    ::ClientToScreen(m_owner.m_hWnd, &cursor.at);
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << c.message);
        // Both counters are reset per case so each case is checked on its own.
        cursor.reads = 0;
        m_owner.m_hitPoint = CPoint(-1, -1);
        // wParam and lParam are 0, yet the expected hit point is (60, 20): a tracked message is
        // hit-tested at the cursor read, not at lParam.
        context.RelayWindowMessage(&m_owner, c.message, 0, 0);
        EXPECT_EQ(c.reads, cursor.reads);
        // A tracked message is hit-tested where the cursor is; the others are not hit-tested.
        EXPECT_EQ(c.reads != 0 ? overSecond : CPoint(-1, -1), m_owner.m_hitPoint);
    }
}

// Version 5 of the common controls refuses records longer than the second TOOLINFOW version;
// the extended record stays with the toolkit's own tip.
TEST_F(ToolTipTest, ToolRecordsCarryTheSecondVersionSize)
{
    // The second version ends after lParam: 44 bytes in a 32-bit build, 64 in a 64-bit one.
    const UINT secondVersionSize = sizeof(void*) == 4 ? 44 : 64;
    // hitTestSize is the cbSize the owner sees in its hit test; with titles on, the record is the
    // extended one whatever the style.
    const struct {
        int style;
        BOOL titles;
        UINT hitTestSize;
    } kCases[] = {
        {CTKPToolTipContext::styleStandard, FALSE, secondVersionSize},
        {CTKPToolTipContext::stylePlain, FALSE, secondVersionSize},
        {CTKPToolTipContext::styleStandard, TRUE, sizeof(TKP_TOOLINFO_EX)},
        {CTKPToolTipContext::stylePlain, TRUE, sizeof(TKP_TOOLINFO_EX)},
    };
    for (const auto& c : kCases) {
        CTKPToolTipContext context;
        context.SetStyle(c.style);
        context.ShowTitleAndDescription(c.titles);
        MSG move = At(WM_MOUSEMOVE, 10, 10);
        context.TrackToolTip(&m_owner, &move);
        EXPECT_EQ(c.hitTestSize, m_owner.m_recordSize) << c.style << "/" << c.titles;
        ASSERT_NE(nullptr, context.GetToolTip());
        // The standard style hands the tool to the common controls window, counted by
        // TTM_GETTOOLCOUNT; the plain style keeps it in the toolkit tip, counted by GetToolCount.
        if (c.style == CTKPToolTipContext::styleStandard)
            EXPECT_EQ(1, context.GetToolTip()->SendMessage(TTM_GETTOOLCOUNT)) << "the common controls took it";
        else
            EXPECT_EQ(1, ToolkitTip(context)->GetToolCount());
    }
}

TEST_F(ToolTipTest, TitleAndDescriptionFromTheHitTest)
{
    // Traced: equal title and description, or an empty title, give no title and the tool text
    // "&Open"; removing TTS_NOPREFIX turns "&Save" into "Save", "&Save && close" into "Save &
    // close" and the empty case's "&Open" into "Open".
    static const struct {
        const wchar_t* title;
        const wchar_t* description;
        DWORD removeFlags;
        const wchar_t* expectedTitle;
        const wchar_t* expectedText;
    } kCases[] = {
        {L"Open", L"Opens a file", 0, L"Open", L"Opens a file"},
        {L"Same", L"Same", 0, L"", L"&Open"},
        {L"", L"Only a description", 0, L"", L"&Open"},
        {L"&Save", L"&Save && close", TTS_NOPREFIX, L"Save", L"Save & close"},
        {L"", L"", TTS_NOPREFIX, L"", L"Open"},
    };
    for (const auto& c : kCases) {
        CTKPToolTipContext context;
        context.SetStyle(CTKPToolTipContext::stylePlain);
        context.ShowTitleAndDescription(TRUE);
        // A removeFlags of 0 keeps the plain tip's TTS_NOPREFIX, so ampersands are shown as
        // written.
        context.ModifyToolTipStyle(c.removeFlags, 0);
        m_owner.m_title = c.title;
        m_owner.m_description = c.description;
        MSG move = At(WM_MOUSEMOVE, 10, 10);
        context.TrackToolTip(&m_owner, &move);
        CTKPToolTipContextToolTip* tip = ToolkitTip(context);
        ASSERT_NE(nullptr, tip);
        EXPECT_STREQ(c.expectedTitle, tip->GetTitle()) << c.title;
        ASSERT_EQ(1, tip->GetToolCount());
        EXPECT_STREQ(c.expectedText, tip->GetTool(0).text) << c.title;
    }
}

TEST_F(ToolTipTest, DelaysReshowAndClickedTools)
{
    CTKPToolTipContext context;
    context.SetStyle(CTKPToolTipContext::stylePlain);
    // The tip is made directly here, not through TrackToolTip, so the test adds and relays for it
    // itself.
    CTKPToolTipContextToolTip tip(&context);
    ASSERT_TRUE(tip.CreateTip(m_owner.m_hWnd, TTS_NOPREFIX, FALSE));
    // Made after the tip, so every timing check below reads this clock.
    FakeTicks ticks;
    for (UINT_PTR id = 1; id <= 2; ++id) {
        TOOLINFOW info = {};
        info.cbSize = sizeof(info);
        // Tool 1 covers client (0, 0, 50, 50) and tool 2 (50, 0, 100, 50), matching the owner's
        // hit test.
        FillToolInfo(&info, m_owner.m_hWnd, id, RECT{id == 1 ? 0L : 50L, 0, id == 1 ? 50L : 100L, 50}, 0,
                     id == 1 ? L"first" : L"second");
        tip.SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
        // The tip later shows "first" although the record is released right after the add, so it
        // keeps its own text.
        ReleaseToolInfo(&info);
    }
    // 0 stands for no tip shown; tool ids here start at 1.
    auto shownId = [&]() -> UINT_PTR { return tip.GetShownTool() != nullptr ? tip.GetShownTool()->uId : 0; };

    MSG overFirst = At(WM_MOUSEMOVE, 10, 5);
    // The pointer goes along: the tip checks where it is before it shows.
    FakeCursor cursor;
    // The cursor is put over tool 1 so the position check before showing agrees with the message.
    cursor.at = overFirst.pt;
    tip.RelayEvent(overFirst);
    EXPECT_TRUE(tip.IsPending()) << "the first tip waits for the initial delay";
    EXPECT_EQ(0u, shownId());
    // Pumps for up to 3000 ms so the initial delay can run out and show tool 1.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return shownId() == 1; }, 3000));
    EXPECT_STREQ(L"first", tip.GetShownText());

    // The clock has not moved since tool 1 showed, so moving onto tool 2 is within the reshow
    // time.
    tip.RelayEvent(At(WM_MOUSEMOVE, 60, 5));
    EXPECT_EQ(2u, shownId()) << "within the reshow time the next tip shows at once";

    // A press on tool 2 hides its tip and marks it as the clicked tool.
    tip.RelayEvent(At(WM_LBUTTONDOWN, 60, 5));
    EXPECT_EQ(0u, shownId());
    tip.RelayEvent(At(WM_MOUSEMOVE, 61, 5));
    EXPECT_EQ(0u, shownId()) << "a clicked tool stays quiet";
    EXPECT_FALSE(tip.IsPending());
    // Tool 1 is not the clicked tool and the reshow time still holds, so it shows at once.
    tip.RelayEvent(At(WM_MOUSEMOVE, 10, 5));
    EXPECT_EQ(1u, shownId());
    // Showing tool 1 in between ended tool 2's clicked state.
    tip.RelayEvent(At(WM_MOUSEMOVE, 60, 5));
    EXPECT_EQ(2u, shownId()) << "another tool's tip was shown meanwhile";

    // 1000 ticks later the reshow time is over: tool 2 stays shown while tool 1 waits for its
    // delay.
    ticks.now += 1000;
    tip.RelayEvent(At(WM_MOUSEMOVE, 10, 5));
    EXPECT_EQ(2u, shownId());
    EXPECT_TRUE(tip.IsPending()) << "after the reshow time the delay applies again";
    // Deactivating cancels the pending show and hides the shown tip.
    tip.SendMessage(TTM_ACTIVATE, FALSE, 0);
    EXPECT_FALSE(tip.IsPending());
    EXPECT_EQ(0u, shownId());
}

// While the press is processed the button reads as held; the tool it lands on is still the
// clicked tool, and a drag (button flags in the move) shows no tip.
TEST_F(ToolTipTest, ClickedToolIsTakenFromThePressItself)
{
    CTKPToolTipContext context;
    context.SetStyle(CTKPToolTipContext::stylePlain);
    CTKPToolTipContextToolTip tip(&context);
    ASSERT_TRUE(tip.CreateTip(m_owner.m_hWnd, TTS_NOPREFIX, FALSE));
    FakeTicks ticks;
    TOOLINFOW info = {};
    info.cbSize = kToolInfoSize;
    FillToolInfo(&info, m_owner.m_hWnd, 1, RECT{0, 0, 50, 50}, 0, L"first");
    tip.SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    ReleaseToolInfo(&info);

    // The thread's key state is set so the left button reads as held while the press is handled,
    // then restored from saved.
    BYTE keys[256];
    GetKeyboardState(keys);
    const BYTE saved = keys[VK_LBUTTON];
    keys[VK_LBUTTON] = 0x80;
    SetKeyboardState(keys);
    tip.RelayEvent(At(WM_LBUTTONDOWN, 10, 5));
    MSG drag = At(WM_MOUSEMOVE, 12, 5);
    // MK_LBUTTON in wParam marks the move as a drag.
    drag.wParam = MK_LBUTTON;
    tip.RelayEvent(drag);
    EXPECT_FALSE(tip.IsPending()) << "no tip while dragging";
    keys[VK_LBUTTON] = saved;
    SetKeyboardState(keys);

    // Past the reshow time tool 1 would need a new delay, yet it starts none because it is still
    // the clicked tool.
    ticks.now += 1000;
    tip.RelayEvent(At(WM_MOUSEMOVE, 11, 5));
    EXPECT_FALSE(tip.IsPending()) << "the clicked tool stays quiet after the release";
    EXPECT_EQ(nullptr, tip.GetShownTool());
}

TEST_F(ToolTipTest, TipNearTheBottomOfTheWorkAreaGoesAboveTheCursor)
{
    POINT origin = {0, 0};
    // The work area of the monitor holding the screen origin; the owner below is placed 50 pixels
    // above its bottom.
    const RECT work = GetMonitorHelper().GetWorkAreaFromPoint(origin);
    ToolOwner low;
    ASSERT_TRUE(low.Make(200, work.bottom - 50));
    testsupport::PumpMessages();
    CTKPToolTipContext context;
    CTKPToolTipContextToolTip tip(&context);
    ASSERT_TRUE(tip.CreateTip(low.m_hWnd, TTS_NOPREFIX, FALSE));
    FakeTicks ticks;
    TOOLINFOW info = {};
    info.cbSize = sizeof(info);
    FillToolInfo(&info, low.m_hWnd, 1, RECT{0, 0, 100, 50}, 0, L"a tip at the bottom");
    tip.SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    ReleaseToolInfo(&info);
    // Screen point: x 210 is client x 10 of the owner at x 200, inside tool 1, and 10 pixels above
    // the work area's bottom.
    const POINT cursor = {210, work.bottom - 10};
    FakeCursor pointer; // the tip checks where the pointer is before it shows
    pointer.at = cursor;
    // lParam is 0; only pt gives the position here.
    MSG move = {low.m_hWnd, WM_MOUSEMOVE, 0, 0, 0, cursor};
    tip.RelayEvent(move);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return tip.GetShownTool() != nullptr; }, 3000));
    RECT rect;
    tip.GetWindowRect(&rect);
    // The tip sits just above the cursor: with work.bottom 1040 the cursor is at 1030 and the
    // tip's bottom at 1027.
    EXPECT_EQ(cursor.y - 3, rect.bottom);
    EXPECT_GE(rect.left, work.left);
    tip.SendMessage(TTM_ACTIVATE, FALSE, 0);
    low.DestroyWindow();
}

// An owner that, asked for the text of its tool 1, adds many tools to the tip (its list grows
// and moves) and then either gives tool 1 a new anchor or deletes it.
class ChangingOwner : public ToolOwner {
public:
    // Set by the test before any tool is added; AddTool and the answer send to it.
    CTKPToolTipContextToolTip* tip = nullptr;
    RECT newAnchor = {};
    bool dropTool = false;

    // The text is LPSTR_TEXTCALLBACKW, so before showing the tip asks the owner for it with
    // TTN_GETDISPINFOW.
    void AddTool(UINT_PTR id, const RECT& rect, const RECT* anchor)
    {
        TKP_TOOLINFO_EX info = {};
        info.cbSize = kToolInfoExSize;
        FillToolInfoEx(&info, m_hWnd, id, rect, 0, LPSTR_TEXTCALLBACKW, nullptr, nullptr, nullptr, anchor);
        tip->SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
        ReleaseToolInfo(&info);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        // m_answered lets only the first text request change the tools; later requests go to the
        // base window procedure.
        if (message != WM_NOTIFY || header->code != TTN_GETDISPINFOW || m_answered)
            return ToolOwner::WindowProc(message, wParam, lParam);
        m_answered = true;
        wcscpy(reinterpret_cast<NMTTDISPINFOW*>(lParam)->szText, L"answered");
        // Adds tools 100 to 163, each on a 1 x 1 rect below the tools, so the tip's list grows
        // while it is in the middle of showing tool 1.
        for (UINT_PTR id = 100; id < 164; ++id)
            AddTool(id, RECT{0, 60, 1, 61}, nullptr);
        if (dropTool) {
            TOOLINFOW info = {};
            info.cbSize = kToolInfoSize;
            info.hwnd = m_hWnd;
            info.uId = 1;
            tip->SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
        } else {
            // Adding id 1 again replaces its anchor; the test expects the tip placed by newAnchor,
            // not by the old one.
            AddTool(1, RECT{0, 0, 50, 50}, &newAnchor);
        }
        return 0;
    }

private:
    bool m_answered = false;
};

// The tip shows the tool as the owner left it after answering for its text.
TEST_F(ToolTipTest, ToolsChangedInTheTextAnswerAreLookedUpAgain)
{
    const struct {
        const char* name;
        bool dropTool;
        bool shown;
    } cases[] = {
        {"tool 1 moves its anchor", false, true},
        {"tool 1 is deleted", true, false},
    };
    // Only this test's owners are under the pointer: the fixture's owner, at the same place,
    // could be raised above them when the display's late focus notes activate it.
    m_owner.ShowWindow(SW_HIDE);
    for (const auto& c : cases) {
        ChangingOwner owner;
        ASSERT_TRUE(owner.Make(40, 40));
        testsupport::PumpMessages();
        CTKPToolTipContext context;
        context.SetStyle(CTKPToolTipContext::stylePlain);
        CTKPToolTipContextToolTip tip(&context);
        ASSERT_TRUE(tip.CreateTip(owner.m_hWnd, TTS_NOPREFIX, FALSE));
        FakeTicks ticks;
        FakeCursor pointer; // the tip checks where the pointer is before it shows
        owner.tip = &tip;
        owner.dropTool = c.dropTool;
        // Screen rects: the tip is expected under the anchor's bottom, 120 before the answer and
        // 220 after it.
        const RECT oldAnchor = {40, 40, 90, 120};
        owner.newAnchor = RECT{40, 40, 90, 220};
        owner.AddTool(1, RECT{0, 0, 50, 50}, &oldAnchor);
        POINT over = {10, 5};
        ::ClientToScreen(owner.m_hWnd, &over);
        pointer.at = over;
        MSG move = {owner.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, 5), 0, over};
        tip.RelayEvent(move);
        ASSERT_TRUE(tip.IsPending()) << c.name << "; under the pointer: "
                                     << (::WindowFromPoint(over) == owner.m_hWnd ? "the owner" : "another window");
        // Done when the delay has ended, whether the tip showed or found tool 1 gone.
        ASSERT_TRUE(testsupport::PumpUntil([&] { return !tip.IsPending(); }, 3000)) << c.name;
        EXPECT_EQ(c.shown, ::IsWindowVisible(tip.m_hWnd) != FALSE) << c.name;
        if (c.shown) {
            EXPECT_STREQ(L"answered", tip.GetShownText()) << c.name;
            RECT rect = {};
            tip.GetWindowRect(&rect);
            // The top is 220, the new anchor's bottom, so the tool was looked up again after the
            // answer.
            EXPECT_EQ(owner.newAnchor.bottom, rect.top) << c.name;
        }
        tip.SendMessage(TTM_ACTIVATE, FALSE, 0);
        owner.DestroyWindow();
    }
}

namespace {

// An owner whose one tool asks for its text, and whose answer changes the context's style.
class RestylingOwner : public ToolOwner {
public:
    CTKPToolTipContext* context = nullptr;
    bool answering = false;
    int answers = 0;

    // The whole client area is tool 1, and its text is asked for by callback, so showing it always
    // goes through the owner's answer.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* record) const override
    {
        if (point.y < 0 || point.y >= 50 || point.x < 0 || point.x >= 100)
            return -1;
        FillToolInfo(record, m_hWnd, 1, RECT{0, 0, 100, 50}, 0, LPSTR_TEXTCALLBACKW);
        return 1;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (message != WM_NOTIFY || header->code != TTN_GETDISPINFOW)
            return ToolOwner::WindowProc(message, wParam, lParam);
        ++answers;
        // answering brackets the style change so a tip freed inside it is counted as freed while
        // answering.
        answering = true;
        // Removing TTS_NOPREFIX makes the context drop its tip, as in the first test, here while
        // that tip waits for this answer.
        context->ModifyToolTipStyle(TTS_NOPREFIX, 0);
        answering = false;
        wcscpy(reinterpret_cast<NMTTDISPINFOW*>(lParam)->szText, L"answered");
        return 0;
    }
};

// The context's tips note when they are freed and whether the owner was answering then.
struct TipFates {
    // Points at the owner's answering flag, read when a watched tip is freed.
    const bool* answering = nullptr;
    int freed = 0;
    int freedWhileAnswering = 0;
};

class WatchedTip : public CTKPToolTipContextToolTip {
public:
    WatchedTip(CTKPToolTipContext* context, TipFates& fates) : CTKPToolTipContextToolTip(context), m_fates(fates) { }
    // Counts each free and those that happen while the owner is answering.
    ~WatchedTip() override
    {
        ++m_fates.freed;
        if (*m_fates.answering)
            ++m_fates.freedWhileAnswering;
    }

private:
    TipFates& m_fates;
};

class WatchingContext : public CTKPToolTipContext {
public:
    explicit WatchingContext(TipFates& fates) : m_fates(fates) { }

protected:
    // Makes a watched tip with TTS_ALWAYSTIP; if the window cannot be made, the object is deleted
    // and the context gets nullptr.
    CWnd* CreateToolTipWindow(CWnd* topOwner) override
    {
        auto* tip = new WatchedTip(this, m_fates);
        if (!tip->CreateTip(topOwner != nullptr ? topOwner->m_hWnd : nullptr, TTS_ALWAYSTIP, FALSE)) {
            delete tip;
            return nullptr;
        }
        return tip;
    }

private:
    TipFates& m_fates;
};

} // namespace

// The owner changes the tip's style while it answers for the tool's text: the tip it answers is
// let go (nothing shown) but freed only after the answer, at the context's next step.
TEST_F(ToolTipTest, AStyleChangedInTheTextAnswerFreesTheTipAfterTheAnswer)
{
    RestylingOwner owner;
    // At y 120, clear of the fixture's owner, which covers y 40 to 90.
    ASSERT_TRUE(owner.Make(40, 120));
    testsupport::PumpMessages();
    TipFates fates;
    fates.answering = &owner.answering;
    {
        WatchingContext context(fates);
        context.SetStyle(CTKPToolTipContext::stylePlain);
        owner.context = &context;
        POINT pt = {10, 5};
        ::ClientToScreen(owner.m_hWnd, &pt);
        FakeCursor cursor; // the tip checks where the pointer is before it shows
        cursor.at = pt;
        MSG move = {owner.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, 5), 0, pt};
        context.TrackToolTip(&owner, &move);
        auto* tip = dynamic_cast<CTKPToolTipContextToolTip*>(context.GetToolTip());
        ASSERT_NE(nullptr, tip);
        const HWND tipWindow = tip->m_hWnd;
        tip->SendMessage(TTM_ACTIVATE, TRUE, 0);
        // The relay starts the delay; the text answer, and with it the style change, comes when
        // the tip is about to show.
        tip->RelayEvent(move);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return owner.answers > 0; }, 3000));
        // Runs what the answer left queued before the checks.
        testsupport::PumpMessages();
        EXPECT_EQ(0, fates.freedWhileAnswering);
        EXPECT_EQ(nullptr, context.GetToolTip());
        EXPECT_FALSE(::IsWindowVisible(tipWindow));
        // The next step frees the tip that was let go and makes a new one.
        context.TrackToolTip(&owner, &move);
        EXPECT_EQ(1, fates.freed);
        EXPECT_FALSE(::IsWindow(tipWindow));
        EXPECT_NE(nullptr, context.GetToolTip());
    }
    // The context's end frees the second tip, two frees in all.
    EXPECT_EQ(2, fates.freed);
    EXPECT_EQ(0, fates.freedWhileAnswering);
    owner.DestroyWindow();
}

// A refresh or the end of the image manager drops its icons; the tip still shows the one it holds.
TEST_F(ToolTipTest, TipHoldsItsIconAfterTheImageManagerLetsGo)
{
    CTKPToolTipContext context;
    context.SetStyle(CTKPToolTipContext::stylePlain);
    CTKPToolTipContextToolTip tip(&context);
    ASSERT_TRUE(tip.CreateTip(m_owner.m_hWnd, TTS_NOPREFIX, FALSE));
    const COLORREF green = RGB(0, 200, 0);
    BYTE* bits = nullptr;
    HBITMAP bitmap = Create32BitDIBSection(nullptr, 16, 16, &bits);
    for (int i = 0; i < 16 * 16; ++i)
        reinterpret_cast<DWORD*>(bits)[i] = 0xFF00C800;
    IconImageHandle image;
    image.SetBitmap(bitmap);
    CTKPImageManager* manager = new CTKPImageManager();
    ASSERT_TRUE(manager->SetIcon(image, 5));
    // Looks up the 16-pixel icon stored under id 5.
    CTKPImageManagerIcon* icon = manager->FindIcon(5, 16);
    tip.SendMessage(TKP_TTM_SETICON, 0, reinterpret_cast<LPARAM>(icon));
    // Ends the manager while the tip still points at one of its icons.
    manager->InternalRelease();
    EXPECT_EQ(icon, tip.GetIcon());
    EXPECT_EQ(nullptr, icon->GetIconSet()) << "the dead set is not reachable from the icon";

    tip.SetWindowPos(nullptr, 0, 0, 80, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // White background, so only icon pixels read as green.
    DibCanvas canvas(80, 40, RGB(255, 255, 255));
    tip.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Hdc()), PRF_CLIENT);
    int iconPixels = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x)
            iconPixels += canvas.Pixel(x, y) == green;
    // Exactly 16 x 16 green pixels: the whole icon is drawn once.
    EXPECT_EQ(16 * 16, iconPixels);
    // An lParam of 0 clears the tip's icon.
    tip.SendMessage(TKP_TTM_SETICON, 0, 0);
    EXPECT_EQ(nullptr, tip.GetIcon());
}

TEST_F(ToolTipTest, LooksPaintTheirBackgroundAndBorder)
{
    // The plain look uses the colours set on the context; the Office 2007 look keeps its own grey
    // border and white inside whatever is set.
    static const struct {
        int style;
        COLORREF border;
        COLORREF inside;
    } kLooks[] = {
        {CTKPToolTipContext::stylePlain, RGB(0, 0, 0), RGB(10, 200, 30)},
        {CTKPToolTipContext::styleOffice2007, 0x767676, RGB(255, 255, 255)},
    };
    for (const auto& look : kLooks) {
        CTKPToolTipContext context;
        context.SetStyle(look.style);
        context.SetTipBkColor(RGB(10, 200, 30));
        context.SetTipTextColor(RGB(0, 0, 255));
        MSG move = At(WM_MOUSEMOVE, 10, 10);
        context.TrackToolTip(&m_owner, &move);
        CTKPToolTipContextToolTip* tip = ToolkitTip(context);
        ASSERT_NE(nullptr, tip);
        tip->SetWindowPos(nullptr, 0, 0, 80, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        DibCanvas canvas(80, 30);
        tip->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc().m_hDC), PRF_CLIENT);
        EXPECT_EQ(look.border, canvas.Pixel(0, 0)) << look.style;
        EXPECT_EQ(look.border, canvas.Pixel(79, 29)) << look.style;
        // (75, 1) lies just inside the top right border; a tolerance of 3 allows for small colour
        // drift.
        EXPECT_TRUE(Near(look.inside, canvas.Pixel(75, 1), 3)) << look.style << ": " << std::hex << canvas.Pixel(75, 1);
    }
}

// The Office 2007 look takes its colours from the store's "Window" section when it has them.
TEST_F(ToolTipTest, Office2007LookReadsItsColoursFromTheStore)
{
    CTKPOffice2007Images* store = GetOffice2007Images();
    // The process-wide store stands on this program with no text name, as the other tests
    // expect it; it goes back to that however the test ends.
    const HMODULE previous = store->GetHandle();
    ASSERT_EQ(::GetModuleHandleW(nullptr), previous);
    const CString borderBefore = store->GetIniValue(L"Window", L"TooltipBorder");
    // Declared outside the block so the picture outlives the context and the restore.
    DibCanvas canvas(80, 30);
    {
        // Runs on leaving the block, including an early return from a failed ASSERT, so the store
        // goes back to the program module with no text name.
        const CScopeExit restore([store] { store->SetHandle(::GetModuleHandleW(nullptr)); });
        // Points the store at the test's resource of that name, whose Window section gives the
        // colours checked below.
        ASSERT_TRUE(store->SetHandle(::GetModuleHandleW(nullptr), L"OFFICE2007TIPS_INI"));
        CTKPToolTipContext context;
        context.SetStyle(CTKPToolTipContext::styleOffice2007);
        MSG move = At(WM_MOUSEMOVE, 10, 10);
        context.TrackToolTip(&m_owner, &move);
        CTKPToolTipContextToolTip* tip = ToolkitTip(context);
        ASSERT_NE(nullptr, tip);
        tip->SetWindowPos(nullptr, 0, 0, 80, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        tip->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc().m_hDC), PRF_CLIENT);
    }
    EXPECT_EQ(previous, store->GetHandle());
    EXPECT_EQ(borderBefore, store->GetIniValue(L"Window", L"TooltipBorder")) << "the store reads its own text again";
    EXPECT_EQ(RGB(10, 20, 30), canvas.Pixel(0, 0));
    EXPECT_EQ(RGB(10, 20, 30), canvas.Pixel(79, 29));
    // The top and bottom inside rows get different colours, so each is checked with its own
    // tolerance.
    EXPECT_TRUE(Near(RGB(250, 240, 230), canvas.Pixel(40, 1), 3)) << std::hex << canvas.Pixel(40, 1);
    EXPECT_TRUE(Near(RGB(200, 210, 220), canvas.Pixel(40, 28), 4)) << std::hex << canvas.Pixel(40, 28);
}

}  // namespace

namespace {

// Shows the owner's tool 1 through a context of the given look and answers the tip's size.
CSize ShownTipSize(ToolOwner& owner, int style, LPCWSTR text, DibCanvas* canvas = nullptr)
{
    CTKPToolTipContext context;
    context.SetStyle(style);
    context.SetTipTextColor(RGB(0, 0, 255));
    // The owner's tool 1 shows this text, since the hit test hands m_text to the record.
    owner.m_text = text;
    POINT pt = {10, 5};
    ::ClientToScreen(owner.m_hWnd, &pt);
    FakeCursor cursor; // the tip checks where the pointer is before it shows
    cursor.at = pt;
    MSG move = {owner.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, 5), 0, pt};
    context.TrackToolTip(&owner, &move);
    auto* tip = dynamic_cast<CTKPToolTipContextToolTip*>(context.GetToolTip());
    // 0 x 0 means the look uses no toolkit tip, or the tip never showed in 3000 ms; callers assert
    // sizes above 0.
    if (tip == nullptr)
        return CSize(0, 0);
    tip->SendMessage(TTM_ACTIVATE, TRUE, 0);
    tip->RelayEvent(move);
    if (!testsupport::PumpUntil([&] { return tip->GetShownTool() != nullptr; }, 3000))
        return CSize(0, 0);
    RECT rect;
    tip->GetWindowRect(&rect);
    if (canvas != nullptr)
        tip->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas->Hdc()), PRF_CLIENT);
    return CSize(rect.right - rect.left, rect.bottom - rect.top);
}

TEST_F(ToolTipTest, RichTextLookRendersTheRtfNotItsSource)
{
    const wchar_t rtf[] = L"{\\rtf1\\ansi\\deff0 {\\b XX} XX}";
    // The plain tip shows the RTF source as text, so its width measures the control words too.
    const CSize plain = ShownTipSize(m_owner, CTKPToolTipContext::stylePlain, rtf);
    DibCanvas canvas(300, 100, RGB(255, 255, 255));
    const CSize rich = ShownTipSize(m_owner, CTKPToolTipContext::styleRichText, rtf, &canvas);
    ASSERT_GT(plain.cx, 0);
    ASSERT_GT(rich.cx, 0);
    EXPECT_LT(rich.cx, plain.cx) << "the control words are not shown";
    int blue = 0;
    // Counts pixels near the text colour RGB(0, 0, 255): blue above 150 and red below 100.
    for (int y = 0; y < rich.cy; ++y)
        for (int x = 0; x < rich.cx; ++x)
            blue += GetBValue(canvas.Pixel(x, y)) > 150 && GetRValue(canvas.Pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(blue, 0) << "the text is drawn in the text colour";
}

}  // namespace

namespace {

TEST_F(ToolTipTest, StandardAndBalloonStylesUseTheCommonControlsTooltip)
{
    static const struct {
        int style;
        bool balloon;
    } kCases[] = {{CTKPToolTipContext::styleStandard, false}, {CTKPToolTipContext::styleBalloon, true}};
    for (const auto& c : kCases) {
        CTKPToolTipContext context;
        context.SetStyle(c.style);
        MSG move = At(WM_MOUSEMOVE, 10, 10);
        context.TrackToolTip(&m_owner, &move);
        CWnd* tip = context.GetToolTip();
        ASSERT_NE(nullptr, tip);
        WCHAR className[64] = {};
        GetClassNameW(tip->m_hWnd, className, 64);
        // Class names compare without case.
        EXPECT_EQ(0, _wcsicmp(TOOLTIPS_CLASSW, className));
        EXPECT_EQ(c.balloon, (tip->GetStyle() & TTS_BALLOON) != 0);
        EXPECT_EQ(1, tip->SendMessage(TTM_GETTOOLCOUNT, 0, 0));
        MSG other = At(WM_MOUSEMOVE, 60, 10);
        // Moving onto tool 2 replaces tool 1, so the count stays 1.
        context.TrackToolTip(&m_owner, &other);
        EXPECT_EQ(1, tip->SendMessage(TTM_GETTOOLCOUNT, 0, 0)) << "the old tool goes when the next comes";
        MSG outside = At(WM_MOUSEMOVE, 10, 49);
        // lParam still says (10, 49) inside the owner, but pt is moved 100 pixels down; the count
        // drops to 0, so tracking goes by pt.
        outside.pt.y += 100;
        context.TrackToolTip(&m_owner, &outside);
        EXPECT_EQ(0, tip->SendMessage(TTM_GETTOOLCOUNT, 0, 0));
    }
}

}  // namespace
