#include "CDiskviewHdd.h"

CDiskviewHdd::CDiskviewHdd(hvdv::EDeviceType kind, int number) : tCHdd(kind, number) {}

CDiskviewHdd::~CDiskviewHdd() = default;

void CDiskviewHdd::ReconcileChildren() { ReconcileUnallocated(); }
