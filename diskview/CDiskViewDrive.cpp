#include "CDiskViewDrive.h"

CDiskViewDrive::CDiskViewDrive(hvdv::EDeviceType kind, int number) : tCDrive(kind, number)
{
    SetNumber(number);
    ResetPointer(number, kind);
}

CDiskViewDrive::~CDiskViewDrive() = default;
