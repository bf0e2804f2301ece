#pragma once
// The operations on volumes with parts on several disks: creating a spanned, striped, mirrored
// or RAID-5 volume, adding a mirror, the two volume-size wizards, and the busy state of every
// part and region such an operation holds across the dynamic rows. The map's host owns one and
// the map runs its commands on the view's worker; volume parts and dynamic rows reach it through
// the host for the busy state and the row notices (the host outlives the map while they run).
// Threads: the commands run on the view's worker; the busy state is set and cleared by the
// worker that runs the volume's operation; the candidate lists are read under the row lock
// from any thread.
#include "AwaitingStage.h"
#include "CSpaceSnapshot.h"
#include "DiskMapRequests.h"
#include "EalTypes.h"
#include "Framework.h"
#include "MirrorMembers.h"

#include <map>
#include <vector>

class CDiskviewVolume;
class IDiskMapRows;

class CMultiDiskVolumeFlows {
public:
    explicit CMultiDiskVolumeFlows(IDiskMapRows& view);
    CMultiDiskVolumeFlows(const CMultiDiskVolumeFlows&) = delete;
    CMultiDiskVolumeFlows& operator=(const CMultiDiskVolumeFlows&) = delete;

    // After the disk-service warning: the volume-size wizard (extend, resize), a new mirror,
    // or a new multi-disk volume, by the view command.
    void Run(DWORD command);
    void CreateMultiDiskVolume(DWORD command);
    void AddMirrorToVolume();
    void ResizeVolume(hvdv::VolumeWizardMode mode);

    // Busy state of every part of the volume with that unique number (on every dynamic row).
    void BeginVolumeOperation(DWORD unique, hvdv::OperationCode code);
    void EndVolumeOperation(DWORD unique);
    void ResetVolumeOperation(DWORD unique);
    // The cancel request on every entry the running operation of the volume has put into its
    // busy state, the part whose worker runs it among them. Any thread; takes no row lock.
    void CancelVolumeOperation(DWORD unique);
    // Whether the running operation of the volume still waits for the user in its dialog, on
    // every entry it has put into its busy state. Any thread; takes no row lock.
    void SetVolumeAwaitingAnswer(DWORD unique, hvdv::Awaiting stage);
    // The progress of the part that runs the volume's operation, shown on every other entry
    // the operation holds busy. Any thread; takes no row lock.
    void ShareVolumePercent(DWORD unique, int percent, CDiskviewPartGui* from);
    // Every dynamic row holding a part of the volume is sent its refresh (2050) or its
    // details-and-links command (2049).
    // Posted: workers call these while the user-interface thread may wait for the row lock.
    void NotifyVolumeRows(DWORD unique);
    void RelayoutVolumeRows(DWORD unique);
    // The numbers of the disks that hold a member of the volume, each once, in order. Any
    // thread; takes the row lock and a row's child lock.
    std::vector<int> DisksOfVolume(DWORD unique);
    // The volume-size wizard for the volume (Extend or Resize) without engine calls:
    // the size difference, the defragment choice (in: offered; out: chosen, then no list) and
    // the list of disk shares. True when it ended with Finish.
    bool RunVolumeSizeWizard(DWORD unique, __int64* sizeDelta, bool* defragment, std::vector<SPair>* shares,
                             hvdv::VolumeWizardMode mode);

    // One record per usable dynamic disk (state 5) whose usable free room is above 0 and at
    // least minimum, and whose sectors are no larger than largestSector (0: any); chosen when the
    // row is selected. Any thread (under the row lock).
    std::vector<_DISK_INFO_ADV> CollectFreeRegions(__int64 minimum, int largestSector = 0);
    // One record per usable dynamic disk with its share of the volume; both modes keep the
    // disks that hold a share (the volume's size is theirs), Extend also the disks with room for
    // the volume to grow whose sectors are no larger than those its file system was made with.
    // shrinkDisk and shrinkRoom (when given) receive the disk where the volume can become
    // smaller and by how much (-1 and 0: none).
    std::vector<_DISK_INFO_ADV> CollectVolumeDisks(DWORD unique, hvdv::VolumeWizardMode mode, int* shrinkDisk = nullptr,
                                                   __int64* shrinkRoom = nullptr);
    // The usable dynamic disks other than the volume's own with room for a mirror of it, and
    // whose sectors are no larger than those its file system was made with.
    std::vector<_DISK_INFO_ADV> MirrorCandidates(CDiskviewVolume& part);
    // How many disks could take a mirror of the first selected volume (0 without one).
    int MirrorDiskCount();
    // The volume's members as the engine's disk database holds them, read through one of its
    // parts: each one's disk (-1 when wiped or lost), state and whether it still gives its copy.
    // Any thread; takes the row lock and a row's child lock to find the part.
    std::vector<hvdv::VolumeMember> VolumeMembers(DWORD unique);
    // The part of the volume on that disk, pinned; empty when the disk holds none. Any thread
    // (under the row lock).
    hvdv::CSpaceSnapshot PartOfVolumeOn(DWORD unique, int disk);

private:
    // Takes the entries the volume operation put into the busy state out of the busy list.
    hvdv::CSpaceSnapshot TakeBusyVolume(DWORD unique);
    // A part of the volume on the dynamic rows (rows last to first), pinned; empty when none.
    hvdv::CSpaceSnapshot FindVolumePart(DWORD unique);
    // The first selected volume part on the dynamic rows (rows last to first), pinned.
    hvdv::CSpaceSnapshot FirstSelectedVolume();
    // The volume-size wizard, repeated after a defragmentation the user asked for (on its disk
    // page, with the sizes chosen before it); fills the members and the size; false when
    // cancelled.
    bool AskVolumeSize(CDiskviewVolume& part, hvdv::VolumeWizardMode mode, bool defragmentOffered, bool defragmentHere,
                       std::vector<_DISK_INFO_ADV>* candidates, hvdv::CreateVolumeAnswer* answer);
    // The first of the disks whose S.M.A.R.T. data predict its failure; -1 when none does.
    int FailingDiskAmong(const std::vector<int>& numbers);
    // Every unallocated region of the dynamic rows with these numbers, pinned.
    hvdv::CSpaceSnapshot RegionsOfDisks(const std::vector<int>& numbers);
    // Sends the dynamic rows holding the volume their refresh, then posts the rebuild (the one
    // after a copy's start when `copyStarted`: a new mirror half is brought up to date).
    void RefreshVolumeRows(DWORD unique, bool copyStarted = false);

    // The map's rows, as its host finds them (none once the map is gone).
    IDiskMapRows& m_view;
    // The entries each running volume operation put into the busy state, pinned: the end of
    // the operation reaches them even when a rebuild has dropped them from their rows.
    std::map<DWORD, hvdv::CSpaceSnapshot> m_busyVolumes;
    CCriticalSection m_busyVolumesLock;
};
