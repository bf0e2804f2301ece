/*
 * Holds every command row in one constant array and answers lookups over it. AllCommandRows hands
 * out that array itself as a pointer range, in table order. FindCommandRow scans it row by row
 * with RowHoldsId and takes the first row that holds the id. CommandMaskForId reads the mask off
 * that row. No row is built or changed at run time.
 */
#include "DiskCommandTable.h"
#include "DiskCommandMasks.h"
#include "QuonrsIds.h"

#include <iterator>

namespace hvdv {

namespace {

// The image value a row gives when its side-panel link shows no picture, as CommandRow's image
// field reads -1.
const int kNoImage = -1;

// Constant data: built at compile time, so no start-up order reaches it.
// One command per row, as a table reads.
// clang-format off
const CommandRow kRows[] = {
    {{ID_PARTITION_SET_ACTIVE}, mask::SetActive, IDS_LINK_SET_ACTIVE, 0, 0},
    {{ID_PARTITION_DELETE, ID_LOGICAL_DELETE, ID_VOLUME_DELETE, ID_MIRROR_DELETE},
     mask::Delete, IDS_LINK_DELETE, 23, 0},
    // Deleting at once is still deleting: offered only where the delete is.
    {{ID_MIRROR_DELETE_NOW}, mask::Delete, 0, kNoImage, 0},
    {{ID_PARTITION_CHANGE_LETTER, ID_LOGICAL_CHANGE_LETTER, ID_VOLUME_CHANGE_LETTER, ID_OPTICAL_CHANGE_LETTER},
     mask::DriveLetter, IDS_LINK_CHANGE_LETTER, 21, IDS_LINK_CHANGE_LETTER_AND_PATHS},
    {{ID_PARTITION_FORMAT, ID_LOGICAL_FORMAT, ID_VOLUME_FORMAT}, mask::Format, IDS_LINK_FORMAT, 20, 0},
    {{ID_PARTITION_RESIZE, ID_LOGICAL_RESIZE}, mask::Resize, IDS_LINK_RESIZE_OR_MOVE, 22, 0},
    {{ID_VOLUME_EXTEND}, mask::ExtendVolume, IDS_LINK_EXTEND_VOLUME, 2, 0},
    {{ID_VOLUME_RESIZE}, mask::ResizeVolume2, IDS_LINK_RESIZE_VOLUME, 22, 0},
    {{ID_VOLUME_REACTIVATE}, mask::RestartVolume, IDS_LINK_REACTIVATE_VOLUME, 3, 0},
    {{ID_VOLUME_ADD_MIRROR}, mask::AddMirror, IDS_LINK_ADD_MIRROR, 1, 0},
    {{ID_MIRROR_BREAK}, mask::BreakMirror, IDS_LINK_BREAK_MIRROR, 29, 0},
    {{ID_MIRROR_REMOVE}, mask::RemoveMirror, IDS_LINK_REMOVE_MIRROR, 30, 0},
    {{ID_PARTITION_WIPE, ID_LOGICAL_WIPE, ID_VOLUME_WIPE}, mask::WipePartition, IDS_LINK_WIPE_PARTITION, 27, 0},
    {{ID_WIPE_FREE_SPACE, ID_PARTITION_WIPE_FREE_SPACE, ID_VOLUME_WIPE_FREE_SPACE},
     mask::WipeFreeSpace, IDS_LINK_WIPE_FREE_SPACE, 25, 0},
    {{ID_PARTITION_EXPLORE, ID_LOGICAL_EXPLORE, ID_VOLUME_EXPLORE, ID_OPTICAL_EXPLORE},
     mask::Explore, IDS_LINK_EXPLORE, kNoImage, 0},
    {{ID_NEW_PARTITION, ID_NEW_LOGICAL_DRIVE}, mask::NewPartition, IDS_LINK_NEW_PARTITION, 18, 0},
    {{ID_NEW_SIMPLE_VOLUME}, mask::NewSimpleVolume, IDS_LINK_NEW_SIMPLE_VOLUME, 8, 0},
    {{ID_NEW_SPANNED_VOLUME}, mask::NewSpannedVolume, IDS_LINK_NEW_SPANNED_VOLUME, 10, 0},
    {{ID_NEW_STRIPED_VOLUME}, mask::NewStripedVolume, IDS_LINK_NEW_STRIPED_VOLUME, 9, 0},
    {{ID_NEW_MIRRORED_VOLUME}, mask::NewMirroredVolume, IDS_LINK_NEW_MIRRORED_VOLUME, 28, 0},
    {{ID_NEW_RAID5_VOLUME}, mask::NewRaid5Volume, IDS_LINK_NEW_RAID5_VOLUME, 9, 0},
    {{ID_UNALLOCATED_WIPE, ID_FREE_SPACE_WIPE, ID_DYNAMIC_UNALLOCATED_WIPE},
     mask::WipeRegion, IDS_LINK_WIPE_UNALLOCATED, 27, 0},
    {{ID_PARTITION_TO_LOGICAL}, mask::PrimaryToLogical, IDS_LINK_TO_LOGICAL, kNoImage, 0},
    {{ID_LOGICAL_TO_PRIMARY}, mask::LogicalToPrimary, IDS_LINK_TO_PRIMARY, kNoImage, 0},
    {{ID_DISK_REMOVE_MISSING}, mask::EraseFromDatabase, IDS_LINK_REMOVE_MISSING_DISK, 12, 0},
    {{ID_DISK_RECONNECT}, mask::Reconnect, IDS_LINK_RECONNECT_DISK, 11, 0},
    {{ID_DISK_IMPORT_FOREIGN}, mask::Import, IDS_LINK_IMPORT_FOREIGN_DISK, 7, 0},
    {{ID_DISK_WIPE, ID_DYNAMIC_DISK_WIPE, ID_RAW_DISK_WIPE}, mask::WipeDisk, IDS_LINK_WIPE_DISK, 27, 0},
    {{ID_DISK_TO_BASIC}, mask::ToBasic, IDS_LINK_TO_BASIC, 4, 0},
    {{ID_DISK_TO_DYNAMIC}, mask::ToDynamic, IDS_LINK_TO_DYNAMIC, 5, 0},
    {{ID_DISK_TO_MBR, ID_DYNAMIC_DISK_TO_MBR}, mask::ToMbr, IDS_LINK_TO_MBR, 6, 0},
    {{ID_DISK_TO_GPT, ID_DYNAMIC_DISK_TO_GPT}, mask::ToGpt, IDS_LINK_TO_GPT, 13, 0},
    {{ID_DISK_INIT_BASIC_MBR}, mask::InitBasicMbr, IDS_LINK_INIT_BASIC_MBR, 4, 0},
    {{ID_DISK_INIT_BASIC_GPT}, mask::InitBasicGpt, IDS_LINK_INIT_BASIC_GPT, 4, 0},
    {{ID_DISK_INIT_DYNAMIC_MBR}, mask::InitDynamicMbr, IDS_LINK_INIT_DYNAMIC_MBR, 5, 0},
    {{ID_DISK_INIT_DYNAMIC_GPT}, mask::InitDynamicGpt, IDS_LINK_INIT_DYNAMIC_GPT, 5, 0},
    {{ID_OPTICAL_EJECT}, mask::Eject, IDS_LINK_EJECT, 14, 0},
    // One properties link for both: a click shows the drive's, then the spaces'.
    {{ID_DISK_PROPERTIES, ID_BASIC_DISK_PROPERTIES, ID_DYNAMIC_DISK_PROPERTIES, ID_OPTICAL_PROPERTIES},
     mask::DriveProperties, IDS_LINK_PROPERTIES, 19, 0},
    {{ID_PARTITION_PROPERTIES, ID_LOGICAL_PROPERTIES, ID_VOLUME_PROPERTIES, ID_MIRROR_PROPERTIES},
     mask::VolumeProperties, IDS_LINK_PROPERTIES, 19, 0},
    {{ID_CANCEL_OPERATIONS}, mask::Cancel, IDS_LINK_CANCEL_OPERATIONS, 32, 0},
    // The program's own: the engine's rescan, loading the map and the view option.
    {{ID_RESCAN_DISKS}, mask::Rescan, IDS_LINK_RESCAN_DISKS, 16, 0},
    {{ID_LOAD_DISK_MAP}, mask::EngineReady, IDS_LINK_LOAD_DISK_MAP, kNoImage, 0},
    {{ID_VIEW_DETAILED_BLOCKS}, 0, 0, kNoImage, 0},
};
// clang-format on

} // namespace

// The range points into kRows itself and copies nothing. The array has static storage, so the two
// pointers stay valid for the program's whole run.
CommandRows AllCommandRows() { return {std::begin(kRows), std::end(kRows)}; }

bool RowHoldsId(const CommandRow& row, UINT commandId)
{
    // A row lists fewer than four ids followed by a 0, or fills all four slots. In the second case
    // nothing ends the list, and the loop stops after the fixed fourth element.
    for (UINT candidate : row.ids) {
        // Ids after the first 0 are never read. A 0 therefore never matches, and gaps in a row's
        // list hide the ids that follow them.
        if (candidate == 0)
            break;
        if (candidate == commandId)
            return true;
    }
    return false;
}

const CommandRow* FindCommandRow(UINT commandId)
{
    // 0 only ends a row's id list and names no command. Answering null here skips a scan that
    // could not match anyway.
    if (commandId == 0)
        return nullptr;
    // Rows are tried in table order and the first match wins. If an id ever sat in two rows, the
    // earlier row's mask and link would decide it.
    for (const CommandRow& row : kRows) {
        if (RowHoldsId(row, commandId))
            return &row;
    }
    return nullptr;
}

DWORD CommandMaskForId(UINT commandId)
{
    const CommandRow* row = FindCommandRow(commandId);
    // A 0 here means either an unknown id or an always-enabled row such as
    // ID_VIEW_DETAILED_BLOCKS. Callers that must tell these apart use FindCommandRow.
    return row != nullptr ? row->mask : 0;
}

} // namespace hvdv
