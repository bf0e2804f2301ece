// The splash library as the program calls it: one export, a record in, a window that
// ends on the program's message or when its time runs out.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include <string>
#include <vector>
#include "HvsuSplashRecord.h"
#include "MessagePump.h"
#include "WindowProbe.h"

namespace {

// Builds the path of a file in the test executable's folder by overwriting everything after the
// last backslash of the module path with the given name.
std::wstring BesideTest(const wchar_t* name)
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    wcscpy(wcsrchr(path, L'\\') + 1, name);
    return path;
}

DWORD PackedVersion(const std::wstring& path)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (!size)
        return 0;
    std::vector<BYTE> block(size);
    VS_FIXEDFILEINFO* info = nullptr;
    UINT len = 0;
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data()) ||
        !VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &len))
        return 0;
    return ((HIWORD(info->dwFileVersionMS) & 0xFF) << 24) | ((LOWORD(info->dwFileVersionMS) & 0xFF) << 16) |
           HIWORD(info->dwFileVersionLS);
}

// The record as the program's splash thread fills it.
HvsuSplashRecord ProgramRecord()
{
    HvsuSplashRecord r;
    // Zeroing first leaves every field not set below at zero and ends the copied strings.
    std::memset(&r, 0, sizeof(r));
    r.hInstance = GetModuleHandleW(nullptr);
    r.hOwner = GetDesktopWindow();
    wcscpy(r.productName, L"Halvar Calder");
    wcscpy(r.resourceLibrary, L"QUONSURS.DLL");
    r.resourceVersion[0] = 0x01000002;
    r.showTimeMs = 8000;
    r.productVersion[0] = 0x030000C7;
    r.textColour = 0xE8E8E8;
    r.textRect = RECT{225, 58, 387, 88};
    r.showVersion = 1;
    r.closeOnClick = 1;
    r.topMost = 0;
    r.fontHeight = -11;
    r.fontWeight = 400;
    wcscpy(r.fontFace, L"\u5b8b\u4f53");
    return r;
}

// SetUp loads HVSU.DLL from beside the test and resolves its export; if either step fails, the
// test stops before its body runs.
class SplashCall : public testing::Test {
protected:
    void SetUp() override
    {
        m_library = LoadLibraryW(BesideTest(L"HVSU.DLL").c_str());
        ASSERT_NE(nullptr, m_library);
        m_show = reinterpret_cast<PFN_HVSU_ShowSplashUp3>(
            reinterpret_cast<void*>(GetProcAddress(m_library, "HVSU_ShowSplashUp3")));
        ASSERT_NE(nullptr, m_show);
    }
    void TearDown() override
    {
        // Waiting for the splash thread before FreeLibrary keeps the library loaded while the
        // thread may still be inside its call.
        if (m_thread) {
            WaitForSingleObject(m_thread, 10000);
            CloseHandle(m_thread);
        }
        if (m_library)
            FreeLibrary(m_library);
    }

    // Runs the call on its own thread, as the program's splash thread does.
    void Start(const HvsuSplashRecord& record)
    {
        // The record is copied into the fixture so that the thread reads storage that outlives the
        // caller's temporary, as in Start(ProgramRecord()).
        m_record = record;
        m_thread = CreateThread(nullptr, 0, &SplashCall::ThreadProc, this, 0, nullptr);
        ASSERT_NE(nullptr, m_thread);
    }
    bool Finished(DWORD ms) { return WaitForSingleObject(m_thread, ms) == WAIT_OBJECT_0; }
    HWND FindSplash()
    {
        HWND found = nullptr;
        // found is set only inside the predicate, so it stays null if the window never appears.
        testsupport::PumpUntil([&] { return (found = FindWindowW(HVSU_SPLASH_CLASS, nullptr)) != nullptr; });
        return found;
    }

    static DWORD WINAPI ThreadProc(void* p)
    {
        auto* self = static_cast<SplashCall*>(p);
        // The tests read m_result only after Finished has seen the thread exit.
        self->m_result = self->m_show(&self->m_record);
        return 0;
    }

    HMODULE m_library = nullptr;
    PFN_HVSU_ShowSplashUp3 m_show = nullptr;
    HvsuSplashRecord m_record{};
    HANDLE m_thread = nullptr;
    // -1 means the call has not returned yet.
    int m_result = -1;
};

} // namespace

TEST(SplashLibraries, CarryTheVersionsTheirCallersRequire)
{
    EXPECT_EQ(0x01000000u, PackedVersion(BesideTest(L"HVSU.DLL")));
    EXPECT_EQ(0x01000002u, PackedVersion(BesideTest(L"QUONSURS.DLL")));
}

TEST_F(SplashCall, WithoutRecordShowsNothing)
{
    // A null record returns at once, so the call can run on the test thread.
    EXPECT_EQ(0, m_show(nullptr));
    EXPECT_EQ(nullptr, FindWindowW(HVSU_SPLASH_CLASS, nullptr));
}

TEST_F(SplashCall, ShowsThePictureAndEndsOnTheProgramsMessage)
{
    Start(ProgramRecord());
    HWND splash = FindSplash();
    ASSERT_NE(nullptr, splash);

    wchar_t title[64] = {};
    GetWindowTextW(splash, title, 64);
    EXPECT_STREQ(L"Halvar Calder", title);
    RECT rc{};
    GetWindowRect(splash, &rc);
    EXPECT_EQ(400, rc.right - rc.left); // the picture's size
    EXPECT_EQ(150, rc.bottom - rc.top);

    // A block of the picture's disk map, taken from QUONSURS.DLL.
    testsupport::WindowProbe probe(splash);
    EXPECT_EQ(RGB(90, 140, 220), probe.Pixel(30, 104));
    // A zero wait only polls, which checks that the call is still running while its window is up.
    EXPECT_FALSE(Finished(0));

    PostMessageW(splash, HVSU_WM_CLOSESPLASH, 0, 0);
    ASSERT_TRUE(Finished(5000));
    EXPECT_EQ(1, m_result);
    EXPECT_FALSE(IsWindow(splash));
}

TEST_F(SplashCall, EndsWhenItsTimeRunsOut)
{
    HvsuSplashRecord record = ProgramRecord();
    // 50 ms lets the window close on its own well within the five-second wait.
    record.showTimeMs = 50;
    Start(record);
    ASSERT_TRUE(Finished(5000));
    EXPECT_EQ(1, m_result);
}

TEST_F(SplashCall, WrongPictureLibraryVersionStillShowsAPlainSplash)
{
    HvsuSplashRecord record = ProgramRecord();
    // One below the version the record otherwise asks for, so the same pixel shows the plain
    // background instead of the picture.
    record.resourceVersion[0] = 0x01000001;
    Start(record);
    HWND splash = FindSplash();
    ASSERT_NE(nullptr, splash);
    testsupport::WindowProbe probe(splash);
    EXPECT_EQ(RGB(32, 56, 108), probe.Pixel(30, 104));
    PostMessageW(splash, HVSU_WM_CLOSESPLASH, 0, 0);
    ASSERT_TRUE(Finished(5000));
}
