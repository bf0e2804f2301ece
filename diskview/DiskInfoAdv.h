// _DISK_INFO_ADV: one candidate disk of a multi-disk volume (new spanned, striped, mirrored or
// RAID-5 volume, or a new mirror). The disk view fills one record per dynamic disk with free
// room; the create-volume wizard and the mirror dialog show and edit them. Fourteen 32-bit
// words (56 bytes); words the reader does not use are carried unchanged.
#pragma once

#include <windows.h>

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
