#include "CDiskviewDynamic.h"

#include "DiskCommandMasks.h"

CDiskviewDynamic::CDiskviewDynamic(int number) : tCDynamic(hvdv::eDynamicDrive, number) {}

CDiskviewDynamic::CDiskviewDynamic(hvdv::EDeviceType kind, int number) : tCDynamic(kind, number) {}

CDiskviewDynamic::~CDiskviewDynamic() = default;

void CDiskviewDynamic::ReconcileChildren()
{
    ReconcileVolumes();
    ReconcileUnallocated();
}

void CDiskviewDynamic::LayoutLists(std::vector<std::vector<CDiskviewPartGui*>>& lists)
{
    lists.assign(2, {});
    for (int i = 0; i < VolumeCount(); ++i)
        lists[0].push_back(Volume(i));
    for (int i = 0; i < UnallocatedCount(); ++i)
        lists[1].push_back(Unallocated(i));
}

CString CDiskviewDynamic::TitleText()
{
    if (GetDriveState() == 7)
        return CString();
    return CDiskViewDrive::TitleText();
}

bool CDiskviewDynamic::IsCommandEnabled(DWORD mask)
{
    const hvdv::DriveFacts d = DriveFactsNow();
    if (!hvdv::IsDriveBaseCommandEnabled(d, mask))
        return false;
    if (d.selected && mask == hvdv::mask::DriveProperties)
        return true;
    if (d.selected && mask == hvdv::mask::Cancel)
        return d.busy;
    if (mask == hvdv::mask::Rescan)
        return true;
    for (int i = 0; i < VolumeCount(); ++i)
        if (Volume(i) && Volume(i)->IsSelected())
            return Volume(i)->IsCommandEnabled(mask);
    if (CDiskviewPartGui* region = FirstSelectedUnallocated())
        return region->IsCommandEnabled(mask);
    return false;
}
