#pragma once
#include <windows.h>

// CTKPWinThemeWrapperSharedData: the process-wide cache behind every CTKPWinThemeWrapper:
// the UxTheme module (loaded once, never freed), one entry point per wrapped function (looked
// up by name on first use) and the COMCTL32 version.
// Missing library or entry point is an ordinary state: callers then answer their "missing"
// result. Written without a lock: an entry is always written with the same value, and the cache
// is only cleared when the module address changes.
// A cache over another module (or none) can be made, with its own idea of where the library is
// loaded, so that the wrapper's soft failures and the cache's refresh can be exercised anywhere.
class CTKPWinThemeWrapperSharedData {
public:
    enum Entry {
        kOpenThemeData,
        kCloseThemeData,
        kDrawThemeBackground,
        kDrawThemeTextEx,
        kGetThemeColor,
        kGetThemePartSize,
        kGetThemeSysBool,
        kIsAppThemed,
        kIsThemeActive,
        kGetCurrentThemeName,
        kBeginBufferedPaint,
        kEndBufferedPaint,
        kEntryCount
    };
    // A cache over the given module (null: none) with the given COMCTL32 version.
    CTKPWinThemeWrapperSharedData(HMODULE module, DWORD comCtlVersion);
    virtual ~CTKPWinThemeWrapperSharedData() = default;
    CTKPWinThemeWrapperSharedData(const CTKPWinThemeWrapperSharedData&) = delete;
    CTKPWinThemeWrapperSharedData& operator=(const CTKPWinThemeWrapperSharedData&) = delete;

    // The process's cache: UxTheme.dll, loaded at start and never freed.
    static CTKPWinThemeWrapperSharedData& Instance();

    // The cached entry, looked up by its ANSI name when the module is set and the cache is empty.
    FARPROC EntryPoint(Entry entry);
    // Re-reads where UxTheme is loaded; a different address drops every cached entry.
    void RefreshModule();

    HMODULE Module() const { return m_module; }
    DWORD ComCtlVersion() const { return m_comCtlVersion; }

protected:
    // Where UxTheme is loaded now (null: nowhere).
    virtual HMODULE LocateModule();

private:
    FARPROC m_entries[kEntryCount] = {};
    HMODULE m_module = nullptr;
    DWORD m_comCtlVersion = 0;
};
