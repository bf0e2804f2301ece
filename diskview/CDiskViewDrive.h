#pragma once
#include "CDiskviewDevice.h"
#include "CDiskviewPartGui.h"
#include "CSpaceSnapshot.h"
#include "DiskMapRequests.h"
#include "CDiskMapShell.h"
#include "DiskMapTexts.h"
#include "SpaceKindTables.h"
#include "tCDrive.h"

#include <functional>
#include <vector>

// The common drive row: bound to its drive by number and engine kind at construction.
// ReconcileChildren brings the row's space lists in line with the engine (user-interface
// thread; the row's Refresh, internal command 2050, runs it). A new row has no spaces until its
// first Refresh: the view's rebuild refreshes every row it shows, so a candidate row that the
// rebuild throws away never builds spaces of its own.
//
//
// What every row does with its spaces is written once here over three views of them that the
// concrete rows give: the flat list (selection, cancel, busy tests), the blocks the row itself
// places (painting) and the layout lists (placement by region position).
// Threads: window messages, selection, enabling, menus and Refresh on the user-interface
// thread; OperationStart/End and StartOperation's worker on the row's worker thread.
class CDiskViewDrive : public hvdv::tCDrive<CDiskviewDevice> {
public:
    ~CDiskViewDrive() override;

    virtual void ReconcileChildren() {}
    // A row stays alive while one of its spaces is still in use: their workers report to it.
    bool IsInUse() const override { return CDiskviewDevice::IsInUse() || ChildrenInUse(); }
    // Internal command 2050: reconcile the spaces, lay the row out, hand the report rows. The
    // row is repainted only when what it shows changed since the last refresh.
    void Refresh() override;
    // Whether the last Refresh found the row's picture changed (and invalidated it).
    bool LastRefreshRepainted() const { return m_lastRefreshRepainted; }

    // ---- the row's spaces ----
    virtual hvdv::RowKind RowKindOf() const { return hvdv::RowKind::Basic; }
    // Every space of the row in flat order; SpaceAt is null past the end.
    virtual int FlatSpaceCount() { return SpaceCount(); }
    virtual CDiskviewPartGui* SpaceAt(int flat) { (void)flat; return nullptr; }
    // The blocks the row places itself, by list (each list in region-position order).
    virtual void LayoutLists(std::vector<std::vector<CDiskviewPartGui*>>& lists) { lists.clear(); }
    // Whether the space hands a row to the report list at Refresh.
    virtual bool HasReportRow(CDiskviewPartGui* space);
    // Minimum widths a block adds (the extended partition: one per child).
    virtual int UnitsOf(CDiskviewPartGui* space) { (void)space; return 1; }

    // ---- drive interface ----
    void LayoutBasicRow(const RECT& area) override;
    void PaintBackground(CDC& dc, const RECT& rect) override;
    void PaintHeader(CDC& dc, const RECT& rect) override;
    void PaintSpaces(CDC& dc) override;
    void DrawFocus(CDC& dc, const RECT& rect) override;
    int SpaceCount() override { return 0; }
    bool HasFocus() override { return false; }
    bool ShowChildButton() override { return false; }
    int IconId() override;
    CString KindText() override;
    CString StateText() override;
    CString StateDetailText() override;
    CString TitleText() override;
    __int64 SizeBytes() override { return GetSize(); }
    CString SizeText() override;
    bool IsBusy() override;

    // ---- gadget slots ----
    bool IsSelected() override { return IsSelectedFlag(); }
    void ReloadIcon() override;
    HMENU LoadContextMenu() override;
    void OnMenuCommandChosen(UINT command) override;
    void Paint(CDC& dc, const CRect& client) override;
    void ShowDetails() override;
    void RefreshDetails() override;
    void PlaceSpaces(UINT type, int cx, int cy) override;
    void OnLeftUp(UINT flags, CPoint point) override;
    void OnRightUp(UINT flags, CPoint point) override;
    virtual hvdv::MenuObject MenuKind() const { return hvdv::MenuObject::HardDiskRow; }

    // ---- selection ----
    void Select();
    void Deselect();
    virtual void SelectSpace(DWORD id);
    virtual void DeselectAll();
    bool HasSelectedSpace(DWORD id);
    // The row's own menu when it is selected, else the menu of its first selected space.
    HMENU LoadSelectionMenu();
    // The drive-level selection: SelectDrive of the view, details of the drive.
    void OnSelect();

    // ---- operations ----
    // The disk view hands every row the same code: an idle row keeps it and starts its
    // worker (code 34 always); a busy row that holds the selection refuses with IDS_DRIVE_BUSY.
    void StartOperation(hvdv::OperationCode code);
    void OperationStart(hvdv::OperationCode code) override;
    void OperationEnd() override;
    void OnAwaitingAnswerChanged() override;
    void RequestCancel();
    bool IsAnySpaceBusy();
    void Run() override;

    // The spaces of the flat list that pick accepts, last first, pinned (any thread): the walk
    // a worker makes while the user-interface thread may reconcile the row.
    hvdv::CSpaceSnapshot SnapshotSpaces(const std::function<bool(CDiskviewPartGui*)>& pick);
    // The lock under which the row's child lists change and snapshots are taken.
    CCriticalSection& ChildLock() { return m_childLock; }
    // Whether the calling thread may read the row's child lists: the thread that reconciles them
    // (the one that built the row and runs its Refresh), or any thread that holds the child lock.
    bool MayReadChildren() const
    {
        return ::GetCurrentThreadId() == m_homeThread || m_childLock.IsHeldByCurrentThread();
    }

    // The drive properties dialog of the row, its record filled from the engine.
    void ShowProperties();
    hvdv::DrivePropertiesRequest PropertiesRequest();

    // ---- enabling and info ----
    hvdv::DriveFacts DriveFactsNow();
    hvdv::ChildAnswer CommandAnswers() override;
    // One mask's answer as CommandAnswers gives it; the rescan mask from the drive's own facts.
    bool IsCommandEnabled(DWORD mask) override;
    void GetInfo(hvdv::DeviceInfo& info) override;

protected:
    CDiskViewDrive(hvdv::EDeviceType kind, int number);
    virtual bool ChildrenInUse() const { return false; }
    // Every read of a child list goes through this: a worker that walks the lists unlocked may
    // meet a reconciliation that frees what it reads.
    void CheckChildRead() const
    {
        ASSERT_INVARIANT(MayReadChildren(), "a row's child lists are read on its own thread or under its child lock");
    }

    hvdv::IDiskMapShell& Shell() const { return hvdv::CDiskMapShell::Current(); }

private:
    // A digest of everything the row and its blocks draw (header, block rectangles, looks):
    // equal digests paint equal pictures. With records, also the report record of every space
    // that has a report row, in flat order.
    std::size_t PaintKey(std::vector<PartInfo>* records);

    CCriticalSection m_childLock;
    DWORD m_homeThread = ::GetCurrentThreadId();
    std::size_t m_paintKey = 0;
    // What the icon was loaded from.
    int m_iconId = -1;
    HINSTANCE m_iconModule = nullptr;
    LONG m_iconSerial = 0;
    // The look PaintKey makes of each block in turn: its texts keep their room between blocks.
    hvdv::SpaceLook m_keyLook;
    // The blocks the last layout placed or hid, for PaintKey right after it.
    std::vector<hvdv::CPartGadget*> m_laidOut;
    bool m_lastRefreshRepainted = false;
};
