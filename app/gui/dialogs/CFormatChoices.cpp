#include "CFormatChoices.h"

#include "DialogHelpers.h"
#include "NEal.h"
#include "ResourceLoader.h"

std::vector<UINT> CFormatChoices::FileSystemTexts(LONGLONG partitionSize)
{
    const DWORD high = static_cast<DWORD>(static_cast<ULONGLONG>(partitionSize) >> 32);
    const DWORD low = static_cast<DWORD>(static_cast<ULONGLONG>(partitionSize) & 0xFFFFFFFFu);
    std::vector<UINT> texts{kNtfsText};
    if (high < 8 || (high == 8 && low < 0x40000000u))
        texts.push_back(kFat32Text);
    if (high == 0 && low < 0xFFF00000u)
        texts.push_back(kFat16Text);
    return texts;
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
