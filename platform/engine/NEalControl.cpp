/*
 * Test controls over the single CEngineState instance. Each function holds the state's mutex for
 * its whole body, so every change or read is atomic with respect to engine calls. Queueing only
 * appends to pending; nothing here applies the changes. Counter resets keep the running-operation
 * and running-format counts, since those describe work still in progress.
 */
#include "NEalControl.h"

#include "CDiskSetParser.h"
#include "CEngineState.h"

#include <chrono>

namespace {
CEngineState& State() { return CEngineState::Instance(); }
}

int NEalControl::LoadDiskSet(const wchar_t* text, std::wstring* error)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    // A null text loads as the empty string. loadError is read under the same lock, so it belongs
    // to this load.
    bool ok = State().LoadText(text ? text : L"");
    if (error) *error = State().loadError;
    return ok ? 1 : 0;
}

std::wstring NEalControl::LastLoadError()
{
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().loadError;
}

std::wstring NEalControl::DefaultDiskSet() { return kDefaultDiskSet; }

void NEalControl::SetStepDelay(DWORD ms)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    State().stepDelayMs = ms;
}

void NEalControl::SetStepHook(PStepHook hook, void* context)
{
    std::unique_lock<std::mutex> lock(State().mutex);
    // ReplaceHook takes the held lock itself, as it has to wait until no call of the earlier hook
    // is running.
    State().ReplaceHook(lock, hook, context);
}

void NEalControl::InjectFailure(const wchar_t* operation, long code, long extra)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    // Keyed by name: a second injection for the same operation replaces the first. A null name is
    // ignored.
    if (operation) State().failures[operation] = {code, extra};
}

void NEalControl::InjectNotice(const wchar_t* notice)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    // A set, so injecting the same notice twice keeps it once.
    if (notice) State().notices.insert(notice);
}

int NEalControl::QueueDiskArrival(const wchar_t* diskSetText, std::wstring* error)
{
    SExternalChange change;
    change.kind = SExternalChange::eArrival;
    std::wstring message;
    // Parsed before the lock is taken; a refused text queues nothing and leaves the state
    // unchanged.
    if (!CDiskSetParser::Parse(diskSetText ? diskSetText : L"", change.arrival, message)) {
        if (error) *error = message;
        return 0;
    }
    std::lock_guard<std::mutex> lock(State().mutex);
    State().pending.push_back(change);
    return 1;
}

void NEalControl::QueueDiskRemoval(int driveNumber)
{
    SExternalChange change;
    change.kind = SExternalChange::eRemoval;
    change.driveNumber = driveNumber;
    std::lock_guard<std::mutex> lock(State().mutex);
    State().pending.push_back(change);
}

void NEalControl::QueueDriveState(int driveNumber, int state, int driveState)
{
    SExternalChange change;
    change.kind = SExternalChange::eState;
    change.driveNumber = driveNumber;
    change.state = state;
    change.driveState = driveState;
    std::lock_guard<std::mutex> lock(State().mutex);
    State().pending.push_back(change);
}

int NEalControl::WaitForResyncs(DWORD timeoutMs)
{
    std::unique_lock<std::mutex> lock(State().mutex);
    CEngineState& s = State();
    // wait_for with a predicate returns the predicate's last value, so 1 means no resync runs. A
    // timeout of 0 only checks.
    return s.resyncIdle.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&s] { return s.resyncsRunning == 0; })
        ? 1
        : 0;
}

NEalControl::SCounters NEalControl::Counters()
{
    std::lock_guard<std::mutex> lock(State().mutex);
    SCounters c = State().counters;
    // Derived from the size of the reserved set rather than kept in counters.
    c.reservedLetters = (int)State().reserved.size();
    return c;
}

void NEalControl::ResetCounters()
{
    std::lock_guard<std::mutex> lock(State().mutex);
    int running = State().counters.operationsRunning, formats = State().counters.formatsRunning;
    State().counters = SCounters();
    State().counters.operationsRunning = running;
    State().counters.formatsRunning = formats;
}

std::vector<NEalControl::SCall> NEalControl::CallLog()
{
    std::lock_guard<std::mutex> lock(State().mutex);
    return std::vector<NEalControl::SCall>(State().log.begin(), State().log.end());
}

void NEalControl::ClearCallLog()
{
    std::lock_guard<std::mutex> lock(State().mutex);
    State().log.clear();
}

void NEalControl::Reset()
{
    std::unique_lock<std::mutex> lock(State().mutex);
    CEngineState& s = State();
    // The hook is dropped first. EndResyncs then waits with INFINITE for every resync to end,
    // under the same unique_lock.
    s.ReplaceHook(lock, nullptr, nullptr);
    s.EndResyncs(lock, INFINITE);
    // The copies they were bringing up to date stay out of date, none of them resynchronising,
    // and none of them whole.
    for (auto& v : s.model.volumes) {
        for (const auto& resync : v.second.resyncs)
            v.second.incomplete.insert(resync.first);
        v.second.resyncs.clear();
    }
    s.failures.clear();
    s.notices.clear();
    s.pending.clear();
    s.log.clear();
    s.reserved.clear();
    // The step delay goes back to the state's default, not to 0.
    s.stepDelayMs = s.DefaultStepDelay();
    int running = s.counters.operationsRunning, formats = s.counters.formatsRunning;
    s.counters = SCounters();
    s.counters.operationsRunning = running;
    s.counters.formatsRunning = formats;
}
