#include "WipeDiskReach.h"

#include "QuonrsIds.h"
#include "VolumeHealth.h"

#include <cwctype>

namespace hvdv {

namespace {

// The disks, other than the wiped one, that still give a copy of their part.
std::vector<int> ReadableOthers(const SpreadVolume& volume, int wipedDisk)
{
    std::vector<int> disks;
    for (const VolumeMember& m : volume.members)
        if (m.diskNumber != wipedDisk && m.readable)
            disks.push_back(m.diskNumber);
    return disks;
}

// A name opens the sentence: "the volume on Disk 2" starts with a capital.
std::wstring Sentence(std::wstring text)
{
    if (!text.empty())
        text[0] = static_cast<wchar_t>(std::towupper(text[0]));
    return text;
}

} // namespace

WipeReach JudgeWipeReach(const SpreadVolume& volume, int wipedDisk)
{
    int others = 0, lost = 0;
    for (const VolumeMember& m : volume.members) {
        if (m.diskNumber != wipedDisk)
            ++others;
        if (m.diskNumber == wipedDisk || !m.readable)
            ++lost;
    }
    if (others == 0)
        return WipeReach::None;
    const int members = static_cast<int>(volume.members.size());
    return DataStillReadable(volume.type, members, lost) ? WipeReach::StaysReadable : WipeReach::LosesData;
}

std::wstring WipeReachText(const std::vector<SpreadVolume>& volumes, int wipedDisk, const TextLoader& load)
{
    std::wstring text;
    for (const SpreadVolume& volume : volumes) {
        std::wstring sentence;
        switch (JudgeWipeReach(volume, wipedDisk)) {
        case WipeReach::None:
            sentence = FormatText(load(IDS_WIPE_DISK_VOLUME_ALONE).c_str(),
                                  SpaceQuestionName(volume.naming, false, load).c_str());
            break;
        case WipeReach::StaysReadable:
            sentence = FormatText(
                load(volume.type == eRaid5Volume ? IDS_WIPE_DISK_RAID5_STAYS : IDS_WIPE_DISK_MIRROR_STAYS).c_str(),
                SpaceQuestionName(volume.naming, false, load).c_str(),
                DiskListText(ReadableOthers(volume, wipedDisk), load).c_str());
            // What is left lies on those disks alone: one at risk is named.
            for (const VolumeMember& m : volume.members)
                if (m.diskNumber != wipedDisk && m.readable)
                    if (const std::wstring warning = KeptCopyWarningText(m, load); !warning.empty())
                        sentence += L" " + warning;
            break;
        case WipeReach::LosesData:
            sentence = FormatText(load(IDS_WIPE_DISK_VOLUME_LOST).c_str(),
                                  SpaceQuestionName(volume.naming, true, load).c_str());
            break;
        }
        text += (text.empty() ? L"" : L"\n") + Sentence(sentence);
    }
    return text;
}

} // namespace hvdv
