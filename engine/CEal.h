// CEal: the disk engine's device object. One object stands for one drive, partition, volume
// part or free region, addressed by drive number, device kind and index; the disk model's
// objects derive from it and override the callback interfaces, which the engine calls on the
// thread that runs the operation (never on another thread). An object that is bound to nothing
// (a short-lived bridge) can still run the calls that name their drives themselves: the
// multi-disk volume creations and AddMirrorToVolume.
//
// Binding: ResetPointer fixes the engine entry the object means; the object keeps meaning that
// entry (by the entry's identity, not its index) until it is bound again, so an operation that
// moves entries around does not make other objects mean something else. CheckValidity() tells
// whether the entry still exists; queries on a vanished entry answer 0 or null.
//
// Threads: every method may be called from any thread. Operations on different drives run
// concurrently; a second operation on an entry (or a whole-disk operation on a disk) that is
// busy is refused with eBusy. Long operations run in steps on the calling thread and stop as
// soon as a callback answers stop; they then fail with eCancelled and leave the model as it was.
//
// Results: operations return non-zero on success. On failure they call ReportError on this
// object once (type eResult, a code of EResultCode, a system code or 0) and return 0.
// Returned text pointers stay valid until the same query is asked again on the same object,
// or the object is bound again or destroyed.
#pragma once

#include "CDefragCallback.h"
#include "CEALCallback.h"
#include "CHvSECallback.h"
#include "CIFSCallback.h"
#include "EalTypes.h"
#include "NDiskEditorCallback.h"
#include "RovivadApi.h"

#include <string>
#include <vector>

struct SEalObjectData;

class ROVIVAD_API CEal : public CIFSCallback,
                         public CHvSECallback,
                         public CDefragCallback,
                         public CEALCallback,
                         public NDiskEditor::CCallback {
public:
    // Category of a reported error; selects the program's code table.
    enum EErrorType { eResult = 0, eStatus = 1, eNoTable = 2, eOperation = 3 };

    // Engine result codes reported with eResult.
    enum EResultCode : long {
        eFailed = 101,            // failed for the system reason given as the extra code
        eInvalidArgument = 102,   // an argument is out of range or names nothing
        eNotEnoughSpace = 103,    // the region is too small / the size exceeds the free room
        eOverlap = 104,           // the new layout would overlap another partition
        eBusy = 105,              // the drive or entry is busy with another operation / in use
        eNoFreeLetter = 106,      // no drive letter is left
        eLetterInUse = 107,       // the letter belongs to another volume
        eNotSupported = 108,      // the operation does not apply to this kind of device
        eSystemError = 109,       // the system refused; the extra code tells why
        eCancelled = 110,         // stopped by a callback answer
        eNoEntry = 500,           // the object is bound to nothing that exists
        eTooManyPrimaries = 501,  // an MBR disk holds four primary partitions already
        eExtendedExists = 502,    // an MBR disk holds one extended partition already
        eBadWipeMethod = 503,     // unknown wipe method
        eFsNotSupported = 504,    // unknown or unsuitable file system
        eNotHealthy = 505,        // the disk or volume is not online and healthy
        eTooSmall = 506,          // below the smallest size allowed for the entry
        eNotEmpty = 507           // the disk or partition still holds partitions or volumes
    };

    CEal();
    virtual ~CEal();
    CEal(const CEal&) = delete;
    CEal& operator=(const CEal&) = delete;

    // Written by the program around an operation (thread that started it, and 1 while set).
    DWORD m_ownerThreadId;
    int m_owned;

    // ---- Enumeration (static) ----
    static int GetDriveCount();
    static hvdv::EDeviceType GetDriveTypeW(int index, int reserved);
    static int GetDriveNumber(int index, int reserved);
    // Whether drive driveNumber has a space of spaceKind at index. Kinds 10, 12 and 13 all
    // name unallocated regions, 0, 1 and 2 primaries, 4..8 volume parts. driveKind is not
    // checked: a drive keeps its number when its kind changes.
    static int CheckValidity(int driveNumber, hvdv::EDeviceType driveKind, int index,
                             hvdv::EDeviceType spaceKind);
    // Re-reads every device: applies changes that happened outside the program (disks that
    // appeared or went away, state changes). Mode 1 also re-detects the drives' kinds.
    static int Rescan(int mode);

    // ---- Drive-letter pool (static, safe for concurrent callers) ----
    // Letters C..Z that no volume holds and nobody has reserved, in order.
    static std::vector<wchar_t> GetUnusedDriveLetter();
    // Reserves a free letter until it is freed; 0 when the letter is taken or reserved.
    // A reserved letter can be given to a new partition or volume by whoever reserved it; the
    // creation ends the reservation, whether it succeeds (the letter is then the volume's) or
    // fails (the letter is free again).
    static int PreSaveUnusedDriveLetter(wchar_t letter);
    static int FreePreSaveUnusedDriveLetter(wchar_t letter);

    // ---- Binding ----
    // Binds the object to drive `number` (kind is recorded, not checked).
    int ResetPointer(int number, hvdv::EDeviceType type);
    // Binds the object to a space: value 0 = the index-th space of `kind` on the drive;
    // value 1 = the region at region position `index` (see GetRegionPosition) when it is of
    // `kind`. Returns non-zero when such an entry exists; otherwise the object means nothing.
    int ResetPointer(int driveNumber, hvdv::EDeviceType driveType, int index,
                     hvdv::EDeviceType kind, int value);
    int CheckValidity();
    // Whether both objects mean the same engine entry (also after the entry moved).
    int Compare(const CEal* other);

    // ---- Queries ----
    const wchar_t* GetDeviceName();
    const wchar_t* GetDeviceCaption();
    const wchar_t* GetDeviceSerial();
    const wchar_t* GetDeviceRevision();
    const wchar_t* GetVolumeLabel();          // null = no label
    const wchar_t* GetFileSystemType();       // "NTFS", "FAT32", "FAT", "CDFS", "RAW"...; null = none
    const wchar_t* GetVolumeUniqueName();     // "\\?\Volume{...}\" or null
    // Text of where the engine works while the drive is busy (state 10), with the placeholders
    // "<BETWEEN>", "<AND>", "<GAP>", "<UNITS>" and "<LAYOUT>"; null otherwise.
    const wchar_t* GetDriveLayout();

    hvdv::EDeviceState GetState();
    hvdv::EDeviceState GetDriveState();

    __int64 GetMediaCapacity();
    __int64 GetVolumeSize();                  // the whole volume, all parts together
    __int64 GetRegionSize();                  // this region (part) only
    __int64 GetRegionStart();                 // absolute byte offset on the disk
    __int64 GetUsedBytes();
    __int64 GetVolumeRegionUsedBytes();       // used bytes that fall on this part
    __int64 GetSizeFree();                    // free bytes of the volume
    __int64 GetDiskFreeSize();                // unallocated + free space of a drive
    // Drive: the smallest volume the drive takes (also the unit of sizes). Partition or
    // volume part: the smallest size it can be shrunk to.
    __int64 GetVolumeMinSize();
    // first: the end of the last unmovable file-system structure (a resize cannot shrink
    // below it); second: the largest size the file system can grow to here.
    int GetVolumeContingents(__int64* first, __int64* second);

    // Volume part: the most its volume can give up on this part's disk (GrowVolume with a
    // negative share): its last extents while they lie here, down to its file system's smallest
    // size; 0 when its last extent is elsewhere, for a volume of unknown contents, and for a
    // kind that does not change size.
    __int64 GetVolumeShrinkRoom();
    // Ordinal of the region among the regions of its disk (or of its extended partition);
    // -1 for a region that is not to be shown.
    int GetRegionPosition();
    wchar_t GetDriveLetter();                 // upper case, 0 = none
    std::vector<std::wstring> GetDrivePaths(); // mount folders

    const DWORD* GetSMART();                  // four values, or null without SMART data
    __int64 GetGeometry(int what);            // 0 cylinders, 1 heads, 2 sectors/track, 3 bytes/sector
    int GetDeviceBusType();
    int GetDeviceBusNumber();
    int GetDeviceTarget();
    int GetDeviceLun();
    int GetDeviceChanel();

    hvdv::EDeviceType GetDVolumeType();       // 4 simple, 5 striped, 6 spanned, 7 mirrored, 8 RAID-5
    DWORD GetPolyVolumeUnique();              // same for every part of a volume; low 16 bits zero
    int IsPolyVolume();                       // the volume has more than one part
    int IsPolyVolumeFirst();                  // this part is the volume's first
    // Volume part: every member of its volume as the disk database holds it, in the volume's
    // order, also those whose disk was wiped or is missing (the rows shown never tell that).
    // 0 (and an empty list) when the object is no volume part.
    int GetVolumeMembers(std::vector<SVolumeMember>* members);

    int IsMarkedAsActivePartition();
    int CanPartitionBeActivated();
    int DoSupportDynamicDisk();
    int DoSupportGptDisk();

    int FillFatInfos(_SVolumeData* data);     // 0 unless the volume holds FAT or FAT32
    int FillNtfsInfos(_SVolumeData* data);    // 0 unless the volume holds NTFS

    // ---- Operations (non-zero = success) ----
    // On an unallocated region or free space: a partition of `kind` (0 primary, 9 extended,
    // 3 logical) at `offset` bytes into the region. newIndex receives its index among the
    // spaces of its kind on the drive.
    int CreatePartition(__int64 offset, __int64 size, hvdv::EDeviceType kind, wchar_t letter,
                        int* newIndex);
    // On an unallocated region of a dynamic disk; newId receives the volume's unique number.
    int CreateSimpleVolume(__int64 size, wchar_t letter, DWORD* newId);
    int DeletePartition();
    int DeleteVolume();
    int ResizePartition(__int64 moveOffset, __int64 sizeDelta);
    // fs: "NTFS", "FAT32", "FAT" (also "FAT16"); cluster 0 = the default size.
    int Format(const wchar_t* label, const wchar_t* fs, long cluster, int quick, int compress,
               int option);
    int CheckDisk();
    int Defrag();
    int ScourDisk(EStorageWipeMethode method);
    int ScourPartition(EStorageWipeMethode method, int freeSpaceOnly);
    int ScourRegion(EStorageWipeMethode method);
    int EjectMedia();
    int RefreshVolume();
    int SetVolumeLabelW(const wchar_t* label);
    int AssignDriveLetter(wchar_t letter);    // 0 removes the letter
    int AddDrivePaths(const wchar_t* path);
    int RemDrivePaths(const wchar_t* path);
    int SetPartitionActive(int active);
    int SwitchLogicalPrimary();
    int ToBasic();
    int ToDynamic();
    int ToMbr();
    int ToGpt();
    int InitAsBasicGpt();
    int InitAsDynamicGpt();
    int ImportDynamicDisk();
    int EraseDiskFromDatabase();
    int ReconnectDisk();
    int RestartVolume();
    int BreakMirroredVolume();
    // Removes the half this object is bound to. Removing the volume's only current copy beside
    // a copy that is not current keeps older data (or none): the engine refuses it (505) unless
    // keepOlderCopy says the user chose exactly that.
    int RemoveMirrorFromVolume(bool keepOlderCopy = false);
    // One part per pair, in the pairs' order, on the pair's drive; size is the volume's size.
    // newId receives the new volume's unique number.
    int CreateSpannedVolume(const std::vector<SPair>& pairs, __int64 size, wchar_t letter, DWORD* newId);
    int CreateStripedVolume(const std::vector<SPair>& pairs, __int64 size, wchar_t letter, DWORD* newId);
    int CreateMirroredVolume(const std::vector<SPair>& pairs, __int64 size, wchar_t letter, DWORD* newId);
    int CreateRaid5Volume(const std::vector<SPair>& pairs, __int64 size, wchar_t letter, DWORD* newId);
    // Mirrors the simple volume with unique number `volume` onto drive `driveNumber`.
    int AddMirrorToVolume(int driveNumber, DWORD volume, DWORD* newId);
    // On a volume part: adds (or with a negative size gives back) pair.size bytes on each
    // pair's drive; size is the total difference.
    int GrowVolume(const std::vector<SPair>& pairs, __int64 size);

    // The engine's error report, last of the object's operations. answer: on entry extra
    // message-box flags, on return the button the user chose (IDOK when nobody asked).
    virtual void ReportError(EErrorType type, long code, long extra, int* answer);

private:
    friend struct SEalAccess;
    SEalObjectData* m_data;
};

// One record per volume with a drive letter, in-use mark set.
ROVIVAD_API std::vector<_MOUNTPOINT> CollectVolumesDriveLetter_s();
