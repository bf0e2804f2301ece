// Operations of CEal on partitions and volumes: create, delete, resize, file-system work,
// wipes, names, letters, paths and the active mark. Each runs in up to three phases: check
// and mark busy under the engine lock; the steps, without the lock, calling the object's
// callbacks on this thread; apply the change under the lock. A failure in any phase reports
// through ReportError once and returns 0. Whole-disk and volume operations are in
// CEalDiskOperations.cpp.
#include "CEal.h"

#include "COperationFrame.h"
#include "NEal.h"

#include <algorithm>
#include <cwctype>

using namespace hvdv;

// ---- Partitions and simple volumes ----

int CEal::CreatePartition(__int64 offset, __int64 size, EDeviceType kind, wchar_t letter, int* newIndex)
{
    COperationFrame op(*this, L"CreatePartition",
                       FormatText(L"offset=%lld size=%lld kind=%d letter=%lc", offset, size, (int)kind, letter ? letter : L'-'));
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
        const __int64 sector = SectorOf(disk);
        size -= size % sector;
        if (size < kMiB) return SFault(eTooSmall);
        if (offset > t.entry->size || size > t.entry->size - offset) return SFault(eNotEnoughSpace);
        // A partition starts on a MiB boundary; the slack that costs comes off the end of a
        // partition that fills its region. It never reaches into the GPT backup table.
        __int64 start = AlignedStart(t.entry->start + offset);
        const __int64 end = where == eClassFree ? t.entry->End() : std::min(t.entry->End(), model.UsableEnd(disk));
        if (start + size > end) {
            if (start + size - end >= kMiB) return SFault(eNotEnoughSpace);
            size = end - start;
            size -= size % sector;
            if (size < kMiB) return SFault(eTooSmall);
        }
        // An MBR table cannot address the room past its reach.
        if (start + size > model.TableReach(disk)) return SFault(eNotSupported);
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
        entry.start = start;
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
    COperationFrame op(*this, L"CreateSimpleVolume", FormatText(L"size=%lld letter=%lc", size, letter ? letter : L'-'));
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        if (!t.valid) return SFault(eNoEntry);
        if (!t.entry || ClassOf(t.entry->kind) != eClassUnallocated || !IsDynamicDrive(t.disk->type))
            return SFault(eNotSupported);
        if (SFault f = NeedHealthy(*t.disk)) return f;
        if (EntryBusy(*t.disk, *t.entry)) return SFault(eBusy);
        if (size <= 0) return SFault(eInvalidArgument);
        // An MBR table cannot address the room past its reach.
        if (t.entry->start >= model.TableReach(*t.disk))
            return SFault(eNotSupported);
        const __int64 sector = SectorOf(*t.disk);
        size = WholeSectors(size, sector);
        if (size < kMiB) return SFault(eTooSmall);
        if (size > t.entry->size) return SFault(eNotEnoughSpace);
        // Starts on a MiB boundary; a volume that fills its region loses the slack at its end.
        const __int64 start = AlignedStart(t.entry->start);
        if (start + size > t.entry->End())
            size = WholeSectors(t.entry->End() - start, sector);
        if (size < kMiB) return SFault(eTooSmall);
        // An MBR table cannot address the room past its reach.
        if (start + size > model.TableReach(*t.disk))
            return SFault(eNotSupported);
        if (SFault f = CheckLetter(model, letter)) return f;
        SVolume volume;
        volume.unique = model.NewVolumeUnique();
        volume.type = eVolumePart;
        volume.facts.letter = NormalLetter(letter);
        volume.facts.uniqueName = model.NewUniqueName();
        SEntry part;
        part.id = model.NewId();
        part.kind = eVolumePart;
        part.start = start;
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
        if (SFault f = NeedNoOfflineDisk(*t.disk))
            return f;
        if (c == eClassExtended)
            for (const SEntry& e : t.disk->entries)
                if (e.kind == eLogical) return SFault(eNotEmpty);
        if (t.entry->facts.system) return SFault(eBusy, ERROR_ACCESS_DENIED);
        if (SFault f = NeedExclusive(t.entry->facts))
            return f;
        DWORD id = t.entry->id;
        // The folders on it go with its file system.
        std::vector<CDiskSet::SMount> mounts = model.Mounts();
        model.DropFolders(mounts, t.entry->facts.uniqueName);
        auto& list = t.disk->entries;
        list.erase(std::remove_if(list.begin(), list.end(), [id](const SEntry& e) { return e.id == id; }), list.end());
        model.Normalize(*t.disk);
        model.LayMounts(mounts);
        return SFault();
    });
    return op.Finish();
}

int CEal::DeleteVolume()
{
    COperationFrame op(*this, L"DeleteVolume", L"");
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        SVolume* v = nullptr;
        if (SFault f = NeedWholeVolume(model, t, nullptr, v))
            return f;
        if (SFault f = NeedNoOfflineMember(model, *v))
            return f;
        if (v->facts.system)
            return SFault(eBusy, ERROR_ACCESS_DENIED);
        if (SFault f = NeedExclusive(v->facts))
            return f;
        std::vector<CDiskSet::SMount> mounts = model.Mounts();
        model.DropFolders(mounts, v->facts.uniqueName);
        model.RemoveVolume(v->unique);
        model.LayMounts(mounts);
        return SFault();
    });
    return op.Finish();
}

int CEal::ResizePartition(__int64 moveOffset, __int64 sizeDelta)
{
    COperationFrame op(*this, L"ResizePartition", FormatText(L"move=%lld delta=%lld", moveOffset, sizeDelta));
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
        if (SFault f = NeedEveryMember(model, e))
            return f;
        // Whole sectors: an offset or a change off them is taken toward zero.
        const __int64 sector = SectorOf(*t.disk);
        moveOffset = WholeSectors(moveOffset, sector);
        sizeDelta = WholeSectors(sizeDelta, sector);
        newStart = e.start + moveOffset;
        newSize = e.size + sizeDelta;
        if (newSize <= 0)
            return SFault(eInvalidArgument);
        if (c == eClassExtended) {
            if (newSize < kMiB)
                return SFault(eTooSmall);
        } else if (SVolumeFacts* f = model.FactsOf(*t.disk, e)) {
            // The same limits the program is told by GetVolumeMinSize and GetVolumeContingents.
            if (SFault fault = CheckFsSize(*f, e.size, newSize, sector))
                return fault;
            if (f->system && moveOffset != 0) return SFault(eBusy, ERROR_ACCESS_DENIED);
            if (moveOffset != 0)
                if (SFault fault = NeedExclusive(*f))
                    return fault;
        } else if (newSize < kMiB) {
            return SFault(eTooSmall);
        }
        // Resized in place, an entry keeps its start, on a MiB boundary or not (a partition of
        // an older system at sector 63 stays there); moved, it starts on a MiB boundary as what
        // the engine creates does.
        __int64 begin = moveOffset ? model.UsableBegin(*t.disk) : model.EntryBegin(*t.disk);
        __int64 end = model.UsableEnd(*t.disk);
        // A logical drive keeps its boot record before it. Kept in place it keeps the room it
        // has; moved, its record moves with it and it is laid out as a new drive there: a MiB
        // (a track after a drive that ends off a MiB boundary) after the drive before it or the
        // extended partition's start. Either way its slot (record and data) overlaps no other
        // drive's slot, wherever it now lies, and the extended partition keeps every logical
        // drive with its record inside it (never starting on the first drive's first sector).
        SEntry* ext = e.kind == eLogical ? model.Extended(*t.disk) : nullptr;
        if (e.kind == eLogical) {
            if (!ext) return SFault(eNoEntry);
            begin = ext->start;
            end = ext->End();
        }
        auto slotOf = [&](__int64 start) -> __int64 {
            if (!moveOffset) // in place: the room it has, however small
                return e.start - std::max<__int64>(e.recordRoom, 0);
            const __int64 roomBegin = model.RoomBegin(*t.disk, start, e.id);
            return start - model.NewRecordRoom(*t.disk, roomBegin) < roomBegin ? -1 : roomBegin;
        };
        auto fits = [&](__int64 start) -> SFault {
            if (start < begin || start + newSize > end)
                return SFault(eNotEnoughSpace);
            if (start + newSize > model.TableReach(*t.disk))
                return SFault(eNotSupported);
            for (const SEntry& other : t.disk->entries) {
                if (other.id == e.id)
                    continue;
                if (c == eClassExtended && other.kind == eLogical) {
                    const __int64 first = moveOffset ? model.SlotStart(*t.disk, other) : other.start;
                    if (first < start || other.End() > start + newSize)
                        return SFault(eOverlap);
                    continue;
                }
                if (SameContainer(other, e) && start < other.End() && other.start < start + newSize)
                    return SFault(eOverlap);
            }
            if (e.kind == eLogical) {
                const __int64 slot = slotOf(start);
                if (slot < 0)
                    return SFault(eNotEnoughSpace);
                for (const SEntry& other : t.disk->entries)
                    if (other.id != e.id && other.kind == eLogical && slot < other.End()
                        && model.SlotStart(*t.disk, other) < start + newSize)
                        return SFault(eNotEnoughSpace);
            }
            return SFault();
        };
        if (moveOffset && e.kind == eLogical) {
            // Asked to start in a record's room (at the extended partition's start, or right
            // after the drive before it), a drive starts after the record. Asked outside the
            // extended partition, it is refused below.
            if (newStart >= begin) {
                const __int64 roomBegin = model.RoomBegin(*t.disk, newStart, e.id);
                newStart = std::max(newStart, roomBegin + model.NewRecordRoom(*t.disk, roomBegin));
            }
        }
        if (moveOffset) {
            // The next boundary at or after the start asked, or the one before it when the
            // entry would not fit there (moved up to the end of its room).
            const __int64 next = NextMiBBoundary(newStart);
            const __int64 previous = newStart / kMiB * kMiB;
            SFault fault = fits(next);
            newStart = next;
            if (fault && previous != next && !fits(previous)) {
                fault = SFault();
                newStart = previous;
            }
            if (fault)
                return fault;
        } else if (SFault fault = fits(newStart)) {
            return fault;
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
            std::lock_guard<std::mutex> lock(EngineState().mutex);
            readError = EngineState().TakeNotice(L"PromptReadError");
            locked = EngineState().TakeNotice(L"PromptLocked");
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
        if (SFault fault = NeedStayed(model, diskId))
            return fault;
        if (e->kind == eLogical && e->start != newStart)
            e->recordRoom = -1; // moved: its record went with it, read anew from its new place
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
                       FormatText(L"label=%ls fs=%ls cluster=%ld quick=%d compress=%d option=%d", label ? label : L"(null)",
                              fs ? fs : L"(null)", cluster, quick, compress, option));
    CIFSCallback& cb = *this;
    std::wstring name = FsName(fs);
    std::vector<DWORD> parts;
    DWORD diskId = 0;
    __int64 size = 0, sector = 512;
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
        if (SFault fault = NeedIntactData(model, *t.entry))
            return fault;
        if (!fs || cluster < 0) return SFault(eInvalidArgument);
        for (const wchar_t* n : {L"InsufficientRights", L"FsNotSupported", L"VolumeInUse", L"ClusterSizeTooSmall", L"VolumeTooBig"})
            if (EngineState().TakeNotice(n)) {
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
        // No cluster is smaller than a sector of the disks the volume lies on.
        sector = SectorOfVolume(model, *t.disk, *t.entry);
        if (cluster) {
            if (cluster < 512 || (cluster & (cluster - 1)) || cluster > 64 * 1024 * 1024) return SFault(eInvalidArgument);
            if (cluster < sector)
                return SFault(eInvalidArgument);
            if (size / cluster > ClusterMaximum(name)) {
                notice = L"ClusterSizeTooSmall";
                return SFault(eFsNotSupported);
            }
            if (!ClusterValid(name, size, cluster)) return SFault(eInvalidArgument);
        } else if (DefaultCluster(name, size, sector) == 0) {
            notice = L"VolumeTooBig";
            return SFault(eFsNotSupported);
        } else if (!ClusterValid(name, size, DefaultCluster(name, size, sector))) {
            return SFault(eInvalidArgument);
        }
        if (f->system) {
            notice = L"VolumeInUse";
            return SFault(eBusy, ERROR_ACCESS_DENIED);
        }
        askInUse = f->inUse;
        diskId = t.disk->id;
        parts = v ? v->parts : std::vector<DWORD>{t.entry->id};
        op.busy.Volume(model, *t.entry);
        int running = ++EngineState().counters.formatsRunning;
        EngineState().counters.maxFormatsRunning = std::max(EngineState().counters.maxFormatsRunning, running);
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
    if (!op.Failed() && askInUse) {
        // Files are open on the volume: the caller is told, and the format fails untouched,
        // whatever the caller answers.
        cb.VolumeInUse();
        op.Fail(SFault(eBusy, ERROR_SHARING_VIOLATION));
    }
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
        if (SFault fault = NeedStayed(model, *t.disk, *t.entry))
            return fault;
        f->fs = name;
        f->label = label ? label : L"";
        f->cluster = cluster ? cluster : DefaultCluster(name, size, sector);
        f->used = FreshUsage(name, size);
        f->inUse = false;
        f->dirty = false;
        // The volume's own mount folders live on their hosts and stay; those on it are gone.
        model.DropFoldersOn(*f);
        if (f->uniqueName.empty()) f->uniqueName = model.NewUniqueName();
        return SFault();
    });
    if (!parts.empty()) {
        std::lock_guard<std::mutex> lock(EngineState().mutex);
        --EngineState().counters.formatsRunning;
    }
    (void)diskId;
    if (!op.Failed()) cb.Done();
    return op.Finish();
}

int CEal::CheckDisk()
{
    COperationFrame op(*this, L"CheckDisk", L"");
    CIFSCallback& cb = *this;
    bool silent = false;
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        silent = EngineState().TakeNotice(L"CheckDiskSilent");
        SVolumeFacts* f = nullptr;
        if (SFault fault = NeedVolume(model, t, f)) return fault;
        if (SFault fault = NeedEveryMember(model, *t.entry))
            return fault;
        if (!IsFormatted(f)) return SFault(eFsNotSupported);
        op.busy.Volume(model, *t.entry);
        return SFault();
    });
    const int steps = 5;
    op.Steps(steps, [&](int step) { return cb.Progress(Percent(step, steps)) != 0; });
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        SVolumeFacts* f = t.entry ? model.FactsOf(*t.disk, *t.entry) : nullptr;
        if (!f) return SFault(eNoEntry);
        if (SFault fault = NeedStayed(model, *t.disk, *t.entry))
            return fault;
        f->dirty = false;
        return SFault();
    });
    if (!op.Failed() && !silent) cb.Done();
    return op.Finish();
}

int CEal::Defrag()
{
    COperationFrame op(*this, L"Defrag", L"");
    CDefragCallback& cb = *this;
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        SVolumeFacts* f = nullptr;
        if (SFault fault = NeedVolume(model, t, f)) return fault;
        if (SFault fault = NeedEveryMember(model, *t.entry))
            return fault;
        if (!IsFormatted(f)) return SFault(eFsNotSupported);
        op.busy.Volume(model, *t.entry);
        return SFault();
    });
    if (!op.Failed() && !cb.Callback(CDefragCallback::eStart, 0)) op.Fail(SFault(eCancelled));
    const int steps = 8;
    op.Steps(steps, [&](int step) { return cb.Callback(CDefragCallback::eProgress, Percent(step, steps)) != 0; });
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        return t.entry ? NeedStayed(model, *t.disk, *t.entry) : SFault(eNoEntry);
    });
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

// The steps of a wipe of `bytes`: the same number in every pass, so that a wipe takes as long
// as its passes make it. Returns the bytes it wrote before it ended: all of its passes when it
// ran to its end, fewer when it was stopped or a step failed (a step is written before the
// callback hears of it; a step that failed wrote nothing).
__int64 WipeSteps(COperationFrame& op, CHvSECallback& cb, EStorageWipeMethode method, __int64 bytes,
                  const std::function<void(CDiskSet&)>& firstWritten = nullptr)
{
    bool error = false;
    {
        std::lock_guard<std::mutex> lock(EngineState().mutex);
        error = EngineState().TakeNotice(L"WipeError");
    }
    const int passes = Passes(method);
    const int perPass = 4;
    const int steps = perPass * passes;
    __int64 written = 0;
    op.Steps(steps, [&](int step) -> bool {
        int pass = step / perPass;
        __int64 total = bytes * passes;
        __int64 done = bytes * pass + bytes * (step % perPass + 1) / perPass;
        written = done;
        if (step == 0 && firstWritten) {
            std::lock_guard<std::mutex> lock(EngineState().mutex);
            firstWritten(EngineState().model);
        }
        if (step == 1 && error &&
            !cb.ScourUserCallback(done, total, pass, passes, 1, 1, ERROR_NOT_READY, 0))
            return false;
        return cb.ScourUserCallback(done, total, pass, passes, 1, 1, 0, step == steps - 1) != 0;
    });
    return written;
}

} // namespace

int CEal::ScourDisk(EStorageWipeMethode method)
{
    COperationFrame op(*this, L"ScourDisk", FormatText(L"method=%d", (int)method));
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
            if (f)
                if (SFault fault = NeedExclusive(*f))
                    return fault;
        }
        bytes = t.disk->capacity;
        diskId = t.disk->id;
        op.busy.Disk(diskId);
        t.disk->state = eStateBusy;
        t.disk->layout = L"<LAYOUT> <BETWEEN> 0 <AND> " + std::to_wstring(bytes / kMiB) + L" <UNITS>";
        return SFault();
    });
    const bool started = !op.Failed();
    // From its first written step the wipe has taken the volume parts on the disk: the volumes
    // that reach other disks read as having lost them at once (a resynchronisation reading from
    // one of them stops, one writing onto one of them ends).
    const auto overwrite = [diskId](CDiskSet& model) {
        if (SDisk* disk = model.DiskById(diskId)) {
            disk->overwritten = true;
            model.StopResyncsWithoutSource();
        }
    };
    const __int64 written = started ? WipeSteps(op, *this, method, bytes, overwrite) : 0;
    const bool reached = started && (written > 0 || !op.Failed());
    // The wipe overwrites the disk from its start: its first step takes the partition table, so
    // a wipe stopped after it (or failing later) has lost the layout as a finished one has.
    op.Settle([&](CDiskSet& model, STarget&) -> SFault {
        if (!reached)
            return SFault();
        SDisk* disk = model.DiskById(diskId);
        if (!disk)
            return SFault(eNoEntry);
        disk->overwritten = false;
        // The hosts on the disk: what is left of them afterwards may no longer hold a file system.
        std::vector<CDiskSet::SMount> mounts = model.Mounts();
        std::vector<std::wstring> hosts;
        for (SEntry& e : disk->entries)
            if (const SVolumeFacts* f = model.FactsOf(*disk, e))
                hosts.push_back(f->uniqueName);
        // Volumes that reach other disks lose their parts here only.
        model.EmptyDisk(*disk);
        for (const std::wstring& host : hosts)
            if (!model.Readable(model.FactsByUnique(host)))
                model.DropFolders(mounts, host);
        model.LayMounts(mounts);
        disk->type = eRawDrive;
        model.Normalize(*disk);
        // The disk keeps the state it was found in: one that left while it was wiped stays away.
        return NeedStayed(model, diskId);
    });
    return op.Finish();
}

int CEal::ScourPartition(EStorageWipeMethode method, int freeSpaceOnly)
{
    COperationFrame op(*this, L"ScourPartition", FormatText(L"method=%d free=%d", (int)method, freeSpaceOnly));
    __int64 bytes = 0;
    DWORD diskId = 0;
    DWORD entryId = 0;
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        if (!Passes(method)) return SFault(eBadWipeMethod);
        SVolumeFacts* f = nullptr;
        if (SFault fault = NeedVolume(model, t, f)) return fault;
        if (t.entry->kind == eOpticalPrimary) return SFault(eNotSupported);
        if (SFault fault = NeedHealthy(*t.disk))
            return fault;
        if (SFault fault = NeedIntactData(model, *t.entry))
            return fault;
        if (freeSpaceOnly && !IsFormatted(f)) return SFault(eFsNotSupported);
        if (!freeSpaceOnly && f->system) return SFault(eBusy, ERROR_ACCESS_DENIED);
        // Wiping free space writes through the file system; the whole volume needs it alone.
        if (!freeSpaceOnly)
            if (SFault fault = NeedExclusive(*f))
                return fault;
        SVolume* v = model.VolumeOf(*t.entry);
        __int64 size = v ? model.VolumeSize(*v) : t.entry->size;
        bytes = freeSpaceOnly ? std::max<__int64>(size - f->used, 0) : size;
        diskId = t.disk->id;
        entryId = t.entry->id;
        op.busy.Volume(model, *t.entry);
        return SFault();
    });
    const bool started = !op.Failed();
    // The first step overwrites the start of the volume, where its file system begins: from then
    // on the volume reads as having none, while the wipe runs and when it stopped or failed
    // later, as a finished one does. A wipe of free space takes nothing the volume holds.
    const auto takeFileSystem = [diskId, entryId](CDiskSet& model) {
        SDisk* disk = model.DiskById(diskId);
        SEntry* entry = disk ? model.EntryById(*disk, entryId) : nullptr;
        if (SVolumeFacts* f = entry ? model.FactsOf(*disk, *entry) : nullptr)
            model.ForgetFileSystem(*f);
    };
    const __int64 written = started
        ? WipeSteps(op, *this, method, bytes, freeSpaceOnly ? std::function<void(CDiskSet&)>() : takeFileSystem)
        : 0;
    // A wipe that reached its first step has taken the file system there already; its end
    // only checks that the volume is still there.
    const bool reached = started && (written > 0 || !op.Failed());
    op.Settle([&](CDiskSet& model, STarget& t) -> SFault {
        if (!reached)
            return SFault();
        return t.entry && model.FactsOf(*t.disk, *t.entry) ? SFault() : SFault(eNoEntry);
    });
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        return t.entry ? NeedStayed(model, *t.disk, *t.entry) : SFault(eNoEntry);
    });
    return op.Finish();
}

int CEal::ScourRegion(EStorageWipeMethode method)
{
    COperationFrame op(*this, L"ScourRegion", FormatText(L"method=%d", (int)method));
    __int64 bytes = 0;
    DWORD diskId = 0;
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        if (!Passes(method))
            return SFault(eBadWipeMethod);
        if (!t.valid)
            return SFault(eNoEntry);
        if (!t.entry)
            return SFault(eNotSupported);
        EKindClass c = ClassOf(t.entry->kind);
        if (c != eClassUnallocated && c != eClassFree)
            return SFault(eNotSupported);
        if (SFault f = NeedHealthy(*t.disk))
            return f;
        if (EntryBusy(*t.disk, *t.entry))
            return SFault(eBusy);
        // A GPT disk's tail region reaches the disk's end, where the backup table lies in its
        // last MiB: the wipe stops before it (as before a dynamic disk's database).
        bytes = std::min(t.entry->End(), model.UsableEnd(*t.disk)) - t.entry->start;
        diskId = t.disk->id;
        op.busy.Entry(t.entry->id);
        return SFault();
    });
    if (!op.Failed()) WipeSteps(op, *this, method, bytes);
    op.Locked([&](CDiskSet& model, STarget&) -> SFault { return NeedStayed(model, diskId); });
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
    COperationFrame op(*this, L"SetVolumeLabelW", FormatText(L"label=%ls", label ? label : L"(null)"));
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        SVolumeFacts* f = nullptr;
        if (SFault fault = NeedVolume(model, t, f)) return fault;
        // The label lives in the file system: none is left to write on a volume whose data are lost.
        if (SFault fault = NeedIntactData(model, *t.entry))
            return fault;
        if (!IsFormatted(f)) return SFault(eFsNotSupported);
        if (!LabelFits(f->fs, label)) return SFault(eInvalidArgument);
        f->label = label ? label : L"";
        return SFault();
    });
    return op.Finish();
}

int CEal::AssignDriveLetter(wchar_t letter)
{
    COperationFrame op(*this, L"AssignDriveLetter", FormatText(L"letter=%lc", letter ? letter : L'-'));
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        SVolumeFacts* f = nullptr;
        if (SFault fault = NeedVolume(model, t, f)) return fault;
        if (SFault fault = CheckLetter(model, letter, f->letter)) return fault;
        if (f->system && NormalLetter(f->letter) != NormalLetter(letter)) return SFault(eBusy, ERROR_ACCESS_DENIED);
        // The folders on the volume stay in its file system: a new letter begins their paths;
        // without one no path reaches them until it has a letter again.
        const std::vector<CDiskSet::SMount> mounts = model.Mounts();
        if (!letter || NormalLetter(f->letter) != NormalLetter(letter)) f->letter = NormalLetter(letter);
        model.LayMounts(mounts);
        return SFault();
    });
    return op.Finish();
}

int CEal::AddDrivePaths(const wchar_t* path)
{
    COperationFrame op(*this, L"AddDrivePaths", FormatText(L"path=%ls", path ? path : L"(null)"));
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
        for (SVolumeFacts* other : model.AllFacts())
            for (const std::wstring& p : other->paths)
                if (_wcsicmp(p.c_str(), folder.c_str()) == 0) return SFault(eLetterInUse);
        // The folder is made in the file system of the volume it lies on (the deepest mounted
        // on its path): one that cannot be read takes none.
        if (f->uniqueName.empty())
            f->uniqueName = model.NewUniqueName();
        std::vector<CDiskSet::SMount> mounts = model.Mounts();
        size_t root = 0;
        const SVolumeFacts* host = model.HostOf(folder, nullptr, &root);
        if (!host || !model.Readable(host) || host->fs != L"NTFS")
            return SFault(eFsNotSupported);
        // A volume that had no path has its own unreached folders back through this one.
        mounts.push_back({f->uniqueName, host->uniqueName, folder.substr(root + 1), folder});
        model.LayMounts(mounts);
        return SFault();
    });
    return op.Finish();
}

int CEal::RemDrivePaths(const wchar_t* path)
{
    COperationFrame op(*this, L"RemDrivePaths", FormatText(L"path=%ls", path ? path : L"(null)"));
    op.Locked([&](CDiskSet& model, STarget& t) -> SFault {
        SVolumeFacts* f = nullptr;
        if (SFault fault = NeedVolume(model, t, f)) return fault;
        if (!path) return SFault(eInvalidArgument);
        std::wstring folder(path);
        while (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
        std::vector<CDiskSet::SMount> mounts = model.Mounts();
        for (size_t i = 0; i < mounts.size(); ++i)
            if (mounts[i].volume == f->uniqueName && !mounts[i].path.empty()
                && _wcsicmp(mounts[i].path.c_str(), folder.c_str()) == 0) {
                // What lies on the volume and was reached only through this path is unreached.
                mounts.erase(mounts.begin() + i);
                model.LayMounts(mounts);
                return SFault();
            }
        return SFault(eInvalidArgument);
    });
    return op.Finish();
}

int CEal::SetPartitionActive(int active)
{
    COperationFrame op(*this, L"SetPartitionActive", FormatText(L"active=%d", active));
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
            // A logical drive is preceded by its boot record, which for the first one is the
            // extended partition's start: the sector before the partition must be free, on the
            // disk or inside the extended partition it joins. Without it the record would
            // overwrite the partition's start or the one before it.
            const __int64 record = e.start - SectorOf(disk);
            if (record < model.EntryBegin(disk))
                return SFault(eNotSupported);
            for (const SEntry& other : disk.entries)
                if (other.id != e.id && (!ext || other.id != ext->id) && other.start < e.start && other.End() > record)
                    return SFault(eNotSupported);
            if (!ext) {
                // The extended partition is made around the partition and its record: the count
                // of table entries stays the same.
                SEntry extended;
                extended.id = model.NewId();
                extended.kind = eExtended;
                extended.start = record;
                extended.size = e.End() - record;
                e.kind = eLogical;
                e.recordRoom = e.start - record;
                disk.entries.push_back(extended);
            } else {
                // Only a neighbour of the extended partition can join it.
                __int64 low = std::min(record, ext->start), high = std::max(e.End(), ext->End());
                for (const SEntry& other : disk.entries)
                    if (other.kind != eLogical && other.id != e.id && other.id != ext->id && other.start < high &&
                        other.End() > low)
                        return SFault(eOverlap);
                ext->start = low;
                ext->size = high - low;
                e.kind = eLogical;
                e.recordRoom = e.start - record;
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
                    // The extended partition then starts where the next drive's boot record
                    // lies: right after the drive that leaves it, never on the next drive's
                    // first sector, which has no room before it for its record.
                    __int64 next = x->End();
                    for (const SEntry& other : disk.entries)
                        if (other.kind == eLogical && other.id != e.id)
                            next = std::min(next, other.start);
                    if (next - e.End() < SectorOf(disk))
                        return SFault(eNotSupported);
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
            self->recordRoom = -1;
        }
        model.Normalize(disk);
        return SFault();
    });
    return op.Finish();
}

