// Value types shared by the disk engine and its callers: device kinds and states, the
// multi-disk member record, the mount-point and volume-data records and the wipe methods.
// The numeric values are part of the contract: the disk map stores and compares them.
#pragma once

#include <windows.h>
#include <cstddef>

namespace hvdv {

// Kind of a drive (14..22) or of a space on a drive (0..13). The view maps every drive kind
// outside 14..21 to eUnknown.
enum EDeviceType : int {
    eBasicPrimary = 0,        // primary partition of a basic MBR disk
    eOpticalPrimary = 1,      // the medium of an optical drive
    eGptPrimary = 2,          // partition of a GPT disk
    eLogical = 3,             // logical drive inside the extended partition
    eVolumePart = 4,          // part of a simple dynamic volume
    eStripedVolume = 5,       // part of a striped volume (cannot be extended)
    eSpannedVolume = 6,       // part of a spanned volume
    eMirroredVolume = 7,      // part of a mirrored volume
    eRaid5Volume = 8,         // part of a RAID-5 volume (cannot be extended)
    eExtended = 9,            // extended partition
    eBasicUnallocated = 10,   // unallocated region of a basic disk
    eExtendedFree = 11,       // free space inside the extended partition
    eDynamicUnallocated = 12, // unallocated region of a dynamic disk
    eGptUnallocated = 13,     // unallocated region of a GPT disk
    eRawDrive = 14,           // disk without a partition table
    eBasicDrive = 15,         // basic MBR disk
    eGptDrive = 16,           // basic GPT disk
    eDynamicDrive = 17,       // dynamic MBR disk
    eDynamicGptDrive = 18,    // dynamic GPT disk
    eOpticalDrive = 19,       // CD/DVD reader
    eOpticalWriter = 20,      // CD/DVD writer
    eNoRow = 21,              // a device the disk map shows no row for
    eUnknown = 22             // not (yet) known
};

// State of a drive (GetState) or of its dynamic-disk membership (GetDriveState).
enum EDeviceState : int {
    eStateUnknown = 0,
    eStateNoMedia = 1,        // removable drive without a medium
    eStateInitializing = 2,
    eStateFailed = 3,         // volume failed; a restart may bring it back
    eStateOffline = 4,        // disk or volume not reachable; reconnect
    eStateHealthy = 5,        // online and usable: needed for volume work and conversions
    eStateForeign = 6,        // dynamic disk of another machine: import possible
    eStateMissing = 7,        // dynamic disk known to the database but not present
    eStateUnreadable = 8,
    eStateNotConvertible = 9, // cannot become dynamic (removable or unsupported bus)
    eStateBusy = 10           // the engine works on the disk; GetDriveLayout tells where
};

// State of one member of a dynamic volume as the disk database holds it (GetVolumeMembers).
enum EVolumeMemberState : int {
    eMemberHealthy = 0, // on an online, healthy disk and current
    eMemberMissing = 1, // its disk is known to the database but not present
    eMemberOffline = 2, // its disk is present but not reachable
    eMemberFailed = 3, // its disk failed or cannot be read
    eMemberResynchronising = 4, // a returned mirror or RAID-5 copy being brought up to date
    eMemberGone = 5, // its extent no longer exists: the disk was wiped or lost
    // On a disk that serves, but it missed writes the current copies took: no source until it is
    // brought up to date from them.
    eMemberOutOfDate = 6,
    // Its disk is a foreign one (drive state 6) not yet imported: the copy is away, as on a
    // missing disk, until the import brings it in.
    eMemberForeign = 7
};

// What the disk database knows of the data a member of a mirror or RAID-5 volume holds,
// whatever its disk's state (GetVolumeMembers tells it beside the state, also for a member whose
// disk is away). Spanned, striped and simple volumes' members are always current.
enum EVolumeMemberRecord : int {
    // It holds the volume's current data.
    eRecordCurrent = 0,
    // It left while the others stayed current and missed their writes.
    eRecordMissedWrites = 1,
    // A copy never brought to its end: a new mirror half, or a returning copy whose copy stopped
    // part-way; it holds no whole copy.
    eRecordIncomplete = 2,
    // The database cannot tell whether it is current (its disk could not be matched when the
    // disks were read again): never a source.
    eRecordUnknown = 3
};

} // namespace hvdv

// One member of a dynamic volume, in the volume's order: a spanned volume's extents in the
// order its file system fills them, a mirror's halves, a striped or RAID-5 volume's columns.
struct SVolumeMember {
    int driveNumber; // -1 when the member is gone
    hvdv::EVolumeMemberState state;
    __int64 start; // byte offset on its disk; -1 when gone
    __int64 size; // the extent's bytes (as it was, when gone)
    int resyncPercent; // 0..100 while resynchronising, else 0
    hvdv::EVolumeMemberRecord record; // what its data are, whatever its disk's state
    DWORD id; // the member's identity in the database: stays the same when disks are numbered anew
};

// Wipe method codes. 5 is never passed: the program uses it for "cancelled".
enum EStorageWipeMethode : int {
    eWipeZeroes = 0,      // one pass of zeroes
    eWipeRandom = 1,      // one pass of random data
    eWipeSchneier = 2,    // seven passes
    eWipeDoD7 = 3,        // seven passes, alternating patterns and random data
    eWipeDoD3 = 4,        // three passes
    eWipeGutmann = 6      // thirty-five passes
};

// One member disk of a multi-disk volume call: the drive, its kind and the bytes it adds
// (negative in GrowVolume to give bytes back).
struct SPair {
    int driveNumber;
    hvdv::EDeviceType driveKind;
    __int64 size;
};

// A mount point as the drive-letter dialog reads it: only the letter and the in-use mark
// are meaningful to the program.
struct _MOUNTPOINT {
    BYTE reserved[84];
    wchar_t letter;       // +84
    WORD pad;
    LONG inUse;           // +88, non-zero when the letter is taken
};
static_assert(sizeof(_MOUNTPOINT) == 92, "mount-point record size");

// File-system facts of a volume, filled by CEal::FillFatInfos / FillNtfsInfos. Where the two
// differ, FAT gives bytes and NTFS gives clusters of value[7] bytes:
//  value[0] +8  total sectors
//  value[1] +16 FAT: volume bytes                NTFS: total clusters
//  value[2] +24 free bytes
//  value[3] +32 FAT: byte offset of the 1st FAT  NTFS: first cluster of the MFT
//  value[4] +40 FAT: byte offset of the 2nd FAT  NTFS: first cluster of the MFT mirror
//  value[5] +48 FAT: bytes of one FAT            NTFS: clusters of the MFT zone
//  value[6] +56 FAT: bytes of the root directory NTFS: bytes per file record
//  value[7] +64 bytes per cluster
//  value[8] +72 bytes per sector
// tail +80: FAT: the OEM name, 8 UTF-16 characters, not terminated;
//           NTFS: major and minor version as two 32-bit numbers.
struct _SVolumeData {
    BYTE reserved[8];
    unsigned __int64 value[9]; // +8 .. +72
    BYTE tail[16];             // +80
};
static_assert(sizeof(_SVolumeData) == 96, "volume-data record size");
static_assert(offsetof(_SVolumeData, value) == 8, "volume-data value offset");
static_assert(offsetof(_SVolumeData, tail) == 80, "volume-data tail offset");
