#include "CFormatChoices.h"

#include "DialogHelpers.h"
#include "NEal.h"
#include "ResourceLoader.h"

#include <algorithm>

namespace {

typedef long (*ValidClusterSize)(__int64, long);

ValidClusterSize ValidSizesOf(int fileSystem)
{
    switch (fileSystem) {
    case CFormatChoices::kNtfs: return &NEal::GetNtfsAllValidClusterSize;
    case CFormatChoices::kFat32: return &NEal::GetFat32AllValidClusterSize;
    case CFormatChoices::kFat16: return &NEal::GetFat16AllValidClusterSize;
    default: return nullptr;
    }
}

// Whether the engine takes some cluster of at least a sector for the file system on that size.
// The engine answers the sizes in increasing order and 0 after the last; the bound only guards
// against an engine that never ends the list.
bool HasClusterOfASector(int fileSystem, LONGLONG partitionSize, int sectorSize)
{
    const ValidClusterSize validSize = ValidSizesOf(fileSystem);
    long previous = 0;
    for (int guard = 0; validSize && guard < 64; ++guard) {
        previous = validSize(partitionSize, previous);
        if (previous == 0)
            return false;
        if (previous >= sectorSize)
            return true;
    }
    return false;
}

} // namespace

std::vector<int> CFormatChoices::FileSystems(LONGLONG partitionSize, int sectorSize)
{
    const DWORD high = static_cast<DWORD>(static_cast<ULONGLONG>(partitionSize) >> 32);
    const DWORD low = static_cast<DWORD>(static_cast<ULONGLONG>(partitionSize) & 0xFFFFFFFFu);
    std::vector<int> offered{kNtfs};
    if (high < 8 || (high == 8 && low < 0x40000000u))
        offered.push_back(kFat32);
    if (high == 0 && low < 0xFFF00000u)
        offered.push_back(kFat16);
    // A file system without a cluster the engine takes at that size, on that disk, would only
    // be refused after the question.
    offered.erase(
        std::remove_if(offered.begin(), offered.end(),
                       [&](int fileSystem) { return !HasClusterOfASector(fileSystem, partitionSize, sectorSize); }),
        offered.end());
    return offered;
}

std::vector<UINT> CFormatChoices::FileSystemTexts(LONGLONG partitionSize, int sectorSize)
{
    static const UINT kTexts[] = {kNtfsText, kFat32Text, kFat16Text};
    std::vector<UINT> texts;
    for (int fileSystem : FileSystems(partitionSize, sectorSize))
        texts.push_back(kTexts[fileSystem]);
    return texts;
}

int CFormatChoices::FileSystemAt(LONGLONG partitionSize, int sectorSize, int entry)
{
    const std::vector<int> offered = FileSystems(partitionSize, sectorSize);
    return entry >= 0 && entry < static_cast<int>(offered.size()) ? offered[static_cast<size_t>(entry)] : -1;
}

int CFormatChoices::ClusterList::Selection() const
{
    if (defaultText.IsEmpty())
        return texts.empty() ? -1 : 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] == defaultText)
            return static_cast<int>(i);
    }
    return -1;
}

CFormatChoices::ClusterList CFormatChoices::ClusterSizes(int fileSystem, LONGLONG partitionSize, int sectorSize)
{
    typedef long(*DefaultSize)(__int64);
    typedef long(*ValidSize)(__int64, long);
    DefaultSize defaultSize = nullptr;
    ValidSize validSize = nullptr;
    switch (fileSystem) {
    case kNtfs:
        defaultSize = &NEal::GetNtfsDefaultClusterSize;
        validSize = &NEal::GetNtfsAllValidClusterSize;
        break;
    case kFat32:
        defaultSize = &NEal::GetFat32DefaultClusterSize;
        validSize = &NEal::GetFat32AllValidClusterSize;
        break;
    case kFat16:
        defaultSize = &NEal::GetFat16DefaultClusterSize;
        validSize = &NEal::GetFat16AllValidClusterSize;
        break;
    default:
        return ClusterList();
    }
    ClusterList list;
    const long byDefault = defaultSize(partitionSize);
    list.defaultText = ClusterSizeText(static_cast<int>(byDefault));
    // The engine answers the sizes in increasing order and 0 after the last; the bound only
    // guards against an engine that never ends the list.
    long previous = 0;
    for (int guard = 0; guard < 64; ++guard) {
        const long next = validSize(partitionSize, previous);
        if (next == 0)
            break;
        previous = next;
        if (next < sectorSize)
            continue;
        list.texts.push_back(ClusterSizeText(static_cast<int>(next)));
    }
    if (byDefault > 0 && byDefault < sectorSize)
        list.defaultText = list.texts.empty() ? CString() : list.texts.front();
    return list;
}

int CFormatChoices::ClusterSizeFromText(const CString& text, int preset)
{
    return ::ClusterSizeFromText(text, preset);
}
