#pragma once
#include "CDiskviewExtended.h"
#include "CDiskviewHdd.h"
#include "CDiskviewPrimary.h"
#include "tCBasic.h"

#include <vector>

// The row of a basic MBR disk (engine kind 15): primaries, at most one extended partition with
// its logical drives and free spaces, and unallocated regions.
class CDiskviewBasic : public hvdv::tCBasic<CDiskviewHdd, CDiskviewPrimary, CDiskviewExtended> {
public:
    CDiskviewBasic(int number, std::shared_ptr<IDiskMapHost> host);
    ~CDiskviewBasic() override;

    void ReconcileChildren() override;
    // Selects the partition that now lies over this stretch (after a change of its kind).
    void SelectPartitionOver(__int64 start, __int64 size);
    hvdv::RowKind RowKindOf() const override { return hvdv::RowKind::Basic; }
    // Primaries, unallocated regions, the extended partition's logicals and free spaces; the
    // extended block itself is not counted.
    int SpaceCount() override;
    int FlatSpaceCount() override { return SpaceCount(); }
    CDiskviewPartGui* SpaceAt(int flat) override;
    void LayoutLists(std::vector<std::vector<CDiskviewPartGui*>>& lists) override;
    int UnitsOf(CDiskviewPartGui* space) override;
    void PaintSpaces(CDC& dc) override;
    hvdv::ChildAnswer CommandAnswers() override;
    void GetInfo(hvdv::DeviceInfo& info) override;
    CDiskviewPrimary* FirstSelectedPrimary();

    // The row's partitions as a worker sees them: read at once under the child lock and pinned,
    // so that a reconciliation on the user-interface thread meanwhile frees none of them.
    struct PinnedLists {
        hvdv::CSpaceSnapshot pins;
        std::vector<CDiskviewPrimary*> primaries;   // index order
        CDiskviewExtended* extended = nullptr;
        std::vector<CDiskviewLogical*> logicals;    // index order
        std::vector<CDiskviewFreespace*> freeSpaces;
        CDiskviewPrimary* FirstSelectedPrimary() const;
        CDiskviewLogical* FirstSelectedLogical() const;
    };
    PinnedLists PinLists();
    // Moves the active mark to the first selected primary.
    void SetActive() override;
    // The first selected primary, else through the extended partition (its logical, or the
    // extended partition itself, when empty, after the question that names it).
    void DeleteSelected() override;
    // A primary, extended or logical partition in the selected region or free space.
    void NewPartition() override;
    // The selected unallocated regions, then the extended partition's selected free spaces.
    void WipeSelectedRegions() override;
    // Each selected free space of the extended partition, in index order, wipes itself on its
    // own worker.
    void WipeSelectedFreeSpaces();

protected:
    // 16 and 17 switch the selected logicals or primaries; 30 converts the disk to dynamic.
    bool RunOwnCode(hvdv::OperationCode code) override;

public:
};
