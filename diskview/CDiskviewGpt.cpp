/*
 * Basic GPT disk row whose children are primaries then unallocated regions, reconciled, listed and
 * answered in that order. A code is run from the row's own table (to dynamic) and reports whether
 * it was handled; a successful conversion ends in a rescan and a rebuild request.
 */
#include "CDiskviewGpt.h"
#include "DeviceInfo.h"

#include "CDiskMapDialogs.h"
#include "CNewPartitionDriver.h"
#include "DiskCommandMasks.h"

CDiskviewGpt::CDiskviewGpt(int number, std::shared_ptr<IDiskMapHost> host) : tCGpt(hvdv::eGptDrive, number)
{
    SetHost(std::move(host));
}

CDiskviewGpt::~CDiskviewGpt() = default;

void CDiskviewGpt::ReconcileChildren()
{
    ReconcilePrimaries();
    ReconcileUnallocated();
}

void CDiskviewGpt::LayoutLists(std::vector<std::vector<CDiskviewPartGui*>>& lists)
{
    lists.assign(2, {});
    for (int i = 0; i < PrimaryCount(); ++i)
        lists[0].push_back(Primary(i));
    for (int i = 0; i < UnallocatedCount(); ++i)
        lists[1].push_back(Unallocated(i));
}

hvdv::ChildAnswer CDiskviewGpt::CommandAnswers()
{
    const hvdv::DriveFacts d = DriveFactsNow();
    // Disk facts are gathered only while the row itself is selected; otherwise defaults are
    // passed.
    const hvdv::HddFacts f = d.selected ? HddFactsNow() : hvdv::HddFacts();
    hvdv::ChildAnswer primary;
    for (int i = 0; i < PrimaryCount(); ++i) {
        // Only the first selected primary's answer is used.
        if (CDiskviewPrimary* p = Primary(i); p && p->IsSelected()) {
            primary = p->CommandAnswers();
            break;
        }
    }
    return [d, f, primary, unallocated = SelectedUnallocatedAnswer()](DWORD mask) {
        return hvdv::IsGptRowCommandEnabled(d, f, mask, primary, unallocated);
    };
}

void CDiskviewGpt::DeleteSelected()
{
    // The first selected primary in index order (the snapshot runs last to first).
    const hvdv::CSpaceSnapshot selected = SnapshotSpaces([](CDiskviewPartGui* s) {
        return s->IsSelected() && dynamic_cast<CDiskviewPrimary*>(s) != nullptr;
    });
    if (selected.empty())
        return;
    // The snapshot runs last to first, so its last entry is the selected primary with the lowest
    // index.
    auto* primary = dynamic_cast<CDiskviewPrimary*>(selected[selected.size() - 1]);
    if (primary->Delete(this))
        RefreshAfterChange();
}

const CDiskviewHdd::Operation<CDiskviewGpt> CDiskviewGpt::kOperations[] = {
    {hvdv::opcode::ToDynamic, &CDiskviewGpt::ConvertToDynamic},
};

bool CDiskviewGpt::RunOwnCode(hvdv::OperationCode code) { return RunFromTable(*this, kOperations, code); }

void CDiskviewGpt::ConvertToDynamic()
{
    if (!IsSelected() || !hvdv::CDiskMapDialogs::Current().ConfirmDiskService() || !ConfirmDynamicConversion())
        return;
    if (!ToDynamic())
        return;   // the engine reported why; nothing changed
    // Rescan and rebuild follow only a conversion the engine reported as done.
    Rescan(1);
    WantRebuild();
}

void CDiskviewGpt::NewPartition() { CNewPartitionDriver::RunGpt(*this); }

void CDiskviewGpt::GetInfo(hvdv::DeviceInfo& info)
{
    CDiskviewHdd::GetInfo(info);
    __int64 used = 0;
    for (int i = 0; i < PrimaryCount(); ++i)
        if (CDiskviewPrimary* p = Primary(i))
            used += p->GetSize();
    // Free is the size less the sum of the primaries: a 500 GB disk with 100 GB and 200 GB
    // partitions reports 200 GB free, which includes every unallocated region.
    info.m_free = info.m_size - used;
    info.m_freeText = Shell().SizeText(info.m_free);
}
