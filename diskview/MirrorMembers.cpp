#include "MirrorMembers.h"

#include "QuonrsIds.h"
#include "VolumeHealth.h"

namespace hvdv {

MemberDisk JudgeMemberDisk(EDeviceState state, EDeviceState driveState, bool failurePredicted)
{
    if (driveState == eStateMissing)
        return MemberDisk::Missing;
    if (driveState == eStateForeign)
        return MemberDisk::Foreign;
    if (MemberDiskLost(state, driveState))
        return MemberDisk::Failed;
    return failurePredicted ? MemberDisk::FailurePredicted : MemberDisk::Healthy;
}

bool DiskAtRisk(MemberDisk disk) { return disk != MemberDisk::Healthy; }

MemberDisk MemberDiskOf(const std::vector<VolumeMember>& members, int diskNumber)
{
    for (const VolumeMember& m : members)
        if (m.diskNumber == diskNumber)
            return m.disk;
    return MemberDisk::Healthy;
}

namespace {

// How badly a copy stands: the worse one is the first to offer for removal. A copy whose record
// is not current (out of date, never completed, or one the record cannot tell of) stands below
// one that is only away and current.
int Peril(const VolumeMember& member)
{
    if (member.disk == MemberDisk::Gone)
        return 4;
    if (!MemberCurrent(member) && member.state != eMemberResynchronising)
        return 3;
    if (!member.readable)
        return 2;
    switch (member.disk) {
    case MemberDisk::Missing:
    case MemberDisk::Foreign:
    case MemberDisk::Failed: return 2;
    case MemberDisk::FailurePredicted: return 1;
    default: return 0;
    }
}

UINT DiskWordId(MemberDisk disk)
{
    switch (disk) {
    case MemberDisk::Missing: return IDS_MIRROR_DISK_MISSING;
    case MemberDisk::Foreign: return IDS_MEMBER_DISK_FOREIGN;
    case MemberDisk::Gone:
    case MemberDisk::Failed: return IDS_MIRROR_DISK_FAILED;
    case MemberDisk::FailurePredicted: return IDS_MIRROR_DISK_FAILING;
    default: return IDS_MIRROR_DISK_HEALTHY;
    }
}

UINT KeptWarningId(MemberDisk disk)
{
    switch (disk) {
    case MemberDisk::Missing: return IDS_MIRROR_KEPT_ON_MISSING;
    case MemberDisk::Foreign: return IDS_MIRROR_KEPT_ON_FOREIGN;
    case MemberDisk::Gone:
    case MemberDisk::Failed: return IDS_MIRROR_KEPT_ON_FAILED;
    case MemberDisk::FailurePredicted: return IDS_MIRROR_KEPT_ON_FAILING;
    default: return 0;
    }
}

// The warning for a copy kept on a disk at risk: an offline disk is named offline, never as
// failed.
UINT KeptAwayId(const VolumeMember& kept)
{
    if (kept.state == eMemberOffline && kept.disk == MemberDisk::Failed)
        return IDS_MIRROR_KEPT_ON_OFFLINE;
    return KeptWarningId(kept.disk);
}

// One answer of the question: the copy that goes, the one that stays and, when the one that
// stays is at risk, why.
std::wstring ChoiceLine(UINT lineId, const VolumeMember& removed, const VolumeMember& kept, const TextLoader& load)
{
    std::wstring line = FormatText(load(lineId).c_str(), DiskName(removed.diskNumber, load).c_str(),
                                   DiskName(kept.diskNumber, load).c_str());
    if (const std::wstring warning = KeptCopyWarningText(kept, load); !warning.empty())
        line += L" " + warning;
    return line;
}

} // namespace

namespace {

// The warning for what the record says of a kept copy that is not current; 0 for a current one.
UINT KeptRecordWarningId(const VolumeMember& kept)
{
    switch (kept.record) {
    case eRecordIncomplete: return IDS_MIRROR_KEPT_INCOMPLETE;
    case eRecordUnknown: return IDS_MIRROR_KEPT_UNKNOWN;
    case eRecordMissedWrites: return IDS_MIRROR_KEPT_OUT_OF_DATE;
    default: return kept.state == eMemberOutOfDate ? IDS_MIRROR_KEPT_OUT_OF_DATE : 0;
    }
}

} // namespace

std::wstring KeptCopyWarningText(const VolumeMember& kept, const TextLoader& load)
{
    const std::wstring disk = DiskName(kept.diskNumber, load);
    const UINT record = KeptRecordWarningId(kept);
    const UINT away = KeptAwayId(kept);
    // A copy out of date on a disk that serves is told once; one also away says both.
    std::wstring text = record ? FormatText(load(record).c_str(), disk.c_str()) : std::wstring();
    if (away && kept.state != eMemberOutOfDate)
        text += (text.empty() ? L"" : L" ") + FormatText(load(away).c_str(), disk.c_str());
    return text;
}

MirrorCopyOrder OrderCopiesForRemoval(const std::vector<VolumeMember>& members)
{
    MirrorCopyOrder order;
    if (members.size() != 2)
        return order;
    order.valid = true;
    const bool secondWorse = Peril(members[1]) > Peril(members[0]);
    order.first = secondWorse ? members[1] : members[0];
    order.second = secondWorse ? members[0] : members[1];
    return order;
}

std::wstring RemoveCopyChoiceText(const std::wstring& volume, const MirrorCopyOrder& order, const TextLoader& load)
{
    const bool inOrder = order.first.diskNumber < order.second.diskNumber;
    const VolumeMember& low = inOrder ? order.first : order.second;
    const VolumeMember& high = inOrder ? order.second : order.first;
    return FormatText(load(IDS_REMOVE_COPY_QUESTION).c_str(), volume.c_str(), DiskName(low.diskNumber, load).c_str(),
                      MemberStateWord(low, load).c_str(), DiskName(high.diskNumber, load).c_str(),
                      MemberStateWord(high, load).c_str(),
                      ChoiceLine(IDS_REMOVE_COPY_LINE, order.first, order.second, load).c_str(),
                      ChoiceLine(IDS_REMOVE_COPY_LINE, order.second, order.first, load).c_str());
}

std::wstring RemoveCopyButtonText(int diskNumber, const TextLoader& load)
{
    return FormatText(load(IDS_REMOVE_COPY_BUTTON).c_str(), diskNumber);
}

MirrorRemoval JudgeMirrorRemoval(const std::vector<VolumeMember>& members, int removedDisk)
{
    MirrorRemoval removal;
    // A half that is gone has no block of its own: asked from the half left, the removal takes
    // the gone one, and the volume stays where it was asked.
    for (const VolumeMember& m : members)
        if (m.disk == MemberDisk::Gone) {
            removal.removesGoneHalf = true;
            removal.keptDisk = removedDisk;
            return removal;
        }
    const VolumeMember* removed = nullptr;
    for (const VolumeMember& m : members)
        if (m.diskNumber == removedDisk)
            removed = &m;
    const bool removedReadable = !removed || removed->readable;
    for (const VolumeMember& m : members) {
        if (m.diskNumber == removedDisk)
            continue;
        if (removal.keptDisk < 0)
            removal.keptDisk = m.diskNumber;
        if (!m.readable && removedReadable) {
            removal.refused = true;
            removal.lostDisk = m.diskNumber;
            removal.lostOutOfDate = m.state == eMemberOutOfDate;
            removal.lost = m;
        }
        // The only current copy goes while the other one is not current (it missed writes, was
        // never completed, or the record cannot tell): the engine takes it only as the choice to
        // keep that copy, which its own question asks.
        if (!removal.refused && removed && MemberCurrent(*removed) && !MemberCurrent(m))
            removal.keepsOlderData = true;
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

std::wstring VolumeNotHealthyText(const std::wstring& volume, EDeviceType volumeType,
                                  const std::vector<VolumeMember>& members, const TextLoader& load)
{
    // A copy that missed writes is on a disk that serves: what helps is Reactivate, or, while the
    // current copy's disk is away, that disk's return.
    for (const VolumeMember& stale : members) {
        if (stale.state != eMemberOutOfDate)
            continue;
        const std::wstring staleDisk = DiskName(stale.diskNumber, load);
        if (VolumeRestartable(volumeType, members))
            return FormatText(load(IDS_REFUSED_MEMBER_OUT_OF_DATE).c_str(), volume.c_str(), staleDisk.c_str());
        for (const VolumeMember& m : members)
            if (MemberLost(m) && m.state != eMemberOutOfDate && m.disk != MemberDisk::Gone)
                return FormatText(load(IDS_REFUSED_MEMBER_OUT_OF_DATE_WAITS).c_str(), volume.c_str(), staleDisk.c_str(),
                                  DiskName(m.diskNumber, load).c_str());
        break;
    }
    if (VolumeDataLost(volumeType, members))
        return FormatText(load(IDS_REFUSED_DATA_LOST).c_str(), volume.c_str());
    for (const VolumeMember& m : members) {
        if (!MemberLost(m))
            continue;
        if (m.disk == MemberDisk::Gone)
            return FormatText(load(IDS_REFUSED_MEMBER_GONE).c_str(), volume.c_str());
        // A member on a failed disk comes back with no Reconnect: the box does not send the user
        // to one. A missing disk is connected again before Reconnect takes it, an offline one is
        // reconnected and a foreign one imported: each is named as it stands.
        const bool failedDisk = !m.reconnectable && !m.diskServes;
        UINT refusal = failedDisk ? IDS_REFUSED_MEMBER_FAILED : IDS_REFUSED_MEMBER_LOST;
        if (m.state == eMemberMissing)
            refusal = IDS_REFUSED_MEMBER_MISSING;
        else if (m.state == eMemberOffline)
            refusal = IDS_REFUSED_MEMBER_OFFLINE;
        else if (m.state == eMemberForeign || m.disk == MemberDisk::Foreign)
            refusal = IDS_REFUSED_MEMBER_FOREIGN;
        return FormatText(load(refusal).c_str(), volume.c_str(), DiskName(m.diskNumber, load).c_str());
    }
    return std::wstring();
}

std::wstring MemberStateWord(const VolumeMember& member, const TextLoader& load)
{
    // The disk's own offline state has a word of its own, and so has a copy brought up to date or
    // one whose record is not current; every other state reads as its disk.
    if (member.state == eMemberResynchronising)
        return load(IDS_MEMBER_RESYNCHRONISING);
    UINT record = 0;
    switch (member.record) {
    case eRecordIncomplete: record = IDS_MEMBER_INCOMPLETE; break;
    case eRecordUnknown: record = IDS_MEMBER_RECORD_UNKNOWN; break;
    case eRecordMissedWrites: record = IDS_MEMBER_OUT_OF_DATE; break;
    default: record = member.state == eMemberOutOfDate ? IDS_MEMBER_OUT_OF_DATE : 0; break;
    }
    if (member.state == eMemberOutOfDate)
        return load(record);
    std::wstring word = member.state == eMemberOffline && member.disk == MemberDisk::Failed
        ? load(IDS_MEMBER_DISK_OFFLINE)
        : load(DiskWordId(member.disk));
    // A copy away is told apart by its record: the one that missed writes is not the current one.
    if (record && member.disk != MemberDisk::Gone)
        word = FormatText(load(IDS_MEMBER_AWAY_WITH_RECORD).c_str(), word.c_str(), load(record).c_str());
    return word;
}

std::wstring UnreadableVolumeText(EDeviceType volumeType, const std::vector<VolumeMember>& members,
                                  const TextLoader& load)
{
    if (!VolumeUnreadable(volumeType, members))
        return std::wstring();
    // A current member that is away (missing or offline, not gone or on a failed disk): a copy out
    // of date is brought up to date from it once it is back.
    const VolumeMember* awayCurrent = nullptr;
    for (const VolumeMember& m : members)
        if (MemberLost(m) && m.state != eMemberOutOfDate && m.disk != MemberDisk::Gone && m.reconnectable) {
            awayCurrent = &m;
            break;
        }
    // The data that is gone is said on its own; that the data cannot be read is said once, then
    // what brings back each member it lacks.
    std::wstring gone;
    std::wstring told;
    for (const VolumeMember& m : members) {
        if (!MemberLost(m))
            continue;
        if (m.disk == MemberDisk::Gone) {
            gone = load(IDS_VOLUME_UNREADABLE_MEMBER_GONE);
            continue;
        }
        const std::wstring disk = DiskName(m.diskNumber, load);
        std::wstring sentence;
        if (m.state == eMemberOutOfDate)
            sentence = awayCurrent ? FormatText(load(IDS_VOLUME_UNREADABLE_MEMBER_OUT_OF_DATE_WAITS).c_str(),
                                                disk.c_str(), DiskName(awayCurrent->diskNumber, load).c_str())
                                   : FormatText(load(IDS_VOLUME_UNREADABLE_MEMBER_OUT_OF_DATE).c_str(), disk.c_str());
        else if (m.state == eMemberMissing)
            sentence = FormatText(load(IDS_VOLUME_UNREADABLE_MEMBER_MISSING).c_str(), disk.c_str(), disk.c_str());
        else if (m.reconnectable)
            sentence = FormatText(load(IDS_VOLUME_UNREADABLE_MEMBER_AWAY).c_str(), disk.c_str(),
                                  MemberStateWord(m, load).c_str(), disk.c_str());
        else
            sentence = FormatText(load(IDS_VOLUME_UNREADABLE_MEMBER_FAILED).c_str(), disk.c_str(),
                                  MemberStateWord(m, load).c_str());
        told += (told.empty() ? load(IDS_VOLUME_UNREADABLE) + L" " : L"\r\n") + sentence;
    }
    if (gone.empty())
        return told;
    return told.empty() ? gone : gone + L"\r\n" + told;
}

std::wstring UnwrittenMembersText(EDeviceType volumeType, const std::vector<VolumeMember>& members,
                                  const TextLoader& load)
{
    if (volumeType != eMirroredVolume && volumeType != eRaid5Volume)
        return std::wstring();
    std::wstring text;
    for (const VolumeMember& m : members) {
        // A member being brought up to date is written with the others; one that is gone holds
        // nothing.
        if (!MemberLost(m) || m.disk == MemberDisk::Gone || m.diskNumber < 0)
            continue;
        text += (text.empty() ? L"" : L" ")
            + FormatText(load(IDS_WIPE_NOTE_MEMBER_NOT_WRITTEN).c_str(), DiskName(m.diskNumber, load).c_str(),
                         MemberStateWord(m, load).c_str());
    }
    return text;
}

std::wstring ResynchronisingRefusalText(const std::wstring& volume, const std::vector<VolumeMember>& members,
                                        const TextLoader& load)
{
    const VolumeMember* copy = ResynchronisingMember(members);
    if (!copy)
        return std::wstring();
    return FormatText(load(IDS_REFUSED_WHILE_RESYNCHING).c_str(), volume.c_str(),
                      DiskName(copy->diskNumber, load).c_str(), copy->resyncPercent);
}

std::wstring DiskName(int diskNumber, const TextLoader& load)
{
    return FormatText(load(IDS_DISK_NUMBER).c_str(), diskNumber);
}

std::wstring RemoveMirrorQuestionText(const std::wstring& volume, int removedDisk, int keptDisk, const TextLoader& load,
                                      MemberDisk keptStands)
{
    VolumeMember kept;
    kept.diskNumber = keptDisk;
    kept.disk = keptStands;
    return RemoveMirrorQuestionText(volume, removedDisk, kept, load);
}

std::wstring RemoveMirrorQuestionText(const std::wstring& volume, int removedDisk, const VolumeMember& kept,
                                      const TextLoader& load)
{
    const int keptDisk = kept.diskNumber;
    const std::wstring warning = KeptCopyWarningText(kept, load);
    if (removedDisk < 0) {
        const UINT question = warning.empty() ? IDS_CONFIRM_REMOVE_GONE_HALF : IDS_CONFIRM_REMOVE_GONE_HALF_WARNED;
        return FormatText(load(question).c_str(), volume.c_str(), DiskName(keptDisk, load).c_str(), warning.c_str());
    }
    if (!warning.empty())
        return FormatText(load(IDS_CONFIRM_REMOVE_MIRROR_WARNED).c_str(), volume.c_str(),
                          DiskName(removedDisk, load).c_str(), DiskName(keptDisk, load).c_str(), warning.c_str());
    return FormatText(load(IDS_CONFIRM_REMOVE_MIRROR).c_str(), volume.c_str(), DiskName(removedDisk, load).c_str(),
                      DiskName(keptDisk, load).c_str());
}

std::wstring RemoveCurrentCopyQuestionText(const std::wstring& volume, const VolumeMember& removed,
                                           const VolumeMember& kept, const TextLoader& load)
{
    const std::wstring removedDisk = DiskName(removed.diskNumber, load);
    const std::wstring keptDisk = DiskName(kept.diskNumber, load);
    // What keeps the current copy: a missing disk is connected again before Reconnect takes it
    // (Reconnect refuses a missing disk), a foreign one is imported, an offline one is
    // reconnected, and a failed one comes back with no Reconnect.
    UINT keepsId = IDS_REMOVE_CURRENT_COPY_WORKS_AGAIN;
    if (removed.state == eMemberMissing || removed.disk == MemberDisk::Missing)
        keepsId = IDS_REMOVE_CURRENT_COPY_CONNECT;
    else if (removed.disk == MemberDisk::Foreign)
        keepsId = IDS_REMOVE_CURRENT_COPY_IMPORT;
    else if (removed.reconnectable)
        keepsId = IDS_REMOVE_CURRENT_COPY_RECONNECT;
    std::wstring keeps = FormatText(load(keepsId).c_str(), removedDisk.c_str());
    // The copy kept on a disk that is away cannot be read either: said after the advice.
    if (const UINT away = KeptAwayId(kept); away && MemberLost(kept))
        keeps += L" " + FormatText(load(away).c_str(), keptDisk.c_str());
    // A copy never completed holds no whole data, and one the record cannot tell of may not hold
    // the writes: neither question speaks of older data it would keep.
    if (kept.record == eRecordIncomplete)
        return FormatText(load(IDS_CONFIRM_REMOVE_ONLY_DATA).c_str(), volume.c_str(), removedDisk.c_str(),
                          keptDisk.c_str(), removedDisk.c_str(), keptDisk.c_str(), keeps.c_str());
    if (kept.record == eRecordUnknown)
        return FormatText(load(IDS_CONFIRM_REMOVE_CANNOT_TELL).c_str(), volume.c_str(), keptDisk.c_str(),
                          removedDisk.c_str(), keptDisk.c_str(), keeps.c_str(), removedDisk.c_str());
    return FormatText(load(IDS_CONFIRM_REMOVE_CURRENT_COPY).c_str(), volume.c_str(), removedDisk.c_str(),
                      keptDisk.c_str(), removedDisk.c_str(), keptDisk.c_str(), keeps.c_str());
}

std::wstring RemoveMirrorRefusalText(const std::wstring& volume, int readableDisk, int lostDisk, const TextLoader& load,
                                     bool lostOutOfDate, const std::wstring& lostWord, bool lostIncomplete)
{
    const std::wstring lost = DiskName(lostDisk, load);
    if (lostIncomplete)
        return FormatText(load(IDS_REMOVE_MIRROR_ONLY_COMPLETE_COPY).c_str(), volume.c_str(),
                          DiskName(readableDisk, load).c_str(), lost.c_str(), lost.c_str());
    if (!lostOutOfDate && !lostWord.empty())
        return FormatText(load(IDS_REMOVE_MIRROR_ONLY_COPY_AWAY).c_str(), volume.c_str(),
                          DiskName(readableDisk, load).c_str(), lost.c_str(), lostWord.c_str(), lost.c_str());
    if (lostOutOfDate)
        return FormatText(load(IDS_REMOVE_MIRROR_ONLY_CURRENT_COPY).c_str(), volume.c_str(),
                          DiskName(readableDisk, load).c_str(), lost.c_str(), lost.c_str());
    return FormatText(load(IDS_REMOVE_MIRROR_ONLY_COPY).c_str(), volume.c_str(), DiskName(readableDisk, load).c_str(),
                      lost.c_str());
}

std::wstring LostHalfDeleteText(const std::wstring& volume, const VolumeMember& deleted, int readableDisk,
                                const TextLoader& load)
{
    // A copy on a disk that serves is not lost: it is out of date, and says so.
    if (!MemberLost(deleted) || deleted.state == eMemberOutOfDate)
        return FormatText(load(IDS_DELETE_LOSES_CURRENT_COPY).c_str(), volume.c_str(),
                          DiskName(deleted.diskNumber, load).c_str(), MemberStateWord(deleted, load).c_str(),
                          DiskName(readableDisk, load).c_str());
    return FormatText(load(IDS_DELETE_LOSES_READABLE_COPY).c_str(), volume.c_str(),
                      DiskName(readableDisk, load).c_str());
}

} // namespace hvdv
