// Binding and queries of CEal. The operations are in CEalOperations.cpp.
#include "CEal.h"

#include "CEalObjectData.h"
#include "NEal.h"
#include "OperationRules.h"

#include <algorithm>
#include <chrono>
#include <cwctype>

using namespace hvdv;

namespace {

// Shorthand for the engine singleton: every method in this file that reads the model takes its
// mutex first.
CEngineState& State() { return CEngineState::Instance(); }

// One slot per text query: each query overwrites only its own kept text, so a pointer returned by
// one query is not changed by calling another.
enum ETextSlot { eTextName, eTextCaption, eTextSerial, eTextRevision, eTextLabel, eTextFs,
                 eTextUnique, eTextLayout };

// Keeps a copy of the text in the object's slot and returns a pointer into it. The pointer stays
// usable until that slot is written or erased again, or the object is destroyed. An empty text
// with nullWhenEmpty erases the slot and returns null, which frees the text an earlier call of
// that query handed out.
const wchar_t* Hand(SEalObjectData& data, int slot, const std::wstring& text, bool nullWhenEmpty)
{
    if (nullWhenEmpty && text.empty()) {
        data.texts.erase(slot);
        return nullptr;
    }
    std::wstring& kept = data.texts[slot];
    kept = text;
    return kept.c_str();
}

} // namespace

namespace {

// Tries the cached index first and falls back to a search by id when the model's disks were erased
// or reordered, then stores the found index again. The hint is written through a const reference,
// so it must be a mutable member.
SDisk* FindDisk(CDiskSet& model, const SEalObjectData& data)
{
    if (data.diskHint < model.disks.size() && model.disks[data.diskHint].id == data.diskId)
        return &model.disks[data.diskHint];
    for (size_t i = 0; i < model.disks.size(); ++i)
        if (model.disks[i].id == data.diskId) {
            data.diskHint = i;
            return &model.disks[i];
        }
    return nullptr;
}

// The hint remembers which of the two lists held the entry. On a miss, the entries are searched
// before the gaps, and both hint fields are refreshed.
SEntry* FindEntry(SDisk& disk, const SEalObjectData& data)
{
    std::vector<SEntry>& hinted = data.entryHintInGaps ? disk.gaps : disk.entries;
    if (data.entryHint < hinted.size() && hinted[data.entryHint].id == data.entryId)
        return &hinted[data.entryHint];
    for (int inGaps = 0; inGaps < 2; ++inGaps) {
        std::vector<SEntry>& list = inGaps ? disk.gaps : disk.entries;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].id == data.entryId) {
                data.entryHint = i;
                data.entryHintInGaps = inGaps != 0;
                return &list[i];
            }
    }
    return nullptr;
}

} // namespace

// Valid needs a bound object whose disk still exists, plus its entry when it is bound to a space.
// Example: a partition that vanished on a rescan leaves disk set and entry null, so valid is
// false. Queries that test t.disk instead of t.valid still answer from the disk.
STarget Resolve(CDiskSet& model, const SEalObjectData& data)
{
    STarget target;
    if (!data.bound) return target;
    target.disk = FindDisk(model, data);
    if (!target.disk) return target;
    if (data.isDrive) {
        target.valid = true;
        return target;
    }
    if (data.entryId) target.entry = FindEntry(*target.disk, data);
    target.valid = target.entry != nullptr;
    return target;
}

std::wstring DescribeBinding(const SEalObjectData& data)
{
    wchar_t buffer[96];
    if (!data.bound) return L"unbound";
    // On truncation _snwprintf writes no terminator, so at most 95 characters are written and the
    // last one is set by hand.
    if (data.isDrive) _snwprintf(buffer, 95, L"disk %d", data.driveNumber);
    else _snwprintf(buffer, 95, L"disk %d kind %d index %d", data.driveNumber, (int)data.kind, data.index);
    buffer[95] = 0;
    return buffer;
}

// m_data is allocated here and released in the destructor. All binding state and all kept texts
// live in it.
CEal::CEal() : m_ownerThreadId(0), m_owned(0), m_data(new SEalObjectData()) {}

CEal::~CEal() { delete m_data; }

// ---- Enumeration ----

int CEal::GetDriveCount()
{
    std::lock_guard<std::mutex> lock(State().mutex);
    ++State().counters.driveCountReads;
    return (int)State().model.disks.size();
}

EDeviceType CEal::GetDriveTypeW(int index, int)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    const auto& disks = State().model.disks;
    // An index outside the model gives eUnknown. The second argument is not used.
    return index >= 0 && index < (int)disks.size() ? disks[index].type : eUnknown;
}

int CEal::GetDriveNumber(int index, int)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    const auto& disks = State().model.disks;
    return index >= 0 && index < (int)disks.size() ? disks[index].number : -1;
}

int CEal::CheckValidity(int driveNumber, EDeviceType, int index, EDeviceType spaceKind)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    SDisk* disk = State().model.DiskByNumber(driveNumber);
    // Answers whether a space of that kind exists at that index on the disk with that number. The
    // first type argument is not used.
    return disk && State().model.SpaceAt(*disk, spaceKind, index) ? 1 : 0;
}

int CEal::Rescan(int mode)
{
    std::unique_lock<std::mutex> lock(State().mutex);
    CEngineState& s = State();
    s.LogCall({L"Rescan", mode ? L"mode=1" : L"mode=0", L"unbound", GetCurrentThreadId()});
    ++s.counters.rescans;
    // A mode other than 0 or 1 is still logged and counted before it is refused.
    if (mode != 0 && mode != 1) return 0;
    // A rewritten disk-set file is read once no copy is being brought up to date: the rescan
    // waits for them, as long as they take at most; when they still run it says that it did
    // not read the disks again.
    bool read = true;
    if (s.SourceRewritten() && s.resyncsRunning > 0) {
        // The wait allows twelve steps plus two seconds and never more than thirty seconds.
        // Example: stepDelayMs 250 gives 5000 ms.
        const DWORD bound = std::min<DWORD>(s.stepDelayMs * 12 + 2000, 30000);
        // wait_for releases the engine mutex while it waits, which lets the resync threads take it
        // and finish. It returns the predicate's value, so false means copies were still running
        // when the time ran out.
        read = s.resyncIdle.wait_for(lock, std::chrono::milliseconds(bound), [&s] { return s.resyncsRunning == 0; });
    }
    // Left for later while an operation runs: the disks were not read again either.
    if (read)
        read = s.ReloadIfRewritten();
    // Pending changes are applied and the disks normalised even when the file was not read again.
    s.ApplyPending();
    s.model.NormalizeAll();
    return read ? 1 : 0;
}

// ---- Drive-letter pool ----

std::vector<wchar_t> CEal::GetUnusedDriveLetter()
{
    std::vector<wchar_t> letters;
    try {
        std::lock_guard<std::mutex> lock(State().mutex);
        // Offers C to Z, leaving out letters a volume already holds and letters reserved through
        // PreSaveUnusedDriveLetter.
        for (wchar_t c = L'C'; c <= L'Z'; ++c)
            if (!State().model.LetterTaken(c) && !State().reserved.count(c)) letters.push_back(c);
    } catch (const std::exception& e) {
        TraceEngineFailure(__func__, e);
        letters.clear();
    }
    return letters;
}

int CEal::PreSaveUnusedDriveLetter(wchar_t letter)
{
    // Upper-casing makes 'd' and 'D' reserve the same letter. A zero letter is logged as '0'.
    wchar_t upper = (wchar_t)towupper(letter);
    std::lock_guard<std::mutex> lock(State().mutex);
    CEngineState& s = State();
    s.LogCall({L"PreSaveUnusedDriveLetter", std::wstring(1, upper ? upper : L'0'), L"unbound", GetCurrentThreadId()});
    // Refuses letters outside C to Z, a letter in use, and a second reservation of the same
    // letter.
    if (upper < L'C' || upper > L'Z' || s.model.LetterTaken(upper) || s.reserved.count(upper)) return 0;
    s.reserved.insert(upper);
    return 1;
}

int CEal::FreePreSaveUnusedDriveLetter(wchar_t letter)
{
    wchar_t upper = (wchar_t)towupper(letter);
    std::lock_guard<std::mutex> lock(State().mutex);
    CEngineState& s = State();
    s.LogCall(
        {L"FreePreSaveUnusedDriveLetter", std::wstring(1, upper ? upper : L'0'), L"unbound", GetCurrentThreadId()});
    // Returns 1 only if the letter was reserved.
    return s.reserved.erase(upper) ? 1 : 0;
}

std::vector<_MOUNTPOINT> CollectVolumesDriveLetter_s()
{
    std::vector<_MOUNTPOINT> points;
    try {
        std::lock_guard<std::mutex> lock(State().mutex);
        // Gives one point per set of volume facts that has a letter. Duplicates are not merged,
        // and the sort runs after the lock is released.
        for (SVolumeFacts* f : State().model.AllFacts()) {
            if (!f->letter) continue;
            _MOUNTPOINT point = {};
            point.letter = (wchar_t)towupper(f->letter);
            point.inUse = 1;
            points.push_back(point);
        }
    } catch (const std::exception& e) {
        TraceEngineFailure(__func__, e);
        points.clear();
    }
    std::sort(points.begin(), points.end(),
              [](const _MOUNTPOINT& a, const _MOUNTPOINT& b) { return a.letter < b.letter; });
    return points;
}

// ---- Binding ----

int CEal::ResetPointer(int number, EDeviceType type)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    SEalObjectData& d = *m_data;
    // Rebinding clears everything, the kept texts too, so pointers from earlier queries are freed.
    // An unknown number still leaves the object bound, with diskId 0, and returns 0.
    d = SEalObjectData();
    d.bound = true;
    d.isDrive = true;
    d.driveNumber = number;
    d.driveType = type;
    SDisk* disk = State().model.DiskByNumber(number);
    d.diskId = disk ? disk->id : 0;
    // The hint is the disk's index, taken from its distance to the start of the vector.
    if (disk) d.diskHint = (size_t)(disk - State().model.disks.data());
    return disk ? 1 : 0;
}

int CEal::ResetPointer(int driveNumber, EDeviceType driveType, int index, EDeviceType kind, int value)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    SEalObjectData& d = *m_data;
    // The room of the texts handed out stays: a rescan binds every space again and asks for
    // the same texts. What they held is no longer handed out (each query writes its own).
    std::map<int, std::wstring> texts;
    // The map is kept across the reset so rebinding reuses its nodes. Every other field starts
    // from its default.
    texts.swap(d.texts);
    d = SEalObjectData();
    d.texts.swap(texts);
    d.bound = true;
    d.driveNumber = driveNumber;
    d.driveType = driveType;
    d.index = index;
    d.kind = kind;
    d.value = value;
    SDisk* disk = State().model.DiskByNumber(driveNumber);
    if (!disk) return 0;
    d.diskId = disk->id;
    d.diskHint = (size_t)(disk - State().model.disks.data());
    // value 1 looks up a region of that kind and index; any other value looks up a space.
    SEntry* entry = value == 1 ? State().model.RegionAt(*disk, kind, index)
                               : State().model.SpaceAt(*disk, kind, index);
    d.entryId = entry ? entry->id : 0;
    if (entry) {
        // Decides which list holds the entry by pointer range. The empty check avoids comparing
        // against the data pointer of an empty vector.
        d.entryHintInGaps = !disk->gaps.empty() && entry >= disk->gaps.data() && entry < disk->gaps.data() + disk->gaps.size();
        d.entryHint = (size_t)(entry - (d.entryHintInGaps ? disk->gaps.data() : disk->entries.data()));
    }
    return entry ? 1 : 0;
}

int CEal::CheckValidity()
{
    std::lock_guard<std::mutex> lock(State().mutex);
    return Resolve(State().model, *m_data).valid ? 1 : 0;
}

// Two bindings match only on the same non-zero disk id and the same binding type. Entry bindings
// also need the same non-zero entry id. A null other gives 0 before any lock is taken.
int CEal::Compare(const CEal* other)
{
    if (!other) return 0;
    std::lock_guard<std::mutex> lock(State().mutex);
    const SEalObjectData& a = *m_data;
    const SEalObjectData& b = *other->m_data;
    if (!a.bound || !b.bound || a.isDrive != b.isDrive || a.diskId == 0 || a.diskId != b.diskId) return 0;
    return a.isDrive || (a.entryId != 0 && a.entryId == b.entryId) ? 1 : 0;
}

// ---- Queries ----

#define QUERY_BEGIN                                            \
    std::lock_guard<std::mutex> lock(State().mutex);           \
    CDiskSet& model = State().model;                           \
    STarget t = Resolve(model, *m_data);                       \
    (void)model;

namespace {

// Whether the file system of a volume part cannot be read: its volume lost data no member
// holds, or a volume of one member lies on a disk that does not serve it (missing, offline,
// failed). What lives in the file system (its kind, its free bytes, its details) is then known
// to no one.
bool ContentsUnreadable(CDiskSet& model, const SDisk& disk, const SEntry& entry)
{
    const SVolume* v = model.VolumeOf(entry);
    if (!v)
        return false;
    // A part with no volume is always readable. A multi-part volume depends on whether its data
    // are lost; a one-member volume depends on its disk.
    return v->parts.size() >= 2 ? model.DataLost(*v) : CDiskSet::MemberDiskLost(disk);
}

} // namespace

const wchar_t* CEal::GetDeviceName()
{
    QUERY_BEGIN
    if (!t.valid) return nullptr;
    // A drive binding gives the disk's name. An entry outside the primary, logical and volume
    // classes has no device name.
    if (!t.entry) return Hand(*m_data, eTextName, t.disk->name, true);
    EKindClass c = ClassOf(t.entry->kind);
    if (c != eClassPrimary && c != eClassLogical && c != eClassVolume) return nullptr;
    wchar_t buffer[96];
    if (c == eClassVolume)
        _snwprintf(buffer, 95, L"\\Device\\HarddiskVolume%lu", (unsigned long)(t.entry->volume >> 16));
    else
        _snwprintf(buffer, 95, L"\\Device\\Harddisk%d\\Partition%d", t.disk->number,
                   model.IndexOf(*t.disk, *t.entry) + 1 + (c == eClassLogical ? 4 : 0));
    buffer[95] = 0;
    return Hand(*m_data, eTextName, buffer, true);
}

const wchar_t* CEal::GetDeviceCaption()
{
    QUERY_BEGIN
    return t.disk ? Hand(*m_data, eTextCaption, t.disk->caption, true) : nullptr;
}

const wchar_t* CEal::GetDeviceSerial()
{
    QUERY_BEGIN
    return t.disk ? Hand(*m_data, eTextSerial, t.disk->serial, true) : nullptr;
}

const wchar_t* CEal::GetDeviceRevision()
{
    QUERY_BEGIN
    return t.disk ? Hand(*m_data, eTextRevision, t.disk->revision, true) : nullptr;
}

const wchar_t* CEal::GetVolumeLabel()
{
    QUERY_BEGIN
    SVolumeFacts* f = t.entry ? model.FactsOf(*t.disk, *t.entry) : nullptr;
    return f ? Hand(*m_data, eTextLabel, f->label, true) : nullptr;
}

const wchar_t* CEal::GetFileSystemType()
{
    QUERY_BEGIN
    SVolumeFacts* f = t.entry ? model.FactsOf(*t.disk, *t.entry) : nullptr;
    if (f && ContentsUnreadable(model, *t.disk, *t.entry))
        return nullptr;
    return f ? Hand(*m_data, eTextFs, f->fs, true) : nullptr;
}

const wchar_t* CEal::GetVolumeUniqueName()
{
    QUERY_BEGIN
    SVolumeFacts* f = t.entry ? model.FactsOf(*t.disk, *t.entry) : nullptr;
    return f ? Hand(*m_data, eTextUnique, f->uniqueName, true) : nullptr;
}

const wchar_t* CEal::GetDriveLayout()
{
    QUERY_BEGIN
    if (!t.disk || t.disk->state != eStateBusy) return nullptr;
    return Hand(*m_data, eTextLayout, t.disk->layout, true);
}

EDeviceState CEal::GetState()
{
    QUERY_BEGIN
    if (!t.valid) return eStateUnknown;
    if (t.entry) {
        // Every part of a volume shows the volume's health, which follows its members.
        SVolume* v = model.VolumeOf(*t.entry);
        if (v && model.MemberFailed(*v)) return eStateFailed;
        if (t.disk->state != eStateHealthy) return t.disk->state;
        // A volume of one member follows that member as well: on a disk that does not serve
        // it (missing, offline or failed in the database) it is failed.
        if (v && CDiskSet::MemberDiskLost(*t.disk))
            return eStateFailed;
        // A returned copy is brought up to date: the volume is not healthy until it is.
        if (v && model.Resynchronising(*v))
            return eStateInitializing;
        SVolumeFacts* f = model.FactsOf(*t.disk, *t.entry);
        return f ? f->state : eStateHealthy;
    }
    // A disk the database lists but that is not there is neither online nor healthy.
    if (t.disk->driveState == eStateMissing)
        return eStateMissing;
    return t.disk->state;
}

EDeviceState CEal::GetDriveState()
{
    QUERY_BEGIN
    return t.disk ? t.disk->driveState : eStateUnknown;
}

__int64 CEal::GetMediaCapacity()
{
    QUERY_BEGIN
    return t.disk ? t.disk->capacity : 0;
}

__int64 CEal::GetVolumeSize()
{
    QUERY_BEGIN
    if (!t.valid) return 0;
    // A drive binding reports its capacity. A volume part reports the whole volume's size, not its
    // own extent.
    if (!t.entry) return t.disk->capacity;
    if (SVolume* v = model.VolumeOf(*t.entry)) return model.VolumeSize(*v);
    return t.entry->size;
}

__int64 CEal::GetRegionSize()
{
    QUERY_BEGIN
    if (!t.valid) return 0;
    return t.entry ? t.entry->size : t.disk->capacity;
}

__int64 CEal::GetRegionStart()
{
    QUERY_BEGIN
    return t.entry ? t.entry->start : 0;
}

__int64 CEal::GetUsedBytes()
{
    QUERY_BEGIN
    if (!t.valid) return 0;
    if (!t.entry) {
        __int64 used = 0;
        for (SEntry& e : t.disk->entries)
            if (ClassOf(e.kind) != eClassExtended) used += e.size;
        return used;
    }
    SVolumeFacts* f = model.FactsOf(*t.disk, *t.entry);
    // Contents nobody can read count as all used, for the whole volume.
    if (f && HasUnknownContents(*f)) {
        SVolume* v = model.VolumeOf(*t.entry);
        return v ? model.VolumeSize(*v) : t.entry->size;
    }
    return f ? f->used : 0;
}

__int64 CEal::GetVolumeRegionUsedBytes()
{
    QUERY_BEGIN
    if (!t.entry) return 0;
    SVolumeFacts* f = model.FactsOf(*t.disk, *t.entry);
    if (!f) return 0;
    // Unknown contents could lie anywhere: every part is all used, as the volume is.
    if (HasUnknownContents(*f))
        return t.entry->size;
    SVolume* v = model.VolumeOf(*t.entry);
    if (!v) return f->used;
    __int64 size = model.VolumeSize(*v);
    // Guards the division below against a volume of zero size.
    if (size <= 0) return 0;
    if (v->type == eMirroredVolume) return f->used;
    // Spread evenly over the parts by their share of the volume.
    return (__int64)((double)f->used * (double)t.entry->size / (double)std::max(size, t.entry->size));
}

__int64 CEal::GetSizeFree()
{
    QUERY_BEGIN
    if (!t.valid) return 0;
    if (!t.entry) {
        __int64 free = 0;
        // For a drive, the free space is the total of its gaps.
        for (SEntry& g : t.disk->gaps) free += g.size;
        return free;
    }
    EKindClass c = ClassOf(t.entry->kind);
    if (c == eClassUnallocated || c == eClassFree) return t.entry->size;
    SVolumeFacts* f = model.FactsOf(*t.disk, *t.entry);
    // Without a known, readable file system the free bytes cannot be known, so the answer is 0.
    if (!f || f->fs.empty() || HasUnknownContents(*f) || ContentsUnreadable(model, *t.disk, *t.entry))
        return 0;
    SVolume* v = model.VolumeOf(*t.entry);
    __int64 size = v ? model.VolumeSize(*v) : t.entry->size;
    // Clamped at zero when the used bytes exceed the size.
    return std::max<__int64>(0, size - f->used);
}

__int64 CEal::GetDiskFreeSize()
{
    QUERY_BEGIN
    if (!t.disk) return 0;
    __int64 free = 0;
    for (SEntry& g : t.disk->gaps) free += g.size;
    return free;
}

__int64 CEal::GetVolumeMinSize()
{
    QUERY_BEGIN
    if (!t.valid) return 0;
    if (!t.entry) return IsOpticalDrive(t.disk->type) ? 0 : kMiB;
    EKindClass c = ClassOf(t.entry->kind);
    if (c == eClassExtended) {
        // An extended partition must still hold its logicals, and at least a MiB. Example:
        // starting at 100 MiB with the last logical ending at 500 MiB gives 400 MiB.
        __int64 end = t.entry->start + kMiB;
        for (SEntry& e : t.disk->entries)
            if (e.kind == eLogical) end = std::max(end, e.End());
        return end - t.entry->start;
    }
    SVolumeFacts* f = model.FactsOf(*t.disk, *t.entry);
    if (!f) return kMiB;
    SVolume* v = model.VolumeOf(*t.entry);
    const __int64 size = v ? model.VolumeSize(*v) : t.entry->size;
    const __int64 sector = SectorOfVolume(model, *t.disk, *t.entry);
    // The file system's smallest size, but never more than the part itself, or a MiB when the part
    // is smaller than that.
    return std::min(FsSizeLimits(*f, size, sector).smallest, std::max(t.entry->size, kMiB));
}

int CEal::GetVolumeContingents(__int64* first, __int64* second)
{
    QUERY_BEGIN
    __int64 a = 0, b = 0;
    SVolumeFacts* f = t.entry ? model.FactsOf(*t.disk, *t.entry) : nullptr;
    if (f) {
        // The limits every resize keeps (ResizePartition and GrowVolume refuse past them).
        SVolume* v = model.VolumeOf(*t.entry);
        const SSizeLimits limits
            = FsSizeLimits(*f, v ? model.VolumeSize(*v) : t.entry->size, SectorOfVolume(model, *t.disk, *t.entry));
        // The lower limit never exceeds the part's current size. Either pointer may be null, and
        // both receive 0 when there are no facts.
        a = std::min(limits.smallest, t.entry->size);
        b = limits.largest;
    }
    if (first) *first = a;
    if (second) *second = b;
    return f ? 1 : 0;
}

__int64 CEal::GetVolumeShrinkRoom()
{
    QUERY_BEGIN
    SVolume* v = t.entry ? model.VolumeOf(*t.entry) : nullptr;
    SVolumeFacts* f = t.entry ? model.FactsOf(*t.disk, *t.entry) : nullptr;
    // Only simple and spanned volumes with a file system that can shrink report any room.
    if (!v || !f || (v->type != eSpannedVolume && v->type != eVolumePart) || !CanShrink(*f))
        return 0;
    // A volume with a member lost is not resized (GrowVolume refuses it).
    if (model.LostMembers(*v) > 0)
        return 0;
    // The rules GrowVolume checks a smaller volume against: its last extents on this disk, the
    // file system's smallest size, and a MiB at least.
    const __int64 size = model.VolumeSize(*v);
    const __int64 sector = SectorOfVolume(model, *t.disk, *t.entry);
    const __int64 smallest = std::max(FsSizeLimits(*f, size, sector).smallest, kMiB);
    // Example: a 10 GiB volume whose file system needs 4 GiB, with 3 GiB of trailing room on this
    // disk, gives 3 GiB, cut down to whole sectors.
    const __int64 room = std::min(TrailingRoom(model, *v, *t.disk), size - smallest);
    return std::max<__int64>(0, WholeSectors(room, sector));
}

int CEal::GetRegionPosition()
{
    QUERY_BEGIN
    return t.entry ? model.PositionOf(*t.disk, *t.entry) : -1;
}

wchar_t CEal::GetDriveLetter()
{
    QUERY_BEGIN
    SVolumeFacts* f = t.entry ? model.FactsOf(*t.disk, *t.entry) : nullptr;
    return f ? f->letter : 0;
}

std::vector<std::wstring> CEal::GetDrivePaths()
{
    std::vector<std::wstring> paths;
    try {
        QUERY_BEGIN
        SVolumeFacts* f = t.entry ? model.FactsOf(*t.disk, *t.entry) : nullptr;
        if (f) paths = f->paths;
    } catch (const std::exception& e) {
        TraceEngineFailure(__func__, e);
        paths.clear();
    }
    return paths;
}

const DWORD* CEal::GetSMART()
{
    QUERY_BEGIN
    if (!t.disk || !t.disk->hasSmart) return nullptr;
    // Four words are copied into the object's own buffer. The pointer stays valid until the next
    // call or until the object is destroyed.
    std::copy(t.disk->smart, t.disk->smart + 4, m_data->smart);
    return m_data->smart;
}

__int64 CEal::GetGeometry(int what)
{
    QUERY_BEGIN
    return t.disk && what >= 0 && what < 4 ? t.disk->geometry[what] : 0;
}

int CEal::GetDeviceBusType()
{
    QUERY_BEGIN
    return t.disk ? t.disk->bus : 0;
}

int CEal::GetDeviceBusNumber()
{
    QUERY_BEGIN
    return t.disk ? t.disk->busNumber : 0;
}

int CEal::GetDeviceTarget()
{
    QUERY_BEGIN
    return t.disk ? t.disk->target : 0;
}

int CEal::GetDeviceLun()
{
    QUERY_BEGIN
    return t.disk ? t.disk->lun : 0;
}

int CEal::GetDeviceChanel()
{
    QUERY_BEGIN
    return t.disk ? t.disk->channel : 0;
}

EDeviceType CEal::GetDVolumeType()
{
    QUERY_BEGIN
    SVolume* v = t.entry ? model.VolumeOf(*t.entry) : nullptr;
    // An entry outside any volume is reported as eVolumePart.
    return v ? v->type : eVolumePart;
}

DWORD CEal::GetPolyVolumeUnique()
{
    QUERY_BEGIN
    SVolume* v = t.entry ? model.VolumeOf(*t.entry) : nullptr;
    return v ? v->unique : 0;
}

int CEal::IsPolyVolume()
{
    QUERY_BEGIN
    SVolume* v = t.entry ? model.VolumeOf(*t.entry) : nullptr;
    return v && v->parts.size() > 1 ? 1 : 0;
}

int CEal::IsPolyVolumeFirst()
{
    QUERY_BEGIN
    SVolume* v = t.entry ? model.VolumeOf(*t.entry) : nullptr;
    return v && model.FirstPresentPart(*v) == t.entry->id ? 1 : 0;
}

int CEal::GetVolumeMembers(std::vector<SVolumeMember>* members)
{
    // Members are gathered into a local vector and swapped into the caller's only at the end. An
    // exception therefore gives an empty list and 0, and a null pointer only returns the answer.
    std::vector<SVolumeMember> found;
    int answer = 0;
    try {
        QUERY_BEGIN
        if (SVolume* v = t.entry ? model.VolumeOf(*t.entry) : nullptr) {
            for (DWORD id : v->parts) {
                SVolumeMember member = {-1, model.MemberState(*v, id), -1, 0, 0, eRecordCurrent, id};
                if (SDisk* home = model.HomeOf(id)) {
                    // A part a wipe under way has overwritten is gone, on no disk, with its size.
                    const SEntry* e = model.EntryById(*home, id);
                    // A gone part keeps the initializer's defaults for disk number and start, but
                    // still reports its size.
                    if (member.state != eMemberGone) {
                        member.driveNumber = home->number;
                        member.start = e->start;
                    }
                    member.size = e->size;
                } else {
                    const auto gone = v->goneSizes.find(id);
                    // A part on no disk takes its size from goneSizes, or 0 when none was noted.
                    member.size = gone != v->goneSizes.end() ? gone->second : 0;
                }
                if (member.state == eMemberResynchronising)
                    member.resyncPercent = v->resyncs[id].percent;
                member.record = CDiskSet::MemberRecord(*v, id);
                found.push_back(member);
            }
            answer = 1;
        }
    } catch (const std::exception& e) {
        TraceEngineFailure(__func__, e);
        found.clear();
        answer = 0;
    }
    if (members)
        members->swap(found);
    return answer;
}

int CEal::IsMarkedAsActivePartition()
{
    QUERY_BEGIN
    return t.entry && t.entry->active ? 1 : 0;
}

int CEal::CanPartitionBeActivated()
{
    QUERY_BEGIN
    return t.entry && t.entry->kind == eBasicPrimary && t.disk->type == eBasicDrive &&
                   !t.entry->facts.fs.empty()
               ? 1
               : 0;
}

int CEal::DoSupportDynamicDisk()
{
    QUERY_BEGIN
    return t.disk && t.disk->dynamicSupport ? 1 : 0;
}

int CEal::DoSupportGptDisk()
{
    QUERY_BEGIN
    return t.disk && t.disk->gptSupport ? 1 : 0;
}

namespace {

void FillCommon(_SVolumeData& data, const SVolumeFacts& f, __int64 size, long cluster, __int64 sector)
{
    // Zeroes the whole structure, then fills in the sector count, free bytes, cluster and sector
    // size. The filler of each file system sets the remaining slots.
    ZeroMemory(&data, sizeof data);
    data.value[0] = (unsigned __int64)(size / sector);
    data.value[2] = (unsigned __int64)std::max<__int64>(0, size - f.used);
    data.value[7] = (unsigned __int64)cluster;
    data.value[8] = (unsigned __int64)sector;
}

} // namespace

int CEal::FillFatInfos(_SVolumeData* data)
{
    QUERY_BEGIN
    SVolumeFacts* f = t.entry ? model.FactsOf(*t.disk, *t.entry) : nullptr;
    if (!data || !f || (f->fs != L"FAT" && f->fs != L"FAT32")) return 0;
    if (ContentsUnreadable(model, *t.disk, *t.entry))
        return 0;
    SVolume* v = model.VolumeOf(*t.entry);
    __int64 size = v ? model.VolumeSize(*v) : t.entry->size;
    bool fat16 = f->fs == L"FAT";
    const __int64 sector = SectorOfVolume(model, *t.disk, *t.entry);
    const long cluster = ClusterOf(*f, size, sector);
    FillCommon(*data, *f, size, cluster, sector);
    const unsigned __int64 bytesPerSector = (unsigned __int64)sector;
    unsigned __int64 clusters = (unsigned __int64)size / (unsigned __int64)cluster;
    // One FAT holds an entry for every cluster plus two, of 2 bytes each for FAT and 4 for FAT32,
    // rounded up to whole sectors. Example: 1 GiB with 32 KiB clusters on FAT32 gives 32768
    // clusters, 131080 bytes, rounded to 131584.
    unsigned __int64 fatBytes
        = ((clusters + 2) * (fat16 ? 2 : 4) + bytesPerSector - 1) / bytesPerSector * bytesPerSector;
    unsigned __int64 reserved = (fat16 ? 1 : 32) * bytesPerSector;
    data->value[1] = (unsigned __int64)size;
    data->value[3] = reserved;
    // The data start after the reserved sectors and a single FAT.
    data->value[4] = reserved + fatBytes;
    data->value[5] = fatBytes;
    // 16384 for FAT; for FAT32 the cluster size.
    data->value[6] = fat16 ? 512 * 32 : (unsigned __int64)cluster;
    memcpy(data->tail, L"MSDOS5.0", 16);
    return 1;
}

int CEal::FillNtfsInfos(_SVolumeData* data)
{
    QUERY_BEGIN
    SVolumeFacts* f = t.entry ? model.FactsOf(*t.disk, *t.entry) : nullptr;
    if (!data || !f || f->fs != L"NTFS") return 0;
    if (ContentsUnreadable(model, *t.disk, *t.entry))
        return 0;
    SVolume* v = model.VolumeOf(*t.entry);
    __int64 size = v ? model.VolumeSize(*v) : t.entry->size;
    const __int64 sector = SectorOfVolume(model, *t.disk, *t.entry);
    const long cluster = ClusterOf(*f, size, sector);
    FillCommon(*data, *f, size, cluster, sector);
    unsigned __int64 clusters = (unsigned __int64)size / (unsigned __int64)cluster;
    data->value[1] = clusters;
    // The smaller of a fixed amount in clusters and a third of all clusters. Example: 1 GiB with 4
    // KiB clusters has 262144 clusters, so the third, 87381, is taken.
    data->value[3] = std::min<unsigned __int64>(786432ull * 4096 / (unsigned __int64)cluster, clusters / 3);
    data->value[4] = 2;
    data->value[5] = clusters / 8;  // the zone kept free for the MFT to grow into
    data->value[6] = 1024;
    DWORD version[2] = {3, 1};
    memcpy(data->tail, version, sizeof version);
    return 1;
}

void CEal::ReportError(EErrorType, long, long, int* answer)
{
    // Never asks anyone and always answers IDOK; the error type and both codes are ignored.
    if (answer) *answer = IDOK;
}
