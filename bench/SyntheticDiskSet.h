#pragma once
// The synthetic disk sets of the disk map's benchmarks, in the simulated engine's disk-set text.
#include <string>

namespace diskbench {

// GPT disks of 1 TB: every partition followed by a gap, so partitions and regions alternate.
inline std::wstring SyntheticSet(int drives, int spaces)
{
    std::wstring text;
    const int partitions = spaces / 2;
    const long long gb = 1024LL * 1024 * 1024;
    for (int d = 0; d < drives; ++d) {
        text += L"disk number=" + std::to_wstring(d) + L" type=gpt capacity=1T\n";
        for (int p = 0; p < partitions; ++p) {
            const long long start = 1024LL * 1024 + p * (900 * gb / partitions);
            text += L"partition start=" + std::to_wstring(start) + L" size=" +
                    std::to_wstring(900 * gb / partitions / 2) + L" fs=NTFS used=" +
                    std::to_wstring(900 * gb / partitions / 4) + L"\n";
        }
    }
    return text;
}

} // namespace diskbench
