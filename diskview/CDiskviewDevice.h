#pragma once
#include "CEal.h"
#include "CWorker.h"
#include "DiskCommandMasks.h"
#include "DiskCommandRules.h"
#include "IDiskMapHost.h"
#include "SpaceProgress.h"
#include "tCDevice.h"

#include <atomic>
#include <memory>

// The program's device object: at once a device of the hvdv model (tCDevice), a worker
// (CWorker) and an engine object (CEal) bound to one engine entry. Drive rows and spaces derive
// from it and add their window half.
//
// Operation state: OperationStart/OperationEnd bracket an operation (normally the worker's
// OnBegin/OnEnd, which pass the code the worker was started with). Busy, percent, cancel request and operation code
// are written by worker threads and engine callbacks and read by the user-interface thread, so
// they are atomics; the selected flag is atomic for the same reason.
//
// Lifetime: the object stays in use while its thread is active or its busy flag is set (an
// operation of another thread may hold it busy); owners destroy it only through
// hvdv::CWindowDeleter, which defers the deletion until then.
class CDiskviewDevice : public hvdv::tCDevice, public CWorker, public CEal {
public:
    ~CDiskviewDevice() override;

    // Device operations.
    CString GetName() override;
    hvdv::EDeviceState GetState() override;
    __int64 GetStart() override;
    __int64 GetSize() override;
    bool CheckValidity() override;
    bool Match(hvdv::IDevice* other) override;
    void Rebind(int index) override;
    void GetInfo(hvdv::DeviceInfo& info) override;
    // One mask's answer: CommandAnswers asked once.
    bool IsCommandEnabled(DWORD mask) override;
    // Every mask's answer from facts gathered now, once (busy state, selection, the selected
    // children's answers); the rows and spaces give their own rules.
    virtual hvdv::ChildAnswer CommandAnswers();
    void OperationStart(hvdv::OperationCode code) override;
    void OperationEnd() override;
    bool IsUsable() override;
    __int64 Reserved64() override { return 0; }

    // Worker hooks: the busy state brackets the run.
    void OnBegin() override;
    void OnEnd() override;
    bool IsInUse() const override;
    // The map hears when the worker has let go: its commands can start again from then on.
    std::function<void()> NoticeOnRelease() override;

    // The engine's error report goes to the program's error box.
    void ReportError(EErrorType type, long code, long extra, int* answer) override;
    // The object's operation was stopped for the program's close (IDiskMapHost::IsClosing): a
    // report of it shows no box, and its answer is the one that stops (Cancel, No or Abort where
    // the box has it, else OK). False when the report is to be shown.
    bool AnsweredForClose(int* answer) const;

    bool IsDrive() const { return GetType() >= hvdv::eRawDrive; }
    // The bytes of a sector of the object's disk (512 where the engine gives none): no cluster
    // the dialogs offer is smaller.
    int SectorSize()
    {
        const __int64 sector = GetGeometry(3);
        return sector > 0 ? static_cast<int>(sector) : 512;
    }
    // Busy as the reconciliation sees it: the worker runs or an operation holds the object.
    bool IsBusyNow() const { return IsRunning() || m_busy.load() != 0; }
    // Whether a new operation of the object is refused now: its worker's thread has not let go
    // of it yet (from Start until after OnEnd) or an operation holds it busy. The commands'
    // answers read this same state, so a command they offer is one the object starts.
    bool IsOccupied() const { return IsThreadActive() || m_busy.load() != 0; }
    // Whether the status shows an operation: busy, and not still waiting for the user's answer
    // in the operation's dialog (hvdv::CAwaitingAnswer).
    bool ShowsOperation() const { return IsBusyNow() && m_awaitingAnswer.load() == 0; }
    bool IsAwaitingAnswer() const { return m_awaitingAnswer.load() != 0; }
    // Still waiting for the user's answer: the command's flow goes on, nothing has reached the
    // engine yet (a close kept behind its dialog waits for it).
    bool IsAwaitingUser() const { return AwaitingStage() == hvdv::Awaiting::Answer; }
    hvdv::Awaiting AwaitingStage() const { return static_cast<hvdv::Awaiting>(m_awaitingAnswer.load()); }
    void SetAwaitingAnswer(bool awaiting)
    {
        SetAwaitingStage(awaiting ? hvdv::Awaiting::Answer : hvdv::Awaiting::Nothing);
    }
    void SetAwaitingStage(hvdv::Awaiting stage)
    {
        if (m_awaitingAnswer.exchange(static_cast<int>(stage)) != static_cast<int>(stage))
            OnAwaitingAnswerChanged();
    }

    bool IsSelectedFlag() const { return m_selected.load() != 0; }
    void SetSelectedFlag(bool selected) { m_selected.store(selected ? 1 : 0); }
    bool IsBusyFlag() const { return m_busy.load() != 0; }
    int GetPercent() const { return m_percent.load(); }
    // Progress of an operation: the engine has changed the disks' states by then (a whole-disk
    // operation shows its disk busy), so what the map read of the volumes is read again.
    void SetPercent(int percent);
    bool IsCancelRequested() const { return m_cancel.load() != 0; }
    void SetCancelRequest(bool cancel) { m_cancel.store(cancel ? 1 : 0); }
    // The busy code: what the object shows it is doing. Besides the object's own worker, a
    // volume operation run from another part of the volume marks and clears it on every part.
    hvdv::OperationCode GetOperationCode() const { return static_cast<hvdv::OperationCode>(m_code.load()); }
    void SetOperationCode(hvdv::OperationCode code) { m_code.store(code); }
    // Starts the worker on the code (NULL when it is busy: nothing started). The worker runs the
    // code it was started with, whatever happens meanwhile to the busy code, which another
    // part's volume operation may clear as this worker starts.
    HANDLE StartWith(hvdv::OperationCode code);
    // Whether the wipe that runs has written its first step, which takes for good what it
    // overwrites (a file system, a disk's layout): stopping it then gives nothing back.
    virtual bool WipeHasWritten() const { return false; }
    // The code the worker was last started with; written only by StartWith.
    hvdv::OperationCode StartedCode() const { return static_cast<hvdv::OperationCode>(m_startedCode.load()); }
    int GetRepaintInterval() const { return static_cast<int>(m_repaintThrottle.Interval()); }
    DWORD GetLastRepaintTick() const { return m_repaintThrottle.Last(); }
    void SetLastRepaintTick(DWORD tick) { m_repaintThrottle.SetLast(tick); }
    // Progress callbacks repaint at most once per interval (answers whether this one may).
    bool RepaintDue() { return m_repaintThrottle.Due(::GetTickCount()); }

    // A worker that walks a snapshot of a row's children pins them: a reconciliation on the
    // user-interface thread then parks a vanished child instead of freeing it under the walk.
    void Pin() { ++m_pins; }
    void Unpin() { --m_pins; }

    // The map this row or space sits in: a row is made with it, and hands it to each of its
    // spaces as its reconciliation makes them. Held shared: a worker that outlives the map still
    // reaches it (the host then finds no map). Set on the user-interface thread before any worker
    // of the object starts.
    IDiskMapHost& Host() const
    {
        ASSERT_INVARIANT(m_host != nullptr, "a row is made with its host and hands it to its spaces");
        return *m_host;
    }
    const std::shared_ptr<IDiskMapHost>& SharedHost() const { return m_host; }
    void SetHost(const std::shared_ptr<IDiskMapHost>& host)
    {
        ASSERT_INVARIANT(host != nullptr, "a row or space is given a host, never none");
        if (m_host != host)
            m_host = host;
    }

    // Leaves the busy state without repainting (after a delete, whose window is about to go).
    virtual void ResetOperationState();
    // The status texts changed with the awaiting flag: the window half shows them again.
    virtual void OnAwaitingAnswerChanged() {}

protected:
    CDiskviewDevice(hvdv::EDeviceType kind, int number);

    std::atomic<int> m_selected{0};
    std::atomic<int> m_busy{0};
    std::atomic<int> m_percent{0};
    std::atomic<int> m_cancel{0};
    std::atomic<int> m_code{0};
    std::atomic<int> m_startedCode{0};
    static constexpr DWORD kRepaintIntervalMs = 250;   // between throttled progress repaints
    hvdv::CRepaintThrottle m_repaintThrottle{kRepaintIntervalMs};
    std::atomic<int> m_pins{0};
    std::atomic<int> m_awaitingAnswer{0};
    std::shared_ptr<IDiskMapHost> m_host;

private:
    void ClearBusyFields();
};
