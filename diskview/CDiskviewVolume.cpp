/*
 * Represents one part of a volume on one disk; on dynamic disks its kind is read from the engine.
 * It keeps a copy of the volume's members under a mutex, read at construction and on rebind, and
 * most texts, facts and questions come from them. The host answers for the whole volume by its
 * unique value. For a volume with several parts, the operation's start, end, reset, cancel,
 * awaited answer and percent go through the host. Sizes, names and format limits then speak for
 * the whole volume.
 */
#include "CDiskviewVolume.h"

#include "CFadeAnimation.h"
#include "COperationBracket.h"
#include "DiskMapTexts.h"
#include "MirrorMembers.h"
#include "PartInfo.h"
#include "QuonrsIds.h"

#include <algorithm>

CDiskviewVolume::CDiskviewVolume(int driveNumber, hvdv::EDeviceType driveKind, int index)
    : tCVolume(hvdv::eUnknown, index)
{
    Bind(driveNumber, driveKind, hvdv::eVolumePart);
    ReadVolumeKind();
    FindRoles();
}

CDiskviewVolume::~CDiskviewVolume() = default;

void CDiskviewVolume::ReadVolumeKind()
{
    // Only a dynamic disk gives a volume type here. A type outside the volume-part to RAID-5 range
    // keeps the type set at binding.
    if (DriveKind() == hvdv::eDynamicDrive || DriveKind() == hvdv::eDynamicGptDrive) {
        const hvdv::EDeviceType kind = GetDVolumeType();
        if (kind >= hvdv::eVolumePart && kind <= hvdv::eRaid5Volume)
            SetType(kind);
    }
    m_unique.store(GetPolyVolumeUnique());
    RefreshMembers();
}

void CDiskviewVolume::RefreshMembers()
{
    // The members are read before the lock is taken, so the engine read does not hold it; only the
    // swap is guarded.
    std::vector<hvdv::VolumeMember> members = hvdv::ReadVolumeMembers(*this);
    std::lock_guard<std::mutex> lock(m_membersLock);
    m_members = std::move(members);
}

std::vector<hvdv::VolumeMember> CDiskviewVolume::Members()
{
    // Returns a copy, so a caller may go through it while another thread refreshes the list.
    std::lock_guard<std::mutex> lock(m_membersLock);
    return m_members;
}

bool CDiskviewVolume::RefusedAsNotHealthy()
{
    // Shows one box and answers true when the volume is refused. A volume with one part that the
    // member text does not refuse is still refused when its state is not healthy.
    const hvdv::TextLoader load = ShellTexts();
    const std::wstring volume = LossTargetNow().name;
    std::wstring text = hvdv::VolumeNotHealthyText(volume, GetType(), Host().VolumeMembers(VolumeUnique()), load);
    if (text.empty() && !IsPolyVolume() && GetState() != hvdv::eStateHealthy)
        text = hvdv::FormatText(load(IDS_REFUSED_VOLUME_NOT_ONLINE).c_str(), volume.c_str());
    if (text.empty())
        return false;
    hvdv::CDiskMapShell::Current().ShowAppMessageText(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
    return true;
}

void CDiskviewVolume::ReportError(EErrorType type, long code, long extra, int* answer)
{
    // The order matters: the close answer comes first, then a refusal kept for the mount-folder
    // box, then the not-healthy texts. The partition's way runs only when none of these applies.
    if (AnsweredForClose(answer))
        return;
    if (KeepPathRefusal(type, code, answer))
        return;
    // The engine refuses what would build on a volume that lost a member, and the mirror's
    // current copy while the other one is resynchronised: the box says which.
    if (type == eResult && code == eNotHealthy) {
        const hvdv::TextLoader load = ShellTexts();
        const std::vector<hvdv::VolumeMember> members = Host().VolumeMembers(VolumeUnique());
        const std::wstring volume = LossTargetNow().name;
        std::wstring text = hvdv::VolumeNotHealthyText(volume, GetType(), members, load);
        // A volume that lost no member may still be refused while one of its copies
        // resynchronises.
        if (text.empty())
            text = hvdv::ResynchronisingRefusalText(volume, members, load);
        if (!text.empty()) {
            hvdv::CDiskMapShell::Current().ShowAppMessageText(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
            // The caller reads IDOK as the answer to the box just shown.
            if (answer)
                *answer = IDOK;
            return;
        }
    }
    CDiskviewPartition::ReportError(type, code, extra, answer);
}

// Reads the cached members, so no engine call is made.
bool CDiskviewVolume::IsResynchronising() { return hvdv::ResynchronisingMember(Members()) != nullptr; }

void CDiskviewVolume::Rebind(int index)
{
    // A rebind can change the volume's kind and members, so both are read again.
    CDiskviewPartition::Rebind(index);
    ReadVolumeKind();
}

hvdv::ReportRowKey CDiskviewVolume::ReportKey()
{
    // A volume with several parts keys its report row by id and unique value; a single part is
    // keyed by id alone.
    return IsPolyVolume() ? hvdv::ReportRowKey(GetId(), m_unique.load()) : hvdv::ReportRowKey(GetId());
}

// Free bytes of this part's region, not of the whole volume.
__int64 CDiskviewVolume::FreeBytes()
{
    // For example, a region of 100 GB with 120 GB counted as used gives 0, not -20 GB.
    const __int64 free = GetRegionSize() - GetVolumeRegionUsedBytes();
    return free > 0 ? free : 0;
}

void CDiskviewVolume::PaintVolumeMarking(CDC& dc, const RECT& rect)
{
    if (IsPolyVolume())
        hvdv::CSpaceBlockPainter::PaintVolumeMark(dc.GetSafeHdc(), rect);
}

void CDiskviewVolume::FillFields(hvdv::SpaceLook& look)
{
    CDiskviewPartition::FillFields(look);
    look.volumeMark = IsPolyVolume();
    // The block is also drawn selected while SetMemberMark has it on.
    look.selected = look.selected || m_member.load();
}

void CDiskviewVolume::GetInfo(hvdv::DeviceInfo& info)
{
    // Starts from the partition's record. An unreadable volume then clears its free figures and
    // says why, and a volume with several parts takes whole-volume figures and a health note.
    CDiskviewPartition::GetInfo(info);
    PartInfo* part = dynamic_cast<PartInfo*>(&info);
    if (!part)
        return;
    hvdv::IDiskMapShell& shell = hvdv::CDiskMapShell::Current();
    // A volume whose data cannot be read has no file-system figures to show: it says instead
    // which member it lacks and what brings it back.
    const std::wstring unreadable = hvdv::UnreadableVolumeText(GetType(), Members(), ShellTexts());
    // The file-system text is recorded with the host only for a readable volume;
    // UnreadableDataText reads it back by the same key.
    if (unreadable.empty())
        Host().NoteFileSystem(FileSystemKeyNow(), static_cast<LPCWSTR>(part->m_fileSystemText));
    if (!unreadable.empty()) {
        part->m_dataUnreadable = true;
        part->m_healthNote = unreadable.c_str();
        part->m_free = 0;
        part->m_freeText.Empty();
        part->m_percentText.Empty();
    }
    if (!IsPolyVolume())
        return;
    // The record speaks for the whole volume (its list row), not for the copy on this disk.
    info.m_statusText = VolumeStatusText();
    part->m_multiPart = 1;
    part->m_volumeUnique = m_unique.load();
    part->m_volumeSize = VolumeSize();
    part->m_volumeFree = VolumeFree();
    part->m_volumeSizeText = shell.SizeText(part->m_volumeSize);
    part->m_volumeFreeText = shell.SizeText(part->m_volumeFree);
    part->m_volumePercentText = hvdv::FreePercentText(part->m_volumeFree, part->m_volumeSize).c_str();
    // Free figures are cleared after being set, so an unreadable volume shows its size but no free
    // space or percent.
    if (part->m_dataUnreadable) {
        part->m_volumeFree = 0;
        part->m_volumeFreeText.Empty();
        part->m_volumePercentText.Empty();
        return;
    }
    // "Failed" alone reads as data that is gone; a mirror or RAID-5 volume that lost one member
    // still holds it all. A copy being resynchronised shows its progress.
    const std::vector<hvdv::VolumeMember> members = Members();
    // lost is an index into members, looked for only in the failed state; -1 means no member whose
    // loss leaves the data readable.
    const int lost = GetState() == hvdv::eStateFailed ? hvdv::LostMemberOfReadableVolume(GetType(), members) : -1;
    // A member whose disk is gone gets a note without a disk name; otherwise its disk is named.
    if (lost >= 0 && members[lost].disk == hvdv::MemberDisk::Gone) {
        part->m_healthNote = shell.LoadText(IDS_VOLUME_MEMBER_GONE);
    } else if (lost >= 0) {
        // A copy that missed writes is on a disk that serves: Reactivate brings it up to date.
        const UINT note
            = members[lost].state == hvdv::eMemberOutOfDate ? IDS_VOLUME_MEMBER_OUT_OF_DATE : IDS_VOLUME_MEMBER_LOST;
        part->m_healthNote.Format(static_cast<LPCWSTR>(shell.LoadText(note)),
                                  hvdv::DiskName(members[lost].diskNumber, ShellTexts()).c_str());
    } else if (const hvdv::VolumeMember* copy = hvdv::ResynchronisingMember(members)) {
        part->m_healthNote.Format(static_cast<LPCWSTR>(shell.LoadText(IDS_VOLUME_MEMBER_RESYNCHING)),
                                  hvdv::DiskName(copy->diskNumber, ShellTexts()).c_str(), copy->resyncPercent);
    }
}

void CDiskviewVolume::OperationStart(hvdv::OperationCode code)
{
    // The end goes the way the start went, even when the volume has meanwhile lost its other
    // parts (a disk that went away).
    const bool wholeVolume = IsPolyVolume();
    // Stored so that OperationEnd and ResetOperationState take the same route. Their
    // exchange(false) clears it, so a second end goes the partition's way.
    m_wholeVolumeBusy.store(wholeVolume);
    if (wholeVolume)
        Host().BeginVolumeOperation(VolumeUnique(), code);
    else
        CDiskviewPartition::OperationStart(code);
}

void CDiskviewVolume::OperationEnd()
{
    if (m_wholeVolumeBusy.exchange(false))
        Host().EndVolumeOperation(VolumeUnique());
    else
        CDiskviewPartition::OperationEnd();
}

void CDiskviewVolume::ResetOperationState()
{
    if (m_wholeVolumeBusy.exchange(false))
        Host().ResetVolumeOperation(VolumeUnique());
    else
        CDiskviewPartition::ResetOperationState();
}

void CDiskviewVolume::RequestOperationCancel()
{
    CDiskviewPartition::RequestOperationCancel();
    // The cancel reaches this part first, then, for several parts, the host's operation of the
    // volume.
    if (IsPolyVolume())
        Host().CancelVolumeOperation(VolumeUnique());
}

void CDiskviewVolume::OnAwaitingAnswerChanged()
{
    CDiskviewPartition::OnAwaitingAnswerChanged();
    // The host hears of the stage only while a whole-volume operation runs.
    if (m_wholeVolumeBusy.load())
        Host().SetVolumeAwaitingAnswer(VolumeUnique(), AwaitingStage());
}

void CDiskviewVolume::OnPercentShown()
{
    // The percent goes to the host only for a whole-volume operation, with this part passed along.
    if (m_wholeVolumeBusy.load())
        Host().ShareVolumePercent(VolumeUnique(), GetPercent(), this);
}

void CDiskviewVolume::ChangeLettersAndPaths(CDiskviewDevice* askingRow)
{
    // Wraps the partition's letter flow in a busy bracket under the current operation code, which
    // ends with this scope.
    hvdv::COperationBracket busy(*this, GetOperationCode());
    CDiskviewPartition::ChangeLettersAndPaths(askingRow);
}

hvdv::LossTarget CDiskviewVolume::LossTargetNow()
{
    hvdv::LossTarget target = CDiskviewPartition::LossTargetNow();
    // A format or a wipe of one part takes the whole volume with it.
    if (IsPolyVolume()) {
        target.size = VolumeSize();
        // For example, a volume of 300 GB with 120 GB free gives 180 GB used. A free figure above
        // the size gives 0.
        target.used = std::max<__int64>(0, target.size - VolumeFree());
    }
    return target;
}

hvdv::FormatRequest CDiskviewVolume::FormatRequestNow()
{
    hvdv::FormatRequest request = CDiskviewPartition::FormatRequestNow();
    // The file system covers every part: the engine takes the volume's size and no cluster
    // smaller than a sector of any of its disks.
    if (IsPolyVolume()) {
        request.partitionSize = VolumeSize();
        for (const hvdv::VolumeMember& member : Host().VolumeMembers(VolumeUnique()))
            request.sectorSize = std::max(request.sectorSize, member.sectorSize);
    }
    return request;
}

CString CDiskviewVolume::StatusText()
{
    // The copy on this disk missed writes: its block reads out of date until it is brought up to
    // date, whatever the volume's other members hold.
    if (!ShowsOperation() && !IsCancelRequested())
        for (const hvdv::VolumeMember& member : Members())
            if (member.diskNumber == DriveNumber() && member.state == hvdv::eMemberOutOfDate)
                return hvdv::CDiskMapShell::Current().LoadText(IDS_STATE_OUT_OF_DATE);
    // Otherwise this part shows the volume's status, as every part does.
    return VolumeStatusText();
}

CString CDiskviewVolume::VolumeStatusText()
{
    // While an operation shows or a cancel is asked, the partition's status speaks instead.
    if (!ShowsOperation() && !IsCancelRequested()) {
        const std::vector<hvdv::VolumeMember> members = Members();
        // A failed volume that can still be read shows lost redundancy rather than failure.
        if (GetState() == hvdv::eStateFailed && hvdv::LostMemberOfReadableVolume(GetType(), members) >= 0)
            return hvdv::CDiskMapShell::Current().LoadText(IDS_STATE_FAILED_REDUNDANCY);
        if (const hvdv::VolumeMember* copy = hvdv::ResynchronisingMember(members)) {
            CString text;
            text.Format(static_cast<LPCWSTR>(hvdv::CDiskMapShell::Current().LoadText(IDS_STATE_RESYNCHING)),
                        copy->resyncPercent);
            return text;
        }
    }
    return CDiskviewPartition::StatusText();
}

hvdv::SpaceFacts CDiskviewVolume::Facts()
{
    hvdv::SpaceFacts f = CDiskviewPartition::Facts();
    // Read from the engine once per change (the host keeps it until a rescan or an operation).
    f.memberDiskBusy = Host().BusyDiskOfVolume(VolumeUnique()) >= 0;
    const std::vector<hvdv::VolumeMember> members = Members();
    f.memberLost = hvdv::AnyMemberLost(members);
    f.memberOffline = std::any_of(members.begin(), members.end(),
                                  [](const hvdv::VolumeMember& m) { return m.state == hvdv::eMemberOffline; });
    f.dataLost = hvdv::VolumeDataLost(GetType(), members);
    f.restartable = hvdv::VolumeRestartable(GetType(), members);
    const hvdv::VolumeMember* copy = hvdv::ResynchronisingMember(members);
    f.resynchronising = copy != nullptr;
    // The copy being brought up to date lies on this part's disk.
    f.resynchronisingHere = copy != nullptr && copy->diskNumber == DriveNumber();
    f.otherHalfGone = GetType() == hvdv::eMirroredVolume && members.size() == 2
        && std::any_of(members.begin(), members.end(),
                       [](const hvdv::VolumeMember& m) { return m.state == hvdv::eMemberGone; });
    return f;
}

std::wstring CDiskviewVolume::WipeLeavesUnwritten()
{
    return hvdv::UnwrittenMembersText(GetType(), Members(), ShellTexts());
}

std::vector<int> CDiskviewVolume::WipeWrittenDisks()
{
    // Without unwritten members the note names no disks, so the list stays empty.
    if (WipeLeavesUnwritten().empty())
        return {};
    std::vector<int> disks;
    for (const hvdv::VolumeMember& m : Members())
        if (!hvdv::MemberLost(m) && m.diskNumber >= 0)
            disks.push_back(m.diskNumber);
    return disks;
}

std::wstring CDiskviewVolume::DeleteAlsoLoses()
{
    // Covers a failed RAID-5 volume that is still readable without one member: the question names
    // the volume and, unless that member's disk is gone, the member's disk.
    if (GetType() == hvdv::eRaid5Volume && GetState() == hvdv::eStateFailed) {
        const std::vector<hvdv::VolumeMember> members = Host().VolumeMembers(VolumeUnique());
        const int lost = hvdv::LostMemberOfReadableVolume(GetType(), members);
        if (lost < 0)
            return std::wstring();
        const hvdv::TextLoader load = ShellTexts();
        if (members[lost].disk == hvdv::MemberDisk::Gone)
            return hvdv::FormatText(load(IDS_DELETE_LOSES_READABLE_MEMBERS_GONE).c_str(), LossTargetNow().name.c_str());
        return hvdv::FormatText(load(IDS_DELETE_LOSES_READABLE_MEMBERS).c_str(), LossTargetNow().name.c_str(),
                                hvdv::DiskName(members[lost].diskNumber, load).c_str());
    }
    if (GetType() != hvdv::eMirroredVolume)
        return std::wstring();
    const std::vector<hvdv::VolumeMember> members = Host().VolumeMembers(VolumeUnique());
    const int readable = hvdv::ReadableCopyLostWith(members, DriveNumber());
    // A negative answer means that deleting this half takes nothing more with it.
    if (readable < 0)
        return std::wstring();
    hvdv::VolumeMember deleted;
    // The member on this part's disk; if several match, the last one wins, and a default member
    // stays when none does.
    for (const hvdv::VolumeMember& m : members)
        if (m.diskNumber == DriveNumber())
            deleted = m;
    return hvdv::LostHalfDeleteText(LossTargetNow().name, deleted, readable, ShellTexts());
}

int CDiskviewVolume::OfflineDiskHolding()
{
    // The first offline member with a disk number decides; otherwise the partition's own check
    // answers.
    for (const hvdv::VolumeMember& m : Host().VolumeMembers(VolumeUnique()))
        if (m.state == hvdv::eMemberOffline && m.diskNumber >= 0)
            return m.diskNumber;
    return CDiskviewPartition::OfflineDiskHolding();
}

std::wstring CDiskviewVolume::UnreadableDataText()
{
    const std::vector<hvdv::VolumeMember> members = Host().VolumeMembers(VolumeUnique());
    // There is nothing to say while the volume can be read.
    if (!hvdv::VolumeUnreadable(GetType(), members))
        return std::wstring();
    // Data no disk's return brings back: the question does not send the user to reconnect one.
    if (hvdv::VolumeDataLostForGood(GetType(), members)) {
        const hvdv::TextLoader load = ShellTexts();
        return hvdv::FormatText(load(IDS_DELETE_DATA_LOST_FOR_GOOD).c_str(), LossTargetNow().name.c_str());
    }
    // Names the first missing member that has a known disk; without one, nothing is said here.
    const auto missing = std::find_if(members.begin(), members.end(), [](const hvdv::VolumeMember& m) {
        return m.state == hvdv::eMemberMissing && m.diskNumber >= 0;
    });
    if (missing == members.end())
        return std::wstring();
    const hvdv::TextLoader load = ShellTexts();
    const std::wstring name = LossTargetNow().name;
    const std::wstring disk = hvdv::DiskName(missing->diskNumber, load);
    const std::wstring fileSystem = Host().LastKnownFileSystem(FileSystemKeyNow());
    // Without a file system the host recorded earlier (GetInfo notes it), the text says only that
    // the data is lost.
    if (fileSystem.empty())
        return hvdv::FormatText(load(IDS_DELETE_MISSING_DATA_LOST).c_str(), name.c_str(), disk.c_str());
    return hvdv::FormatText(load(IDS_DELETE_MISSING_FILE_SYSTEM_LOST).c_str(), name.c_str(), disk.c_str(),
                            fileSystem.c_str());
}

hvdv::SpaceNaming CDiskviewVolume::NamingNow()
{
    hvdv::SpaceNaming naming = CDiskviewPartition::NamingNow();
    // A volume with several parts adds the host's disks of the volume after the partition's own.
    if (IsPolyVolume()) {
        const std::vector<int> disks = Host().DisksOfVolume(VolumeUnique());
        naming.disks.insert(naming.disks.end(), disks.begin(), disks.end());
    }
    return naming;
}

void CDiskviewVolume::SetMemberMark(bool on)
{
    // The mark did not change, so there is nothing to repaint.
    if (m_member.exchange(on) == on)
        return;
    // A selected block keeps its level; any other block moves to the highlight level while marked.
    if (!IsSelected())
        SetVeilLevel(on ? hvdv::CFadeAnimation::kHighlightLevel : hvdv::CFadeAnimation::kNormalLevel);
    // Only a block that has a window is repainted.
    if (GetSafeHwnd())
        ::InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
}

bool CDiskviewVolume::GrowVolumeBy(const std::vector<SPair>& shares, __int64 size)
{
    // Room moved between disks keeps the size but still changes the extents.
    if (shares.empty())
        return true;
    // Otherwise the engine grows the volume by the shares, and a nonzero result counts as success.
    return GrowVolume(shares, size) != 0;
}
