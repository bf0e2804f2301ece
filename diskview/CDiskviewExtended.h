#pragma once
#include "CDiskviewFreespace.h"
#include "CDiskviewLogical.h"
#include "CDiskviewUnusedSpace.h"
#include "tCExtended.h"

// The extended partition of a basic disk (kind 9), owner of its logical drives and free spaces.
// Its children are filled by the owning row's reconciliation (ReconcileChildren), so a candidate
// that a reconciliation throws away never builds children of its own.
class CDiskviewExtended
    : public hvdv::tCExtended<CDiskviewUnusedSpace, CDiskviewLogical, CDiskviewFreespace> {
public:
    CDiskviewExtended(int driveNumber, hvdv::EDeviceType driveKind, int index, int bindValue = 0);
    ~CDiskviewExtended() override;

    // Logical drives first, then free spaces; null past the end.
    CDiskviewPartGui* ChildAt(int flat);
    bool IsAnyChildBusy();
    CDiskviewLogical* FirstSelectedLogical(int* index = nullptr);
    CDiskviewFreespace* FirstSelectedFreeSpace();

    // The block: placed, then its children laid out inside it, 2 px in from its sides.
    void Place(CWnd* parent, const CRect& rect) override;
    // Its children are laid out in its new client area as soon as it has moved.
    bool MovesAlone() const override { return true; }
    void LayoutChildren();
    void PrintSpace(CWnd* reference, CDC& dc) override;
    void PrintAt(CDC& dc, const CRect& r) override;
    void PaintFrame(CDC& dc, const RECT& rect) override;
    __int64 UsedSize() override { return 0; }
    // The room its logical drives leave: the sum of its free spaces.
    __int64 RoomNotTaken();
    // The details and the tooltip give that room as the free space, not the partition's size.
    void GetInfo(hvdv::DeviceInfo& info) override;
    std::wstring GetToolTipText() override;
    hvdv::MenuObject MenuKind() const override { return hvdv::MenuObject::Extended; }
    hvdv::ChildAnswer CommandAnswers() override;
    // Internal command 2050: its logical drives and free spaces again, placed and repainted.
    void Refresh() override;
};
