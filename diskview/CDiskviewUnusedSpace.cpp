/*
 * Runs the one operation an unused space has of its own, the wipe of its region, and fills its
 * record. StartOperation refuses the wipe code for an unselected space. Run, on the space's
 * worker, then calls WipeRegion, which checks the selection again, asks for a method and hands it
 * to the engine.
 */
#include "CDiskviewUnusedSpace.h"

#include "DiskCommandMasks.h"
#include "DiskCommandRules.h"
#include "PartInfo.h"
#include "QuonrsIds.h"

CDiskviewUnusedSpace::CDiskviewUnusedSpace(hvdv::EDeviceType kind, int index, int bindValue)
    : tCUnusedSpace(kind, index), m_bindValue(bindValue)
{
}

CDiskviewUnusedSpace::~CDiskviewUnusedSpace() = default;

bool CDiskviewUnusedSpace::StartOperation(hvdv::OperationCode code)
{
    if (code == hvdv::opcode::WipeRegion && !IsSelected())
        return false;
    return CDiskviewPartGui::StartOperation(code);
}

void CDiskviewUnusedSpace::Run()
{
    try {
        if (StartedCode() == hvdv::opcode::WipeRegion)
            WipeRegion();
    } catch (...) {
        // The worker's run ends here; the engine has reported its own errors.
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
}

void CDiskviewUnusedSpace::WipeRegion()
{
    if (!IsSelected())
        return;
    hvdv::LossTarget room;
    room.name = hvdv::FormatText(ShellTexts()(IDS_DISK_NUMBER).c_str(), DriveNumber());
    // The wiped size is worked out from the region's start and size, the medium's capacity and
    // whether the disk is GPT.
    room.size = hvdv::WipedRegionSize(GetStart(), GetSize(), CEal::GetMediaCapacity(), DriveKind() == hvdv::eGptDrive);
    const int method =
        ConfirmedWipeMethod(false, hvdv::WipeNoteText(hvdv::WipeTarget::Unallocated, room, ShellTexts(), ShellSizes()));
    // A negative method writes nothing.
    if (method >= 0)
        ScourRegion(static_cast<EStorageWipeMethode>(method));
}

void CDiskviewUnusedSpace::GetInfo(hvdv::DeviceInfo& info)
{
    CDiskviewPartGui::GetInfo(info);
    const UINT kUnusedDriveKindText = IDS_BASIC;
    if (auto* part = dynamic_cast<PartInfo*>(&info))
        part->m_driveKindText = hvdv::CDiskMapShell::Current().LoadText(kUnusedDriveKindText);
}
