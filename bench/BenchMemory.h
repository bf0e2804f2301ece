#pragma once
// Memory helpers shared by the benchmark programs.
#include <windows.h>
#include <psapi.h>

namespace bench {

// The committed private memory of a process (this one or another opened with
// PROCESS_QUERY_INFORMATION), as the system's private bytes count it. Wine answers 0 for
// PrivateUsage, so the address space is walked instead.
inline size_t CommittedPrivateBytes(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof(memory);
    ::GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory));
    if (memory.PrivateUsage != 0)
        return memory.PrivateUsage;
    size_t committed = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr; ::VirtualQueryEx(process, at, &region, sizeof(region)) == sizeof(region);
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            committed += region.RegionSize;
        if (region.RegionSize == 0)
            break;
    }
    return committed;
}

} // namespace bench
