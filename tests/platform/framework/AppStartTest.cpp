// Process start and end through AfxWinMain.
#include "CFrameworkTestHost.h"
#include "Framework.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>

namespace {

class CStartApp : public CWinApp
{
public:
    // As the program's application does: the name is replaced in the constructor.
    CStartApp() : CWinApp(L"Old name")
    {
        free(const_cast<LPTSTR>(m_pszAppName));
        m_pszAppName = _wcsdup(L"Start Test");
    }

    BOOL m_bInitSucceeds = FALSE;
    bool m_bExitRan = false;
    bool m_bMainDestroyed = false;

    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        m_pMainWnd = new CMainWnd(this);
        return m_bInitSucceeds;
    }
    int ExitInstance() override
    {
        m_bExitRan = true;
        CWinApp::ExitInstance();
        return 17;
    }

private:
    class CMainWnd : public testsupport::CFrameworkTestHost
    {
    public:
        explicit CMainWnd(CStartApp* pApp) : m_pApp(pApp) {}
        void PostNcDestroy() override
        {
            m_pApp->m_bMainDestroyed = true;
            delete this;
        }

    private:
        CStartApp* m_pApp;
    };
};

TEST(AppStartTest, ExitInstanceRunsWhenInitInstanceFails)
{
    CStartApp app;
    EXPECT_EQ(17, AfxWinMain(::GetModuleHandleW(nullptr), nullptr, const_cast<LPWSTR>(L""), SW_HIDE));
    EXPECT_TRUE(app.m_bExitRan);
    EXPECT_TRUE(app.m_bMainDestroyed);
    EXPECT_EQ(nullptr, app.m_pMainWnd);
    EXPECT_STREQ(L"Start Test", AfxGetAppName());
    // The quit posted by the main window's destruction belongs to nobody now.
    MSG msg;
    ::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

TEST(AppStartTest, LoopEndsWhenTheMainWindowIsDestroyed)
{
    CStartApp app;
    app.m_bInitSucceeds = TRUE;
    // Close the main window as soon as the loop runs.
    struct Closer
    {
        static void CALLBACK Close(HWND, UINT, UINT_PTR idEvent, DWORD)
        {
            ::KillTimer(nullptr, idEvent);
            if (CWnd* pMain = AfxGetMainWnd())
                pMain->DestroyWindow();
        }
    };
    ::SetTimer(nullptr, 0, 10, &Closer::Close);
    EXPECT_EQ(17, AfxWinMain(::GetModuleHandleW(nullptr), nullptr, const_cast<LPWSTR>(L""), SW_HIDE));
    EXPECT_TRUE(app.m_bMainDestroyed);
    EXPECT_TRUE(app.m_bExitRan);
}

DWORD WINAPI AskMainWindow(LPVOID pParam)
{
    *static_cast<CWnd**>(pParam) = AfxGetMainWnd();
    return 0;
}

TEST(AppStartTest, WorkerThreadsSeeTheApplicationsMainWindow)
{
    CStartApp app;
    testsupport::CFrameworkTestHost host;
    app.m_pMainWnd = &host;
    CWnd* pSeen = nullptr;
    HANDLE hThread = ::CreateThread(nullptr, 0, &AskMainWindow, &pSeen, 0, nullptr);
    ASSERT_NE(nullptr, hThread);
    ::WaitForSingleObject(hThread, INFINITE);
    ::CloseHandle(hThread);
    EXPECT_EQ(&host, pSeen);
    app.m_pMainWnd = nullptr;
}

} // namespace

namespace {

// Runs the probe program beside the test executable and answers its exit code.
DWORD RunProbe(const wchar_t* pszArguments)
{
    WCHAR szPath[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    *(wcsrchr(szPath, L'\\') + 1) = 0;
    std::wstring commandLine = L"\"";
    commandLine += szPath;
    commandLine += L"framework_winmain_probe.exe\" ";
    commandLine += pszArguments;

    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return 0xFFFFFFFF;
    ::WaitForSingleObject(pi.hProcess, 60000);
    DWORD dwCode = 0xFFFFFFFF;
    ::GetExitCodeProcess(pi.hProcess, &dwCode);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return dwCode;
}

TEST(AppStartTest, ProgramEntryRunsTheApplicationObject)
{
    EXPECT_EQ(41u, RunProbe(L"file.txt"));
    EXPECT_EQ(43u, RunProbe(L"-probe"));
}

// The parser gets the words of the command line: quotes group blanks into one word and are
// dropped, so only a word that is the flag itself counts.
TEST(AppStartTest, ProgramEntryHandsTheParserTheCommandLinesWords)
{
    struct Row {
        const wchar_t* arguments;
        DWORD code;
    };
    static const Row rows[] = {
        {L"\"-probe\"", 43u},         // quoted flag
        {L"\"x -probe\"", 41u},       // one word holding a blank
        {L"a \"\" /probe", 43u},       // an empty word before the flag
        {L"-pro\"be\"", 43u},         // quotes inside a word
        {L"\"-probe", 43u},            // an open quote at the end
        {L"-probe.txt", 41u},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.code, RunProbe(row.arguments)) << testing::PrintToString(std::wstring(row.arguments));
}

} // namespace
