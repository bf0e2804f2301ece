#pragma once
// The plain records the disk map exchanges with the dialogs of its operations (through
// IDiskMapDialogs): each dialog-backed flow hands over one request and takes one answer back.
// Values only: no windows, no engine objects; copied freely between threads.
#include "Framework.h"
#include "EalTypes.h"

#include <vector>

// _DISK_INFO_ADV: one candidate disk of a multi-disk volume (new spanned, striped, mirrored or
// RAID-5 volume, or a new mirror). The disk view fills one record per dynamic disk with free
// room; the create-volume wizard and the mirror dialog show and edit them. Fourteen 32-bit
// words (56 bytes); words the reader does not use are carried unchanged.
struct _DISK_INFO_ADV
{
    int nChosen;                 // word 0: non-zero when the disk starts as a member
    int nReserved1;              // word 1
    LONGLONG llFree;             // words 2-3: room on the disk the volume does not use
    LONGLONG llMemberSize;       // words 4-5: room on the disk the volume uses
    LONGLONG llMinVolumeSize;    // words 6-7: the engine's smallest volume size
    LONGLONG llMaxSize;          // words 8-9: the largest member size
    int nDiskNumber;             // word 10
    int nRowIndex;               // word 11: the disk's row in the disk view
    int nDriveKind;              // word 12
    int nReserved13;             // word 13
};

static_assert(sizeof(_DISK_INFO_ADV) == 56, "_DISK_INFO_ADV is fourteen 32-bit words");

namespace hvdv {

// ---- format ----
struct FormatRequest {
    CString label;               // the volume's label ("Local Disk" when it has none)
    __int64 partitionSize = 0;   // bytes: decides the file systems and cluster sizes offered
    int sectorSize = 512; // bytes per sector of its disk: no smaller cluster is offered
};
struct FormatAnswer {
    bool ok = false;             // false: cancelled, nothing is formatted
    CString label;
    CString fileSystem;          // "NTFS", "FAT32", "FAT"
    int clusterSize = 512;       // bytes
    int quick = 1;               // option A
    int compress = 0;            // option B
    int thirdOption = 1;         // option C, passed to the engine as it is
};

// What a format is given, from the format dialog or a wizard.
struct FormatChoice {
    CString label;
    CString fileSystem;
    int clusterSize = 0;
    int quick = 1;               // option A
    int compress = 0;            // option B
    int thirdOption = 1;         // option C
};

// ---- resize and move ----
// A file system's most clusters, which cap the largest size of its partition or volume: the
// dialogs name them where they decide the largest size offered (empty fileSystem: none known).
struct FileSystemLimit {
    CString fileSystem; // "NTFS", "FAT32", "FAT"
    __int64 cluster = 0; // bytes
    __int64 clusters = 0;
    __int64 largest = 0; // the largest size the engine takes (GetVolumeContingents)
};
// Byte values; the dialog works in start - base coordinates.
struct ResizeRequest {
    bool fileSystemKnown = false;   // NTFS, FAT or FAT32: the defragment choice is offered
    CString keptFileSystem; // a file system that cannot be made smaller; empty: it can
    __int64 freeBefore = 0;
    __int64 freeAfter = 0;
    __int64 base = 0; // where the starts are told from: 0, the disk's start
    __int64 start = 0;
    __int64 size = 0;
    __int64 minimum = 0;
    __int64 maximum = 0;
    CString roomLimit; // what ends the room after the partition short of its region's end
    FileSystemLimit sizeLimit; // what makes maximum the file system's largest
};
struct ResizeAnswer {
    bool ok = false;
    bool defragmentFirst = false;   // the user asked to defragment before the resize
    __int64 start = 0;              // chosen start, start - base coordinates
    __int64 size = 0;               // chosen size
};

// ---- drive letter, mount folders and label ----
struct LettersRequest {
    std::vector<wchar_t> freeLetters;
    std::vector<CString> mountPaths;    // the current mount folders
    std::vector<wchar_t> usedLetters;   // letters held by other volumes
    CString label;
    wchar_t letter = 0;                 // current letter, 0 = none
    bool letterAllowed = true;          // off for the system roles
    bool fileSystemAllowed = true;      // off unless NTFS, FAT or FAT32
};
struct LettersAnswer {
    bool ok = false;
    bool labelChanged = false;
    CString label;
    bool letterChanged = false;
    wchar_t letter = 0;                 // 0 removes the letter
    bool pathsChanged = false;
    std::vector<CString> removedPaths;  // applied before the added ones
    std::vector<CString> addedPaths;
};

// ---- new partition or simple volume ----
enum class NewPartitionVariant { Basic = 0, Dynamic = 1, Gpt = 2 };
enum class NewPartitionType { None = -1, Primary = 0, Extended = 1, Logical = 2 };
struct NewPartitionRequest {
    UINT captionId = 0;
    NewPartitionVariant variant = NewPartitionVariant::Basic;
    bool warningPage = false;           // the rescue environment's warning page
    bool typePage = false;              // the page that chooses primary, extended or logical
    bool allowPrimary = false;
    bool allowExtended = false;
    bool allowLogical = false;
    __int64 minimum = 0;
    __int64 maximum = 0;
    __int64 initial = 0;
    std::vector<wchar_t> freeLetters;
    CString defaultLabel;
    CString sizeNote;                   // why the largest size is less than the disk's room
    int sectorSize = 512; // bytes per sector of the disk: no smaller cluster is offered
};
struct NewPartitionAnswer {
    bool finished = false;              // false: cancelled
    NewPartitionType type = NewPartitionType::None;
    __int64 size = 0;
    wchar_t letter = 0;
    bool noLetter = false;
    bool format = false;
    CString fileSystem;
    int clusterSize = 0;
    CString label;
    int quick = 1;
    int compress = 0;
};

// ---- multi-disk volumes: create, and the volume-size wizards ----
enum class VolumeWizardMode { Create = 0, Extend = 1, Resize = 2 };
// One extent of a volume, in the volume's order: the disk that holds it and its size; added: a
// new extent the volume-size wizard's answer makes; roomAfter: the free room that directly
// follows it on its disk (where the last extent can grow in place).
struct VolumeExtent {
    int disk = -1;
    __int64 size = 0;
    bool added = false;
    __int64 roomAfter = 0;
};
struct CreateVolumeRequest {
    UINT captionId = 0;
    VolumeWizardMode mode = VolumeWizardMode::Create;
    std::vector<_DISK_INFO_ADV> disks;  // members (word 0 set) and candidates
    std::vector<wchar_t> freeLetters;
    bool defragmentOffered = false;     // the size wizard's defragment link is enabled
    int sectorSize = 512; // the largest sector of the disks: no smaller cluster is offered
    CString reachNote; // why room on a disk is not offered (an MBR table's reach)
    bool keepsSize = false; // the volume's contents are unknown: no member shrinks
    // A file system gives up room only at its end: the disk of the volume's last extent may
    // give up shrinkRoom bytes, no other disk any (-1: none).
    int shrinkDisk = -1;
    __int64 shrinkRoom = 0;
    // The volume-size wizards: the volume's extents in its order, as they are now.
    std::vector<VolumeExtent> extents;
    // The members with the sizes chosen before a defragmentation the wizard asked for: it opens
    // again on its disk page with them (empty: as the disks are now).
    std::vector<_DISK_INFO_ADV> chosen;
    // The volume-size wizards: the file system's largest size, which no member grows past.
    FileSystemLimit sizeLimit;
};
struct CreateVolumeAnswer {
    bool finished = false;
    std::vector<_DISK_INFO_ADV> members;
    __int64 volumeSize = 0;
    bool defragmentFirst = false;
    wchar_t letter = 0;
    bool noLetter = false;
    bool format = false;
    CString fileSystem;
    int clusterSize = 0;
    CString label;
    int quick = 1;
    int compress = 0;
};

// The format page of both creation wizards gives the same choice; the third option stays on.
template <typename WizardAnswer>
FormatChoice FormatChoiceOf(const WizardAnswer& answer)
{
    FormatChoice choice;
    choice.label = answer.label;
    choice.fileSystem = answer.fileSystem;
    choice.clusterSize = answer.clusterSize;
    choice.quick = answer.quick;
    choice.compress = answer.compress;
    choice.thirdOption = 1;
    return choice;
}

// ---- mirror ----
struct MirrorRequest {
    std::vector<_DISK_INFO_ADV> candidates;
};
struct MirrorAnswer {
    bool ok = false;
    int diskNumber = -1;
};

// ---- the copy a mirror's removal takes ----
// The user picks the copy by its disk: one button for each, the first the default (the copy
// that stands worst), and Cancel.
struct RemoveCopyRequest {
    CString caption;
    CString text; // both copies, how each disk stands, what each button does
    struct Copy {
        int diskNumber = -1;
        CString button; // "Remove the copy on Disk &3"
    };
    Copy copies[2];
};
struct RemoveCopyAnswer {
    // The disk whose copy goes; -1 when the user cancelled or the choice could not be shown.
    int diskNumber = -1;
};

// ---- wipe method ----
struct WipeMethodRequest {
    CString target;                     // one sentence naming what the wipe overwrites
};
struct WipeMethodAnswer {
    enum : int { kCancelled = 5 };
    int method = kCancelled;            // engine method code; kCancelled when the user declined
    bool asked = false;                 // the method dialog was shown (its OK confirmed the wipe)
};

// ---- properties ----
struct VolumePropertiesRequest {
    bool warning = false;               // the state text in the warning colour
    double totalSize = 0;               // bytes
    double usedSize = 0;                // bytes
    CString title;
    CString subtitle;
    // The values in the dialog's order: kind, drive kind, status, size, free line, file-system
    // line (shown in the text box), the file system's sector count, details lines 1 and 2.
    CString values[9];
    CString extra[4];                   // details lines 3 to 6
    DWORD usedColour = 0xFF3882B4;      // ARGB of the used share
    bool chart = true; // the used share can be told: the pie shows it
};
struct DrivePropertiesRequest {
    CString caption;                    // device caption, a blank and the bus type
    CString title;
    CString kind;
    CString partitionStyle;
    CString state;
    CString firstType;
    CString secondType;
    CString serialNumber;
    CString revision;
    CString busAddress;
    __int64 diskSize = 0;
    __int64 freeSize = 0;
    CString freeText; // shown in place of the free size when it is not known
    __int64 cylinders = 0;
    __int64 heads = 0;
    __int64 sectorsPerTrack = 0;
    DWORD bytesPerSector = 0;
};

} // namespace hvdv
