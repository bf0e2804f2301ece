// Operations of CEal. Each runs in up to three phases: check and mark busy under the engine
// lock; the steps, without the lock, calling the object's callbacks on this thread; apply the
// change under the lock. A failure in any phase reports through ReportError once and returns 0.
#include "CEal.h"

#include "CEalObjectData.h"
#include "NEal.h"

#include <algorithm>
#include <cwctype>
#include <functional>

using namespace hvdv;

namespace {

CEngineState& State() { return CEngineState::Instance(); }

std::wstring Printf(const wchar_t* format, ...)
{
    wchar_t buffer[512];
    va_list args;
    va_start(args, format);
    int n = _vsnwprintf(buffer, 511, format, args);
    va_end(args);
    buffer[n < 0 ? 511 : n] = 0;
    return buffer;
}

// Result of a phase: 0, or an EResultCode with the system code to report.
struct SFault {
    long code = 0;
    long extra = 0;
    SFault() = default;
    SFault(long c, long e = 0) : code(c), extra(e) {}
    explicit operator bool() const { return code != 0; }
};

// Marks entries and disks busy for the lifetime of the object (released under the lock).
class CBusyMarks {
public:
    CBusyMarks() = default;
    CBusyMarks(const CBusyMarks&) = delete;
    CBusyMarks& operator=(const CBusyMarks&) = delete;
    ~CBusyMarks() { Release(); }
    void Release()
    {
        if (m_entries.empty() && m_disks.empty()) return;
        std::lock_guard<std::mutex> lock(State().mutex);
        for (DWORD id : m_entries) State().busyEntries.erase(id);
        for (DWORD id : m_disks) {
            State().busyDisks.erase(id);
            if (SDisk* d = State().model.DiskById(id))
                if (d->state == eStateBusy) d->state = eStateHealthy;
        }
        --State().counters.operationsRunning;
        m_entries.clear();
        m_disks.clear();
    }
    // Caller holds the lock.
    void Entry(DWORD id) { Count(); m_entries.push_back(id); State().busyEntries.insert(id); }
    void Disk(DWORD id) { Count(); m_disks.push_back(id); State().busyDisks.insert(id); }

private:
    void Count()
    {
        if (m_entries.empty() && m_disks.empty()) ++State().counters.operationsRunning;
    }
    std::vector<DWORD> m_entries;
    std::vector<DWORD> m_disks;
};

bool EntryBusy(const SDisk& disk, const SEntry& entry)
{
    return State().busyEntries.count(entry.id) || State().busyDisks.count(disk.id);
}

bool DiskBusy(CDiskSet& model, SDisk& disk)
{
    if (State().busyDisks.count(disk.id)) return true;
    for (DWORD id : State().busyEntries)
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
            std::lock_guard<std::mutex> lock(State().mutex);
            hook = State().hook;
            context = State().hookContext;
            delay = State().stepDelayMs;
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

wchar_t NormalLetter(wchar_t letter) { return (wchar_t)towupper(letter); }

// Checks a letter for a new or changed volume; `own` is the volume's current letter.
SFault CheckLetter(CDiskSet& model, wchar_t letter, wchar_t own = 0)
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
    std::lock_guard<std::mutex> lock(State().mutex);
    State().reserved.erase(NormalLetter(letter));
}

// The spaces of the same container as `entry` (top level, or inside the extended partition).
bool SameContainer(const SEntry& a, const SEntry& b)
{
    return (a.kind == eLogical) == (b.kind == eLogical);
}

} // namespace

// The frame shared by every operation: log, injected failure, the phases, the report.
class COperationFrame {
public:
    COperationFrame(CEal& self, const wchar_t* name, const std::wstring& arguments)
        : m_self(self), m_name(name)
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        State().log.push_back({name, arguments, DescribeBinding(SEalAccess::Data(self)), GetCurrentThreadId()});
        long code = 0, extra = 0;
        if (State().TakeFailure(name, code, extra)) m_fault = SFault(code, extra);
    }

    // Runs a phase under the engine lock unless an earlier one failed.
    void Locked(const std::function<SFault(CDiskSet&, STarget&)>& phase)
    {
        if (m_fault) return;
        try {
            std::lock_guard<std::mutex> lock(State().mutex);
            STarget target = Resolve(State().model, SEalAccess::Data(m_self));
            m_fault = phase(State().model, target);
        } catch (...) {
            m_fault = SFault(CEal::eFailed, ERROR_NOT_ENOUGH_MEMORY);
        }
    }

    // Runs the steps without the lock unless an earlier phase failed.
    void Steps(int steps, const std::function<bool(int)>& step, int first = 0, int total = 0)
    {
        if (m_fault) return;
        try {
            m_fault = RunSteps(m_name, steps, first, total ? total : steps, step);
        } catch (...) {
            m_fault = SFault(CEal::eFailed, ERROR_NOT_ENOUGH_MEMORY);
        }
    }

    void Fail(SFault fault)
    {
        if (!m_fault) m_fault = fault;
    }
    bool Failed() const { return (bool)m_fault; }
    void Forgive(long code)
    {
        if (m_fault.code == code) m_fault = SFault();
    }

    int Finish()
    {
        // The entries are free again before anyone reads the error.
        busy.Release();
        if (!m_fault) return 1;
        int answer = MB_OK;
        m_self.ReportError(CEal::eResult, m_fault.code, m_fault.extra, &answer);
        return 0;
    }

    CBusyMarks busy;

private:
    CEal& m_self;
    const wchar_t* m_name;
    SFault m_fault;
};

namespace {

SFault NeedHealthy(const SDisk& disk)
{
    // A foreign, missing or unreadable dynamic disk, or an offline one, takes no changes.
    EDeviceState d = disk.driveState;
    if (disk.state != eStateHealthy || d == eStateOffline || d == eStateForeign || d == eStateMissing ||
        d == eStateUnreadable || d == eStateFailed)
        return SFault(CEal::eNotHealthy);
    return SFault();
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

} // namespace

// ---- Partitions and simple volumes ----

int CEal::CreatePartition(__int64 offset, __int64 size, EDeviceType kind, wchar_t letter, int* newIndex)
{
    COperationFrame op(*this, L"CreatePartition",
                       Printf(L"offset=%lld size=%lld kind=%d letter=%lc", offset, size, (int)kind, letter ? letter : L'-'));
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        if (!t.valid) return SFault(eNoEntry);
        if (!t.entry) return SFault(eNotSupported);
        EKindClass where = ClassOf(t.entry->kind);
        if (where != eClassUnallocated && where != eClassFree) return SFault(eInvalidArgument);
        SDisk& disk = *t.disk;
        if (SFault f = NeedHealthy(disk)) return f;
        if (EntryBusy(disk, *t.entry)) return SFault(eBusy);
        if (disk.type == eRawDrive || IsDynamicDrive(disk.type) || IsOpticalDrive(disk.type))
            return SFault(eNotSupported);
        bool gpt = disk.type == eGptDrive;
        EDeviceType made;
        if (where == eClassFree) {
            if (kind != eLogical) return SFault(eInvalidArgument);
            made = eLogical;
        } else if (kind == eBasicPrimary || kind == eGptPrimary) {
            made = gpt ? eGptPrimary : eBasicPrimary;
        } else if (kind == eExtended && !gpt) {
            if (letter) return SFault(eInvalidArgument);
            if (model.Extended(disk)) return SFault(eExtendedExists);
            made = eExtended;
        } else {
            return SFault(eInvalidArgument);
        }
        if (offset < 0 || size <= 0) return SFault(eInvalidArgument);
        if (size < kMiB) return SFault(eTooSmall);
        if (offset > t.entry->size || size > t.entry->size - offset) return SFault(eNotEnoughSpace);
        if (!gpt && made != eLogical) {
            int primaries = 0;
            for (const SEntry& e : disk.entries) primaries += e.kind != eLogical;
            if (primaries >= 4) return SFault(eTooManyPrimaries);
        }
        if (gpt && disk.entries.size() >= 128) return SFault(eTooManyPrimaries);
        if (SFault f = CheckLetter(model, letter)) return f;
        SEntry entry;
        entry.id = model.NewId();
        entry.kind = made;
        entry.start = t.entry->start + offset;
        entry.size = size;
        entry.facts.letter = NormalLetter(letter);
        if (made != eExtended) entry.facts.uniqueName = model.NewUniqueName();
        DWORD id = entry.id;
        disk.entries.push_back(entry);
        model.Normalize(disk);
        if (newIndex) *newIndex = model.IndexOf(disk, *model.EntryById(disk, id));
        return SFault();
    });
    EndReservation(letter);
    return op.Finish();
}

int CEal::CreateSimpleVolume(__int64 size, wchar_t letter, DWORD* newId)
{
    COperationFrame op(*this, L"CreateSimpleVolume", Printf(L"size=%lld letter=%lc", size, letter ? letter : L'-'));
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        if (!t.valid) return SFault(eNoEntry);
        if (!t.entry || ClassOf(t.entry->kind) != eClassUnallocated || !IsDynamicDrive(t.disk->type))
            return SFault(eNotSupported);
        if (SFault f = NeedHealthy(*t.disk)) return f;
        if (EntryBusy(*t.disk, *t.entry)) return SFault(eBusy);
        if (size <= 0) return SFault(eInvalidArgument);
        if (size < kMiB) return SFault(eTooSmall);
        if (size > t.entry->size) return SFault(eNotEnoughSpace);
        if (SFault f = CheckLetter(model, letter)) return f;
        SVolume volume;
        volume.unique = model.NewVolumeUnique();
        volume.type = eVolumePart;
        volume.facts.letter = NormalLetter(letter);
        volume.facts.uniqueName = model.NewUniqueName();
        SEntry part;
        part.id = model.NewId();
        part.kind = eVolumePart;
        part.start = t.entry->start;
        part.size = size;
        part.volume = volume.unique;
        volume.parts.push_back(part.id);
        model.volumes[volume.unique] = volume;
        t.disk->entries.push_back(part);
        model.Normalize(*t.disk);
        if (newId) *newId = volume.unique;
        return SFault();
    });
    EndReservation(letter);
    return op.Finish();
}

int CEal::DeletePartition()
{
    COperationFrame op(*this, L"DeletePartition", L"");
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        if (!t.valid) return SFault(eNoEntry);
        if (!t.entry) return SFault(eNotSupported);
        EKindClass c = ClassOf(t.entry->kind);
        if (c == eClassVolume) return SFault(eNotSupported);
        if (c != eClassPrimary && c != eClassLogical && c != eClassExtended) return SFault(eInvalidArgument);
        if (t.entry->kind == eOpticalPrimary) return SFault(eNotSupported);
        if (EntryBusy(*t.disk, *t.entry)) return SFault(eBusy);
        if (c == eClassExtended)
            for (const SEntry& e : t.disk->entries)
                if (e.kind == eLogical) return SFault(eNotEmpty);
        if (t.entry->facts.system) return SFault(eBusy, ERROR_ACCESS_DENIED);
        DWORD id = t.entry->id;
        auto& list = t.disk->entries;
        list.erase(std::remove_if(list.begin(), list.end(), [id](const SEntry& e) { return e.id == id; }), list.end());
        model.Normalize(*t.disk);
        return SFault();
    });
    return op.Finish();
}

int CEal::DeleteVolume()
{
    COperationFrame op(*this, L"DeleteVolume", L"");
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        if (!t.valid) return SFault(eNoEntry);
        SVolume* v = t.entry ? model.VolumeOf(*t.entry) : nullptr;
        if (!v) return SFault(eNotSupported);
        for (DWORD id : v->parts)
            if (State().busyEntries.count(id)) return SFault(eBusy);
        for (SDisk& d : model.disks)
            for (DWORD id : v->parts)
                if (model.EntryById(d, id) && State().busyDisks.count(d.id)) return SFault(eBusy);
        if (v->facts.system) return SFault(eBusy, ERROR_ACCESS_DENIED);
        model.RemoveVolume(v->unique);
        return SFault();
    });
    return op.Finish();
}

int CEal::ResizePartition(__int64 moveOffset, __int64 sizeDelta)
{
    COperationFrame op(*this, L"ResizePartition", Printf(L"move=%lld delta=%lld", moveOffset, sizeDelta));
    DWORD entryId = 0, diskId = 0;
    __int64 newStart = 0, newSize = 0, work = 0;
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        if (!t.valid) return SFault(eNoEntry);
        if (!t.entry) return SFault(eNotSupported);
        SEntry& e = *t.entry;
        EKindClass c = ClassOf(e.kind);
        bool simplePart = e.kind == eVolumePart;
        if ((c != eClassPrimary && c != eClassLogical && c != eClassExtended && !simplePart) ||
            e.kind == eOpticalPrimary)
            return SFault(eNotSupported);
        if (SFault f = NeedHealthy(*t.disk)) return f;
        if (DiskBusy(model, *t.disk)) return SFault(eBusy);
        newStart = e.start + moveOffset;
        newSize = e.size + sizeDelta;
        if (newSize <= 0) return SFault(eInvalidArgument);
        // The same minimum the program is told by GetVolumeMinSize.
        __int64 minimum = kMiB;
        if (c == eClassExtended) {
            for (const SEntry& l : t.disk->entries)
                if (l.kind == eLogical && (l.start < newStart || l.End() > newStart + newSize)) return SFault(eOverlap);
        } else if (SVolumeFacts* f = model.FactsOf(*t.disk, e)) {
            minimum = std::min(std::max<__int64>(f->fs.empty() ? kMiB : (f->fs == L"NTFS" ? 8 : f->fs == L"FAT32" ? 33 : 2) * kMiB,
                                                 (f->used + f->used / 20 + kMiB - 1) / kMiB * kMiB),
                               std::max(e.size, kMiB));
            if (newSize > FsLimit(f->fs) && f->fs == L"FAT") return SFault(eNotSupported);
            if (f->system && moveOffset != 0) return SFault(eBusy, ERROR_ACCESS_DENIED);
        }
        if (newSize < minimum) return SFault(eTooSmall);
        __int64 begin = model.UsableBegin(*t.disk), end = model.UsableEnd(*t.disk);
        if (e.kind == eLogical) {
            SEntry* ext = model.Extended(*t.disk);
            if (!ext) return SFault(eNoEntry);
            begin = ext->start;
            end = ext->End();
        }
        if (newStart < begin || newStart + newSize > end) return SFault(eNotEnoughSpace);
        for (const SEntry& other : t.disk->entries) {
            if (other.id == e.id || !SameContainer(other, e)) continue;
            if (newStart < other.End() && other.start < newStart + newSize) return SFault(eOverlap);
        }
        entryId = e.id;
        diskId = t.disk->id;
        SVolumeFacts* f = model.FactsOf(*t.disk, e);
        work = std::max<__int64>(moveOffset ? (f ? f->used : e.size) : std::abs(sizeDelta) / 64, kMiB);
        op.busy.Disk(diskId);
        return SFault();
    });
    if (!op.Failed() && (moveOffset || sizeDelta)) {
        NDiskEditor::CCallback& cb = *this;
        bool readError = false, locked = false;
        {
            std::lock_guard<std::mutex> lock(State().mutex);
            readError = State().TakeNotice(L"PromptReadError");
            locked = State().TakeNotice(L"PromptLocked");
        }
        const int steps = 10;
        work = (work + steps - 1) / steps * steps;  // whole tenths for the progress figures
        SFault promptFault;
        op.Steps(steps, [&](int step) -> bool {
            if (step == 1 && (readError || locked)) {
                for (;;) {
                    NDiskEditor::EPromptAnswer answer =
                        cb.Prompt(readError ? NDiskEditor::ePromptReadError : NDiskEditor::ePromptLocked);
                    if (answer == NDiskEditor::eRetry) {
                        // A retry succeeds: the problem was passing.
                        break;
                    }
                    if (answer == NDiskEditor::eContinue) break;
                    return false;
                }
            }
            return cb.Progress(work * (step + 1) / steps, work) != 0;
        });
        (void)promptFault;
    }
    op.Locked([&](CDiskSet& model, STarget&) -> SFault {
        SDisk* disk = model.DiskById(diskId);
        SEntry* e = disk ? model.EntryById(*disk, entryId) : nullptr;
        if (!e) return SFault(eNoEntry);
        e->start = newStart;
        e->size = newSize;
        model.Normalize(*disk);
        return SFault();
    });
    return op.Finish();
}

// ---- File-system work ----

namespace {

std::wstring FsName(const wchar_t* fs)
{
    if (!fs) return L"";
    std::wstring text(fs);
    while (!text.empty() && iswspace(text.back())) text.pop_back();
    while (!text.empty() && iswspace(text.front())) text.erase(text.begin());
    if (_wcsicmp(text.c_str(), L"NTFS") == 0) return L"NTFS";
    if (_wcsicmp(text.c_str(), L"FAT32") == 0) return L"FAT32";
    if (_wcsicmp(text.c_str(), L"FAT") == 0 || _wcsicmp(text.c_str(), L"FAT16") == 0) return L"FAT";
    return L"?";
}

bool LabelFits(const std::wstring& fs, const wchar_t* label)
{
    if (!label) return true;
    size_t length = wcslen(label);
    if (fs == L"NTFS") return length <= 32;
    if (length > 11) return false;
    for (const wchar_t* p = label; *p; ++p)
        if (wcschr(L"*?/\\|,;:+=<>[]\"", *p) || *p < 0x20) return false;
    return true;
}

long DefaultCluster(const std::wstring& fs, __int64 size)
{
    if (fs == L"NTFS") return NEal::GetNtfsDefaultClusterSize(size);
    if (fs == L"FAT32") return NEal::GetFat32DefaultClusterSize(size);
    return NEal::GetFat16DefaultClusterSize(size);
}

bool ClusterValid(const std::wstring& fs, __int64 size, long cluster)
{
    long c = 0;
    for (;;) {
        c = fs == L"NTFS" ? NEal::GetNtfsAllValidClusterSize(size, c)
          : fs == L"FAT32" ? NEal::GetFat32AllValidClusterSize(size, c)
                           : NEal::GetFat16AllValidClusterSize(size, c);
        if (c == 0) return false;
        if (c == cluster) return true;
    }
}

// What a fresh file system takes of a volume.
__int64 FreshUsage(const std::wstring& fs, __int64 size)
{
    if (fs == L"NTFS") return std::min(size, size / 400 + 66 * kMiB);
    return std::min(size, size / 1024 + 64 * 1024);
}

} // namespace

int CEal::Format(const wchar_t* label, const wchar_t* fs, long cluster, int quick, int compress, int option)
{
    COperationFrame op(*this, L"Format",
                       Printf(L"label=%ls fs=%ls cluster=%ld quick=%d compress=%d option=%d", label ? label : L"(null)",
                              fs ? fs : L"(null)", cluster, quick, compress, option));
    CIFSCallback& cb = *this;
    std::wstring name = FsName(fs);
    std::vector<DWORD> parts;
    DWORD diskId = 0;
    __int64 size = 0;
    bool askInUse = false;
    const wchar_t* notice = nullptr;
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        SVolumeFacts* f = nullptr;
        if (t.valid && t.entry && t.entry->kind == eOpticalPrimary) {
            notice = L"FsNotSupported";
            return SFault(eFsNotSupported);
        }
        if (SFault fault = NeedVolume(model, t, f)) return fault;
        if (SFault fault = NeedHealthy(*t.disk)) return fault;
        if (!fs || cluster < 0) return SFault(eInvalidArgument);
        for (const wchar_t* n : {L"InsufficientRights", L"FsNotSupported", L"VolumeInUse", L"ClusterSizeTooSmall", L"VolumeTooBig"})
            if (State().TakeNotice(n)) {
                notice = n;
                return SFault(wcscmp(n, L"InsufficientRights") == 0 ? eSystemError : eFailed, ERROR_ACCESS_DENIED);
            }
        if (name == L"?") {
            notice = L"FsNotSupported";
            return SFault(eFsNotSupported);
        }
        if (compress && name != L"NTFS") return SFault(eInvalidArgument);
        if (!LabelFits(name, label)) return SFault(eInvalidArgument);
        SVolume* v = model.VolumeOf(*t.entry);
        size = v ? model.VolumeSize(*v) : t.entry->size;
        if (size > FsLimit(name)) {
            notice = L"VolumeTooBig";
            return SFault(eFsNotSupported);
        }
        if (cluster) {
            if (cluster < 512 || (cluster & (cluster - 1)) || cluster > 64 * 1024 * 1024) return SFault(eInvalidArgument);
            if (size / cluster > ClusterMaximum(name)) {
                notice = L"ClusterSizeTooSmall";
                return SFault(eFsNotSupported);
            }
            if (!ClusterValid(name, size, cluster)) return SFault(eInvalidArgument);
        } else if (DefaultCluster(name, size) == 0) {
            notice = L"VolumeTooBig";
            return SFault(eFsNotSupported);
        }
        if (f->system) {
            notice = L"VolumeInUse";
            return SFault(eBusy, ERROR_ACCESS_DENIED);
        }
        askInUse = f->inUse;
        diskId = t.disk->id;
        parts = v ? v->parts : std::vector<DWORD>{t.entry->id};
        for (DWORD id : parts) op.busy.Entry(id);
        int running = ++State().counters.formatsRunning;
        State().counters.maxFormatsRunning = std::max(State().counters.maxFormatsRunning, running);
        return SFault();
    });
    if (notice) {
        if (wcscmp(notice, L"InsufficientRights") == 0) cb.InsufficientRights();
        else if (wcscmp(notice, L"FsNotSupported") == 0) cb.FsNotSupported();
        else if (wcscmp(notice, L"VolumeInUse") == 0) cb.VolumeInUse();
        else if (wcscmp(notice, L"ClusterSizeTooSmall") == 0) cb.ClusterSizeTooSmall();
        else if (wcscmp(notice, L"VolumeTooBig") == 0) cb.VolumeTooBig();
        return op.Finish();
    }
    if (!op.Failed() && askInUse && !cb.VolumeInUse()) op.Fail(SFault(eBusy, ERROR_SHARING_VIOLATION));
    const int surface = quick ? 4 : 16, structures = 4;
    op.Steps(surface, [&](int step) { return cb.Progress(Percent(step, surface)) != 0; }, 0, surface + structures);
    op.Steps(structures, [&](int step) {
        if (step == 0) {
            wchar_t line[] = L"Writing the file-system structures";
            if (!cb.Output(line)) return false;
        }
        return cb.StructurProgress(Percent(step, structures)) != 0;
    }, surface, surface + structures);
    if (!op.Failed() && !cb.StructurDone()) op.Fail(SFault(eCancelled));
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        SVolumeFacts* f = t.entry ? model.FactsOf(*t.disk, *t.entry) : nullptr;
        if (!f) return SFault(eNoEntry);
        f->fs = name;
        f->label = label ? label : L"";
        f->cluster = cluster ? cluster : DefaultCluster(name, size);
        f->used = FreshUsage(name, size);
        f->inUse = false;
        f->dirty = false;
        f->paths.clear();
        if (f->uniqueName.empty()) f->uniqueName = model.NewUniqueName();
        return SFault();
    });
    if (!parts.empty()) {
        std::lock_guard<std::mutex> lock(State().mutex);
        --State().counters.formatsRunning;
    }
    (void)diskId;
    if (!op.Failed()) cb.Done();
    return op.Finish();
}

int CEal::CheckDisk()
{
    COperationFrame op(*this, L"CheckDisk", L"");
    CIFSCallback& cb = *this;
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        SVolumeFacts* f = nullptr;
        if (SFault fault = NeedVolume(model, t, f)) return fault;
        if (!IsFormatted(f)) return SFault(eFsNotSupported);
        op.busy.Entry(t.entry->id);
        return SFault();
    });
    const int steps = 5;
    op.Steps(steps, [&](int step) { return cb.Progress(Percent(step, steps)) != 0; });
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        SVolumeFacts* f = t.entry ? model.FactsOf(*t.disk, *t.entry) : nullptr;
        if (!f) return SFault(eNoEntry);
        f->dirty = false;
        return SFault();
    });
    if (!op.Failed()) cb.Done();
    return op.Finish();
}

int CEal::Defrag()
{
    COperationFrame op(*this, L"Defrag", L"");
    CDefragCallback& cb = *this;
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        SVolumeFacts* f = nullptr;
        if (SFault fault = NeedVolume(model, t, f)) return fault;
        if (!IsFormatted(f)) return SFault(eFsNotSupported);
        op.busy.Entry(t.entry->id);
        return SFault();
    });
    if (!op.Failed() && !cb.Callback(CDefragCallback::eStart, 0)) op.Fail(SFault(eCancelled));
    const int steps = 8;
    op.Steps(steps, [&](int step) { return cb.Callback(CDefragCallback::eProgress, Percent(step, steps)) != 0; });
    if (!op.Failed() && !cb.Callback(CDefragCallback::eEnd, 100)) op.Fail(SFault(eCancelled));
    return op.Finish();
}

// ---- Wipes ----

namespace {

int Passes(EStorageWipeMethode method)
{
    switch (method) {
    case eWipeZeroes: case eWipeRandom: return 1;
    case eWipeSchneier: case eWipeDoD7: return 7;
    case eWipeDoD3: return 3;
    case eWipeGutmann: return 35;
    default: return 0;
    }
}

// The steps of a wipe of `bytes`: spread over the passes, at most 12 steps in all.
void WipeSteps(COperationFrame& op, CHvSECallback& cb, EStorageWipeMethode method, __int64 bytes)
{
    bool error = false;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        error = State().TakeNotice(L"WipeError");
    }
    const int passes = Passes(method);
    const int perPass = std::max(1, 12 / passes);
    const int steps = perPass * passes;
    op.Steps(steps, [&](int step) -> bool {
        int pass = step / perPass;
        __int64 total = bytes * passes;
        __int64 done = bytes * pass + bytes * (step % perPass + 1) / perPass;
        if (step == 1 && error &&
            !cb.ScourUserCallback(done, total, pass, passes, 1, 1, ERROR_NOT_READY, 0))
            return false;
        return cb.ScourUserCallback(done, total, pass, passes, 1, 1, 0, step == steps - 1) != 0;
    });
}

} // namespace

int CEal::ScourDisk(EStorageWipeMethode method)
{
    COperationFrame op(*this, L"ScourDisk", Printf(L"method=%d", (int)method));
    __int64 bytes = 0;
    DWORD diskId = 0;
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        if (!Passes(method)) return SFault(eBadWipeMethod);
        if (!t.valid) return SFault(eNoEntry);
        if (t.entry || IsOpticalDrive(t.disk->type)) return SFault(eNotSupported);
        if (SFault f = NeedHealthy(*t.disk)) return f;
        if (DiskBusy(model, *t.disk)) return SFault(eBusy);
        for (SEntry& e : t.disk->entries) {
            SVolumeFacts* f = model.FactsOf(*t.disk, e);
            if (f && f->system) return SFault(eBusy, ERROR_ACCESS_DENIED);
        }
        bytes = t.disk->capacity;
        diskId = t.disk->id;
        op.busy.Disk(diskId);
        t.disk->state = eStateBusy;
        t.disk->layout = L"<LAYOUT> <BETWEEN> 0 <AND> " + std::to_wstring(bytes / kMiB) + L" <UNITS>";
        return SFault();
    });
    if (!op.Failed()) WipeSteps(op, *this, method, bytes);
    op.Locked([&](CDiskSet& model, STarget&) -> SFault {
        SDisk* disk = model.DiskById(diskId);
        if (!disk) return SFault(eNoEntry);
        std::vector<DWORD> uniques;
        for (SEntry& e : disk->entries)
            if (e.volume) uniques.push_back(e.volume);
        for (DWORD u : uniques) model.RemoveVolume(u);
        disk->entries.clear();
        disk->type = eRawDrive;
        disk->state = eStateHealthy;
        model.Normalize(*disk);
        return SFault();
    });
    return op.Finish();
}

int CEal::ScourPartition(EStorageWipeMethode method, int freeSpaceOnly)
{
    COperationFrame op(*this, L"ScourPartition", Printf(L"method=%d free=%d", (int)method, freeSpaceOnly));
    __int64 bytes = 0;
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        if (!Passes(method)) return SFault(eBadWipeMethod);
        SVolumeFacts* f = nullptr;
        if (SFault fault = NeedVolume(model, t, f)) return fault;
        if (t.entry->kind == eOpticalPrimary) return SFault(eNotSupported);
        if (freeSpaceOnly && !IsFormatted(f)) return SFault(eFsNotSupported);
        if (!freeSpaceOnly && f->system) return SFault(eBusy, ERROR_ACCESS_DENIED);
        SVolume* v = model.VolumeOf(*t.entry);
        __int64 size = v ? model.VolumeSize(*v) : t.entry->size;
        bytes = freeSpaceOnly ? std::max<__int64>(size - f->used, 0) : size;
        if (v) for (DWORD id : v->parts) op.busy.Entry(id);
        else op.busy.Entry(t.entry->id);
        return SFault();
    });
    if (!op.Failed()) WipeSteps(op, *this, method, bytes);
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        SVolumeFacts* f = t.entry ? model.FactsOf(*t.disk, *t.entry) : nullptr;
        if (!f) return SFault(eNoEntry);
        if (!freeSpaceOnly) {
            f->fs.clear();
            f->label.clear();
            f->used = 0;
            f->cluster = 0;
            f->paths.clear();
        }
        return SFault();
    });
    return op.Finish();
}

int CEal::ScourRegion(EStorageWipeMethode method)
{
    COperationFrame op(*this, L"ScourRegion", Printf(L"method=%d", (int)method));
    __int64 bytes = 0;
    op.Locked([&](CDiskSet&, STarget& t) -> SFault {
        if (!Passes(method)) return SFault(eBadWipeMethod);
        if (!t.valid) return SFault(eNoEntry);
        if (!t.entry) return SFault(eNotSupported);
        EKindClass c = ClassOf(t.entry->kind);
        if (c != eClassUnallocated && c != eClassFree) return SFault(eNotSupported);
        if (EntryBusy(*t.disk, *t.entry)) return SFault(eBusy);
        bytes = t.entry->size;
        op.busy.Entry(t.entry->id);
        return SFault();
    });
    if (!op.Failed()) WipeSteps(op, *this, method, bytes);
    return op.Finish();
}

// ---- Media, names, letters and paths ----

int CEal::EjectMedia()
{
    COperationFrame op(*this, L"EjectMedia", L"");
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        if (!t.valid) return SFault(eNoEntry);
        if (!IsOpticalDrive(t.disk->type)) return SFault(eNotSupported);
        if (t.disk->entries.empty()) return SFault(eNotHealthy);
        if (DiskBusy(model, *t.disk)) return SFault(eBusy);
        t.disk->entries.clear();
        t.disk->capacity = 0;
        t.disk->state = eStateNoMedia;
        model.Normalize(*t.disk);
        return SFault();
    });
    return op.Finish();
}

int CEal::RefreshVolume()
{
    COperationFrame op(*this, L"RefreshVolume", L"");
    op.Locked([&](CDiskSet&, STarget& t) -> SFault {
        if (!t.disk) return SFault(eNoEntry);
        // An optical drive that lost its medium is refreshed to "no medium", not an error.
        if (!t.valid && !IsOpticalDrive(t.disk->type)) return SFault(eNoEntry);
        return SFault();
    });
    return op.Finish();
}

int CEal::SetVolumeLabelW(const wchar_t* label)
{
    COperationFrame op(*this, L"SetVolumeLabelW", Printf(L"label=%ls", label ? label : L"(null)"));
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        SVolumeFacts* f = nullptr;
        if (SFault fault = NeedVolume(model, t, f)) return fault;
        if (!IsFormatted(f)) return SFault(eFsNotSupported);
        if (!LabelFits(f->fs, label)) return SFault(eInvalidArgument);
        f->label = label ? label : L"";
        return SFault();
    });
    return op.Finish();
}

int CEal::AssignDriveLetter(wchar_t letter)
{
    COperationFrame op(*this, L"AssignDriveLetter", Printf(L"letter=%lc", letter ? letter : L'-'));
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        SVolumeFacts* f = nullptr;
        if (SFault fault = NeedVolume(model, t, f)) return fault;
        if (SFault fault = CheckLetter(model, letter, f->letter)) return fault;
        if (f->system && NormalLetter(f->letter) != NormalLetter(letter)) return SFault(eBusy, ERROR_ACCESS_DENIED);
        if (!letter || NormalLetter(f->letter) != NormalLetter(letter)) f->letter = NormalLetter(letter);
        return SFault();
    });
    return op.Finish();
}

int CEal::AddDrivePaths(const wchar_t* path)
{
    COperationFrame op(*this, L"AddDrivePaths", Printf(L"path=%ls", path ? path : L"(null)"));
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        SVolumeFacts* f = nullptr;
        if (SFault fault = NeedVolume(model, t, f)) return fault;
        // A mount folder is an absolute path on a volume with a letter that holds NTFS.
        if (!path || wcslen(path) < 4 || wcslen(path) >= MAX_PATH || path[1] != L':' || path[2] != L'\\')
            return SFault(eInvalidArgument);
        std::wstring folder(path);
        while (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
        if (folder.size() <= 3 || folder.find(L"\\\\") != std::wstring::npos || folder.find(L"..") != std::wstring::npos)
            return SFault(eInvalidArgument);
        for (const wchar_t* p = folder.c_str() + 3; *p; ++p)
            if (wcschr(L"*?<>|\":/", *p) || *p < 0x20) return SFault(eInvalidArgument);
        SVolumeFacts* host = nullptr;
        for (SVolumeFacts* other : model.AllFacts()) {
            if (other->letter && NormalLetter(other->letter) == NormalLetter(path[0])) host = other;
            for (const std::wstring& p : other->paths)
                if (_wcsicmp(p.c_str(), folder.c_str()) == 0) return SFault(eLetterInUse);
        }
        if (!host || host->fs != L"NTFS") return SFault(eFsNotSupported);
        f->paths.push_back(folder);
        return SFault();
    });
    return op.Finish();
}

int CEal::RemDrivePaths(const wchar_t* path)
{
    COperationFrame op(*this, L"RemDrivePaths", Printf(L"path=%ls", path ? path : L"(null)"));
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        SVolumeFacts* f = nullptr;
        if (SFault fault = NeedVolume(model, t, f)) return fault;
        if (!path) return SFault(eInvalidArgument);
        std::wstring folder(path);
        while (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
        for (size_t i = 0; i < f->paths.size(); ++i)
            if (_wcsicmp(f->paths[i].c_str(), folder.c_str()) == 0) {
                f->paths.erase(f->paths.begin() + i);
                return SFault();
            }
        return SFault(eInvalidArgument);
    });
    return op.Finish();
}

int CEal::SetPartitionActive(int active)
{
    COperationFrame op(*this, L"SetPartitionActive", Printf(L"active=%d", active));
    op.Locked([&](CDiskSet&, STarget& t) -> SFault {
        if (!t.valid) return SFault(eNoEntry);
        if (!t.entry || t.entry->kind != eBasicPrimary) return SFault(eNotSupported);
        if (EntryBusy(*t.disk, *t.entry)) return SFault(eBusy);
        if (active)
            for (SEntry& e : t.disk->entries) e.active = false;
        t.entry->active = active != 0;
        return SFault();
    });
    return op.Finish();
}

int CEal::SwitchLogicalPrimary()
{
    COperationFrame op(*this, L"SwitchLogicalPrimary", L"");
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        if (!t.valid) return SFault(eNoEntry);
        if (!t.entry || (t.entry->kind != eBasicPrimary && t.entry->kind != eLogical)) return SFault(eNotSupported);
        SDisk& disk = *t.disk;
        SEntry& e = *t.entry;
        const DWORD selfId = e.id;
        if (DiskBusy(model, disk)) return SFault(eBusy);
        if (e.facts.system || e.active) return SFault(eBusy, ERROR_ACCESS_DENIED);
        SEntry* ext = model.Extended(disk);
        if (e.kind == eBasicPrimary) {
            if (!ext) {
                // The extended partition is made around the partition: the count of table
                // entries stays the same.
                SEntry extended;
                extended.id = model.NewId();
                extended.kind = eExtended;
                extended.start = e.start;
                extended.size = e.size;
                e.kind = eLogical;
                disk.entries.push_back(extended);
            } else {
                // Only a neighbour of the extended partition can join it.
                __int64 low = std::min(e.start, ext->start), high = std::max(e.End(), ext->End());
                for (const SEntry& other : disk.entries)
                    if (other.kind != eLogical && other.id != e.id && other.id != ext->id && other.start < high &&
                        other.End() > low)
                        return SFault(eOverlap);
                ext->start = low;
                ext->size = high - low;
                e.kind = eLogical;
            }
        } else {
            if (!ext) return SFault(eNoEntry);
            int logicals = 0;
            bool first = true, last = true;
            for (const SEntry& other : disk.entries) {
                if (other.kind != eLogical) continue;
                ++logicals;
                if (other.id == e.id) continue;
                if (other.start < e.start) first = false;
                if (other.start > e.start) last = false;
            }
            int tableEntries = 0;
            for (const SEntry& other : disk.entries) tableEntries += other.kind != eLogical;
            if (logicals == 1) {
                auto& list = disk.entries;
                DWORD extId = ext->id;
                list.erase(std::remove_if(list.begin(), list.end(), [extId](const SEntry& x) { return x.id == extId; }),
                           list.end());
            } else {
                if (tableEntries >= 4) return SFault(eTooManyPrimaries);
                if (!first && !last) return SFault(eOverlap);
                SEntry* x = model.Extended(disk);
                if (first) {
                    __int64 end = x->End();
                    x->start = e.End();
                    x->size = end - x->start;
                } else {
                    x->size = e.start - x->start;
                }
            }
            SEntry* self = model.EntryById(disk, selfId);
            if (!self) return SFault(eNoEntry);
            self->kind = eBasicPrimary;
        }
        model.Normalize(disk);
        return SFault();
    });
    return op.Finish();
}

// ---- Conversions ----

namespace {

enum EConversion { eToBasic, eToDynamic, eToMbr, eToGpt, eInitBasicGpt, eInitDynamicGpt };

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
        if (!disk.dynamicSupport || disk.driveState == eStateNotConvertible || disk.bus == 13)
            return SFault(CEal::eNotSupported);
        for (const SEntry& e : disk.entries)
            if (e.End() > disk.capacity - kMiB) return SFault(CEal::eNotEnoughSpace); // room for the database
        result = type == eGptDrive ? eDynamicGptDrive : eDynamicDrive;
        break;
    case eToMbr:
        if (type != eRawDrive && type != eGptDrive && type != eDynamicGptDrive) return SFault(CEal::eNotSupported);
        if (!empty) return SFault(CEal::eNotEmpty);
        if (disk.capacity > 2048 * kGiB) return SFault(CEal::eNotSupported);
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
        if (kind == eInitDynamicGpt && (!disk.dynamicSupport || disk.driveState == eStateNotConvertible || disk.bus == 13))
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
        // Every partition becomes a simple volume that keeps its letter and file system.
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
            e.active = false;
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
        std::vector<DWORD> uniques;
        for (SEntry& e : t.disk->entries)
            if (e.volume) uniques.push_back(e.volume);
        for (DWORD u : uniques) model.RemoveVolume(u);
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

int CEal::ReconnectDisk()
{
    COperationFrame op(*this, L"ReconnectDisk", L"");
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        if (!t.valid) return SFault(eNoEntry);
        if (t.entry) return SFault(eNotSupported);
        if (t.disk->state != eStateOffline && t.disk->driveState != eStateMissing) return SFault(eInvalidArgument);
        if (DiskBusy(model, *t.disk)) return SFault(eBusy);
        t.disk->state = eStateHealthy;
        t.disk->driveState = eStateHealthy;
        return SFault();
    });
    return op.Finish();
}

int CEal::RestartVolume()
{
    COperationFrame op(*this, L"RestartVolume", L"");
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        if (!t.valid) return SFault(eNoEntry);
        SVolume* v = t.entry ? model.VolumeOf(*t.entry) : nullptr;
        if (!v) return SFault(eNotSupported);
        if (v->facts.state != eStateFailed) return SFault(eInvalidArgument);
        if (EntryBusy(*t.disk, *t.entry)) return SFault(eBusy);
        v->facts.state = eStateHealthy;
        return SFault();
    });
    return op.Finish();
}

int CEal::BreakMirroredVolume()
{
    COperationFrame op(*this, L"BreakMirroredVolume", L"");
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        if (!t.valid) return SFault(eNoEntry);
        SVolume* v = t.entry ? model.VolumeOf(*t.entry) : nullptr;
        if (!v || v->type != eMirroredVolume || v->parts.size() != 2) return SFault(eNotSupported);
        for (DWORD id : v->parts)
            if (State().busyEntries.count(id)) return SFault(eBusy);
        if (v->facts.state != eStateHealthy) return SFault(eNotHealthy);
        // Two simple volumes with the same data; the second has no letter.
        SVolume second;
        second.unique = model.NewVolumeUnique();
        second.type = eVolumePart;
        second.facts = v->facts;
        second.facts.letter = 0;
        second.facts.paths.clear();
        second.facts.system = false;
        second.facts.uniqueName = model.NewUniqueName();
        second.parts.push_back(v->parts[1]);
        v->type = eVolumePart;
        v->parts.resize(1);
        for (SDisk& d : model.disks)
            for (SEntry& e : d.entries) {
                if (e.id == v->parts[0]) e.kind = eVolumePart;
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

int CEal::RemoveMirrorFromVolume()
{
    COperationFrame op(*this, L"RemoveMirrorFromVolume", L"");
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        if (!t.valid) return SFault(eNoEntry);
        SVolume* v = t.entry ? model.VolumeOf(*t.entry) : nullptr;
        if (!v || v->type != eMirroredVolume || v->parts.size() != 2) return SFault(eNotSupported);
        for (DWORD id : v->parts)
            if (State().busyEntries.count(id)) return SFault(eBusy);
        // The mirror on this object's disk goes; the other part stays as a simple volume.
        DWORD removed = t.entry->id;
        v->parts.erase(std::remove(v->parts.begin(), v->parts.end(), removed), v->parts.end());
        v->type = eVolumePart;
        auto& list = t.disk->entries;
        list.erase(std::remove_if(list.begin(), list.end(), [removed](const SEntry& e) { return e.id == removed; }),
                   list.end());
        model.Normalize(*t.disk);
        for (SDisk& d : model.disks)
            for (SEntry& e : d.entries)
                if (e.id == v->parts[0]) e.kind = eVolumePart;
        return SFault();
    });
    return op.Finish();
}

// ---- Multi-disk volumes ----

namespace {

// The first unallocated region of `disk` that holds `size` bytes.
SEntry* RoomFor(CDiskSet& model, SDisk& disk, __int64 size)
{
    for (SEntry* g : model.SpacesOf(disk, eClassUnallocated))
        if (g->size >= size && !State().busyEntries.count(g->id)) return g;
    return nullptr;
}

SFault CheckMember(CDiskSet& model, const SPair& pair, SDisk*& disk)
{
    disk = model.DiskByNumber(pair.driveNumber);
    if (!disk) return SFault(CEal::eInvalidArgument);
    if (!IsDynamicDrive(disk->type)) return SFault(CEal::eNotSupported);
    if (SFault f = NeedHealthy(*disk)) return f;
    if (State().busyDisks.count(disk->id)) return SFault(CEal::eBusy);
    return SFault();
}

int CreateMulti(CEal& self, const wchar_t* name, EDeviceType type, const std::vector<SPair>& pairs, __int64 size,
                wchar_t letter, DWORD* newId)
{
    std::wstring arguments = Printf(L"size=%lld letter=%lc pairs=", size, letter ? letter : L'-');
    for (const SPair& p : pairs) arguments += Printf(L"(%d,%d,%lld)", p.driveNumber, (int)p.driveKind, p.size);
    COperationFrame op(self, name, arguments);
    op.Locked([&](CDiskSet& model, STarget&) -> SFault {
        size_t n = pairs.size();
        if ((type == eMirroredVolume && n != 2) || (type == eRaid5Volume && n < 3) || n < 2 || n > 32)
            return SFault(CEal::eInvalidArgument);
        std::vector<SDisk*> disks;
        for (const SPair& p : pairs) {
            SDisk* disk = nullptr;
            if (SFault f = CheckMember(model, p, disk)) return f;
            if (std::find(disks.begin(), disks.end(), disk) != disks.end()) return SFault(CEal::eInvalidArgument);
            if (p.size < kMiB) return SFault(CEal::eTooSmall);
            if (type != eSpannedVolume && p.size != pairs[0].size) return SFault(CEal::eInvalidArgument);
            if (!RoomFor(model, *disk, p.size)) return SFault(CEal::eNotEnoughSpace);
            disks.push_back(disk);
        }
        __int64 total = 0;
        for (const SPair& p : pairs) total += p.size;
        __int64 capacity = type == eSpannedVolume || type == eStripedVolume ? total
                         : type == eMirroredVolume ? pairs[0].size
                                                   : pairs[0].size * (__int64)(n - 1);
        if (size <= 0 || size > capacity) return SFault(CEal::eInvalidArgument);
        if (SFault f = CheckLetter(model, letter)) return f;
        SVolume volume;
        volume.unique = model.NewVolumeUnique();
        volume.type = type;
        volume.facts.letter = NormalLetter(letter);
        volume.facts.uniqueName = model.NewUniqueName();
        for (size_t i = 0; i < n; ++i) {
            SEntry* room = RoomFor(model, *disks[i], pairs[i].size);
            SEntry part;
            part.id = model.NewId();
            part.kind = type;
            part.start = room->start;
            part.size = pairs[i].size;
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
    COperationFrame op(*this, L"AddMirrorToVolume", Printf(L"drive=%d volume=%lu", driveNumber, (unsigned long)volume));
    op.Locked([&](CDiskSet& model, STarget&) -> SFault {
        auto it = model.volumes.find(volume);
        if (it == model.volumes.end()) return SFault(eInvalidArgument);
        SVolume& v = it->second;
        if (v.type != eVolumePart || v.parts.size() != 1) return SFault(eNotSupported);
        if (State().busyEntries.count(v.parts[0])) return SFault(eBusy);
        SPair pair = {driveNumber, eDynamicDrive, 0};
        SDisk* disk = nullptr;
        if (SFault f = CheckMember(model, pair, disk)) return f;
        SEntry* source = model.EntryById(*disk, v.parts[0]);
        if (source) return SFault(eInvalidArgument); // the mirror must be on another disk
        __int64 size = 0;
        for (SDisk& d : model.disks)
            if (SEntry* e = model.EntryById(d, v.parts[0])) {
                size = e->size;
                e->kind = eMirroredVolume;
            }
        SEntry* room = RoomFor(model, *disk, size);
        if (!room) {
            for (SDisk& d : model.disks)
                if (SEntry* e = model.EntryById(d, v.parts[0])) e->kind = eVolumePart;
            return SFault(eNotEnoughSpace);
        }
        SEntry part;
        part.id = model.NewId();
        part.kind = eMirroredVolume;
        part.start = room->start;
        part.size = size;
        part.volume = v.unique;
        v.parts.push_back(part.id);
        v.type = eMirroredVolume;
        disk->entries.push_back(part);
        model.Normalize(*disk);
        if (newId) *newId = v.unique;
        return SFault();
    });
    return op.Finish();
}

int CEal::GrowVolume(const std::vector<SPair>& pairs, __int64 size)
{
    std::wstring arguments = Printf(L"size=%lld pairs=", size);
    for (const SPair& p : pairs) arguments += Printf(L"(%d,%d,%lld)", p.driveNumber, (int)p.driveKind, p.size);
    COperationFrame op(*this, L"GrowVolume", arguments);
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        if (!t.valid) return SFault(eNoEntry);
        SVolume* v = t.entry ? model.VolumeOf(*t.entry) : nullptr;
        if (!v) return SFault(eNotSupported);
        if (v->type != eVolumePart && v->type != eSpannedVolume) return SFault(eNotSupported);
        for (DWORD id : v->parts)
            if (State().busyEntries.count(id)) return SFault(eBusy);
        __int64 total = 0;
        for (const SPair& p : pairs) total += p.size;
        if (pairs.empty() || total != size) return SFault(eInvalidArgument);
        // Check everything before changing anything.
        __int64 newSize = model.VolumeSize(*v) + size;
        if (newSize < std::max<__int64>(kMiB, v->facts.used)) return SFault(eTooSmall);
        for (const SPair& p : pairs) {
            SDisk* disk = nullptr;
            if (SFault f = CheckMember(model, p, disk)) return f;
            __int64 share = 0;
            for (DWORD id : v->parts)
                if (SEntry* e = model.EntryById(*disk, id)) share += e->size;
            if (p.size < 0 && -p.size > share) return SFault(eTooSmall);
            if (p.size > 0 && !RoomFor(model, *disk, p.size)) return SFault(eNotEnoughSpace);
        }
        for (const SPair& p : pairs) {
            SDisk* disk = model.DiskByNumber(p.driveNumber);
            if (p.size > 0) {
                // Grow the part that the free room follows, else add an extent.
                SEntry* grown = nullptr;
                for (DWORD id : v->parts)
                    if (SEntry* e = model.EntryById(*disk, id))
                        for (SEntry* g : model.SpacesOf(*disk, eClassUnallocated))
                            if (g->start == e->End() && g->size >= p.size) grown = e;
                if (grown) {
                    grown->size += p.size;
                } else {
                    SEntry* room = RoomFor(model, *disk, p.size);
                    SEntry part;
                    part.id = model.NewId();
                    part.kind = eSpannedVolume;
                    part.start = room->start;
                    part.size = p.size;
                    part.volume = v->unique;
                    v->parts.push_back(part.id);
                    disk->entries.push_back(part);
                }
            } else if (p.size < 0) {
                __int64 remaining = -p.size;
                for (size_t i = v->parts.size(); i-- > 0 && remaining > 0;) {
                    SEntry* e = model.EntryById(*disk, v->parts[i]);
                    if (!e) continue;
                    __int64 cut = std::min(remaining, e->size);
                    e->size -= cut;
                    remaining -= cut;
                    if (e->size == 0) {
                        DWORD gone = e->id;
                        v->parts.erase(v->parts.begin() + i);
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
                if (e.volume == v->unique) e.kind = v->type;
        return SFault();
    });
    return op.Finish();
}
