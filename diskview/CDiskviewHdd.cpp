#include "CDiskviewHdd.h"

#include "CDiskviewPartition.h"

CDiskviewHdd::CDiskviewHdd(hvdv::EDeviceType kind, int number) : tCHdd(kind, number) {}

CDiskviewHdd::~CDiskviewHdd() = default;

void CDiskviewHdd::ReconcileChildren() { ReconcileUnallocated(); }

CDiskviewPartGui* CDiskviewHdd::SpaceAt(int flat)
{
    if (flat < 0)
        return nullptr;
    if (flat < PartitionCount())
        return dynamic_cast<CDiskviewPartGui*>(Partition(flat));
    return Unallocated(flat - PartitionCount());
}

bool CDiskviewHdd::HasPartitionWithRole(unsigned flags)
{
    for (int i = PartitionCount() - 1; i >= 0; --i) {
        auto* part = dynamic_cast<CDiskviewPartition*>(Partition(i));
        if (part && (static_cast<unsigned>(part->Roles()) & flags))
            return true;
    }
    return false;
}

hvdv::HddFacts CDiskviewHdd::HddFactsNow()
{
    hvdv::HddFacts f;
    f.engineSupportsDynamic = DoSupportDynamicDisk() != 0;
    f.engineSupportsGpt = DoSupportGptDisk() != 0;
    f.state = GetState();
    f.driveState = static_cast<int>(GetDriveState());
    f.busType = GetDeviceBusType();
    f.usable = IsUsable();
    f.hasPartitions = PartitionCount() > 0;
    for (int i = 0; i < PartitionCount(); ++i)
        if (auto* part = dynamic_cast<CDiskviewPartition*>(Partition(i)))
            f.partitionRoles |= static_cast<unsigned>(part->Roles());
    f.platform = Shell().Platform();
    return f;
}

CDiskviewPartGui* CDiskviewHdd::FirstSelectedUnallocated()
{
    for (int i = 0; i < UnallocatedCount(); ++i)
        if (Unallocated(i) && Unallocated(i)->IsSelected())
            return Unallocated(i);
    return nullptr;
}

hvdv::ChildAnswer CDiskviewHdd::SelectedUnallocatedAnswer()
{
    CDiskviewPartGui* region = FirstSelectedUnallocated();
    if (!region)
        return hvdv::ChildAnswer();
    return [region](DWORD m) { return region->IsCommandEnabled(m); };
}
