#include "NEal.h"

#include "CEngineState.h"
#include "CScriptRunner.h"

namespace {

CEngineState& State() { return CEngineState::Instance(); }

// Cluster-size tables. Sizes by volume size follow the system's format defaults.
struct SClusterRow {
    __int64 upTo;   // volumes up to this many bytes
    long cluster;
};

const SClusterRow kNtfsDefault[] = {
    {16 * 1024 * kGiB, 4096}, {32 * 1024 * kGiB, 8192}, {64 * 1024 * kGiB, 16384},
    {128 * 1024 * kGiB, 32768}, {256 * 1024 * kGiB, 65536}};
const SClusterRow kFat32Default[] = {
    {64 * kMiB, 512}, {128 * kMiB, 1024}, {256 * kMiB, 2048}, {8 * kGiB, 4096}, {16 * kGiB, 8192},
    {32 * kGiB, 16384}, {127 * kGiB, 32768}};
const SClusterRow kFat16Default[] = {
    {16 * kMiB, 2048}, {128 * kMiB, 2048}, {256 * kMiB, 4096}, {512 * kMiB, 8192}, {1 * kGiB, 16384},
    {2 * kGiB, 32768}, {4 * kGiB, 65536}};

template <size_t N>
long Lookup(const SClusterRow (&rows)[N], __int64 size)
{
    if (size <= 0) return 0;
    for (const SClusterRow& row : rows)
        if (size <= row.upTo) return row.cluster;
    return 0;
}

// Next valid cluster after `previous` for a file system with `maxClusters` clusters at most,
// `minClusters` at least, between `smallest` and `largest` bytes.
long NextValid(__int64 size, long previous, long smallest, long largest, __int64 minClusters, __int64 maxClusters)
{
    if (size <= 0 || previous < 0) return 0;
    for (long c = previous < smallest ? smallest : previous * 2; c > 0 && c <= largest; c *= 2) {
        __int64 clusters = size / c;
        if (clusters <= maxClusters && clusters >= minClusters) return c;
    }
    return 0;
}

} // namespace

int NEal::InitHVDIEngine()
{
    // A slow start, for exercising the program's wait for the engine.
    wchar_t delay[16];
    DWORD n = GetEnvironmentVariableW(L"ROVIVAD_INIT_MS", delay, 16);
    if (n > 0 && n < 16) {
        wchar_t* end = nullptr;
        unsigned long ms = wcstoul(delay, &end, 10);
        if (end != delay && !*end && ms <= 60000) Sleep(ms);
    }
    try {
        std::lock_guard<std::mutex> lock(State().mutex);
        CEngineState& s = State();
        // The program names its registry key and version here; the log keeps them for tests.
        wchar_t key[256] = L"", version[256] = L"";
        if (GetEnvironmentVariableW(L"ProcessRegistryBaseKey", key, 256) >= 256) key[0] = 0;
        if (GetEnvironmentVariableW(L"ProcessVersionString", version, 256) >= 256) version[0] = 0;
        s.LogCall({L"InitHVDIEngine", std::wstring(L"key=") + key + L" version=" + version, L"unbound",
                   GetCurrentThreadId()});
        s.started = true;
        return s.LoadFromEnvironment() && !s.model.disks.empty() ? 1 : 0;
    } catch (const std::exception& e) {
        TraceEngineFailure(__func__, e);
        return 0;
    }
}

void NEal::DeinitHVDIEngine()
{
    try {
        std::lock_guard<std::mutex> lock(State().mutex);
        CEngineState& s = State();
        s.LogCall(
            {L"DeinitHVDIEngine", s.counters.operationsRunning ? L"running" : L"", L"unbound", GetCurrentThreadId()});
        // An operation still running finds its entries gone and ends with "no entry".
        s.model.disks.clear();
        s.model.volumes.clear();
        s.reserved.clear();
        s.started = false;
    } catch (const std::exception& e) {
        TraceEngineFailure(__func__, e);
    }
}

void NEal::RedirectStdIo(HANDLE in, HANDLE out, HANDLE err)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    State().stdIn = in;
    State().stdOut = out;
    State().stdErr = err;
}

int NEal::RunScriptOnEngine(const wchar_t* path)
{
    HANDLE out, err;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        State().LogCall({L"RunScriptOnEngine", path ? path : L"(null)", L"unbound", GetCurrentThreadId()});
        // A script run without an engine start finds the disks as a start would.
        if (!State().started && State().model.disks.empty()) State().LoadFromEnvironment();
        out = State().stdOut;
        err = State().stdErr;
    }
    try {
        return CScriptRunner(out, err).RunFile(path);
    } catch (const std::exception& e) {
        TraceEngineFailure(__func__, e);
        return 2;
    }
}

long NEal::GetNtfsDefaultClusterSize(__int64 size) { return Lookup(kNtfsDefault, size); }
long NEal::GetFat32DefaultClusterSize(__int64 size) { return Lookup(kFat32Default, size); }
long NEal::GetFat16DefaultClusterSize(__int64 size)
{
    // At the top of each row the table's size would pass the FAT16 cluster limit.
    long c = Lookup(kFat16Default, size);
    while (c && size / c > 65524) c = c < 65536 ? c * 2 : 0;
    // Below 4,085 clusters the file system would be FAT12: a small volume takes smaller ones.
    while (c > 512 && size / c < 4085)
        c /= 2;
    return c && size / c >= 4085 ? c : 0;
}

long NEal::GetNtfsAllValidClusterSize(__int64 size, long previous)
{
    if (size < 8 * kMiB) return 0;
    return NextValid(size, previous, 512, 2 * 1024 * 1024, 1, 0xFFFFFFFFll);
}

long NEal::GetFat32AllValidClusterSize(__int64 size, long previous)
{
    if (size < 33 * kMiB || size > 2048 * kGiB) return 0;
    return NextValid(size, previous, 512, 65536, 65525, 4177918);
}

long NEal::GetFat16AllValidClusterSize(__int64 size, long previous)
{
    if (size < 2 * kMiB || size > 4 * kGiB) return 0;
    return NextValid(size, previous, 512, 65536, 4085, 65524);
}
