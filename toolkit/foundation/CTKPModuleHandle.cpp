/*
 * Wraps a module handle together with how it was obtained. Attach only looks up an already loaded
 * module, which Free then leaves alone, while Load takes a reference that Free releases.
 * GetVersion caches DllGetVersion's answer, and LookUp uses it to refuse entry points below a
 * minimum version.
 */
#include "CTKPModuleHandle.h"

bool CTKPModuleHandle::Attach(const wchar_t* name)
{
    Free();
    m_module = GetModuleHandleW(name);
    if (m_module == nullptr)
        return false;
    m_kind = kAttached;
    m_name = name;
    return true;
}

bool CTKPModuleHandle::Load(const wchar_t* name)
{
    Free();
    m_module = LoadLibraryW(name);
    if (m_module == nullptr)
        return false;
    m_kind = kLoaded;
    m_name = name;
    return true;
}

bool CTKPModuleHandle::AttachOrLoad(const wchar_t* name)
{
    return Attach(name) || Load(name);
}

BOOL CTKPModuleHandle::Free()
{
    BOOL result = TRUE;
    if (m_kind == kLoaded && m_module != nullptr)
        result = FreeLibrary(m_module);
    m_module = nullptr;
    m_kind = kNone;
    m_version = DLLVERSIONINFO{};
    return result;
}

DWORD CTKPModuleHandle::GetVersion()
{
    if (m_module == nullptr)
        return 0;
    // A zero cbSize marks the cache as empty; a failed lookup is not cached and is asked again
    // next time.
    if (m_version.cbSize == 0) {
        auto getVersion = reinterpret_cast<DLLGETVERSIONPROC>(
            reinterpret_cast<void*>(::GetProcAddress(m_module, "DllGetVersion")));
        if (getVersion == nullptr)
            return 0;
        DLLVERSIONINFO info{};
        info.cbSize = sizeof(DLLVERSIONINFO);
        if (FAILED(getVersion(&info)))
            return 0;
        m_version = info;
    }
    // Major goes in the high word and minor in the low: 6.10 gives 0x0006000A, so 5.81
    // (0x00050051) compares below 6.0 (0x00060000).
    return MAKELONG(m_version.dwMinorVersion, m_version.dwMajorVersion);
}

bool CTKPModuleHandle::LookUp(FARPROC* out, const char* name, DWORD minVersion)
{
    *out = nullptr;
    if (m_module == nullptr)
        return false;
    if (minVersion != 0 && GetVersion() < minVersion)
        return false;
    *out = ::GetProcAddress(m_module, name);
    return *out != nullptr;
}
