/*
 * Implements the application object. Its constructor registers it as the module's current
 * application and the thread's current thread. AfxWinMain then calls AfxWinInit, InitApplication,
 * InitInstance and Run in that order, and AfxWinInit fills in the instance handle, command line
 * and derived names through SetCurrentHandles. Settings go to a private INI file named after the
 * executable until SetRegistryKey is called, and to a key under HKEY_CURRENT_USER after that. It
 * also parses the command line, shows message boxes owned by a visible, enabled window, and counts
 * nested wait cursors.
 */
#include "CWinApp.h"
#include "CModalInputLink.h"
#include "CCommandLineInfo.h"
#include "CWnd.h"
#include "CWndThreadState.h"
#include "FrameworkResources.h"
#include "FrameworkWinDefs.h"
#include <cstdlib>
#include <shellapi.h>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {

// Each string member is a _wcsdup copy owned by the object and released with free. A null source
// stays null.
LPTSTR Duplicate(LPCTSTR lpsz)
{
    return lpsz != nullptr ? _wcsdup(lpsz) : nullptr;
}

// The old copy is freed before the new one is made, so lpszNew must not point into rMember's
// current string.
void Replace(LPCTSTR& rMember, LPCTSTR lpszNew)
{
    free(const_cast<LPTSTR>(rMember));
    rMember = Duplicate(lpszNew);
}

} // namespace

// The pointer lives in the module state: the CWinApp constructor sets it and its destructor clears
// it.
CWinApp* AFXAPI AfxGetApp()
{
    return AfxGetModuleState()->m_pCurrentWinApp;
}

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_pszAppName(Duplicate(lpszAppName)), m_pszRegistryKey(nullptr), m_pszProfileName(nullptr),
      m_pszExeName(nullptr), m_pszHelpFilePath(nullptr), m_hInstance(nullptr), m_lpCmdLine(nullptr),
      m_nCmdShow(SW_SHOWNORMAL), m_eHelpType(afxWinHelp), m_nWaitCursorCount(0), m_hcurWaitCursorRestore(nullptr)
{
    // The module's copy of the name is set by AfxWinInit, not here: a derived constructor may
    // still free m_pszAppName and store another.
    AfxGetModuleState()->m_pCurrentWinApp = this;
    // The application also serves as the thread object of the thread that constructs it.
    AfxGetWndThreadState()->m_pCurrentWinThread = this;
}

CWinApp::~CWinApp()
{
    AFX_MODULE_STATE* pModuleState = AfxGetModuleState();
    // The pointers are cleared only when this object is still the registered one, so another
    // application object's registration is left alone.
    if (pModuleState->m_pCurrentWinApp == this)
    {
        pModuleState->m_pCurrentWinApp = nullptr;
        // The module's name pointer points into m_pszAppName, which is freed just below, so it is
        // cleared with it.
        pModuleState->m_lpszCurrentAppName = nullptr;
    }
    free(const_cast<LPTSTR>(m_pszAppName));
    free(const_cast<LPTSTR>(m_pszRegistryKey));
    free(const_cast<LPTSTR>(m_pszProfileName));
    free(const_cast<LPTSTR>(m_pszExeName));
    free(const_cast<LPTSTR>(m_pszHelpFilePath));
}

void CWinApp::SetCurrentHandles()
{
    if (m_hInstance == nullptr)
        m_hInstance = AfxGetInstanceHandle();

    // The buffer is zeroed and has eight spare characters, so a path cut at MAX_PATH stays
    // terminated and there is room to append the help-file suffix.
    WCHAR szModule[MAX_PATH + 8] = {};
    ::GetModuleFileNameW(m_hInstance, szModule, MAX_PATH);
    LPWSTR pszFileName = wcsrchr(szModule, L'\\');
    // Without a backslash the whole module path counts as the file name.
    pszFileName = pszFileName != nullptr ? pszFileName + 1 : szModule;
    // The extension is searched for only inside the file name, so a dot in a folder name is never
    // taken for one.
    LPWSTR pszExt = wcsrchr(pszFileName, L'.');

    if (m_pszExeName == nullptr)
    {
        CString strExe(pszFileName, pszExt != nullptr ? static_cast<int>(pszExt - pszFileName) : lstrlenW(pszFileName));
        m_pszExeName = Duplicate(strExe.GetString());
    }
    if (m_pszAppName == nullptr)
    {
        CString strTitle;
        // The title comes from the AFX_IDS_APP_TITLE string. A missing or empty string falls back
        // to the exe name.
        if (strTitle.LoadString(AFX_IDS_APP_TITLE) && !strTitle.IsEmpty())
            m_pszAppName = Duplicate(strTitle.GetString());
        else
            m_pszAppName = Duplicate(m_pszExeName);
    }
    if (m_pszHelpFilePath == nullptr)
    {
        // The help file sits beside the executable.
        if (pszExt != nullptr)
            *pszExt = 0;
        // This rewrites szModule in place, so it has to come after every use of pszFileName and
        // the original extension above.
        lstrcatW(szModule, m_eHelpType == afxHTMLHelp ? L".chm" : L".hlp");
        m_pszHelpFilePath = Duplicate(szModule);
    }
    if (m_pszProfileName == nullptr)
    {
        // The profile is a bare file name, which the Windows private-profile functions look for in
        // the Windows directory.
        CString strProfile(m_pszExeName);
        strProfile += L".INI";
        m_pszProfileName = Duplicate(strProfile.GetString());
    }
    // The module's copy points at the member string and stays valid until the destructor clears
    // it.
    AfxGetModuleState()->m_lpszCurrentAppName = m_pszAppName;
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    // When m_msgCur is the WM_QUIT that ended the loop, its wParam is the code given to
    // PostQuitMessage.
    return static_cast<int>(m_msgCur.wParam);
}

int CWinApp::Run()
{
    // Without a main window nothing could ever end the loop.
    if (m_pMainWnd == nullptr)
        ::PostQuitMessage(0);
    return CWinThread::Run();
}

// ---------------------------------------------------------------------------------------------
// profile

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    // From here on the profile functions use the registry instead of the INI file.
    Replace(m_pszRegistryKey, lpszRegistryKey);
    // The application name replaces the INI file name. With key "MyKey" and application "Tool",
    // settings go under HKEY_CURRENT_USER\Software\MyKey\Tool.
    Replace(m_pszProfileName, m_pszAppName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString strKey;
    strKey.LoadString(nIDRegistryKey);
    SetRegistryKey(strKey.GetString());
}

// Returns an open key, created if it is missing, that the caller must close with RegCloseKey. It
// is null without a registry key or when creation fails.
HKEY CWinApp::GetAppRegistryKey()
{
    if (m_pszRegistryKey == nullptr || m_pszProfileName == nullptr)
        return nullptr;
    CString strPath(L"Software\\");
    strPath += m_pszRegistryKey;
    strPath += L"\\";
    strPath += m_pszProfileName;
    HKEY hAppKey = nullptr;
    DWORD dwDisposition = 0;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, strPath.GetString(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_READ | KEY_WRITE, nullptr, &hAppKey, &dwDisposition) != ERROR_SUCCESS)
        return nullptr;
    return hAppKey;
}

// The application key is closed here on every path, and the caller owns the returned section key.
HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    HKEY hAppKey = GetAppRegistryKey();
    if (hAppKey == nullptr)
        return nullptr;
    HKEY hSectionKey = nullptr;
    DWORD dwDisposition = 0;
    if (::RegCreateKeyExW(hAppKey, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr,
                          &hSectionKey, &dwDisposition) != ERROR_SUCCESS)
        hSectionKey = nullptr;
    ::RegCloseKey(hAppKey);
    return hSectionKey;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    if (m_pszRegistryKey == nullptr)
        return ::GetPrivateProfileIntW(lpszSection, lpszEntry, nDefault, m_pszProfileName);
    HKEY hSectionKey = GetSectionKey(lpszSection);
    if (hSectionKey == nullptr)
        return static_cast<UINT>(nDefault);
    DWORD dwValue = 0;
    DWORD dwType = 0;
    DWORD dwCount = sizeof(DWORD);
    const LONG lResult = ::RegQueryValueExW(hSectionKey, lpszEntry, nullptr, &dwType,
                                            reinterpret_cast<LPBYTE>(&dwValue), &dwCount);
    ::RegCloseKey(hSectionKey);
    // A value of another type or size gives the default, so a string stored under the same entry
    // is never read as a number.
    if (lResult != ERROR_SUCCESS || dwType != REG_DWORD || dwCount != sizeof(DWORD))
        return static_cast<UINT>(nDefault);
    return static_cast<UINT>(dwValue);
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    if (m_pszRegistryKey == nullptr)
    {
        // INI values longer than the 4096-character buffer come back cut. A missing entry yields
        // the default, or empty when the default is null.
        WCHAR szBuffer[4096];
        ::GetPrivateProfileStringW(lpszSection, lpszEntry, lpszDefault != nullptr ? lpszDefault : L"", szBuffer,
                                   4096, m_pszProfileName);
        return CString(szBuffer);
    }
    HKEY hSectionKey = GetSectionKey(lpszSection);
    if (hSectionKey == nullptr)
        return CString(lpszDefault);
    CString strValue;
    DWORD dwType = 0;
    DWORD dwCount = 0;
    // The first query passes no buffer and only learns the size in bytes. For "abc" stored with
    // its terminator dwCount is 8, so nChars is 4 and the buffer holds 5 characters.
    LONG lResult = ::RegQueryValueExW(hSectionKey, lpszEntry, nullptr, &dwType, nullptr, &dwCount);
    if (lResult == ERROR_SUCCESS && (dwType == REG_SZ || dwType == REG_EXPAND_SZ))
    {
        const int nChars = static_cast<int>(dwCount / sizeof(WCHAR));
        LPWSTR pBuffer = strValue.GetBuffer(nChars + 1);
        // The extra character is zeroed so a value stored without a terminator still ends inside
        // the buffer.
        pBuffer[nChars] = 0;
        lResult = ::RegQueryValueExW(hSectionKey, lpszEntry, nullptr, &dwType, reinterpret_cast<LPBYTE>(pBuffer),
                                     &dwCount);
        // ReleaseBuffer sets the length from the first null, dropping the stored terminator.
        strValue.ReleaseBuffer();
    }
    ::RegCloseKey(hSectionKey);
    // A failure of either query, or a non-string type, gives the default.
    if (lResult != ERROR_SUCCESS || (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
        return CString(lpszDefault);
    return strValue;
}

// The caller owns *ppData and frees it with delete[]. Both outputs are cleared first, so every
// failure leaves null and 0.
BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    *ppData = nullptr;
    *pBytes = 0;
    if (m_pszRegistryKey == nullptr)
    {
        // INI form: two letters 'A'..'P' per byte, low nibble first.
        CString strValue = GetProfileString(lpszSection, lpszEntry, nullptr);
        const int nLen = strValue.GetLength();
        // An empty or odd-length string cannot be whole byte pairs and is rejected.
        if (nLen == 0 || nLen % 2 != 0)
            return FALSE;
        *pBytes = static_cast<UINT>(nLen / 2);
        *ppData = new BYTE[*pBytes];
        for (UINT i = 0; i < *pBytes; ++i)
            (*ppData)[i] = static_cast<BYTE>(((strValue[2 * i + 1] - L'A') << 4) | (strValue[2 * i] - L'A'));
        return TRUE;
    }
    HKEY hSectionKey = GetSectionKey(lpszSection);
    if (hSectionKey == nullptr)
        return FALSE;
    DWORD dwType = 0;
    DWORD dwCount = 0;
    LONG lResult = ::RegQueryValueExW(hSectionKey, lpszEntry, nullptr, &dwType, nullptr, &dwCount);
    if (lResult == ERROR_SUCCESS && dwType == REG_BINARY)
    {
        *ppData = new BYTE[dwCount > 0 ? dwCount : 1];
        lResult = ::RegQueryValueExW(hSectionKey, lpszEntry, nullptr, &dwType, *ppData, &dwCount);
    }
    ::RegCloseKey(hSectionKey);
    // A wrong type or a failed second read frees the buffer, and delete[] on a still-null pointer
    // does nothing.
    if (lResult != ERROR_SUCCESS || dwType != REG_BINARY)
    {
        delete[] *ppData;
        *ppData = nullptr;
        return FALSE;
    }
    *pBytes = dwCount;
    return TRUE;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    if (m_pszRegistryKey == nullptr)
    {
        WCHAR szValue[16];
        // At most 15 characters are written and the terminator is set explicitly, since _snwprintf
        // does not add one when it fills the count. Any int fits in 11 characters.
        _snwprintf(szValue, 15, L"%d", nValue);
        szValue[15] = 0;
        return ::WritePrivateProfileStringW(lpszSection, lpszEntry, szValue, m_pszProfileName);
    }
    HKEY hSectionKey = GetSectionKey(lpszSection);
    if (hSectionKey == nullptr)
        return FALSE;
    // A negative value is stored as its two's-complement bits (-1 becomes 0xFFFFFFFF), and casting
    // GetProfileInt's UINT back to int restores it.
    const DWORD dwValue = static_cast<DWORD>(nValue);
    const LONG lResult = ::RegSetValueExW(hSectionKey, lpszEntry, 0, REG_DWORD,
                                          reinterpret_cast<const BYTE*>(&dwValue), sizeof(dwValue));
    ::RegCloseKey(hSectionKey);
    return lResult == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (m_pszRegistryKey == nullptr)
        return ::WritePrivateProfileStringW(lpszSection, lpszEntry, lpszValue, m_pszProfileName);

    LONG lResult = ERROR_SUCCESS;
    // A null entry deletes the whole section key instead of one value.
    if (lpszEntry == nullptr)
    {
        HKEY hAppKey = GetAppRegistryKey();
        if (hAppKey == nullptr)
            return FALSE;
        lResult = ::RegDeleteKeyW(hAppKey, lpszSection);
        ::RegCloseKey(hAppKey);
        return lResult == ERROR_SUCCESS;
    }
    HKEY hSectionKey = GetSectionKey(lpszSection);
    if (hSectionKey == nullptr)
        return FALSE;
    // A null value deletes just that entry.
    if (lpszValue == nullptr)
        lResult = ::RegDeleteValueW(hSectionKey, lpszEntry);
    else
        lResult = ::RegSetValueExW(hSectionKey, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                                   static_cast<DWORD>((lstrlenW(lpszValue) + 1) * sizeof(WCHAR)));
    ::RegCloseKey(hSectionKey);
    return lResult == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    if (m_pszRegistryKey == nullptr)
    {
        CString strValue;
        // Writes the same two-letters-per-byte form that GetProfileBinary decodes: 0x3C becomes
        // "MD", low nibble first.
        LPWSTR pBuffer = strValue.GetBuffer(static_cast<int>(nBytes * 2 + 1));
        for (UINT i = 0; i < nBytes; ++i)
        {
            pBuffer[2 * i] = static_cast<WCHAR>(L'A' + (pData[i] & 0x0F));
            pBuffer[2 * i + 1] = static_cast<WCHAR>(L'A' + ((pData[i] >> 4) & 0x0F));
        }
        pBuffer[nBytes * 2] = 0;
        strValue.ReleaseBuffer();
        return WriteProfileString(lpszSection, lpszEntry, strValue.GetString());
    }
    HKEY hSectionKey = GetSectionKey(lpszSection);
    if (hSectionKey == nullptr)
        return FALSE;
    const LONG lResult = ::RegSetValueExW(hSectionKey, lpszEntry, 0, REG_BINARY, pData, nBytes);
    ::RegCloseKey(hSectionKey);
    return lResult == ERROR_SUCCESS;
}

// ---------------------------------------------------------------------------------------------
// command line

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    // A Unicode program's run-time library split the command line before the entry point ran:
    // its words are taken as they are, and the shell library is not loaded at the start for it.
    if (__wargv != nullptr)
    {
        // The run-time library's own split is used as it stands.
        rCmdInfo.ParseArguments(__argc, const_cast<const LPCWSTR*>(__wargv));
        return;
    }
    int argc = 0;
    // The array comes from LocalAlloc and is freed with LocalFree. On failure rCmdInfo is left
    // untouched.
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (argv == nullptr)
        return;
    rCmdInfo.ParseArguments(argc, const_cast<const LPCWSTR*>(argv));
    ::LocalFree(argv);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand)
    {
    case CCommandLineInfo::FileNothing:
        return TRUE;
    case CCommandLineInfo::FileNew:
        // There is no document manager: "new" is the main window the program made itself.
        OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr);
        // Success means handling ID_FILE_NEW left the program with a main window.
        return m_pMainWnd != nullptr;
    default:
        // Opening, printing and registering need documents, which this frame work has none of.
        return FALSE;
    }
}

// ---------------------------------------------------------------------------------------------
// boxes, help and cursor

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    // An icon is added only when the caller gave none: exclamation for OK and OK/Cancel, question
    // for Yes/No with or without Cancel. Other button sets stay without an icon.
    if ((nType & MB_ICONMASK) == 0)
    {
        switch (nType & MB_TYPEMASK)
        {
        case MB_OK:
        case MB_OKCANCEL:
            nType |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            nType |= MB_ICONQUESTION;
            break;
        default:
            break;
        }
    }
    HWND hWndTop = nullptr;
    HWND hWndOwner = CWnd::GetSafeOwner(nullptr, &hWndTop)->GetSafeHwnd();
    // A hidden or disabled owner (a closing main window) would hide the box or refuse it focus.
    if (hWndOwner != nullptr && (!::IsWindowVisible(hWndOwner) || !::IsWindowEnabled(hWndOwner)))
        hWndOwner = nullptr;
    CModalInputLink inputLink(hWndOwner);
    // The box's caption is the application name.
    return ::MessageBoxW(hWndOwner, lpszPrompt, m_pszAppName, nType);
}

HCURSOR CWinApp::WaitCursor()
{
    // The system wait cursor is loaded once, on the first call, and shared after that.
    static const HCURSOR cursor = ::LoadCursorW(nullptr, IDC_WAIT);
    return cursor;
}

// A positive nCode begins a wait, a negative one ends it, and zero re-shows the wait cursor while
// one is active. After two begins, the first end keeps the wait cursor (count 1) and the second
// restores the cursor saved by the first begin (count 0). An unmatched end leaves the count at 0
// and sets the saved cursor again.
void CWinApp::DoWaitCursor(int nCode)
{
    if (nCode > 0)
    {
        HCURSOR hcurPrev = ::SetCursor(WaitCursor());
        if (++m_nWaitCursorCount == 1)
            m_hcurWaitCursorRestore = hcurPrev;
    }
    else if (nCode < 0)
    {
        if (m_nWaitCursorCount > 0)
            --m_nWaitCursorCount;
        if (m_nWaitCursorCount == 0)
            ::SetCursor(m_hcurWaitCursorRestore);
    }
    else if (m_nWaitCursorCount > 0)
    {
        ::SetCursor(WaitCursor());
    }
}

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    // Help goes through the main window. Without one the request is dropped.
    if (CWnd* pMainWnd = AfxGetMainWnd())
        pMainWnd->WinHelp(dwData, nCmd);
}

void CWinApp::OnHelp()
{
    // The main window answers WM_COMMANDHELP with its context help; otherwise open the contents.
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd == nullptr)
        return;
    // A zero reply means the main window gave no context help.
    if (!pMainWnd->SendMessage(WM_COMMANDHELP, 0, 0))
        pMainWnd->WinHelp(0, HELP_CONTENTS);
}

// ---------------------------------------------------------------------------------------------
// global functions

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    // Without an application object the box has no owner and takes its caption from AfxGetAppName.
    if (CWinApp* pApp = AfxGetApp())
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    return ::MessageBoxW(nullptr, lpszText, AfxGetAppName(), nType);
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString strText;
    strText.LoadString(nIDPrompt);
    // A help id of -1 means "use the prompt's own id".
    if (nIDHelp == static_cast<UINT>(-1))
        nIDHelp = nIDPrompt;
    return AfxMessageBox(strText.GetString(), nType, nIDHelp);
}

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow)
{
    // The handles and command line are stored before SetCurrentHandles runs, because it derives
    // the names from m_hInstance.
    AfxSetInstanceHandle(hInstance);
    if (CWinApp* pApp = AfxGetApp())
    {
        pApp->m_hInstance = hInstance;
        pApp->m_lpCmdLine = lpCmdLine;
        pApp->m_nCmdShow = nCmdShow;
        pApp->SetCurrentHandles();
    }
    return TRUE;
}

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    int nReturnCode = -1;
    CWinThread* pThread = AfxGetThread();
    CWinApp* pApp = AfxGetApp();
    // Without a thread object, or when initialization fails, the process ends with -1.
    if (pThread == nullptr || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow))
        return nReturnCode;
    if (pApp != nullptr && !pApp->InitApplication())
        return nReturnCode;
    // When InitInstance fails, ExitInstance still runs and its result becomes the exit code.
    if (!pThread->InitInstance())
    {
        // The failure paths (help, script, missing rights) still need their clean-up.
        if (pThread->m_pMainWnd != nullptr)
            pThread->m_pMainWnd->DestroyWindow();
        return pThread->ExitInstance();
    }
    // The message loop's result is the process exit code.
    return pThread->Run();
}
