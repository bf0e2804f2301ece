#include "CDiskviewGpt.h"

#include "CDiskMapDialogs.h"
#include "DiskCommandMasks.h"

CDiskviewGpt::CDiskviewGpt(int number) : tCGpt(hvdv::eGptDrive, number) {}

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

bool CDiskviewGpt::IsCommandEnabled(DWORD mask)
{
    const hvdv::DriveFacts d = DriveFactsNow();
    const hvdv::HddFacts f = d.selected ? HddFactsNow() : hvdv::HddFacts();
    hvdv::ChildAnswer primary;
    for (int i = 0; i < PrimaryCount(); ++i) {
        if (CDiskviewPrimary* p = Primary(i); p && p->IsSelected()) {
            primary = [p](DWORD m) { return p->IsCommandEnabled(m); };
            break;
        }
    }
    return hvdv::IsGptRowCommandEnabled(d, f, mask, primary, SelectedUnallocatedAnswer());
}

void CDiskviewGpt::DeleteSelected()
{
    for (int i = 0; i < PrimaryCount(); ++i) {
        if (CDiskviewPrimary* p = Primary(i); p && p->IsSelected()) {
            p->Delete();
            RefreshAfterChange();
            return;
        }
    }
}

const CDiskviewHdd::Operation<CDiskviewGpt> CDiskviewGpt::kOperations[] = {
    {hvdv::opcode::ToDynamic, &CDiskviewGpt::ConvertToDynamic},
};

bool CDiskviewGpt::RunOwnCode(int code)
{
    return RunFromTable(*this, kOperations, code);
}

void CDiskviewGpt::ConvertToDynamic()
{
    if (!IsSelected() || !hvdv::CDiskMapDialogs::Current().ConfirmDiskService())
        return;
    if (!ToDynamic())
        return;   // the engine reported why; nothing changed
    Rescan(1);
    WantRebuild();
}
