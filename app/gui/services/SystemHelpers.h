// Free functions the shell and the disk model share: rescue-environment probes, registry
// access in a chosen registry view, processor and Windows-version tests, the help launcher,
// a path splitter, a debug trace, and byte sizes formatted and parsed with unit texts.
// All may be called from any thread.
#pragma once

#include "Framework.h"

// Registry views: the process's default, the 32-bit view and the 64-bit view. The view flag
// is applied only on 64-bit Windows.
enum ERegistryView
{
    REG_VIEW_DEFAULT = 0,
    REG_VIEW_32 = 1,
    REG_VIEW_64 = 2,
};

// Rescue environment. hRoot is the local machine's key; tests pass a scratch key.
BOOL IsHiveListEmpty(HKEY hRoot = HKEY_LOCAL_MACHINE);
BOOL IsKettleEnvironment(HKEY hRoot = HKEY_LOCAL_MACHINE);
// The "TARGET_ROOT" text of the local machine's "SYSTEM" key, or null; free with delete[].
LPWSTR GetTargetRoot(HKEY hRoot = HKEY_LOCAL_MACHINE);

// Registry (each call opens and closes its key). Texts read are always terminated.
BOOL RegReadValueAlloc(HKEY hRoot, LPCWSTR pszSubKey, LPCWSTR pszValue, BYTE** ppData, int nView);  // delete[]
BOOL RegReadString(HKEY hRoot, LPCWSTR pszSubKey, LPCWSTR pszValue, CString& strOut, int nView);
BOOL RegReadStringValue(HKEY hRoot, LPCWSTR pszSubKey, LPCWSTR pszValue, LPWSTR pszBuffer, DWORD cbBuffer, int nView);
BOOL RegWriteString(HKEY hRoot, LPCWSTR pszSubKey, LPCWSTR pszValue, LPCWSTR pszText, int nView);
BOOL RegWriteDword(HKEY hRoot, LPCWSTR pszSubKey, LPCWSTR pszValue, DWORD dwValue, int nView);
BOOL RegDeleteValueEx(HKEY hRoot, LPCWSTR pszSubKey, LPCWSTR pszValue, int nView);
BOOL RegKeyExists(HKEY hRoot, LPCWSTR pszSubKey, REGSAM samExtra, int nView);

// System.
WORD GetNativeArchitecture();
BOOL Is64BitWindows();
const OSVERSIONINFOEXW* GetOsVersionInfo();
DWORD GetWindowsMajorVersion();
HWND GetAppMainWindow();
// Splits at the last "\": the directory (empty without one) and the name, which is returned.
CString SplitPath(LPCWSTR pszPath, CString* pDirectory, CString* pName);
void AFX_CDECL DebugTrace(LPCWSTR pszFormat, ...);
BOOL LaunchHelp(LPCWSTR pszHelpName, LPCWSTR pszTopic, int nMajor, int nMinor);

// Sizes.
CString FormatFixed(double value, int nDecimals);
CString FormatByteSize(ULONGLONG count, LPCWSTR pszBytes, LPCWSTR pszKB, LPCWSTR pszMB, LPCWSTR pszGB, LPCWSTR pszTB);
CString FormatSizeText(ULONGLONG count);
// A size shown where the user may type it back: the text that ParseSizeText reads as a value
// within [low, high] (a largest size is never shown rounded up past itself), two decimals in the
// count's unit (at most largestUnit, 0 bytes ... 4 TB, when not -1), in a smaller one when no
// figure there lies within. A count outside the range is shown as FormatSizeText shows it.
// unitShown (when given) receives the unit taken.
CString FormatSizeWithin(ULONGLONG count, ULONGLONG low, ULONGLONG high, int largestUnit = -1,
                         int* unitShown = nullptr);
// The two bounds of a range, each shown within it, in a unit small enough that they differ.
void FormatSizeRange(ULONGLONG low, ULONGLONG high, CString* lowText, CString* highText);
// 0 for a missing text, and for a text that holds two decimal marks or a number too large
// for 64 bits.
LONGLONG ParseByteSize(LPCWSTR pszText, LPCWSTR pszKB, LPCWSTR pszMB, LPCWSTR pszGB, LPCWSTR pszTB);
LONGLONG ParseSizeText(LPCWSTR pszText);
