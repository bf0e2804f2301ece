/*
 * Works out where the oversized command-bar state file goes, and checks that a path read back from
 * the profile stays in that file's folder. GetPath prefers the caller's own path, then a file in
 * the application-data folder, then a name beside the module. IsInStateFolder compares absolute
 * folders with FullPath and FolderOf.
 */
#include "CTKPCommandBarsStateFile.h"

#include <shlobj.h>

CString CTKPCommandBarsStateFile::GetPath(LPCWSTR ownPath, LPCWSTR section)
{
    if (ownPath != nullptr && ownPath[0] != 0)
        return ownPath;
    CString name(section);
    // Backslashes become underscores, so a section "A\B" becomes one file named "A_B" rather than
    // a subfolder.
    name.Replace(L'\\', L'_');
    WCHAR appData[MAX_PATH] = {};
    CWinApp* app = AfxGetApp();
    LPCWSTR appName = app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : L"";
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData))) {
        // Without an application name the files go straight into the folder.
        CString folder(appData);
        if (appName[0] != 0)
            folder.Format(L"%s\\%s", appData, appName);
        // A failed creation, for example because the folder already exists, is judged by the
        // attribute check that follows.
        CreateDirectoryW(folder, nullptr);
        const DWORD attributes = GetFileAttributesW(folder);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return folder + L"\\" + name;
    }
    WCHAR module[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    CString path;
    // For example, a module "C:\App\app.exe" and a section "Bars" give "C:\App\app.exe-Bars".
    path.Format(L"%s-%s", module, static_cast<LPCWSTR>(name));
    return path;
}

CString CTKPCommandBarsStateFile::FullPath(LPCWSTR path)
{
    WCHAR full[MAX_PATH] = {};
    const DWORD length = GetFullPathNameW(path, MAX_PATH, full, nullptr);
    // Zero means failure, and a length of MAX_PATH or more is the buffer size needed. Either gives
    // an empty string, which IsInStateFolder rejects.
    if (length == 0 || length >= MAX_PATH)
        return CString();
    return full;
}

CString CTKPCommandBarsStateFile::FolderOf(const CString& path)
{
    const int slash = path.ReverseFind(L'\\');
    // A slash at index 0 gives an empty folder as well.
    return slash > 0 ? path.Left(slash) : CString();
}

BOOL CTKPCommandBarsStateFile::IsInStateFolder(LPCWSTR path, LPCWSTR stateFilePath)
{
    if (path == nullptr || path[0] == 0 || stateFilePath == nullptr)
        return FALSE;
    CString candidate(path);
    candidate.Replace(L'/', L'\\');
    // Device, stream and UNC forms never name a plain file in the folder.
    if (candidate.Find(L"\\\\") >= 0 || candidate.Find(L':', 2) >= 0)
        return FALSE;
    const CString full = FullPath(candidate);
    const CString folder = FolderOf(FullPath(stateFilePath));
    if (full.IsEmpty() || folder.IsEmpty())
        return FALSE;
    if (FolderOf(full).CompareNoCase(folder) != 0)
        return FALSE;
    const DWORD attributes = GetFileAttributesW(full);
    // A missing file passes, so a new state file can be created there. A directory does not pass.
    return attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
