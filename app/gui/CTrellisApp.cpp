#include "CTrellisApp.h"

#include "AppCommands.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CEal.h"
#include "CTKAuxData.h"
#include "CDiskViewConfig.h"
#include "CRuntimeClass.h"
#include "CTKPControls.h"
#include "CTKPDefaultTheme.h"
#include "CTKPNativeXPTheme.h"
#include "CTKPOffice2003Theme.h"
#include "CTKPOffice2007Theme.h"
#include "CTKPWhidbeyTheme.h"
#include "CTKPPaintManager.h"
#include "CTKPRegisteredMessages.h"
#include "CVdsWarningDlg.h"
#include "CWorker.h"
#include "CWindowsStartup.h"
#include "CWorkerGraveyard.h"
#include "HvsuSplashRecord.h"
#include "CDelayLoadFailure.h"
#include "CEngineErrorCapture.h"
#include "CMessageBoxes.h"
#include "CPhaseTimes.h"
#include "MessageBoxes.h"
#include "NEal.h"
#include "ResourceLoader.h"
#include "SplashCall.h"
#include "SystemHelpers.h"
#include "QuonrsIds.h"

#include <cstdio>
#include <cstdlib>

CTrellisApp* g_trellisApp = nullptr;

CTrellisApp* GetTrellisApp()
{
    return g_trellisApp;
}

namespace {

const wchar_t kAppName[] = L"Halvar Calder";
const wchar_t kRegistryKey[] = L"Halvar";
const wchar_t kSettingsSection[] = L"Settings";
const wchar_t kPlacementEntry[] = L"Placement";
const wchar_t kWipingEntry[] = L"EnableWiping";
const wchar_t kPlacementFormat[] = L"%u,%u,%d,%d,%d,%d,%d,%d,%d,%d";
const int kPlacementFields = 10;
const int kPlacementTextCch = 512;

const UINT kTextStartFailed = IDS_PROGRAM_NOT_READY;
const UINT kTextNoRights = IDS_ADMIN_RIGHTS_NEEDED;
const UINT kTextFrameFailed = IDS_MAIN_WINDOW_NOT_LOADED;

// How long exit waits for operations still running before the engine stops.
const DWORD kGraveyardDrainMs = 30000;
// How long exit waits for an engine start that is still running.
const DWORD kEngineStarterWaitMs = 30000;

// The version the engine is told, as "major.minor.build".
const int kVersionMajor = 3;
const int kVersionMinor = 0;
const int kVersionBuild = 199;

// The engine starter: sets the engine's environment, starts it and makes the first device scan
// on its own thread; the ready flag goes up only after that scan.
class EngineStarter : public CWorker {
public:
    explicit EngineStarter(CTrellisApp* app) : m_app(app) {}
    void OnBegin() override { m_app->SetEngineReady(false); }
    void Run() override
    {
        CPhaseTimes::Scope phase(L"engine");
        CTrellisApp::SetEngineEnvironment();
        // The map says why it shows no disk in the engine's own words.
        CEngineErrorCapture engineErrors;
        NEal::InitHVDIEngine();
        CEal::GetDriveCount();
        m_app->SetEngineStartReport(engineErrors.Take());
    }
    void OnEnd() override { m_app->SetEngineReady(true); }

private:
    CTrellisApp* m_app;
};

} // namespace

std::wstring CTrellisApp::TakeEngineStartReport()
{
    std::wstring report;
    report.swap(m_engineStartReport);
    return report;
}

void FillSplashRecord(HvsuSplashRecord& record, HINSTANCE instance)
{
    ZeroMemory(&record, sizeof(record));
    record.hInstance = instance;
    record.hOwner = ::GetDesktopWindow();
    wcscpy_s(record.productName, kAppName);
    wcscpy_s(record.resourceLibrary, L"QUONSURS.DLL");
    record.resourceVersion[0] = 0x01000002;
    record.showTimeMs = 8000;
    record.productVersion[0] = (kVersionMajor << 24) | (kVersionMinor << 16) | kVersionBuild;
    record.textColour = 0xE8E8E8;
    record.textRect = RECT{225, 58, 387, 88};
    record.showVersion = 1;
    record.closeOnClick = 1;
    record.topMost = 0;
    record.fontHeight = -11;
    record.fontWeight = 400;
    wcscpy_s(record.fontFace, L"\x5B8B\x4F53");
}

CTrellisApp::StartupSystem& CTrellisApp::Startup()
{
    return StartupSystem::Current();
}

BEGIN_MESSAGE_MAP(CTrellisApp, CWinApp)
    ON_COMMAND_EX_RANGE(kFirstAppCommand, kLastAppCommand, OnAppCommand)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CTrellisApp::CTrellisApp()
    : m_hResourceDll(nullptr), m_bEngineReady(0), m_bVdsWarningShown(FALSE), m_nScriptResult(0),
      m_bEngineStarted(false), m_nWipingEnabled(-1), m_pEngineStarter(nullptr), m_bServicesInstalled(false), m_bComJoined(false)
{
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    m_bComJoined = SUCCEEDED(com);
    free(const_cast<LPWSTR>(m_pszAppName));
    m_pszAppName = _wcsdup(kAppName);
    EnableHtmlHelp();
    g_trellisApp = this;
}

CTrellisApp::~CTrellisApp()
{
    if (g_trellisApp == this)
        g_trellisApp = nullptr;
    // Left only when joined here: a thread already in another apartment keeps it.
    if (m_bComJoined)
        ::CoUninitialize();
}

BOOL CTrellisApp::LoadResourceDll()
{
    m_hResourceDll = Startup().LoadResourceLibrary();
    if (m_hResourceDll == nullptr)
        return FALSE;
    AfxSetResourceHandle(m_hResourceDll);
    return TRUE;
}

BOOL CTrellisApp::InitInstance()
{
    if (CPhaseTimes::Enabled()) {
        const double entered = CPhaseTimes::Now();
        CPhaseTimes::Record(L"instance", entered, entered);
    }
    StartupSystem& startup = Startup();
    AfxOleInit();
    ::InitCommonControls();
    if (!CWinApp::InitInstance()) {
        startup.ShowBox(kTextStartFailed, MB_OK);
        return FALSE;
    }
    if (!LoadResourceDll())
        return FALSE;
    AuxDataInstance().SetResourceModule(m_hResourceDll);
    // The command bars' look: the default theme is the fallback every popup needs; the program
    // installs the Office 2003 look, and the others are there for whoever asks by theme id.
    TKPPaintThemes::RegisterDefaultTheme();
    TKPPaintThemes::RegisterOfficeTheme();
    TKPPaintThemes::RegisterOffice2003Theme();
    TKPPaintThemes::RegisterNativeXPTheme();
    TKPPaintThemes::RegisterWhidbeyTheme();
    TKPPaintThemes::RegisterOffice2007Theme();
    // What the libraries find by name or through a global is registered by a call of each
    // library: an object file that the program does not name is not linked, and whatever it
    // would register while the program is built up would be missing. These calls are what keep
    // those object files in the program: the run-time classes (found by name when saved bars are
    // read back), the toolkit's window messages, the disk-map configuration and the failure
    // hook of the libraries loaded at their first call.
    AfxRegisterFrameworkClasses();
    CTKPControls::RegisterControlClasses();
    CTKPRegisteredMessages::Register();
    RegisterDiskViewConfig();
    CDelayLoadFailure::Install();

    startup.StartSplashThread();

    // The rights check first; the rescue-environment probe only when it fails.
    if (!startup.HasAdminRights() && !startup.IsHiveListEmpty()) {
        startup.ShowAppBox(kTextNoRights, MB_ICONERROR);
        return FALSE;
    }

    startup.ParseCommandLine(*this, m_commandLine);
    if (m_commandLine.m_bScript)
        m_nScriptResult = startup.RunScript(m_commandLine);
    if (m_commandLine.m_bRunWindow == 0)
        return FALSE;

    InstallDiskMapServices();
    startup.StartEngine(*this);
    SetRegistryKey(kRegistryKey);

    switch (startup.CreateMainFrame(*this)) {
    case kFrameMissing:
        startup.ShowBox(kTextStartFailed, MB_OK);
        return FALSE;
    case kFrameLoadFailed:
        startup.ShowBox(kTextFrameFailed, MB_OK);
        return FALSE;
    default:
        break;
    }

    if (!startup.ProcessShellCommand(*this, m_commandLine)) {
        startup.ShowBox(kTextStartFailed, MB_OK);
        return FALSE;
    }
    CWindowsStartup::CloseSplash();
    return TRUE;
}

void CTrellisApp::InstallDiskMapServices()
{
    hvdv::CDiskMapShell::Install(&m_diskMapShell);
    hvdv::CDiskMapDialogs::Install(&m_operationDialogs);
    m_bServicesInstalled = true;
}

void CTrellisApp::WithdrawDiskMapServices()
{
    if (!m_bServicesInstalled)
        return;
    hvdv::CDiskMapDialogs::Install(nullptr);
    hvdv::CDiskMapShell::Install(nullptr);
    m_bServicesInstalled = false;
}

BOOL CTrellisApp::OnIdle(LONG count)
{
    // The first pass after a command: every window it changed has been painted.
    if (count == 0)
        CPhaseTimes::Idle();
    return CWinApp::OnIdle(count);
}

BOOL CTrellisApp::PumpMessage()
{
    // Only while the record waits for the first painted map: a peek for paints alone finds one
    // whenever a window of this thread waits for a paint.
    if (CPhaseTimes::WaitsForPainted()) {
        MSG paint;
        if (!::PeekMessageW(&paint, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE))
            CPhaseTimes::Painted();
    }
    return CWinApp::PumpMessage();
}

int CTrellisApp::ExitInstance()
{
    ReleaseGlobalPaintManager();
    // Operations still running hold engine objects: let them end before the engine stops.
    const size_t stillRunning = CWorkerGraveyard::Drain(kGraveyardDrainMs);
    // The engine stops only when it was started, and never under an operation or a starter that
    // is still inside it (a wipe that has not ended in time writes on): what does not finish in
    // time leaves the engine to the process's end.
    if (m_bEngineStarted && stillRunning == 0 && WaitForEngineStarter(kEngineStarterWaitMs))
        NEal::DeinitHVDIEngine();
    WithdrawDiskMapServices();
    if (m_hResourceDll != nullptr) {
        AfxSetResourceHandle(AfxGetInstanceHandle());
        Startup().FreeResourceLibrary(m_hResourceDll);
        m_hResourceDll = nullptr;
    }
    const int result = CWinApp::ExitInstance();
    return m_commandLine.m_bScript ? m_nScriptResult : result;
}

void CTrellisApp::StartEngine()
{
    static EngineStarter starter(this);
    if (m_bEngineStarted)
        return;
    m_bEngineStarted = true;
    m_pEngineStarter = &starter;
    starter.Start();
}

bool CTrellisApp::WaitForEngineStarter(DWORD milliseconds)
{
    if (m_pEngineStarter == nullptr)
        return true;
    const DWORD start = ::GetTickCount();
    while (m_pEngineStarter->IsThreadActive()) {
        const DWORD waited = ::GetTickCount() - start;
        if (milliseconds != INFINITE && waited >= milliseconds)
            return false;
        ::WaitForSingleObject(CWorker::ThreadEndedEvent(), 50);
    }
    return true;
}

void CTrellisApp::SetEngineEnvironment()
{
    CString version;
    version.Format(L"%d.%d.%d", kVersionMajor, kVersionMinor, kVersionBuild);
    CString baseKey = CString(L"SOFTWARE\\") + L"Halvar\\Halvar Calder\\3";
    CString versionString = CString(kAppName) + L" / install: " + version + L" - " + L"build: " + version;
    const struct {
        LPCWSTR name;
        LPCWSTR value;
    } variables[] = {{L"ProcessRegistryBaseKey", baseKey}, {L"ProcessVersionString", versionString}};
    for (const auto& variable : variables) {
        const int result = _wputenv_s(variable.name, variable.value);
        if (result != 0)
            DebugTrace(L"set environment variable '%s' to '%s' result: %d\r\n", variable.name, variable.value, result);
    }
}

CString CTrellisApp::FormatPlacement(const WINDOWPLACEMENT& p)
{
    wchar_t buffer[kPlacementTextCch];
    swprintf(buffer, kPlacementTextCch, kPlacementFormat, p.flags, p.showCmd, p.ptMinPosition.x,
             p.ptMinPosition.y, p.ptMaxPosition.x, p.ptMaxPosition.y, p.rcNormalPosition.left,
             p.rcNormalPosition.top, p.rcNormalPosition.right, p.rcNormalPosition.bottom);
    return CString(buffer);
}

bool CTrellisApp::ParsePlacement(LPCWSTR text, WINDOWPLACEMENT* placement)
{
    if (placement == nullptr || text == nullptr || *text == 0)
        return false;
    WINDOWPLACEMENT p = {};
    // One more conversion than the format holds, so that an eleventh field is seen.
    int extra = 0;
    const int fields = swscanf(text, L"%u,%u,%d,%d,%d,%d,%d,%d,%d,%d,%d", &p.flags, &p.showCmd, &p.ptMinPosition.x,
                               &p.ptMinPosition.y, &p.ptMaxPosition.x, &p.ptMaxPosition.y, &p.rcNormalPosition.left,
                               &p.rcNormalPosition.top, &p.rcNormalPosition.right, &p.rcNormalPosition.bottom, &extra);
    if (fields != kPlacementFields)
        return false;
    p.length = sizeof(WINDOWPLACEMENT);
    *placement = p;
    return true;
}

BOOL CTrellisApp::SavePlacement(const WINDOWPLACEMENT& placement)
{
    return WriteProfileString(kSettingsSection, kPlacementEntry, FormatPlacement(placement));
}

BOOL CTrellisApp::LoadPlacement(WINDOWPLACEMENT* placement)
{
    if (placement == nullptr)
        return FALSE;
    const CString text = GetProfileString(kSettingsSection, kPlacementEntry, L"");
    return ParsePlacement(text, placement) ? TRUE : FALSE;
}

WINDOWPLACEMENT CTrellisApp::PlacementToSave(WINDOWPLACEMENT placement)
{
    const bool minimised = placement.showCmd == SW_SHOWMINIMIZED || placement.showCmd == SW_MINIMIZE ||
        placement.showCmd == SW_SHOWMINNOACTIVE;
    const bool maximised = placement.showCmd == SW_SHOWMAXIMIZED;
    // "Restore to maximised" tells only how a minimised window comes back. A window restored from
    // the taskbar to maximised and then to its normal size may still carry it (Wine keeps it): the
    // window is normal and comes back normal, where it was.
    if (minimised)
        placement.showCmd = (placement.flags & WPF_RESTORETOMAXIMIZED) != 0 ? SW_SHOWMAXIMIZED : SW_SHOW;
    else if (!maximised)
        placement.flags &= ~static_cast<UINT>(WPF_RESTORETOMAXIMIZED);
    return placement;
}

BOOL CTrellisApp::IsWipingEnabled()
{
    if (m_nWipingEnabled == -1)
        m_nWipingEnabled = static_cast<int>(GetProfileInt(kSettingsSection, kWipingEntry, 0));
    return m_nWipingEnabled != 0;
}

// "Exit" closes the main window as its close box does, so a running operation is asked about.
void CTrellisApp::OnAppExit()
{
    if (m_pMainWnd != nullptr && m_pMainWnd->GetSafeHwnd() != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CTrellisApp::ShowVdsWarningOnce()
{
    return m_vdsWarningGate.ShowOnce(IsKettleEnvironment(), m_bVdsWarningShown, [this] {
        CVdsWarningDlg dialog(m_pMainWnd);
        const INT_PTR result = dialog.DoModal();
        return CDiskServiceWarningGate::Answer{result, dialog.m_nDoNotShowAgain != 0 ? TRUE : FALSE};
    });
}

BOOL CTrellisApp::IsCommandEnabled(DWORD mask, bool fromUpdate)
{
    if (!IsEngineReady())
        return FALSE;
    if (mask == hvdv::mask::EngineReady)
        return TRUE;
    if (g_diskView == nullptr) {
        if (!fromUpdate)
            CMessageBoxes::Current().ApplicationBox(MAKECSTRRESOURCE(kTextStartFailed), MB_OK, 0);
        return FALSE;
    }
    return g_diskView->IsCommandEnabled(mask) ? TRUE : FALSE;
}

BOOL CTrellisApp::OnAppCommand(UINT id)
{
    return RunAppCommand(id) ? TRUE : FALSE;
}
