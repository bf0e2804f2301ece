#pragma once
#include <windows.h>
#include <shlwapi.h>
#include <string>

// CTKPModuleHandle: a module handle that remembers how it was obtained, so that a module that
// was already loaded by someone else is never freed by the toolkit. Also answers the module's
// DllGetVersion and looks up entry points with an optional minimum version.
// Owned by one object on one thread; not copyable.
class CTKPModuleHandle {
public:
    enum Kind { kNone = 0, kAttached = 1, kLoaded = 2 };

    CTKPModuleHandle() = default;
    explicit CTKPModuleHandle(const wchar_t* name) { AttachOrLoad(name); }
    virtual ~CTKPModuleHandle() { Free(); }
    CTKPModuleHandle(const CTKPModuleHandle&) = delete;
    CTKPModuleHandle& operator=(const CTKPModuleHandle&) = delete;

    bool Attach(const wchar_t* name);
    bool Load(const wchar_t* name);
    bool AttachOrLoad(const wchar_t* name);
    BOOL Free();

    // MAKELONG(minor, major) from DllGetVersion, asked once; 0 when the module has no such export.
    DWORD GetVersion();

    // False with no module, or (pointer set to null) when the module's version is below
    // minVersion (MAKELONG(minor, major), 0 for any); else whether the entry was found.
    template <typename Fn>
    bool GetProcAddress(Fn* out, const char* name, DWORD minVersion = 0)
    {
        FARPROC proc = nullptr;
        const bool found = LookUp(&proc, name, minVersion);
        *out = reinterpret_cast<Fn>(reinterpret_cast<void*>(proc));
        return found;
    }

    HMODULE Handle() const { return m_module; }
    Kind HowObtained() const { return m_kind; }
    const std::wstring& Name() const { return m_name; }

private:
    bool LookUp(FARPROC* out, const char* name, DWORD minVersion);

    std::wstring m_name;
    HMODULE m_module = nullptr;
    Kind m_kind = kNone;
    DLLVERSIONINFO m_version{};
};
