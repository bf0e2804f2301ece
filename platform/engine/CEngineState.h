// CEngineState: the one engine instance inside rovivad.dll: the disk model, the drive-letter
// reservations, the busy marks of running operations, settings and the test controls.
// Every member is guarded by `mutex`; nobody calls back into the program while holding it
// (callbacks run between the locked steps of an operation).
#pragma once

#include "CDiskSet.h"
#include "NEalControl.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

struct SExternalChange {
    enum EKind { eArrival, eRemoval, eState } kind = eArrival;
    CDiskSet arrival;
    int driveNumber = 0;
    int state = 0;
    int driveState = 0;
};

// How a disk-set file stood when it was read: its last write and its size.
struct SFileStamp {
    FILETIME written = {0, 0};
    __int64 size = -1;
    bool operator==(const SFileStamp& other) const
    {
        return written.dwLowDateTime == other.written.dwLowDateTime &&
               written.dwHighDateTime == other.written.dwHighDateTime && size == other.size;
    }
};

class CEngineState {
public:
    static CEngineState& Instance();

    std::mutex mutex;
    CDiskSet model;
    bool started = false;
    std::wstring loadError;
    std::set<wchar_t> reserved;         // pre-saved letters, upper case
    // One mark per holder: an entry or disk stays busy until every operation that holds it
    // has ended (count() tells whether any does).
    std::multiset<DWORD> busyEntries; // entry ids with a running operation
    std::multiset<DWORD> busyDisks; // disk ids with a running whole-disk operation
    DWORD stepDelayMs = 150;

    NEalControl::PStepHook hook = nullptr;
    void* hookContext = nullptr;
    // Calls of a step hook running now (outside the mutex): of the hook installed now, and of
    // hooks replaced since they began. Whoever replaces a hook waits until no call of an earlier
    // one runs (its context may be freed right after); hookIdle is signalled when one ends.
    unsigned hookGeneration = 0;
    int hookCalls = 0;
    int retiredHookCalls = 0;
    std::condition_variable hookIdle;
    // Resynchronisations of returned copies, each on a thread of its own (ReconnectDisk starts
    // them): how many run, and the generation they belong to. A new disk set and Reset begin a
    // new generation, which ends the running ones at their next step; resyncIdle is signalled
    // when the last one ends.
    int resyncsRunning = 0;
    unsigned resyncGeneration = 0;
    unsigned lastResyncRun = 0;
    std::condition_variable resyncIdle;
    std::map<std::wstring, std::pair<long, long>> failures; // operation -> code, extra
    std::set<std::wstring> notices;
    std::vector<SExternalChange> pending;
    NEalControl::SCounters counters = {};
    // The calls made, for the tests; the most recent kLogLimit only: the program, which never
    // reads it, runs on the stand-in for hours (a real engine keeps no such record).
    static constexpr size_t kLogLimit = 1024;
    std::deque<NEalControl::SCall> log;
    void LogCall(NEalControl::SCall call);

    HANDLE stdIn = nullptr, stdOut = nullptr, stdErr = nullptr;

    // The disk-set file the model was read from (empty for a text or the built-in set) and how
    // it stood then: a rescan reads the file again once it was rewritten, as a real engine
    // finds the disks as they are now.
    std::wstring sourcePath;
    SFileStamp sourceStamp;

    // Loads the disk set named by the environment, or the built-in one. Caller holds mutex.
    bool LoadFromEnvironment();
    // Caller holds mutex.
    bool LoadText(const std::wstring& text);
    // Reads the disk-set file again when it was rewritten since it was read, keeping the
    // identity of every drive and entry that is still there (the same number; the same kind
    // of entry at the same start), so that the program's objects stay bound to them. Left for
    // a later rescan while an operation runs (false: the disks were not read again); a
    // rewritten file with a fault is reported as at the start and leaves the model as it was.
    // Caller holds mutex.
    bool ReloadIfRewritten();
    // Whether the disk-set file was rewritten since it was read. Caller holds mutex.
    bool SourceRewritten() const;
    DWORD DefaultStepDelay() const;
    // Ends every running resynchronisation at its next step and waits until none runs (at most
    // `timeoutMs`). Caller holds `lock` on mutex; it is let go while waiting. True when none runs.
    bool EndResyncs(std::unique_lock<std::mutex>& lock, DWORD timeoutMs);
    // Installs the step hook and returns once no call of an earlier one is running. Caller holds
    // `lock` on mutex; it is let go while waiting.
    void ReplaceHook(std::unique_lock<std::mutex>& lock, NEalControl::PStepHook newHook, void* context);
    // A call of the hook begins (answers its generation) or ends. Caller holds mutex.
    unsigned BeginHookCall();
    void EndHookCall(unsigned generation);
    // One-shot injections; caller holds mutex.
    bool TakeFailure(const std::wstring& operation, long& code, long& extra);
    bool TakeNotice(const std::wstring& notice);
    void ApplyPending();

private:
    CEngineState() = default;
};

// Reports a failure the engine turned into a result code at its boundary: "rovivad: <where>:
// caught <what>" to the debugger and to standard error, as a refused disk set is reported.
void TraceEngineFailure(const char* where, const std::exception& e);

// The built-in disk set in the disk-set format.
extern const wchar_t* const kDefaultDiskSet;
