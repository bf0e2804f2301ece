#include "CDiskviewDynamic.h"

CDiskviewDynamic::CDiskviewDynamic(int number) : tCDynamic(hvdv::eDynamicDrive, number) {}

CDiskviewDynamic::CDiskviewDynamic(hvdv::EDeviceType kind, int number) : tCDynamic(kind, number) {}

CDiskviewDynamic::~CDiskviewDynamic() = default;

void CDiskviewDynamic::ReconcileChildren()
{
    ReconcileVolumes();
    ReconcileUnallocated();
}
