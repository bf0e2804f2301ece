#include "CWorker.h"

#include "CDiskMapDialogs.h"
#include "CWorkerThreads.h"

#include <objbase.h>

namespace {

HANDLE ThreadEndedHandle()
{
    static const HANDLE ended = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    return ended;
}

template <typename F>
void Guarded(F&& f)
{
    // An exception must not leave the thread routine; what the overriding hooks did not
    // report themselves goes to the trace.
    try {
        f();
    } catch (...) {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
}

} // namespace

CWorker::CWorker()
    : m_comInit(::CoInitializeEx(nullptr, COINIT_MULTITHREADED)),
      m_comThread(::GetCurrentThreadId())
{
    ThreadEndedHandle();
}

// The thread handle is closed by the thread that owns it; an idle worker holds none, and a
// worker whose thread is active must not be destroyed (see CWorkerGraveyard).
CWorker::~CWorker()
{
    delete m_event;
    m_threadId = static_cast<DWORD>(-1);
    if (SUCCEEDED(m_comInit) && ::GetCurrentThreadId() == m_comThread)
        ::CoUninitialize();
}

CEvent& CWorker::GetEvent()
{
    if (!m_event) {
        CEvent* created = new CEvent(FALSE, FALSE);
        if (::InterlockedCompareExchangePointer(reinterpret_cast<PVOID volatile*>(&m_event), created, nullptr) != nullptr)
            delete created;
    }
    return *m_event;
}

void CWorker::OnBegin() {}
void CWorker::OnEnd() {}
void CWorker::Run() {}

HANDLE CWorker::ThreadEndedEvent() { return ThreadEndedHandle(); }

HANDLE CWorker::Start()
{
    if (IsRunning() || ::InterlockedCompareExchange(&m_claimed, 1, 0) != 0)
        return nullptr;
    DWORD id = 0;
    // Created suspended so that handle and id are stored before the thread can look at them.
    HANDLE thread = CWorkerThreads::Current().CreateSuspended(&CWorker::ThreadProc, this, &id);
    if (!thread) {
        const DWORD error = ::GetLastError();
        ::InterlockedExchange(&m_claimed, 0);
        hvdv::CDiskMapDialogs::Current().ShowWorkerError(error);
        return nullptr;
    }
    ::InterlockedExchangePointer(&m_hThread, thread);
    ::InterlockedExchange(reinterpret_cast<volatile LONG*>(&m_threadId), static_cast<LONG>(id));
    ::ResumeThread(thread);
    return thread;
}

DWORD WINAPI CWorker::ThreadProc(LPVOID param)
{
    CWorker* worker = static_cast<CWorker*>(param);
    if (!worker)
        return kExitNoObject;
    return worker->RunOnThisThread();
}

DWORD CWorker::RunOnThisThread()
{
    const DWORD self = ::GetCurrentThreadId();
    // The guard comes first: a thread that does not own the worker must not run OnBegin, which
    // would reset the state of the run in progress.
    if (::InterlockedCompareExchange(&m_claimed, 1, 0) == 0) {
        // Called directly on an idle worker: this thread owns the run; there is no handle.
        ::InterlockedExchange(reinterpret_cast<volatile LONG*>(&m_threadId), static_cast<LONG>(self));
    } else if (static_cast<DWORD>(::InterlockedCompareExchange(reinterpret_cast<volatile LONG*>(&m_threadId), 0, 0)) != self) {
        return kExitAlreadyRunning;
    }

    Guarded([this] { OnBegin(); });
    DWORD code = kExitNormal;
    if (::InterlockedCompareExchange(&m_running, 1, 0) != 0) {
        code = kExitAlreadyRunning;
    } else {
        Guarded([this] { Run(); });
        if (::InterlockedCompareExchange(&m_running, 0, 1) != 1)
            code = kExitFlagLost;
    }
    // OnEnd runs on every path that ran OnBegin, so the object never stays marked busy.
    Guarded([this] { OnEnd(); });
    std::function<void()> notice;
    Guarded([this, &notice] { notice = NoticeOnRelease(); });

    HANDLE thread = static_cast<HANDLE>(::InterlockedExchangePointer(&m_hThread, nullptr));
    ::InterlockedExchange(reinterpret_cast<volatile LONG*>(&m_threadId), -1);
    if (thread)
        CWorkerThreads::Current().Close(thread);
    ReleaseClaim();
    if (notice)
        Guarded(notice);
    return code;
}

// The last touch of the object on the worker thread: from here on it may be freed.
void CWorker::ReleaseClaim()
{
    const HANDLE ended = ThreadEndedHandle();
    ::InterlockedExchange(&m_claimed, 0);
    ::SetEvent(ended);
}
