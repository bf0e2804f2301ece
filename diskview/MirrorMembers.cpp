#include "MirrorMembers.h"

#include "QuonrsIds.h"

namespace hvdv {

MirrorRemoval JudgeMirrorRemoval(const std::vector<VolumeMember>& members, int removedDisk)
{
    MirrorRemoval removal;
    bool removedReadable = true;
    for (const VolumeMember& m : members)
        if (m.diskNumber == removedDisk)
            removedReadable = m.readable;
    for (const VolumeMember& m : members) {
        if (m.diskNumber == removedDisk)
            continue;
        if (removal.keptDisk < 0)
            removal.keptDisk = m.diskNumber;
        if (!m.readable && removedReadable) {
            removal.refused = true;
            removal.lostDisk = m.diskNumber;
        }
    }
    return removal;
}

int ReadableCopyLostWith(const std::vector<VolumeMember>& members, int deletedDisk)
{
    for (const VolumeMember& m : members)
        if (m.diskNumber == deletedDisk && m.readable)
            return -1;
    for (const VolumeMember& m : members)
        if (m.diskNumber != deletedDisk && m.readable)
            return m.diskNumber;
    return -1;
}

std::wstring MemberDiskBusyText(const std::wstring& volume, int busyDisk, const TextLoader& load)
{
    return FormatText(load(IDS_VOLUME_MEMBER_DISK_BUSY).c_str(), volume.c_str(), DiskName(busyDisk, load).c_str());
}

std::wstring DiskName(int diskNumber, const TextLoader& load)
{
    return FormatText(load(IDS_DISK_NUMBER).c_str(), diskNumber);
}

std::wstring RemoveMirrorQuestionText(const std::wstring& volume, int removedDisk, int keptDisk, const TextLoader& load)
{
    return FormatText(load(IDS_CONFIRM_REMOVE_MIRROR).c_str(), volume.c_str(), DiskName(removedDisk, load).c_str(),
                      DiskName(keptDisk, load).c_str());
}

std::wstring RemoveMirrorRefusalText(const std::wstring& volume, int readableDisk, int lostDisk, const TextLoader& load)
{
    return FormatText(load(IDS_REMOVE_MIRROR_ONLY_COPY).c_str(), volume.c_str(), DiskName(readableDisk, load).c_str(),
                      DiskName(lostDisk, load).c_str());
}

std::wstring LostHalfDeleteText(const std::wstring& volume, int readableDisk, const TextLoader& load)
{
    return FormatText(load(IDS_DELETE_LOSES_READABLE_COPY).c_str(), volume.c_str(),
                      DiskName(readableDisk, load).c_str());
}

} // namespace hvdv
