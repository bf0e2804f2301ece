// The application object: one per process, made during static construction on the user-interface
// thread. It holds the names (application, registry key, profile, executable, help file), runs
// the message loop of the user-interface thread, keeps the wait-cursor count, and reads and writes
// the profile: under HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section> once
// SetRegistryKey has run (the profile name is then the application name), in an INI file before.
//
// The string members are heap copies (malloc); a derived constructor may free one and store its
// own copy. Profile functions may be called from any thread; the rest from the user-interface
// thread.
#pragma once

#include "CString.h"
#include "CWinThread.h"

class CCommandLineInfo;

enum AFX_HELP_TYPE
{
    afxWinHelp = 0,
    afxHTMLHelp = 1
};

class CWinApp : public CWinThread
{
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    int ExitInstance() override;
    int Run() override;

    // Names and handles from the process (module, command line, show state); AfxWinInit calls it.
    void SetCurrentHandles();
    void EnableHtmlHelp() { m_eHelpType = afxHTMLHelp; }

    // ---- profile ----
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    // Keys created on demand; the caller closes them. Null without a registry key.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    // *ppData is allocated with new[]; the caller deletes it.
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    // A null entry deletes the section; a null value deletes the entry.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);

    // ---- command line ----
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // Without a document manager only "file new" (with a main window) and "nothing" succeed.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // ---- boxes, help, cursor ----
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    virtual void DoWaitCursor(int nCode);   // 1 begin, -1 end, 0 restore
    // The system's wait cursor: a shared handle, loaded once (a load takes a tenth of a
    // millisecond or more under Wine, and commands show the cursor twice each).
    static HCURSOR WaitCursor();
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    afx_msg void OnHelp();

    LPCTSTR m_pszAppName;
    LPCTSTR m_pszRegistryKey;
    LPCTSTR m_pszProfileName;
    LPCTSTR m_pszExeName;
    LPCTSTR m_pszHelpFilePath;
    HINSTANCE m_hInstance;
    LPTSTR m_lpCmdLine;
    int m_nCmdShow;
    AFX_HELP_TYPE m_eHelpType;
    int m_nWaitCursorCount;
    HCURSOR m_hcurWaitCursorRestore;
};

CWinApp* AFXAPI AfxGetApp();
// Shows a box owned by the application's main window; the caption is the application's name.
int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is string nIDPrompt, loaded from the resource handle or the executable.
int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));
// Process entry: initialisation, InitInstance, the loop, and ExitInstance (which also runs when
// InitInstance fails). The program's wWinMain returns its result.
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
