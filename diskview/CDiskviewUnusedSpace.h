#pragma once
#include "CDiskviewPartGui.h"
#include "tCUnusedSpace.h"

// An unused space: unallocated region, free space or extended partition. It has no name and is
// bound with a fifth binding value (0: the index-th space of its kind; 1: the region at region
// position index, used by the probes of neighbouring regions).
class CDiskviewUnusedSpace : public hvdv::tCUnusedSpace<CDiskviewPartGui> {
public:
    ~CDiskviewUnusedSpace() override;

    CString GetName() override { return CString(); }
    DWORD GetId() override { return tCDevice::GetId(); }
    int StoredValue() override { return m_bindValue; }
    int RegionPosition() override { return GetRegionPosition(); }
    __int64 Reserved64() override { return 0; }

protected:
    CDiskviewUnusedSpace(hvdv::EDeviceType kind, int index, int bindValue);
    int BindValue() const override { return m_bindValue; }

private:
    int m_bindValue;
};
