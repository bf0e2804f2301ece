/*
 * Handles the row of a disk that has no partition table. It lays out its single optional
 * unallocated region and answers which commands are enabled. Its four initialise codes go through
 * a table to one shared Initialise step, which asks, calls the engine and then rescans and
 * rebuilds the map.
 */
#include "CDiskviewRaw.h"
#include "CDiskMapDialogs.h"

#include "DiskCommandMasks.h"

CDiskviewRaw::CDiskviewRaw(int number, std::shared_ptr<IDiskMapHost> host) : tCRaw(hvdv::eRawDrive, number)
{
    SetHost(std::move(host));
}

CDiskviewRaw::~CDiskviewRaw() = default;

void CDiskviewRaw::LayoutLists(std::vector<std::vector<CDiskviewPartGui*>>& lists)
{
    // The layout always has exactly one list, which stays empty when the disk has no unallocated
    // region.
    lists.assign(1, {});
    if (Unallocated(0))
        lists[0].push_back(Unallocated(0));
}

__int64 CDiskviewRaw::SizeBytes()
{
    return Unallocated(0) ? Unallocated(0)->GetSize() : 0;
}

hvdv::ChildAnswer CDiskviewRaw::CommandAnswers()
{
    const hvdv::DriveFacts d = DriveFactsNow();
    // The answer captures the drive facts and the selected-region answer by value. Disk facts are
    // read only for a selected row and are default-built otherwise.
    const hvdv::HddFacts f = d.selected ? HddFactsNow() : hvdv::HddFacts();
    return [d, f, unallocated = SelectedUnallocatedAnswer()](DWORD mask) {
        return hvdv::IsRawRowCommandEnabled(d, f, mask, unallocated);
    };
}

const CDiskviewHdd::Operation<CDiskviewRaw> CDiskviewRaw::kOperations[] = {
    {hvdv::opcode::InitBasicMbr, &CDiskviewRaw::InitBasicMbr},
    {hvdv::opcode::InitDynamicMbr, &CDiskviewRaw::InitDynamicMbr},
    {hvdv::opcode::InitBasicGpt, &CDiskviewRaw::InitBasicGpt},
    {hvdv::opcode::InitDynamicGpt, &CDiskviewRaw::InitDynamicGpt},
};

bool CDiskviewRaw::RunOwnCode(hvdv::OperationCode code) { return RunFromTable(*this, kOperations, code); }

void CDiskviewRaw::Initialise(int (CEal::*initialise)(), bool dynamic)
{
    if (!IsSelected())
        return;
    // Both dynamic kinds go past the disk-service warning.
    if (dynamic && !hvdv::CDiskMapDialogs::Current().ConfirmDiskService())
        return;
    if (!(this->*initialise)())
        return;   // the engine reported why; nothing changed
    // This runs only after the engine succeeded: the disk now has a table, so the row is rescanned
    // and the map rebuilt.
    Rescan(1);
    WantRebuild();
}

void CDiskviewRaw::InitBasicMbr() { Initialise(&CEal::ToMbr, false); }
void CDiskviewRaw::InitDynamicMbr() { Initialise(&CEal::ToDynamic, true); }
void CDiskviewRaw::InitBasicGpt() { Initialise(&CEal::InitAsBasicGpt, false); }
void CDiskviewRaw::InitDynamicGpt() { Initialise(&CEal::InitAsDynamicGpt, true); }
