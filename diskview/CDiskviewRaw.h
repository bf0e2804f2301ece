#pragma once
#include "CDiskviewHdd.h"
#include "tCRaw.h"

// The row of a disk without a partition table (engine kind 14): at most one unallocated region.
class CDiskviewRaw : public hvdv::tCRaw<CDiskviewHdd> {
public:
    CDiskviewRaw(int number, std::shared_ptr<IDiskMapHost> host);
    ~CDiskviewRaw() override;
    hvdv::RowKind RowKindOf() const override { return hvdv::RowKind::Raw; }
    hvdv::MenuObject MenuKind() const override { return hvdv::MenuObject::RawRow; }
    void LayoutLists(std::vector<std::vector<CDiskviewPartGui*>>& lists) override;
    // The size of its region (0 without one).
    __int64 SizeBytes() override;
    hvdv::ChildAnswer CommandAnswers() override;

protected:
    // 25-28: initialise the disk (each only when the row is selected).
    bool RunOwnCode(hvdv::OperationCode code) override;

private:
    void Initialise(int (CEal::*initialise)(), bool dynamic);
    void InitBasicMbr();
    void InitDynamicMbr();
    void InitBasicGpt();
    void InitDynamicGpt();

    static const Operation<CDiskviewRaw> kOperations[];
};
