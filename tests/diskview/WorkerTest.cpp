#include "CWorker.h"
#include "CScriptedDialogs.h"
#include "CWorkerGraveyard.h"
#include "CWorkerThreads.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <atomic>
#include <set>
#include <mutex>

namespace {

// A manual-reset event that a test opens to let a hook go on.
class Gate {
public:
    Gate() : m_event(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~Gate() { ::CloseHandle(m_event); }
    void Open() { ::SetEvent(m_event); }
    bool Wait(DWORD ms = 10000) const { return ::WaitForSingleObject(m_event, ms) == WAIT_OBJECT_0; }

private:
    HANDLE m_event;
};

// A worker that records what its hooks saw and can be held inside Run or OnEnd.
class ProbeWorker : public CWorker {
public:
    ~ProbeWorker() override
    {
        if (destroyed)
            *destroyed = true;
    }
    void OnBegin() override
    {
        flagAtBegin = IsRunning();
        ++begins;
        begun.Open();
    }
    void Run() override
    {
        flagInRun = IsRunning();
        ++runs;
        inRun.Open();
        if (holdRun)
            releaseRun.Wait();
        if (loseFlag)
            ::InterlockedExchange(&m_running, 0);
    }
    void OnEnd() override
    {
        flagAtEnd = IsRunning();
        ++ends;
        inEnd.Open();
        if (holdEnd)
            releaseEnd.Wait();
    }

    bool holdRun = false, holdEnd = false, loseFlag = false;
    Gate begun, inRun, releaseRun, inEnd, releaseEnd;
    std::atomic<int> begins{0}, runs{0}, ends{0};
    std::atomic<bool> flagAtBegin{true}, flagInRun{false}, flagAtEnd{true};
    bool* destroyed = nullptr;
};

// The workers' threads while it lives: counts what is made and closed, can refuse to make one,
// and keeps a handle of the last thread made so that a test can wait for it.
class WatchedThreads : public CWorkerThreads {
public:
    ~WatchedThreads() override
    {
        if (lastWatch)
            ::CloseHandle(lastWatch);
    }

    HANDLE CreateSuspended(LPTHREAD_START_ROUTINE routine, LPVOID parameter, DWORD* threadId) override
    {
        ++creates;
        if (failCreate) {
            ::SetLastError(failCreate);
            return nullptr;
        }
        HANDLE thread = CWorkerThreads::CreateSuspended(routine, parameter, threadId);
        std::lock_guard<std::mutex> guard(handleLock);
        if (thread) {
            open.insert(thread);
            // Duplicated while the thread is still suspended: a quick run closes the worker's
            // own handle before Start returns to the test.
            ::DuplicateHandle(::GetCurrentProcess(), thread, ::GetCurrentProcess(), &lastWatch, SYNCHRONIZE,
                              FALSE, 0);
        }
        return thread;
    }
    // Handle values are reused by the system, so a close counts as a second one only when the
    // value is not open at that moment.
    BOOL Close(HANDLE thread) override
    {
        {
            std::lock_guard<std::mutex> guard(handleLock);
            if (open.erase(thread) == 0)
                ++badCloses;
            ++closes;
        }
        return CWorkerThreads::Close(thread);
    }

    // Starts the worker and answers a handle of its thread to wait for (null when none started).
    HANDLE StartAndWatch(CWorker& worker)
    {
        HANDLE thread = worker.Start();
        std::lock_guard<std::mutex> guard(handleLock);
        HANDLE watch = lastWatch;
        lastWatch = nullptr;
        if (!thread && watch) {
            ::CloseHandle(watch);
            watch = nullptr;
        }
        return watch;
    }

    DWORD failCreate = 0;
    std::atomic<int> creates{0};
    std::mutex handleLock;
    std::set<HANDLE> open;
    HANDLE lastWatch = nullptr;
    int closes = 0;
    int badCloses = 0;

private:
    Scoped m_installed{*this};
};

bool WaitAndClose(HANDLE watch)
{
    const bool ended = ::WaitForSingleObject(watch, 10000) == WAIT_OBJECT_0;
    ::CloseHandle(watch);
    return ended;
}

TEST(WorkerTest, NormalRunLeavesNoThreadBehindAndOnEndSeesTheFlagCleared)
{
    WatchedThreads threads;
    ProbeWorker worker;
    worker.holdRun = true;
    HANDLE watch = threads.StartAndWatch(worker);
    ASSERT_NE(nullptr, watch);
    ASSERT_TRUE(worker.inRun.Wait());
    EXPECT_TRUE(worker.IsRunning());
    worker.releaseRun.Open();
    ASSERT_TRUE(WaitAndClose(watch));

    EXPECT_EQ(nullptr, worker.GetThreadHandle());
    EXPECT_EQ(static_cast<DWORD>(-1), worker.GetThreadId());
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_FALSE(worker.IsThreadActive());
    EXPECT_FALSE(worker.flagAtBegin);
    EXPECT_TRUE(worker.flagInRun);
    EXPECT_FALSE(worker.flagAtEnd);
    EXPECT_EQ(1, worker.begins);
    EXPECT_EQ(1, worker.runs);
    EXPECT_EQ(1, worker.ends);
}

// A start while the worker is busy creates no thread, whether the first run is still in Run
// or already in OnEnd (its running flag already cleared).
TEST(WorkerTest, SecondStartIsRefusedUntilTheFirstRunHasCompletelyEnded)
{
    struct Case {
        const char* name;
        bool holdInRun;
    };
    const Case cases[] = {{"during Run", true}, {"during OnEnd", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WatchedThreads threads;
        ProbeWorker worker;
        worker.holdRun = c.holdInRun;
        worker.holdEnd = !c.holdInRun;
        HANDLE watch = threads.StartAndWatch(worker);
        ASSERT_NE(nullptr, watch);
        ASSERT_TRUE(c.holdInRun ? worker.inRun.Wait() : worker.inEnd.Wait());
        EXPECT_EQ(c.holdInRun, worker.IsRunning());

        EXPECT_EQ(nullptr, worker.Start());
        EXPECT_EQ(1, threads.creates);

        worker.releaseRun.Open();
        worker.releaseEnd.Open();
        ASSERT_TRUE(WaitAndClose(watch));
        EXPECT_EQ(1, worker.begins);
        EXPECT_EQ(1, worker.ends);

        // Once the run has ended the worker starts again, and every handle was closed once.
        worker.holdEnd = false;
        HANDLE again = threads.StartAndWatch(worker);
        ASSERT_NE(nullptr, again);
        ASSERT_TRUE(WaitAndClose(again));
        EXPECT_EQ(2, threads.creates);
        EXPECT_EQ(2, threads.closes);
        EXPECT_EQ(0, threads.badCloses);
        EXPECT_TRUE(threads.open.empty());
    }
}

TEST(WorkerTest, TheOwnersEventIsAutoResetAndStartsNotSignalled)
{
    ProbeWorker worker;
    CEvent& event = worker.GetEvent();
    EXPECT_EQ(&event, &worker.GetEvent());
    const HANDLE handle = event;
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), ::WaitForSingleObject(handle, 0));
    event.SetEvent();
    EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), ::WaitForSingleObject(handle, 0));
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), ::WaitForSingleObject(handle, 0));
}

TEST(WorkerTest, ExitCodesOfTheThreadRoutine)
{
    WatchedThreads threads;
    EXPECT_EQ(static_cast<DWORD>(CWorker::kExitNoObject), CWorker::ThreadProc(nullptr));

    {
        SCOPED_TRACE("direct call on an idle worker runs it on the calling thread");
        ProbeWorker worker;
        EXPECT_EQ(static_cast<DWORD>(CWorker::kExitNormal), CWorker::ThreadProc(&worker));
        EXPECT_EQ(1, worker.runs);
        EXPECT_FALSE(worker.IsThreadActive());
        EXPECT_EQ(static_cast<DWORD>(-1), worker.GetThreadId());
    }
    {
        SCOPED_TRACE("a second routine on a running worker ends at once, before OnBegin");
        ProbeWorker worker;
        worker.holdRun = true;
        HANDLE watch = threads.StartAndWatch(worker);
        ASSERT_NE(nullptr, watch);
        ASSERT_TRUE(worker.inRun.Wait());
        EXPECT_EQ(static_cast<DWORD>(CWorker::kExitAlreadyRunning), CWorker::ThreadProc(&worker));
        EXPECT_EQ(1, worker.begins);
        EXPECT_TRUE(worker.IsRunning());
        worker.releaseRun.Open();
        ASSERT_TRUE(WaitAndClose(watch));
        EXPECT_EQ(1, worker.ends);
    }
    {
        SCOPED_TRACE("a lost running flag still ends the run");
        ProbeWorker worker;
        worker.loseFlag = true;
        EXPECT_EQ(static_cast<DWORD>(CWorker::kExitFlagLost), CWorker::ThreadProc(&worker));
        EXPECT_EQ(1, worker.ends);
        EXPECT_FALSE(worker.IsThreadActive());
    }
}

TEST(WorkerTest, FailedThreadCreationIsReportedAndLeavesTheWorkerIdle)
{
    WatchedThreads threads;
    ProbeWorker worker;
    {
        CScriptedDialogs dialogs;
        threads.failCreate = ERROR_NOT_ENOUGH_MEMORY;
        EXPECT_EQ(nullptr, worker.Start());
        EXPECT_EQ(std::vector<DWORD>{ERROR_NOT_ENOUGH_MEMORY}, dialogs.WorkerErrors());
    }
    EXPECT_FALSE(worker.IsThreadActive());
    EXPECT_EQ(0, worker.begins);

    threads.failCreate = 0;
    HANDLE watch = threads.StartAndWatch(worker);
    ASSERT_NE(nullptr, watch);
    ASSERT_TRUE(WaitAndClose(watch));
    EXPECT_EQ(1, worker.runs);
}

// What CoInitializeEx answers on this thread right now (and undoes the probe).
HRESULT ProbeApartment(DWORD model)
{
    const HRESULT hr = ::CoInitializeEx(nullptr, model);
    if (SUCCEEDED(hr))
        ::CoUninitialize();
    return hr;
}

template <typename F>
void OnNewThread(F f)
{
    struct Thunk {
        static DWORD WINAPI Proc(LPVOID p)
        {
            (*static_cast<F*>(p))();
            return 0;
        }
    };
    HANDLE thread = ::CreateThread(nullptr, 0, &Thunk::Proc, &f, 0, nullptr);
    ASSERT_NE(nullptr, thread);
    ::WaitForSingleObject(thread, INFINITE);
    ::CloseHandle(thread);
}

TEST(WorkerTest, ComIsLeftOnlyWhereItWasJoined)
{
    // Built on a single-threaded apartment: joining the multithreaded one fails there, so the
    // worker must not leave the thread's apartment when it goes.
    HRESULT afterWorker = E_FAIL;
    OnNewThread([&] {
        ASSERT_EQ(S_OK, ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        { ProbeWorker worker; }
        afterWorker = ProbeApartment(COINIT_APARTMENTTHREADED);
        ::CoUninitialize();
    });
    EXPECT_EQ(S_FALSE, afterWorker) << "the thread's own apartment was left by the worker";

    // Built on one thread, destroyed on another: the destroying thread's COM stays as it was.
    ProbeWorker* worker = nullptr;
    OnNewThread([&] { worker = new ProbeWorker; });
    HRESULT onDestroyingThread = E_FAIL;
    OnNewThread([&] {
        ASSERT_EQ(S_OK, ::CoInitializeEx(nullptr, COINIT_MULTITHREADED));
        delete worker;
        onDestroyingThread = ProbeApartment(COINIT_MULTITHREADED);
        ::CoUninitialize();
    });
    EXPECT_EQ(S_FALSE, onDestroyingThread) << "the destroying thread's COM was left by the worker";

    // Built and destroyed on the same thread: joined and left, nothing remains.
    HRESULT afterBalanced = E_FAIL;
    OnNewThread([&] {
        { ProbeWorker balanced; }
        afterBalanced = ProbeApartment(COINIT_APARTMENTTHREADED);
    });
    EXPECT_EQ(S_OK, afterBalanced);
}

TEST(WorkerTest, GraveyardFreesABusyWorkerOnlyAfterItsThreadHasEnded)
{
    WatchedThreads threads;
    bool idleDestroyed = false;
    ProbeWorker* idle = new ProbeWorker;
    idle->destroyed = &idleDestroyed;
    CWorkerGraveyard::Bury(idle);
    EXPECT_TRUE(idleDestroyed);

    bool busyDestroyed = false;
    ProbeWorker* busy = new ProbeWorker;
    busy->destroyed = &busyDestroyed;
    busy->holdEnd = true;
    HANDLE watch = threads.StartAndWatch(*busy);
    ASSERT_NE(nullptr, watch);
    ASSERT_TRUE(busy->inEnd.Wait());
    const size_t before = CWorkerGraveyard::Count();
    CWorkerGraveyard::Bury(busy);
    EXPECT_FALSE(busyDestroyed);
    EXPECT_EQ(before + 1, CWorkerGraveyard::Count());
    CWorkerGraveyard::Reap();
    EXPECT_FALSE(busyDestroyed) << "freed while its thread was still in OnEnd";

    busy->releaseEnd.Open();
    EXPECT_EQ(0u, CWorkerGraveyard::Drain(10000));
    EXPECT_TRUE(busyDestroyed);
    EXPECT_TRUE(WaitAndClose(watch));
}

// A worker that sends a message to a window of the waiting thread before it ends.
class SendingWorker : public ProbeWorker {
public:
    void Run() override
    {
        ProbeWorker::Run();
        ::SendMessageW(target, WM_USER, 0, 0);
    }
    HWND target = nullptr;
};

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER) {
        ++*reinterpret_cast<int*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

TEST(WorkerTest, DrainHandlesWhatWorkersSendWhileItWaits)
{
    WNDCLASSW cls = {};
    cls.lpfnWndProc = &CountingProc;
    cls.hInstance = ::GetModuleHandleW(nullptr);
    cls.lpszClassName = L"GraveyardDrainTarget";
    ::RegisterClassW(&cls);
    HWND window = ::CreateWindowW(cls.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, cls.hInstance, nullptr);
    ASSERT_NE(nullptr, window);
    int received = 0;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&received));

    bool destroyed = false;
    SendingWorker* worker = new SendingWorker;
    worker->target = window;
    worker->destroyed = &destroyed;
    worker->holdRun = true;
    ASSERT_NE(nullptr, worker->Start());
    ASSERT_TRUE(worker->inRun.Wait());
    CWorkerGraveyard::Bury(worker);
    worker->releaseRun.Open();

    EXPECT_EQ(0u, CWorkerGraveyard::Drain(10000));
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(1, received);
    ::DestroyWindow(window);
}

} // namespace

#include "CExclusiveLock.h"

namespace {

// The row lock: a second thread that wants it waits until the holder's scope ends.
TEST(ExclusiveLockTest, HoldsTheSectionForItsScope)
{
    CCriticalSection section;
    std::atomic<int> order{0};
    int otherSaw = -1;
    HANDLE tryLock = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    struct Other {
        CCriticalSection* section;
        std::atomic<int>* order;
        int* saw;
        HANDLE go;
        static DWORD WINAPI Proc(LPVOID p)
        {
            Other* self = static_cast<Other*>(p);
            ::WaitForSingleObject(self->go, INFINITE);
            hvdv::CExclusiveLock lock(self->section);
            *self->saw = self->order->load();
            return 0;
        }
    } other{&section, &order, &otherSaw, tryLock};
    HANDLE thread = nullptr;
    {
        hvdv::CExclusiveLock lock(&section);
        thread = ::CreateThread(nullptr, 0, &Other::Proc, &other, 0, nullptr);
        ASSERT_NE(nullptr, thread);
        ::SetEvent(tryLock);
        // The other thread cannot get in while this scope holds the section.
        EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), ::WaitForSingleObject(thread, 200));
        order = 1;
    }
    EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), ::WaitForSingleObject(thread, 10000));
    EXPECT_EQ(1, otherSaw);
    ::CloseHandle(thread);
    ::CloseHandle(tryLock);
}

} // namespace
