#pragma once
#include "CTKPColorManager.h"
#include "CTKPOffice2007Images.h"

// The process-wide Office 2007 store over the theme module shipped with the program
// (tkoffice2007.dll) while it lives; it goes back to this program's own module (no theme text)
// afterwards.
class StoreOnThemeModule {
public:
    StoreOnThemeModule() { GetOffice2007Images()->SetHandle(::LoadLibraryW(L"tkoffice2007.dll"), nullptr, TRUE); }
    ~StoreOnThemeModule() { GetOffice2007Images()->SetHandle(::GetModuleHandleW(nullptr)); }
    StoreOnThemeModule(const StoreOnThemeModule&) = delete;
    StoreOnThemeModule& operator=(const StoreOnThemeModule&) = delete;
};

// The process-wide store over this program's own module, which carries no theme text.
class StoreOnThisProgram {
public:
    StoreOnThisProgram() { GetOffice2007Images()->SetHandle(::GetModuleHandleW(nullptr)); }
    ~StoreOnThisProgram() = default;
    StoreOnThisProgram(const StoreOnThisProgram&) = delete;
    StoreOnThisProgram& operator=(const StoreOnThisProgram&) = delete;
};

// Forces a Luna scheme on the shared colour manager while it lives.
class LunaSchemeOverride {
public:
    explicit LunaSchemeOverride(int scheme) { ColorManagerInstance().SetForcedLunaScheme(scheme); }
    ~LunaSchemeOverride() { ColorManagerInstance().SetForcedLunaScheme(CTKPColorManager::kFollowSystem); }
    LunaSchemeOverride(const LunaSchemeOverride&) = delete;
    LunaSchemeOverride& operator=(const LunaSchemeOverride&) = delete;
};
