// Finding, loading and version-checking the program's libraries (the resource library
// quonrs.dll and the splash library HVSU.DLL), and turning string ids into strings.
//
// The loader runs on the user-interface thread during start-up, before any window exists,
// so its own messages are built in and shown without an owner. MAKECSTRRESOURCE and
// LoadCStrResource may be called from any thread; they keep no state.
#pragma once

#include "Framework.h"

// A file version as the loader compares it: the packed word holds the low 8 bits of the
// major part (bits 31-24), the low 8 bits of the minor part (bits 23-16) and the build
// (bits 15-0); the private part is never compared.
struct VERSION_PAIR
{
    DWORD dwPacked;
    DWORD dwPrivate;
};

// Where LoadCheckedLibrary hands over a library it accepted.
struct LOADED_LIBRARY
{
    HMODULE hModule;
};

// How a library is mapped. A resource library is mapped as a data file, so nothing of it
// runs; a code library (the splash) is loaded normally.
enum ELibraryMapping
{
    MAP_AS_RESOURCES,
    MAP_AS_CODE,
};

// Result codes of LoadCheckedLibrary.
enum ELoadResult
{
    LOAD_OK = 0,
    LOAD_BAD_ARGUMENTS = 1,
    LOAD_NOT_FOUND = 2,
    LOAD_NO_VERSION = 3,
    LOAD_WRONG_VERSION = 4,
};

// Capacity of every path buffer of the loader, in characters (260 and a terminator).
const int LOADER_PATH_CCH = 261;

// S_OK, E_UNEXPECTED when there is no version block, E_FAIL when it cannot be read.
HRESULT GetFileVersion(LPCWSTR pszPath, VERSION_PAIR* pVersion);
// The same from a loaded module's own version resource (mapped as code or as resources): the
// file is not opened again.
HRESULT GetModuleVersion(HMODULE hModule, VERSION_PAIR* pVersion);
// 0 when the packed words are equal, -1 when found is lower, 1 when it is higher.
int CompareVersion(const VERSION_PAIR& found, const VERSION_PAIR& required);
// "major.minor.build.private" into a buffer of cch characters.
void FormatVersion(LPWSTR pszBuffer, size_t cch, const VERSION_PAIR& version);
// The installation folder registered under App Paths for an executable (buffer of
// LOADER_PATH_CCH characters); FALSE and an empty folder when there is none.
BOOL GetAppPath(LPCWSTR pszExeName, LPWSTR pszFolder);

// Loads the library from the folder of hModule (null: the executable), then from the App
// Paths folder of pszExeName, then from pszExplicitPath. Only full paths are tried.
// pszLoadedFrom (LOADER_PATH_CCH characters, required) receives the path that loaded.
HMODULE LocateAndLoadLibrary(LPWSTR pszLoadedFrom, LPCWSTR pszLibrary, HMODULE hModule, LPCWSTR pszExeName,
                             LPCWSTR pszExplicitPath, ELibraryMapping mapping);

// Locates, loads and checks the version; answers an ELoadResult. The library is kept only
// on LOAD_OK (in pResult). pFound and pszLoadedFrom are optional outputs.
int LoadCheckedLibrary(LOADED_LIBRARY* pResult, HMODULE hModule, LPCWSTR pszLibrary, LPCWSTR pszExeName,
                       const VERSION_PAIR* pRequired, LPCWSTR pszExplicitPath, VERSION_PAIR* pFound,
                       LPWSTR pszLoadedFrom, ELibraryMapping mapping);

// LoadCheckedLibrary for a resource library, with a message box (the caption given) on
// failure. Silent when an argument is missing or the caption is longer than 80 characters.
HMODULE LoadResourceLibrary(HMODULE hModule, LPCWSTR pszLibrary, LPCWSTR pszExeName, const VERSION_PAIR* pRequired,
                            LPCWSTR pszExplicitPath, LPCWSTR pszCaption, VERSION_PAIR* pFound, LPWSTR pszLoadedFrom);

// The text of string nID from the resource handle (then the executable). A missing id is
// reported in a box and gives " ". Nothing is cached. The boxes are CMessageBoxes::Current()'s;
// the App Paths key is read under CAppPathsRoot::Current().
CString MAKECSTRRESOURCE(UINT nID);
LPCWSTR LoadCStrResource(CString& str, UINT nID);

