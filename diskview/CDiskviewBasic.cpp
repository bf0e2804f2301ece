#include "CDiskviewBasic.h"

CDiskviewBasic::CDiskviewBasic(int number) : tCBasic(hvdv::eBasicDrive, number) {}

CDiskviewBasic::~CDiskviewBasic() = default;

void CDiskviewBasic::ReconcileChildren()
{
    ReconcilePartitions();
    ReconcileUnallocated();
}

