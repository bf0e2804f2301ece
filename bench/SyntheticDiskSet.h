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

// Dynamic disks of 1 TB, each with `partsPerDisk` simple volumes of 10 GiB; besides them a
// mirror over disks 0 and 1 and a RAID-5 volume over disks 2, 3 and 4 whose disk 4 failed (its
// parts read "Failed Redundancy"): every judgement of those volumes walks all the disks.
inline std::wstring SyntheticDynamicSet(int drives, int partsPerDisk)
{
    const long long gb = 1024LL * 1024 * 1024;
    std::wstring text = L"volume id=mirror type=mirrored fs=NTFS label=Mirror used=1G\n"
                        L"volume id=raid type=raid5 fs=NTFS label=Raid used=1G\n";
    for (int d = 0; d < drives; ++d)
        for (int p = 0; p < partsPerDisk; ++p)
            text += L"volume id=v" + std::to_wstring(d) + L"_" + std::to_wstring(p) + L" type=simple fs=NTFS used=1G\n";
    for (int d = 0; d < drives; ++d) {
        text += L"disk number=" + std::to_wstring(d) + L" type=dynamic capacity=1T" + (d == 4 ? L" state=3" : L"")
            + L"\n";
        long long start = 1024LL * 1024;
        if (d < 5) {
            text += L"part volume=" + std::wstring(d < 2 ? L"mirror" : L"raid") + L" start=" + std::to_wstring(start)
                + L" size=" + std::to_wstring(10 * gb) + L"\n";
            start += 11 * gb;
        }
        for (int p = 0; p < partsPerDisk; ++p, start += 11 * gb)
            text += L"part volume=v" + std::to_wstring(d) + L"_" + std::to_wstring(p) + L" start="
                + std::to_wstring(start) + L" size=" + std::to_wstring(10 * gb) + L"\n";
    }
    return text;
}

} // namespace diskbench
