// What start-up asks of Windows: the resource library, the splash thread, the rights check, the
// command line, the script console, the engine starter, the main frame and the start-up boxes.
// The application object asks CTrellisApp::StartupSystem::Current(), which is this one unless a
// test installs its own. Used on the user-interface thread; the splash thread only writes the
// splash window it owns.
#pragma once

#include "CTrellisApp.h"

class CWindowsStartup : public CTrellisApp::StartupSystem
{
public:
    HMODULE LoadResourceLibrary() override;
    void FreeResourceLibrary(HMODULE module) override;
    void StartSplashThread() override;
    bool HasAdminRights() override;
    bool IsHiveListEmpty() override;
    void ParseCommandLine(CTrellisApp& app, CMyCommandLineInfo& commandLine) override;
    int RunScript(CMyCommandLineInfo& commandLine) override;
    void StartEngine(CTrellisApp& app) override;
    int CreateMainFrame(CTrellisApp& app) override;
    BOOL ProcessShellCommand(CTrellisApp& app, CCommandLineInfo& commandLine) override;
    int ShowBox(UINT textId, UINT flags) override;
    int ShowAppBox(UINT textId, UINT flags) override;

    // The splash window while the splash thread shows it (the record's owner), else null.
    static HWND SplashWindow();
    // Tells the splash window to close; nothing when no splash is shown.
    static void CloseSplash();
};
