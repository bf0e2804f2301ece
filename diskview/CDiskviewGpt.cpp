#include "CDiskviewGpt.h"

CDiskviewGpt::CDiskviewGpt(int number) : tCGpt(hvdv::eGptDrive, number) {}

CDiskviewGpt::~CDiskviewGpt() = default;

void CDiskviewGpt::ReconcileChildren()
{
    ReconcilePrimaries();
    ReconcileUnallocated();
}
