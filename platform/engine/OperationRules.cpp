#include "OperationRules.h"

#include "NEal.h"

#include <algorithm>
#include <cwctype>

using namespace hvdv;

CEngineState& EngineState() { return CEngineState::Instance(); }

bool EntryBusy(const SDisk& disk, const SEntry& entry)
{
    return EngineState().busyEntries.count(entry.id) || EngineState().busyDisks.count(disk.id);
}

bool VolumeDiskBusy(CDiskSet& model, const SVolume& volume)
{
    for (DWORD id : volume.parts)
        if (const SDisk* home = model.HomeOf(id))
            if (EngineState().busyDisks.count(home->id))
                return true;
    return false;
}

bool DiskBusy(CDiskSet& model, SDisk& disk)
{
    if (EngineState().busyDisks.count(disk.id)) return true;
    for (DWORD id : EngineState().busyEntries)
        if (model.EntryById(disk, id)) return true;
    return false;
}

// Runs `steps` steps of a long operation on the calling thread; the callback answers whether
// to go on. Returns a fault when the hook fails a step or the callback says stop.
// The hook sees the steps numbered from `first` out of `total` (an operation in two phases
// numbers its steps through both).
SFault RunSteps(const wchar_t* operation, int steps, int first, int total, const std::function<bool(int)>& step)
{
    for (int i = 0; i < steps; ++i) {
        NEalControl::PStepHook hook;
        void* context;
        DWORD delay;
        unsigned generation = 0;
        {
            std::lock_guard<std::mutex> lock(EngineState().mutex);
            hook = EngineState().hook;
            context = EngineState().hookContext;
            delay = EngineState().stepDelayMs;
            if (hook)
                generation = EngineState().BeginHookCall();
        }
        if (hook) {
            const int goOn = hook(context, operation, first + i, total);
            {
                std::lock_guard<std::mutex> lock(EngineState().mutex);
                EngineState().EndHookCall(generation);
            }
            if (!goOn)
                return SFault(CEal::eSystemError, ERROR_IO_DEVICE);
        }
        if (delay) Sleep(delay);
        if (!step(i)) return SFault(CEal::eCancelled);
    }
    return SFault();
}

int Percent(int step, int steps) { return steps <= 0 ? 100 : (step + 1) * 100 / steps; }

bool IsFormatted(const SVolumeFacts* f)
{
    return f && (f->fs == L"NTFS" || f->fs == L"FAT" || f->fs == L"FAT32");
}

bool HasUnknownContents(const SVolumeFacts& f) { return f.fs == L"RAW"; }

bool CanShrink(const SVolumeFacts& f) { return f.fs.empty() || IsFormatted(&f); }

wchar_t NormalLetter(wchar_t letter) { return (wchar_t)towupper(letter); }

// Checks a letter for a new or changed volume; `own` is the volume's current letter.
SFault CheckLetter(CDiskSet& model, wchar_t letter, wchar_t own)
{
    if (!letter) return SFault();
    wchar_t upper = NormalLetter(letter);
    if (upper < L'C' || upper > L'Z') return SFault(CEal::eInvalidArgument);
    if (own && NormalLetter(own) == upper) return SFault();
    if (model.LetterTaken(upper)) return SFault(CEal::eLetterInUse);
    return SFault();
}

__int64 FsLimit(const std::wstring& fs)
{
    if (fs == L"FAT") return 4 * kGiB;
    if (fs == L"FAT32") return 32 * kGiB;   // the largest FAT32 volume the engine formats
    return (__int64)256 * 1024 * kGiB;
}

__int64 ClusterMinimum(const std::wstring& fs)
{
    if (fs == L"FAT")
        return 4085; // fewer is FAT12
    if (fs == L"FAT32")
        return 65525; // fewer is FAT16
    return 1;
}

__int64 ClusterMaximum(const std::wstring& fs)
{
    if (fs == L"FAT") return 65524;
    if (fs == L"FAT32") return 4177918;  // the most clusters the system's FAT32 driver mounts
    return 0xFFFFFFFFLL;
}

long DefaultCluster(const std::wstring& fs, __int64 size, __int64 sector)
{
    long c = fs == L"NTFS" ? NEal::GetNtfsDefaultClusterSize(size)
        : fs == L"FAT32"   ? NEal::GetFat32DefaultClusterSize(size)
                           : NEal::GetFat16DefaultClusterSize(size);
    if (c <= 0)
        return 0;
    while (c < sector)
        c *= 2;
    return c;
}

long ClusterOf(const SVolumeFacts& f, __int64 size, __int64 sector)
{
    const long kFatFallbackCluster = 32768;
    const long kNtfsFallbackCluster = 4096;
    if (f.cluster > 0)
        return f.cluster;
    if (const long c = DefaultCluster(f.fs, size, sector); c > 0)
        return c;
    return f.fs == L"NTFS" ? kNtfsFallbackCluster : kFatFallbackCluster;
}

__int64 SectorOfVolume(CDiskSet& model, SDisk& disk, const SEntry& entry)
{
    __int64 sector = SectorOf(disk);
    if (const SVolume* v = model.VolumeOf(entry))
        for (SDisk& d : model.disks)
            for (DWORD id : v->parts)
                if (model.EntryById(d, id))
                    sector = std::max(sector, SectorOf(d));
    return sector;
}

__int64 WholeSectors(__int64 bytes, __int64 sector) { return sector > 0 ? bytes / sector * sector : bytes; }

namespace {

__int64 RoundUpMiB(__int64 value) { return (value + kMiB - 1) / kMiB * kMiB; }

} // namespace

__int64 FatLaidOutSize(const std::wstring& fs, __int64 clusters, __int64 cluster, __int64 sector)
{
    const bool fat16 = fs == L"FAT";
    const __int64 kFat16RootBytes = 512 * 32; // 512 entries of 32 bytes before the data
    const __int64 reserved = (fat16 ? 1 : 32) * sector;
    const __int64 fatBytes = ((clusters + 2) * (fat16 ? 2 : 4) + sector - 1) / sector * sector;
    const __int64 root = fat16 ? (kFat16RootBytes + sector - 1) / sector * sector : 0;
    return reserved + 2 * fatBytes + root + clusters * cluster;
}

SSizeLimits FsSizeLimits(const SVolumeFacts& f, __int64 size, __int64 sector)
{
    SSizeLimits limits;
    limits.largest = (__int64)256 * 1024 * kGiB;
    // A file system the engine cannot move keeps all of it: where its data lie is not known to
    // the engine (RAW), or not movable by it (exFAT, UDF, CDFS).
    if (!CanShrink(f)) {
        limits.smallest = std::max(size, kMiB);
        return limits;
    }
    const __int64 floor = f.fs == L"NTFS" ? 8 * kMiB : f.fs == L"FAT32" ? 33 * kMiB : f.fs == L"FAT" ? 2 * kMiB : kMiB;
    __int64 smallest = std::max(floor, RoundUpMiB(f.used + f.used / 20));
    if (IsFormatted(&f)) {
        const __int64 cluster = ClusterOf(f, size, sector);
        // Fewer clusters would make the volume another FAT type (FAT12, FAT16) to any system
        // that reads it: counted after the reserved sectors, the two FATs and FAT16's root.
        const __int64 fewest = f.fs == L"FAT" || f.fs == L"FAT32"
            ? FatLaidOutSize(f.fs, ClusterMinimum(f.fs), cluster, sector)
            : ClusterMinimum(f.fs) * cluster;
        smallest = std::max(smallest, fewest);
        limits.largest = std::min(ClusterMaximum(f.fs) * cluster, f.fs == L"FAT" ? 4 * kGiB - 1 : limits.largest);
    }
    limits.smallest = std::min(smallest, std::max(size, kMiB));
    limits.largest = std::max(limits.largest, size);
    return limits;
}

SFault CheckFsSize(const SVolumeFacts& f, __int64 size, __int64 newSize, __int64 sector)
{
    if (newSize == size)
        return SFault();
    const SSizeLimits limits = FsSizeLimits(f, size, sector);
    if (newSize < limits.smallest)
        return SFault(CEal::eTooSmall);
    if (newSize > limits.largest)
        return SFault(CEal::eNotSupported);
    return SFault();
}

__int64 TrailingRoom(CDiskSet& model, const SVolume& v, SDisk& disk)
{
    __int64 room = 0;
    for (size_t k = v.parts.size(); k-- > 0;) {
        const SEntry* e = model.EntryById(disk, v.parts[k]);
        if (!e)
            break;
        room += e->size;
    }
    return room;
}

SFault RoomFor(CDiskSet& model, SDisk& disk, __int64 size, SEntry*& room)
{
    room = nullptr;
    const __int64 reach = model.TableReach(disk);
    bool pastReach = false;
    for (SEntry* g : model.SpacesOf(disk, eClassUnallocated)) {
        if (EngineState().busyEntries.count(g->id))
            continue;
        const __int64 start = AlignedStart(g->start);
        if (g->End() - start < size)
            continue;
        if (start + size > reach) {
            pastReach = true;
            continue;
        }
        room = g;
        return SFault();
    }
    return SFault(pastReach ? CEal::eNotSupported : CEal::eNotEnoughSpace);
}

// A letter reserved for a creation is taken by the new volume, or, when the creation fails,
// given back: the callers free it only after a success, so the pool would lose it otherwise.
void EndReservation(wchar_t letter)
{
    if (!letter) return;
    std::lock_guard<std::mutex> lock(EngineState().mutex);
    EngineState().reserved.erase(NormalLetter(letter));
}

// The spaces of the same container as `entry` (top level, or inside the extended partition).
bool SameContainer(const SEntry& a, const SEntry& b)
{
    return (a.kind == eLogical) == (b.kind == eLogical);
}

__int64 AlignedStart(__int64 offset) { return NextMiBBoundary(offset); }

namespace {

bool Serves(EDeviceState state, EDeviceState d)
{
    // A foreign, missing or unreadable dynamic disk, or an offline one, takes no changes.
    return state == eStateHealthy && d != eStateOffline && d != eStateForeign && d != eStateMissing
        && d != eStateUnreadable && d != eStateFailed;
}

} // namespace

SFault NeedHealthy(const SDisk& disk)
{
    return Serves(disk.state, disk.driveState) ? SFault() : SFault(CEal::eNotHealthy);
}

SFault NeedStayed(CDiskSet& model, DWORD diskId)
{
    const SDisk* disk = model.DiskById(diskId);
    if (!disk)
        return SFault(CEal::eNoEntry);
    const EDeviceState state = disk->state == eStateBusy ? eStateHealthy : disk->state;
    return Serves(state, disk->driveState) ? SFault() : SFault(CEal::eNotHealthy);
}

SFault NeedStayed(CDiskSet& model, SDisk& disk, const SEntry& entry)
{
    if (const SVolume* v = model.VolumeOf(entry); v && v->parts.size() >= 2)
        return model.DataLost(*v) ? SFault(CEal::eNotHealthy) : SFault();
    return NeedStayed(model, disk.id);
}

SFault NeedNoOfflineDisk(const SDisk& disk)
{
    const bool offline = disk.state == eStateOffline || disk.driveState == eStateOffline;
    return offline && disk.driveState != eStateMissing ? SFault(CEal::eNotHealthy) : SFault();
}

SFault NeedNoOfflineMember(CDiskSet& model, const SVolume& volume)
{
    for (DWORD id : volume.parts)
        if (const SDisk* home = model.HomeOf(id))
            if (SFault f = NeedNoOfflineDisk(*home))
                return f;
    return SFault();
}

SFault NeedIntactData(CDiskSet& model, const SEntry& entry)
{
    const SVolume* volume = model.VolumeOf(entry);
    return volume && model.DataLost(*volume) ? SFault(CEal::eNotHealthy) : SFault();
}

SFault NeedEveryMember(CDiskSet& model, const SEntry& entry)
{
    const SVolume* volume = model.VolumeOf(entry);
    return volume && model.LostMembers(*volume) > 0 ? SFault(CEal::eNotHealthy) : SFault();
}

SFault NeedExclusive(const SVolumeFacts& facts)
{
    return facts.inUse ? SFault(CEal::eBusy, ERROR_SHARING_VIOLATION) : SFault();
}

// A used partition or volume part that the object is bound to, on a healthy, idle disk.
SFault NeedVolume(CDiskSet& model, STarget& t, SVolumeFacts*& facts)
{
    if (!t.valid) return SFault(CEal::eNoEntry);
    if (!t.entry) return SFault(CEal::eNotSupported);
    EKindClass c = ClassOf(t.entry->kind);
    if (c != eClassPrimary && c != eClassLogical && c != eClassVolume) return SFault(CEal::eNotSupported);
    facts = model.FactsOf(*t.disk, *t.entry);
    if (!facts) return SFault(CEal::eNoEntry);
    if (EntryBusy(*t.disk, *t.entry)) return SFault(CEal::eBusy);
    if (const SVolume* v = model.VolumeOf(*t.entry))
        if (VolumeDiskBusy(model, *v))
            return SFault(CEal::eBusy);
    return SFault();
}

SFault NeedWholeVolume(CDiskSet& model, const STarget& t, bool (*fits)(const SVolume&), SVolume*& volume)
{
    volume = nullptr;
    if (!t.valid)
        return SFault(CEal::eNoEntry);
    SVolume* v = t.entry ? model.VolumeOf(*t.entry) : nullptr;
    if (!v || (fits && !fits(*v)))
        return SFault(CEal::eNotSupported);
    for (DWORD id : v->parts)
        if (EngineState().busyEntries.count(id))
            return SFault(CEal::eBusy);
    if (VolumeDiskBusy(model, *v))
        return SFault(CEal::eBusy);
    volume = v;
    return SFault();
}
