/*
 * Holds one lazily found address per wrapped UxTheme function, indexed by Entry, together with the
 * module they came from and the COMCTL32 version. EntryPoint fills a slot on its first use.
 * RefreshModule compares where UxTheme is loaded now with the stored module and, on a change,
 * empties every slot.
 */
#include "CTKPWinThemeWrapperSharedData.h"
#include "OsVersionInfo.h"

namespace {
// Names are in Entry order and the array is sized by kEntryCount, so an added Entry needs its name
// at the same index here.
const char* const kEntryNames[CTKPWinThemeWrapperSharedData::kEntryCount] = {
    "OpenThemeData",  "CloseThemeData",  "DrawThemeBackground", "DrawThemeTextEx",
    "GetThemeColor",  "GetThemePartSize", "GetThemeSysBool",    "IsAppThemed",
    "IsThemeActive",  "GetCurrentThemeName", "BeginBufferedPaint", "EndBufferedPaint",
};

// Made during static construction, like the other toolkit globals, and never destroyed:
// wrappers in other static objects may still call through it at exit.
CTKPWinThemeWrapperSharedData& g_sharedAtStart = CTKPWinThemeWrapperSharedData::Instance();
}

CTKPWinThemeWrapperSharedData& CTKPWinThemeWrapperSharedData::Instance()
{
    static CTKPWinThemeWrapperSharedData* s_instance =
        new CTKPWinThemeWrapperSharedData(LoadLibraryW(L"UxTheme.dll"), OsVersionInfo::GetComCtlVersion());
    return *s_instance;
}

CTKPWinThemeWrapperSharedData::CTKPWinThemeWrapperSharedData(HMODULE module, DWORD comCtlVersion)
    : m_module(module), m_comCtlVersion(comCtlVersion)
{
}

HMODULE CTKPWinThemeWrapperSharedData::LocateModule()
{
    return GetModuleHandleA("UXTHEME.DLL");
}

FARPROC CTKPWinThemeWrapperSharedData::EntryPoint(Entry entry)
{
    // A null slot is retried on every call while a module is set, so a missing entry costs one
    // lookup each time it is asked for.
    if (m_module != nullptr && m_entries[entry] == nullptr) {
        m_entries[entry] = ::GetProcAddress(m_module, kEntryNames[entry]);
    }
    return m_entries[entry];
}

void CTKPWinThemeWrapperSharedData::RefreshModule()
{
    const HMODULE module = LocateModule();
    // The same address, null against null included, leaves the entries as they are.
    if (module == m_module)
        return;
    m_module = module;
    for (FARPROC& entry : m_entries)
        entry = nullptr;
}
