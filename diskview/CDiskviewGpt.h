#pragma once
#include "CDiskviewHdd.h"
#include "CDiskviewPrimary.h"
#include "IGpt.h"
#include "tCGpt.h"

// The row of a basic GPT disk (engine kind 16): partitions and unallocated regions.
class CDiskviewGpt : public hvdv::tCGpt<CDiskviewHdd, CDiskviewPrimary> {
public:
    CDiskviewGpt(int number, std::shared_ptr<IDiskMapHost> host);
    ~CDiskviewGpt() override;
    void ReconcileChildren() override;
    hvdv::RowKind RowKindOf() const override { return hvdv::RowKind::Gpt; }
    void LayoutLists(std::vector<std::vector<CDiskviewPartGui*>>& lists) override;
    hvdv::ChildAnswer CommandAnswers() override;
    // The record's used size is the sum of the partitions (free size = size less that).
    void GetInfo(hvdv::DeviceInfo& info) override;
    void DeleteSelected() override;
    void NewPartition() override;

protected:
    // 30: to dynamic, past the disk-service warning.
    bool RunOwnCode(hvdv::OperationCode code) override;

private:
    void ConvertToDynamic();

    static const Operation<CDiskviewGpt> kOperations[];
};
