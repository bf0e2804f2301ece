#include "CDiskMapDialogs.h"

namespace hvdv {

void CDiskMapDialogs::ShowEngineError(int, long, long, int* answer)
{
    if (answer)
        *answer = IDOK;
}

void CDiskMapDialogs::ShowWorkerError(DWORD error)
{
    // Until the application installs its serialised error box: a plain one with the system's
    // text, one at a time.
    static CRITICAL_SECTION* section = [] {
        static CRITICAL_SECTION cs;
        ::InitializeCriticalSection(&cs);
        return &cs;
    }();
    wchar_t* text = nullptr;
    ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    ::EnterCriticalSection(section);
    ::MessageBoxW(nullptr, text ? text : L"", nullptr, MB_OK | MB_ICONHAND);
    ::LeaveCriticalSection(section);
    if (text)
        ::LocalFree(text);
}

} // namespace hvdv
