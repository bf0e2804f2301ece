#include "CDelayLoadFailure.h"

#include <activeds.h>
#include <commdlg.h>
#include <htmlhelp.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>

// The helper reads the hook from this variable; defined here, the run-time's empty one is not
// linked. Set before any code runs, so even a call during static construction finds it.
extern "C" {
PfnDliHook __pfnDliFailureHook2 = &CDelayLoadFailure::Hook;
}

namespace {

const HRESULT kMissing = HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);

void Missing()
{
    ::SetLastError(ERROR_MOD_NOT_FOUND);
}

void ClearText(LPWSTR text, DWORD length)
{
    if (text != nullptr && length > 0)
        text[0] = L'\0';
}

BOOL WINAPI NoChooseColor(LPCHOOSECOLORW)
{
    Missing();
    return FALSE;
}

BOOL WINAPI NoOpenFileName(LPOPENFILENAMEW)
{
    Missing();
    return FALSE;
}

HWND WINAPI NoHtmlHelp(HWND, LPCWSTR, UINT, DWORD_PTR)
{
    Missing();
    return nullptr;
}

HRESULT WINAPI NoADsGetObject(LPCWSTR, REFIID, VOID** object)
{
    if (object != nullptr)
        *object = nullptr;
    Missing();
    return kMissing;
}

HRESULT WINAPI NoADsGetLastError(LPDWORD error, LPWSTR errorText, DWORD errorLength, LPWSTR provider,
                                 DWORD providerLength)
{
    if (error != nullptr)
        *error = ERROR_MOD_NOT_FOUND;
    ClearText(errorText, errorLength);
    ClearText(provider, providerLength);
    Missing();
    return kMissing;
}

LPWSTR* WINAPI NoCommandLineToArgv(LPCWSTR, int* count)
{
    if (count != nullptr)
        *count = 0;
    Missing();
    return nullptr;
}

PIDLIST_ABSOLUTE WINAPI NoBrowseForFolder(LPBROWSEINFOW)
{
    Missing();
    return nullptr;
}

HRESULT WINAPI NoCreateStdEnumFmtEtc(UINT, const FORMATETC*, IEnumFORMATETC** formats)
{
    if (formats != nullptr)
        *formats = nullptr;
    Missing();
    return kMissing;
}

HRESULT WINAPI NoGetFolderPath(HWND, int, HANDLE, DWORD, LPWSTR path)
{
    ClearText(path, 1);
    Missing();
    return kMissing;
}

BOOL WINAPI NoGetPathFromIDList(PCIDLIST_ABSOLUTE, LPWSTR path)
{
    ClearText(path, 1);
    Missing();
    return FALSE;
}

HRESULT WINAPI NoGetSpecialFolderLocation(HWND, int, PIDLIST_ABSOLUTE* folder)
{
    if (folder != nullptr)
        *folder = nullptr;
    Missing();
    return kMissing;
}

BOOL WINAPI NoShellExecuteEx(SHELLEXECUTEINFOW* info)
{
    if (info != nullptr) {
        info->hInstApp = reinterpret_cast<HINSTANCE>(SE_ERR_DLLNOTFOUND);
        info->hProcess = nullptr;
    }
    Missing();
    return FALSE;
}

HINSTANCE WINAPI NoShellExecute(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT)
{
    Missing();
    return reinterpret_cast<HINSTANCE>(SE_ERR_DLLNOTFOUND);
}

// A stand-in as the helper hands it on (through the generic function type, which any function
// converts to without a word).
template <class Function>
FARPROC AsProc(Function function)
{
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}

struct StandInRow {
    const char* function;
    FARPROC standIn;
};

// The function a failed load was for; null when it is imported by ordinal.
const char* FunctionOf(const DelayLoadInfo* info)
{
    return info != nullptr && info->dlp.fImportByName ? info->dlp.szProcName : nullptr;
}

} // namespace

FARPROC CDelayLoadFailure::StandIn(const char* function)
{
    if (function == nullptr)
        return nullptr;
    // Every function the program loads at its first call (the program's link lists them). Built
    // at each call, not during static construction, so it serves a call made at any time.
    const StandInRow standIns[] = {
        {"ChooseColorW", AsProc(&NoChooseColor)},
        {"GetOpenFileNameW", AsProc(&NoOpenFileName)},
        {"HtmlHelpW", AsProc(&NoHtmlHelp)},
        {"ADsGetObject", AsProc(&NoADsGetObject)},
        {"ADsGetLastError", AsProc(&NoADsGetLastError)},
        {"CommandLineToArgvW", AsProc(&NoCommandLineToArgv)},
        {"SHBrowseForFolderW", AsProc(&NoBrowseForFolder)},
        {"SHCreateStdEnumFmtEtc", AsProc(&NoCreateStdEnumFmtEtc)},
        {"SHGetFolderPathW", AsProc(&NoGetFolderPath)},
        {"SHGetPathFromIDListW", AsProc(&NoGetPathFromIDList)},
        {"SHGetSpecialFolderLocation", AsProc(&NoGetSpecialFolderLocation)},
        {"ShellExecuteExW", AsProc(&NoShellExecuteEx)},
        {"ShellExecuteW", AsProc(&NoShellExecute)},
    };
    for (const StandInRow& row : standIns) {
        if (std::strcmp(row.function, function) == 0)
            return row.standIn;
    }
    return nullptr;
}

FARPROC WINAPI CDelayLoadFailure::Hook(unsigned notification, PDelayLoadInfo info)
{
    switch (notification) {
    case dliFailLoadLib: {
        // Null would make the helper raise; the program's image stands in for the library. The
        // helper keeps the handle as the library's and gives it back with FreeLibrary (when the
        // library is unloaded, or when two first calls raced): it carries a reference of its own.
        HMODULE image = nullptr;
        if (StandIn(FunctionOf(info)) == nullptr || !::GetModuleHandleExW(0, nullptr, &image))
            return nullptr;
        return reinterpret_cast<FARPROC>(image);
    }
    case dliFailGetProc:
        return StandIn(FunctionOf(info));
    default:
        return nullptr;
    }
}

void CDelayLoadFailure::Install()
{
    __pfnDliFailureHook2 = &CDelayLoadFailure::Hook;
}
