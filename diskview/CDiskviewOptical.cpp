#include "CDiskviewOptical.h"

CDiskviewOptical::CDiskviewOptical(int number, hvdv::EDeviceType kind) : tCOptical(kind, number) {}

CDiskviewOptical::~CDiskviewOptical() = default;

void CDiskviewOptical::ReconcileChildren() { ReconcilePrimaries(); }
