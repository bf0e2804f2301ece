#include "CWindowsStartup.h"

#include "CCheckAdminRights.h"
#include "CMessageBoxes.h"
#include "HvsuSplashRecord.h"
#include "MessageBoxes.h"
#include "QuonrsIds.h"
#include "ResourceLoader.h"
#include "SplashCall.h"
#include "SystemHelpers.h"

#include <atomic>

namespace {

const UINT kMainFrameResource = IDR_MAINFRAME;
const DWORD kMainFrameStyle = 0x00CF8000;  // WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE

const VERSION_PAIR kResourceVersion = {0x01000001, 0};

// The splash window while the splash call runs (the record's owner), and the splash thread.
HWND volatile g_splashWindow = nullptr;
volatile DWORD g_splashThreadId = 0;
// The start signal can come before the splash library made its window (the program is up
// first): it is kept, and the window made afterwards is told at once. The splash window made
// so far, for a signal that comes after it.
std::atomic<bool> g_closeRequested{false};
std::atomic<HWND> g_splashMade{nullptr};
HHOOK g_splashHook = nullptr;   // the splash thread's own

bool IsSplash(HWND window)
{
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    return wcscmp(className, HVSU_SPLASH_CLASS) == 0;
}

// Watches the splash thread's windows being made: a splash made after the start signal is told
// to close as soon as its loop runs.
LRESULT CALLBACK WatchSplashMade(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        HWND window = reinterpret_cast<HWND>(wParam);
        if (IsSplash(window)) {
            g_splashMade = window;
            if (g_closeRequested)
                ::PostMessageW(window, HVSU_WM_CLOSESPLASH, 0, 0);
        }
    }
    return ::CallNextHookEx(g_splashHook, code, wParam, lParam);
}

DWORD WINAPI SplashThreadProc(LPVOID)
{
    HvsuSplashRecord record;
    FillSplashRecord(record, AfxGetInstanceHandle());
    g_splashThreadId = ::GetCurrentThreadId();
    g_splashWindow = record.hOwner;
    g_splashHook = ::SetWindowsHookExW(WH_CBT, &WatchSplashMade, nullptr, ::GetCurrentThreadId());
    ShowSplash(&record);
    if (g_splashHook != nullptr)
        ::UnhookWindowsHookEx(g_splashHook);
    g_splashHook = nullptr;
    g_splashMade = nullptr;
    g_splashWindow = nullptr;
    g_splashThreadId = 0;
    return 0;
}

BOOL CALLBACK PostCloseToSplash(HWND window, LPARAM)
{
    if (IsSplash(window))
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
    g_closeRequested = false;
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
    // Kept first: a splash made from now on is told as it is made.
    g_closeRequested = true;
    if (HWND made = g_splashMade)
        ::PostMessageW(made, HVSU_WM_CLOSESPLASH, 0, 0);
    const DWORD thread = g_splashThreadId;
    if (g_splashWindow == nullptr || thread == 0)
        return;
    ::EnumThreadWindows(thread, &PostCloseToSplash, 0);
}
