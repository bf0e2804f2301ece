#include "OperationRules.h"

#include <cwctype>

using namespace hvdv;

CEngineState& EngineState() { return CEngineState::Instance(); }

bool EntryBusy(const SDisk& disk, const SEntry& entry)
{
    return EngineState().busyEntries.count(entry.id) || EngineState().busyDisks.count(disk.id);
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
        {
            std::lock_guard<std::mutex> lock(EngineState().mutex);
            hook = EngineState().hook;
            context = EngineState().hookContext;
            delay = EngineState().stepDelayMs;
        }
        if (hook && !hook(context, operation, first + i, total)) return SFault(CEal::eSystemError, ERROR_IO_DEVICE);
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

long ClusterMaximum(const std::wstring& fs)
{
    if (fs == L"FAT") return 65524;
    if (fs == L"FAT32") return 4177918;  // the most clusters the system's FAT32 driver mounts
    return 0x7FFFFFFF;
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

__int64 AlignedStart(__int64 offset) { return (offset + kMiB - 1) / kMiB * kMiB; }

SFault NeedHealthy(const SDisk& disk)
{
    // A foreign, missing or unreadable dynamic disk, or an offline one, takes no changes.
    EDeviceState d = disk.driveState;
    if (disk.state != eStateHealthy || d == eStateOffline || d == eStateForeign || d == eStateMissing ||
        d == eStateUnreadable || d == eStateFailed)
        return SFault(CEal::eNotHealthy);
    return SFault();
}

SFault NeedIntactData(CDiskSet& model, const SEntry& entry)
{
    const SVolume* volume = model.VolumeOf(entry);
    return volume && model.DataLost(*volume) ? SFault(CEal::eNotHealthy) : SFault();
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
    volume = v;
    return SFault();
}
