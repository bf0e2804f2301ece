// CDiskSet: the simulated engine's picture of the machine's disks: drives, the partitions and
// volume parts on them, the dynamic volumes, and the free regions between them (derived from
// the used entries by Normalize, keeping a region's identity while it overlaps its old place).
// Plain data and algorithms; no locking: CEngineState owns the one instance and guards it.
//
// Layout rules the model keeps: every used entry of a drive lies inside the drive's usable
// range; top-level entries do not overlap; logical drives lie inside the one extended
// partition and do not overlap each other; entries are kept sorted by start.
#pragma once

#include "EalTypes.h"

#include <map>
#include <set>
#include <string>
#include <vector>

const __int64 kMiB = 1024 * 1024;
const __int64 kGiB = kMiB * 1024;

// The next 1 MiB boundary at or after `offset`: where the engine starts what it creates or moves.
inline __int64 NextMiBBoundary(__int64 offset) { return (offset + kMiB - 1) / kMiB * kMiB; }

// File system and naming of a partition or a dynamic volume.
struct SVolumeFacts {
    std::wstring fs;                  // empty = not formatted
    std::wstring label;
    std::wstring uniqueName;          // empty = none
    bool uniqueNamed = false; // the disk-set file named it (else the engine made it up)
    wchar_t letter = 0;
    std::vector<std::wstring> paths; // mount folders a path reaches
    // Mount folders of this volume on a host that no path reaches now (the host lost its letter
    // or its own folder): they stay in the host's file system and come back with a path to it.
    struct SUnreached {
        std::wstring host; // the host's unique name
        std::wstring rest; // the folder below the host's root, e.g. SQL\Logs
    };
    std::vector<SUnreached> unreached;
    __int64 used = 0;
    long cluster = 0;                 // bytes per cluster, 0 = the file system's default
    bool system = false;              // the running system lives here: cannot be formatted or deleted
    bool inUse = false;               // files are open: a format must dismount it first
    bool dirty = false;               // a check is due
    hvdv::EDeviceState state = hvdv::eStateHealthy;
};

struct SEntry {
    DWORD id = 0;                     // stable identity
    hvdv::EDeviceType kind = hvdv::eUnknown;
    __int64 start = 0;
    __int64 size = 0;
    bool hidden = false;              // region position -1
    bool active = false;
    SVolumeFacts facts;               // partitions only
    DWORD volume = 0;                 // volume parts: the volume's unique number
    // Logical drives: the room between the drive's boot record (where its slot begins) and its
    // first sector, as the drive was read or made; -1 until Normalize reads it from the layout.
    __int64 recordRoom = -1;
    __int64 End() const { return start + size; }
};

struct SDisk {
    DWORD id = 0;
    int number = 0;
    hvdv::EDeviceType type = hvdv::eBasicDrive;
    hvdv::EDeviceState state = hvdv::eStateHealthy;
    hvdv::EDeviceState driveState = hvdv::eStateHealthy;
    __int64 capacity = 0;
    std::wstring name, caption, serial, revision, layout;
    // The identity a dynamic disk carries on itself with its database (the disk-set file's
    // `id`): a rescan knows the disk by it first, whatever its number. Empty: none given.
    std::wstring identity;
    int bus = 0, busNumber = 0, target = 0, lun = 0, channel = 0;
    __int64 geometry[4] = {0, 0, 0, 512};
    bool hasSmart = false;
    DWORD smart[4] = {0, 0, 0, 0};
    bool dynamicSupport = true;
    bool gptSupport = true;
    std::vector<SEntry> entries;      // used entries: primaries, extended, logicals, volume parts
    std::vector<SEntry> gaps;         // unallocated regions and free spaces (Normalize)
    // What the gaps were last derived from (kind, start and size of each entry, the type and
    // the capacity): Normalize leaves a disk whose layout is still that alone.
    struct SLaidEntry {
        hvdv::EDeviceType kind;
        __int64 start, size;
        bool operator==(const SLaidEntry& o) const { return kind == o.kind && start == o.start && size == o.size; }
    };
    std::vector<SLaidEntry> laidFrom;
    hvdv::EDeviceType laidType = hvdv::eUnknown;
    __int64 laidCapacity = -1;
    hvdv::EDeviceState laidState = hvdv::eStateUnknown;
    // A wipe of the whole disk has written its first step: the volume parts on it are gone for
    // the database at once, though the wipe takes them off the disk only when it ends.
    bool overwritten = false;
};

// The bytes of a disk's sector (512 where its geometry names none).
__int64 SectorOf(const SDisk& disk);

// A returned copy of a mirror or RAID-5 volume being brought up to date from the current
// copies: how far it got. The record lives while the resynchronisation runs; one that stops
// leaves the copy out of date and incomplete (SVolume::missedWrites, SVolume::incomplete).
struct SResync {
    int percent = 0;
    unsigned run = 0; // the resynchronisation that owns the record
};

// A dynamic volume as the disk database holds it: its members in the volume's order (a
// spanned volume's extents in the order its file system fills them, a mirror's halves, a
// striped or RAID-5 volume's columns), also those whose extent is gone, and the state of each.
struct SVolume {
    DWORD unique = 0;                 // low 16 bits zero
    hvdv::EDeviceType type = hvdv::eVolumePart;
    SVolumeFacts facts;
    // Every member's entry id in the volume's order. A member whose extent is gone (its disk was
    // wiped, or left the machine) keeps its place here; its id then lies on no disk.
    std::vector<DWORD> parts;
    // The sizes of the members whose extent is gone: the volume keeps its size, and counts them
    // as lost members.
    std::map<DWORD, __int64> goneSizes;
    // Members that came back and are being brought up to date (ReconnectDisk): no source of the
    // volume's data until they are.
    std::map<DWORD, SResync> resyncs;
    // Members that missed writes: each left (its disk missing, offline or failed) while the
    // other members still held all the volume's data, which went on being written without it.
    // Such a member is never a source and never current until a resynchronisation has brought
    // it up to date from the current copies.
    // Every member that is not current is in it; the two sets below tell why, where the
    // reason is not the writes it missed.
    std::set<DWORD> missedWrites;
    // Copies never brought to their end: a new mirror half, or a copy whose resynchronisation
    // stopped part-way. They hold no whole copy of anything.
    std::set<DWORD> incomplete;
    // Members the database cannot tell current or not: their disks could not be matched when
    // the disk set was read again. Never a source, and nothing is copied onto them unasked.
    std::set<DWORD> unknown;
    // The id the disk-set file declared the volume under: a volume read again whose members
    // were all matched to no disk known before is still the file's same volume.
    std::wstring declared;
};

// Which list a space kind lives in.
enum EKindClass { eClassNone, eClassPrimary, eClassLogical, eClassVolume, eClassExtended,
                  eClassUnallocated, eClassFree };
// Inline: the lookups of the lists ask it for every entry they pass.
inline EKindClass ClassOf(hvdv::EDeviceType kind)
{
    using namespace hvdv;
    switch (kind) {
    case eBasicPrimary: case eOpticalPrimary: case eGptPrimary: return eClassPrimary;
    case eLogical: return eClassLogical;
    case eVolumePart: case eStripedVolume: case eSpannedVolume: case eMirroredVolume:
    case eRaid5Volume: return eClassVolume;
    case eExtended: return eClassExtended;
    case eBasicUnallocated: case eDynamicUnallocated: case eGptUnallocated: return eClassUnallocated;
    case eExtendedFree: return eClassFree;
    default: return eClassNone;
    }
}
bool IsDriveKind(hvdv::EDeviceType kind);
bool IsDynamicDrive(hvdv::EDeviceType type);
bool IsGptDrive(hvdv::EDeviceType type);
bool IsOpticalDrive(hvdv::EDeviceType type);

class CDiskSet {
public:
    std::vector<SDisk> disks;              // in drive-index order
    std::map<DWORD, SVolume> volumes;      // by unique number
    DWORD nextId = 1;
    DWORD nextVolume = 1;

    // Ids and volume numbers never repeat while an entry or volume holds them: the counters
    // pass over 0 and over every number in use when they wrap.
    DWORD NewId();
    DWORD NewVolumeUnique();
    bool IdInUse(DWORD id) const;
    bool idsWrapped = false; // the id counter has passed its last value

    SDisk* DiskByNumber(int number);
    SDisk* DiskById(DWORD id);
    SEntry* EntryById(SDisk& disk, DWORD id);
    SEntry* Extended(SDisk& disk);
    SVolume* VolumeOf(const SEntry& part);
    // The facts of a partition, or of the volume a part belongs to.
    SVolumeFacts* FactsOf(SDisk& disk, SEntry& entry);

    // Spaces of one kind class in start order (top-level or inside the extended partition).
    std::vector<SEntry*> SpacesOf(SDisk& disk, EKindClass cls);
    SEntry* SpaceAt(SDisk& disk, hvdv::EDeviceType kind, int index);
    int IndexOf(SDisk& disk, const SEntry& entry);
    // Regions of the disk (or of its extended partition) in start order: what positions count.
    std::vector<SEntry*> RegionsOf(SDisk& disk, bool insideExtended);
    int PositionOf(SDisk& disk, const SEntry& entry);
    SEntry* RegionAt(SDisk& disk, hvdv::EDeviceType kind, int position);

    // Where the free regions begin, and where the engine puts what it creates at the earliest.
    __int64 UsableBegin(const SDisk& disk) const;
    // Where a used entry may begin: an MBR disk partitioned by an older system has its first
    // partition at sector 63 (the end of the first track of the old geometry), before the MiB
    // where the regions begin; other disks from UsableBegin.
    __int64 EntryBegin(const SDisk& disk) const;
    // Where used entries may end: GPT disks keep their last MiB for the backup table, dynamic
    // disks for their database.
    __int64 UsableEnd(const SDisk& disk) const;
    // Where the free regions end: a GPT disk's tail region reaches the end of the disk (the
    // program keeps the backup table's MiB out of what it offers, as a system shows the tail).
    __int64 RegionEnd(const SDisk& disk) const;
    // Each logical drive keeps the room before it that its slot had when it was read or made:
    // the first drive's record lies at the extended partition's start; a drive an older system
    // laid out on cylinders is 63 sectors (a track) into its slot, one a later system laid out
    // on MiB boundaries a MiB. A new drive's record goes at the start of the room it is made in:
    // a MiB before the drive where that room begins on a MiB boundary, else a track (the drive
    // then starts on the next MiB boundary after it). Free space inside the extended partition
    // leaves both, so nothing made, moved, grown or wiped covers a record that exists.
    __int64 TrackBytes(const SDisk& disk) const;
    // The room a record takes in the layout `at` tells: a MiB where it lies on a MiB boundary,
    // else a track.
    __int64 NewRecordRoom(const SDisk& disk, __int64 at) const;
    // Where the logical drive's slot begins: its boot record.
    __int64 SlotStart(const SDisk& disk, const SEntry& logical) const;
    // Where the room of a logical drive that starts at `start` begins: the end of the logical
    // drive before it (other than `self`), else the extended partition's start.
    __int64 RoomBegin(SDisk& disk, __int64 start, DWORD self);
    // Gives each logical drive whose room is not known yet (read from a disk set, made or
    // moved) the room before it: a MiB for one on a MiB boundary, a track for one off it, never
    // more than the room from the drive before it (the extended partition's start).
    void NoteRecordRooms(SDisk& disk);
    // An MBR table addresses 2^32 sectors: no partition or volume part of a basic or dynamic
    // MBR disk starts or ends past this byte (the disk's capacity when the table reaches all of
    // it).
    __int64 TableReach(const SDisk& disk) const;
    // The state of one member of the volume as the database holds it: gone (its extent lies on
    // no disk, or a wipe of its disk is under way), missing, offline or failed with its disk,
    // resynchronising, out of date (it missed writes and is not being brought up to date), else
    // healthy. Every health rule of the engine and what GetVolumeMembers and GetState tell the
    // program read it.
    hvdv::EVolumeMemberState MemberState(const SVolume& volume, DWORD part);
    // What the database knows of a member's data, whatever its disk's state: current, missed
    // writes, never completed, or unknown (GetVolumeMembers tells it; the removal of a mirror's
    // only current copy and the data a copy left alone keeps follow it).
    static hvdv::EVolumeMemberRecord MemberRecord(const SVolume& volume, DWORD part);
    // Whether the member's record says it holds no whole copy of the volume's data: never
    // completed, or unknown. A volume left on such a copy alone has no file system.
    static bool HoldsNoCopy(const SVolume& volume, DWORD part);
    // Takes what an overwritten volume start takes: its file system with its label and
    // contents, and the folders other volumes were mounted in on it (its own folders live on
    // their hosts and stay).
    void ForgetFileSystem(SVolumeFacts& facts);
    // The database keeps nothing against the member: it is current (brought to its end), or it
    // left the volume.
    static void ClearRecord(SVolume& volume, DWORD part);
    // Whether a member in this state is lost to the volume: its disk does not serve it (missing,
    // offline, failed, foreign and not imported), its extent is gone, or it is out of date and
    // waits for a current copy.
    static bool IsLostMember(hvdv::EVolumeMemberState state);
    // Notes, for every mirror and RAID-5 volume that still holds all its data on its current
    // members, that each member whose disk does not serve it misses the writes made from now
    // on. Called after every change of which disks serve (outside changes, a disk set read, a
    // reconnected disk, a copy brought up to date).
    void NoteMissedWrites();
    // A copy being brought up to date whose volume has no current copy left to read from (its
    // source away, or gone with a wipe under way) stops at once, never completed: no answer
    // tells it resynchronising meanwhile (its thread ends at its next step). NoteMissedWrites
    // calls it first.
    void StopResyncsWithoutSource();
    // A volume of several members with a lost member has lost its redundancy or its data: it is
    // failed.
    bool MemberFailed(const SVolume& volume);
    // Whether a disk no longer serves the volume parts on it: failed, offline, unreadable or of
    // unknown state, or missing, failed, offline or unreadable as a member of the database.
    static bool MemberDiskLost(const SDisk& disk);
    // How many members of the volume are lost.
    int LostMembers(const SVolume& volume);
    // Whether a member is being brought up to date.
    bool Resynchronising(const SVolume& volume);
    // Whether the members that cannot give the volume's data (lost ones, and copies still being
    // brought up to date) took data no other member holds: any member of a spanned or striped
    // volume, both halves of a mirror, two members of a RAID-5 volume.
    bool DataLost(const SVolume& volume);
    // The first member that still lies on a disk: it speaks for the volume (its list row).
    DWORD FirstPresentPart(const SVolume& volume);
    // A disk without a medium, or one whose table cannot be read, has no layout anyone knows:
    // it shows no free regions.
    static bool LayoutUnknown(const SDisk& disk);
    // The disk that holds the entry, or null.
    SDisk* HomeOf(DWORD entryId);
    // Recomputes the free regions of a disk after its entries changed (a disk laid out as when
    // they were last computed is left as it is: every rescan normalizes every disk).
    void Normalize(SDisk& disk);
    void NormalizeAll();

    bool LetterTaken(wchar_t letter);
    std::vector<SVolumeFacts*> AllFacts();
    // Mount folders live on their host, the volume they lie on: the deepest volume mounted on
    // the folder's path (its letter, or a folder of its own), in its file system, as a letter
    // lives in the system's mount table. A mount in host terms: the volume mounted there (its
    // unique name), its host's unique name (empty: no host known, the path as read) and the
    // folder below the host's root; `path` is the one that reaches it now (empty: unreached).
    struct SMount {
        std::wstring volume, host, rest, path;
    };
    SVolumeFacts* FactsByUnique(const std::wstring& unique);
    // The volume a folder's path lies on (not `except`), with the length of the root of the
    // path it is reached by ("E:" or its own folder); null when none.
    SVolumeFacts* HostOf(const std::wstring& path, const SVolumeFacts* except, size_t* rootLength = nullptr);
    // Every mount folder in host terms (each volume that takes part gets a unique name first).
    std::vector<SMount> Mounts();
    // Lays the mounts out again after a change of letters or folders: each whose host and volume
    // are still there is reached from the host's letter or first path, else kept unreached.
    void LayMounts(const std::vector<SMount>& mounts);
    // Whether the volume's file system can be read: a partition on a disk that serves it, or a
    // volume whose data are still there.
    bool Readable(const SVolumeFacts* facts);
    // The host lost its file system or went (a delete, format or wipe): every folder on it goes
    // for good, and what was reached only through them is unreached.
    void DropFoldersOn(SVolumeFacts& host);
    void DropFolders(std::vector<SMount>& mounts, const std::wstring& hostUnique);
    __int64 VolumeSize(const SVolume& volume);
    std::wstring NewUniqueName();
    void SortEntries(SDisk& disk);
    // Removes a volume and every part of it from every disk.
    void RemoveVolume(DWORD unique);
    // Takes every used entry off the disk (a wipe) and what it held from the volumes: a volume
    // with no part left elsewhere goes; a mirror that still has a readable half keeps it (the
    // half left becomes a simple volume when it is the only one, as when the lost half is
    // removed); any other volume keeps its parts on other disks with the wiped ones counted as
    // lost members (a RAID-5 volume stays readable without one member; a spanned or striped
    // volume has lost its data and stays, failed, until it is deleted).
    void EmptyDisk(SDisk& disk);
    // Gives this set, read afresh with counters beyond those of `old`, the identities `old`
    // had for the same things: the same drive (its serial and caption, whatever its number,
    // where they tell it apart; else the same number, serial and caption), a used entry of the
    // same kind class at the same start on it, a volume whose first member still known is an
    // entry that was a part of it, a free region that overlaps its old place. The rest keep
    // their new identities.
    // A disk that carries an identity is known by it first, and only by it. Answers the disks
    // (by their kept ids) known by themselves: by an identity, or by a serial and caption no
    // other disk carries; a disk matched by its number alone is not among them.
    std::set<DWORD> KeepIdentitiesOf(const CDiskSet& old);
    // After KeepIdentitiesOf: each member of a volume that kept its identity keeps the record
    // `old` held of it; a member of a mirror or RAID-5 volume that `old` did not know is of
    // unknown record, never current. A mirror or RAID-5 volume that `old` held with a member not
    // current (the volume that kept its identity, else the one the file declared under the same
    // id) whose members do not all lie on disks known by themselves cannot say which copy the
    // record belongs to: every member of it is of unknown record.
    void KeepMemberRecordsOf(const CDiskSet& old, const std::set<DWORD>& disksKnown);
};
