// COperationFrame: the frame of one CEal operation inside rovivad.dll. It logs the call, takes
// a one-shot injected failure, runs the phases (checks and changes under the engine lock, the
// steps without it), keeps the entries and disks the operation marks busy, and reports the
// first fault through the object's ReportError once, after the marks are released.
// Lives on the stack of the thread that runs the operation; not copyable.
#pragma once

#include "OperationRules.h"

#include <vector>

class COperationFrame {
public:
    // Marks entries and disks busy until released (at the latest when the frame ends).
    class CBusyMarks {
    public:
        CBusyMarks() = default;
        CBusyMarks(const CBusyMarks&) = delete;
        CBusyMarks& operator=(const CBusyMarks&) = delete;
        ~CBusyMarks() { Release(); }
        // Takes the engine lock.
        void Release();
        // The caller holds the engine lock.
        void Entry(DWORD id);
        // Every part of the entry's volume (a partition: the entry itself): an operation on a
        // volume holds all of it, whichever part it was started on.
        void Volume(CDiskSet& model, const SEntry& entry);
        void Disk(DWORD id);

    private:
        void Count();
        std::vector<DWORD> m_entries;
        std::vector<DWORD> m_disks;
    };

    COperationFrame(CEal& self, const wchar_t* name, const std::wstring& arguments);
    COperationFrame(const COperationFrame&) = delete;
    COperationFrame& operator=(const COperationFrame&) = delete;

    // Runs a phase under the engine lock unless an earlier one failed.
    void Locked(const std::function<SFault(CDiskSet&, STarget&)>& phase);
    // Runs a phase under the engine lock even after a failure or a stop: what the steps already
    // wrote to a disk stays written (a stopped wipe). The first fault is the one reported.
    void Settle(const std::function<SFault(CDiskSet&, STarget&)>& phase);
    // Runs steps without the lock unless an earlier phase failed (see RunSteps).
    void Steps(int steps, const std::function<bool(int)>& step, int first = 0, int total = 0);
    void Fail(SFault fault);
    bool Failed() const { return (bool)m_fault; }
    // Takes back a fault of this code (a stop that does not undo the work).
    void Forgive(long code);
    // Releases the marks, reports the fault if any; 1 on success, else 0.
    int Finish();

    CBusyMarks busy;

private:
    CEal& m_self;
    const wchar_t* m_name;
    SFault m_fault;
};
