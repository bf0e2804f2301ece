#pragma once
#include "CDiskviewPartition.h"
#include "VolumeHealth.h"
#include "tCVolume.h"

#include <mutex>
#include <vector>

// A part of a dynamic volume on one dynamic disk. Its kind is the engine's volume kind (4 simple,
// 5 striped, 6 spanned, 7 mirrored, 8 RAID-5), read again at every re-binding. Its id is its own
// object id; the volume's unique number (low 16 bits zero) is kept apart (VolumeUnique) and never
// added to the id, so a part's id cannot meet another object's.
class CDiskviewVolume : public hvdv::tCVolume<CDiskviewPartition> {
public:
    CDiskviewVolume(int driveNumber, hvdv::EDeviceType driveKind, int index);
    ~CDiskviewVolume() override;

    void Rebind(int index) override;
    DWORD GetId() override { return tCDevice::GetId(); }
    // A part of a volume in several parts finds the volume's one report row by its unique number.
    hvdv::ReportRowKey ReportKey() override;
    __int64 FreeBytes() override;
    __int64 UsedSize() override { return GetVolumeRegionUsedBytes(); }

    __int64 VolumeSize() override { return GetVolumeSize(); }
    __int64 VolumeFree() override { return GetSizeFree(); }
    __int64 VolumeUsed() override { return GetUsedBytes(); }
    bool IsPolyVolume() override { return CEal::IsPolyVolume() != 0; }
    hvdv::LossTarget LossTargetNow() override;
    hvdv::FormatRequest FormatRequestNow() override;
    // The block of a copy that missed writes reads "Out of Date"; every other block, and the
    // volume's list row, the volume's status (VolumeStatusText).
    CString StatusText() override;
    // A mirror or RAID-5 volume that lost one member and still holds its data reads "Failed
    // Redundancy" (on every part, the lost one too); "Failed" stays for one whose data is gone.
    // A volume whose copy is being resynchronised shows the progress.
    CString VolumeStatusText();
    hvdv::SpaceNaming NamingNow() override;
    // A volume with a part on a disk that runs a whole-disk operation takes no command; what its
    // members' states allow comes from the members read at the last binding.
    hvdv::SpaceFacts Facts() override;
    void PaintVolumeMarking(CDC& dc, const RECT& rect) override;
    void GetInfo(hvdv::DeviceInfo& info) override;
    // A part of a volume with several parts hands its busy state to the disk view, which puts
    // every part of the volume into it.
    void OperationStart(hvdv::OperationCode code) override;
    void OperationEnd() override;
    void ResetOperationState() override;
    // A volume with several parts runs its operation on the worker of the part it was started
    // from, which need not be the part selected now: the cancel goes to every part.
    void RequestOperationCancel() override;
    // While its dialog waits, no part of a volume with several parts shows the operation.
    void OnAwaitingAnswerChanged() override;
    void OnPercentShown() override;
    // The letters flow inside the volume's own busy state (every part shows it).
    void ChangeLettersAndPaths(CDiskviewDevice* askingRow = nullptr) override;

protected:
    bool DeleteEntry() override { return DeleteVolume() != 0; }
    // A mirror's half on a disk that is missing or failed: its deletion takes the readable copy
    // on the other disk with it. A RAID-5 volume that lost one member: its data, still
    // readable from the other members, goes with it.
    std::wstring DeleteAlsoLoses() override;
    // The members of a mirror or RAID-5 volume that are away or out of date: a wipe does not
    // write them, and they keep the data they hold.
    std::wstring WipeLeavesUnwritten() override;
    std::vector<int> WipeWrittenDisks() override;
    // The disk of a member set offline (the database's word), else the part's own disk's.
    int OfflineDiskHolding() override;
    // A volume whose data cannot be read because a member's disk is missing: deleting it loses
    // that data (its file system as last known), not a partition that may be unformatted. One
    // whose data are lost for good says so, never that a disk's return could bring them back.
    std::wstring UnreadableDataText() override;
    // Every part of a volume is known by the volume's number: a wipe started from one part took
    // the file system of all of them.
    hvdv::FileSystemKey FileSystemKeyNow() override { return {hvdv::FileSystemKey::Kind::Volume, VolumeUnique()}; }
    // Parts of a volume with several parts carry the volume marking.
    void FillFields(hvdv::SpaceLook& look) override;

public:

    DWORD VolumeUnique() const { return m_unique.load(); }
    // The members of its volume as the disk database held them when the part was last bound
    // (or RefreshMembers was called): what the block, the list, Properties and the commands
    // offered read between changes, without asking the engine at every paint. Any thread.
    std::vector<hvdv::VolumeMember> Members();
    // Reads the members again from the engine. Any thread.
    void RefreshMembers();
    // A command that builds on the volume (extend, resize, a mirror) reached while a member is
    // lost, its data are gone or its only disk is not online: a box says why; true then.
    bool RefusedAsNotHealthy();
    // The engine's refusal of a volume that is not healthy (505) names the member that stands
    // in the way; every other report goes to the partition's.
    void ReportError(EErrorType type, long code, long extra, int* answer) override;
    // Whether a copy of its volume was being resynchronised at the last reading.
    bool IsResynchronising();
    // The mark of a part whose volume is selected through another of its parts: drawn like a
    // selection, without being one. Cleared when the selection changes.
    void SetMemberMark(bool on);
    bool IsMemberMarked() const { return m_member.load(); }
    // The engine's mirror upkeep on the volume of this part.
    bool BreakMirror() { return BreakMirroredVolume() != 0; }
    // keepOlderCopy: the user chose, through its own question, to remove the only current copy
    // beside one that is not current (the engine refuses that removal otherwise).
    bool RemoveMirror(bool keepOlderCopy = false) { return RemoveMirrorFromVolume(keepOlderCopy) != 0; }
    bool IsFirstPart() { return IsPolyVolumeFirst() != 0; }
    // Grows (or shrinks) the volume by size over the list of disk shares (room moved between
    // disks keeps its size); no share calls nothing.
    bool GrowVolumeBy(const std::vector<SPair>& shares, __int64 size);
    hvdv::MenuObject MenuKind() const override { return hvdv::MenuObject::VolumePart; }

private:
    void ReadVolumeKind();

    std::atomic<DWORD> m_unique{0};  // re-read on the user-interface thread at Rebind
    std::atomic<bool> m_member{false};
    std::atomic<bool> m_wholeVolumeBusy{false};   // the running operation went to the view
    std::mutex m_membersLock;
    std::vector<hvdv::VolumeMember> m_members; // guarded by m_membersLock
};
