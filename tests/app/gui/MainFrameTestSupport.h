#pragma once
// The main-frame tests' helpers and fixtures: a worker that selects, the frame's pane moves,
// and the frames laid out or shown at a chosen size.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "AppCommands.h"
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "NEalControl.h"
#include "AppGuiScratch.h"
#include "MainWindowFixture.h"
#include "CChildFrame.h"
#include "CGraphControl.h"
#include "DriveInfo.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewUnallocated.h"
#include "CMainFrame.h"
#include "CReportView.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPTaskPanelGroupItem.h"
#include "CTrellisApp.h"
#include "CTKPCommandBar.h"
#include "CTKPCommandBars.h"
#include "CTKPControl.h"
#include "CTKPControls.h"
#include "CTKPCustomizeSheet.h"
#include "CTKPImageManager.h"
#include "MessageBoxRecorder.h"
#include "ModalScript.h"
#include "MessagePump.h"
#include "NEal.h"
#include "ResourceLoader.h"
#include "TKPTaskPanelDefs.h"
#include "QuonrsIds.h"
#include "DiskCommandMasks.h"

namespace mainframetest {

inline DWORD WINAPI SelectFromWorker(LPVOID)
{
    RefreshReportViewAndSelect(0x00010001);
    return 0;
}

} // namespace mainframetest

using MainFrameTest = MainWindowFixture;

namespace mainframetest {

// Moves and resizes of the windows of one class while the hook is set (this thread's windows).
struct PaneMoves {
    static HHOOK hook;
    static const wchar_t* className;
    static int count;
    static RECT last;
    static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (code == HC_ACTION && message->message == WM_WINDOWPOSCHANGED) {
            const auto* position = reinterpret_cast<const WINDOWPOS*>(message->lParam);
            wchar_t name[64] = {};
            ::GetClassNameW(message->hwnd, name, 64);
            if (wcscmp(name, className) == 0
                && (position->flags & (SWP_NOSIZE | SWP_NOMOVE)) != (SWP_NOSIZE | SWP_NOMOVE)) {
                ++count;
                ::GetWindowRect(message->hwnd, &last);
            }
        }
        return ::CallNextHookEx(hook, code, wParam, lParam);
    }
};

inline HHOOK PaneMoves::hook = nullptr;

inline const wchar_t* PaneMoves::className = L"TKPTaskPanel";

inline int PaneMoves::count = 0;

inline RECT PaneMoves::last = {};

// The frame made and shown with the side panel's moves counted.
class FrameLayoutTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        PaneMoves::count = 0;
        PaneMoves::hook = ::SetWindowsHookExW(WH_CALLWNDPROCRET, &PaneMoves::Watch, nullptr, ::GetCurrentThreadId());
        ASSERT_NE(nullptr, PaneMoves::hook);
        MainWindowFixture::SetUp();
        ::UnhookWindowsHookEx(PaneMoves::hook);
        PaneMoves::hook = nullptr;
    }
};

const wchar_t kPlacementTestKey[] = L"HalvarMainFrameTest";

inline bool PlacementSaved()
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\HalvarMainFrameTest\\Halvar Calder\\Settings", 0, KEY_READ, &key)
        != ERROR_SUCCESS)
        return false;
    const bool found = ::RegQueryValueExW(key, L"Placement", nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    ::RegCloseKey(key);
    return found;
}

// Counts the frame's layout passes while it lives: each pass asks every bar for its place with
// WM_SIZEPARENT, the status bar among them.
class LayoutPasses {
public:
    explicit LayoutPasses(HWND statusBar)
    {
        s_bar = statusBar;
        s_count = 0;
        m_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &Watch, nullptr, ::GetCurrentThreadId());
    }
    ~LayoutPasses()
    {
        ::UnhookWindowsHookEx(m_hook);
        s_bar = nullptr;
    }
    LayoutPasses(const LayoutPasses&) = delete;
    LayoutPasses& operator=(const LayoutPasses&) = delete;
    int Count() const { return s_count; }

private:
    static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && message->hwnd == s_bar && message->message == WM_SIZEPARENT)
            ++s_count;
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static HWND s_bar;
    static int s_count;
    HHOOK m_hook = nullptr;
};

inline HWND LayoutPasses::s_bar = nullptr;

inline int LayoutPasses::s_count = 0;

// The frame made and not yet shown, as the program has it before ActivateFrame; no placement saved.
class FrameShowTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        m_showFrame = false;
        MainWindowFixture::SetUp();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HalvarMainFrameTest");
        m_app.SetRegistryKey(kPlacementTestKey);
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HalvarMainFrameTest");
    }
    void ExpectLaidOutAtANewSize(int showCommand)
    {
        CRect made;
        m_frame->GetClientRect(&made);
        int passes = -1;
        {
            LayoutPasses counted(m_frame->StatusBar().GetSafeHwnd());
            m_frame->ActivateFrame(showCommand);
            passes = counted.Count();
        }
        EXPECT_GE(passes, 1);
        CRect shown;
        m_frame->GetClientRect(&shown);
        ASSERT_NE(made.Size(), shown.Size());
        EXPECT_EQ(shown.bottom, StatusBarPlace().bottom);
        EXPECT_EQ(shown.right, StatusBarPlace().right);
    }
    // The status bar's rectangle in the frame's client coordinates.
    CRect StatusBarPlace()
    {
        CRect place;
        m_frame->StatusBar().GetWindowRect(&place);
        m_frame->ScreenToClient(&place);
        return place;
    }
};

// Holds the report view's destruction at the step the frame's closing reaches it: the view has
// handled WM_DESTROY, its window is still there. A worker then changes report rows, and this
// thread handles what the worker sends it until the worker has ended.
struct HeldReportDestroy {
    CAppDiskMapShell* shell = nullptr;
    PartInfo info;
    WNDPROC viewProc = nullptr;
    bool workerEnded = false;
    int rowsAfter = -1;
};

inline HeldReportDestroy* g_heldDestroy = nullptr;

inline LRESULT CALLBACK HoldingReportProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    HeldReportDestroy* held = g_heldDestroy;
    const LRESULT result = ::CallWindowProcW(held->viewProc, hwnd, message, wParam, lParam);
    if (message != WM_DESTROY)
        return result;
    HANDLE worker = ::CreateThread(
        nullptr, 0,
        [](LPVOID param) WINAPI -> DWORD {
            auto* h = static_cast<HeldReportDestroy*>(param);
            h->shell->AddReportRowIfMissing(h->info);
            h->shell->UpdateReportRows(h->info.m_id, h->info);
            return 0;
        },
        held, 0, nullptr);
    while (::MsgWaitForMultipleObjects(1, &worker, FALSE, 5000, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
        MSG msg;
        ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    held->workerEnded = ::WaitForSingleObject(worker, 0) == WAIT_OBJECT_0;
    ::CloseHandle(worker);
    held->rowsAfter = static_cast<int>(::SendMessageW(hwnd, LVM_GETITEMCOUNT, 0, 0));
    return result;
}

// Records which properties the map asked to show, from whichever thread it asks.
class PropertiesRecorder : public hvdv::CDiskMapDialogs {
public:
    void ShowDriveProperties(const hvdv::DrivePropertiesRequest&) override { Note(L"drive"); }
    void ShowVolumeProperties(const hvdv::VolumePropertiesRequest&) override { Note(L"volume"); }
    std::vector<std::wstring> Shown()
    {
        CSingleLock lock(&m_lock, TRUE);
        return m_shown;
    }

private:
    void Note(const wchar_t* what)
    {
        CSingleLock lock(&m_lock, TRUE);
        m_shown.push_back(what);
    }
    CCriticalSection m_lock;
    std::vector<std::wstring> m_shown;
};

struct Slice {
    float value;
    DWORD colour;
    DWORD edge;
    bool operator==(const Slice& other) const
    {
        return value == other.value && colour == other.colour && edge == other.edge;
    }
};

inline std::vector<Slice> ChartSlices(CMainFrame& frame)
{
    std::vector<Slice> slices;
    auto* chart
        = dynamic_cast<CGraphControl*>(CWnd::FromHandlePermanent(frame.TaskPanel().GetDlgItem(1)->GetSafeHwnd()));
    if (chart == nullptr)
        return slices;
    for (int i = 0; i < chart->Items().GetCount(); ++i) {
        const CGraphItem* item = chart->Items().GetAt(i);
        slices.push_back({item->m_value, item->m_topColor, item->m_sideColor});
    }
    return slices;
}

// Whether the window or one of its descendants waits for a paint.
inline bool WaitsForPaint(HWND window)
{
    if (::GetUpdateRect(window, nullptr, FALSE))
        return true;
    for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        if (WaitsForPaint(child))
            return true;
    return false;
}

// Counts the sent messages of a kind that `root` and the windows below it are given while it
// lives, on this thread.
class MessageCounter {
public:
    MessageCounter(HWND root, std::vector<UINT> messages)
    {
        s_root = root;
        s_messages = std::move(messages);
        s_count = 0;
        m_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &Hook, nullptr, ::GetCurrentThreadId());
    }
    ~MessageCounter()
    {
        if (m_hook != nullptr)
            ::UnhookWindowsHookEx(m_hook);
        s_root = nullptr;
    }
    MessageCounter(const MessageCounter&) = delete;
    MessageCounter& operator=(const MessageCounter&) = delete;
    bool Hooked() const { return m_hook != nullptr; }
    static int Count() { return s_count; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && message != nullptr && s_root != nullptr
            && std::find(s_messages.begin(), s_messages.end(), message->message) != s_messages.end()
            && (message->hwnd == s_root || ::IsChild(s_root, message->hwnd)))
            ++s_count;
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK m_hook = nullptr;
    static HWND s_root;
    static std::vector<UINT> s_messages;
    static int s_count;
};

inline HWND MessageCounter::s_root = nullptr;

inline std::vector<UINT> MessageCounter::s_messages;

inline int MessageCounter::s_count = 0;

} // namespace mainframetest
