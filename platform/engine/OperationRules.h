// Rules and helpers shared by the operations of CEal inside rovivad.dll: the fault a phase
// gives, the busy tests, the steps of long operations and the checks every operation makes.
// Functions that read the model expect the caller to hold the engine lock; RunSteps must be
// called without it.
#pragma once

#include "CEalObjectData.h"
#include "FormatText.h"

#include <functional>
#include <string>

// Result of a phase: 0, or an EResultCode with the system code to report.
struct SFault {
    long code = 0;
    long extra = 0;
    SFault() = default;
    SFault(long c, long e = 0) : code(c), extra(e) {}
    explicit operator bool() const { return code != 0; }
};

CEngineState& EngineState();

bool EntryBusy(const SDisk& disk, const SEntry& entry);
// Whether a disk that holds a part of the volume runs a whole-disk operation (a wipe, a
// conversion, a resize): the volume takes no operation until it ends.
bool VolumeDiskBusy(CDiskSet& model, const SVolume& volume);
bool DiskBusy(CDiskSet& model, SDisk& disk);
// Runs `steps` steps of a long operation on the calling thread; the callback answers whether
// to go on. Returns a fault when the hook fails a step or the callback says stop. The hook
// sees the steps numbered from `first` out of `total` (an operation in two phases numbers its
// steps through both).
SFault RunSteps(const wchar_t* operation, int steps, int first, int total, const std::function<bool(int)>& step);
int Percent(int step, int steps);
bool IsFormatted(const SVolumeFacts* f);
// A file system the engine cannot read (RAW): its free space and where its data lie are unknown.
bool HasUnknownContents(const SVolumeFacts& f);
// Whether the engine can make the file system smaller: only one it can read and move (NTFS, FAT,
// FAT32), or none at all. Any other (exFAT, UDF, CDFS, RAW) keeps at least its size.
bool CanShrink(const SVolumeFacts& f);
wchar_t NormalLetter(wchar_t letter);
// Checks a letter for a new or changed volume; `own` is the volume's current letter.
SFault CheckLetter(CDiskSet& model, wchar_t letter, wchar_t own = 0);
// The largest volume the engine formats with a file system, and the fewest and most clusters
// the file system takes (FAT16 4,085..65,524, FAT32 65,525..4,177,918, NTFS up to 2^32 - 1).
__int64 FsLimit(const std::wstring& fs);
__int64 ClusterMinimum(const std::wstring& fs);
__int64 ClusterMaximum(const std::wstring& fs);
// The engine's default cluster of a file system on a volume of `size` bytes on disks of
// `sector`-byte sectors (never smaller than a sector); 0 when the file system takes no volume of
// that size.
long DefaultCluster(const std::wstring& fs, __int64 size, __int64 sector);
// The cluster a file system has: the one it was formatted with, else the default for its size on
// that sector, else (a volume larger than the defaults reach, as another system formats it) the
// one its details give: 32 KiB for FAT and FAT32, 4 KiB for NTFS. FillFatInfos, FillNtfsInfos and
// FsSizeLimits read the same cluster.
long ClusterOf(const SVolumeFacts& f, __int64 size, __int64 sector);
// The largest sector of the disks a volume has parts on (a partition's: its disk's, SectorOf): no
// cluster of its file system is smaller.
__int64 SectorOfVolume(CDiskSet& model, SDisk& disk, const SEntry& entry);
// Rounds a byte count toward zero to whole sectors.
__int64 WholeSectors(__int64 bytes, __int64 sector);
// The bytes a FAT or FAT32 file system of `clusters` clusters takes as it is laid out: its
// reserved sectors (1 for FAT, 32 for FAT32), its two FATs (2 or 4 bytes per cluster and the two
// first entries, whole sectors each), FAT16's root directory (512 entries) and the clusters.
__int64 FatLaidOutSize(const std::wstring& fs, __int64 clusters, __int64 cluster, __int64 sector);
// What the file system of a partition or volume of `size` bytes on disks of `sector`-byte
// sectors (SectorOfVolume) lets it become: the smallest size (its fewest clusters as the file
// system lays them out, FatLaidOutSize; its floor; its data with a margin of a twentieth; all
// of it when the file system cannot shrink; never more than it is) and the largest (its most clusters of the cluster it was formatted with, or of the
// default cluster for that sector; ClusterOf). A file system read beyond its most clusters keeps
// its size but grows no further. One rule for every way a volume changes size.
struct SSizeLimits {
    __int64 smallest = 0;
    __int64 largest = 0;
};
SSizeLimits FsSizeLimits(const SVolumeFacts& f, __int64 size, __int64 sector);
// The room a volume can give up on a disk: that of its last extents (in the volume's order)
// while they lie on this disk; nothing when its last extent is elsewhere.
__int64 TrailingRoom(CDiskSet& model, const SVolume& v, SDisk& disk);
// A new size against those limits: 506 (too small) below the smallest, 108 (not supported)
// above the largest. The current size always passes.
SFault CheckFsSize(const SVolumeFacts& f, __int64 size, __int64 newSize, __int64 sector);
// The room a new part of `size` bytes takes on a dynamic disk: the first unallocated region, not
// busy, that holds it from its next MiB boundary without passing the disk's table reach. None:
// 108 when only room past the reach would hold it, else 103.
SFault RoomFor(CDiskSet& model, SDisk& disk, __int64 size, SEntry*& room);
// A letter reserved for a creation is taken by the new volume, or, when the creation fails,
// given back: the callers free it only after a success, so the pool would lose it otherwise.
void EndReservation(wchar_t letter);
// Whether two entries share a container (top level, or inside the extended partition).
bool SameContainer(const SEntry& a, const SEntry& b);
SFault NeedHealthy(const SDisk& disk);
// At the end of a long operation: whether what it wrote to is still there. An outside change
// found by a rescan while it ran may have taken its disk (500, no entry) or stopped it serving
// (missing, offline, failed: 505, not healthy); a volume of several members needs its data whole
// on the members left. The operation's own busy mark counts as serving. The disk's state stays
// as the change left it.
SFault NeedStayed(CDiskSet& model, DWORD diskId);
SFault NeedStayed(CDiskSet& model, SDisk& disk, const SEntry& entry);
// A part of a volume whose lost members took data no other part holds takes no format or
// wipe (505): there is no whole volume left to write.
SFault NeedIntactData(CDiskSet& model, const SEntry& entry);
// A volume grows, is resized, checked or defragmented only with every member there: a volume
// with a member on a missing, offline or failed disk, or one whose extent is gone (whose data
// may be lost with it), takes none of these (505). A copy being brought up to date is there.
SFault NeedEveryMember(CDiskSet& model, const SEntry& entry);
// A disk an administrator set offline (its own state or its drive state 4) takes no change, not
// even a deletion of what lies on it (505); a missing disk is not there, and what the database
// holds of it may still be deleted.
SFault NeedNoOfflineDisk(const SDisk& disk);
// The same for every disk that holds a part of the volume.
SFault NeedNoOfflineMember(CDiskSet& model, const SVolume& volume);
// Deleting, wiping or moving a volume needs it to itself, as a system's exclusive lock does:
// with files open on it the operation is refused (105, sharing violation).
SFault NeedExclusive(const SVolumeFacts& facts);
// The next 1 MiB boundary of the disk at or after `offset`: where the engine starts what it
// creates.
__int64 AlignedStart(__int64 offset);
// A used partition or volume part that the object is bound to, not busy, on no busy disk (of
// any part of its volume).
SFault NeedVolume(CDiskSet& model, STarget& t, SVolumeFacts*& facts);
// The whole volume the object's entry is a part of, for an operation on the volume: none
// (eNoEntry) when the entry is gone; eNotSupported when it is no volume's part or `fits`
// (when given) refuses the volume; eBusy while any of its parts is busy or lies on a disk that
// runs a whole-disk operation.
SFault NeedWholeVolume(CDiskSet& model, const STarget& t, bool (*fits)(const SVolume&), SVolume*& volume);
