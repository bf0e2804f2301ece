#pragma once
// What a mirror's halves are to its commands: which disk holds each one and whether its copy
// can still be read, which copy a removal may take, and the texts that name the volume and the
// disks. Free functions over plain values; strings come through a TextLoader. Any thread.
#include "DiskMapTexts.h"
#include "EalTypes.h"
#include "VolumeHealth.h"

#include <string>
#include <vector>

namespace hvdv {

// How the disk in this state and drive state stands as a member's disk (MemberDisk, in
// VolumeHealth.h).
MemberDisk JudgeMemberDisk(EDeviceState state, EDeviceState driveState, bool failurePredicted);
// Whether a copy left alone on a disk that stands so may be lost with it: the disk is missing,
// failed (or offline, unreadable) or predicting its failure.
bool DiskAtRisk(MemberDisk disk);

// Whether the member on diskNumber stands so; Healthy when no member is there.
MemberDisk MemberDiskOf(const std::vector<VolumeMember>& members, int diskNumber);

// Why an operation on the volume waits: its part on busyDisk is on a disk that runs a
// whole-disk operation.
std::wstring MemberDiskBusyText(const std::wstring& volume, int busyDisk, const TextLoader& load);

// What removing the mirror on one disk does. When the other half was wiped or lost with its
// disk (it has no block), the removal asked from the half left takes the gone half, as the
// engine does: the volume stays on removedDisk.
struct MirrorRemoval {
    // The copy on that disk is the only one that can be read: removing it loses the volume.
    bool refused = false;
    bool removesGoneHalf = false;
    int keptDisk = -1; // the disk that keeps the volume
    int lostDisk = -1; // refused: the disk of the half that is missing, failed or out of date
    // Refused because the other half is out of date (it missed writes), not away.
    bool lostOutOfDate = false;
    // Refused: the other half, as the database holds it.
    VolumeMember lost;
    // The copy on that disk is the only current one and the copy kept is not current, as its
    // record says (it missed writes, was never completed, or the record cannot tell): removing
    // it keeps the older data or none, which only an answer to its own question does, and the
    // engine takes only as that choice (RemoveMirrorFromVolume(true)).
    bool keepsOlderData = false;
};
MirrorRemoval JudgeMirrorRemoval(const std::vector<VolumeMember>& members, int removedDisk);

// The disk whose readable copy a deletion from the half on that disk takes with it: the half
// is on a disk that gives no copy, another one does. -1 when deleting loses nothing more.
int ReadableCopyLostWith(const std::vector<VolumeMember>& members, int deletedDisk);

// Remove Mirror asked of the whole volume, not of one half: the copy the choice offers to
// remove first (its default button) and the other one. The copy that stands worst goes first (one
// that is gone, then one out of date, then one that cannot be read, on a missing or failed disk,
// then on a disk predicting its failure); between equals the first half. Not valid unless the
// volume has two halves.
struct MirrorCopyOrder {
    bool valid = false;
    VolumeMember first;
    VolumeMember second;
};
MirrorCopyOrder OrderCopiesForRemoval(const std::vector<VolumeMember>& members);

// Why a command that builds on the volume (extend, resize, check, defragment, add a mirror) is
// refused: its data is lost, or a member is lost (on a disk that is missing, offline or failed,
// or wiped or lost with its disk). Empty when no member is lost.
std::wstring VolumeNotHealthyText(const std::wstring& volume, EDeviceType volumeType,
                                  const std::vector<VolumeMember>& members, const TextLoader& load);
// The word for how a member stands ("missing", "offline", "failed or unreadable", ...), as every
// text that names a member's state says it.
std::wstring MemberStateWord(const VolumeMember& member, const TextLoader& load);
// Why the volume's data cannot be read (VolumeUnreadable): that it cannot be read, said once, then
// one sentence per member it lacks: the member, its disk, how it stands and what brings it back
// (Reconnect an offline disk; a missing one connected again first; for a copy out of date, the
// return of the current member's disk), or that the data it held is lost. Empty while the data can
// be read.
std::wstring UnreadableVolumeText(EDeviceType volumeType, const std::vector<VolumeMember>& members,
                                  const TextLoader& load);
// What a wipe of the whole volume or of its free space does not write: one sentence for each
// member of a mirror or RAID-5 volume that is away (missing, offline, failed) or out of date,
// naming its disk and why ("The member on Disk 2 is not overwritten, as it is missing: ..."): it
// keeps the data it holds. Empty when every member is written.
std::wstring UnwrittenMembersText(EDeviceType volumeType, const std::vector<VolumeMember>& members,
                                  const TextLoader& load);
// Why breaking the mirror or removing its current copy waits: the copy being resynchronised
// reads from it. Empty when no copy is being resynchronised.
std::wstring ResynchronisingRefusalText(const std::wstring& volume, const std::vector<VolumeMember>& members,
                                        const TextLoader& load);

// "Disk N".
std::wstring DiskName(int diskNumber, const TextLoader& load);
// The question before a mirror's copy on removedDisk goes (-1: the half that was wiped or lost);
// the volume stays on keptDisk, which stands as keptStands (a disk at risk is named with its
// warning).
std::wstring RemoveMirrorQuestionText(const std::wstring& volume, int removedDisk, int keptDisk, const TextLoader& load,
                                      MemberDisk keptStands = MemberDisk::Healthy);
// The same, the copy kept named with its warning (KeptCopyWarningText: also one out of date).
std::wstring RemoveMirrorQuestionText(const std::wstring& volume, int removedDisk, const VolumeMember& kept,
                                      const TextLoader& load);
// The question before the only current copy goes while the copy kept is not current
// (MirrorRemoval::keepsOlderData): the writes a copy that missed them lost are named, and what
// keeps them (a missing disk connected again, then reconnected; an offline one reconnected); a
// copy never completed loses the volume's data; where the record cannot tell, the question says
// so and never that a copy keeps the data.
std::wstring RemoveCurrentCopyQuestionText(const std::wstring& volume, const VolumeMember& removed,
                                           const VolumeMember& kept, const TextLoader& load);
// The warning after a sentence that leaves a copy alone on the member's disk ("Warning: the
// S.M.A.R.T. data of Disk 3 predict its failure."), or that keeps a copy that is out of date;
// empty when the copy is current on a disk that is not at risk.
std::wstring KeptCopyWarningText(const VolumeMember& kept, const TextLoader& load);
// Why the copy on readableDisk stays: the other half, on lostDisk, is missing or failed,
// (lostOutOfDate) out of date, (lostIncomplete) never completed, or stands as lostWord says (an
// offline or foreign disk is named so, never as missing or failed).
std::wstring RemoveMirrorRefusalText(const std::wstring& volume, int readableDisk, int lostDisk, const TextLoader& load,
                                     bool lostOutOfDate = false, const std::wstring& lostWord = std::wstring(),
                                     bool lostIncomplete = false);
// The text of the choice of the copy to remove: both copies with how each stands (MemberStateWord:
// a copy out of date says so), then what each button does (its text is RemoveCopyButtonText),
// order.first first, with a warning wherever the copy kept is out of date or on a disk that is
// missing, failed or predicting its failure.
std::wstring RemoveCopyChoiceText(const std::wstring& volume, const MirrorCopyOrder& order, const TextLoader& load);
// The button that removes the copy on the disk ("Remove the copy on Disk &3": the disk's number
// is its access key).
std::wstring RemoveCopyButtonText(int diskNumber, const TextLoader& load);
// The paragraph in front of the delete question of a half whose copy cannot be read: it lost
// its disk, or (on a disk that serves) it is not yet current.
std::wstring LostHalfDeleteText(const std::wstring& volume, const VolumeMember& deleted, int readableDisk,
                                const TextLoader& load);

} // namespace hvdv
