#pragma once
#include "CDiskviewHdd.h"
#include "CDiskviewVolume.h"
#include "MirrorMembers.h"
#include "tCDynamic.h"

// The row of a dynamic MBR disk (engine kind 17): volume parts and unallocated regions. Besides
// the shared hard-disk codes it runs the dynamic-disk upkeep (import, erase from the disk
// database, reconnect, to basic) and the volume upkeep (restart, break and remove a mirror,
// extend and resize a volume).
class CDiskviewDynamic : public hvdv::tCDynamic<CDiskviewHdd, CDiskviewVolume> {
public:
    CDiskviewDynamic(int number, std::shared_ptr<IDiskMapHost> host);
    ~CDiskviewDynamic() override;
    // A foreign disk (drive state 6) keeps the parts it showed.
    void ReconcileChildren() override;
    hvdv::RowKind RowKindOf() const override { return hvdv::RowKind::Dynamic; }
    hvdv::MenuObject MenuKind() const override { return hvdv::MenuObject::DynamicRow; }
    void LayoutLists(std::vector<std::vector<CDiskviewPartGui*>>& lists) override;
    hvdv::ChildAnswer CommandAnswers() override;
    // A kept row takes the drive's state with it: a disk that went missing changes its icon.
    void Rebind(int number) override;
    // One report row per volume: a simple volume, or the first part of a multi-part one.
    bool HasReportRow(CDiskviewPartGui* space) override;

    // The room a new volume may take: regions of at least the engine's minimum volume size,
    // a region at the disk's end less what the disk keeps there.
    __int64 UsableFreeSpace();

    // Busy state of the parts of the volume with that unique number; no other entry is matched
    // by it (an entry's id may hold the same value). Those marked busy are added to marked
    // (pinned), so that their end reaches them.
    void BeginVolumeOperation(DWORD volume, hvdv::OperationCode code, hvdv::CSpaceSnapshot& marked);
    void EndVolumeOperation(DWORD volume);
    // Member marks of the parts of the volume (0: none).
    void MarkVolumeMembers(DWORD volume);
    void DeselectAll() override;
    bool HoldsVolume(DWORD volume);
    // The sum of the sizes of the parts of the volume on this disk.
    __int64 VolumeShare(DWORD volume);
    // The most the volume can give up on this disk (0 unless its last extent is here).
    __int64 VolumeShrinkRoom(DWORD volume);
    // The first selected volume part, and the first part of the volume, pinned (empty: none).
    hvdv::CSpaceSnapshot FirstSelectedVolume();
    hvdv::CSpaceSnapshot PartOfVolume(DWORD volume);

    // Every volume with a part on this disk, in disk order (a simple one only with a name).
    std::vector<hvdv::SpreadVolume> SpreadVolumesNow() override;

    void DeleteSelected() override;
    // A simple volume in the selected region (or the first large enough, the row selected).
    void NewPartition() override;

protected:
    CDiskviewDynamic(hvdv::EDeviceType kind, int number, std::shared_ptr<IDiskMapHost> host);
    bool RunOwnCode(hvdv::OperationCode code) override;
    // The dynamic GPT row converts to MBR, never to GPT.
    virtual bool IsGptRow() const { return false; }

private:
    // Codes 10, 11, 18-23 show the disk-service warning first; false when declined.
    bool PassedServiceWarning();
    void ResizeVolumeMode2() { RunVolumeSizeStep(hvdv::VolumeWizardMode::Resize); }
    void ExtendVolume() { RunVolumeSizeStep(hvdv::VolumeWizardMode::Extend); }
    void RunVolumeSizeStep(hvdv::VolumeWizardMode mode);
    void ImportDisk();
    void EraseFromDatabase();
    void Reconnect();
    void RestartVolume();
    // Both ask once before the mirror changes (a removal deletes the copy on the selected disk).
    void BreakMirror();
    void RemoveMirror();
    // The break, asked naming the volume and its disks.
    bool ConfirmMirrorBreak(CDiskviewVolume& part);
    // The removal of the part's copy: refused with a box when it is the only copy that can be
    // read, else asked naming the volume, the disk that loses its copy and the one that keeps it.
    // keepOlder is set when the answer was the choice to remove the only current copy.
    bool ConfirmMirrorRemoval(CDiskviewVolume& part, bool* keepOlder);
    // The removal of the only current copy while the copy kept is out of date: asked with the
    // writes it loses and what keeps them, Cancel first; true on its OK alone.
    bool ConfirmCurrentCopyRemoval(CDiskviewVolume& part, const hvdv::VolumeMember& removed,
                                   const hvdv::VolumeMember& kept);
    // Remove Mirror asked of the whole volume: the question that names both copies and how
    // each disk stands; false when the user kept both, else choice->first is the copy that goes
    // and choice->second the one that stays; keepOlder is set when the answer was the choice to
    // remove the only current copy; removed receives the part the engine removes it through,
    // pinned before the question (bound to its entry, whatever a rescan meanwhile renumbers).
    bool AskCopyToRemove(CDiskviewVolume& part, hvdv::MirrorCopyOrder* choice, bool* keepOlder,
                         hvdv::CSpaceSnapshot* removed);
    // "System (C) is the volume Windows runs from." when the part's volume holds the running
    // Windows folder; empty for any other.
    std::wstring RunningSystemText(CDiskviewVolume& part);
    // Which half of the mirror keeps its letter and its mount folders when it is broken (the
    // volume's first part, as the engine keeps them); empty for a mirror with neither.
    std::wstring LetterKeptText(CDiskviewVolume& part);
    // While a disk of the part's volume runs a whole-disk operation, says why nothing is done
    // and answers true.
    bool RefusedForBusyMemberDisk(CDiskviewVolume& part);
    // While a copy of the part's volume is being resynchronised, breaking the mirror or removing
    // a copy other than that one (removedDisk; -1 for a break) is refused with a box that says
    // why: true then.
    bool RefusedWhileResynchronising(CDiskviewVolume& part, int removedDisk);
    void ConvertToBasic();
    // A disk operation of the selected row: the engine call, then rescan and rebuild.
    bool RunDiskUpkeep(int (CEal::*call)());

    static const Operation<CDiskviewDynamic> kOperations[];
};
