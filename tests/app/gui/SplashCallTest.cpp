// The splash call: the library is taken from the folder of the record's module, checked for
// version 1.0.0 and its export called with the record; every failure is silent.
#include <gtest/gtest.h>
#include <atomic>
#include <cstring>
#include "AppGuiScratch.h"
#include "CWindowsStartup.h"
#include "HvsuSplashRecord.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "ResourceLoader.h"
#include "SplashCall.h"

namespace {

class SplashCallTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_anchor = LoadLibraryW(m_folder.CopyFixture(L"fixture_anchor", L"anchor.dll").c_str());
        ASSERT_NE(nullptr, m_anchor);
        std::memset(&m_record, 0, sizeof(m_record));
        m_record.hInstance = m_anchor;
        m_record.hOwner = GetDesktopWindow();
        wcscpy(m_record.productName, L"Halvar Calder");
        wcscpy(m_record.resourceLibrary, L"QUONSURS.DLL");
        m_record.resourceVersion[0] = 0x01000002;
        m_record.showTimeMs = 8000;
        m_record.productVersion[0] = 0x030000C7;
        m_record.fontHeight = -11;
    }
    void TearDown() override
    {
        if (m_anchor)
            FreeLibrary(m_anchor);
    }
    ScratchFolder m_folder;
    testsupport::MessageBoxRecorder m_boxes;
    HMODULE m_anchor = nullptr;
    HvsuSplashRecord m_record;
};

} // namespace

TEST_F(SplashCallTest, StubReceivesTheRecordAndItsAnswerPassesThrough)
{
    const std::wstring path = m_folder.CopyFixture(L"fixture_splash_stub", L"HVSU.DLL");
    EXPECT_EQ(7, ShowSplash(&m_record));
    EXPECT_EQ(static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(&m_record)), m_record.result);
    // Released after the call.
    EXPECT_EQ(nullptr, GetModuleHandleW(path.c_str()));

    m_record.fontHeight = -12;
    EXPECT_EQ(3, ShowSplash(&m_record));
}

TEST_F(SplashCallTest, FailuresGiveZeroWithoutABox)
{
    struct Row
    {
        const wchar_t* fixture; // null: no splash library at all
        const char* name;
    };
    static const Row rows[] = {
        {nullptr, "missing library"},
        {L"fixture_splash_stub_v101", "wrong version"},
        {L"fixture_splash_noexport", "missing export"},
    };
    for (const Row& row : rows) {
        ScratchFolder folder;
        HMODULE anchor = LoadLibraryW(folder.CopyFixture(L"fixture_anchor", L"anchor.dll").c_str());
        ASSERT_NE(nullptr, anchor);
        if (row.fixture)
            folder.CopyFixture(row.fixture, L"HVSU.DLL");
        m_record.hInstance = anchor;
        m_record.result = 0;
        EXPECT_EQ(0, ShowSplash(&m_record)) << row.name;
        EXPECT_EQ(0u, m_record.result) << row.name;
        FreeLibrary(anchor);
    }
    EXPECT_EQ(0, ShowSplash(nullptr));
    EXPECT_EQ(0u, m_boxes.Count());
}

namespace {

BOOL CALLBACK FindSplashWindow(HWND window, LPARAM param)
{
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    if (process == ::GetCurrentProcessId() && wcscmp(className, HVSU_SPLASH_CLASS) == 0) {
        *reinterpret_cast<HWND*>(param) = window;
        return FALSE;
    }
    return TRUE;
}

HWND SplashOfThisProcess()
{
    HWND found = nullptr;
    ::EnumWindows(&FindSplashWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

using testsupport::PumpUntil;

const DWORD kSplashAppearsMs = 10000;
// Far below the splash's own show time (8 s): only the signal can close it this soon.
const DWORD kClosesAtTheSignalMs = 2000;

} // namespace

TEST(SplashThread, TheSplashClosesAtTheStartSignal)
{
    // The program's own splash library and picture library lie beside the test.
    CWindowsStartup startup;
    startup.StartSplashThread();
    ASSERT_TRUE(PumpUntil([] { return SplashOfThisProcess() != nullptr; }, kSplashAppearsMs));
    CWindowsStartup::CloseSplash();
    EXPECT_TRUE(PumpUntil([] { return SplashOfThisProcess() == nullptr; }, kClosesAtTheSignalMs));
    // The splash thread ends with it; no splash is left to signal.
    EXPECT_TRUE(PumpUntil([] { return CWindowsStartup::SplashWindow() == nullptr; }, kSplashAppearsMs));
}

namespace {

// The splash window of this process as it is made, seen through a window event hook for the
// whole process (a splash told to close as it is made may live too short a time for a search of
// the windows to find it).
class SplashWatch
{
public:
    SplashWatch()
    {
        s_made = nullptr;
        // In context: called on the splash thread as the window is made, while its class can
        // still be read.
        m_hook = ::SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE, ::GetModuleHandleW(nullptr), &OnEvent,
                                   ::GetCurrentProcessId(), 0, WINEVENT_INCONTEXT);
    }
    ~SplashWatch()
    {
        if (m_hook)
            ::UnhookWinEvent(m_hook);
    }
    SplashWatch(const SplashWatch&) = delete;
    SplashWatch& operator=(const SplashWatch&) = delete;

    bool Hooked() const { return m_hook != nullptr; }
    static bool Made() { return s_made.load() != nullptr; }
    // The window made is gone.
    static bool Destroyed() { return Made() && !::IsWindow(s_made.load()); }

private:
    static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
    {
        if (event != EVENT_OBJECT_CREATE || object != OBJID_WINDOW || child != CHILDID_SELF || window == nullptr)
            return;
        wchar_t className[64] = {};
        ::GetClassNameW(window, className, 64);
        if (wcscmp(className, HVSU_SPLASH_CLASS) == 0)
            s_made = window;
    }

    HWINEVENTHOOK m_hook = nullptr;
    static std::atomic<HWND> s_made;
};

std::atomic<HWND> SplashWatch::s_made{nullptr};

} // namespace

// The program may be up before the splash thread made its window: the start signal given then
// is kept, and the splash closes as soon as it is made instead of staying its full show time
// over the main window.
TEST(SplashThread, AStartSignalBeforeTheSplashIsMadeClosesItOnceMade)
{
    SplashWatch watch;
    ASSERT_TRUE(watch.Hooked());
    CWindowsStartup startup;
    startup.StartSplashThread();
    // The splash thread has yet to load its library and make the window.
    const bool madeBeforeTheSignal = SplashWatch::Made();
    CWindowsStartup::CloseSplash();
    EXPECT_FALSE(madeBeforeTheSignal);
    ASSERT_TRUE(PumpUntil([] { return SplashWatch::Made(); }, kSplashAppearsMs)) << "no splash was made";
    // Far below its own show time: only the kept signal closes it this soon.
    EXPECT_TRUE(PumpUntil([] { return SplashWatch::Destroyed(); }, kClosesAtTheSignalMs));
    EXPECT_EQ(nullptr, SplashOfThisProcess());
    EXPECT_TRUE(PumpUntil([] { return CWindowsStartup::SplashWindow() == nullptr; }, kSplashAppearsMs));
}
