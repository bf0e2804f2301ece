#include "CPhaseTimes.h"

#include "AfxPerformanceClock.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace {

const wchar_t kVariable[] = L"QUON_PHASE_TIMES";

const std::wstring& RecordPath()
{
    static const std::wstring path = [] {
        wchar_t value[MAX_PATH + 1] = {};
        const DWORD n = ::GetEnvironmentVariableW(kVariable, value, MAX_PATH + 1);
        return n > 0 && n <= MAX_PATH ? std::wstring(value) : std::wstring();
    }();
    return path;
}

// The phases UntilIdle and UntilPainted started (user-interface thread only).
const wchar_t* g_idleName = nullptr;
double g_idleStart = 0.0;
const wchar_t* g_paintedName = nullptr;
double g_paintedStart = 0.0;

} // namespace

bool CPhaseTimes::Enabled() { return !RecordPath().empty(); }

double CPhaseTimes::Now() { return AfxPerformanceMilliseconds(); }

void CPhaseTimes::Record(const wchar_t* name, double startMs, double endMs)
{
    if (!Enabled() || name == nullptr)
        return;
    char line[160];
    const int length = std::snprintf(line, sizeof(line), "%ls %.3f %.3f\n", name, startMs, endMs);
    if (length <= 0 || length >= static_cast<int>(sizeof(line)))
        return;
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    // The file stays open until the process ends: opening and closing it for every line took
    // about 0.3 ms under Wine, a share of the phases it times (a rescan writes four lines
    // inside its own phase). Every line is written through at once, for a reader beside us.
    static HANDLE file = INVALID_HANDLE_VALUE;
    if (file == INVALID_HANDLE_VALUE)
        file = ::CreateFileW(RecordPath().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    ::WriteFile(file, line, static_cast<DWORD>(length), &written, nullptr);
}

void CPhaseTimes::UntilIdle(const wchar_t* name)
{
    if (!Enabled())
        return;
    g_idleName = name;
    g_idleStart = Now();
}

void CPhaseTimes::Idle()
{
    Painted();
    if (g_idleName == nullptr)
        return;
    const wchar_t* name = g_idleName;
    g_idleName = nullptr;
    Record(name, g_idleStart, Now());
}

void CPhaseTimes::UntilPainted(const wchar_t* name)
{
    if (!Enabled())
        return;
    g_paintedName = name;
    g_paintedStart = Now();
}

bool CPhaseTimes::WaitsForPainted() { return g_paintedName != nullptr; }

void CPhaseTimes::Painted()
{
    if (g_paintedName == nullptr)
        return;
    const wchar_t* name = g_paintedName;
    g_paintedName = nullptr;
    Record(name, g_paintedStart, Now());
}
