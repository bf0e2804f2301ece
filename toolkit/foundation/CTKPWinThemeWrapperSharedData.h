#pragma once
#include <windows.h>

// CTKPWinThemeWrapperSharedData: the process-wide cache behind every CTKPWinThemeWrapper:
// the UxTheme module (loaded once, never freed), one entry point per wrapped function (looked
// up by name on first use) and the COMCTL32 version.
// Missing library or entry point is an ordinary state: callers then answer their "missing"
// result. Written without a lock: an entry is always written with the same value, and the cache
// is only cleared when the module address changes.
// The module locator, the module and the entry points can be replaced, so that the colour
// manager's Luna detection and the wrapper's soft failures can be exercised on any system.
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
    typedef HMODULE (*ModuleLocator)();

    static CTKPWinThemeWrapperSharedData& Instance();

    // The cached entry, looked up by its ANSI name when the module is set and the cache is empty.
    FARPROC EntryPoint(Entry entry);
    // Re-reads where UxTheme is loaded; a different address drops every cached entry.
    void RefreshModule();

    HMODULE Module() const { return m_module; }
    DWORD ComCtlVersion() const { return m_comCtlVersion; }

    // Seams for tests and for callers that bring their own theme library.
    ModuleLocator SetModuleLocator(ModuleLocator locator);
    void SetModule(HMODULE module);   // also drops every cached entry
    void SetEntryPoint(Entry entry, FARPROC proc) { m_entries[entry] = proc; }
    void SetComCtlVersion(DWORD version) { m_comCtlVersion = version; }

private:
    CTKPWinThemeWrapperSharedData();
    static HMODULE LocateLoadedUxTheme();

    FARPROC m_entries[kEntryCount] = {};
    HMODULE m_module = nullptr;
    DWORD m_comCtlVersion = 0;
    ModuleLocator m_locator = &LocateLoadedUxTheme;
};
