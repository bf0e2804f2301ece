#include "CDiskviewPartition.h"

CDiskviewPartition::CDiskviewPartition(hvdv::EDeviceType kind, int index) : tCUsedSpace(kind, index) {}

CDiskviewPartition::~CDiskviewPartition() = default;

CString CDiskviewPartition::FileSystemName()
{
    const wchar_t* fs = GetFileSystemType();
    return CString(fs ? fs : L"");
}
