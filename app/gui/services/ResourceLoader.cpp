#include "ResourceLoader.h"

#include "CAppPathsRoot.h"
#include "CMessageBoxes.h"

#include <cwchar>
#include <new>
#include <vector>

namespace {

const wchar_t kAppPathsKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

// dir + "\" (unless dir ends with one) + name into out; false when it would not fit.
bool JoinPath(LPWSTR out, LPCWSTR dir, LPCWSTR name)
{
    const size_t dirLen = wcslen(dir);
    const bool needSlash = dirLen == 0 || dir[dirLen - 1] != L'\\';
    if (dirLen + (needSlash ? 1 : 0) + wcslen(name) > LOADER_PATH_CCH - 1)
        return false;
    wcscpy(out, dir);
    if (needSlash)
        wcscat(out, L"\\");
    wcscat(out, name);
    return true;
}

// Only a drive-rooted or UNC path names one file; anything else would be searched for.
bool IsFullPath(LPCWSTR path)
{
    if (path[0] == L'\\' && path[1] == L'\\')
        return true;
    return iswalpha(path[0]) && path[1] == L':' && path[2] == L'\\';
}

HMODULE MapLibrary(LPCWSTR path, ELibraryMapping mapping)
{
    if (!IsFullPath(path))
        return nullptr;
    if (mapping == MAP_AS_CODE)
        return ::LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    // A data file: the resource functions read it as it lies in the file. Laid out as an image
    // (LOAD_LIBRARY_AS_IMAGE_RESOURCE) it took Wine about three times as long to map, at every start.
    return ::LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

// Reads a registry text into a zero-filled buffer of cch characters, always terminated.
bool ReadRegText(HKEY root, LPCWSTR subKey, LPCWSTR valueName, LPWSTR out, DWORD cch)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    std::vector<wchar_t> buffer(cch + 1, L'\0');
    DWORD type = 0;
    DWORD size = cch * sizeof(wchar_t);
    const LONG rc = ::RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
    ::RegCloseKey(key);
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ) || size == 0)
        return false;
    buffer[cch - 1] = L'\0';
    wcscpy(out, buffer.data());
    return out[0] != L'\0';
}

// The version of a version-information block, packed as the loader compares it.
HRESULT PackFileVersion(std::vector<BYTE>& block, VERSION_PAIR* pVersion)
{
    VS_FIXEDFILEINFO* info = nullptr;
    UINT len = 0;
    if (!::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &len) || !info ||
        len < sizeof(VS_FIXEDFILEINFO))
        return E_FAIL;
    pVersion->dwPacked = ((HIWORD(info->dwFileVersionMS) & 0xFF) << 24) |
                         ((LOWORD(info->dwFileVersionMS) & 0xFF) << 16) | HIWORD(info->dwFileVersionLS);
    pVersion->dwPrivate = LOWORD(info->dwFileVersionLS);
    return S_OK;
}

} // namespace

HRESULT GetFileVersion(LPCWSTR pszPath, VERSION_PAIR* pVersion)
{
    DWORD handle = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(pszPath, &handle);
    if (size == 0)
        return E_UNEXPECTED;
    std::vector<BYTE> block;
    try {
        block.resize(size);
    } catch (const std::bad_alloc&) {
        return E_UNEXPECTED;
    }
    if (!::GetFileVersionInfoW(pszPath, 0, size, block.data()))
        return E_FAIL;
    return PackFileVersion(block, pVersion);
}

HRESULT GetModuleVersion(HMODULE hModule, VERSION_PAIR* pVersion)
{
    HRSRC found = hModule != nullptr ? ::FindResourceW(hModule, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION)
                                     : nullptr;
    HGLOBAL loaded = found != nullptr ? ::LoadResource(hModule, found) : nullptr;
    const BYTE* data = loaded != nullptr ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
    const DWORD size = found != nullptr ? ::SizeofResource(hModule, found) : 0;
    if (data == nullptr || size == 0)
        return E_UNEXPECTED;
    // A copy: the query may write into its block, and the resource is read-only.
    std::vector<BYTE> block;
    try {
        block.assign(data, data + size);
    } catch (const std::bad_alloc&) {
        return E_UNEXPECTED;
    }
    return PackFileVersion(block, pVersion);
}

int CompareVersion(const VERSION_PAIR& found, const VERSION_PAIR& required)
{
    if (found.dwPacked == required.dwPacked)
        return 0;
    return found.dwPacked < required.dwPacked ? -1 : 1;
}

void FormatVersion(LPWSTR pszBuffer, size_t cch, const VERSION_PAIR& version)
{
    if (!pszBuffer || cch == 0)
        return;
    _snwprintf(pszBuffer, cch, L"%lu.%lu.%lu.%lu", static_cast<unsigned long>(version.dwPacked >> 24),
               static_cast<unsigned long>((version.dwPacked >> 16) & 0xFF),
               static_cast<unsigned long>(version.dwPacked & 0xFFFF), static_cast<unsigned long>(version.dwPrivate));
    pszBuffer[cch - 1] = L'\0';
}

BOOL GetAppPath(LPCWSTR pszExeName, LPWSTR pszFolder)
{
    pszFolder[0] = L'\0';
    if (!pszExeName || !*pszExeName)
        return FALSE;
    const HKEY root = CAppPathsRoot::Current().Root();
    std::wstring key = kAppPathsKey;
    key += pszExeName;
    // Installers write the folder as the named value "Path" of the executable's key; the
    // default value of a "Path" subkey is read as well, for entries written that way.
    if (ReadRegText(root, key.c_str(), L"Path", pszFolder, LOADER_PATH_CCH))
        return TRUE;
    if (ReadRegText(root, (key + L"\\Path").c_str(), nullptr, pszFolder, LOADER_PATH_CCH))
        return TRUE;
    pszFolder[0] = L'\0';
    return FALSE;
}

HMODULE LocateAndLoadLibrary(LPWSTR pszLoadedFrom, LPCWSTR pszLibrary, HMODULE hModule, LPCWSTR pszExeName,
                             LPCWSTR pszExplicitPath, ELibraryMapping mapping)
{
    pszLoadedFrom[0] = L'\0';
    if (!pszLibrary || !*pszLibrary)
        return nullptr;
    wchar_t path[LOADER_PATH_CCH];

    // 1. Beside the module (the program itself unless another module is named).
    wchar_t modulePath[LOADER_PATH_CCH] = {};
    const DWORD n = ::GetModuleFileNameW(hModule, modulePath, LOADER_PATH_CCH);
    if (n > 0 && n < LOADER_PATH_CCH) {
        if (wchar_t* slash = wcsrchr(modulePath, L'\\')) {
            *slash = L'\0';
            if (JoinPath(path, modulePath, pszLibrary)) {
                if (HMODULE h = MapLibrary(path, mapping)) {
                    wcscpy(pszLoadedFrom, path);
                    return h;
                }
            }
        }
    }

    // 2. The folder the installation registered under App Paths.
    wchar_t folder[LOADER_PATH_CCH];
    if (pszExeName && GetAppPath(pszExeName, folder) && JoinPath(path, folder, pszLibrary)) {
        if (HMODULE h = MapLibrary(path, mapping)) {
            wcscpy(pszLoadedFrom, path);
            return h;
        }
    }

    // 3. The caller's own path, as given.
    if (pszExplicitPath && *pszExplicitPath && wcslen(pszExplicitPath) < LOADER_PATH_CCH) {
        if (HMODULE h = MapLibrary(pszExplicitPath, mapping)) {
            wcscpy(pszLoadedFrom, pszExplicitPath);
            return h;
        }
    }

    // No search by bare name: the program runs with administrator rights, and the
    // current folder and PATH are not places to take its texts or code from.
    return nullptr;
}

int LoadCheckedLibrary(LOADED_LIBRARY* pResult, HMODULE hModule, LPCWSTR pszLibrary, LPCWSTR pszExeName,
                       const VERSION_PAIR* pRequired, LPCWSTR pszExplicitPath, VERSION_PAIR* pFound,
                       LPWSTR pszLoadedFrom, ELibraryMapping mapping)
{
    if (!pResult)
        return LOAD_BAD_ARGUMENTS;
    pResult->hModule = nullptr;
    if (!pszLibrary || !*pszLibrary || !pRequired)
        return LOAD_BAD_ARGUMENTS;

    wchar_t loadedFrom[LOADER_PATH_CCH];
    HMODULE h = LocateAndLoadLibrary(loadedFrom, pszLibrary, hModule, pszExeName, pszExplicitPath, mapping);
    if (!h)
        return LOAD_NOT_FOUND;
    if (pszLoadedFrom)
        wcscpy(pszLoadedFrom, loadedFrom);

    VERSION_PAIR found = {0, 0};
    if (FAILED(GetModuleVersion(h, &found))) {
        ::FreeLibrary(h);
        return LOAD_NO_VERSION;
    }
    if (pFound)
        *pFound = found;
    if (CompareVersion(found, *pRequired) != 0) {
        // A refused library is not kept, or every failed start would leak it.
        ::FreeLibrary(h);
        return LOAD_WRONG_VERSION;
    }
    pResult->hModule = h;
    return LOAD_OK;
}

HMODULE LoadResourceLibrary(HMODULE hModule, LPCWSTR pszLibrary, LPCWSTR pszExeName, const VERSION_PAIR* pRequired,
                            LPCWSTR pszExplicitPath, LPCWSTR pszCaption, VERSION_PAIR* pFound, LPWSTR pszLoadedFrom)
{
    if (!pszLibrary || !pRequired || !pszCaption)
        return nullptr;
    if (wcslen(pszCaption) > 80)
        return nullptr;

    LOADED_LIBRARY result = {nullptr};
    VERSION_PAIR found = {0, 0};
    wchar_t loadedFrom[LOADER_PATH_CCH] = {};
    const int code = LoadCheckedLibrary(&result, hModule, pszLibrary, pszExeName, pRequired, pszExplicitPath, &found,
                                        loadedFrom, MAP_AS_RESOURCES);
    if (pFound)
        *pFound = found;
    if (pszLoadedFrom)
        wcscpy(pszLoadedFrom, loadedFrom);
    if (code == LOAD_OK)
        return result.hModule;

    CString text;
    switch (code) {
    case LOAD_NOT_FOUND:
        text.Format(L"Resource DLL %s could not be loaded.", pszLibrary);
        break;
    case LOAD_NO_VERSION:
        text.Format(L"Failed querying revision of resource DLL:\n\n%s", loadedFrom);
        break;
    case LOAD_WRONG_VERSION: {
        wchar_t foundText[64];
        wchar_t requiredText[64];
        FormatVersion(foundText, 64, found);
        FormatVersion(requiredText, 64, *pRequired);
        text.Format(L"The version of resource DLL is not compatible (%s, required is %s).\n\n%s", foundText,
                    requiredText, loadedFrom);
        break;
    }
    default:
        return nullptr;
    }
    CMessageBoxes::Current().WindowBox(nullptr, text, pszCaption, MB_ICONERROR);
    return nullptr;
}

LPCWSTR LoadCStrResource(CString& str, UINT nID)
{
    HINSTANCE hInst = AfxFindStringResourceHandle(nID);
    if (!hInst || !str.LoadString(hInst, nID)) {
        CString message;
        message.Format(L"MAKECSTRRESOURCE called with wrong ID: %lu", static_cast<unsigned long>(nID));
        CMessageBoxes::Current().ApplicationBox(message, MB_OK, 0);
        str = L" ";
    }
    return str;
}

CString MAKECSTRRESOURCE(UINT nID)
{
    CString str;
    LoadCStrResource(str, nID);
    return str;
}
