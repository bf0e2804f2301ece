// Operations of CEal on whole disks and dynamic volumes: conversions, dynamic-disk upkeep,
// mirrors and multi-disk volumes (the phases as in CEalOperations.cpp).
#include "CEal.h"

#include "COperationFrame.h"

#include <algorithm>
#include <thread>

using namespace hvdv;

// ---- Conversions ----

namespace {

enum EConversion { eToBasic, eToDynamic, eToMbr, eToGpt, eInitBasicGpt, eInitDynamicGpt };

// A system keeps dynamic disks off SD and MMC cards and off USB disks (bus types 13 and 7): such
// a disk may be gone at the next start, and the volumes of the database with it.
bool TakesDynamic(const SDisk& disk)
{
    const int kBusUsb = 7;
    const int kBusMmc = 13;
    return disk.dynamicSupport && disk.driveState != eStateNotConvertible && disk.bus != kBusUsb && disk.bus != kBusMmc;
}

SFault CheckConversion(CDiskSet& model, SDisk& disk, EConversion kind, EDeviceType& result)
{
    bool empty = disk.entries.empty();
    EDeviceType type = disk.type;
    switch (kind) {
    case eToBasic:
        if (!IsDynamicDrive(type)) return SFault(CEal::eNotSupported);
        if (!empty) return SFault(CEal::eNotEmpty);
        result = type == eDynamicGptDrive ? eGptDrive : eBasicDrive;
        break;
    case eToDynamic:
        if (type != eRawDrive && type != eBasicDrive && type != eGptDrive) return SFault(CEal::eNotSupported);
        if (!TakesDynamic(disk))
            return SFault(CEal::eNotSupported);
        for (const SEntry& e : disk.entries)
            if (e.End() > disk.capacity - kMiB) return SFault(CEal::eNotEnoughSpace); // room for the database
        result = type == eGptDrive ? eDynamicGptDrive : eDynamicDrive;
        break;
    case eToMbr:
        if (type != eRawDrive && type != eGptDrive && type != eDynamicGptDrive) return SFault(CEal::eNotSupported);
        if (!empty) return SFault(CEal::eNotEmpty);
        // A disk larger than an MBR table reaches takes one; the room past its reach stays
        // unusable.
        result = type == eDynamicGptDrive ? eDynamicDrive : eBasicDrive;
        break;
    case eToGpt:
        if (type != eRawDrive && type != eBasicDrive && type != eDynamicDrive) return SFault(CEal::eNotSupported);
        if (!disk.gptSupport) return SFault(CEal::eNotSupported);
        if (!empty) return SFault(CEal::eNotEmpty);
        result = type == eDynamicDrive ? eDynamicGptDrive : eGptDrive;
        break;
    case eInitBasicGpt:
    case eInitDynamicGpt:
        if (type != eRawDrive) return SFault(CEal::eNotSupported);
        if (!disk.gptSupport) return SFault(CEal::eNotSupported);
        if (kind == eInitDynamicGpt && !TakesDynamic(disk))
            return SFault(CEal::eNotSupported);
        result = kind == eInitBasicGpt ? eGptDrive : eDynamicGptDrive;
        break;
    }
    (void)model;
    return SFault();
}

void ApplyConversion(CDiskSet& model, SDisk& disk, EDeviceType result)
{
    if (IsDynamicDrive(result) && !IsDynamicDrive(disk.type)) {
        // Every partition becomes a simple volume that keeps its letter and file system. The
        // partition the computer starts from keeps its mark: the disk still starts.
        std::vector<SEntry> kept;
        for (SEntry& e : disk.entries) {
            if (e.kind == eExtended) continue;
            SVolume volume;
            volume.unique = model.NewVolumeUnique();
            volume.type = eVolumePart;
            volume.facts = e.facts;
            volume.parts.push_back(e.id);
            e.kind = eVolumePart;
            e.volume = volume.unique;
            e.facts = SVolumeFacts();
            model.volumes[volume.unique] = volume;
            kept.push_back(e);
        }
        disk.entries = kept;
    } else if (result == eGptDrive || result == eBasicDrive) {
        for (SEntry& e : disk.entries)
            if (e.kind == eBasicPrimary || e.kind == eGptPrimary) e.kind = result == eGptDrive ? eGptPrimary : eBasicPrimary;
    }
    disk.type = result;
    model.Normalize(disk);
}

int Convert(CEal& self, const wchar_t* name, EConversion kind)
{
    COperationFrame op(self, name, L"");
    DWORD diskId = 0;
    EDeviceType result = eUnknown;
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        if (!t.valid) return SFault(CEal::eNoEntry);
        if (t.entry) return SFault(CEal::eNotSupported);
        if (SFault f = NeedHealthy(*t.disk)) return f;
        if (DiskBusy(model, *t.disk)) return SFault(CEal::eBusy);
        if (SFault f = CheckConversion(model, *t.disk, kind, result)) return f;
        diskId = t.disk->id;
        op.busy.Disk(diskId);
        ApplyConversion(model, *t.disk, result);
        t.disk->state = eStateBusy;
        t.disk->layout = L"<LAYOUT>";
        return SFault();
    });
    // The disk leaves and comes back under its new kind; the wait ends early on a stop.
    const int steps = 4;
    CEALCallback& cb = self;
    DWORD elapsed = 0;
    op.Steps(steps, [&](int step) {
        elapsed += 250;
        return cb.HVDIWaitForNewDevice(Percent(step, steps), elapsed) == 0;
    });
    // Stopping the wait does not undo the conversion.
    op.Forgive(CEal::eCancelled);
    return op.Finish();
}

} // namespace

int CEal::ToBasic() { return Convert(*this, L"ToBasic", eToBasic); }
int CEal::ToDynamic() { return Convert(*this, L"ToDynamic", eToDynamic); }
int CEal::ToMbr() { return Convert(*this, L"ToMbr", eToMbr); }
int CEal::ToGpt() { return Convert(*this, L"ToGpt", eToGpt); }
int CEal::InitAsBasicGpt() { return Convert(*this, L"InitAsBasicGpt", eInitBasicGpt); }
int CEal::InitAsDynamicGpt() { return Convert(*this, L"InitAsDynamicGpt", eInitDynamicGpt); }

// ---- Dynamic-disk upkeep ----

int CEal::ImportDynamicDisk()
{
    COperationFrame op(*this, L"ImportDynamicDisk", L"");
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        if (!t.valid) return SFault(eNoEntry);
        if (t.entry || !IsDynamicDrive(t.disk->type)) return SFault(eNotSupported);
        if (t.disk->driveState != eStateForeign) return SFault(eInvalidArgument);
        if (DiskBusy(model, *t.disk)) return SFault(eBusy);
        t.disk->driveState = eStateHealthy;
        // Its copies come in as the database knows them: one that missed the writes made while
        // the disk was foreign is out of date, and is brought up to date only when asked
        // (RestartVolume) or when a copy of its volume returns; one that missed none is current.
        // The volumes that are whole again note what their members still away miss from now on.
        model.NoteMissedWrites();
        return SFault();
    });
    return op.Finish();
}

int CEal::EraseDiskFromDatabase()
{
    COperationFrame op(*this, L"EraseDiskFromDatabase", L"");
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        if (!t.valid) return SFault(eNoEntry);
        if (t.entry || !IsDynamicDrive(t.disk->type)) return SFault(eNotSupported);
        if (t.disk->driveState != eStateMissing) return SFault(eInvalidArgument);
        if (DiskBusy(model, *t.disk)) return SFault(eBusy);
        // As a real system: a disk that still holds a part of a volume stays listed. Its parts
        // are removed first (a mirror's half by removing the mirror, other volumes by deleting
        // them), so that no volume loses parts on other disks with it.
        for (const SEntry& e : t.disk->entries)
            if (ClassOf(e.kind) == eClassVolume)
                return SFault(eNotEmpty);
        DWORD id = t.disk->id;
        for (size_t i = 0; i < model.disks.size(); ++i)
            if (model.disks[i].id == id) {
                model.disks.erase(model.disks.begin() + i);
                break;
            }
        return SFault();
    });
    return op.Finish();
}

namespace {

// A returned copy is brought up to date in this many steps, each a tenth of it.
const int kResyncSteps = 10;

// One resynchronisation: the member it brings up to date and the record it owns.
struct SResyncJob {
    DWORD volume;
    DWORD part;
    unsigned run;
    unsigned generation;
};

// The record the job still owns, with its volume; null once the volume, the member or the
// record went (the copy removed, the volume deleted, another reconnect began anew, another disk
// set loaded). The caller holds the engine lock.
SResync* OwnRecord(CDiskSet& model, const SResyncJob& job, SVolume*& volume)
{
    if (job.generation != EngineState().resyncGeneration)
        return nullptr;
    const auto v = model.volumes.find(job.volume);
    if (v == model.volumes.end())
        return nullptr;
    const auto record = v->second.resyncs.find(job.part);
    if (record == v->second.resyncs.end() || record->second.run != job.run)
        return nullptr;
    volume = &v->second;
    return &record->second;
}

// A job ends: one that stopped (a step failed, its thread never started, no current copy was
// left, its disk left) takes its record and leaves its copy out of date, and incomplete: part of
// it was written over and it holds no whole copy of anything. The last one to end wakes whoever
// waits for none to run.
void EndResyncJob(const SResyncJob& job)
{
    std::lock_guard<std::mutex> lock(EngineState().mutex);
    SVolume* v = nullptr;
    if (OwnRecord(EngineState().model, job, v)) {
        v->resyncs.erase(job.part);
        v->incomplete.insert(job.part);
    }
    if (--EngineState().resyncsRunning == 0)
        EngineState().resyncIdle.notify_all();
}

// Runs on a thread of its own: copies the volume's data onto the returned member in engine
// steps (the step hook sees them as "Resynchronise"). It stops when its member leaves again or
// no current copy is left to read from (a wipe of the source under way takes it at once); a
// step that fails stops it too. A copy that was not brought to its end stays out of date; one
// that was is current, and the members still away now miss what is written.
void Resynchronise(SResyncJob job)
{
    try {
        RunSteps(L"Resynchronise", kResyncSteps, 0, kResyncSteps, [&job](int step) {
            std::lock_guard<std::mutex> lock(EngineState().mutex);
            CDiskSet& model = EngineState().model;
            SVolume* v = nullptr;
            SResync* record = OwnRecord(model, job, v);
            if (!record || model.MemberState(*v, job.part) != eMemberResynchronising || model.DataLost(*v))
                return false;
            record->percent = Percent(step, kResyncSteps);
            if (record->percent >= 100) {
                v->resyncs.erase(job.part);
                CDiskSet::ClearRecord(*v, job.part);
                model.NoteMissedWrites();
            }
            return true;
        });
    } catch (const std::exception& e) {
        TraceEngineFailure(__func__, e);
    }
    EndResyncJob(job);
}

// Marks the member resynchronising from the start and notes the job that will run it. The
// caller holds the engine lock, and starts the jobs once it has let it go.
void BeginResync(SVolume& v, DWORD part, std::vector<SResyncJob>& jobs)
{
    v.missedWrites.insert(part);
    // Once it is written over it is the copy being made, whatever it held before.
    v.unknown.erase(part);
    SResync record;
    record.run = ++EngineState().lastResyncRun;
    v.resyncs[part] = record;
    jobs.push_back({v.unique, part, record.run, EngineState().resyncGeneration});
    ++EngineState().resyncsRunning;
}

void StartResyncs(const std::vector<SResyncJob>& jobs)
{
    for (const SResyncJob& job : jobs) {
        try {
            std::thread(Resynchronise, job).detach();
        } catch (const std::exception& e) {
            TraceEngineFailure(__func__, e);
            EndResyncJob(job);
        }
    }
}

} // namespace

int CEal::ReconnectDisk()
{
    COperationFrame op(*this, L"ReconnectDisk", L"");
    std::vector<SResyncJob> jobs;
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        if (!t.valid) return SFault(eNoEntry);
        if (t.entry) return SFault(eNotSupported);
        // A missing disk is not there to bring back: it must be found again first (a rescan that
        // finds it connected leaves it offline, as a disk the database has not taken back yet).
        if (t.disk->driveState == eStateMissing)
            return SFault(eNotHealthy);
        if (t.disk->state != eStateOffline)
            return SFault(eInvalidArgument);
        if (DiskBusy(model, *t.disk)) return SFault(eBusy);
        t.disk->state = eStateHealthy;
        t.disk->driveState = eStateHealthy;
        // A copy that missed writes (it left while the others stayed current) comes back out of
        // date. A copy that left with the volume's last data was never written past: it is
        // current again, and a copy out of date is brought up to date from it, never the other
        // way. While the volume's data are not whole on its current members the copies out of
        // date wait. A copy whose record is unknown is copied onto only when asked (RestartVolume).
        for (auto& pair : model.volumes) {
            SVolume& v = pair.second;
            if (v.type != eMirroredVolume && v.type != eRaid5Volume)
                continue;
            const bool here = std::any_of(v.parts.begin(), v.parts.end(),
                                          [&](DWORD id) { return model.EntryById(*t.disk, id) != nullptr; });
            if (!here || model.DataLost(v))
                continue;
            for (DWORD id : v.parts)
                if (model.MemberState(v, id) == eMemberOutOfDate && !v.unknown.count(id))
                    BeginResync(v, id, jobs);
        }
        model.NoteMissedWrites();
        return SFault();
    });
    const int done = op.Finish();
    StartResyncs(jobs);
    return done;
}

int CEal::RestartVolume()
{
    COperationFrame op(*this, L"RestartVolume", L"");
    std::vector<SResyncJob> jobs;
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        if (!t.valid) return SFault(eNoEntry);
        SVolume* v = t.entry ? model.VolumeOf(*t.entry) : nullptr;
        if (!v) return SFault(eNotSupported);
        if (EntryBusy(*t.disk, *t.entry) || VolumeDiskBusy(model, *v))
            return SFault(eBusy);
        // A copy out of date on a disk that serves (its resynchronisation stopped, it came back
        // while no current copy was there, it came in with an imported disk, or its record is
        // unknown) is brought up to date anew from the start, while the other members hold all
        // the volume's data. A copy on a foreign disk is away: nothing is copied onto it.
        std::vector<DWORD> stale;
        for (DWORD id : v->parts)
            if (model.MemberState(*v, id) == eMemberOutOfDate)
                stale.push_back(id);
        if (!stale.empty() && model.LostMembers(*v) == (int)stale.size() && !model.DataLost(*v)) {
            for (DWORD part : stale)
                BeginResync(*v, part, jobs);
            return SFault();
        }
        // A volume that failed with a member disk comes back only with that disk: also a volume
        // of one member, on a disk that is missing, offline or failed.
        if (model.LostMembers(*v) > 0)
            return SFault(eNotHealthy);
        if (v->facts.state != eStateFailed)
            return SFault(eInvalidArgument);
        v->facts.state = eStateHealthy;
        return SFault();
    });
    const int done = op.Finish();
    StartResyncs(jobs);
    return done;
}

namespace {

// A mirror of two parts: the only kind the engine breaks or takes a mirror from.
bool IsTwoWayMirror(const SVolume& v) { return v.type == eMirroredVolume && v.parts.size() == 2; }
// Simple and spanned volumes grow; striped, mirrored and RAID-5 volumes do not.
bool IsGrowable(const SVolume& v) { return v.type == eVolumePart || v.type == eSpannedVolume; }

} // namespace

int CEal::BreakMirroredVolume()
{
    COperationFrame op(*this, L"BreakMirroredVolume", L"");
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        SVolume* v = nullptr;
        if (SFault f = NeedWholeVolume(model, t, IsTwoWayMirror, v))
            return f;
        // A mirror that lost a half has one copy to give, and one whose half is still being
        // brought up to date has one whole copy: it is not split.
        if (v->facts.state != eStateHealthy || model.MemberFailed(*v) || model.Resynchronising(*v))
            return SFault(eNotHealthy);
        // Two simple volumes with the same data; the second has no letter.
        SVolume second;
        second.unique = model.NewVolumeUnique();
        second.type = eVolumePart;
        second.facts = v->facts;
        second.facts.letter = 0;
        second.facts.paths.clear();
        second.facts.unreached.clear();
        second.facts.system = false;
        second.facts.uniqueName = model.NewUniqueName();
        second.parts.push_back(v->parts[1]);
        v->type = eVolumePart;
        v->parts.resize(1);
        for (SDisk& d : model.disks)
            for (SEntry& e : d.entries) {
                if (e.id == v->parts[0])
                    e.kind = eVolumePart;
                if (e.id == second.parts[0]) {
                    e.kind = eVolumePart;
                    e.volume = second.unique;
                }
            }
        model.volumes[second.unique] = second;
        return SFault();
    });
    return op.Finish();
}

int CEal::RemoveMirrorFromVolume(bool keepOlderCopy)
{
    COperationFrame op(*this, L"RemoveMirrorFromVolume", L"");
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        SVolume* v = nullptr;
        if (SFault f = NeedWholeVolume(model, t, IsTwoWayMirror, v))
            return f;
        const DWORD bound = t.entry->id;
        const DWORD other = v->parts[0] == bound ? v->parts[1] : v->parts[0];
        const EVolumeMemberState boundState = model.MemberState(*v, bound);
        const EVolumeMemberState otherState = model.MemberState(*v, other);
        auto noSource = [](EVolumeMemberState s) { return CDiskSet::IsLostMember(s) || s == eMemberResynchronising; };
        // The mirror on this object's disk goes and the other half stays as a simple volume; a
        // half whose extent is gone has no object of its own and goes from the half left. The
        // only copy that can still be read is not removed while the other half is lost or
        // still being brought up to date. The only current copy (its disk away) goes beside a
        // copy that is not current only as the choice to keep the older data, or none, which
        // the program asks the user before it says so: a plain removal of it is refused, so no
        // rescan between the question and its answer changes what is removed.
        DWORD removed = bound;
        if (otherState == eMemberGone)
            removed = other;
        else if (!noSource(boundState) && noSource(otherState))
            return SFault(eNotHealthy);
        else if (CDiskSet::MemberRecord(*v, bound) == eRecordCurrent
                 && CDiskSet::MemberRecord(*v, other) != eRecordCurrent && !keepOlderCopy)
            return SFault(eNotHealthy);
        const DWORD kept = removed == bound ? other : bound;
        // A copy never completed, or one the database cannot tell, holds no file system anyone
        // can read once it is the volume's one copy: as after a wipe of its start.
        if (CDiskSet::HoldsNoCopy(*v, kept))
            model.ForgetFileSystem(v->facts);
        v->parts.erase(std::remove(v->parts.begin(), v->parts.end(), removed), v->parts.end());
        v->goneSizes.erase(removed);
        v->resyncs.erase(removed);
        v->type = eVolumePart;
        // The half left is the volume's one copy: there is nothing it could be behind (a copy
        // that missed writes keeps its older data, the writes it missed are lost).
        CDiskSet::ClearRecord(*v, removed);
        CDiskSet::ClearRecord(*v, kept);
        if (removed == bound) {
            auto& list = t.disk->entries;
            list.erase(std::remove_if(list.begin(), list.end(), [removed](const SEntry& e) { return e.id == removed; }),
                       list.end());
            model.Normalize(*t.disk);
        }
        for (SDisk& d : model.disks)
            for (SEntry& e : d.entries)
                if (e.id == kept)
                    e.kind = eVolumePart;
        return SFault();
    });
    return op.Finish();
}

// ---- Multi-disk volumes ----

namespace {

SFault CheckMember(CDiskSet& model, const SPair& pair, SDisk*& disk)
{
    disk = model.DiskByNumber(pair.driveNumber);
    if (!disk) return SFault(CEal::eInvalidArgument);
    if (!IsDynamicDrive(disk->type)) return SFault(CEal::eNotSupported);
    if (SFault f = NeedHealthy(*disk)) return f;
    if (EngineState().busyDisks.count(disk->id)) return SFault(CEal::eBusy);
    return SFault();
}

int CreateMulti(CEal& self, const wchar_t* name, EDeviceType type, const std::vector<SPair>& pairs, __int64 size,
                wchar_t letter, DWORD* newId)
{
    std::wstring arguments = FormatText(L"size=%lld letter=%lc pairs=", size, letter ? letter : L'-');
    for (const SPair& p : pairs) arguments += FormatText(L"(%d,%d,%lld)", p.driveNumber, (int)p.driveKind, p.size);
    COperationFrame op(self, name, arguments);
    op.Locked([&](CDiskSet& model, STarget&) -> SFault {
        size_t n = pairs.size();
        if ((type == eMirroredVolume && n != 2) || (type == eRaid5Volume && n < 3) || n < 2 || n > 32)
            return SFault(CEal::eInvalidArgument);
        std::vector<SDisk*> disks;
        std::vector<__int64> sizes;
        for (const SPair& p : pairs) {
            SDisk* disk = nullptr;
            if (SFault f = CheckMember(model, p, disk)) return f;
            if (std::find(disks.begin(), disks.end(), disk) != disks.end())
                return SFault(CEal::eInvalidArgument);
            disks.push_back(disk);
        }
        // Every member takes whole sectors of every member disk (the same size for the kinds
        // that need one).
        __int64 sector = 512;
        for (SDisk* disk : disks)
            sector = std::max(sector, SectorOf(*disk));
        for (size_t i = 0; i < n; ++i) {
            const __int64 share = WholeSectors(pairs[i].size, sector);
            // The kinds that need members of one size compare them in whole sectors.
            if (type != eSpannedVolume && share != WholeSectors(pairs[0].size, sector))
                return SFault(CEal::eInvalidArgument);
            if (share < kMiB)
                return SFault(CEal::eTooSmall);
            SEntry* room = nullptr;
            if (SFault f = RoomFor(model, *disks[i], share, room))
                return f;
            sizes.push_back(share);
        }
        // The size asked fits the members as asked or as rounded: their rounding to whole
        // sectors makes the volume smaller, not the request wrong.
        auto capacityOf = [type, n](const std::vector<__int64>& members) {
            __int64 total = 0;
            for (__int64 member : members)
                total += member;
            return type == eSpannedVolume || type == eStripedVolume ? total
                : type == eMirroredVolume                           ? members[0]
                                                                    : members[0] * (__int64)(n - 1);
        };
        std::vector<__int64> asked;
        for (const SPair& p : pairs)
            asked.push_back(p.size);
        if (size <= 0 || (size > capacityOf(asked) && WholeSectors(size, sector) > capacityOf(sizes)))
            return SFault(CEal::eInvalidArgument);
        if (SFault f = CheckLetter(model, letter)) return f;
        SVolume volume;
        volume.unique = model.NewVolumeUnique();
        volume.type = type;
        volume.facts.letter = NormalLetter(letter);
        volume.facts.uniqueName = model.NewUniqueName();
        for (size_t i = 0; i < n; ++i) {
            SEntry* room = nullptr;
            RoomFor(model, *disks[i], sizes[i], room);
            SEntry part;
            part.id = model.NewId();
            part.kind = type;
            part.start = AlignedStart(room->start);
            part.size = sizes[i];
            part.volume = volume.unique;
            volume.parts.push_back(part.id);
            disks[i]->entries.push_back(part);
            model.Normalize(*disks[i]);
        }
        model.volumes[volume.unique] = volume;
        if (newId) *newId = volume.unique;
        return SFault();
    });
    EndReservation(letter);
    return op.Finish();
}

} // namespace

int CEal::CreateSpannedVolume(const std::vector<SPair>& pairs, __int64 size, wchar_t letter, DWORD* newId)
{
    return CreateMulti(*this, L"CreateSpannedVolume", eSpannedVolume, pairs, size, letter, newId);
}

int CEal::CreateStripedVolume(const std::vector<SPair>& pairs, __int64 size, wchar_t letter, DWORD* newId)
{
    return CreateMulti(*this, L"CreateStripedVolume", eStripedVolume, pairs, size, letter, newId);
}

int CEal::CreateMirroredVolume(const std::vector<SPair>& pairs, __int64 size, wchar_t letter, DWORD* newId)
{
    return CreateMulti(*this, L"CreateMirroredVolume", eMirroredVolume, pairs, size, letter, newId);
}

int CEal::CreateRaid5Volume(const std::vector<SPair>& pairs, __int64 size, wchar_t letter, DWORD* newId)
{
    return CreateMulti(*this, L"CreateRaid5Volume", eRaid5Volume, pairs, size, letter, newId);
}

int CEal::AddMirrorToVolume(int driveNumber, DWORD volume, DWORD* newId)
{
    COperationFrame op(*this, L"AddMirrorToVolume", FormatText(L"drive=%d volume=%lu", driveNumber, (unsigned long)volume));
    std::vector<SResyncJob> jobs;
    op.Locked([&](CDiskSet& model, STarget&) -> SFault {
        auto it = model.volumes.find(volume);
        if (it == model.volumes.end()) return SFault(eInvalidArgument);
        SVolume& v = it->second;
        if (v.type != eVolumePart || v.parts.size() != 1) return SFault(eNotSupported);
        if (EngineState().busyEntries.count(v.parts[0]) || VolumeDiskBusy(model, v))
            return SFault(eBusy);
        // A mirror is copied from a healthy volume on an online disk: nothing else holds a copy
        // to give.
        const SDisk* home = model.HomeOf(v.parts[0]);
        if (!home || NeedHealthy(*home) || model.MemberState(v, v.parts[0]) != eMemberHealthy
            || v.facts.state != eStateHealthy)
            return SFault(eNotHealthy);
        SPair pair = {driveNumber, eDynamicDrive, 0};
        SDisk* disk = nullptr;
        if (SFault f = CheckMember(model, pair, disk)) return f;
        SEntry* source = model.EntryById(*disk, v.parts[0]);
        if (source) return SFault(eInvalidArgument); // the mirror must be on another disk
        // A file system counts the sectors it was made with: a copy on larger sectors could not
        // be read as it is.
        if (!v.facts.fs.empty() && SectorOf(*disk) > SectorOf(*home))
            return SFault(eNotSupported);
        __int64 size = 0;
        for (SDisk& d : model.disks)
            if (SEntry* e = model.EntryById(d, v.parts[0])) {
                size = e->size;
                e->kind = eMirroredVolume;
            }
        SEntry* room = nullptr;
        SFault f = size % SectorOf(*disk) ? SFault(eNotSupported) : RoomFor(model, *disk, size, room);
        if (f) {
            for (SDisk& d : model.disks)
                if (SEntry* e = model.EntryById(d, v.parts[0])) e->kind = eVolumePart;
            return f;
        }
        SEntry part;
        part.id = model.NewId();
        part.kind = eMirroredVolume;
        part.start = AlignedStart(room->start);
        part.size = size;
        part.volume = v.unique;
        v.parts.push_back(part.id);
        v.type = eMirroredVolume;
        disk->entries.push_back(part);
        model.Normalize(*disk);
        // The new half holds none of the volume's data yet: it is brought up to date from the
        // source as a returned copy is, and is no copy of its own until that has ended.
        BeginResync(v, part.id, jobs);
        v.incomplete.insert(part.id);
        if (newId) *newId = v.unique;
        return SFault();
    });
    const int done = op.Finish();
    StartResyncs(jobs);
    return done;
}

int CEal::GrowVolume(const std::vector<SPair>& pairs, __int64 size)
{
    std::wstring arguments = FormatText(L"size=%lld pairs=", size);
    for (const SPair& p : pairs) arguments += FormatText(L"(%d,%d,%lld)", p.driveNumber, (int)p.driveKind, p.size);
    COperationFrame op(*this, L"GrowVolume", arguments);
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        SVolume* v = nullptr;
        if (SFault f = NeedWholeVolume(model, t, IsGrowable, v))
            return f;
        // A volume with a member lost (or whose data went with one) grows no more.
        if (SFault f = NeedEveryMember(model, *t.entry))
            return f;
        __int64 total = 0;
        for (const SPair& p : pairs)
            total += p.size;
        if (pairs.empty() || total != size)
            return SFault(eInvalidArgument);
        // Check everything before changing anything. Each share takes whole sectors of the
        // volume's disks, toward zero.
        const __int64 volumeSector = SectorOfVolume(model, *t.disk, *t.entry);
        __int64 sector = volumeSector;
        for (const SPair& p : pairs)
            if (SDisk* disk = model.DiskByNumber(p.driveNumber))
                sector = std::max(sector, SectorOf(*disk));
        std::vector<__int64> shares;
        __int64 change = 0;
        for (const SPair& p : pairs) {
            shares.push_back(WholeSectors(p.size, sector));
            change += shares.back();
        }
        const __int64 oldSize = model.VolumeSize(*v);
        if (oldSize + change < kMiB)
            return SFault(eTooSmall);
        // The limits of its file system, as for a partition.
        if (SFault f = CheckFsSize(v->facts, oldSize, oldSize + change, volumeSector))
            return f;
        // A file system the engine cannot move: no member gives up room, whatever the others gain.
        for (__int64 share : shares)
            if (share < 0 && !CanShrink(v->facts))
                return SFault(eTooSmall);
        // Where each share grows: the volume's last extent when the free room directly follows
        // it, else a new extent at the volume's end. An earlier extent never grows in place: the
        // file system fills its extents in order, so every byte after it would move.
        const DWORD lastPart = v->parts.empty() ? 0 : v->parts.back();
        std::vector<DWORD> grownParts(pairs.size(), 0);
        for (size_t i = 0; i < pairs.size(); ++i) {
            SDisk* disk = nullptr;
            if (SFault f = CheckMember(model, pairs[i], disk))
                return f;
            // A file system counts the sectors it was made with: it cannot reach onto a disk of
            // larger sectors without a format.
            if (shares[i] > 0 && !v->facts.fs.empty() && SectorOf(*disk) > volumeSector)
                return SFault(eNotSupported);
            for (size_t j = 0; j < i; ++j)
                if (pairs[j].driveNumber == pairs[i].driveNumber)
                    return SFault(eInvalidArgument);
            const __int64 amount = shares[i];
            __int64 share = 0;
            for (DWORD id : v->parts)
                if (SEntry* e = model.EntryById(*disk, id))
                    share += e->size;
            if (amount < 0 && -amount > share)
                return SFault(eTooSmall);
            // A file system shrinks from its end: only the extents at the end of the volume, on
            // the disk that holds its last one, give up room.
            if (amount < 0 && -amount > TrailingRoom(model, *v, *disk))
                return SFault(eNotSupported);
            if (amount <= 0)
                continue;
            if (SEntry* e = lastPart ? model.EntryById(*disk, lastPart) : nullptr)
                for (SEntry* g : model.SpacesOf(*disk, eClassUnallocated))
                    if (g->start == e->End() && g->size >= amount && !EngineState().busyEntries.count(g->id)
                        && e->End() + amount <= model.TableReach(*disk))
                        grownParts[i] = e->id;
            SEntry* room = nullptr;
            if (!grownParts[i])
                if (SFault f = RoomFor(model, *disk, amount, room))
                    return f;
        }
        for (size_t i = 0; i < pairs.size(); ++i) {
            const SPair& p = pairs[i];
            SDisk* disk = model.DiskByNumber(p.driveNumber);
            const __int64 amount = shares[i];
            if (amount > 0) {
                if (SEntry* grown = grownParts[i] ? model.EntryById(*disk, grownParts[i]) : nullptr) {
                    grown->size += amount;
                } else {
                    SEntry* room = nullptr;
                    RoomFor(model, *disk, amount, room);
                    SEntry part;
                    part.id = model.NewId();
                    part.kind = eSpannedVolume;
                    part.start = AlignedStart(room->start);
                    part.size = amount;
                    part.volume = v->unique;
                    v->parts.push_back(part.id);
                    disk->entries.push_back(part);
                }
            } else if (amount < 0) {
                __int64 remaining = -amount;
                for (size_t k = v->parts.size(); k-- > 0 && remaining > 0;) {
                    SEntry* e = model.EntryById(*disk, v->parts[k]);
                    if (!e)
                        continue;
                    __int64 cut = std::min(remaining, e->size);
                    e->size -= cut;
                    remaining -= cut;
                    if (e->size == 0) {
                        DWORD gone = e->id;
                        v->parts.erase(v->parts.begin() + k);
                        auto& list = disk->entries;
                        list.erase(std::remove_if(list.begin(), list.end(), [gone](const SEntry& x) { return x.id == gone; }),
                                   list.end());
                    }
                }
            }
            model.Normalize(*disk);
        }
        v->type = v->parts.size() > 1 ? eSpannedVolume : eVolumePart;
        for (SDisk& d : model.disks)
            for (SEntry& e : d.entries)
                if (e.volume == v->unique)
                    e.kind = v->type;
        return SFault();
    });
    return op.Finish();
}
