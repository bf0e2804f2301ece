#include "CEngineState.h"

#include "CDiskSetParser.h"
#include "CScriptRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

CEngineState& CEngineState::Instance()
{
    // Built on first use and never destroyed: threads still inside an operation at process
    // exit must not find it gone.
    static CEngineState* instance = new CEngineState();
    return *instance;
}

void CEngineState::ReplaceHook(std::unique_lock<std::mutex>& lock, NEalControl::PStepHook newHook, void* context)
{
    hook = newHook;
    hookContext = context;
    ++hookGeneration;
    retiredHookCalls += hookCalls;
    hookCalls = 0;
    hookIdle.wait(lock, [this] { return retiredHookCalls == 0; });
}

bool CEngineState::EndResyncs(std::unique_lock<std::mutex>& lock, DWORD timeoutMs)
{
    ++resyncGeneration;
    return resyncIdle.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return resyncsRunning == 0; });
}

unsigned CEngineState::BeginHookCall()
{
    ++hookCalls;
    return hookGeneration;
}

void CEngineState::EndHookCall(unsigned generation)
{
    if (generation == hookGeneration) {
        --hookCalls;
        return;
    }
    if (--retiredHookCalls == 0)
        hookIdle.notify_all();
}

DWORD CEngineState::DefaultStepDelay() const
{
    wchar_t buffer[32];
    DWORD n = GetEnvironmentVariableW(L"ROVIVAD_STEP_MS", buffer, 32);
    if (n == 0 || n >= 32) return 150;
    wchar_t* end = nullptr;
    unsigned long value = wcstoul(buffer, &end, 10);
    if (end == buffer || *end || value > 10000) return 150;
    return (DWORD)value;
}

void CEngineState::LogCall(NEalControl::SCall call)
{
    if (log.size() >= kLogLimit)
        log.pop_front();
    log.push_back(std::move(call));
}

bool CEngineState::LoadText(const std::wstring& text)
{
    CDiskSet set;
    set.nextId = model.nextId;
    set.nextVolume = model.nextVolume;
    set.idsWrapped = model.idsWrapped;
    std::wstring error;
    reserved.clear();
    sourcePath.clear();
    // The copies being brought up to date belong to the disks that go.
    ++resyncGeneration;
    if (!CDiskSetParser::Parse(text, set, error)) {
        model = set;
        loadError = error;
        return false;
    }
    model = set;
    // A copy whose disk is away while the others hold all the data misses what is written now.
    model.NoteMissedWrites();
    loadError.clear();
    return true;
}

namespace {

bool StampOf(const std::wstring& path, SFileStamp& stamp)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return false;
    stamp.written = data.ftLastWriteTime;
    stamp.size = ((__int64)data.nFileSizeHigh << 32) | data.nFileSizeLow;
    return true;
}

// The file's text; false with `error` set when it cannot be read or decoded.
bool ReadSetFile(const std::wstring& path, std::wstring& text, std::wstring& error)
{
    std::string bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = L"cannot open the file";
        return false;
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size) || size.QuadPart > (2 << 20)) {
        error = L"the file is larger than 1 MiB";
    } else {
        bytes.resize((size_t)size.QuadPart);
        DWORD read = 0;
        if (!bytes.empty() && (!ReadFile(file, &bytes[0], (DWORD)bytes.size(), &read, nullptr) ||
                               read != bytes.size()))
            error = L"cannot read the file";
    }
    CloseHandle(file);
    return error.empty() && CDiskSetParser::Decode(bytes, text, error);
}

// Says that the disk-set file at `path` was refused and why, to the debugger and to the
// engine's standard error: the handle given to NEal::RedirectStdIo when there is one (the
// program reads it there while the engine starts, to say why it shows no disks), else the
// process's. Answers what it said.
std::wstring ReportRefusedSet(const std::wstring& path, const std::wstring& reason, HANDLE redirectedError)
{
    const std::wstring message = L"rovivad: disk set \"" + path + L"\" refused: " + reason;
    OutputDebugStringW((message + L"\n").c_str());
    if (redirectedError && redirectedError != INVALID_HANDLE_VALUE) {
        CScriptRunner::Write(redirectedError, message);
        return message;
    }
    fwprintf(stderr, L"%ls\n", message.c_str());
    fflush(stderr);
    return message;
}

} // namespace

bool CEngineState::LoadFromEnvironment()
{
    stepDelayMs = DefaultStepDelay();
    wchar_t path[MAX_PATH + 1];
    DWORD n = GetEnvironmentVariableW(L"ROVIVAD_DISKSET", path, MAX_PATH + 1);
    if (n == 0) return LoadText(kDefaultDiskSet);
    std::wstring error;
    std::wstring text;
    SFileStamp stamp;
    bool ok = false;
    if (n > MAX_PATH) {
        error = L"the disk-set path is too long";
    } else {
        // Taken before the read: a rewrite while it is read is found at the next rescan.
        StampOf(path, stamp);
        ok = ReadSetFile(path, text, error) && LoadText(text);
    }
    if (!ok) {
        if (!error.empty()) {
            model.disks.clear();
            model.volumes.clear();
            loadError = error;
        }
        loadError = ReportRefusedSet(path, loadError, stdErr);
    }
    if (n <= MAX_PATH) {
        sourcePath = path;
        sourceStamp = stamp;
    }
    return ok;
}

bool CEngineState::SourceRewritten() const
{
    SFileStamp stamp;
    return !sourcePath.empty() && StampOf(sourcePath, stamp) && !(stamp == sourceStamp);
}

bool CEngineState::ReloadIfRewritten()
{
    SFileStamp stamp;
    if (sourcePath.empty() || !StampOf(sourcePath, stamp) || stamp == sourceStamp)
        return true;
    // An operation holds entries of the model as it is: the file is read once it has ended.
    if (!busyEntries.empty() || !busyDisks.empty() || counters.operationsRunning > 0 || resyncsRunning > 0)
        return false;
    sourceStamp = stamp;
    std::wstring text, error;
    CDiskSet fresh;
    fresh.nextId = model.nextId;
    fresh.nextVolume = model.nextVolume;
    fresh.idsWrapped = model.idsWrapped;
    if (!ReadSetFile(sourcePath, text, error) || !CDiskSetParser::Parse(text, fresh, error)) {
        loadError = ReportRefusedSet(sourcePath, error, stdErr);
        return true;
    }
    const std::set<DWORD> known = fresh.KeepIdentitiesOf(model);
    // What the database knew of copies that are not current stays with the members still there,
    // where the disks tell which members those are.
    fresh.KeepMemberRecordsOf(model, known);
    model = fresh;
    model.NoteMissedWrites();
    loadError.clear();
    return true;
}

void TraceEngineFailure(const char* where, const std::exception& e)
{
    char line[512];
    snprintf(line, sizeof(line), "rovivad: %s: caught %s\n", where, e.what());
    OutputDebugStringA(line);
    fputs(line, stderr);
    fflush(stderr);
}

bool CEngineState::TakeFailure(const std::wstring& operation, long& code, long& extra)
{
    auto it = failures.find(operation);
    if (it == failures.end()) return false;
    code = it->second.first;
    extra = it->second.second;
    failures.erase(it);
    return true;
}

bool CEngineState::TakeNotice(const std::wstring& notice)
{
    return notices.erase(notice) != 0;
}

void CEngineState::ApplyPending()
{
    for (SExternalChange& change : pending) {
        switch (change.kind) {
        case SExternalChange::eRemoval: {
            SDisk* disk = model.DiskByNumber(change.driveNumber);
            if (!disk) break;
            DWORD id = disk->id;
            // Volumes that lose a part stay known, but their parts on this disk go with it: the
            // members keep their places, gone, so that a volume left with parts on other disks
            // reads as having lost a member (a one-part mirror is no healthy simple volume).
            for (auto& v : model.volumes)
                for (DWORD part : v.second.parts)
                    if (const SEntry* e = model.EntryById(*disk, part)) {
                        v.second.goneSizes[part] = e->size;
                        v.second.resyncs.erase(part);
                        CDiskSet::ClearRecord(v.second, part);
                    }
            for (size_t i = 0; i < model.disks.size(); ++i)
                if (model.disks[i].id == id) { model.disks.erase(model.disks.begin() + i); break; }
            for (auto it = model.volumes.begin(); it != model.volumes.end();)
                it = model.FirstPresentPart(it->second) ? std::next(it) : model.volumes.erase(it);
            break;
        }
        case SExternalChange::eState:
            if (SDisk* disk = model.DiskByNumber(change.driveNumber)) {
                disk->state = (hvdv::EDeviceState)change.state;
                disk->driveState = (hvdv::EDeviceState)change.driveState;
            }
            break;
        case SExternalChange::eArrival: {
            // Renumber the arriving set's ids and volumes into this model's space.
            std::map<DWORD, DWORD> ids, uniques;
            // The arriving set was parsed with identities of its own; give it ours.
            for (auto& v : change.arrival.volumes) uniques[v.first] = model.NewVolumeUnique();
            // A letter that is already taken here is not given to an arriving volume.
            for (SVolumeFacts* f : change.arrival.AllFacts())
                if (f->letter && model.LetterTaken(f->letter)) f->letter = 0;
            for (SDisk disk : change.arrival.disks) {
                if (model.DiskByNumber(disk.number)) continue;
                disk.id = model.NewId();
                for (SEntry& e : disk.entries) {
                    DWORD id = model.NewId();
                    ids[e.id] = id;
                    e.id = id;
                    if (e.volume) e.volume = uniques[e.volume];
                }
                for (SEntry& e : disk.gaps) e.id = model.NewId();
                model.disks.push_back(disk);
            }
            for (auto& v : change.arrival.volumes) {
                SVolume volume = v.second;
                volume.unique = uniques[v.first];
                for (DWORD& part : volume.parts) part = ids[part];
                model.volumes[volume.unique] = volume;
            }
            break;
        }
        }
        // The changes happen one after another: a copy that left while the others stayed
        // current missed the writes made after it.
        model.NoteMissedWrites();
    }
    pending.clear();
}
