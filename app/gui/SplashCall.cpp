/*
 * Loads the splash library from beside the record's module, checks its version, calls its splash
 * export with the record and releases it, returning the export's result or 0.
 */
#include "SplashCall.h"
#include "HvsuSplashRecord.h"
#include "ResourceLoader.h"

int ShowSplash(void* pRecord)
{
    if (!pRecord)
        return 0;
    const HMODULE hModule = *static_cast<HMODULE*>(pRecord);
    const VERSION_PAIR required = {0x01000000, 0};
    LOADED_LIBRARY library = {nullptr};
    if (LoadCheckedLibrary(&library, hModule, L"HVSU.DLL", nullptr, &required, nullptr, nullptr, nullptr,
                           MAP_AS_CODE) != LOAD_OK)
        return 0;
    int result = 0;
    auto pfn = reinterpret_cast<PFN_HVSU_ShowSplashUp3>(
        reinterpret_cast<void*>(::GetProcAddress(library.hModule, "HVSU_ShowSplashUp3")));
    if (pfn)
        result = pfn(pRecord);
    ::FreeLibrary(library.hModule);
    return result;
}
