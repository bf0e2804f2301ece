#include "CDiskviewRaw.h"
#include "CDiskMapDialogs.h"

CDiskviewRaw::CDiskviewRaw(int number) : tCRaw(hvdv::eRawDrive, number) {}

CDiskviewRaw::~CDiskviewRaw() = default;

void CDiskviewRaw::LayoutLists(std::vector<std::vector<CDiskviewPartGui*>>& lists)
{
    lists.assign(1, {});
    if (Unallocated(0))
        lists[0].push_back(Unallocated(0));
}

__int64 CDiskviewRaw::SizeBytes()
{
    return Unallocated(0) ? Unallocated(0)->GetSize() : 0;
}

bool CDiskviewRaw::IsCommandEnabled(DWORD mask)
{
    const hvdv::DriveFacts d = DriveFactsNow();
    const hvdv::HddFacts f = d.selected ? HddFactsNow() : hvdv::HddFacts();
    return hvdv::IsRawRowCommandEnabled(d, f, mask, SelectedUnallocatedAnswer());
}

bool CDiskviewRaw::RunOwnCode(int code)
{
    if (code < 25 || code > 28)
        return false;
    if (!IsSelected())
        return true;
    // Both dynamic kinds go past the disk-service warning.
    if ((code == 26 || code == 28) && !hvdv::CDiskMapDialogs::Current().ConfirmDiskService())
        return true;
    switch (code) {
    case 25: ToMbr(); break;
    case 26: ToDynamic(); break;
    case 27: InitAsBasicGpt(); break;
    default: InitAsDynamicGpt(); break;
    }
    Rescan(1);
    WantRebuild();
    return true;
}
