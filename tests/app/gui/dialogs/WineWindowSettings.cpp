// Under Wine without a window manager, hiding a top-level window that the X11 driver manages
// waits two seconds for a window manager that never answers; every modal dialog of these tests
// hides one. Windows of this test program are therefore left unmanaged. The setting is Wine's
// per-program default, written before the first window exists (the X11 driver reads it when
// it loads); on Windows the key is ignored.
#include <windows.h>

namespace {

struct UnmanagedWindowsUnderWine
{
    UnmanagedWindowsUnderWine()
    {
        HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        if (!ntdll || !GetProcAddress(ntdll, "wine_get_version"))
            return;
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        const wchar_t* name = wcsrchr(path, L'\\');
        name = name ? name + 1 : path;
        wchar_t subKey[MAX_PATH + 64] = L"Software\\Wine\\AppDefaults\\";
        wcsncat(subKey, name, MAX_PATH);
        wcscat(subKey, L"\\X11 Driver");
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, subKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
            ERROR_SUCCESS)
            return;
        static const wchar_t kNo[] = L"N";
        RegSetValueExW(key, L"Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>(kNo), sizeof(kNo));
        RegCloseKey(key);
    }
};

const UnmanagedWindowsUnderWine g_unmanagedWindows;

} // namespace
