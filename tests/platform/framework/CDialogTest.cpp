#include "CDialog.h"
#include "CModalInputLink.h"
#include "DisplayKeys.h"
#include "FrameTestSupport.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

using frametest::DialogTemplate;

DialogTemplate SmallTemplate()
{
    DialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 160, 80, L"Test");
    t.Add(IDOK, DialogTemplate::Button, BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 50, 50, 14, L"OK");
    t.Add(IDCANCEL, DialogTemplate::Button, BS_PUSHBUTTON | WS_TABSTOP, 70, 50, 50, 14, L"Cancel");
    t.Add(1000, DialogTemplate::Edit, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 10, 10, 100, 14, L"");
    return t;
}

// Records the order of its start-up calls and ends itself as scripted.
class ScriptedDialog : public CDialog
{
public:
    enum Ending { EndOnKickIdle, PressOkOnKickIdle, PressCancelOnKickIdle, EndInInitDialog };
    explicit ScriptedDialog(Ending ending) : m_ending(ending) {}

    std::string calls;
    int kickIdles = 0;
    HWND hOwnerSeen = nullptr;
    BOOL ownerEnabledSeen = TRUE;

protected:
    void OnSetFont(CFont* pFont) override
    {
        calls += pFont != nullptr ? "font," : "nullfont,";
        CDialog::OnSetFont(pFont);
    }
    BOOL OnInitDialog() override
    {
        calls += "init,";
        hOwnerSeen = ::GetWindow(m_hWnd, GW_OWNER);
        ownerEnabledSeen = ::IsWindowEnabled(hOwnerSeen);
        if (m_ending == EndInInitDialog)
            EndDialog(42);
        return CDialog::OnInitDialog();
    }
    void OnOK() override
    {
        calls += "ok,";
        CDialog::OnOK();
    }
    void OnCancel() override
    {
        calls += "cancel,";
        CDialog::OnCancel();
    }
    LRESULT OnKickIdle(WPARAM, LPARAM)
    {
        if (kickIdles++ > 0)
            return FALSE;
        switch (m_ending)
        {
        case EndOnKickIdle: EndDialog(7); break;
        case PressOkOnKickIdle: PostMessage(WM_COMMAND, IDOK); break;
        case PressCancelOnKickIdle: PostMessage(WM_COMMAND, IDCANCEL); break;
        case EndInInitDialog: break;
        }
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()

private:
    Ending m_ending;
};
BEGIN_MESSAGE_MAP(ScriptedDialog, CDialog)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

TEST(CDialogTest, ModalEndingsGiveTheirResults)
{
    struct Case
    {
        ScriptedDialog::Ending ending;
        INT_PTR result;
        const char* calls;
    };
    static const Case cases[] = {
        {ScriptedDialog::EndOnKickIdle, 7, "font,init,"},
        {ScriptedDialog::PressOkOnKickIdle, IDOK, "font,init,ok,"},
        {ScriptedDialog::PressCancelOnKickIdle, IDCANCEL, "font,init,cancel,"},
        {ScriptedDialog::EndInInitDialog, 42, "font,init,"},
    };
    const DialogTemplate t = SmallTemplate();
    for (const Case& c : cases)
    {
        ScriptedDialog dlg(c.ending);
        ASSERT_TRUE(dlg.InitModalIndirect(t.Get()));
        EXPECT_EQ(c.result, dlg.DoModal());
        EXPECT_EQ(c.calls, dlg.calls);
        EXPECT_EQ(nullptr, dlg.GetSafeHwnd());
    }
}

// The frame counts pre-translation calls made on threads other than its own.
class WatchedFrame : public CWnd
{
public:
    std::atomic<int> foreignPreTranslates{0};
    DWORD ownThread = ::GetCurrentThreadId();
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (::GetCurrentThreadId() != ownThread)
            ++foreignPreTranslates;
        return CWnd::PreTranslateMessage(pMsg);
    }
};

struct WorkerRun
{
    HWND hFrame;
    LPCDLGTEMPLATE lpTemplate;
    INT_PTR result = 0;
    HWND hOwnerSeen = nullptr;
    BOOL ownerEnabledSeen = TRUE;
    int kickIdles = 0;
};

// A raw thread, as the program's workers are: no frame-work thread object.
DWORD WINAPI RunDialogOnWorker(void* p)
{
    auto* run = static_cast<WorkerRun*>(p);
    CWnd* pOwner = CWnd::FromHandle(run->hFrame);
    ScriptedDialog dlg(ScriptedDialog::PressOkOnKickIdle);
    dlg.InitModalIndirect(run->lpTemplate, pOwner);
    // A key for the edit goes through the worker's pre-translation while the dialog runs.
    run->result = dlg.DoModal();
    run->hOwnerSeen = dlg.hOwnerSeen;
    run->ownerEnabledSeen = dlg.ownerEnabledSeen;
    run->kickIdles = dlg.kickIdles;
    return 0;
}

TEST(CDialogTest, ModalOnWorkerThreadDisablesTheOtherThreadsFrame)
{
    auto frame = std::make_unique<WatchedFrame>();
    WatchedFrame* pFrame = frame.get();
    ASSERT_TRUE(pFrame->CreateEx(0, AfxDefaultFrameOrViewClass(), L"main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    HWND hFrame = pFrame->GetSafeHwnd();
    pFrame->ShowWindow(SW_SHOWNA);

    const DialogTemplate t = SmallTemplate();
    WorkerRun run{hFrame, t.Get()};
    HANDLE hThread = ::CreateThread(nullptr, 0, RunDialogOnWorker, &run, 0, nullptr);
    ASSERT_NE(nullptr, hThread);
    // The frame's thread keeps pumping: the worker's EnableWindow calls are sent to it.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return ::WaitForSingleObject(hThread, 0) == WAIT_OBJECT_0; }, 10000));
    ::CloseHandle(hThread);

    EXPECT_EQ(IDOK, run.result);
    EXPECT_EQ(hFrame, run.hOwnerSeen);
    EXPECT_FALSE(run.ownerEnabledSeen);
    EXPECT_GE(run.kickIdles, 1);
    EXPECT_TRUE(::IsWindowEnabled(hFrame));
    EXPECT_EQ(0, pFrame->foreignPreTranslates.load());
    ::DestroyWindow(hFrame);
}

TEST(CDialogTest, ModelessDialogFromMemoryTemplate)
{
    const DialogTemplate t = SmallTemplate();
    ScriptedDialog dlg(ScriptedDialog::EndOnKickIdle);
    ASSERT_TRUE(dlg.CreateIndirect(t.Get()));
    EXPECT_EQ("font,init,", dlg.calls);
    EXPECT_EQ(&dlg, CWnd::FromHandlePermanent(dlg.GetSafeHwnd()));
    EXPECT_NE(nullptr, ::GetDlgItem(dlg.GetSafeHwnd(), 1000));
    dlg.DestroyWindow();
    EXPECT_EQ(nullptr, dlg.GetSafeHwnd());
}

TEST(CDialogTest, MissingResourceTemplateFailsTheModalRun)
{
    CDialog dlg(4711);
    EXPECT_EQ(-1, dlg.DoModal());
}

} // namespace

namespace {

// A dialog on a second thread that reports when it shows and what its edit holds at the end.
struct KeyedRun
{
    HWND hFrame = nullptr;
    LPCDLGTEMPLATE lpTemplate = nullptr;
    HANDLE hShown = nullptr;
    HWND hDialog = nullptr;
    INT_PTR result = 0;
    std::wstring typed;
};

class KeyedDialog : public CDialog
{
public:
    explicit KeyedDialog(KeyedRun& run) : m_run(run) {}

protected:
    LRESULT OnKickIdle(WPARAM, LPARAM)
    {
        if (m_run.hDialog == nullptr && IsWindowVisible())
        {
            m_run.hDialog = m_hWnd;
            ::SetEvent(m_run.hShown);
        }
        return FALSE;
    }
    void OnCancel() override
    {
        wchar_t text[64] = {};
        ::GetDlgItemTextW(m_hWnd, 1000, text, 64);
        m_run.typed = text;
        CDialog::OnCancel();
    }
    DECLARE_MESSAGE_MAP()

private:
    KeyedRun& m_run;
};
BEGIN_MESSAGE_MAP(KeyedDialog, CDialog)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

DWORD WINAPI RunKeyedDialog(void* p)
{
    auto* run = static_cast<KeyedRun*>(p);
    KeyedDialog dlg(*run);
    dlg.InitModalIndirect(run->lpTemplate, CWnd::FromHandle(run->hFrame));
    run->result = dlg.DoModal();
    return 0;
}

} // namespace

// The program's operations open their dialogs on worker threads, owned by the main frame.
TEST(CDialogTest, ModalOnWorkerThreadIsActiveFocusedAndTakesTheKeyboard)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxDefaultFrameOrViewClass(), L"main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    HWND hFrame = frame.GetSafeHwnd();
    frame.ShowWindow(SW_SHOW);
    ::SetForegroundWindow(hFrame);
    testsupport::PumpMessages();

    DialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 160, 80, L"Keys");
    t.Add(1000, DialogTemplate::Edit, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 10, 10, 100, 14, L"");
    t.Add(IDOK, DialogTemplate::Button, BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 50, 50, 14, L"OK");
    t.Add(IDCANCEL, DialogTemplate::Button, BS_PUSHBUTTON | WS_TABSTOP, 70, 50, 50, 14, L"Cancel");
    KeyedRun run;
    run.hFrame = hFrame;
    run.lpTemplate = t.Get();
    run.hShown = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD dwThread = 0;
    HANDLE hThread = ::CreateThread(nullptr, 0, RunKeyedDialog, &run, 0, &dwThread);
    ASSERT_NE(nullptr, hThread);
    auto threadEnded = [&] { return ::WaitForSingleObject(hThread, 0) == WAIT_OBJECT_0; };
    ASSERT_TRUE(testsupport::PumpUntil([&] { return ::WaitForSingleObject(run.hShown, 0) == WAIT_OBJECT_0; }, 10000));
    testsupport::PumpMessages();

    // Active, in front, the focus on its first control.
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetGUIThreadInfo(dwThread, &info));
    EXPECT_EQ(run.hDialog, info.hwndActive);
    EXPECT_EQ(::GetDlgItem(run.hDialog, 1000), info.hwndFocus);
    EXPECT_EQ(run.hDialog, ::GetForegroundWindow());

    // Typed keys reach the edit; Escape cancels. They arrive where the display sends them: at
    // the disabled owner.
    testsupport::PressKeysAt(hFrame, {'A', 'B', VK_ESCAPE});
    const bool ended = testsupport::PumpUntil(threadEnded, 5000);
    if (!ended)
        ::PostMessageW(run.hDialog, WM_COMMAND, IDCANCEL, 0);
    testsupport::PumpUntil(threadEnded, 5000);
    ::CloseHandle(hThread);
    ::CloseHandle(run.hShown);
    EXPECT_TRUE(ended);
    EXPECT_EQ(IDCANCEL, run.result);
    EXPECT_EQ(L"ab", run.typed);
    // The owner is active again, on its own thread.
    EXPECT_TRUE(::IsWindowEnabled(hFrame));
    EXPECT_EQ(hFrame, ::GetActiveWindow());
    frame.DestroyWindow();
}

namespace {

// What a worker sees of the input it shares with the frame's thread at each step of nested links.
struct NestedLinkRun
{
    HWND hFrame = nullptr;
    HWND activeOuter = nullptr;
    HWND activeAfterInner = nullptr;
    HWND activeAfterOuter = nullptr;
};

DWORD WINAPI LinkTwiceOnWorker(void* p)
{
    auto* run = static_cast<NestedLinkRun*>(p);
    {
        CModalInputLink outer(run->hFrame);
        run->activeOuter = ::GetActiveWindow();
        {
            CModalInputLink inner(run->hFrame);
        }
        run->activeAfterInner = ::GetActiveWindow();
    }
    run->activeAfterOuter = ::GetActiveWindow();
    return 0;
}

} // namespace

// A dialog opened from a worker's linked dialog links the same two threads again; its end
// leaves them joined for the outer dialog, whose own end separates them.
TEST(CDialogTest, NestedInputLinksKeepTheThreadsJoinedUntilTheOuterOneEnds)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxDefaultFrameOrViewClass(), L"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                               300, 200, nullptr, nullptr));
    HWND hFrame = frame.GetSafeHwnd();
    ::SetForegroundWindow(hFrame);
    ::SetActiveWindow(hFrame);
    testsupport::PumpMessages();
    ASSERT_EQ(hFrame, ::GetActiveWindow());

    NestedLinkRun run;
    run.hFrame = hFrame;
    HANDLE hThread = ::CreateThread(nullptr, 0, LinkTwiceOnWorker, &run, 0, nullptr);
    ASSERT_NE(nullptr, hThread);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return ::WaitForSingleObject(hThread, 0) == WAIT_OBJECT_0; }, 10000));
    ::CloseHandle(hThread);

    EXPECT_EQ(hFrame, run.activeOuter);
    EXPECT_EQ(hFrame, run.activeAfterInner);
    EXPECT_EQ(nullptr, run.activeAfterOuter);
    frame.DestroyWindow();
}

namespace {

DWORD WINAPI LinkOnceOnWorker(void* p)
{
    CModalInputLink link(*static_cast<HWND*>(p));
    return 0;
}

} // namespace

// A worker's dialog has ended, and the display's late note that the frame lost the focus to it
// left no window in front: the frame's own thread, told of the end, takes the foreground back
// and gives the focus to the window inside the frame that had it.
TEST(CDialogTest, AnOwnerOfAnotherThreadTakesTheForegroundBackWhenAWorkersDialogEnds)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxDefaultFrameOrViewClass(), L"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                               200, nullptr, nullptr));
    HWND hFrame = frame.GetSafeHwnd();
    HWND hEdit
        = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, hFrame, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hEdit);
    ::SetForegroundWindow(hFrame);
    ::SetFocus(hEdit);
    testsupport::PumpMessages();
    ASSERT_EQ(hEdit, ::GetFocus());

    struct Case {
        const char* name;
        bool nothingInFront;
    };
    const Case cases[] = {{"nothing in front", true}, {"the frame in front", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::SetForegroundWindow(hFrame);
        ::SetFocus(hEdit);
        testsupport::PumpMessages();
        HANDLE hThread = ::CreateThread(nullptr, 0, LinkOnceOnWorker, &hFrame, 0, nullptr);
        ASSERT_NE(nullptr, hThread);
        ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hThread, 10000));
        ::CloseHandle(hThread);
        // What the display's late note does, before the frame's thread reads the link's end.
        if (c.nothingInFront)
            ::SetForegroundWindow(::GetDesktopWindow());
        testsupport::PumpUntil([&] { return ::GetForegroundWindow() == hFrame && ::GetFocus() == hEdit; }, 3000);
        EXPECT_EQ(hFrame, ::GetForegroundWindow());
        EXPECT_EQ(hEdit, ::GetFocus());
    }
    frame.DestroyWindow();
}
