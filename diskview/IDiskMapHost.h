#pragma once
// What drive rows and spaces ask of the disk map they sit in: the commands' enabling, the
// selection, a rebuild, and the busy state and notices of the volumes whose parts lie on several
// disks. The map hands its host to its rows, and each row to its spaces; they hold it shared, so
// a worker of a row or space that outlives the map (closing during an operation) still reaches
// its host, which then finds no map but still ends the volume operation it began.
// Threads: IsCommandEnabled, SelectAndFocus, SelectDriveAndFocus and KeepMenuTarget on the
// user-interface thread; the rest from any thread.
#include "AwaitingStage.h"
#include "CLastKnownFileSystems.h"
#include "DataLossTexts.h"
#include "DiskCommandRules.h"
#include "DiskMapRequests.h"
#include "EalTypes.h"
#include "Framework.h"
#include "MirrorMembers.h"

#include <string>
#include <vector>

class CDiskviewPartGui;
namespace hvdv {
class CSpaceSnapshot;
}

class IDiskMapHost {
public:
    // A volume's shares of its disks (disk number, bytes).
    using Shares = std::vector<SPair>;

    virtual ~IDiskMapHost() = default;

    // False once the map is gone.
    virtual bool IsCommandEnabled(DWORD mask) = 0;
    // Every mask's answer from one look at the map (its facts read once), for a menu that asks
    // for each of its items; false for all once the map is gone.
    virtual hvdv::ChildAnswer CommandAnswers() = 0;
    // The entry (a block) or the drive becomes the map's selection; the map takes the focus, so
    // the keyboard moves the selection on from there.
    virtual void SelectAndFocus(DWORD id) = 0;
    virtual void SelectDriveAndFocus(DWORD id) = 0;
    // The selection from a worker: made on the map's thread, waiting for it.
    virtual void SelectEntryFromWorker(DWORD id) = 0;
    // Whether the selected entry was chosen as its whole volume (its report row), so a command
    // on it names no half of a volume over several disks.
    virtual bool IsChosenAsWholeVolume(DWORD id) = 0;
    // A command picked from the context menu of an entry (or of a drive's header): the map
    // selects that entry again when it runs the command, whatever a worker selected meanwhile.
    virtual void KeepMenuTarget(UINT command, DWORD id, bool drive) = 0;
    // Posted: the map rebuilds its rows from the engine on its own thread. Every rebuild a row,
    // a space or a worker asks for comes this way.
    virtual void PostRebuild() = 0;
    // Posted as well, after an operation that may have started bringing a copy of a volume up to
    // date (Reconnect Disk, Reactivate Volume, Add Mirror): the engine's rescan may then wait for
    // the copy, so the map rescans off its thread from this rebuild on.
    virtual void PostRebuildAfterCopyStart() = 0;
    // Posted: the map checks that its content width still holds every row's blocks.
    virtual void PostCheckWidth() = 0;
    // A worker of a row or space is about to let go of its object (its own thread, just before),
    // then has let go (posted): the commands that object refused until now can start, and the
    // map shows the commands' states afresh. Until it has, the map does not read idle.
    virtual void WorkerReleasing() = 0;
    virtual void PostWorkerReleased() = 0;
    // The program closes once what runs has stopped or ended: an operation stopped for it tells
    // nothing more in a box, since no box may hold the close.
    virtual bool IsClosing() = 0;
    // Whether this thread holds the map's row lock, or there is no map that could be rebuilt.
    virtual bool HoldsRowLockOrHasNoMap() = 0;
    // The ids of the entries the computer starts from, over every disk of the map (the one rule
    // every question about starting the computer asks: hvdv::StartingSpaces).
    virtual std::vector<DWORD> StartingEntries() = 0;
    // The volumes mounted in a folder below these roots of a host (its letter as "E:" and its own
    // mount folders): those on its file system and those reached through them (each folder once,
    // in disk order), over every disk of the map; none without a root.
    virtual std::vector<hvdv::MountedFolder> FoldersOn(const std::vector<std::wstring>& roots) = 0;
    // The root of the volume a folder lies on, the deepest mounted on its path ("C:" or
    // "C:\Backup"); empty when no volume of the map is mounted there.
    virtual std::wstring MountRootOf(const std::wstring& folder) = 0;

    // ---- volumes with parts on several disks (CMultiDiskVolumeFlows) ----
    virtual void BeginVolumeOperation(DWORD unique, hvdv::OperationCode code) = 0;
    virtual void EndVolumeOperation(DWORD unique) = 0;
    virtual void ResetVolumeOperation(DWORD unique) = 0;
    virtual void CancelVolumeOperation(DWORD unique) = 0;
    // The operation's dialog waits for the user, or its engine call for the first progress (no
    // part shows it running); the running part's progress on every other part.
    virtual void SetVolumeAwaitingAnswer(DWORD unique, hvdv::Awaiting stage) = 0;
    virtual void ShareVolumePercent(DWORD unique, int percent, CDiskviewPartGui* from) = 0;
    virtual void NotifyVolumeRows(DWORD unique) = 0;
    virtual void RelayoutVolumeRows(DWORD unique) = 0;
    // The volume's members as the disk database holds them (also those wiped or lost): each
    // one's disk, state and whether its copy can still be read.
    virtual std::vector<hvdv::VolumeMember> VolumeMembers(DWORD unique) = 0;
    // The part of the volume on that disk, pinned into found (left empty when there is none).
    virtual void FindPartOfVolumeOn(DWORD unique, int disk, hvdv::CSpaceSnapshot& found) = 0;
    // The numbers of the disks that hold a member of the volume, each once and in order (the
    // questions name them).
    virtual std::vector<int> DisksOfVolume(DWORD unique) = 0;
    // A member disk of the volume that runs a whole-disk operation (-1: none), read once per
    // change (hvdv::CVolumeFactsCache). The members themselves each part keeps, read again at
    // every rescan.
    virtual int BusyDiskOfVolume(DWORD unique) = 0;
    // The engine may have changed the states of disks: a rescan, an operation that starts, shows
    // progress or ends. What was read of the volumes is read again when next asked.
    virtual void VolumeFactsChanged() = 0;
    // The file system a partition or volume was last read with (CLastKnownFileSystems): what its
    // delete question names once its data can no longer be read. A wipe of the whole space notes
    // from its first written step on that it took the file system, until one is noted again.
    virtual void NoteFileSystem(const hvdv::FileSystemKey& space, const std::wstring& fileSystem) = 0;
    virtual void NoteWipedOver(const hvdv::FileSystemKey& space) = 0;
    virtual std::wstring LastKnownFileSystem(const hvdv::FileSystemKey& space) = 0;
    virtual bool WipedOver(const hvdv::FileSystemKey& space) = 0;
    // The volume-size wizard (CMultiDiskVolumeFlows::RunVolumeSizeWizard).
    virtual bool RunVolumeSizeWizard(DWORD unique, __int64* sizeDelta, bool* defragment, Shares* shares,
                                     hvdv::VolumeWizardMode mode)
        = 0;
};
