#include "CDiskviewHdd.h"

#include "CDiskView.h"
#include "CDiskviewPartition.h"

CDiskviewHdd::CDiskviewHdd(hvdv::EDeviceType kind, int number) : tCHdd(kind, number) {}

CDiskviewHdd::~CDiskviewHdd() = default;

void CDiskviewHdd::ReconcileChildren() { ReconcileUnallocated(); }

CDiskviewPartGui* CDiskviewHdd::SpaceAt(int flat)
{
    if (flat < 0)
        return nullptr;
    if (flat < PartitionCount())
        return dynamic_cast<CDiskviewPartGui*>(Partition(flat));
    return Unallocated(flat - PartitionCount());
}

bool CDiskviewHdd::HasPartitionWithRole(unsigned flags)
{
    for (int i = PartitionCount() - 1; i >= 0; --i) {
        auto* part = dynamic_cast<CDiskviewPartition*>(Partition(i));
        if (part && (static_cast<unsigned>(part->Roles()) & flags))
            return true;
    }
    return false;
}

hvdv::HddFacts CDiskviewHdd::HddFactsNow()
{
    hvdv::HddFacts f;
    f.engineSupportsDynamic = DoSupportDynamicDisk() != 0;
    f.engineSupportsGpt = DoSupportGptDisk() != 0;
    f.state = GetState();
    f.driveState = static_cast<int>(GetDriveState());
    f.busType = GetDeviceBusType();
    f.usable = IsUsable();
    f.hasPartitions = PartitionCount() > 0;
    for (int i = 0; i < PartitionCount(); ++i)
        if (auto* part = dynamic_cast<CDiskviewPartition*>(Partition(i)))
            f.partitionRoles |= static_cast<unsigned>(part->Roles());
    f.platform = Shell().Platform();
    return f;
}

CDiskviewPartGui* CDiskviewHdd::FirstSelectedUnallocated()
{
    for (int i = 0; i < UnallocatedCount(); ++i)
        if (Unallocated(i) && Unallocated(i)->IsSelected())
            return Unallocated(i);
    return nullptr;
}

hvdv::ChildAnswer CDiskviewHdd::SelectedUnallocatedAnswer()
{
    CDiskviewPartGui* region = FirstSelectedUnallocated();
    if (!region)
        return hvdv::ChildAnswer();
    return [region](DWORD m) { return region->IsCommandEnabled(m); };
}

void CDiskviewHdd::RefreshAfterChange()
{
    NotifyGadget(this, kCmdRefresh, false);
    NotifyGadget(this, kCmdDetailsAndLinks, true);
    Shell().RefreshViews();
}

void CDiskviewHdd::SetActive()
{
    Shell().ShowAppMessage(360, MB_ICONHAND);
}

void CDiskviewHdd::Run()
{
    SetCursorId(IDC_WAIT);
    try {
        const int code = GetOperationCode();
        if (!RunOwnCode(code)) {
            switch (code) {
            case 2:
                SetActive();
                break;
            case 4:
                DeleteSelected();
                break;
            case 31:
            case 32:
                if (IsSelected()) {
                    if (code == 31)
                        ToMbr();
                    else
                        ToGpt();
                    Rescan(1);
                    WantRebuild();
                }
                break;
            case 34:
                RequestCancel();
                break;
            default:
                break;
            }
        }
    } catch (...) {
        // A failed operation ends quietly; the engine reported its error.
    }
    SetCursorId(IDC_ARROW);
}

void CDiskviewHdd::OperationEnd()
{
    CDiskViewDrive::OperationEnd();
    if (m_rebuildWanted.exchange(false) && g_diskView && g_diskView->GetSafeHwnd())
        ::PostMessageW(g_diskView->GetSafeHwnd(), WM_COMMAND, CDiskView::kCmdRebuild, 0);
}
