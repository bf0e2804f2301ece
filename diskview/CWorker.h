#pragma once
#include "Framework.h"

#include <functional>

// A worker-thread object: starts one thread at a time that runs OnBegin, Run and OnEnd on the
// object. Every drive row, every space, the disk view and the engine starter inherit it.
//
// Threads: Start is called on the owner's thread (normally the user-interface thread); OnBegin,
// Run and OnEnd run on the worker thread. The running flag is 1 from just before Run until just
// after it, so OnBegin and OnEnd both see it at 0. A new Start is refused until the thread has
// let go of the object (IsThreadActive), which is after OnEnd: owners that offer a new operation
// read that, not IsRunning(), and hear of the release through NoticeOnRelease.
//
// Invariants:
//  - At most one thread per object. Start claims the object before it creates the thread and the
//    thread gives the claim back as its very last touch of the object, after OnEnd and after
//    closing its handle; a Start while a run is still ending is refused like one during Run.
//  - The thread handle is stored before the thread runs and closed exactly once, by the thread
//    that owns it.
//  - COM (multithreaded) is joined on the constructing thread and left in the destructor only
//    when the join succeeded there and the destructor runs on that same thread.
//  - An object must not be destroyed while IsInUse(): owners hand such objects to
//    CWorkerGraveyard, which frees them once their thread has ended.
class CWorker {
public:
    // Exit codes of the thread routine.
    enum { kExitNormal = 0, kExitNoObject = 1, kExitAlreadyRunning = 2, kExitFlagLost = 3 };

    CWorker();
    virtual ~CWorker();
    virtual void OnBegin();
    virtual void OnEnd();
    virtual void Run();

    // Starts the thread; answers its handle, or NULL when the worker is busy (nothing started)
    // or the thread could not be created (the error has then been reported).
    HANDLE Start();

    bool IsRunning() const { return ::InterlockedCompareExchange(const_cast<LONG*>(&m_running), 0, 0) != 0; }
    // True from Start until the thread has completely finished with the object.
    bool IsThreadActive() const { return ::InterlockedCompareExchange(const_cast<LONG*>(&m_claimed), 0, 0) != 0; }
    // True while the object must be kept alive; derived objects add their own busy state.
    virtual bool IsInUse() const { return IsThreadActive(); }

    HANDLE GetThreadHandle() const { return m_hThread; }
    DWORD GetThreadId() const { return m_threadId; }
    // The owner's auto-reset event, created not signalled on first use: reconciliation builds
    // and throws away a candidate object per engine entry, and a kernel event for each of them
    // would cost more than the rest of the candidate.
    CEvent& GetEvent();

    // The thread routine. Also callable directly (on any thread) on an idle worker.
    static DWORD WINAPI ThreadProc(LPVOID param);

    // A failed thread start is reported through the installed dialogs (ShowWorkerError). Threads
    // are made and closed through CWorkerThreads.

    // Signalled each time some worker thread has finished with its object.
    static HANDLE ThreadEndedEvent();

    CWorker(const CWorker&) = delete;
    CWorker& operator=(const CWorker&) = delete;

protected:
    // Asked on the worker thread just before it lets go of the object; what it answers is called
    // right after, when the object may already be freed, so it must hold nothing of the object.
    // An owner whose windows show whether a new operation can start tells them from there.
    virtual std::function<void()> NoticeOnRelease() { return nullptr; }

    CEvent* volatile m_event = nullptr;  // see GetEvent
    HANDLE m_hThread = nullptr;          // null when none
    DWORD m_threadId = static_cast<DWORD>(-1);  // -1 when none
    volatile LONG m_running = 0;         // changed only by interlocked operations on the worker thread

private:
    DWORD RunOnThisThread();
    void ReleaseClaim();

    volatile LONG m_claimed = 0;         // 1 from Start (or a direct call) until the thread is done
    HRESULT m_comInit;
    DWORD m_comThread;
};
