#include "CEngineState.h"

#include "CDiskSetParser.h"

#include <cstdio>

CEngineState& CEngineState::Instance()
{
    // Built on first use and never destroyed: threads still inside an operation at process
    // exit must not find it gone.
    static CEngineState* instance = new CEngineState();
    return *instance;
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

bool CEngineState::LoadText(const std::wstring& text)
{
    CDiskSet set;
    set.nextId = model.nextId;
    set.nextVolume = model.nextVolume;
    std::wstring error;
    reserved.clear();
    if (!CDiskSetParser::Parse(text, set, error)) {
        model = set;
        loadError = error;
        return false;
    }
    model = set;
    loadError.clear();
    return true;
}

bool CEngineState::LoadFromEnvironment()
{
    stepDelayMs = DefaultStepDelay();
    wchar_t path[MAX_PATH + 1];
    DWORD n = GetEnvironmentVariableW(L"ROVIVAD_DISKSET", path, MAX_PATH + 1);
    if (n == 0) return LoadText(kDefaultDiskSet);
    std::wstring error;
    std::string bytes;
    if (n > MAX_PATH) {
        error = L"the disk-set path is too long";
    } else {
        HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            error = L"cannot open the file";
        } else {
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
        }
    }
    std::wstring text;
    bool ok = error.empty() && CDiskSetParser::Decode(bytes, text, error) && LoadText(text);
    if (!ok) {
        if (!error.empty()) {
            model.disks.clear();
            model.volumes.clear();
            loadError = error;
        }
        loadError = std::wstring(L"rovivad: disk set \"") + path + L"\" refused: " + loadError;
        OutputDebugStringW((loadError + L"\n").c_str());
        fwprintf(stderr, L"%ls\n", loadError.c_str());
        fflush(stderr);
    }
    return ok;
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
            // Volumes that lose a part stay known (a dynamic disk that is gone is "missing"),
            // but their parts on this disk go with it.
            for (auto& v : model.volumes) {
                auto& parts = v.second.parts;
                for (size_t i = parts.size(); i-- > 0;)
                    if (model.EntryById(*disk, parts[i])) parts.erase(parts.begin() + i);
            }
            for (auto it = model.volumes.begin(); it != model.volumes.end();)
                it = it->second.parts.empty() ? model.volumes.erase(it) : std::next(it);
            for (size_t i = 0; i < model.disks.size(); ++i)
                if (model.disks[i].id == id) { model.disks.erase(model.disks.begin() + i); break; }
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
    }
    pending.clear();
}
