// The application object: profile storage, command line, shell command and message boxes.
#include "CFrameworkTestHost.h"
#include "Framework.h"
#include "TestStringIds.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The profile is stored under Software\<registry key>\<application name>\<section>, the path
// ReadRaw builds.
const wchar_t kRegistryKey[] = L"HalvarFrameworkTest";
const wchar_t kAppName[] = L"Framework Test App";

class WinAppProfileTest : public ::testing::Test
{
protected:
    // The tree is deleted before and after each test, so every test starts with no stored values
    // and leaves none behind.
    void SetUp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HalvarFrameworkTest"); }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HalvarFrameworkTest"); }

    // Reads a value straight from the registry, under the key the profile must use.
    static bool ReadRaw(LPCWSTR lpszSection, LPCWSTR lpszEntry, DWORD& dwType, std::vector<BYTE>& data)
    {
        std::wstring path = L"Software\\HalvarFrameworkTest\\Framework Test App\\";
        path += lpszSection;
        HKEY hKey = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return false;
        DWORD dwSize = 0;
        // The first query passes no buffer to learn the size, the buffer is resized to it, and the
        // second query fills it; when the first query fails, data keeps that size and the function
        // returns false.
        LONG lResult = ::RegQueryValueExW(hKey, lpszEntry, nullptr, &dwType, nullptr, &dwSize);
        data.resize(dwSize);
        if (lResult == ERROR_SUCCESS)
            lResult = ::RegQueryValueExW(hKey, lpszEntry, nullptr, &dwType, data.data(), &dwSize);
        ::RegCloseKey(hKey);
        return lResult == ERROR_SUCCESS;
    }
};

TEST_F(WinAppProfileTest, ValuesRoundTripUnderTheApplicationKey)
{
    CWinApp app(kAppName);
    app.SetRegistryKey(kRegistryKey);
    // SetRegistryKey makes the profile name the application name passed to the constructor.
    EXPECT_STREQ(kAppName, app.m_pszProfileName);

    EXPECT_TRUE(app.WriteProfileInt(L"Settings", L"EnableWiping", 7));
    EXPECT_TRUE(app.WriteProfileString(L"Settings", L"Placement", L"0,1,2,3"));
    // Zero and high bytes check that binary values are stored as raw bytes and not as text.
    BYTE bytes[] = {0, 1, 0xFE, 0xFF, 0x80};
    EXPECT_TRUE(app.WriteProfileBinary(L"ECommandBars", L"State", bytes, sizeof(bytes)));

    EXPECT_EQ(7u, app.GetProfileInt(L"Settings", L"EnableWiping", 3));
    EXPECT_EQ(CString(L"0,1,2,3"), app.GetProfileString(L"Settings", L"Placement"));
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(app.GetProfileBinary(L"ECommandBars", L"State", &pData, &nBytes));
    ASSERT_EQ(sizeof(bytes), nBytes);
    EXPECT_EQ(0, memcmp(bytes, pData, nBytes));
    // GetProfileBinary hands back a buffer allocated with new[], which the caller frees.
    delete[] pData;

    DWORD dwType = 0;
    std::vector<BYTE> raw;
    ASSERT_TRUE(ReadRaw(L"Settings", L"EnableWiping", dwType, raw));
    // Integers are stored as REG_DWORD, strings as REG_SZ and binary data as REG_BINARY.
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), dwType);
    ASSERT_TRUE(ReadRaw(L"Settings", L"Placement", dwType, raw));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), dwType);
    EXPECT_STREQ(L"0,1,2,3", reinterpret_cast<const wchar_t*>(raw.data()));
    ASSERT_TRUE(ReadRaw(L"ECommandBars", L"State", dwType, raw));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), dwType);
}

struct DefaultCase
{
    const char* pszName;
    LPCWSTR lpszSection;
    LPCWSTR lpszEntry;
};

// The third case reads a string value as an integer, which must also give the default.
const DefaultCase kDefaults[] = {
    {"missing entry", L"Settings", L"Nothing"},
    {"missing section", L"NoSection", L"Placement"},
    {"value of another type", L"Settings", L"Placement"},
};

TEST_F(WinAppProfileTest, MissingOrMistypedValuesGiveTheDefault)
{
    CWinApp app(kAppName);
    app.SetRegistryKey(kRegistryKey);
    // Written as a string so that the third case finds a REG_SZ value where an integer is asked
    // for.
    app.WriteProfileString(L"Settings", L"Placement", L"text");
    for (const DefaultCase& c : kDefaults)
        EXPECT_EQ(42u, app.GetProfileInt(c.lpszSection, c.lpszEntry, 42)) << c.pszName;
    EXPECT_EQ(CString(L"dflt"), app.GetProfileString(L"Settings", L"Nothing", L"dflt"));
}

TEST_F(WinAppProfileTest, NullValueDeletesTheEntryAndNullEntryTheSection)
{
    CWinApp app(kAppName);
    app.SetRegistryKey(kRegistryKey);
    app.WriteProfileInt(L"Settings", L"A", 1);
    app.WriteProfileInt(L"Settings", L"B", 2);

    // A null value deletes only that entry: A falls back to the default 0 while B keeps 2.
    EXPECT_TRUE(app.WriteProfileString(L"Settings", L"A", nullptr));
    EXPECT_EQ(0u, app.GetProfileInt(L"Settings", L"A", 0));
    EXPECT_EQ(2u, app.GetProfileInt(L"Settings", L"B", 0));

    // A null entry removes the whole section, so its key can no longer be opened and ReadRaw
    // fails.
    EXPECT_TRUE(app.WriteProfileString(L"Settings", nullptr, nullptr));
    DWORD dwType = 0;
    std::vector<BYTE> raw;
    EXPECT_FALSE(ReadRaw(L"Settings", L"B", dwType, raw));
}

// ---- command line ----

class CRecordingCommandLine : public CCommandLineInfo
{
public:
    // Records each call as an optional "/" for a flag, the parameter, then "." for the last one or
    // ";" otherwise; /SCRIPT x.txt records "/SCRIPT;x.txt.".
    void ParseParam(const WCHAR* pszParam, BOOL bFlag, BOOL bLast) override
    {
        m_calls += std::wstring(bFlag ? L"/" : L"") + pszParam + (bLast ? L"." : L";");
        // A claimed flag never reaches the base, so x.txt after /SCRIPT is taken as a plain file
        // name and gives FileOpen.
        if (bFlag && lstrcmpiW(pszParam, L"SCRIPT") == 0)
            return;   // claimed
        CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
    }
    using CCommandLineInfo::ParseParam;

    std::wstring m_calls;
};

struct CommandLineCase
{
    const char* pszName;
    std::vector<LPCWSTR> args;
    const wchar_t* pszCalls;
    int nShellCommand;
    const wchar_t* pszFileName;
};

// args[0] is the program name and is not passed on, so "nothing" records no calls; "-" and "/" are
// both stripped and recorded as flags, only the first character is stripped from "--x", and /p
// followed by a name gives FilePrint with that name.
const CommandLineCase kCommandLines[] = {
    {"nothing", {L"app"}, L"", CCommandLineInfo::FileNew, L""},
    {"slash flag", {L"app", L"/SCRIPT", L"x.txt"}, L"/SCRIPT;x.txt.", CCommandLineInfo::FileOpen, L"x.txt"},
    {"dash flag", {L"app", L"-help"}, L"/help.", CCommandLineInfo::FileNew, L""},
    {"file", {L"app", L"disk.dat"}, L"disk.dat.", CCommandLineInfo::FileOpen, L"disk.dat"},
    {"print flag", {L"app", L"/p", L"a"}, L"/p;a.", CCommandLineInfo::FilePrint, L"a"},
    {"only one character stripped", {L"app", L"--x"}, L"/-x.", CCommandLineInfo::FileNew, L""},
};

TEST(CommandLineTest, ParametersReachParseParamStrippedAndFlagged)
{
    for (const CommandLineCase& c : kCommandLines)
    {
        CRecordingCommandLine info;
        info.ParseArguments(static_cast<int>(c.args.size()), c.args.data());
        EXPECT_EQ(std::wstring(c.pszCalls), info.m_calls) << c.pszName;
        EXPECT_EQ(c.nShellCommand, info.m_nShellCommand) << c.pszName;
        EXPECT_EQ(CString(c.pszFileName), info.m_strFileName) << c.pszName;
    }
}

TEST(CommandLineTest, NarrowParamGoesToTheBaseOnlyOnce)
{
    CRecordingCommandLine info;
    // The narrow call is handled by the base directly, which still sets the file name and
    // FileOpen.
    info.ParseParam("file.txt", FALSE, TRUE);
    EXPECT_EQ(L"", info.m_calls);   // the narrow base does not call the wide override back
    EXPECT_EQ(CString(L"file.txt"), info.m_strFileName);
    EXPECT_EQ(CCommandLineInfo::FileOpen, info.m_nShellCommand);
}

TEST(CommandLineTest, ShellCommandWithoutDocuments)
{
    CWinApp app(kAppName);
    CCommandLineInfo info;
    // FileNew fails without a main window and succeeds with one; FileOpen fails here and
    // FileNothing succeeds.
    EXPECT_FALSE(app.ProcessShellCommand(info)) << "file new without a main window";
    testsupport::CFrameworkTestHost host;
    app.m_pMainWnd = &host;
    EXPECT_TRUE(app.ProcessShellCommand(info));
    info.m_nShellCommand = CCommandLineInfo::FileOpen;
    EXPECT_FALSE(app.ProcessShellCommand(info));
    info.m_nShellCommand = CCommandLineInfo::FileNothing;
    EXPECT_TRUE(app.ProcessShellCommand(info));
    // Cleared before host is destroyed at the end of scope, so the application keeps no pointer to
    // a dead window.
    app.m_pMainWnd = nullptr;
}

// ---- message boxes ----

BOOL CALLBACK FindBox(HWND hWnd, LPARAM lParam)
{
    WCHAR szClass[16] = {};
    ::GetClassNameW(hWnd, szClass, 16);
    // Message boxes use the dialog class "#32770"; hidden ones are skipped.
    if (lstrcmpW(szClass, L"#32770") != 0 || !::IsWindowVisible(hWnd))
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    // Returning FALSE stops the enumeration at the first visible box.
    return FALSE;
}

// Closes the next box this thread shows and keeps its caption and text. Its timer runs inside
// the box's own modal loop on a message-only window of its own, which carries the closer.
class BoxCloser
{
public:
    // The message-only carrier window holds the timer and, through a window property, the closer
    // object; the timer callback runs in whatever message loop this thread is in, including the
    // box's modal loop.
    BoxCloser()
        : m_hWndCarrier(::CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                          nullptr))
    {
        ::SetPropW(m_hWndCarrier, kCloserProperty, this);
    }
    // The timer is killed before the property is removed, so a pending tick cannot use a closer
    // that is going away.
    ~BoxCloser()
    {
        ::KillTimer(m_hWndCarrier, kTimerId);
        ::RemovePropW(m_hWndCarrier, kCloserProperty);
        ::DestroyWindow(m_hWndCarrier);
    }
    BoxCloser(const BoxCloser&) = delete;
    BoxCloser& operator=(const BoxCloser&) = delete;

    // Creating the carrier window can fail, in which case timers and properties cannot work; the
    // test asserts this first.
    bool HasCarrier() const { return m_hWndCarrier != nullptr; }
    // Looks for the box every few milliseconds from now on until it has closed one.
    void CloseNextBox() { ::SetTimer(m_hWndCarrier, kTimerId, kPollMs, &OnTimer); }

    std::wstring caption;
    std::wstring text;
    int nBoxes = 0;

private:
    static constexpr const wchar_t* kCloserProperty = L"FrameworkTestBoxCloser";
    static const UINT_PTR kTimerId = 1;
    static const UINT kPollMs = 20;

    static void CALLBACK OnTimer(HWND hWnd, UINT, UINT_PTR, DWORD)
    {
        // The closer is found through the property; it is null once the destructor removed it.
        auto* pCloser = static_cast<BoxCloser*>(::GetPropW(hWnd, kCloserProperty));
        if (pCloser != nullptr)
            pCloser->CloseShownBox();
    }

    void CloseShownBox()
    {
        HWND hWndBox = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), &FindBox, reinterpret_cast<LPARAM>(&hWndBox));
        // No box is shown yet, so the timer keeps running and polls again after kPollMs.
        if (hWndBox == nullptr)
            return;
        ::KillTimer(m_hWndCarrier, kTimerId);
        WCHAR szText[256] = {};
        ::GetWindowTextW(hWndBox, szText, 256);
        caption = szText;
        // The text is the box's static control holding the longest text.
        for (HWND hWndChild = ::GetWindow(hWndBox, GW_CHILD); hWndChild != nullptr;
             hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
        {
            WCHAR szClass[16] = {};
            ::GetClassNameW(hWndChild, szClass, 16);
            ::GetWindowTextW(hWndChild, szText, 256);
            // Each Static child with non-empty text overwrites text, so the last such child in
            // sibling order is kept.
            if (lstrcmpiW(szClass, L"Static") == 0 && lstrlenW(szText) > 0)
                text = szText;
        }
        ++nBoxes;
        ::PostMessageW(hWndBox, WM_COMMAND, IDOK, 0);
    }

    HWND m_hWndCarrier;
};

TEST(MessageBoxTest, BoxesUseTheApplicationNameAndLoadTheirText)
{
    CWinApp app(kAppName);
    BoxCloser seen;
    ASSERT_TRUE(seen.HasCarrier());

    seen.CloseNextBox();
    // The caption is the application name given to the CWinApp constructor.
    EXPECT_EQ(IDOK, AfxMessageBox(L"plain text"));
    EXPECT_EQ(std::wstring(kAppName), seen.caption);
    EXPECT_EQ(L"plain text", seen.text);

    seen.CloseNextBox();
    // The id is loaded as a string from the executable's resources.
    EXPECT_EQ(IDOK, AfxMessageBox(IDS_ONLY_IN_EXE));
    EXPECT_EQ(L"executable only", seen.text);

    testsupport::CFrameworkTestHost host;
    seen.CloseNextBox();
    // An empty caption is replaced by the application name.
    EXPECT_EQ(IDOK, host.MessageBox(L"from a window", L""));
    EXPECT_EQ(std::wstring(kAppName), seen.caption);
    EXPECT_EQ(L"from a window", seen.text);

    // One box is counted per CloseNextBox above, so the three calls give three boxes.
    EXPECT_EQ(3, seen.nBoxes);
}

// ---- wait cursor ----

TEST(WaitCursorTest, NestedBeginAndEndCount)
{
    CWinApp app(kAppName);
    CCmdTarget target;
    target.BeginWaitCursor();
    target.BeginWaitCursor();
    // Each BeginWaitCursor raises the application's count by one.
    EXPECT_EQ(2, app.m_nWaitCursorCount);
    target.EndWaitCursor();
    EXPECT_EQ(1, app.m_nWaitCursorCount);
    target.EndWaitCursor();
    target.EndWaitCursor();   // an extra end does not go below zero
    EXPECT_EQ(0, app.m_nWaitCursorCount);
}

} // namespace

namespace {

TEST(WaitCursorTest, WindowsWithoutCursorHandlerKeepTheWaitCursor)
{
    CWinApp app(kAppName);
    testsupport::CFrameworkTestHost host;
    CWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 20, 20), &host, 1));
    // WM_SETCURSOR's lParam carries the hit-test code in its low word and the mouse message in its
    // high word.
    const LPARAM lParam = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    ::SetCursor(::LoadCursorW(nullptr, IDC_CROSS));
    const HCURSOR before = ::GetCursor();

    app.DoWaitCursor(1);
    // While the wait count is positive, a window without its own cursor handler answers
    // WM_SETCURSOR with the wait cursor and returns TRUE.
    EXPECT_TRUE(wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd.m_hWnd), lParam));
    EXPECT_EQ(::LoadCursorW(nullptr, IDC_WAIT), ::GetCursor());

    app.DoWaitCursor(-1);
    EXPECT_EQ(before, ::GetCursor());   // the end puts back the cursor the begin found
    wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd.m_hWnd), lParam);
    // With the count back at zero, default handling restores the window class cursor, the arrow.
    EXPECT_EQ(::LoadCursorW(nullptr, IDC_ARROW), ::GetCursor());   // the class cursor again
}

} // namespace

namespace {

class CHelpMainWnd : public CWnd
{
public:
    // Controls whether the window claims WM_COMMANDHELP.
    BOOL m_bAnswerCommandHelp = FALSE;
    int m_nWinHelps = 0;
    UINT m_nLastCmd = 0;

    void WinHelp(DWORD_PTR, UINT nCmd) override
    {
        ++m_nWinHelps;
        m_nLastCmd = nCmd;
    }

protected:
    // A non-zero reply means the window gave context help itself.
    afx_msg LRESULT OnCommandHelp(WPARAM, LPARAM) { return m_bAnswerCommandHelp; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHelpMainWnd, CWnd)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

TEST(HelpTest, HelpCommandEndsInTheMainWindowsWinHelp)
{
    CWinApp app(kAppName);
    app.EnableHtmlHelp();
    app.SetCurrentHandles();
    // After EnableHtmlHelp the help path's extension after the last dot must be .chm, in any case.
    EXPECT_EQ(0, lstrcmpiW(L".chm", wcsrchr(app.m_pszHelpFilePath, L'.')));

    testsupport::CFrameworkTestHost host;
    CHelpMainWnd main;
    ASSERT_TRUE(main.Create(nullptr, L"", 0, CRect(0, 0, 10, 10), &host, 1));
    app.m_pMainWnd = &main;

    app.OnHelp();
    EXPECT_EQ(1, main.m_nWinHelps);
    // When WM_COMMANDHELP returns 0, OnHelp ends in the main window's WinHelp with HELP_CONTENTS.
    EXPECT_EQ(static_cast<UINT>(HELP_CONTENTS), main.m_nLastCmd);

    // A main window that gives its own context help answers WM_COMMANDHELP.
    main.m_bAnswerCommandHelp = TRUE;
    app.OnHelp();
    // Still 1: a main window that answers WM_COMMANDHELP stops OnHelp before WinHelp.
    EXPECT_EQ(1, main.m_nWinHelps);
    app.m_pMainWnd = nullptr;
}

} // namespace
