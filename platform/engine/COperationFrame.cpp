/*
 * Runs one engine operation as phases sharing one fault: the constructor logs the call and takes
 * any failure injected for its name, Locked and Settle run phases on the model under the engine
 * mutex, Steps runs steps outside it, and Finish frees the busy marks and reports the fault. Once
 * a fault is set, Locked and Steps do nothing.
 */
#include "COperationFrame.h"

using namespace hvdv;

void COperationFrame::CBusyMarks::Release()
{
    // No mark means Count never raised operationsRunning, so nothing is lowered.
    if (m_entries.empty() && m_disks.empty()) return;
    std::lock_guard<std::mutex> lock(EngineState().mutex);
    // Each mark this operation took goes, and only that one: another operation that holds
    // the same entry or disk keeps it busy.
    auto& entries = EngineState().busyEntries;
    for (DWORD id : m_entries)
        if (auto it = entries.find(id); it != entries.end())
            entries.erase(it);
    auto& disks = EngineState().busyDisks;
    for (DWORD id : m_disks) {
        if (auto it = disks.find(id); it != disks.end())
            disks.erase(it);
        // Only the last holder's release turns a busy disk healthy again; a disk in any other
        // state keeps it.
        if (disks.count(id))
            continue;
        if (SDisk* d = EngineState().model.DiskById(id))
            if (d->state == eStateBusy) d->state = eStateHealthy;
    }
    --EngineState().counters.operationsRunning;
    m_entries.clear();
    m_disks.clear();
}

void COperationFrame::CBusyMarks::Entry(DWORD id)
{
    Count();
    m_entries.push_back(id);
    EngineState().busyEntries.insert(id);
}

void COperationFrame::CBusyMarks::Volume(CDiskSet& model, const SEntry& entry)
{
    if (const SVolume* v = model.VolumeOf(entry))
        for (DWORD id : v->parts)
            Entry(id);
    else
        Entry(entry.id);
}

void COperationFrame::CBusyMarks::Disk(DWORD id)
{
    Count();
    m_disks.push_back(id);
    EngineState().busyDisks.insert(id);
}

void COperationFrame::CBusyMarks::Count()
{
    // Only the first mark counts the operation, matching the single decrement in Release: two
    // entries and a disk add one.
    if (m_entries.empty() && m_disks.empty()) ++EngineState().counters.operationsRunning;
}

COperationFrame::COperationFrame(CEal& self, const wchar_t* name, const std::wstring& arguments)
    : m_self(self), m_name(name)
{
    std::lock_guard<std::mutex> lock(EngineState().mutex);
    EngineState().LogCall({name, arguments, DescribeBinding(SEalAccess::Data(self)), GetCurrentThreadId()});
    long code = 0, extra = 0;
    if (EngineState().TakeFailure(name, code, extra)) m_fault = SFault(code, extra);
}

void COperationFrame::Locked(const std::function<SFault(CDiskSet&, STarget&)>& phase)
{
    if (m_fault) return;
    try {
        std::lock_guard<std::mutex> lock(EngineState().mutex);
        STarget target = Resolve(EngineState().model, SEalAccess::Data(m_self));
        // The target is resolved again for each phase, as the mutex is let go between phases.
        m_fault = phase(EngineState().model, target);
    } catch (const std::exception& e) {
        TraceEngineFailure(__func__, e);
        m_fault = SFault(CEal::eFailed, ERROR_NOT_ENOUGH_MEMORY);
    }
}

void COperationFrame::Settle(const std::function<SFault(CDiskSet&, STarget&)>& phase)
{
    // The phase runs even after a fault, but a fault it raises gives way to the earlier one.
    const SFault earlier = m_fault;
    m_fault = SFault();
    Locked(phase);
    if (earlier)
        m_fault = earlier;
}

void COperationFrame::Steps(int steps, const std::function<bool(int)>& step, int first, int total)
{
    if (m_fault) return;
    try {
        // A total of zero makes `steps` the whole count.
        m_fault = RunSteps(m_name, steps, first, total ? total : steps, step);
    } catch (const std::exception& e) {
        TraceEngineFailure(__func__, e);
        m_fault = SFault(CEal::eFailed, ERROR_NOT_ENOUGH_MEMORY);
    }
}

void COperationFrame::Fail(SFault fault)
{
    // The first fault stays.
    if (!m_fault) m_fault = fault;
}

void COperationFrame::Forgive(long code)
{
    if (m_fault.code == code) m_fault = SFault();
}

int COperationFrame::Finish()
{
    // The entries are free again before anyone reads the error.
    busy.Release();
    if (!m_fault) return 1;
    int answer = MB_OK;
    m_self.ReportError(CEal::eResult, m_fault.code, m_fault.extra, &answer);
    return 0;
}
