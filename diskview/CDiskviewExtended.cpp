/*
 * Extended partition block that lays out, paints, prints and answers commands for its logical
 * drives and free spaces. ChildAt gives one flat index over both lists, logical drives first, and
 * IsAnyChildBusy and PrintSpace walk it. Refresh reconciles the children under the owning row's
 * child lock, hands each one the shared host, then lays them out. LayoutChildren passes sizes and
 * region positions to the shared layout routine and places only the blocks it gets back.
 * CommandAnswers captures the current facts and the first selected children's answers into a
 * closure that is evaluated later.
 */
#include "CDiskviewExtended.h"

#include "CBlockLayout.h"
#include "CDiskViewDrive.h"
#include "CExclusiveLock.h"
#include "CLibConfig.h"
#include "DeviceInfo.h"
#include "DiskMapTexts.h"
#include "QuonrsIds.h"
#include <memory>
#include <vector>

CDiskviewExtended::CDiskviewExtended(int driveNumber, hvdv::EDeviceType driveKind, int index, int bindValue)
    : tCExtended(hvdv::eUnknown, index, bindValue)
{
    // The base is built with eUnknown, and Bind then passes the drive's number and kind together
    // with hvdv::eExtended.
    Bind(driveNumber, driveKind, hvdv::eExtended);
}

CDiskviewExtended::~CDiskviewExtended() = default;

CDiskviewPartGui* CDiskviewExtended::ChildAt(int flat)
{
    if (flat < 0)
        return nullptr;
    // With 3 logical drives, flat indices 0-2 are the logicals, 3 maps to free space 0 and 4 to
    // free space 1.
    if (flat < LogicalCount())
        return Logical(flat);
    return FreeSpace(flat - LogicalCount());
}

__int64 CDiskviewExtended::RoomNotTaken()
{
    __int64 room = 0;
    // Null entries are skipped, so a partition with no free spaces gives 0.
    for (int i = 0; i < FreeSpaceCount(); ++i)
        if (CDiskviewFreespace* free = FreeSpace(i))
            room += free->GetSize();
    return room;
}

void CDiskviewExtended::GetInfo(hvdv::DeviceInfo& info)
{
    CDiskviewUnusedSpace::GetInfo(info);
    // The free figure from the base call is replaced by the room the logical drives leave, and its
    // text is formatted from that value.
    info.m_free = RoomNotTaken();
    info.m_freeText = hvdv::CDiskMapShell::Current().SizeText(info.m_free);
}

std::wstring CDiskviewExtended::GetToolTipText()
{
    hvdv::IDiskMapShell& shell = hvdv::CDiskMapShell::Current();
    const CString free = shell.SizeText(RoomNotTaken());
    return hvdv::JoinTooltipLines(
        static_cast<LPCWSTR>(shell.LoadText(IDS_TYPE_EXTENDED_PARTITION)), static_cast<LPCWSTR>(SizeText()),
        hvdv::FormatText(static_cast<LPCWSTR>(shell.LoadText(IDS_DETAILS_FREE_SPACE)), static_cast<LPCWSTR>(free)));
}

bool CDiskviewExtended::IsAnyChildBusy()
{
    // Any busy child answers true at once; null children from ChildAt are skipped.
    for (int i = BlockCount() - 1; i >= 0; --i) {
        CDiskviewPartGui* child = ChildAt(i);
        if (child && child->IsBusySpace())
            return true;
    }
    return false;
}

CDiskviewLogical* CDiskviewExtended::FirstSelectedLogical(int* index)
{
    for (int i = 0; i < LogicalCount(); ++i) {
        if (Logical(i) && Logical(i)->IsSelected()) {
            // The index is written only when a match is found, so the caller's starting value
            // stays put when nothing is selected (CommandAnswers passes -1).
            if (index)
                *index = i;
            return Logical(i);
        }
    }
    return nullptr;
}

CDiskviewFreespace* CDiskviewExtended::FirstSelectedFreeSpace()
{
    for (int i = 0; i < FreeSpaceCount(); ++i)
        if (FreeSpace(i) && FreeSpace(i)->IsSelected())
            return FreeSpace(i);
    return nullptr;
}

void CDiskviewExtended::Place(CWnd* parent, const CRect& rect)
{
    // An empty rect for a block that already has a window keeps the old placement, but the
    // children are still laid out again below.
    if (!rect.IsRectEmpty() || !GetSafeHwnd())
        CDiskviewPartGui::Place(parent, rect);
    // The block's own paint covers only its frame, never the logical drives and free spaces in
    // it: they paint themselves.
    if (GetSafeHwnd() && !(GetStyle() & WS_CLIPCHILDREN))
        ModifyStyle(0, WS_CLIPCHILDREN);
    LayoutChildren();
}

void CDiskviewExtended::LayoutChildren()
{
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // List 0 holds the logical drives and list 1 the free spaces, each entry with its size and
    // region position, in the same order that the placement lookup uses.
    std::vector<std::vector<hvdv::BlockSource>> lists(2);
    for (int i = 0; i < LogicalCount(); ++i)
        lists[0].push_back({Logical(i)->GetSize(), Logical(i)->RegionPosition(), 1});
    for (int i = 0; i < FreeSpaceCount(); ++i)
        lists[1].push_back({FreeSpace(i)->GetSize(), FreeSpace(i)->RegionPosition(), 1});
    const auto placed = hvdv::LayoutExtendedBlock(client, hvdv::CLibConfig::Current()->MinBlockWidth(), BlockCount(),
                                                  GetSize(), lists);
    std::vector<std::pair<hvdv::CPartGadget*, CRect>> blocks;
    for (int list = 0; list < 2; ++list) {
        const int count = list == 0 ? LogicalCount() : FreeSpaceCount();
        for (int i = 0; i < count; ++i) {
            CDiskviewPartGui* child = list == 0 ? static_cast<CDiskviewPartGui*>(Logical(i)) : FreeSpace(i);
            const hvdv::BlockPlacement* p = hvdv::FindPlacement(placed, list, i);
            // A child with no placement is hidden rather than left at its old spot.
            if (p)
                blocks.emplace_back(child, CRect(p->rect));
            else if (child->GetSafeHwnd())
                child->ShowWindow(SW_HIDE);   // not placed in this pass: no stale block on screen
        }
    }
    // Blocks move without repainting; one that moved or changed its size paints itself anew
    // (the bits the move kept show its old size).
    std::vector<CRect> before;
    // A child without a window records an empty rect, so it always counts as changed after
    // placement.
    for (const auto& block : blocks) {
        CRect r;
        if (block.first->GetSafeHwnd())
            block.first->GetWindowRect(&r);
        before.push_back(r);
    }
    // All blocks are moved in one pass before the rects are compared.
    hvdv::CPartGadget::PlaceAll(this, blocks);
    for (size_t i = 0; i < blocks.size(); ++i) {
        CRect after;
        blocks[i].first->GetWindowRect(&after);
        // Only a block whose screen rect differs from the one recorded before asks for a repaint.
        if (after != before[i])
            blocks[i].first->RequestRepaint(false);
    }
}

void CDiskviewExtended::PaintFrame(CDC& dc, const RECT& rect)
{
    // The frame painter is also told whether the partition has any logical drive or free space.
    hvdv::CSpaceBlockPainter::PaintExtendedFrame(dc.GetSafeHdc(), rect, Colour(), BlockCount() != 0);
}

void CDiskviewExtended::PrintAt(CDC& dc, const CRect& r)
{
    // In the order every block prints itself: background and usage bar (the flat bar before
    // the frame, which leaves the inside alone), no texts, then the veil over the whole block.
    // The children print over it afterwards, each with its own veil.
    const HDC hdc = dc.GetSafeHdc();
    hvdv::SpaceLook look;
    look.colour = Colour();
    look.hasUsageBar = HasUsageBar();
    look.usage = hvdv::UsageRatio(UsedSize(), GetSize());
    // Gradient style paints the selection then the gradient bar; the flat style paints the bar
    // first and then the frame, which leaves the inside alone.
    if (hvdv::CDiskMapShell::Current().GradientStyle()) {
        hvdv::CSpaceBlockPainter::PaintExtendedSelection(hdc, r, look.colour);
        hvdv::CSpaceBlockPainter::PaintUsageBarGradient(hdc, r, look);
    } else {
        hvdv::CSpaceBlockPainter::PaintUsageBarFlat(hdc, r, look);
        PaintFrame(dc, r);
    }
    // The veil's alpha depends on whether the block is dimmed and on its veil level.
    hvdv::CSpaceBlockPainter::PaintVeil(hdc, r, hvdv::VeilAlpha(IsDimmed(), VeilLevel()));
}

void CDiskviewExtended::PrintSpace(CWnd* reference, CDC& dc)
{
    // The block prints first so its children print over it; hidden children are skipped.
    CDiskviewPartGui::PrintSpace(reference, dc);
    for (int i = 0; i < BlockCount(); ++i) {
        CDiskviewPartGui* child = ChildAt(i);
        if (child && child->IsShown())
            child->PrintSpace(reference, dc);
    }
}

hvdv::ChildAnswer CDiskviewExtended::CommandAnswers()
{
    hvdv::ExtendedFacts e;
    // These facts are captured now, so the returned closure answers for the state at this call,
    // not at the time a mask is asked.
    e.busy = IsOccupied();
    e.selected = IsSelected();
    e.anyChildBusy = IsAnyChildBusy();
    e.logicalCount = LogicalCount();
    int index = -1;
    CDiskviewLogical* logical = FirstSelectedLogical(&index);
    e.selectedLogical = index;
    CDiskviewFreespace* free = FirstSelectedFreeSpace();
    hvdv::ChildAnswer logicalAnswer, freeAnswer;
    if (logical)
        logicalAnswer = logical->CommandAnswers();
    if (free)
        freeAnswer = free->CommandAnswers();
    // The facts and both child answers are captured by value, so the closure does not depend on
    // this object staying alive.
    return [e, logicalAnswer, freeAnswer](DWORD mask) {
        return hvdv::IsExtendedCommandEnabled(e, mask, logicalAnswer, freeAnswer);
    };
}

void CDiskviewExtended::Refresh()
{
    try {
        // The lists belong to the row as much as to the extended partition: workers read them
        // under the row's child lock.
        HWND rowWindow = GetSafeHwnd() ? ::GetParent(GetSafeHwnd()) : nullptr;
        // If the parent window is not a drive row, no lock is taken and the reconciliation runs
        // without one.
        auto* row = dynamic_cast<CDiskViewDrive*>(CWnd::FromHandlePermanent(rowWindow));
        std::unique_ptr<hvdv::CExclusiveLock> lock;
        if (row)
            lock.reset(new hvdv::CExclusiveLock(&row->ChildLock()));
        // Reconciling, setting the host and laying out all happen under the lock, which is
        // released when the try block ends.
        ReconcileChildren();
        for (int i = 0; i < BlockCount(); ++i)
            if (CDiskviewPartGui* child = ChildAt(i))
                child->SetHost(SharedHost());
        LayoutChildren();
        // The whole row is invalidated with its background erased, so the blocks around the
        // extended partition repaint too.
        if (HWND row = GetSafeHwnd() ? ::GetParent(GetSafeHwnd()) : nullptr)
            ::InvalidateRect(row, nullptr, TRUE);
    } catch (...) {
        // A message handler: nothing may pass into the window procedure.
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
}
