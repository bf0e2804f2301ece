#include "CWindowsStartup.h"

#include "CCheckAdminRights.h"
#include "CMessageBoxes.h"
#include "HvsuSplashRecord.h"
#include "MessageBoxes.h"
#include "QuonrsIds.h"
#include "ResourceLoader.h"
#include "SplashCall.h"
#include "SystemHelpers.h"

namespace {

const UINT kMainFrameResource = IDR_MAINFRAME;
const DWORD kMainFrameStyle = 0x00CF8000;  // WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE

const VERSION_PAIR kResourceVersion = {0x01000001, 0};

// The splash window while the splash call runs (the record's owner), and the splash thread.
HWND volatile g_splashWindow = nullptr;
volatile DWORD g_splashThreadId = 0;

DWORD WINAPI SplashThreadProc(LPVOID)
{
    HvsuSplashRecord record;
    FillSplashRecord(record, AfxGetInstanceHandle());
    g_splashThreadId = ::GetCurrentThreadId();
    g_splashWindow = record.hOwner;
    ShowSplash(&record);
    g_splashWindow = nullptr;
    g_splashThreadId = 0;
    return 0;
}

BOOL CALLBACK PostCloseToSplash(HWND window, LPARAM)
{
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    if (wcscmp(className, HVSU_SPLASH_CLASS) == 0)
        ::PostMessageW(window, HVSU_WM_CLOSESPLASH, 0, 0);
    return TRUE;
}

} // namespace

// The main frame is made by the shell's frame code; see CMainFrame.cpp.
int CreateTrellisMainFrame(CTrellisApp& app, UINT resourceId, DWORD style);

HMODULE CWindowsStartup::LoadResourceLibrary()
{
    // The loader's own boxes carry the application's name.
    wchar_t loadedFrom[LOADER_PATH_CCH] = {};
    return ::LoadResourceLibrary(AfxGetInstanceHandle(), L"quonrs.dll", L"quon.exe", &kResourceVersion, nullptr,
                                 AfxGetApp()->m_pszAppName, nullptr, loadedFrom);
}

void CWindowsStartup::FreeResourceLibrary(HMODULE module)
{
    ::FreeLibrary(module);
}

void CWindowsStartup::StartSplashThread()
{
    HANDLE thread = ::CreateThread(nullptr, 0, &SplashThreadProc, nullptr, 0, nullptr);
    if (thread != nullptr)
        ::CloseHandle(thread);
}

bool CWindowsStartup::HasAdminRights()
{
    return ::HasAdminRights(nullptr, nullptr, nullptr) != FALSE;
}

bool CWindowsStartup::IsHiveListEmpty()
{
    return ::IsHiveListEmpty() != FALSE;
}

void CWindowsStartup::ParseCommandLine(CTrellisApp& app, CMyCommandLineInfo& commandLine)
{
    app.ParseCommandLine(commandLine);
}

int CWindowsStartup::RunScript(CMyCommandLineInfo& commandLine)
{
    return RunScriptInConsole(commandLine);
}

void CWindowsStartup::StartEngine(CTrellisApp& app)
{
    app.StartEngine();
}

int CWindowsStartup::CreateMainFrame(CTrellisApp& app)
{
    return CreateTrellisMainFrame(app, kMainFrameResource, kMainFrameStyle);
}

BOOL CWindowsStartup::ProcessShellCommand(CTrellisApp& app, CCommandLineInfo& commandLine)
{
    return app.ProcessShellCommand(commandLine);
}

int CWindowsStartup::ShowBox(UINT textId, UINT flags)
{
    return CMessageBoxes::Current().ApplicationBox(MAKECSTRRESOURCE(textId), flags, 0);
}

int CWindowsStartup::ShowAppBox(UINT textId, UINT flags)
{
    return ShowAppMessage(textId, flags);
}

HWND CWindowsStartup::SplashWindow()
{
    return g_splashWindow;
}

// The record's owner is the desktop, which the splash library never hears from: the signal goes
// to the splash window itself, which the splash thread owns.
void CWindowsStartup::CloseSplash()
{
    const DWORD thread = g_splashThreadId;
    if (g_splashWindow == nullptr || thread == 0)
        return;
    ::EnumThreadWindows(thread, &PostCloseToSplash, 0);
}
