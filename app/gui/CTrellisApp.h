// CTrellisApp: the one application object. It brings the process up in a fixed order (resource
// library, rights, splash, command line, script mode, engine start, main frame), owns the
// engine-ready flag that gates every command, the saved window placement, the cached wiping
// setting and the disk-service warning shown at most once per run, and stops the engine at exit.
//
// Threads: everything runs on the user-interface thread except the engine starter (its own
// worker thread writes the ready flag once, with an interlocked store) and the splash thread
// (it only touches the splash globals).
#pragma once

#include "Framework.h"
#include "CAppDiskMapShell.h"
#include "CAppOperationDialogs.h"
#include "CDiskServiceWarningGate.h"
#include "CLogTrace.h"
#include "CToolkitLogSink.h"
#include "CMyCommandLineInfo.h"

#include <string>

class CWorker;
class CWindowsStartup;
struct HvsuSplashRecord;

class CTrellisApp : public CWinApp
{
public:
    // What start-up asks of its surroundings: Windows (CWindowsStartup) unless a test installs
    // its own with StartupSystem::Scoped.
    class StartupSystem : public CReplaceable<StartupSystem, CWindowsStartup>
    {
    public:
        virtual ~StartupSystem() = default;
        // Loads and version-checks the resource library (the loader shows its own box on
        // failure); null when it cannot be used.
        virtual HMODULE LoadResourceLibrary() = 0;
        virtual void FreeResourceLibrary(HMODULE module) = 0;
        virtual void StartSplashThread() = 0;
        virtual bool HasAdminRights() = 0;
        virtual bool IsHiveListEmpty() = 0;
        virtual void ParseCommandLine(CTrellisApp& app, CMyCommandLineInfo& commandLine) = 0;
        // The script's result; the console and the engine's standard handles are set up here.
        virtual int RunScript(CMyCommandLineInfo& commandLine) = 0;
        virtual void StartEngine(CTrellisApp& app) = 0;
        // Makes the main frame the main window and loads it. kFrameMissing when the object could
        // not be made, kFrameLoadFailed when loading failed, kFrameCreated otherwise.
        virtual int CreateMainFrame(CTrellisApp& app) = 0;
        virtual BOOL ProcessShellCommand(CTrellisApp& app, CCommandLineInfo& commandLine) = 0;
        // The application box (the program's box interface) with a string of the resource library.
        virtual int ShowBox(UINT textId, UINT flags) = 0;
        // The application's own box (caption: the application title).
        virtual int ShowAppBox(UINT textId, UINT flags) = 0;
    };
    enum { kFrameCreated = 0, kFrameMissing = 1, kFrameLoadFailed = 2 };

    CTrellisApp();
    ~CTrellisApp() override;
    CTrellisApp(const CTrellisApp&) = delete;
    CTrellisApp& operator=(const CTrellisApp&) = delete;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnIdle(LONG count) override;
    BOOL PumpMessage() override;

    // Starts the engine on its worker thread once; later calls do nothing.
    void StartEngine();
    // The two environment variables the engine reads at start.
    static void SetEngineEnvironment();
    bool IsEngineReady() const { return ::InterlockedCompareExchange(const_cast<LONG*>(&m_bEngineReady), 0, 0) != 0; }
    void SetEngineReady(bool ready) { ::InterlockedExchange(&m_bEngineReady, ready ? 1 : 0); }
    // Waits (bounded) until the engine starter has finished with the engine; true when it has.
    bool WaitForEngineStarter(DWORD milliseconds);
    // What the engine wrote to its standard error while it started (a disk set it refused),
    // handed to the disk map once: empty afterwards. Written by the engine starter before the
    // ready flag goes up; taken on the user-interface thread once it is up.
    void SetEngineStartReport(const std::wstring& report) { m_engineStartReport = report; }
    std::wstring TakeEngineStartReport();

    BOOL SavePlacement(const WINDOWPLACEMENT& placement);
    BOOL LoadPlacement(WINDOWPLACEMENT* placement);
    // The placement to save for a window's current placement: minimised saves SW_SHOW, or
    // SW_SHOWMAXIMIZED when it restores to maximised; a normal window saves no restore-to-maximised.
    static WINDOWPLACEMENT PlacementToSave(WINDOWPLACEMENT placement);
    // The placement text and its parser: "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d".
    static CString FormatPlacement(const WINDOWPLACEMENT& placement);
    static bool ParsePlacement(LPCWSTR text, WINDOWPLACEMENT* placement);

    BOOL IsWipingEnabled();
    // TRUE when the calling operation must stop (the user cancelled the warning).
    BOOL ShowVdsWarningOnce();

    // The command-enable query of every command and task-panel link. fromUpdate: asked by an
    // idle update or a link rebuild, where a missing disk map answers FALSE without a box.
    BOOL IsCommandEnabled(DWORD mask, bool fromUpdate = false);

    CMyCommandLineInfo m_commandLine;
    HMODULE m_hResourceDll;
    volatile LONG m_bEngineReady;
    BOOL m_bVdsWarningShown;
    std::wstring m_engineStartReport;

    // The script's result in script mode: the process's exit code.
    int m_nScriptResult;

    // Passes the disk-service warnings of all threads one at a time.
    CDiskServiceWarningGate m_vdsWarningGate;

protected:
    afx_msg BOOL OnAppCommand(UINT id);
    afx_msg void OnAppExit();
    DECLARE_MESSAGE_MAP()

private:
    static StartupSystem& Startup();
    // What the disk map reaches of the application: installed for the run, withdrawn at exit.
    void InstallDiskMapServices();
    void WithdrawDiskMapServices();
    BOOL LoadResourceDll();

    bool m_bEngineStarted;
    int m_nWipingEnabled;
    CWorker* m_pEngineStarter;
    CAppDiskMapShell m_diskMapShell;
    CAppOperationDialogs m_operationDialogs;
    bool m_bServicesInstalled;
    bool m_bComJoined;
    // What the libraries catch and cannot show goes to the program's log while the application lives.
    CLogTrace m_trace{g_log};
    CFrameworkTrace::Scoped m_traceInstalled{m_trace};
    // The toolkit's notices (a damaged saved layout replaced by the defaults) likewise.
    CToolkitLogSink m_toolkitLog{g_log};
    CTKPDiagnosticLog::Sink::Scoped m_toolkitLogInstalled{m_toolkitLog};
};

// The record the splash thread hands to the splash library (all zero, then the program's values).
void FillSplashRecord(HvsuSplashRecord& record, HINSTANCE instance);

extern CTrellisApp* g_trellisApp;
CTrellisApp* GetTrellisApp();
