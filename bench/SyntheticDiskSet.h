#pragma once
// The synthetic disk sets of the disk map's benchmarks, in the simulated engine's disk-set text.
#include <string>

namespace diskbench {

// GPT disks of 1 TB: every partition followed by a gap, so partitions and regions alternate.
// With `added`, each of the first `added` disks has one partition of 1 GiB more, at the start
// of its first gap (as diskmap_bench adds one in the program's map).
inline std::wstring SyntheticSet(int drives, int spaces, int added = 0)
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
        if (d < added && partitions > 0)
            text += L"partition start=" + std::to_wstring(1024LL * 1024 + 900 * gb / partitions / 2) + L" size=" +
                    std::to_wstring(gb) + L" fs=NTFS used=0\n";
    }
    return text;
}

} // namespace diskbench
