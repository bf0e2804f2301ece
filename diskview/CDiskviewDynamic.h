#pragma once
#include "CDiskviewHdd.h"
#include "CDiskviewVolume.h"
#include "tCDynamic.h"

// The row of a dynamic MBR disk (engine kind 17): volume parts and unallocated regions.
class CDiskviewDynamic : public hvdv::tCDynamic<CDiskviewHdd, CDiskviewVolume> {
public:
    explicit CDiskviewDynamic(int number);
    ~CDiskviewDynamic() override;
    void ReconcileChildren() override;
    hvdv::RowKind RowKindOf() const override { return hvdv::RowKind::Dynamic; }
    void LayoutLists(std::vector<std::vector<CDiskviewPartGui*>>& lists) override;
    // No title for a missing disk.
    CString TitleText() override;
    bool IsCommandEnabled(DWORD mask) override;

protected:
    CDiskviewDynamic(hvdv::EDeviceType kind, int number);
};
