#include "WipeDiskReach.h"

#include "QuonrsIds.h"
#include "VolumeHealth.h"

#include <cwctype>

namespace hvdv {

namespace {

// Whether the member, on another disk than the wiped one, keeps the volume's current data, as
// its record tells: a copy that missed writes or was never completed is no copy of them, one
// whose disk is away still is when its record is current, and one on a disk a wipe has started
// on is about to go.
bool KeptMember(const VolumeMember& member, int wipedDisk)
{
    return member.diskNumber != wipedDisk && MemberKept(member);
}

// The disks, other than the wiped one, that hold a current copy of their part.
std::vector<int> KeptOthers(const SpreadVolume& volume, int wipedDisk)
{
    std::vector<int> disks;
    for (const VolumeMember& m : volume.members)
        if (KeptMember(m, wipedDisk))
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
    bool away = false;
    for (const VolumeMember& m : volume.members) {
        if (m.diskNumber != wipedDisk)
            ++others;
        if (!KeptMember(m, wipedDisk))
            ++lost;
        else if (!m.readable)
            away = true;
    }
    if (others == 0)
        return WipeReach::None;
    const int members = static_cast<int>(volume.members.size());
    if (!DataStillReadable(volume.type, members, lost))
        return WipeReach::LosesData;
    return away ? WipeReach::KeptAway : WipeReach::StaysReadable;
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
                DiskListText(KeptOthers(volume, wipedDisk), load).c_str());
            break;
        case WipeReach::KeptAway:
            sentence = FormatText(load(IDS_WIPE_DISK_KEPT_AWAY).c_str(),
                                  SpaceQuestionName(volume.naming, false, load).c_str(),
                                  DiskListText(KeptOthers(volume, wipedDisk), load).c_str());
            break;
        case WipeReach::LosesData:
            sentence = FormatText(load(IDS_WIPE_DISK_VOLUME_LOST).c_str(),
                                  SpaceQuestionName(volume.naming, true, load).c_str());
            break;
        }
        // What is left lies on those disks alone: one at risk or away is named.
        const WipeReach reach = JudgeWipeReach(volume, wipedDisk);
        if (reach == WipeReach::StaysReadable || reach == WipeReach::KeptAway)
            for (const VolumeMember& m : volume.members)
                if (KeptMember(m, wipedDisk))
                    if (const std::wstring warning = KeptCopyWarningText(m, load); !warning.empty())
                        sentence += L" " + warning;
        text += (text.empty() ? L"" : L"\n") + Sentence(sentence);
    }
    return text;
}

} // namespace hvdv
