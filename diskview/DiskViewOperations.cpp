/*
 * Maps a command row to the disk view's entry point through a constant table of mask and
 * member-function pairs, then runs that entry point on a view it is handed. ViewOperationOf does
 * the lookup, RunsOnView only tests whether there is a match, and RunOnView looks up and calls.
 * The table holds no view, so one lookup serves any CDiskView instance.
 */
#include "DiskViewOperations.h"
#include "CDiskView.h"
#include "DiskCommandMasks.h"
#include "DiskCommandTable.h"

namespace hvdv {

namespace {

// A command's mask names its operation: the rows that share a mask run the same entry point.
struct MaskOperation {
    // Compared whole against the row's mask (equality, not a bit test), so a row whose mask
    // combines several bits matches no entry.
    DWORD mask;
    // Member pointer with no object; RunOnView binds it to the view it receives.
    ViewOperation operation;
};

// Constant data: built at compile time, so no start-up order reaches it.
// clang-format off
const MaskOperation kOperations[] = {
    {mask::SetActive, &CDiskView::SetActivePartition},
    {mask::Delete, &CDiskView::DeletePartition},
    {mask::DriveLetter, &CDiskView::ChangeDriveLetter},
    {mask::Format, &CDiskView::FormatPartition},
    {mask::Resize, &CDiskView::ResizePartition},
    {mask::ExtendVolume, &CDiskView::ExtendVolume},
    {mask::ResizeVolume2, &CDiskView::ResizeVolumeMode2},
    {mask::RestartVolume, &CDiskView::RestartVolume},
    {mask::AddMirror, &CDiskView::AddMirror},
    {mask::BreakMirror, &CDiskView::BreakMirroredVolume},
    {mask::RemoveMirror, &CDiskView::RemoveMirrorFromVolume},
    {mask::WipePartition, &CDiskView::WipePartition},
    {mask::WipeFreeSpace, &CDiskView::WipeFreeSpace},
    {mask::Explore, &CDiskView::ExploreVolume},
    {mask::NewPartition, &CDiskView::NewPartition},
    {mask::NewSimpleVolume, &CDiskView::NewPartition},
    {mask::NewSpannedVolume, &CDiskView::CreateSpannedVolume},
    {mask::NewStripedVolume, &CDiskView::CreateStripedVolume},
    {mask::NewMirroredVolume, &CDiskView::CreateMirroredVolume},
    {mask::NewRaid5Volume, &CDiskView::CreateRaid5Volume},
    {mask::WipeRegion, &CDiskView::WipeUnallocatedSpace},
    {mask::PrimaryToLogical, &CDiskView::ConvertPrimaryToLogical},
    {mask::LogicalToPrimary, &CDiskView::ConvertLogicalToPrimary},
    {mask::EraseFromDatabase, &CDiskView::EraseDiskFromDatabase},
    {mask::Reconnect, &CDiskView::ReconnectDisk},
    {mask::Import, &CDiskView::ImportDynamicDisk},
    {mask::WipeDisk, &CDiskView::WipeDisk},
    {mask::ToBasic, &CDiskView::ToBasic},
    {mask::ToDynamic, &CDiskView::ToDynamic},
    {mask::ToMbr, &CDiskView::ToMbr},
    {mask::ToGpt, &CDiskView::ToGpt},
    {mask::InitBasicMbr, &CDiskView::InitAsBasicMbr},
    {mask::InitBasicGpt, &CDiskView::InitAsBasicGpt},
    {mask::InitDynamicMbr, &CDiskView::InitAsDynamicMbr},
    {mask::InitDynamicGpt, &CDiskView::InitAsDynamicGpt},
    {mask::Eject, &CDiskView::EjectMedia},
    {mask::DriveProperties, &CDiskView::ShowDriveProperties},
    {mask::VolumeProperties, &CDiskView::ShowVolumeProperties},
    {mask::Cancel, &CDiskView::CancelOperations},
};
// clang-format on

} // namespace

ViewOperation ViewOperationOf(const CommandRow& row)
{
    // Linear scan in table order; the first equal mask wins, so a later entry repeating a mask
    // would never be reached. Two masks may share an entry point: a row with mask::NewSimpleVolume
    // returns &CDiskView::NewPartition.
    for (const MaskOperation& entry : kOperations) {
        if (entry.mask == row.mask)
            return entry.operation;
    }
    // Any mask absent from the table answers null.
    return nullptr;
}

bool RunsOnView(const CommandRow& row) { return ViewOperationOf(row) != nullptr; }

bool RunOnView(CDiskView& view, const CommandRow& row)
{
    const ViewOperation operation = ViewOperationOf(row);
    // Checked before the call, since invoking a null member pointer is undefined.
    if (operation == nullptr)
        return false;
    (view.*operation)();
    return true;
}

} // namespace hvdv
