#include "CDiskviewBasic.h"
#include "CDiskMapDialogs.h"

#include "CNewPartitionDriver.h"
#include "COperationBracket.h"
#include "CSpaceSnapshot.h"
#include "DeviceInfo.h"
#include "DiskCommandMasks.h"

CDiskviewBasic::CDiskviewBasic(int number) : tCBasic(hvdv::eBasicDrive, number) {}

CDiskviewBasic::~CDiskviewBasic() = default;

void CDiskviewBasic::ReconcileChildren()
{
    ReconcilePartitions();
    ReconcileUnallocated();
}

int CDiskviewBasic::SpaceCount()
{
    int count = PrimaryCount() + UnallocatedCount();
    if (CDiskviewExtended* ext = Extended())
        count += ext->BlockCount();
    return count;
}

CDiskviewPartGui* CDiskviewBasic::SpaceAt(int flat)
{
    if (flat < 0)
        return nullptr;
    if (flat < PrimaryCount())
        return Primary(flat);
    flat -= PrimaryCount();
    if (flat < UnallocatedCount())
        return Unallocated(flat);
    flat -= UnallocatedCount();
    CDiskviewExtended* ext = Extended();
    return ext ? ext->ChildAt(flat) : nullptr;
}

void CDiskviewBasic::LayoutLists(std::vector<std::vector<CDiskviewPartGui*>>& lists)
{
    lists.assign(3, {});
    for (int i = 0; i < PrimaryCount(); ++i)
        lists[0].push_back(Primary(i));
    for (int i = 0; i < UnallocatedCount(); ++i)
        lists[1].push_back(Unallocated(i));
    if (CDiskviewExtended* ext = Extended())
        lists[2].push_back(ext);
}

int CDiskviewBasic::UnitsOf(CDiskviewPartGui* space)
{
    CDiskviewExtended* ext = Extended();
    return (ext && space == ext) ? ext->BlockCount() : 1;
}

void CDiskviewBasic::PaintSpaces(CDC& dc)
{
    // Primaries, then the extended partition (with its children), then the regions.
    for (int i = 0; i < PrimaryCount(); ++i)
        if (Primary(i)->IsShown())
            Primary(i)->PrintSpace(this, dc);
    if (CDiskviewExtended* ext = Extended())
        if (ext->IsShown())
            ext->PrintSpace(this, dc);
    for (int i = 0; i < UnallocatedCount(); ++i)
        if (Unallocated(i)->IsShown())
            Unallocated(i)->PrintSpace(this, dc);
}

CDiskviewPrimary* CDiskviewBasic::FirstSelectedPrimary()
{
    for (int i = 0; i < PrimaryCount(); ++i)
        if (Primary(i) && Primary(i)->IsSelected())
            return Primary(i);
    return nullptr;
}

bool CDiskviewBasic::IsCommandEnabled(DWORD mask)
{
    hvdv::BasicRowFacts r;
    r.drive = DriveFactsNow();
    r.primaryCount = PrimaryCount();
    r.logicalCount = LogicalCount();
    r.hasExtended = HasExtended();
    // Only the selected-row masks read the hard-disk facts (engine and version queries).
    if (r.drive.selected)
        r.hdd = HddFactsNow();
    hvdv::ChildAnswer primary, extended;
    if (CDiskviewPrimary* p = FirstSelectedPrimary())
        primary = [p](DWORD m) { return p->IsCommandEnabled(m); };
    if (CDiskviewExtended* ext = Extended())
        extended = [ext](DWORD m) { return ext->IsCommandEnabled(m); };
    return hvdv::IsBasicRowCommandEnabled(r, mask, primary, SelectedUnallocatedAnswer(), extended);
}

void CDiskviewBasic::GetInfo(hvdv::DeviceInfo& info)
{
    CDiskviewHdd::GetInfo(info);
    // The free size is the row's unallocated regions and free spaces, counted afresh.
    __int64 free = 0;
    for (int i = 0; i < UnallocatedCount(); ++i)
        free += Unallocated(i)->GetSize();
    if (CDiskviewExtended* ext = Extended())
        for (int i = 0; i < ext->FreeSpaceCount(); ++i)
            free += ext->FreeSpace(i)->GetSize();
    info.m_free = free;
    info.m_freeText = Shell().SizeText(free);
}

void CDiskviewBasic::SetActive()
{
    CDiskviewPrimary* chosen = FirstSelectedPrimary();
    if (!chosen || chosen->IsMarkedAsActivePartition())
        return;
    // The old mark is cleared first; any failure puts back what was cleared, so the disk is
    // never left without an active partition.
    std::vector<CDiskviewPrimary*> cleared;
    for (int i = 0; i < PrimaryCount(); ++i) {
        CDiskviewPrimary* p = Primary(i);
        if (p == chosen || !p->IsMarkedAsActivePartition())
            continue;
        if (!p->SetPartitionActive(0)) {
            for (CDiskviewPrimary* back : cleared)
                back->SetPartitionActive(1);
            return;
        }
        cleared.push_back(p);
    }
    if (!chosen->SetPartitionActive(1)) {
        for (CDiskviewPrimary* back : cleared)
            back->SetPartitionActive(1);
        return;
    }
    for (CDiskviewPrimary* p : cleared) {
        p->SetActiveRole(false);
        p->RequestRepaint(false);
    }
    chosen->SetActiveRole(true);
    chosen->RequestUpdate(false);
    NotifyGadget(this, kCmdDetailsAndLinks, true);
}

void CDiskviewBasic::DeleteSelected()
{
    if (CDiskviewPrimary* primary = FirstSelectedPrimary()) {
        primary->Delete();
        RefreshAfterChange();
        return;
    }
    CDiskviewExtended* ext = Extended();
    if (!ext)
        return;
    if (CDiskviewLogical* logical = ext->FirstSelectedLogical()) {
        logical->Delete();
        RefreshAfterChange();
        return;
    }
    // The lone free space of an empty extended partition stands for the partition itself.
    const bool whole = ext->LogicalCount() == 0 && ext->FreeSpaceCount() < 2 && ext->FreeSpace(0) &&
                       ext->FreeSpace(0)->IsSelected();
    ext->SetSelectedFlag(whole);
    if (!whole)
        return;
    if (Shell().ShowAppMessage(382, MB_OKCANCEL | MB_ICONWARNING) != IDCANCEL) {
        // The block goes with the partition: its busy state ends quietly, however the delete ends.
        hvdv::COperationBracket busy(*ext, hvdv::opcode::Delete);
        busy.EndQuietly();
        ext->DeletePartition();
    }
    RefreshAfterChange();
}

bool CDiskviewBasic::RunOwnCode(int code)
{
    if (code == 30) {
        if (IsSelected() && hvdv::CDiskMapDialogs::Current().ConfirmDiskService()) {
            ToDynamic();
            Rescan(1);
            WantRebuild();
        }
        return true;
    }
    if (code != 16 && code != 17)
        return false;
    // The targets are collected first and the row reconciled once at the end: a refresh in
    // between would replace the very objects the loop walks.
    std::vector<CDiskviewPartition*> targets;
    if (code == 16) {
        if (CDiskviewExtended* ext = Extended())
            for (int i = 0; i < ext->LogicalCount(); ++i)
                if (ext->Logical(i)->IsSelected())
                    targets.push_back(ext->Logical(i));
    } else {
        for (int i = 0; i < PrimaryCount(); ++i)
            if (Primary(i)->IsSelected())
                targets.push_back(Primary(i));
    }
    // Each ends its busy state in full: a switch the engine refuses leaves the space in place,
    // and its block, report row and details must show it idle again.
    for (CDiskviewPartition* space : targets) {
        hvdv::COperationBracket busy(*space, hvdv::opcode::NewPartition);
        space->SwitchLogicalPrimary();
    }
    if (!targets.empty()) {
        Rescan(0);
        RefreshAfterChange();
    }
    return true;
}

void CDiskviewBasic::NewPartition() { CNewPartitionDriver::RunBasic(*this); }

void CDiskviewBasic::WipeSelectedRegions()
{
    CDiskviewHdd::WipeSelectedRegions();
    WipeSelectedFreeSpaces();
}

void CDiskviewBasic::WipeSelectedFreeSpaces()
{
    const hvdv::CSpaceSnapshot spaces = SnapshotSpaces([](CDiskviewPartGui* space) {
        return space->IsSelected() && dynamic_cast<CDiskviewFreespace*>(space) != nullptr;
    });
    // The snapshot runs last to first.
    for (size_t i = spaces.size(); i-- > 0;)
        spaces[i]->StartOperation(hvdv::opcode::WipeRegion);
}
