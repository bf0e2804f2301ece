#pragma once
// What a mirror's halves are to its commands: which disk holds each one and whether its copy
// can still be read, which copy a removal may take, and the texts that name the volume and the
// disks. Free functions over plain values; strings come through a TextLoader. Any thread.
#include "DiskMapTexts.h"
#include "EalTypes.h"

#include <string>
#include <vector>

namespace hvdv {

// How the disk of a volume's part stands, as the questions name it: missing, failed (or
// offline, unreadable: every other disk MemberDiskLost counts as lost), online but predicting
// its failure by its S.M.A.R.T. data, or healthy.
enum class MemberDisk { Healthy, FailurePredicted, Missing, Failed };
MemberDisk JudgeMemberDisk(EDeviceState state, EDeviceState driveState, bool failurePredicted);
// Whether a copy left alone on a disk that stands so may be lost with it: the disk is missing,
// failed (or offline, unreadable) or predicting its failure.
bool DiskAtRisk(MemberDisk disk);

// One part of a volume over several disks: the disk that holds it, whether that disk still
// gives its copy (not on a disk that MemberDiskLost, in VolumeHealth.h, counts as lost, nor on
// one that runs a whole-disk operation, MemberDiskBusy), how that disk stands and the bytes of
// the disk's sector.
struct VolumeMember {
    int diskNumber = -1;
    bool readable = true;
    MemberDisk disk = MemberDisk::Healthy;
    int sectorSize = 512;
};

// How the disk of the member on diskNumber stands; Healthy when no member is there.
MemberDisk MemberDiskOf(const std::vector<VolumeMember>& members, int diskNumber);

// Why an operation on the volume waits: its part on busyDisk is on a disk that runs a
// whole-disk operation.
std::wstring MemberDiskBusyText(const std::wstring& volume, int busyDisk, const TextLoader& load);

// What removing the mirror on one disk does.
struct MirrorRemoval {
    // The copy on that disk is the only one that can be read: removing it loses the volume.
    bool refused = false;
    int keptDisk = -1; // the disk that keeps the volume
    int lostDisk = -1; // refused: the disk of the half that is missing or failed
};
MirrorRemoval JudgeMirrorRemoval(const std::vector<VolumeMember>& members, int removedDisk);

// The disk whose readable copy a deletion from the half on that disk takes with it: the half
// is on a disk that gives no copy, another one does. -1 when deleting loses nothing more.
int ReadableCopyLostWith(const std::vector<VolumeMember>& members, int deletedDisk);

// Remove Mirror asked of the whole volume, not of one half: the copy the choice offers to
// remove first (its default button) and the other one. The copy that stands worst goes first (one
// that cannot be read, on a missing or failed disk, then on a disk predicting its failure);
// between equals the first half. Not valid unless the volume has two halves.
struct MirrorCopyOrder {
    bool valid = false;
    VolumeMember first;
    VolumeMember second;
};
MirrorCopyOrder OrderCopiesForRemoval(const std::vector<VolumeMember>& members);

// "Disk N".
std::wstring DiskName(int diskNumber, const TextLoader& load);
// The question before a mirror's copy on removedDisk goes; the volume stays on keptDisk, which
// stands as keptStands (a disk at risk is named with its warning).
std::wstring RemoveMirrorQuestionText(const std::wstring& volume, int removedDisk, int keptDisk, const TextLoader& load,
                                      MemberDisk keptStands = MemberDisk::Healthy);
// The warning after a sentence that leaves a copy alone on the member's disk ("Warning: the
// S.M.A.R.T. data of Disk 3 predict its failure."); empty when the disk is not at risk.
std::wstring KeptCopyWarningText(const VolumeMember& kept, const TextLoader& load);
// Why the copy on readableDisk stays: the other half, on lostDisk, is missing or failed.
std::wstring RemoveMirrorRefusalText(const std::wstring& volume, int readableDisk, int lostDisk,
                                     const TextLoader& load);
// The text of the choice of the copy to remove: both disks with how each stands, then what each
// button does (its text is RemoveCopyButtonText), order.first first, with a warning wherever the
// copy kept is on a disk that is missing, failed or predicting its failure.
std::wstring RemoveCopyChoiceText(const std::wstring& volume, const MirrorCopyOrder& order, const TextLoader& load);
// The button that removes the copy on the disk ("Remove the copy on Disk &3": the disk's number
// is its access key).
std::wstring RemoveCopyButtonText(int diskNumber, const TextLoader& load);
// The paragraph in front of the delete question of a half that lost its disk.
std::wstring LostHalfDeleteText(const std::wstring& volume, int readableDisk, const TextLoader& load);

} // namespace hvdv
