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
    hvdv::IUnusedSpace* AsUnusedSpace() override { return this; }
    __int64 Reserved64() override { return 0; }

    // The space's record; its drive-kind text is "Basic" whatever the drive.
    void GetInfo(hvdv::DeviceInfo& info) override;

    // Only a selected region is wiped (code 8); other codes start as usual.
    bool StartOperation(hvdv::OperationCode code) override;
    // The space's own worker: code 8 wipes the region.
    void Run() override;
    // Asks for the method (and once more when the method dialog is switched off), then wipes.
    void WipeRegion();

protected:
    CDiskviewUnusedSpace(hvdv::EDeviceType kind, int index, int bindValue);
    int BindValue() const override { return m_bindValue; }

private:
    int m_bindValue;
};
