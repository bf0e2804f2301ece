// The resource library as the program uses it: every id the program loads exists with the
// right type, and every text used as a format takes exactly the arguments its caller passes
// (a wrong conversion in the library would crash the program when it formats the text).
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>
#include "FormatSignature.h"
#include "QuonrsLibraryFixture.h"
#include "QuonrsIds.h"

namespace {


// Pairs a string id with the argument letters its caller supplies.
// EveryStringExistsWithTheCallersArguments compares these letters with FormatSignature of the
// loaded text, so "" requires a text with no conversions other than "%%", and "sd" requires
// exactly a string and then a 32-bit integer.
struct StringUse {
    // Either a name from QuonrsIds.h or a raw number for the toolkit's own texts, which start at
    // 9100.
    UINT id;
    const wchar_t* args; // FormatSignature of what the caller passes; "" for a plain text
};

// Every string the program loads from the library, with the arguments of its caller.
// Grouped by use, several to a line, as a table reads.
// clang-format off
const StringUse kStrings[] = {
    {AFX_IDS_APP_TITLE, L""}, {IDR_MAINFRAME, L""},
    // report columns
    {IDS_COLUMN_NAME, L""}, {IDS_COLUMN_LAYOUT, L""}, {IDS_COLUMN_DISK_TYPE, L""}, {IDS_COLUMN_FILE_SYSTEM, L""},
    {IDS_COLUMN_STATUS, L""}, {IDS_COLUMN_SIZE, L""}, {IDS_COLUMN_FREE, L""}, {IDS_COLUMN_FREE_SHARE, L""},
    {IDS_COLUMN_DRIVE, L""},
    // file systems and cluster sizes
    {IDS_NTFS, L""}, {IDS_FAT, L""}, {IDS_FAT32, L""}, {IDS_CLUSTER_DEFAULT, L""}, {IDS_CLUSTER_512, L""},
    {IDS_CLUSTER_1024, L""}, {IDS_CLUSTER_2048, L""}, {IDS_CLUSTER_4096, L""},
    {IDS_CLUSTER_8192, L""}, {IDS_CLUSTER_16K, L""}, {IDS_CLUSTER_32K, L""}, {IDS_CLUSTER_64K, L""},
    // start-up, help, frame
    {IDS_HELP_NOT_STARTED, L""}, {IDS_HELP_TOPIC, L""}, {IDS_HELP_NAME, L""}, {IDS_PROGRAM_NOT_READY, L""},
    {IDS_MAIN_WINDOW_NOT_LOADED, L""}, {IDS_ADMIN_RIGHTS_NEEDED, L""}, {IDS_CLOSE_WHILE_PENDING, L""},
    {IDS_WAITING_FOR_ENGINE, L""}, {IDS_ENGINE_START_TIMEOUT, L""},
    // message boxes: captions and the composition formats
    {IDS_CAPTION_ERROR, L""}, {IDS_CAPTION_WARNING, L""}, {IDS_CAPTION_INFORMATION, L""}, {IDS_ERROR_BODY, L"s"},
    {IDS_ERROR_WITH_DETAILS, L"ss"}, {IDS_OPERATION_FAILED_DETAILS, L"s"}, {IDS_OPERATION_FAILED_NO_DETAILS, L""},
    // engine status, operation and result codes
    {IDS_ENGINE_NOT_READY, L""}, {IDS_ENGINE_CANNOT_OPEN_DEVICE, L""}, {IDS_DEVICE_IN_USE, L""},
    {IDS_LAYOUT_CHANGED, L""}, {IDS_ENGINE_OUT_OF_MEMORY, L""}, {IDS_STATUS_CANCELLED, L""},
    {IDS_FINISHED_WITH_WARNINGS, L""}, {IDS_ENGINE_LOST_DISK_SERVICE, L""}, {IDS_ENGINE_UNEXPECTED_ERROR, L""},
    {IDS_ENGINE_NO_ACCESS, L""}, {IDS_CANNOT_MAKE_ACTIVE, L""}, {IDS_PARTITION_NOT_CREATED, L""},
    {IDS_PARTITION_NOT_DELETED, L""}, {IDS_DISK_NOT_CONVERTED, L""}, {IDS_PARTITION_NOT_FORMATTED, L""},
    {IDS_CHECK_RESIZED_FILE_SYSTEM, L""}, {IDS_PARTITION_RESIZED, L""}, {IDS_PARTITION_NOT_RESIZED, L""},
    {IDS_RESULT_SUCCESS, L""}, {IDS_RESULT_INVALID_ARGUMENT, L""}, {IDS_RESULT_NOT_ENOUGH_SPACE, L""},
    {IDS_RESULT_OVERLAP, L""}, {IDS_RESULT_IN_USE, L""}, {IDS_RESULT_NO_FREE_LETTER, L""},
    {IDS_RESULT_LETTER_IN_USE, L""}, {IDS_RESULT_NOT_SUPPORTED, L""}, {IDS_RESULT_CANCELLED, L""},
    {IDS_RESULT_NO_LONGER_EXISTS, L""}, {IDS_RESULT_FOUR_PRIMARIES, L""}, {IDS_RESULT_UNKNOWN_WIPE_METHOD, L""},
    {IDS_RESULT_FILE_SYSTEM_NOT_SUPPORTED, L""}, {IDS_RESULT_NOT_HEALTHY, L""}, {IDS_RESULT_BELOW_SMALLEST_SIZE, L""},
    {IDS_RESULT_DISK_SERVICE_REFUSED, L""}, {IDS_RESULT_DATABASE_FULL, L""}, {IDS_RESULT_WRITE_PROTECTED, L""},
    {IDS_RESULT_NOT_INITIALIZED, L""}, {IDS_RESULT_DISK_KIND_NOT_SUPPORTED, L""},
    {IDS_RESULT_BOOT_CONFIGURATION, L""}, {IDS_RESULT_EXTENDED_EXISTS, L""}, {IDS_RESULT_STILL_HOLDS_PARTITIONS, L""},
    {IDS_RESULT_MIRROR_NOT_SYNCHRONIZED, L""},
    {IDS_ENGINE_NOT_INITIALIZED, L""}, {IDS_ENGINE_NO_DISKS, L""}, {IDS_ENGINE_LICENSE_INVALID, L""},
    {IDS_ENGINE_WINDOWS_NOT_SUPPORTED, L""}, {IDS_ENGINE_BUSY, L""}, {IDS_ENGINE_STOPPED, L""},
    {IDS_ENGINE_COMPONENT_MISSING, L""},
    // task-panel details
    {IDS_DETAILS_FILE_SYSTEM, L"s"}, {IDS_DETAILS_SIZE, L"s"}, {IDS_DETAILS_FREE_SPACE, L"s"},
    {IDS_DETAILS_DRIVE_SIZE, L"s"}, {IDS_DETAILS_TYPE, L"s"}, {IDS_DETAILS_STATUS, L"s"},
    // size units
    {IDS_UNIT_BYTES, L""}, {IDS_UNIT_KB, L""}, {IDS_UNIT_MB, L""}, {IDS_UNIT_GB, L""}, {IDS_UNIT_TB, L""},
    // drive rows
    {IDS_UNALLOCATED, L""}, {IDS_FREE_SPACE, L""}, {IDS_DISK_NUMBER, L"d"}, {IDS_CD_DVD_NUMBER, L"d"},
    {IDS_BASIC, L""}, {IDS_DYNAMIC, L""}, {IDS_CD_DRIVE, L""}, {IDS_CD_DRIVE_LETTER, L"c"},
    {IDS_DVD_DRIVE_LETTER, L"c"}, {IDS_DVD_DRIVE, L""}, {IDS_NOT_INITIALIZED, L""},
    {IDS_ROLE_PRIMARY_PARTITION, L""}, {IDS_ROLE_LOGICAL_DRIVE, L""}, {IDS_ROLE_BOOT_FILES, L""},
    {IDS_ROLE_ACTIVE, L""}, {IDS_ROLE_WINDOWS_FOLDER, L""}, {IDS_ROLE_PAGE_FILE, L""},
    {IDS_STATE_NO_MEDIA, L""}, {IDS_STATE_HEALTHY, L""}, {IDS_STATE_FAILED, L""}, {IDS_STATE_OFFLINE, L""},
    {IDS_STATE_ONLINE, L""}, {IDS_STATE_UNKNOWN, L""}, {IDS_STATE_CHANGING_LAYOUT, L""},
    {IDS_STATE_FOREIGN_DETAIL, L""}, {IDS_STATE_FOREIGN_NOTE, L""}, {IDS_STATE_NOT_CONVERTIBLE_NOTE, L""},
    {IDS_STATE_UNREADABLE_NOTE, L""}, {IDS_STATE_MISSING_NOTE, L""},
    {IDS_STATE_NO_MEDIUM_DETAIL, L""}, {IDS_STATE_INITIALIZING_DETAIL, L""}, {IDS_STATE_FAILED_DETAIL, L""},
    {IDS_STATE_OFFLINE_DETAIL, L""}, {IDS_STATE_ONLINE_DETAIL, L""}, {IDS_STATE_CHANGING_LAYOUT_DETAIL, L""},
    {IDS_STATE_UNKNOWN_DETAIL, L""}, {IDS_STATE_INITIALIZING, L""},
    {IDS_WORD_BETWEEN, L""}, {IDS_WORD_AND, L""}, {IDS_WORD_GAP, L""}, {IDS_WORD_PARTITION_LAYOUT, L""},
    {IDS_KIND_SIMPLE, L""}, {IDS_KIND_STRIPED_VOLUME, L""}, {IDS_KIND_SPANNED_VOLUME, L""},
    {IDS_KIND_MIRRORED_VOLUME, L""}, {IDS_KIND_RAID5_VOLUME, L""}, {IDS_KIND_UNKNOWN, L""},
    {IDS_DRIVE_KIND_UNKNOWN, L""},
    // progress and busy texts (percent as int)
    {IDS_BUSY_NEIGHBOUR_RESIZED, L""}, {IDS_PROGRESS_FORMATTING, L"d"}, {IDS_PROGRESS_QUICK_FORMAT, L""},
    {IDS_PROGRESS_CANCELLING, L""}, {IDS_PROGRESS_WIPING, L"d"}, {IDS_PROGRESS_WIPING_FREE_SPACE, L"d"},
    {IDS_PROGRESS_RESIZING, L"d"}, {IDS_PROGRESS_WAITING_FOR_FORMAT, L""},
    {IDS_PROGRESS_DEFRAGMENTING, L"d"}, {IDS_BUSY, L""}, {IDS_BUSY_WITH_OPERATION, L""},
    // bus types, addresses, SMART
    {IDS_BUS_UNKNOWN, L""}, {IDS_BUS_SCSI, L""}, {IDS_BUS_ATAPI, L""}, {IDS_BUS_ATA, L""}, {IDS_BUS_1394, L""},
    {IDS_BUS_SSA, L""}, {IDS_BUS_FIBRE, L""}, {IDS_BUS_USB, L""},
    {IDS_BUS_RAID, L""}, {IDS_BUS_ISCSI, L""}, {IDS_BUS_SAS, L""}, {IDS_BUS_SATA, L""}, {IDS_BUS_SD, L""},
    {IDS_BUS_MMC, L""}, {IDS_BUS_OTHER, L""},
    {IDS_ADDRESS_PORT_TARGET_LUN, L"ddd"}, {IDS_ATA_CHANNEL, L""}, {IDS_FIBRE_CHANNEL_ADDRESS, L""},
    {IDS_ADDRESS_CHANNEL_BUS_TARGET_LUN, L"dddd"}, {IDS_ADDRESS_BUS_TARGET_LUN, L"ddd"}, {IDS_SMART_STATUS, L"dddd"},
    {IDS_FAILURE_PREDICTED_WARNING, L""},
    {IDS_OPTICAL_DRIVE, L""}, {IDS_OPTICAL_DEVICE_CAPTION, L""}, {IDS_HARD_DISK, L""}, {IDS_DISK_DEVICE_CAPTION, L""},
    // volume details
    {IDS_VOLUME_FILE_SYSTEM, L"s"}, {IDS_VOLUME_FREE_SPACE, L"ss"}, {IDS_VOLUME_SECTOR_SIZE, L"s"},
    {IDS_VOLUME_CLUSTER_SIZE, L"s"}, {IDS_NTFS_FILE_RECORD_SIZE, L"s"}, {IDS_NTFS_MFT_ZONE, L"s"},
    {IDS_NTFS_MFT_OFFSETS, L"ss"}, {IDS_NTFS_TOTAL, L"ss"},
    {IDS_NTFS_VERSION, L"dd"}, {IDS_FAT_TABLE_SIZE, L"s"}, {IDS_FAT_ROOT_DIRECTORY, L"s"}, {IDS_FAT_TABLE_OFFSETS, L"ss"},
    {IDS_FAT_TOTAL, L"ss"}, {IDS_FAT_TYPE, L"s"},
    // questions and warnings
    {IDS_CONFIRM_RESIZE, L""}, {IDS_CONFIRM_WIPE_BOOT_DISK, L""}, {IDS_VOLUME_IN_USE_RETRY, L""},
    {IDS_CONFIRM_DELETE, L""}, {IDS_DRIVE_BUSY, L""}, {IDS_CONFIRM_DELETE_EXTENDED, L""},
    {IDS_SECTOR_UNREADABLE, L""}, {IDS_CONFIRM_BOOT_PARTITION, L""}, {IDS_CONFIRM_WIPE, L""},
    {IDS_CONFIRM_FORMAT_VOLUME, L"ssss"}, {IDS_CONFIRM_FORMAT_RAW, L"ss"}, {IDS_WIPE_NOTE_VOLUME, L"ss"},
    {IDS_WIPE_NOTE_PARTITION, L"ss"}, {IDS_WIPE_NOTE_FREE_SPACE, L"ss"}, {IDS_WIPE_NOTE_UNALLOCATED, L"ss"},
    {IDS_WIPE_NOTE_DISK, L"ss"}, {IDS_SPACE_ON_DISK, L"ss"}, {IDS_NAME_PARTITION_ON, L"s"},
    {IDS_NAME_LOGICAL_DRIVE_ON, L"s"}, {IDS_NAME_VOLUME_ON, L"s"}, {IDS_DISK_NUMBERS, L"sd"},
    {IDS_WIPE_NOTE_SPACE, L"ss"}, {IDS_WIPE_NOTE_SPACE_FREE, L"ss"}, {IDS_CONFIRM_WIPE_NAMED, L"s"},
    {IDS_CONFIRM_DELETE_PARTITION, L"ss"}, {IDS_CONFIRM_DELETE_LOGICAL_DRIVE, L"ss"},
    {IDS_CONFIRM_DELETE_VOLUME, L"ss"}, {IDS_PARTITION_SIZE_RANGE, L"ss"}, {IDS_GPT_PARTITION_DESCRIPTION, L""},
    {IDS_NO_FREE_DRIVE_LETTER_VOLUME, L""}, {IDS_SIMPLE_VOLUME_CAPTION, L""}, {IDS_SIMPLE_VOLUME_WELCOME, L""},
    {IDS_SIMPLE_VOLUME_INTRO, L""}, {IDS_SIMPLE_VOLUME_CHOICES, L""}, {IDS_SIMPLE_VOLUME_SIZE_TITLE, L""},
    {IDS_SIMPLE_VOLUME_SIZE_LABEL, L""}, {IDS_SIMPLE_VOLUME_FORMAT_TITLE, L""}, {IDS_SIMPLE_VOLUME_DO_NOT_FORMAT, L""},
    {IDS_SIMPLE_VOLUME_FORMAT_WITH, L""}, {IDS_SIMPLE_VOLUME_SUMMARY_TITLE, L""}, {IDS_SIMPLE_VOLUME_FINISH, L""},
    {IDS_CONFIRM_REMOVE_MIRROR, L"sss"}, {IDS_REMOVE_MIRROR_ONLY_COPY, L"sss"},
    {IDS_DELETE_LOSES_READABLE_COPY, L"ss"},
    {IDS_STATE_FAILED_REDUNDANCY, L""}, {IDS_DELETE_LOSES_READABLE_MEMBERS, L"ss"},
    {IDS_MIRROR_DISK_HEALTHY, L""},
    {IDS_MIRROR_DISK_MISSING, L""}, {IDS_MIRROR_DISK_FAILED, L""}, {IDS_MIRROR_DISK_FAILING, L""},
    {IDS_MIRROR_KEPT_ON_MISSING, L"s"}, {IDS_MIRROR_KEPT_ON_FAILED, L"s"}, {IDS_MIRROR_KEPT_ON_FAILING, L"s"},
    {IDS_NEW_PARTITION_NOT_FOUND, L""}, {IDS_NEW_VOLUME_NOT_FOUND, L""}, {IDS_MENU_TARGET_GONE, L""},
    {IDS_MENU_TARGET_REFUSED, L""}, {IDS_CLOSE_WHILE_OPERATION, L"ss"}, {IDS_CLOSE_WAITING, L"ss"},
    {IDS_CLOSE_WAITING_PERCENT, L"ssd"}, {IDS_DISK_NUMBER_MODEL, L"ds"},
    {IDS_OPERATION_RESIZE, L""}, {IDS_OPERATION_TO_LOGICAL, L""}, {IDS_OPERATION_TO_PRIMARY, L""},
    {IDS_OPERATION_TO_BASIC, L""}, {IDS_OPERATION_TO_DYNAMIC, L""}, {IDS_OPERATION_TO_MBR, L""},
    {IDS_OPERATION_TO_GPT, L""},
    {IDS_CONFIRM_DELETE_STARTING, L"ss"}, {IDS_CONFIRM_FORMAT_STARTING, L"ss"}, {IDS_CONFIRM_WIPE_STARTING, L"ss"},
    {IDS_CONFIRM_TO_LOGICAL_STARTING, L"ss"}, {IDS_CONFIRM_WIPE_STARTING_DISK, L"ss"},
    {IDS_CONFIRM_DYNAMIC_SYSTEM_DISK, L"ss"}, {IDS_CONFIRM_BREAK_MIRROR_NAMED, L"s"},
    {IDS_CONFIRM_RESIZE_NAMED, L"sss"}, {IDS_WIPE_VOLUME_IN_USE, L"s"}, {IDS_RESIZE_START_RANGE, L"ss"},
    {IDS_FORMAT_VOLUME_IN_USE, L""}, {IDS_FORMAT_NO_RIGHTS, L""}, {IDS_FORMAT_FILE_SYSTEM_NOT_SUPPORTED, L""},
    {IDS_FORMAT_CLUSTER_TOO_SMALL, L""}, {IDS_FORMAT_VOLUME_TOO_BIG, L""}, {IDS_RESCUE_NO_DISK_SERVICE, L""},
    {IDS_RESCUE_DISK_SERVICE_SILENT, L""}, {IDS_RESIZE_KEEPS_SIZE, L"s"}, {IDS_RESIZE_NOT_SMALLER, L"ss"},
    {IDS_WIPE_STOPPED_DISK, L"s"}, {IDS_WIPE_STOPPED_SPACE, L"s"}, {IDS_RESIZE_MOVE_FOR_SIZE, L"ssss"},
    {IDS_RESIZE_START_STAYS, L"ss"}, {IDS_VOLUME_MEMBER_NO_ROOM, L"dss"},
    {IDS_MIRROR_KEPT_OUT_OF_DATE, L"s"}, {IDS_CONFIRM_REMOVE_CURRENT_COPY, L"ssssss"},
    {IDS_REMOVE_CURRENT_COPY_RECONNECT, L"s"}, {IDS_REMOVE_CURRENT_COPY_WORKS_AGAIN, L"s"},
    {IDS_REMOVE_MIRROR_ONLY_CURRENT_COPY, L"ssss"}, {IDS_WIPE_DISK_KEPT_AWAY, L"ss"},
    {IDS_WIPE_NOTE_MEMBER_NOT_WRITTEN, L"ss"},
    {IDS_CONFIRM_MOVE_NAMED, L"ssss"}, {IDS_CONFIRM_MOVE_RESIZE_NAMED, L"sssss"}, {IDS_LETTERS_PARTLY_DONE, L"sss"},
    {IDS_LETTERS_NOTHING_DONE, L""}, {IDS_LETTERS_DONE_LABEL, L"s"}, {IDS_LETTERS_DONE_LETTER, L"c"},
    {IDS_LETTERS_DONE_NO_LETTER, L""}, {IDS_LETTERS_DONE_PATH_REMOVED, L"s"}, {IDS_LETTERS_DONE_PATH_ADDED, L"s"},
    {IDS_LETTERS_PATH_NOT_ADDED, L"ss"}, {IDS_LETTERS_PATH_NOT_REMOVED, L"ss"}, {IDS_LETTERS_PATH_NOT_TRIED, L"s"},
    {IDS_PATH_REASON_NOT_NTFS, L"c"}, {IDS_PATH_REASON_TAKEN, L""}, {IDS_PATH_REASON_INVALID, L""},
    {IDS_PATH_REASON_NOT_MOUNTED, L""}, {IDS_PATH_REASON_BUSY, L""}, {IDS_PATH_REASON_CODE, L"d"},
    {IDS_CONFIRM_FORMAT_UNKNOWN_FS, L"ss"}, {IDS_DELETE_UNKNOWN_FS, L"s"}, {IDS_CONFIRM_DELETE_EMPTY_EXTENDED, L"ss"},
    {IDS_STATE_MISSING, L""}, {IDS_STATE_MISSING_DETAIL, L""}, {IDS_MEMBER_DISK_OFFLINE, L""},
    {IDS_VOLUME_UNREADABLE_MEMBER_AWAY, L"sss"}, {IDS_VOLUME_UNREADABLE_MEMBER_FAILED, L"ss"},
    {IDS_VOLUME_UNREADABLE_MEMBER_GONE, L""}, {IDS_REFUSED_MEMBER_FAILED, L"ss"},
    {IDS_DELETE_LOSES_CURRENT_COPY, L"ssss"}, {IDS_MEMBER_RESYNCHRONISING, L""}, {IDS_WIPE_FAILED_DISK, L"s"},
    {IDS_WIPE_FAILED_SPACE, L"s"},
    {IDS_MEMBER_OUT_OF_DATE, L""}, {IDS_VOLUME_UNREADABLE_MEMBER_OUT_OF_DATE, L"s"}, {IDS_REFUSED_MEMBER_OUT_OF_DATE, L"ss"},
    {IDS_REFUSED_MEMBER_OUT_OF_DATE_WAITS, L"sss"}, {IDS_VOLUME_MEMBER_OUT_OF_DATE, L"s"},
    {IDS_VOLUME_UNREADABLE, L""}, {IDS_VOLUME_UNREADABLE_MEMBER_MISSING, L"ss"},
    {IDS_VOLUME_UNREADABLE_MEMBER_OUT_OF_DATE_WAITS, L"ss"}, {IDS_REFUSED_DELETE_DISK_OFFLINE, L"sss"},
    {IDS_DELETE_MISSING_DATA_LOST, L"ss"}, {IDS_DELETE_MISSING_FILE_SYSTEM_LOST, L"sss"},
    {IDS_DELETE_WIPED_OVER, L"s"},
    // task-panel groups and links (link captions are plain texts)
    {IDS_GROUP_COMMANDS, L""}, {IDS_GROUP_DETAILS, L""}, {IDS_GROUP_DISK_ENGINE, L""},
    {IDS_LINK_CANCEL_OPERATIONS, L""}, {IDS_LINK_RESCAN_DISKS, L""}, {IDS_LINK_LOAD_DISK_MAP, L""},
    {IDS_LINK_REMOVE_MISSING_DISK, L""}, {IDS_LINK_RECONNECT_DISK, L""},
    {IDS_LINK_IMPORT_FOREIGN_DISK, L""}, {IDS_LINK_WIPE_DISK, L""}, {IDS_LINK_TO_BASIC, L""},
    {IDS_LINK_TO_DYNAMIC, L""}, {IDS_LINK_TO_MBR, L""}, {IDS_LINK_TO_GPT, L""}, {IDS_LINK_EJECT, L""},
    {IDS_LINK_PROPERTIES, L""},
    {IDS_LINK_INIT_BASIC_MBR, L""}, {IDS_LINK_INIT_BASIC_GPT, L""}, {IDS_LINK_INIT_DYNAMIC_MBR, L""},
    {IDS_LINK_INIT_DYNAMIC_GPT, L""}, {IDS_LINK_WIPE_UNALLOCATED, L""}, {IDS_LINK_NEW_PARTITION, L""},
    {IDS_LINK_NEW_SIMPLE_VOLUME, L""}, {IDS_LINK_NEW_STRIPED_VOLUME, L""},
    {IDS_LINK_NEW_SPANNED_VOLUME, L""}, {IDS_LINK_NEW_MIRRORED_VOLUME, L""}, {IDS_LINK_NEW_RAID5_VOLUME, L""},
    {IDS_LINK_TO_LOGICAL, L""}, {IDS_LINK_TO_PRIMARY, L""}, {IDS_LINK_EXPLORE, L""}, {IDS_LINK_EXTEND_VOLUME, L""},
    {IDS_LINK_RESIZE_VOLUME, L""},
    {IDS_LINK_REACTIVATE_VOLUME, L""}, {IDS_LINK_DELETE, L""}, {IDS_LINK_CHANGE_LETTER_AND_PATHS, L""},
    {IDS_LINK_CHANGE_LETTER, L""}, {IDS_LINK_FORMAT, L""}, {IDS_LINK_RESIZE_OR_MOVE, L""},
    {IDS_LINK_WIPE_FREE_SPACE, L""}, {IDS_LINK_WIPE_PARTITION, L""},
    {IDS_LINK_SET_ACTIVE, L""}, {IDS_LINK_ADD_MIRROR, L""}, {IDS_LINK_BREAK_MIRROR, L""},
    {IDS_LINK_REMOVE_MIRROR, L""}, {IDS_GROUP_PARTITION, L""}, {IDS_SELECTED_DRIVE_MENU, L""},
    {IDS_CATEGORY_NEW_MENU, L""}, {IDS_CATEGORY_ALL_COMMANDS, L""}, {IDS_CATEGORY_BUILT_IN_MENUS, L""},
    // customize sheet
    {9160, L""}, {9161, L""}, {9163, L"d"}, {9164, L""}, {9165, L""}, {9166, L"s"}, {9167, L""}, {9168, L"s"},
    {9170, L""}, {9179, L""}, {9180, L""}, {9181, L""}, {9182, L""}, {9183, L""}, {9184, L""},
    {9173, L"s"}, {9177, L"s"},
    // workspace actions of the window menu
    {9155, L""}, {9156, L""}, {9157, L""}, {9158, L""},
    // button-image editor: tools, import filter, palette colours
    {9135, L""}, {9136, L""}, {9137, L""}, {9138, L""}, {9139, L""}, {9140, L""}, {9141, L""}, {9142, L""},
    {9143, L""}, {9144, L""}, {9145, L""}, {9146, L""}, {9178, L""},
    {9186, L""}, {9191, L""}, {9194, L""}, {9196, L""}, {9197, L""}, {9198, L""}, {9199, L""}, {9201, L""},
    {9202, L""}, {9208, L""}, {9210, L""}, {9212, L""}, {9213, L""}, {9214, L""}, {9217, L""}, {9225, L""},
    // new-partition wizard
    {IDS_NEW_PARTITION_WIZARD, L""}, {IDS_PRIMARY_DESCRIPTION, L""}, {IDS_EXTENDED_DESCRIPTION, L""},
    {IDS_LOGICAL_DESCRIPTION, L""}, {IDS_SUMMARY_NEW_PARTITION, L""}, {IDS_SUMMARY_PARTITION_TYPE, L""},
    {IDS_SUMMARY_SIZE, L""}, {IDS_SUMMARY_DRIVE_LETTER, L""},
    {IDS_SUMMARY_FILE_SYSTEM, L""}, {IDS_SUMMARY_CLUSTER_SIZE, L""}, {IDS_SUMMARY_VOLUME_LABEL, L""},
    {IDS_SUMMARY_QUICK_FORMAT, L""}, {IDS_SUMMARY_COMPRESSION, L""}, {IDS_YES, L""}, {IDS_NO, L""},
    {IDS_TYPE_PRIMARY_PARTITION, L""},
    {IDS_TYPE_EXTENDED_PARTITION, L""}, {IDS_TYPE_LOGICAL_DRIVE, L""}, {IDS_LABEL_NEW_VOLUME, L""},
    {IDS_LABEL_NEW_DRIVE, L""}, {IDS_LABEL_LOCAL_DISK, L""}, {IDS_PARTITION_TABLE_FULL, L""},
    {IDS_SIZE_OUT_OF_RANGE, L""},
    // create-volume wizard
    {IDS_VOLUME_WIZARD, L""}, {IDS_NEW_SPANNED_VOLUME, L""}, {IDS_NEW_STRIPED_VOLUME, L""},
    {IDS_NEW_MIRRORED_VOLUME, L""}, {IDS_NEW_RAID5_VOLUME, L""}, {IDS_DISK_LINE, L"ds"},
    {IDS_SUMMARY_CHOSEN_SETTINGS, L""}, {IDS_SUMMARY_DISKS, L""},
    {IDS_SUMMARY_VOLUME_SIZE, L"f"}, {IDS_SUMMARY_DISK_NUMBER, L"d"}, {IDS_SPANNED_NOTE, L""},
    {IDS_SPANNED_INTRO, L""}, {IDS_SPANNED_DETAILS, L""}, {IDS_SPANNED_TITLE, L""}, {IDS_STRIPED_NOTE, L""},
    {IDS_STRIPED_INTRO, L""},
    {IDS_STRIPED_DETAILS, L""}, {IDS_CHOOSE_DISKS_NEXT, L""}, {IDS_STRIPED_TITLE, L""},
    {IDS_RESIZE_VOLUME_TITLE, L""}, {IDS_RESIZE_VOLUME_INTRO, L""}, {IDS_RESIZE_VOLUME_DETAILS, L""},
    {IDS_RESIZE_VOLUME_NOTE, L""}, {IDS_EXTEND_VOLUME_TITLE, L""},
    {IDS_EXTEND_VOLUME_INTRO, L""}, {IDS_EXTEND_VOLUME_DETAILS, L""}, {IDS_EXTEND_VOLUME_NOTE, L""},
    {IDS_MIRRORED_INTRO, L""}, {IDS_MIRRORED_DETAILS, L""}, {IDS_MIRRORED_TITLE, L""}, {IDS_MIRRORED_NOTE, L""},
    {IDS_RAID5_DETAILS, L""},
    {IDS_RAID5_INTRO, L""}, {IDS_RAID5_TITLE, L""}, {IDS_RAID5_NOTE, L""},
    // dialogs
    {IDS_RESIZE_DESCRIPTION, L""}, {IDS_CHANGE_LETTER_OF, L"c"}, {IDS_CHOOSE_MIRROR_DISK, L""},
    {IDS_ADD_MIRROR_CAPTION, L""}, {IDS_DEFRAGMENT_ADVICE, L""}, {IDS_NO_DRIVE_LETTER, L""},
    {IDS_CHOOSE_MOUNT_FOLDER, L""},
    {IDS_WIPE_FAST, L""}, {IDS_WIPE_RANDOM, L""}, {IDS_WIPE_DOD, L""}, {IDS_WIPE_DOD_ECE, L""},
    {IDS_WIPE_GUTMANN, L""}, {IDS_WIPE_SCHNEIER, L""},
    {IDS_WIPE_FAST_DESCRIPTION, L""}, {IDS_WIPE_RANDOM_DESCRIPTION, L""}, {IDS_WIPE_DOD_DESCRIPTION, L""},
    {IDS_WIPE_DOD_ECE_DESCRIPTION, L""}, {IDS_WIPE_GUTMANN_DESCRIPTION, L""}, {IDS_WIPE_SCHNEIER_DESCRIPTION, L""},
    {IDS_STATE_PAST_MBR_REACH, L""}, {IDS_NEW_PARTITION_MBR_REACH, L"s"},
    {IDS_NEW_VOLUME_MBR_REACH, L"s"}, {IDS_VOLUME_WIZARD_MBR_REACH, L"ds"},
    {IDS_MAP_NO_DISKS, L""}, {IDS_MAP_ENGINE_SAYS, L"s"},
    // what a change keeps and where, and where the computer starts from
    {IDS_CONFIRM_REMOVE_MIRROR_WARNED, L"ssss"}, {IDS_REMOVE_COPY_QUESTION, L"sssssss"}, {IDS_REMOVE_COPY_LINE, L"ss"},
    {IDS_REMOVE_COPY_BUTTON, L"d"}, {IDS_REMOVE_COPY_CAPTION, L""}, {IDS_RUNNING_SYSTEM_VOLUME, L"s"},
    {IDS_BREAK_MIRROR_LETTER_KEPT, L"scs"}, {IDS_WIPE_DISK_VOLUME_ALONE, L"s"},
    {IDS_CONFIRM_DYNAMIC_ASK, L"s"}, {IDS_DELETE_OTHER_SYSTEM, L"s"}, {IDS_ADD_MIRROR_ON_FAILING_DISK, L"sss"},
    {IDS_NEW_MIRROR_ON_FAILING_DISK, L"s"}, {IDS_CONFIRM_SET_ACTIVE_STARTING, L"sss"},
    {IDS_CONFIRM_WIPE_STARTING_DISK_NAMED, L"sss"},
    // a volume's members as the disk database holds them
    {IDS_VOLUME_MEMBER_GONE, L""}, {IDS_DELETE_LOSES_READABLE_MEMBERS_GONE, L"s"}, {IDS_STATE_RESYNCHING, L"d"},
    {IDS_VOLUME_MEMBER_RESYNCHING, L"sd"}, {IDS_REFUSED_WHILE_RESYNCHING, L"ssd"}, {IDS_REFUSED_MEMBER_LOST, L"ss"},
    {IDS_REFUSED_MEMBER_GONE, L"s"}, {IDS_REFUSED_DATA_LOST, L"s"}, {IDS_REFUSED_VOLUME_NOT_ONLINE, L"s"},
    {IDS_CONFIRM_REMOVE_GONE_HALF, L"ss"}, {IDS_CONFIRM_REMOVE_GONE_HALF_WARNED, L"sss"},
    {IDS_STATE_OUT_OF_DATE, L""}, {IDS_REFUSED_NO_ROOM_FOR_BOOT_RECORD, L"s"},
    // what goes with a host volume, and what other systems lose on a dynamic disk
    {IDS_HOST_FOLDER_LOST, L"ss"}, {IDS_DYNAMIC_OTHER_SYSTEM_ONE, L"ss"}, {IDS_DYNAMIC_OTHER_SYSTEM_MANY, L"ss"},
    {IDS_DYNAMIC_OTHER_SYSTEM_PART, L"ss"}, {IDS_CONFIRM_DYNAMIC_DATA_DISK, L"ss"},
    // what caps the largest size a resize offers
    {IDS_RESIZE_LIMIT_MBR_REACH, L"s"}, {IDS_RESIZE_LIMIT_GPT_BACKUP, L""}, {IDS_SIZE_LIMIT_FILE_SYSTEM, L"ssss"},
    // mount folders in the file system of the volume they lie on
    {IDS_LETTERS_HOST_UNREACHED, L"ss"}, {IDS_CONFIRM_BREAK_MIRROR_FOLDERS, L"s"},
    {IDS_CONFIRM_BREAK_MIRROR_UNNAMED, L"s"}, {IDS_BREAK_MIRROR_FOLDER_KEPT, L"sss"},
    {IDS_BREAK_MIRROR_FOLDERS_KEPT, L"sss"}, {IDS_PATH_REASON_NOT_NTFS_AT, L"s"},
};
// clang-format on

} // namespace

// Fixes the parser's reading on hand-written formats before library texts are judged by it. Trace
// of "%-20s %5.2f %I64u %lu %c": flag '-' and width 20 are skipped and 's' gives 's'. Then "5.2"
// is skipped and 'f' gives 'f'. The "I64" prefix makes 'u' a 'q', while the one-letter prefix 'l'
// leaves 'u' a 'd', and 'c' gives 'c', for "sfqdc".
TEST(FormatSignatureTest, ReadsConversionsAsTheCallerMustPassThem)
{
    struct Row {
        const wchar_t* format;
        const wchar_t* signature;
    };
    // "%*d %.*s" shows that a star width and a star precision each add '*' before their letter,
    // giving "*d*s". "%n" maps to '!', and "%d%%" shows that a trailing "%%" adds nothing.
    static const Row rows[] = {
        {L"plain", L""},
        {L"100%%", L""},
        {L"%s and %d", L"sd"},
        {L"%-20s %5.2f %I64u %lu %c", L"sfqdc"},
        {L"%*d %.*s", L"*d*s"},
        {L"%12.2f MB", L"f"},
        {L"%.8s", L"s"},
        {L"%n", L"!"},
        {L"trailing %", L"!"},
        {L"%d%%", L"d"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(std::wstring(row.signature), FormatSignature(row.format)) << row.format;
}

// Reads the fixed part of the library's version resource from the file on disk and compares a
// packed form of its file version with the value the program requires.
TEST_F(QuonrsLibrary, CarriesTheVersionTheProgramRequires)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(s_path.c_str(), &handle);
    // A size of 0 means the file has no version resource or could not be read; the later calls
    // need a buffer of this size.
    ASSERT_GT(size, 0u);
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(s_path.c_str(), 0, size, block.data()));
    VS_FIXEDFILEINFO* info = nullptr;
    UINT len = 0;
    // The root query "\\" returns the VS_FIXEDFILEINFO inside the block, so info points into block
    // and is valid only while block lives.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &len));
    const DWORD packed = ((HIWORD(info->dwFileVersionMS) & 0xFF) << 24) | ((LOWORD(info->dwFileVersionMS) & 0xFF) << 16) |
                         HIWORD(info->dwFileVersionLS);
    EXPECT_EQ(0x01000001u, packed);
}

// Maps the library a second time, as a plain data file, and reads the PE headers directly to
// confirm the image declares no entry point.
TEST_F(QuonrsLibrary, HasNoCodeToRun)
{
    // Loaded as an image the library must not need an entry point: the program loads it
    // before any rights are checked.
    HMODULE image = LoadLibraryExW(s_path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, image);
    // A handle from LOAD_LIBRARY_AS_DATAFILE carries flag bits in its low two bits, so they are
    // cleared to reach the mapped DOS header.
    const BYTE* base = reinterpret_cast<const BYTE*>(reinterpret_cast<ULONG_PTR>(image) & ~ULONG_PTR(3));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    // e_lfanew gives the offset of the NT headers. The 32-bit layout is enough to read
    // AddressOfEntryPoint, which sits at the same offset in the 32- and 64-bit optional headers.
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    // An entry point of zero means that loading the image runs no start-up code of the library.
    EXPECT_EQ(0u, nt->OptionalHeader.AddressOfEntryPoint);
    // Releases only this second mapping; the suite's s_module stays loaded.
    FreeLibrary(image);
}

// For each row of kStrings, a missing string is a failure. Otherwise the text's signature must
// equal the caller's letters exactly, so an extra, missing, reordered or differently sized
// conversion fails. For example, "%I64d" in a text whose caller passes "d" gives "q" and fails.
TEST_F(QuonrsLibrary, EveryStringExistsWithTheCallersArguments)
{
    for (const StringUse& use : kStrings) {
        std::wstring text;
        // LoadText also returns false for a zero-length resource, so an empty text is reported
        // here as missing.
        if (!LoadText(use.id, text)) {
            ADD_FAILURE() << "string " << use.id << " is missing";
            continue;
        }
        EXPECT_FALSE(text.empty()) << "string " << use.id;
        // The id is streamed so that a failure names the string; with SCOPED_TRACE absent, this
        // message is the only way to tell the rows apart.
        EXPECT_EQ(std::wstring(use.args), FormatSignature(text)) << "string " << use.id;
    }
}

TEST_F(QuonrsLibrary, TextsTheProgramComparesOrParses)
{
    // An exact match: any change to the library's application title fails here.
    EXPECT_EQ(L"Halvar Calder", Text(AFX_IDS_APP_TITLE));
    EXPECT_EQ(L"NTFS", Text(IDS_NTFS));
    // Only the start is fixed: a find result of 0 means the text begins with "FAT" and may go on
    // after it.
    EXPECT_EQ(0u, Text(IDS_FAT).find(L"FAT"));
    EXPECT_EQ(L"FAT32", Text(IDS_FAT32));
    // Typed-in sizes are matched against these units.
    EXPECT_EQ(L"KB", Text(IDS_UNIT_KB));
    EXPECT_EQ(L"MB", Text(IDS_UNIT_MB));
    EXPECT_EQ(L"GB", Text(IDS_UNIT_GB));
    EXPECT_EQ(L"TB", Text(IDS_UNIT_TB));
    // The format dialog maps the chosen cluster text back to a size: all must differ.
    std::set<std::wstring> clusters;
    for (UINT id : {IDS_CLUSTER_DEFAULT, IDS_CLUSTER_512, IDS_CLUSTER_1024, IDS_CLUSTER_2048, IDS_CLUSTER_4096,
                    IDS_CLUSTER_8192, IDS_CLUSTER_16K, IDS_CLUSTER_32K, IDS_CLUSTER_64K})
        clusters.insert(Text(id));
    // Equal texts collapse into one set entry, so the count stays 9 only if all nine cluster texts
    // differ. Two of them both reading the same would give 8.
    EXPECT_EQ(9u, clusters.size());
    // Wipe method names and descriptions are shown side by side: all must differ.
    std::set<std::wstring> wipes;
    for (UINT id : {IDS_WIPE_FAST, IDS_WIPE_RANDOM, IDS_WIPE_DOD, IDS_WIPE_DOD_ECE, IDS_WIPE_GUTMANN, IDS_WIPE_SCHNEIER,
                    IDS_WIPE_FAST_DESCRIPTION, IDS_WIPE_RANDOM_DESCRIPTION, IDS_WIPE_DOD_DESCRIPTION,
                    IDS_WIPE_DOD_ECE_DESCRIPTION, IDS_WIPE_GUTMANN_DESCRIPTION, IDS_WIPE_SCHNEIER_DESCRIPTION})
        wipes.insert(Text(id));
    // Likewise the count reaches 12 only when no method name equals another name or any
    // description.
    EXPECT_EQ(12u, wipes.size());
}

namespace {

// Walks a menu depth-first, recursing into each popup and adding the id of every item that is not
// a popup, so a command is found at any depth.
void CollectCommands(HMENU menu, std::set<UINT>& ids)
{
    // The count is read once, since the menu is not changed during the walk.
    const int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        if (HMENU sub = GetSubMenu(menu, i))
            CollectCommands(sub, ids);
        else
            ids.insert(GetMenuItemID(menu, i));
    }
}

} // namespace

TEST_F(QuonrsLibrary, MainMenuCarriesEveryCommand)
{
    HMENU menu = LoadMenuW(s_module, MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_NE(nullptr, menu);
    std::set<UINT> ids;
    // Commands are gathered from the whole menu tree, so each listed id passes wherever in the
    // main menu it sits.
    CollectCommands(menu, ids);
    // One id of every command function, and the frame's own commands.
    static const UINT commands[] = {
        ID_PARTITION_SET_ACTIVE, ID_PARTITION_DELETE, ID_PARTITION_CHANGE_LETTER, ID_PARTITION_FORMAT,
        ID_PARTITION_RESIZE, ID_VOLUME_EXTEND, ID_VOLUME_RESIZE, ID_VOLUME_REACTIVATE, ID_VOLUME_ADD_MIRROR,
        ID_MIRROR_BREAK, ID_MIRROR_REMOVE, ID_PARTITION_WIPE, ID_WIPE_FREE_SPACE, ID_PARTITION_EXPLORE,
        ID_NEW_PARTITION, ID_NEW_SIMPLE_VOLUME, ID_NEW_SPANNED_VOLUME, ID_NEW_STRIPED_VOLUME, ID_NEW_MIRRORED_VOLUME,
        ID_NEW_RAID5_VOLUME, ID_UNALLOCATED_WIPE, ID_PARTITION_TO_LOGICAL, ID_LOGICAL_TO_PRIMARY,
        ID_DISK_REMOVE_MISSING, ID_DISK_RECONNECT, ID_DISK_IMPORT_FOREIGN, ID_DISK_WIPE, ID_DISK_TO_BASIC,
        ID_DISK_TO_DYNAMIC, ID_DISK_TO_MBR, ID_DISK_TO_GPT, ID_DISK_INIT_BASIC_MBR, ID_DISK_INIT_BASIC_GPT,
        ID_DISK_INIT_DYNAMIC_MBR, ID_DISK_INIT_DYNAMIC_GPT, ID_OPTICAL_EJECT, ID_DISK_PROPERTIES,
        ID_PARTITION_PROPERTIES, ID_CANCEL_OPERATIONS, ID_RESCAN_DISKS, ID_LOAD_DISK_MAP, ID_VIEW_DETAILED_BLOCKS,
        ID_VIEW_CUSTOMIZE, ID_HELP, ID_APP_EXIT};
    // A std::set holds each id at most once, so count is 0 or 1 and each command must appear
    // somewhere in the tree.
    for (UINT id : commands)
        EXPECT_EQ(1u, ids.count(id)) << "command " << id;

    // The drives popup is the second one; its entry at position 1 is a popup that the
    // main frame replaces with the selection's menu.
    HMENU drives = GetSubMenu(menu, 1);
    // GetSubMenu returns null when position 1 is a command rather than a popup, so this also
    // checks that the second top-level entry is a popup.
    ASSERT_NE(nullptr, drives);
    // The drives popup needs at least two entries for position 1 to exist.
    EXPECT_GE(GetMenuItemCount(drives), 2);
    // Position 1 must itself be a popup, not a plain command.
    EXPECT_NE(nullptr, GetSubMenu(drives, 1));
    // Destroying the top-level menu also destroys its popups, so the submenu handles above need no
    // call of their own.
    DestroyMenu(menu);
}

// Checks each context menu resource against the commands the program expects it to offer when that
// kind of item is selected.
TEST_F(QuonrsLibrary, ContextMenusCarryTheirCommands)
{
    struct Row {
        UINT menu;
        std::vector<UINT> commands;
    };
    static const Row rows[] = {
        {IDM_PRIMARY_PARTITION, {ID_PARTITION_SET_ACTIVE, ID_PARTITION_CHANGE_LETTER, ID_PARTITION_FORMAT,
                                 ID_PARTITION_RESIZE, ID_PARTITION_DELETE, ID_PARTITION_TO_LOGICAL, ID_PARTITION_WIPE,
                                 ID_PARTITION_WIPE_FREE_SPACE, ID_PARTITION_EXPLORE, ID_PARTITION_PROPERTIES}},
        {IDM_UNALLOCATED, {ID_NEW_PARTITION, ID_UNALLOCATED_WIPE}},
        {IDM_FREE_SPACE, {ID_NEW_LOGICAL_DRIVE, ID_FREE_SPACE_WIPE}},
        {IDM_BASIC_DISK, {ID_DISK_TO_DYNAMIC, ID_DISK_TO_MBR, ID_DISK_TO_GPT, ID_DISK_WIPE,
                          ID_BASIC_DISK_PROPERTIES}},
        {IDM_LOGICAL_DRIVE, {ID_LOGICAL_CHANGE_LETTER, ID_LOGICAL_FORMAT, ID_LOGICAL_RESIZE, ID_LOGICAL_DELETE,
                             ID_LOGICAL_TO_PRIMARY, ID_LOGICAL_WIPE, ID_WIPE_FREE_SPACE, ID_LOGICAL_EXPLORE,
                             ID_LOGICAL_PROPERTIES}},
        {IDM_DYNAMIC_DISK, {ID_DISK_TO_BASIC, ID_DYNAMIC_DISK_TO_MBR, ID_DYNAMIC_DISK_TO_GPT, ID_DISK_REMOVE_MISSING,
                            ID_DISK_RECONNECT, ID_DISK_IMPORT_FOREIGN, ID_DYNAMIC_DISK_WIPE,
                            ID_DYNAMIC_DISK_PROPERTIES}},
        {IDM_DYNAMIC_UNALLOCATED, {ID_NEW_SIMPLE_VOLUME, ID_NEW_SPANNED_VOLUME, ID_NEW_STRIPED_VOLUME,
                                   ID_NEW_MIRRORED_VOLUME, ID_NEW_RAID5_VOLUME, ID_DYNAMIC_UNALLOCATED_WIPE}},
        {IDM_VOLUME, {ID_VOLUME_CHANGE_LETTER, ID_VOLUME_FORMAT, ID_VOLUME_EXTEND, ID_VOLUME_RESIZE,
                      ID_VOLUME_REACTIVATE, ID_VOLUME_ADD_MIRROR, ID_VOLUME_DELETE, ID_VOLUME_WIPE,
                      ID_VOLUME_WIPE_FREE_SPACE, ID_VOLUME_EXPLORE, ID_VOLUME_PROPERTIES}},
        {IDM_OPTICAL_DRIVE, {ID_OPTICAL_EJECT, ID_OPTICAL_CHANGE_LETTER, ID_OPTICAL_EXPLORE, ID_OPTICAL_PROPERTIES}},
        {IDM_BUSY, {ID_CANCEL_OPERATIONS}},
        {IDM_RAW_DISK, {ID_DISK_INIT_BASIC_MBR, ID_DISK_INIT_BASIC_GPT, ID_DISK_INIT_DYNAMIC_MBR,
                        ID_DISK_INIT_DYNAMIC_GPT, ID_RAW_DISK_WIPE, ID_DISK_PROPERTIES}},
        {IDM_MIRRORED_VOLUME, {ID_MIRROR_BREAK, ID_MIRROR_REMOVE, ID_MIRROR_DELETE, ID_MIRROR_DELETE_NOW,
                               ID_MIRROR_PROPERTIES}},
    };
    // Each row's menu is loaded on its own; a missing one is recorded and the loop goes on, so one
    // run reports every missing menu.
    for (const Row& row : rows) {
        HMENU menu = LoadMenuW(s_module, MAKEINTRESOURCEW(row.menu));
        if (!menu) {
            ADD_FAILURE() << "menu " << row.menu << " is missing";
            continue;
        }
        // The program shows the first popup of a context menu.
        HMENU popup = GetSubMenu(menu, 0);
        // Unlike a missing menu, a menu without a first popup ends the whole test here.
        ASSERT_NE(nullptr, popup) << "menu " << row.menu;
        std::set<UINT> ids;
        // Only the first popup is searched, so a command placed in a later popup of the same
        // resource fails.
        CollectCommands(popup, ids);
        for (UINT id : row.commands)
            EXPECT_EQ(1u, ids.count(id)) << "menu " << row.menu << " command " << id;
        // Destroying the top menu frees the popup gathered above as well.
        DestroyMenu(menu);
    }
}

// Checks each bitmap's stored header against the width, height and bit depth its users rely on; a
// zero field leaves that dimension free.
TEST_F(QuonrsLibrary, BitmapsHaveTheSizesAndDepthsTheirUsersNeed)
{
    struct Row {
        UINT id;
        int width;  // 0: any; negative: a multiple of -width
        int height; // 0: any
        int bits;   // 0: any
    };
    static const Row rows[] = {
        // drive icons, premultiplied at load time
        {IDB_DRIVE_BASIC, 32, 32, 32}, {IDB_DRIVE_DYNAMIC, 32, 32, 32}, {IDB_DRIVE_DYNAMIC_OFFLINE, 32, 32, 32},
        {IDB_DRIVE_DYNAMIC_GPT, 32, 32, 32},
        {IDB_DRIVE_GPT, 32, 32, 32}, {IDB_DRIVE_OPTICAL, 32, 32, 32}, {IDB_DRIVE_RAW, 32, 32, 32},
        // report list strips (magenta mask) and the 44 task-panel link images
        {IDB_LIST_SMALL, -16, 16, 0}, {IDB_LIST_LARGE, -32, 32, 0}, {IDB_TASK_LINKS, 880, 20, 32},
        // task-panel theme: all 32-bit, or the theme drops alpha for all of them
        {IDB_TASK_COLLAPSED_LEFT, 0, 0, 32}, {IDB_TASK_COLLAPSED_MIDDLE, 0, 0, 32},
        {IDB_TASK_COLLAPSED_RIGHT, 0, 0, 32}, {IDB_TASK_EXPAND, 0, 0, 32}, {IDB_TASK_COLLAPSE, 0, 0, 32},
        {IDB_TASK_CAPTION_LEFT, 0, 0, 32}, {IDB_TASK_CAPTION_MIDDLE, 0, 0, 32}, {IDB_TASK_CAPTION_RIGHT, 0, 0, 32},
        {IDB_TASK_FRAME_LEFT, 0, 0, 32}, {IDB_TASK_FRAME_RIGHT, 0, 0, 32},
        {IDB_TASK_FRAME_BOTTOM_LEFT, 0, 0, 32}, {IDB_TASK_FRAME_BOTTOM_MIDDLE, 0, 0, 32},
        {IDB_TASK_FRAME_BOTTOM_RIGHT, 0, 0, 32},
        // dialog backgrounds
        {IDB_DIALOG_BACK, 0, 0, 0}, {IDB_DEFRAGMENT_BACK, 0, 0, 0},
        // caption strip of a space block: as high as the strip (17)
        {IDB_SPACE_CAPTION_RIGHT, 0, 17, 32}, {IDB_SPACE_CAPTION_LEFT, 0, 17, 32},
        {IDB_SPACE_CAPTION_MIDDLE, 0, 17, 32},
        // button-image editor: 12 tools and 4 arrows; customising glyphs, cut into 16-pixel squares
        {9100, 256, 16, 0}, {9101, 256, 16, 32}, {9103, -16, 16, 0},
    };
    for (const Row& row : rows) {
        // Reads the header directly from the mapped resource, without creating a GDI bitmap, so
        // the depth seen is the stored one.
        const BITMAPINFOHEADER* h = BitmapHeader(row.id);
        if (!h) {
            ADD_FAILURE() << "bitmap " << row.id << " is missing";
            continue;
        }
        // IDB_LIST_SMALL has width -16, so any strip whose width divides by 16 passes, for example
        // 160 pixels for ten images. IDB_TASK_LINKS needs exactly 880 = 44 images × 20 pixels, and
        // 9100 needs 256 = 16 images × 16 pixels.
        if (row.width > 0) {
            EXPECT_EQ(row.width, h->biWidth) << "bitmap " << row.id;
        } else if (row.width < 0) {
            EXPECT_EQ(0, h->biWidth % -row.width) << "bitmap " << row.id;
        }
        if (row.height) {
            // abs() because a negative biHeight marks a top-down bitmap; only the number of rows
            // is compared.
            EXPECT_EQ(row.height, std::abs(h->biHeight)) << "bitmap " << row.id;
        }
        if (row.bits) {
            EXPECT_EQ(row.bits, h->biBitCount) << "bitmap " << row.id;
        }
        // Every listed bitmap, whatever its depth, must be stored uncompressed as BI_RGB.
        EXPECT_EQ(static_cast<DWORD>(BI_RGB), h->biCompression) << "bitmap " << row.id;
    }
    // The task-panel caption height is the height of the caption's left piece; the middle
    // and right pieces must match it.
    EXPECT_EQ(BitmapHeader(IDB_TASK_CAPTION_LEFT)->biHeight, BitmapHeader(IDB_TASK_CAPTION_MIDDLE)->biHeight);
    // These compare raw biHeight values, so the pieces must also agree in row order, not only in
    // row count.
    EXPECT_EQ(BitmapHeader(IDB_TASK_CAPTION_LEFT)->biHeight, BitmapHeader(IDB_TASK_CAPTION_RIGHT)->biHeight);
}

// Loads the main frame icon at both standard sizes and checks that the toolkit's cursor group 9973
// is present.
TEST_F(QuonrsLibrary, IconsAndCursorsLoad)
{
    // LoadImageW picks, from the icon group, the image closest to the requested size, so each call
    // fails only if the group cannot be loaded at all.
    HICON big = static_cast<HICON>(LoadImageW(s_module, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, 32, 32, 0));
    HICON small = static_cast<HICON>(LoadImageW(s_module, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, 16, 16, 0));
    EXPECT_NE(nullptr, big);
    EXPECT_NE(nullptr, small);
    // Only the presence of this cursor group is checked here; ToolkitCursorsLoadWithTheirHotSpots
    // checks its hot spot.
    EXPECT_NE(nullptr, FindResourceW(s_module, MAKEINTRESOURCEW(9973), RT_GROUP_CURSOR));
    // LoadImageW without LR_SHARED returns icons the caller owns, so each loaded icon is
    // destroyed.
    if (big)
        DestroyIcon(big);
    if (small)
        DestroyIcon(small);
}

namespace {

// Each value names a control class plus, where it matters, a style. HasKind turns a value into the
// class and style checks it requires.
enum Kind { STATIC, EDIT, COMBO, LIST, BUTTON, RADIO, CHECK, LISTVIEW, SPIN, MULTILINE_RO };

// One control a dialog class looks up: its id, and the kind the code expects to find there.
struct Control
{
    // An int, so that the standard ids such as IDOK and IDCLOSE sit in the same table as the IDC
    // ids.
    int id;
    Kind kind;
};

// One dialog template, paired with every control id its class reaches and the kind each must have.
struct DialogUse
{
    // Looked up as a numeric RT_DIALOG resource in the library.
    UINT id;
    bool page; // a wizard page (child) rather than a dialog
    std::vector<Control> controls;
};

// clang-format off
const DialogUse kDialogs[] = {
    {IDD_FORMAT, false, {{IDC_TITLE, STATIC}, {IDC_FORMAT_VOLUME_LABEL, EDIT}, {IDC_FORMAT_FILE_SYSTEM, COMBO},
                         {IDC_FORMAT_CLUSTER_SIZE, COMBO}, {IDC_FORMAT_QUICK, CHECK}, {IDC_FORMAT_COMPRESS, CHECK},
                         {IDOK, BUTTON}, {IDCANCEL, BUTTON}}},
    {IDD_RESIZE, false, {{IDC_RESIZE_TITLE, STATIC}, {IDC_DESCRIPTION, STATIC}, {IDC_RESIZE_SMALLEST_SIZE, STATIC},
                         {IDC_RESIZE_LARGEST_SIZE, STATIC}, {IDC_RESIZE_NEW_SIZE, EDIT}, {IDC_RESIZE_START, EDIT},
                         {IDC_SIZE_SPIN, SPIN}, {IDC_RESIZE_START_SPIN, SPIN}, {IDC_RESIZE_LIMIT_NOTE, STATIC},
                         {IDC_DEFRAGMENT_LINK, STATIC}, {IDOK, BUTTON}, {IDCANCEL, BUTTON}}},
    {IDD_NEW_PARTITION_WELCOME, true, {{IDC_WELCOME_TITLE, STATIC}}},
    {IDD_NEW_PARTITION_TYPE, true, {{IDC_PARTITION_TYPE_TITLE, STATIC}, {IDC_PRIMARY_PARTITION, RADIO},
                                    {IDC_EXTENDED_PARTITION, RADIO}, {IDC_LOGICAL_DRIVE, RADIO},
                                    {IDC_PARTITION_TYPE_DESCRIPTION, STATIC}}},
    {IDD_NEW_PARTITION_SIZE, true, {{IDC_PARTITION_SIZE_TITLE, STATIC}, {IDC_DRIVE_LETTER, COMBO},
                                    {IDC_PARTITION_LARGEST_SIZE, STATIC}, {IDC_PARTITION_SMALLEST_SIZE, STATIC},
                                    {IDC_PARTITION_SIZE, EDIT}, {IDC_SIZE_SPIN, SPIN},
                                    {IDC_ASSIGN_DRIVE_LETTER, RADIO}, {IDC_NO_DRIVE_LETTER, RADIO},
                                    {IDC_PARTITION_REACH_NOTE, STATIC}}},
    {IDD_NEW_PARTITION_FORMAT, true, {{IDC_PARTITION_FORMAT_TITLE, STATIC}, {IDC_DO_NOT_FORMAT, RADIO},
                                      {IDC_FORMAT_WITH_SETTINGS, RADIO}, {IDC_PAGE_FILE_SYSTEM, COMBO},
                                      {IDC_PAGE_CLUSTER_SIZE, COMBO}, {IDC_PAGE_VOLUME_LABEL, EDIT},
                                      {IDC_PAGE_QUICK_FORMAT, CHECK}, {IDC_PAGE_COMPRESS, CHECK}}},
    {IDD_NEW_PARTITION_SUMMARY, true, {{IDC_PARTITION_SUMMARY_TITLE, STATIC}, {IDC_SUMMARY, LIST}}},
    {IDD_VOLUME_DESCRIPTION, true, {{IDC_TITLE, STATIC}, {IDC_DESCRIPTION, STATIC}, {IDC_NOTE, STATIC}}},
    {IDD_VOLUME_DISKS, true, {{IDC_SELECT_DISKS_TITLE, STATIC}, {IDC_AVAILABLE_DISKS, LIST},
                              {IDC_SELECTED_DISKS, LIST}, {IDC_ADD, BUTTON}, {IDC_REMOVE_DISK, BUTTON},
                              {IDC_REMOVE_ALL_DISKS, BUTTON}, {IDC_TOTAL_VOLUME_SIZE, STATIC},
                              {IDC_LARGEST_AVAILABLE_SPACE, STATIC}, {IDC_SPACE_TO_USE, EDIT},
                              {IDC_SPACE_TO_USE_SPIN, SPIN}, {IDC_DEFRAGMENT_LINK, STATIC},
                              {IDC_VOLUME_REACH_NOTE, STATIC}}},
    {IDD_VOLUME_DRIVE_LETTER, true, {{IDC_VOLUME_DRIVE_LETTER_TITLE, STATIC}, {IDC_DRIVE_LETTER, COMBO},
                                     {IDC_ASSIGN_DRIVE_LETTER, RADIO}, {IDC_NO_DRIVE_LETTER, RADIO}}},
    {IDD_VOLUME_FORMAT, true, {{IDC_VOLUME_FORMAT_TITLE, STATIC}, {IDC_DO_NOT_FORMAT, RADIO},
                               {IDC_FORMAT_WITH_SETTINGS, RADIO}, {IDC_PAGE_FILE_SYSTEM, COMBO},
                               {IDC_PAGE_CLUSTER_SIZE, COMBO}, {IDC_PAGE_VOLUME_LABEL, EDIT},
                               {IDC_PAGE_QUICK_FORMAT, CHECK}, {IDC_PAGE_COMPRESS, CHECK}}},
    {IDD_VOLUME_SUMMARY, true, {{IDC_VOLUME_SUMMARY_TITLE, STATIC}, {IDC_SUMMARY, LIST}}},
    {IDD_CHANGE_DRIVE_LETTER, false, {{IDC_TITLE, STATIC}, {IDC_LETTER_VOLUME_LABEL, EDIT},
                                      {IDC_LETTER_DRIVE_LETTER, COMBO}, {IDC_MOUNT_FOLDERS, LISTVIEW},
                                      {IDC_ADD, BUTTON}, {IDC_CHANGE_FOLDER, BUTTON}, {IDC_REMOVE_FOLDER, BUTTON},
                                      {IDOK, BUTTON}, {IDCANCEL, BUTTON}}},
    {IDD_WIPE, false, {{IDC_WIPE_METHOD, COMBO}, {IDC_WIPE_METHOD_DESCRIPTION, STATIC}, {IDC_NOTE, STATIC},
                       {IDC_DONT_ASK_AGAIN, CHECK}, {IDOK, BUTTON}, {IDCANCEL, BUTTON}}},
    {IDD_ADD_MIRROR, false, {{IDC_TITLE, STATIC}, {IDC_MIRROR_DISKS, LIST}, {IDOK, BUTTON}, {IDCANCEL, BUTTON}}},
    {IDD_DEFRAGMENT, false, {{IDC_TITLE, STATIC}, {IDC_NOTE, STATIC}, {IDOK, BUTTON}, {IDCANCEL, BUTTON}}},
    {IDD_DISK_PROPERTIES, false, {{IDC_DISK_CAPTION, STATIC}, {IDC_DISK_TITLE, STATIC}, {IDC_DISK_KIND, STATIC},
                                  {IDC_DISK_PARTITION_STYLE, STATIC}, {IDC_DISK_STATE, MULTILINE_RO},
                                  {IDC_DISK_FIRST_TYPE, STATIC}, {IDC_DISK_SECOND_TYPE, STATIC},
                                  {IDC_DISK_SERIAL_NUMBER, STATIC}, {IDC_DISK_REVISION, STATIC},
                                  {IDC_DISK_BUS_ADDRESS, STATIC}, {IDC_DISK_SIZE, STATIC},
                                  {IDC_DISK_UNALLOCATED, STATIC}, {IDC_DISK_GEOMETRY, STATIC}, {IDCLOSE, BUTTON}}},
    {IDD_VOLUME_PROPERTIES, false, {{IDC_VOLUME_TITLE, STATIC}, {IDC_VOLUME_SUBTITLE, STATIC},
                                    {IDC_VOLUME_KIND, STATIC}, {IDC_VOLUME_DISK_TYPE, STATIC},
                                    {IDC_VOLUME_STATUS, STATIC}, {IDC_VOLUME_SIZE, STATIC}, {IDC_VOLUME_FREE, STATIC},
                                    {IDC_VOLUME_FILE_SYSTEM, MULTILINE_RO}, {IDC_VOLUME_SECTORS, STATIC},
                                    {IDC_VOLUME_DETAILS_FIRST, STATIC}, {IDC_VOLUME_DETAILS_SECOND, STATIC},
                                    {IDC_VOLUME_EXTRA_FIRST, STATIC}, {IDC_VOLUME_EXTRA_SECOND, STATIC},
                                    {IDC_VOLUME_EXTRA_THIRD, STATIC}, {IDC_VOLUME_EXTRA_FOURTH, STATIC},
                                    {IDCLOSE, BUTTON}}},
    {IDD_NEW_PARTITION_DISK_SERVICE, true, {{IDC_DISK_SERVICE_TITLE, STATIC}, {IDC_DISK_SERVICE_FIRST_TEXT, STATIC},
                                            {IDC_DISK_SERVICE_SECOND_TEXT, STATIC}}},
    {IDD_DISK_SERVICE_WARNING, false, {{IDC_NOTE, STATIC}, {IDC_DISK_SERVICE_FIRST_TEXT, STATIC},
                                       {IDC_DISK_SERVICE_SECOND_TEXT, STATIC}, {IDC_DONT_ASK_AGAIN, CHECK},
                                       {IDOK, BUTTON}, {IDCANCEL, BUTTON}}},
    // customize sheet pages and the toolbar name dialog
    {9117, true, {{100, LIST}, {101, BUTTON}, {102, BUTTON}, {103, BUTTON}, {104, BUTTON}}},
    {9118, true, {{100, CHECK}, {101, CHECK}, {102, BUTTON}, {103, CHECK}, {104, CHECK}, {105, CHECK},
                  {106, COMBO}, {107, STATIC}, {108, STATIC}}},
    {9119, true, {{100, LIST}, {101, LIST}}},
    {9120, false, {{100, EDIT}, {IDOK, BUTTON}, {IDCANCEL, BUTTON}}},
    // the button-image editor
    {9115, false, {{100, STATIC}, {101, STATIC}, {102, STATIC}, {103, BUTTON}, {104, BUTTON}, {105, STATIC},
                   {106, STATIC}, {IDOK, BUTTON}, {IDCANCEL, BUTTON}}},
};
// clang-format on

INT_PTR CALLBACK QuietDialogProc(HWND, UINT msg, WPARAM, LPARAM)
{
    // Returns TRUE to WM_INITDIALOG so the dialog gives the default control focus, and FALSE to
    // every other message, leaving everything to default dialog handling while the template is
    // inspected.
    return msg == WM_INITDIALOG ? TRUE : FALSE;
}

// Reads the class name and style of a created control and decides whether they match the expected
// kind; class names are compared case-insensitively.
bool HasKind(HWND control, Kind kind)
{
    wchar_t cls[64] = {};
    // 64 characters is enough for the class names compared below; a longer name is truncated and
    // simply fails to match.
    GetClassNameW(control, cls, 64);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    // BS_TYPEMASK is only meaningful for the Button cases below; the other cases ignore type.
    const LONG type = style & BS_TYPEMASK;
    switch (kind) {
    case STATIC: return _wcsicmp(cls, L"Static") == 0;
    case EDIT: return _wcsicmp(cls, L"Edit") == 0;
    // A multiline read-only edit also passes as EDIT, since the EDIT case checks only the class.
    case MULTILINE_RO: return _wcsicmp(cls, L"Edit") == 0 && (style & ES_MULTILINE) && (style & ES_READONLY);
    // The low two bits of a combo box's style choose simple, drop-down or drop-down list. Only a
    // drop-down list passes, so a combo that accepts typed text fails.
    case COMBO: return _wcsicmp(cls, L"ComboBox") == 0 && (style & 3) == CBS_DROPDOWNLIST;
    case LIST: return _wcsicmp(cls, L"ListBox") == 0;
    // A default push button also counts as BUTTON, so which button is the default is left open.
    case BUTTON: return _wcsicmp(cls, L"Button") == 0 && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
    // Only the automatic kinds pass: a plain BS_RADIOBUTTON or BS_CHECKBOX, which needs code to
    // toggle, fails.
    case RADIO: return _wcsicmp(cls, L"Button") == 0 && type == BS_AUTORADIOBUTTON;
    case CHECK: return _wcsicmp(cls, L"Button") == 0 && type == BS_AUTOCHECKBOX;
    // The list view must also be in report view; the other views fail.
    case LISTVIEW: return _wcsicmp(cls, WC_LISTVIEWW) == 0 && (style & LVS_TYPEMASK) == LVS_REPORT;
    case SPIN: return _wcsicmp(cls, UPDOWN_CLASSW) == 0;
    }
    // Reached only for a value outside the enum, which then never matches.
    return false;
}

} // namespace

TEST_F(QuonrsLibrary, DialogTemplatesCarryTheControlsTheirClassesUse)
{
    // The list-view and up-down classes must be registered before a template naming them can be
    // created; otherwise the creation below fails.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&icc);
    // Wizard pages carry WS_CHILD and cannot be created without a parent, so every template is
    // created under this hidden popup.
    HWND parent = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, parent);
    for (const DialogUse& use : kDialogs) {
        HRSRC r = FindResourceW(s_module, MAKEINTRESOURCEW(use.id), RT_DIALOG);
        if (!r) {
            ADD_FAILURE() << "dialog " << use.id << " is missing";
            continue;
        }
        // The template is used in place from the mapped library; nothing is copied or modified.
        auto* tmpl = static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(s_module, r)));
        HWND dlg = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), tmpl, parent, &QuietDialogProc, 0);
        // Unlike a missing template, a template that exists but cannot be created ends the whole
        // test here.
        ASSERT_NE(nullptr, dlg) << "dialog " << use.id;
        // The expected page flag must agree with WS_CHILD in the created dialog's style. For
        // example, a wizard page saved as a popup dialog fails.
        EXPECT_EQ(use.page, (GetWindowLongW(dlg, GWL_STYLE) & WS_CHILD) != 0) << "dialog " << use.id;
        for (const Control& c : use.controls) {
            // Each control is found by id as the dialog class would find it. A missing one is
            // recorded and the rest are still checked.
            HWND control = GetDlgItem(dlg, c.id);
            if (!control) {
                ADD_FAILURE() << "dialog " << use.id << " lacks control " << c.id;
                continue;
            }
            EXPECT_TRUE(HasKind(control, c.kind)) << "dialog " << use.id << " control " << c.id;
        }
        if (use.id == IDD_DISK_PROPERTIES || use.id == IDD_VOLUME_PROPERTIES) {
            // The pie chart is placed at (370,35)-(580,185) pixels: the client must reach it
            // and no control may lie under it.
            RECT client;
            // The client rectangle starts at (0,0), so right is the client width in pixels.
            GetClientRect(dlg, &client);
            // The chart's right edge at x=580 must lie inside the client area.
            EXPECT_GE(client.right, 580) << "dialog " << use.id;
            const RECT chart = {370, 35, 580, 185};
            for (HWND child = GetWindow(dlg, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                RECT rc;
                GetWindowRect(child, &rc);
                // GetWindowRect gives screen coordinates. Mapping both corners from the desktop
                // (nullptr) to dlg puts them in the dialog's client coordinates, the same space as
                // chart.
                MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&rc), 2);
                RECT overlap;
                // Every child is tested, labels included. Rectangles that only share an edge do
                // not intersect, so a control whose right edge is exactly x=370 passes.
                EXPECT_FALSE(IntersectRect(&overlap, &rc, &chart))
                    << "dialog " << use.id << " control " << GetDlgCtrlID(child) << " lies under the chart";
            }
        }
        // Destroying the dialog destroys its controls; the parent is destroyed once, after all
        // templates.
        DestroyWindow(dlg);
    }
    DestroyWindow(parent);
}

// Loads each toolkit cursor from the mapped library and compares its stored hot spot with the
// position the toolkit relies on.
TEST_F(QuonrsLibrary, ToolkitCursorsLoadWithTheirHotSpots)
{
    // The toolkit's system data refuses a resource module that lacks any of these.
    static const struct {
        // Loaded with MAKEINTRESOURCEW as a numeric cursor group id.
        WORD id;
        // Pixel offsets of the hot spot from the cursor's top-left corner.
        DWORD hotX, hotY;
    } kCursors[] = {
        {9308, 0, 0}, {9309, 0, 0}, {9311, 15, 15}, {9970, 15, 15}, {9971, 15, 15}, {9973, 6, 0},
        {9105, 0, 0}, {9106, 0, 0}, {9107, 15, 15}, {9110, 15, 15}, {9111, 0, 30}, {9112, 20, 23}, {9113, 0, 30},
    };
    for (const auto& c : kCursors) {
        // Names the cursor id in every failure below, including the ASSERTs that end the test at
        // the first missing cursor.
        SCOPED_TRACE(c.id);
        HCURSOR cursor = LoadCursorW(s_module, MAKEINTRESOURCEW(c.id));
        ASSERT_NE(nullptr, cursor);
        ICONINFO info{};
        // GetIconInfo creates copies of the mask and colour bitmaps that the caller must delete,
        // hence the DeleteObject calls at the end of each pass.
        ASSERT_TRUE(GetIconInfo(cursor, &info));
        // fIcon FALSE confirms that a cursor was loaded, not an icon of the same id.
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(c.hotX, info.xHotspot);
        EXPECT_EQ(c.hotY, info.yHotspot);
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
        // A monochrome cursor has no colour bitmap, so hbmColor may be null.
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
    }
}

// Runs every loader the program's code paths use once against the mapping held in s_module, so a
// resource that loads only from a full load of the library fails here.
TEST_F(QuonrsLibrary, EveryLoaderWorksOnTheLibraryMappedAsResources)
{
    // The program maps the library as an image resource (its code never runs); every way the
    // frame work and the toolkit load from it must still work on that mapping.
    HBITMAP bitmap = LoadBitmapW(s_module, MAKEINTRESOURCEW(IDB_DIALOG_BACK));
    // LoadBitmapW converts the bitmap into a device-dependent GDI bitmap, which is deleted at the
    // end.
    EXPECT_NE(nullptr, bitmap);
    // LR_CREATEDIBSECTION keeps the stored depth and bits in a DIB section rather than converting
    // to the display's format, which a 32-bit image with alpha needs.
    HANDLE image = LoadImageW(s_module, MAKEINTRESOURCEW(IDB_TASK_LINKS), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    EXPECT_NE(nullptr, image);
    // LoadIconW and LoadCursorW hand back shared handles that are not to be destroyed, so neither
    // is released below.
    HICON icon = LoadIconW(s_module, MAKEINTRESOURCEW(IDR_MAINFRAME));
    EXPECT_NE(nullptr, icon);
    HCURSOR cursor = LoadCursorW(s_module, MAKEINTRESOURCEW(9973));
    EXPECT_NE(nullptr, cursor);
    // Accelerator tables loaded from a resource are freed by the system when the process ends, so
    // this one is only checked.
    EXPECT_NE(nullptr, LoadAcceleratorsW(s_module, MAKEINTRESOURCEW(IDR_MAINFRAME)));
    HMENU menu = LoadMenuW(s_module, MAKEINTRESOURCEW(IDM_PRIMARY_PARTITION));
    EXPECT_NE(nullptr, menu);
    // A null parent is enough here because the template is a popup dialog; the module handle lets
    // the system find the template in the mapping.
    HWND dialog = CreateDialogParamW(s_module, MAKEINTRESOURCEW(IDD_DEFRAGMENT), nullptr, &QuietDialogProc, 0);
    EXPECT_NE(nullptr, dialog);
    wchar_t text[64] = {};
    // Unlike LoadText, this copies into a 64-character buffer with a terminating null; a longer
    // text is truncated but still returns a positive length.
    EXPECT_GT(LoadStringW(s_module, IDS_CAPTION_ERROR, text, 64), 0);
    if (dialog)
        DestroyWindow(dialog);
    if (menu)
        DestroyMenu(menu);
    // Both bitmaps are GDI objects; the handle from LoadImageW is released the same way.
    if (bitmap)
        DeleteObject(bitmap);
    if (image)
        DeleteObject(image);
}
