#include "CDiskviewBasic.h"
#include "CAwaitingAnswer.h"
#include "CDiskMapDialogs.h"

#include "CExclusiveLock.h"
#include "CNewPartitionDriver.h"
#include "COperationBracket.h"
#include "CSpaceSnapshot.h"
#include "DeviceInfo.h"
#include "DiskCommandMasks.h"
#include "DiskMapTexts.h"
#include "QuonrsIds.h"

CDiskviewBasic::CDiskviewBasic(int number, std::shared_ptr<IDiskMapHost> host) : tCBasic(hvdv::eBasicDrive, number)
{
    SetHost(std::move(host));
}

CDiskviewBasic::~CDiskviewBasic() = default;

void CDiskviewBasic::ReconcileChildren()
{
    ReconcilePartitions();
    ReconcileUnallocated();
    if (CDiskviewExtended* ext = Extended())
        ext->SetHost(SharedHost());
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

hvdv::ChildAnswer CDiskviewBasic::CommandAnswers()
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
        primary = p->CommandAnswers();
    if (CDiskviewExtended* ext = Extended())
        extended = ext->CommandAnswers();
    return [r, primary, unallocated = SelectedUnallocatedAnswer(), extended](DWORD mask) {
        return hvdv::IsBasicRowCommandEnabled(r, mask, primary, unallocated, extended);
    };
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

CDiskviewBasic::PinnedLists CDiskviewBasic::PinLists()
{
    PinnedLists lists;
    hvdv::CExclusiveLock lock(&ChildLock());
    for (int i = 0; i < PrimaryCount(); ++i)
        if (CDiskviewPrimary* p = Primary(i)) {
            lists.pins.Add(p);
            lists.primaries.push_back(p);
        }
    if (CDiskviewExtended* ext = Extended()) {
        lists.pins.Add(ext);
        lists.extended = ext;
        for (int i = 0; i < ext->LogicalCount(); ++i)
            if (CDiskviewLogical* l = ext->Logical(i)) {
                lists.pins.Add(l);
                lists.logicals.push_back(l);
            }
        for (int i = 0; i < ext->FreeSpaceCount(); ++i)
            if (CDiskviewFreespace* f = ext->FreeSpace(i)) {
                lists.pins.Add(f);
                lists.freeSpaces.push_back(f);
            }
    }
    return lists;
}

CDiskviewPrimary* CDiskviewBasic::PinnedLists::FirstSelectedPrimary() const
{
    for (CDiskviewPrimary* p : primaries)
        if (p->IsSelected())
            return p;
    return nullptr;
}

CDiskviewLogical* CDiskviewBasic::PinnedLists::FirstSelectedLogical() const
{
    for (CDiskviewLogical* l : logicals)
        if (l->IsSelected())
            return l;
    return nullptr;
}

void CDiskviewBasic::SetActive()
{
    const PinnedLists lists = PinLists();
    CDiskviewPrimary* chosen = lists.FirstSelectedPrimary();
    if (!chosen || chosen->IsMarkedAsActivePartition())
        return;
    // Moving the mark off the partition the computer starts from (the one rule every question
    // asks) onto one without boot files may leave it unable to start. Asked once, naming both;
    // nothing shows as running while the question waits. The mark of a disk the computer does
    // not start from moves without a question.
    hvdv::CAwaitingAnswer asking({this});
    if (!(chosen->Roles() & hvdv::role::BootFiles))
        for (CDiskviewPrimary* p : lists.primaries) {
            if (p == chosen || !p->IsMarkedAsActivePartition() || !p->StartsComputer())
                continue;
            const std::wstring marked = chosen->LossTargetNow().name;
            const std::wstring question
                = hvdv::FormatText(static_cast<LPCWSTR>(Shell().LoadText(IDS_CONFIRM_SET_ACTIVE_STARTING)),
                                   p->LossTargetNow().name.c_str(), marked.c_str(), marked.c_str());
            if (Shell().ShowAppMessageText(question.c_str(), MB_OKCANCEL | MB_ICONWARNING) != IDOK)
                return;
            break;
        }
    asking.End();
    // The old mark is cleared first; any failure puts back what was cleared, so the disk is
    // never left without an active partition.
    std::vector<CDiskviewPrimary*> cleared;
    for (CDiskviewPrimary* p : lists.primaries) {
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
    // Both blocks and both report rows show the move at once.
    for (CDiskviewPrimary* p : cleared) {
        p->SetActiveRole(false);
        p->RequestUpdate(false);
    }
    chosen->SetActiveRole(true);
    chosen->RequestUpdate(false);
    NotifyGadget(this, kCmdDetailsAndLinks, true);
}

void CDiskviewBasic::DeleteSelected()
{
    const PinnedLists lists = PinLists();
    if (CDiskviewPrimary* primary = lists.FirstSelectedPrimary()) {
        primary->Delete(this);
        RefreshAfterChange();
        return;
    }
    CDiskviewExtended* ext = lists.extended;
    if (!ext)
        return;
    if (CDiskviewLogical* logical = lists.FirstSelectedLogical()) {
        logical->Delete(this);
        RefreshAfterChange();
        return;
    }
    // The lone free space of an empty extended partition stands for the partition itself.
    const bool whole = lists.logicals.empty() && lists.freeSpaces.size() == 1 && lists.freeSpaces[0]->IsSelected();
    ext->SetSelectedFlag(whole);
    if (!whole)
        return;
    hvdv::CAwaitingAnswer asking({this, ext});
    // The partition is empty: the question names it and its size, and no logical drive.
    const std::wstring disk = hvdv::FormatText(static_cast<LPCWSTR>(Shell().LoadText(IDS_DISK_NUMBER)), GetNumber());
    const std::wstring question
        = hvdv::FormatText(static_cast<LPCWSTR>(Shell().LoadText(IDS_CONFIRM_DELETE_EMPTY_EXTENDED)), disk.c_str(),
                           static_cast<LPCWSTR>(Shell().SizeText(ext->GetSize())));
    // Only OK deletes: a box that could not be shown answers 0.
    const bool confirmed = Shell().ShowAppMessageText(question.c_str(), MB_OKCANCEL | MB_ICONWARNING) == IDOK;
    asking.End();
    if (confirmed) {
        // The block goes with the partition: its busy state ends quietly then. A delete the
        // engine refused ends it in full, so the block and its report row show it idle again.
        hvdv::COperationBracket busy(*ext, hvdv::opcode::Delete);
        if (ext->DeletePartition())
            busy.EndQuietly();
    }
    RefreshAfterChange();
}

bool CDiskviewBasic::RunOwnCode(hvdv::OperationCode code)
{
    if (code == hvdv::opcode::ToDynamic) {
        if (IsSelected() && hvdv::CDiskMapDialogs::Current().ConfirmDiskService() && ConfirmDynamicConversion()) {
            ToDynamic();
            Rescan(1);
            WantRebuild();
        }
        return true;
    }
    if (code != hvdv::opcode::LogicalToPrimary && code != hvdv::opcode::PrimaryToLogical)
        return false;
    // The targets are collected first and the row reconciled once at the end: a refresh in
    // between would replace the very objects the loop walks.
    const PinnedLists lists = PinLists();
    std::vector<CDiskviewPartition*> targets;
    if (code == hvdv::opcode::LogicalToPrimary) {
        for (CDiskviewLogical* l : lists.logicals)
            if (l->IsSelected())
                targets.push_back(l);
    } else {
        // A logical drive cannot be started from: the partition the computer starts from is
        // converted only after the one question that says so.
        hvdv::CAwaitingAnswer asking({this});
        for (CDiskviewPrimary* p : lists.primaries)
            if (p->IsSelected() && (!p->StartsComputer() || p->ConfirmStartingChange(hvdv::StartingChange::ToLogical)))
                targets.push_back(p);
    }
    // Each ends its busy state in full: a switch the engine refuses leaves the space in place,
    // and its block, report row and details must show it idle again.
    __int64 firstStart = 0, firstSize = 0;
    for (CDiskviewPartition* space : targets) {
        if (space == targets.front()) {
            firstStart = space->GetStart();
            firstSize = space->GetSize();
        }
        hvdv::COperationBracket busy(*space, hvdv::opcode::NewPartition);
        space->SwitchKind();
    }
    if (!targets.empty()) {
        Rescan(0);
        RefreshAfterChange();
        SelectPartitionOver(firstStart, firstSize);
    }
    return true;
}

void CDiskviewBasic::SelectPartitionOver(__int64 start, __int64 size)
{
    // The partition of the other kind has another id, and lies where the one it replaced lay.
    const hvdv::CSpaceSnapshot over = SnapshotSpaces([start, size](CDiskviewPartGui* space) {
        return dynamic_cast<CDiskviewPartition*>(space) != nullptr && space->GetStart() < start + size
            && start < space->GetStart() + space->GetSize();
    });
    if (CDiskviewPartGui* partition = over.front()) {
        partition->Host().SelectEntryFromWorker(partition->GetId());
        Shell().SelectReportRow(partition->ReportKey());
    }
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
