#include "CDiskSet.h"

#include <algorithm>
#include <climits>
#include <set>

using namespace hvdv;

__int64 SectorOf(const SDisk& disk) { return disk.geometry[3] > 0 ? disk.geometry[3] : 512; }

bool IsDriveKind(EDeviceType kind) { return kind >= eRawDrive && kind <= eOpticalWriter; }
bool IsDynamicDrive(EDeviceType type) { return type == eDynamicDrive || type == eDynamicGptDrive; }
bool IsGptDrive(EDeviceType type) { return type == eGptDrive || type == eDynamicGptDrive; }
bool IsOpticalDrive(EDeviceType type) { return type == eOpticalDrive || type == eOpticalWriter; }

SDisk* CDiskSet::DiskByNumber(int number)
{
    // Disks are mostly listed by number from 0, and numbers are unique: the map asks for a
    // disk several times for each of its spaces at every rescan.
    if (number >= 0 && static_cast<size_t>(number) < disks.size() && disks[static_cast<size_t>(number)].number == number)
        return &disks[static_cast<size_t>(number)];
    for (SDisk& d : disks)
        if (d.number == number) return &d;
    return nullptr;
}

SDisk* CDiskSet::DiskById(DWORD id)
{
    for (SDisk& d : disks)
        if (d.id == id) return &d;
    return nullptr;
}

SEntry* CDiskSet::EntryById(SDisk& disk, DWORD id)
{
    for (SEntry& e : disk.entries)
        if (e.id == id) return &e;
    for (SEntry& e : disk.gaps)
        if (e.id == id) return &e;
    return nullptr;
}

SEntry* CDiskSet::Extended(SDisk& disk)
{
    for (SEntry& e : disk.entries)
        if (e.kind == eExtended) return &e;
    return nullptr;
}

SVolume* CDiskSet::VolumeOf(const SEntry& part)
{
    if (ClassOf(part.kind) != eClassVolume) return nullptr;
    auto it = volumes.find(part.volume);
    return it == volumes.end() ? nullptr : &it->second;
}

SVolumeFacts* CDiskSet::FactsOf(SDisk& disk, SEntry& entry)
{
    (void)disk;
    switch (ClassOf(entry.kind)) {
    case eClassPrimary: case eClassLogical: return &entry.facts;
    case eClassVolume: {
        SVolume* v = VolumeOf(entry);
        return v ? &v->facts : nullptr;
    }
    default: return nullptr;
    }
}

std::vector<SEntry*> CDiskSet::SpacesOf(SDisk& disk, EKindClass cls)
{
    std::vector<SEntry*> out;
    std::vector<SEntry>& list =
        (cls == eClassUnallocated || cls == eClassFree) ? disk.gaps : disk.entries;
    for (SEntry& e : list)
        if (ClassOf(e.kind) == cls) out.push_back(&e);
    std::stable_sort(out.begin(), out.end(),
                     [](const SEntry* a, const SEntry* b) { return a->start < b->start; });
    return out;
}

namespace {

// The map asks for one entry by index or position many times after every rescan: the lists are
// kept sorted by start, so each answer is read off them in one pass, without building and
// sorting a list. The pass also checks that order; when it does not hold, the caller sorts as
// before.

bool InsideExtended(const SEntry& e)
{
    EKindClass c = ClassOf(e.kind);
    return c == eClassLogical || c == eClassFree;
}

// Visits the spaces of one class in start order; false (the visits to be discarded) when the
// list is not in start order for that class.
template <class Visit>
bool WalkClass(std::vector<SEntry>& list, EKindClass cls, Visit&& visit)
{
    const SEntry* last = nullptr;
    for (SEntry& e : list) {
        if (ClassOf(e.kind) != cls) continue;
        if (last && e.start < last->start) return false;
        last = &e;
        visit(e);
    }
    return true;
}

// Visits the regions of one side (top level or inside the extended partition) in the order
// RegionsOf gives them: by start, an entry before a gap at the same start. False (the visits to
// be discarded) when a list is not in start order on that side.
template <class Visit>
bool WalkRegions(SDisk& disk, bool insideExtended, Visit&& visit)
{
    const size_t ni = disk.entries.size(), nj = disk.gaps.size();
    size_t i = 0, j = 0;
    const SEntry* lastEntry = nullptr;
    const SEntry* lastGap = nullptr;
    for (;;) {
        while (i < ni && InsideExtended(disk.entries[i]) != insideExtended) ++i;
        while (j < nj && InsideExtended(disk.gaps[j]) != insideExtended) ++j;
        if (i == ni && j == nj) return true;
        SEntry* next;
        if (j == nj || (i < ni && disk.entries[i].start <= disk.gaps[j].start)) {
            next = &disk.entries[i++];
            if (lastEntry && next->start < lastEntry->start) return false;
            lastEntry = next;
        } else {
            next = &disk.gaps[j++];
            if (lastGap && next->start < lastGap->start) return false;
            lastGap = next;
        }
        visit(*next);
    }
}

std::vector<SEntry>& ListOf(SDisk& disk, EKindClass cls)
{
    return (cls == eClassUnallocated || cls == eClassFree) ? disk.gaps : disk.entries;
}

} // namespace

SEntry* CDiskSet::SpaceAt(SDisk& disk, EDeviceType kind, int index)
{
    EKindClass cls = ClassOf(kind);
    if (cls == eClassNone || index < 0) return nullptr;
    int n = 0;
    SEntry* found = nullptr;
    if (WalkClass(ListOf(disk, cls), cls, [&](SEntry& e) { if (n++ == index) found = &e; })) return found;
    std::vector<SEntry*> sorted = SpacesOf(disk, cls);
    return index < (int)sorted.size() ? sorted[index] : nullptr;
}

int CDiskSet::IndexOf(SDisk& disk, const SEntry& entry)
{
    EKindClass cls = ClassOf(entry.kind);
    int n = 0, found = -1;
    if (WalkClass(ListOf(disk, cls), cls, [&](SEntry& e) {
            if (e.id == entry.id) found = n;
            ++n;
        }))
        return found;
    std::vector<SEntry*> sorted = SpacesOf(disk, cls);
    for (size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i]->id == entry.id) return (int)i;
    return -1;
}

std::vector<SEntry*> CDiskSet::RegionsOf(SDisk& disk, bool insideExtended)
{
    std::vector<SEntry*> out;
    auto inside = [](const SEntry& e) {
        EKindClass c = ClassOf(e.kind);
        return c == eClassLogical || c == eClassFree;
    };
    for (SEntry& e : disk.entries)
        if (inside(e) == insideExtended) out.push_back(&e);
    for (SEntry& e : disk.gaps)
        if (inside(e) == insideExtended) out.push_back(&e);
    std::stable_sort(out.begin(), out.end(),
                     [](const SEntry* a, const SEntry* b) { return a->start < b->start; });
    return out;
}

int CDiskSet::PositionOf(SDisk& disk, const SEntry& entry)
{
    if (entry.hidden) return -1;
    const bool inside = InsideExtended(entry);
    int position = 0, found = -1;
    auto visit = [&](const SEntry& r) {
        if (r.hidden) return;
        if (r.id == entry.id) found = position;
        ++position;
    };
    if (WalkRegions(disk, inside, visit)) return found;
    position = 0;
    found = -1;
    for (SEntry* r : RegionsOf(disk, inside)) visit(*r);
    return found;
}

SEntry* CDiskSet::RegionAt(SDisk& disk, EDeviceType kind, int position)
{
    EKindClass cls = ClassOf(kind);
    if (cls == eClassNone || position < 0) return nullptr;
    int p = 0;
    SEntry* found = nullptr;
    auto visit = [&](SEntry& r) {
        if (r.hidden) return;
        if (p++ == position) found = ClassOf(r.kind) == cls ? &r : nullptr;
    };
    const bool inside = cls == eClassLogical || cls == eClassFree;
    if (WalkRegions(disk, inside, visit)) return found;
    p = 0;
    found = nullptr;
    for (SEntry* r : RegionsOf(disk, inside)) visit(*r);
    return found;
}

__int64 CDiskSet::UsableBegin(const SDisk& disk) const
{
    if (disk.type == eRawDrive || IsOpticalDrive(disk.type)) return 0;
    return kMiB;
}

__int64 CDiskSet::EntryBegin(const SDisk& disk) const
{
    // The sectors before it hold the table and, on older systems, the rest of the first track.
    const __int64 kOldFirstSector = 63;
    if (disk.type == eBasicDrive || disk.type == eDynamicDrive)
        return kOldFirstSector * SectorOf(disk);
    return UsableBegin(disk);
}

__int64 CDiskSet::UsableEnd(const SDisk& disk) const
{
    // GPT keeps its backup table and dynamic disks their database in the last megabyte.
    if (IsGptDrive(disk.type) || IsDynamicDrive(disk.type)) return disk.capacity - kMiB;
    return disk.capacity;
}

__int64 CDiskSet::RegionEnd(const SDisk& disk) const
{
    return disk.type == eGptDrive ? disk.capacity : UsableEnd(disk);
}

__int64 CDiskSet::TrackBytes(const SDisk& disk) const
{
    const __int64 kDefaultTrackSectors = 63;
    const __int64 trackSectors = disk.geometry[2] > 0 ? disk.geometry[2] : kDefaultTrackSectors;
    return trackSectors * SectorOf(disk);
}

__int64 CDiskSet::NewRecordRoom(const SDisk& disk, __int64 at) const
{
    return at % kMiB == 0 ? kMiB : TrackBytes(disk);
}

__int64 CDiskSet::SlotStart(const SDisk& disk, const SEntry& logical) const
{
    return logical.start - std::max(logical.recordRoom, SectorOf(disk));
}

__int64 CDiskSet::RoomBegin(SDisk& disk, __int64 start, DWORD self)
{
    const SEntry* ext = Extended(disk);
    __int64 begin = ext ? ext->start : 0;
    for (const SEntry& other : disk.entries)
        if (other.kind == eLogical && other.id != self && other.End() <= start)
            begin = std::max(begin, other.End());
    return begin;
}

void CDiskSet::NoteRecordRooms(SDisk& disk)
{
    for (SEntry& e : disk.entries) {
        if (e.kind != eLogical || e.recordRoom >= 0)
            continue;
        e.recordRoom
            = std::max<__int64>(0, std::min(NewRecordRoom(disk, e.start), e.start - RoomBegin(disk, e.start, e.id)));
    }
}

__int64 CDiskSet::TableReach(const SDisk& disk) const
{
    // A dynamic disk in the MBR layout addresses its sectors through the same table.
    if (disk.type != eBasicDrive && disk.type != eDynamicDrive)
        return disk.capacity;
    return std::min(disk.capacity, (__int64)0x100000000LL * SectorOf(disk));
}

bool CDiskSet::MemberDiskLost(const SDisk& disk)
{
    const EDeviceState s = disk.state, m = disk.driveState;
    return s == eStateFailed || s == eStateOffline || s == eStateUnknown || s == eStateUnreadable || m == eStateMissing
        || m == eStateFailed || m == eStateOffline || m == eStateUnreadable;
}

SDisk* CDiskSet::HomeOf(DWORD entryId)
{
    for (SDisk& d : disks)
        if (EntryById(d, entryId))
            return &d;
    return nullptr;
}

EVolumeMemberState CDiskSet::MemberState(const SVolume& volume, DWORD part)
{
    const SDisk* home = HomeOf(part);
    if (!home || home->overwritten)
        return eMemberGone;
    if (home->driveState == eStateMissing)
        return eMemberMissing;
    // A foreign disk's copy is another machine's until the disk is imported: away, as a missing
    // one is.
    if (home->driveState == eStateForeign)
        return eMemberForeign;
    if (home->state == eStateOffline || home->driveState == eStateOffline)
        return eMemberOffline;
    if (MemberDiskLost(*home))
        return eMemberFailed;
    if (volume.resyncs.count(part))
        return eMemberResynchronising;
    if (volume.missedWrites.count(part))
        return eMemberOutOfDate;
    return eMemberHealthy;
}

bool CDiskSet::IsLostMember(EVolumeMemberState state)
{
    return state == eMemberMissing || state == eMemberOffline || state == eMemberFailed || state == eMemberGone
        || state == eMemberOutOfDate || state == eMemberForeign;
}

EVolumeMemberRecord CDiskSet::MemberRecord(const SVolume& volume, DWORD part)
{
    if (volume.unknown.count(part))
        return eRecordUnknown;
    if (volume.incomplete.count(part))
        return eRecordIncomplete;
    return volume.missedWrites.count(part) ? eRecordMissedWrites : eRecordCurrent;
}

bool CDiskSet::HoldsNoCopy(const SVolume& volume, DWORD part)
{
    const EVolumeMemberRecord record = MemberRecord(volume, part);
    return record == eRecordIncomplete || record == eRecordUnknown;
}

void CDiskSet::ClearRecord(SVolume& volume, DWORD part)
{
    volume.missedWrites.erase(part);
    volume.incomplete.erase(part);
    volume.unknown.erase(part);
}

void CDiskSet::ForgetFileSystem(SVolumeFacts& facts)
{
    facts.fs.clear();
    facts.label.clear();
    facts.used = 0;
    facts.cluster = 0;
    DropFoldersOn(facts);
}

void CDiskSet::StopResyncsWithoutSource()
{
    for (auto& pair : volumes) {
        SVolume& v = pair.second;
        if (v.resyncs.empty() || !DataLost(v))
            continue;
        for (const auto& resync : v.resyncs)
            v.incomplete.insert(resync.first);
        v.resyncs.clear();
    }
}

void CDiskSet::NoteMissedWrites()
{
    StopResyncsWithoutSource();
    for (auto& pair : volumes) {
        SVolume& v = pair.second;
        if ((v.type != eMirroredVolume && v.type != eRaid5Volume) || v.parts.size() < 2 || DataLost(v))
            continue;
        for (DWORD id : v.parts) {
            const EVolumeMemberState state = MemberState(v, id);
            if (state == eMemberMissing || state == eMemberOffline || state == eMemberFailed || state == eMemberForeign)
                v.missedWrites.insert(id);
        }
    }
}

int CDiskSet::LostMembers(const SVolume& volume)
{
    int lost = 0;
    for (DWORD id : volume.parts)
        if (IsLostMember(MemberState(volume, id)))
            ++lost;
    return lost;
}

bool CDiskSet::Resynchronising(const SVolume& volume)
{
    for (DWORD id : volume.parts)
        if (MemberState(volume, id) == eMemberResynchronising)
            return true;
    return false;
}

bool CDiskSet::MemberFailed(const SVolume& volume) { return volume.parts.size() >= 2 && LostMembers(volume) > 0; }

bool CDiskSet::DataLost(const SVolume& volume)
{
    const int members = (int)volume.parts.size();
    if (members < 2)
        return false;
    int lost = 0, behind = 0;
    for (DWORD id : volume.parts) {
        const EVolumeMemberState state = MemberState(volume, id);
        lost += IsLostMember(state) ? 1 : 0;
        behind += state == eMemberResynchronising ? 1 : 0;
    }
    switch (volume.type) {
    case eMirroredVolume: return lost + behind >= members;
    case eRaid5Volume: return lost + behind >= 2;
    default: return lost > 0;
    }
}

DWORD CDiskSet::FirstPresentPart(const SVolume& volume)
{
    for (DWORD id : volume.parts)
        if (HomeOf(id))
            return id;
    return 0;
}

bool CDiskSet::LayoutUnknown(const SDisk& disk)
{
    return !IsOpticalDrive(disk.type) && (disk.state == eStateNoMedia || disk.state == eStateUnreadable);
}

namespace {

// The room between the given ranges inside [begin, end), every piece of it.
void CollectGaps(std::vector<std::pair<__int64, __int64>> used, __int64 begin, __int64 end,
                 std::vector<std::pair<__int64, __int64>>& gaps)
{
    std::sort(used.begin(), used.end());
    __int64 cursor = begin;
    for (const auto& u : used) {
        if (u.first > cursor)
            gaps.push_back({cursor, u.first - cursor});
        cursor = std::max(cursor, u.first + u.second);
    }
    if (end > cursor)
        gaps.push_back({cursor, end - cursor});
}

// Whether room from `start` to `end` is a region the program may offer: more than a MiB (the
// alignment slack before a partition is no region), of which a partition of at least a MiB
// fits from the next MiB boundary, where the engine would start it, up to `usableEnd`. Beside a
// partition that ends off a boundary (a disk partitioned by an older system, on cylinders)
// room of more than a MiB can still hold none.
bool HoldsAPartition(__int64 start, __int64 end, __int64 usableEnd)
{
    return end - start > kMiB && std::min(end, usableEnd) - NextMiBBoundary(start) >= kMiB;
}

} // namespace

namespace {

bool LaidOutAsBefore(const SDisk& disk)
{
    if (disk.laidType != disk.type || disk.laidCapacity != disk.capacity || disk.laidState != disk.state
        || disk.laidFrom.size() != disk.entries.size())
        return false;
    for (size_t i = 0; i < disk.entries.size(); ++i) {
        const SEntry& e = disk.entries[i];
        if (!(disk.laidFrom[i] == SDisk::SLaidEntry{e.kind, e.start, e.size})) return false;
    }
    return true;
}

void NoteLayout(SDisk& disk)
{
    disk.laidType = disk.type;
    disk.laidCapacity = disk.capacity;
    disk.laidState = disk.state;
    disk.laidFrom.clear();
    for (const SEntry& e : disk.entries) disk.laidFrom.push_back({e.kind, e.start, e.size});
}

} // namespace

void CDiskSet::Normalize(SDisk& disk)
{
    NoteRecordRooms(disk);
    if (LaidOutAsBefore(disk)) return;
    SortEntries(disk);
    NoteLayout(disk);
    std::vector<SEntry> old;
    old.swap(disk.gaps);
    std::vector<bool> reused(old.size(), false);

    auto add = [&](EDeviceType kind, __int64 start, __int64 size) {
        SEntry g;
        g.kind = kind;
        g.start = start;
        g.size = size;
        // Keep the identity of the old region that overlaps most, so that the disk map keeps
        // its object for a region that only grew or shrank.
        __int64 best = 0;
        int bestIndex = -1;
        for (size_t i = 0; i < old.size(); ++i) {
            if (reused[i] || ClassOf(old[i].kind) != ClassOf(kind)) continue;
            __int64 overlap = std::min(old[i].End(), g.End()) - std::max(old[i].start, g.start);
            if (overlap > best) { best = overlap; bestIndex = (int)i; }
        }
        if (bestIndex >= 0) {
            reused[bestIndex] = true;
            g.id = old[bestIndex].id;
        } else {
            g.id = NewId();
        }
        disk.gaps.push_back(g);
    };

    if (IsOpticalDrive(disk.type) || disk.capacity <= 0 || LayoutUnknown(disk))
        return;
    EDeviceType topKind = IsDynamicDrive(disk.type) ? eDynamicUnallocated
                        : disk.type == eGptDrive     ? eGptUnallocated
                                                     : eBasicUnallocated;
    std::vector<std::pair<__int64, __int64>> used, inner, gaps;
    const SEntry* ext = nullptr;
    for (const SEntry& e : disk.entries) {
        if (e.kind == eLogical) inner.push_back({e.start, e.size});
        else used.push_back({e.start, e.size});
        if (e.kind == eExtended) ext = &e;
    }
    CollectGaps(used, UsableBegin(disk), RegionEnd(disk), gaps);
    // The room past an MBR table's reach is its own region: it cannot hold a partition, but it
    // is shown.
    const __int64 reach = TableReach(disk), usableEnd = std::min(UsableEnd(disk), reach);
    for (const auto& g : gaps) {
        const __int64 end = g.first + g.second;
        if (HoldsAPartition(g.first, std::min(end, reach), usableEnd))
            add(topKind, g.first, std::min(end, reach) - g.first);
        if (end - std::max(g.first, reach) > kMiB)
            add(topKind, std::max(g.first, reach), end - std::max(g.first, reach));
    }
    if (ext) {
        // Each gap between logical drives loses the room of the record a drive made in it
        // takes at its start, and ends where the next drive's slot (its record) begins: what is
        // left is where a drive's data may lie.
        gaps.clear();
        std::vector<std::pair<__int64, __int64>> slots;
        for (const SEntry& e : disk.entries)
            if (e.kind == eLogical) {
                const __int64 slot = std::max(ext->start, SlotStart(disk, e));
                slots.push_back({slot, e.End() - slot});
            }
        CollectGaps(slots, ext->start, ext->End(), gaps);
        for (const auto& g : gaps) {
            const __int64 start = g.first + NewRecordRoom(disk, g.first), dataEnd = g.first + g.second;
            if (HoldsAPartition(start, dataEnd, ext->End()))
                add(eExtendedFree, start, dataEnd - start);
        }
    }
}

void CDiskSet::NormalizeAll()
{
    for (SDisk& d : disks) Normalize(d);
}

std::vector<SVolumeFacts*> CDiskSet::AllFacts()
{
    std::vector<SVolumeFacts*> out;
    for (SDisk& d : disks)
        for (SEntry& e : d.entries) {
            EKindClass c = ClassOf(e.kind);
            if (c == eClassPrimary || c == eClassLogical) out.push_back(&e.facts);
        }
    for (auto& v : volumes) out.push_back(&v.second.facts);
    return out;
}

bool CDiskSet::LetterTaken(wchar_t letter)
{
    for (SVolumeFacts* f : AllFacts())
        if (f->letter && towupper(f->letter) == towupper(letter)) return true;
    return false;
}

bool CDiskSet::Readable(const SVolumeFacts* facts)
{
    if (!facts)
        return false;
    for (SDisk& d : disks)
        for (SEntry& e : d.entries) {
            const EKindClass c = ClassOf(e.kind);
            if ((c == eClassPrimary || c == eClassLogical) && &e.facts == facts)
                return !MemberDiskLost(d);
        }
    for (auto& v : volumes) {
        SVolume& volume = v.second;
        if (&volume.facts != facts)
            continue;
        // A volume of one member reads from its one disk; one of several as long as its data
        // are there.
        if (volume.parts.size() >= 2)
            return !DataLost(volume);
        const SDisk* home = volume.parts.empty() ? nullptr : HomeOf(volume.parts.front());
        return home && !MemberDiskLost(*home);
    }
    return false;
}

SVolumeFacts* CDiskSet::FactsByUnique(const std::wstring& unique)
{
    if (unique.empty())
        return nullptr;
    for (SVolumeFacts* f : AllFacts())
        if (f->uniqueName == unique)
            return f;
    return nullptr;
}

namespace {

// Whether `path` lies below `root` ("E:" or a folder): the root, a backslash, more.
bool Below(const std::wstring& path, const std::wstring& root)
{
    return path.size() > root.size() + 1 && path[root.size()] == L'\\'
        && _wcsnicmp(path.c_str(), root.c_str(), root.size()) == 0;
}

} // namespace

SVolumeFacts* CDiskSet::HostOf(const std::wstring& path, const SVolumeFacts* except, size_t* rootLength)
{
    SVolumeFacts* host = nullptr;
    size_t deepest = 0;
    for (SVolumeFacts* f : AllFacts()) {
        if (f == except)
            continue;
        std::vector<std::wstring> roots = f->paths;
        if (f->letter)
            roots.push_back(std::wstring(1, (wchar_t)towupper(f->letter)) + L":");
        for (const std::wstring& root : roots)
            if (root.size() > deepest && Below(path, root)) {
                host = f;
                deepest = root.size();
            }
    }
    if (rootLength)
        *rootLength = deepest;
    return host;
}

std::vector<CDiskSet::SMount> CDiskSet::Mounts()
{
    const std::vector<SVolumeFacts*> all = AllFacts();
    // A host is known by its unique name: one without a name the engine made up gets one.
    for (SVolumeFacts* f : all)
        if (f->uniqueName.empty() && (f->letter || !f->paths.empty() || !f->unreached.empty()))
            f->uniqueName = NewUniqueName();
    std::vector<SMount> mounts;
    for (SVolumeFacts* f : all) {
        for (const std::wstring& path : f->paths) {
            size_t root = 0;
            const SVolumeFacts* host = HostOf(path, f, &root);
            if (host)
                mounts.push_back({f->uniqueName, host->uniqueName, path.substr(root + 1), path});
            else
                mounts.push_back({f->uniqueName, L"", path, path});
        }
        for (const SVolumeFacts::SUnreached& u : f->unreached)
            mounts.push_back({f->uniqueName, u.host, u.rest, L""});
    }
    return mounts;
}

void CDiskSet::LayMounts(const std::vector<SMount>& mounts)
{
    for (SVolumeFacts* f : AllFacts()) {
        f->paths.clear();
        f->unreached.clear();
    }
    enum EFate { eOpen, eReached, eGone };
    std::vector<EFate> fate(mounts.size(), eOpen);
    std::vector<std::wstring> laid(mounts.size());
    // The roots a host is reached by: its letter, and its folders reached so far.
    auto rootsOf = [&](const SVolumeFacts& host) {
        std::vector<std::wstring> roots;
        if (host.letter)
            roots.push_back(std::wstring(1, (wchar_t)towupper(host.letter)) + L":");
        for (size_t i = 0; i < mounts.size(); ++i)
            if (fate[i] == eReached && mounts[i].volume == host.uniqueName)
                roots.push_back(laid[i]);
        return roots;
    };
    // A folder keeps the path it had while a root of its host still begins it (Old stays at
    // C:\Backup\Old when Backup also takes a letter); only one that lost it takes the host's
    // first root, one at a time, so that the folders still kept are laid first.
    auto pass = [&](bool keptOnly) {
        bool changed = false;
        for (size_t i = 0; i < mounts.size(); ++i) {
            if (fate[i] != eOpen)
                continue;
            const SMount& m = mounts[i];
            const SVolumeFacts* host = m.host.empty() ? nullptr : FactsByUnique(m.host);
            if (!FactsByUnique(m.volume) || (!m.host.empty() && !host)) {
                fate[i] = eGone;
                continue;
            }
            std::wstring path;
            if (!host) {
                path = m.rest;
            } else {
                const std::vector<std::wstring> roots = rootsOf(*host);
                for (const std::wstring& root : roots)
                    if (!m.path.empty() && _wcsicmp(m.path.c_str(), (root + L"\\" + m.rest).c_str()) == 0)
                        path = m.path;
                if (path.empty() && !keptOnly && !roots.empty())
                    path = roots.front() + L"\\" + m.rest;
            }
            if (path.empty())
                continue;
            laid[i] = path;
            fate[i] = eReached;
            changed = true;
            if (!keptOnly)
                return true;
        }
        return changed;
    };
    while (pass(true) || pass(false)) { }
    for (size_t i = 0; i < mounts.size(); ++i) {
        SVolumeFacts* volume = fate[i] == eGone ? nullptr : FactsByUnique(mounts[i].volume);
        if (!volume)
            continue;
        if (fate[i] == eReached)
            volume->paths.push_back(laid[i]);
        else
            volume->unreached.push_back({mounts[i].host, mounts[i].rest});
    }
}

void CDiskSet::DropFolders(std::vector<SMount>& mounts, const std::wstring& hostUnique)
{
    if (hostUnique.empty())
        return;
    mounts.erase(
        std::remove_if(mounts.begin(), mounts.end(), [&hostUnique](const SMount& m) { return m.host == hostUnique; }),
        mounts.end());
}

void CDiskSet::DropFoldersOn(SVolumeFacts& host)
{
    std::vector<SMount> mounts = Mounts();
    DropFolders(mounts, host.uniqueName);
    LayMounts(mounts);
}

__int64 CDiskSet::VolumeSize(const SVolume& volume)
{
    __int64 sum = 0, smallest = 0;
    int n = 0;
    auto count = [&](__int64 size) {
        sum += size;
        smallest = n == 0 ? size : std::min(smallest, size);
        ++n;
    };
    for (DWORD id : volume.parts) {
        const auto gone = volume.goneSizes.find(id);
        if (gone != volume.goneSizes.end()) {
            count(gone->second);
            continue;
        }
        for (SDisk& d : disks)
            if (SEntry* e = EntryById(d, id))
                count(e->size);
    }
    switch (volume.type) {
    case eStripedVolume: return smallest * n;
    case eMirroredVolume: return smallest;
    case eRaid5Volume: return n > 1 ? smallest * (n - 1) : 0;
    default: return sum;
    }
}

std::wstring CDiskSet::NewUniqueName()
{
    wchar_t buffer[64];
    DWORD n = NewId();
    _snwprintf(buffer, 63, L"\\\\?\\Volume{%08lx-8a3f-11e0-9c41-806e6f6e6963}\\", (unsigned long)(0x5a1d0000u + n));
    buffer[63] = 0;
    return buffer;
}

void CDiskSet::SortEntries(SDisk& disk)
{
    std::stable_sort(disk.entries.begin(), disk.entries.end(),
                     [](const SEntry& a, const SEntry& b) { return a.start < b.start; });
}

void CDiskSet::RemoveVolume(DWORD unique)
{
    auto it = volumes.find(unique);
    if (it == volumes.end()) return;
    for (SDisk& d : disks) {
        auto& list = d.entries;
        size_t before = list.size();
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const SEntry& e) {
                                      return ClassOf(e.kind) == eClassVolume && e.volume == unique;
                                  }),
                   list.end());
        if (list.size() != before) Normalize(d);
    }
    volumes.erase(it);
}

void CDiskSet::EmptyDisk(SDisk& disk)
{
    std::vector<SEntry> wiped;
    wiped.swap(disk.entries);
    std::set<DWORD> touched;
    for (const SEntry& e : wiped)
        if (ClassOf(e.kind) == eClassVolume && e.volume)
            touched.insert(e.volume);
    for (DWORD unique : touched) {
        auto it = volumes.find(unique);
        if (it == volumes.end())
            continue;
        SVolume& v = it->second;
        // The wiped members keep their places: the database still counts them.
        for (const SEntry& e : wiped)
            if (e.volume == unique) {
                v.goneSizes[e.id] = e.size;
                v.resyncs.erase(e.id);
                ClearRecord(v, e.id);
            }
        if (!FirstPresentPart(v)) {
            volumes.erase(it);
            continue;
        }
        if (v.type != eMirroredVolume || DataLost(v))
            continue;
        // A mirror keeps its readable copy and gives up the wiped half.
        v.parts.erase(
            std::remove_if(v.parts.begin(), v.parts.end(), [&v](DWORD id) { return v.goneSizes.count(id) != 0; }),
            v.parts.end());
        v.goneSizes.clear();
        if (v.parts.size() == 1) {
            v.type = eVolumePart;
            for (SDisk& d : disks)
                if (SEntry* e = EntryById(d, v.parts.front()))
                    e->kind = eVolumePart;
        }
    }
    Normalize(disk);
}

DWORD CDiskSet::NewId()
{
    for (;;) {
        const DWORD id = nextId++;
        if (nextId == 0)
            idsWrapped = true;
        if (id == 0)
            continue;
        if (!idsWrapped || !IdInUse(id))
            return id;
    }
}

bool CDiskSet::IdInUse(DWORD id) const
{
    for (const SDisk& d : disks) {
        if (d.id == id)
            return true;
        for (const SEntry& e : d.entries)
            if (e.id == id)
                return true;
        for (const SEntry& e : d.gaps)
            if (e.id == id)
                return true;
    }
    return false;
}

DWORD CDiskSet::NewVolumeUnique()
{
    // 65,535 numbers (the low 16 bits stay zero): past the last one the count starts again at 1,
    // passing over the numbers that volumes hold.
    for (DWORD tries = 0; tries < 0x10000; ++tries) {
        nextVolume = (nextVolume & 0xFFFF) == 0 ? 1 : nextVolume & 0xFFFF;
        const DWORD unique = nextVolume++ << 16;
        if (!volumes.count(unique))
            return unique;
    }
    return 0;
}

// The unique name of an entry's volume (the volume's for a part of a dynamic volume), and
// whether the disk-set file named it.
static const SVolumeFacts* NamingFactsOf(const CDiskSet& set, const SEntry& e)
{
    if (!e.volume)
        return &e.facts;
    const auto v = set.volumes.find(e.volume);
    return v == set.volumes.end() ? nullptr : &v->second.facts;
}

// The same entry as a real engine tells it after a rescan: the same kind, start and size, and
// the same unique volume name where the file names one on both sides.
static bool SameEntry(const CDiskSet& set, const SEntry& e, const CDiskSet& old, const SEntry& o)
{
    if (ClassOf(o.kind) != ClassOf(e.kind) || o.start != e.start || o.size != e.size)
        return false;
    const SVolumeFacts* now = NamingFactsOf(set, e);
    const SVolumeFacts* before = NamingFactsOf(old, o);
    if (now && before && now->uniqueNamed && before->uniqueNamed)
        return now->uniqueName == before->uniqueName;
    return true;
}

// How many disks of the list carry this serial and caption.
static size_t DisksLike(const std::vector<SDisk>& list, const SDisk& disk)
{
    return (size_t)std::count_if(list.begin(), list.end(), [&disk](const SDisk& d) {
        return d.serial == disk.serial && d.caption == disk.caption;
    });
}

// For each disk of `set` (in its order), the disk of `old` it is, or null for a new disk. A disk
// is known by itself: a serial and caption that one disk carries on either side name the same
// disk whatever its number (a port change renumbers it, and a disk that left may come back under
// another number). Where no serial tells the disks apart (none given, or several disks alike),
// the same number, serial and caption do, while as many disks are alike as before and no disk
// came, left or moved at that number or below. Another disk that took a number is a new disk,
// and what was bound to the old one is gone.
//
// A disk that carries an identity (a dynamic disk's, kept with its database on the disk itself)
// is known by it before anything else, and a disk of another identity is never the same disk.
// `byItself` tells, for each disk, whether it was known by its identity or its serial and
// caption rather than by its number alone.
static std::vector<const SDisk*> FormerDisksOf(const CDiskSet& set, const CDiskSet& old, std::vector<bool>& byItself)
{
    std::vector<const SDisk*> former(set.disks.size(), nullptr);
    byItself.assign(set.disks.size(), false);
    std::set<const SDisk*> taken;
    for (size_t i = 0; i < set.disks.size(); ++i) {
        const SDisk& disk = set.disks[i];
        if (disk.identity.empty())
            continue;
        for (const SDisk& d : old.disks)
            if (d.identity == disk.identity && taken.insert(&d).second) {
                former[i] = &d;
                byItself[i] = true;
                break;
            }
    }
    for (size_t i = 0; i < set.disks.size(); ++i) {
        const SDisk& disk = set.disks[i];
        if (former[i] || disk.serial.empty() || DisksLike(set.disks, disk) != 1 || DisksLike(old.disks, disk) != 1)
            continue;
        for (const SDisk& d : old.disks)
            if (!taken.count(&d) && d.identity == disk.identity && d.serial == disk.serial
                && d.caption == disk.caption) {
                former[i] = &d;
                byItself[i] = true;
                taken.insert(&d);
            }
    }
    // A number tells alike disks apart only while they are as many as before: one more or one
    // fewer may have taken any of their numbers.
    std::vector<bool> byNumber(set.disks.size(), false);
    for (size_t i = 0; i < set.disks.size(); ++i) {
        const SDisk& disk = set.disks[i];
        if (former[i] || DisksLike(set.disks, disk) != DisksLike(old.disks, disk))
            continue;
        for (const SDisk& d : old.disks)
            if (!taken.count(&d) && d.identity == disk.identity && d.number == disk.number && d.serial == disk.serial
                && d.caption == disk.caption) {
                former[i] = &d;
                byNumber[i] = true;
                taken.insert(&d);
                break;
            }
    }
    // A disk that came, left or moved renumbers the disks after it: from the lowest number where
    // that happened on, a number names no disk known before, and what was bound to the disk that
    // held it is gone rather than moved onto another disk.
    int shiftedFrom = INT_MAX;
    for (size_t i = 0; i < set.disks.size(); ++i) {
        if (!former[i])
            shiftedFrom = std::min(shiftedFrom, set.disks[i].number);
        else if (former[i]->number != set.disks[i].number)
            shiftedFrom = std::min({shiftedFrom, set.disks[i].number, former[i]->number});
    }
    for (const SDisk& d : old.disks)
        if (!taken.count(&d))
            shiftedFrom = std::min(shiftedFrom, d.number);
    for (size_t i = 0; i < set.disks.size(); ++i)
        if (byNumber[i] && set.disks[i].number >= shiftedFrom)
            former[i] = nullptr;
    return former;
}

std::set<DWORD> CDiskSet::KeepIdentitiesOf(const CDiskSet& old)
{
    std::map<DWORD, DWORD> entryIds;     // new id -> old id
    std::map<DWORD, DWORD> oldVolumeOf;  // old entry id -> the old volume it was a part of
    std::vector<bool> byItself;
    const std::vector<const SDisk*> formerDisks = FormerDisksOf(*this, old, byItself);
    std::set<DWORD> known;
    for (size_t index = 0; index < disks.size(); ++index) {
        SDisk& disk = disks[index];
        const SDisk* before = formerDisks[index];
        if (!before) continue;
        disk.id = before->id;
        if (byItself[index])
            known.insert(disk.id);
        std::set<DWORD> taken;
        for (SEntry& e : disk.entries)
            for (const SEntry& o : before->entries) {
                if (!SameEntry(*this, e, old, o) || !taken.insert(o.id).second)
                    continue;
                entryIds[e.id] = o.id;
                if (o.volume) oldVolumeOf[o.id] = o.volume;
                // A name the engine made up stays the one it gave before.
                if (!e.volume && !o.volume && !e.facts.uniqueNamed && !e.facts.uniqueName.empty())
                    e.facts.uniqueName = o.facts.uniqueName;
                e.id = o.id;
                break;
            }
        // The old regions lend their identities to the new ones that overlap them.
        disk.gaps = before->gaps;
        disk.laidFrom.clear();
        Normalize(disk);
    }
    std::map<DWORD, DWORD> uniques;      // new unique -> old unique
    std::set<DWORD> takenUniques;
    // A volume is the one its first member still known was a part of: a member on a disk that
    // is not known any more does not make the others a new volume.
    for (const auto& pair : volumes)
        for (DWORD part : pair.second.parts) {
            const auto kept = entryIds.find(part);
            if (kept == entryIds.end())
                continue;
            const auto was = oldVolumeOf.find(kept->second);
            if (was != oldVolumeOf.end() && takenUniques.insert(was->second).second)
                uniques[pair.first] = was->second;
            break;
        }
    std::map<DWORD, SVolume> renamed;
    for (auto& pair : volumes) {
        SVolume volume = pair.second;
        const auto kept = uniques.find(pair.first);
        if (kept != uniques.end()) {
            volume.unique = kept->second;
            const auto before = old.volumes.find(kept->second);
            if (before != old.volumes.end() && !volume.facts.uniqueNamed)
                volume.facts.uniqueName = before->second.facts.uniqueName;
        }
        for (DWORD& part : volume.parts) {
            const auto id = entryIds.find(part);
            if (id != entryIds.end()) part = id->second;
        }
        renamed[volume.unique] = volume;
    }
    volumes.swap(renamed);
    for (SDisk& disk : disks)
        for (SEntry& e : disk.entries) {
            const auto kept = uniques.find(e.volume);
            if (e.volume && kept != uniques.end()) e.volume = kept->second;
        }
    return known;
}

void CDiskSet::KeepMemberRecordsOf(const CDiskSet& old, const std::set<DWORD>& disksKnown)
{
    std::set<DWORD> claimed; // old volumes a volume read now already speaks for
    for (const auto& pair : volumes)
        if (old.volumes.count(pair.first))
            claimed.insert(pair.first);
    for (auto& pair : volumes) {
        SVolume& v = pair.second;
        const bool copies = v.type == eMirroredVolume || v.type == eRaid5Volume;
        auto before = old.volumes.find(pair.first);
        const bool keptIdentity = before != old.volumes.end();
        // A volume none of whose members was matched (its disks renumbered, none told apart by
        // itself) is still the one the file declared under the same id: its record is not lost.
        if (!keptIdentity && copies && !v.declared.empty())
            for (auto o = old.volumes.begin(); o != old.volumes.end(); ++o)
                if (o->second.declared == v.declared && o->second.type == v.type && claimed.insert(o->first).second) {
                    before = o;
                    break;
                }
        if (before == old.volumes.end())
            continue;
        const SVolume& was = before->second;
        if (copies && !was.missedWrites.empty()) {
            // Which copy missed the writes is known only where every member's disk is known by
            // itself: a disk matched by its number alone may be another disk that took it, and the
            // record would land on a copy that did not miss them.
            const bool placed = std::all_of(v.parts.begin(), v.parts.end(), [&](DWORD part) {
                const SDisk* home = HomeOf(part);
                return home && disksKnown.count(home->id) != 0;
            });
            if (!placed) {
                for (DWORD part : v.parts) {
                    v.missedWrites.insert(part);
                    v.unknown.insert(part);
                }
                continue;
            }
        }
        if (!keptIdentity)
            continue;
        for (DWORD part : v.parts) {
            // A member that kept its identity keeps what the database knew of it; one it does
            // not know (its disk or its extent is not the one it held) cannot be called current.
            if (std::find(was.parts.begin(), was.parts.end(), part) != was.parts.end()) {
                if (was.missedWrites.count(part))
                    v.missedWrites.insert(part);
                if (was.incomplete.count(part))
                    v.incomplete.insert(part);
                if (was.unknown.count(part))
                    v.unknown.insert(part);
            } else if (copies) {
                v.missedWrites.insert(part);
                v.unknown.insert(part);
            }
        }
    }
}
