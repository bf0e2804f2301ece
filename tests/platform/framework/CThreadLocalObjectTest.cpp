/*
 * Checks per-thread objects. Each thread that asks for its object gets its own, made on first
 * request and destroyed when the thread exits, while a thread that never asks makes none. A global
 * counter records constructions. Each worker hands its object a pointer to its own end counter, so
 * destruction at thread exit is visible after the join. The last test checks that the framework
 * thread state is also separate per thread.
 */
#include "Framework.h"

#include <gtest/gtest.h>

namespace {

// Objects are made by the thread-local factory, which passes nothing to them: the count of
// objects made can only be kept here. The end of an object is counted by whoever hands it a
// counter after first use.
LONG g_nCreated = 0;

class CCountedState : public CNoTrackObject
{
public:
    // Interlocked because objects are made on several threads at once.
    CCountedState() { InterlockedIncrement(&g_nCreated); }
    ~CCountedState() override
    {
        if (m_pnEnded != nullptr)
            InterlockedIncrement(m_pnEnded);
    }
    int m_nValue = 0;
    LONG* m_pnEnded = nullptr;
};

CThreadLocal<CCountedState> g_countedState;

struct ThreadResult
{
    CCountedState* pFirst = nullptr;
    CCountedState* pSecond = nullptr;
    // Starts non-null, so finding nullptr later proves GetDataNA ran and reported no object.
    CCountedState* pBeforeUse = reinterpret_cast<CCountedState*>(1);
    int nValue = 0;
    LONG nEnded = 0;  // times the thread's object was destroyed
};

DWORD WINAPI UseState(LPVOID p)
{
    auto* result = static_cast<ThreadResult*>(p);
    // Read before any use; it must not create the object.
    result->pBeforeUse = g_countedState.GetDataNA();
    result->pFirst = g_countedState.GetData();
    result->nValue = result->pFirst->m_nValue;
    result->pFirst->m_nValue = 5;
    // Set after first use; the destructor then counts into this thread's result, which outlives
    // the thread.
    result->pFirst->m_pnEnded = &result->nEnded;
    // The conversion must return the same object GetData returned.
    result->pSecond = g_countedState;
    return 0;
}

DWORD WINAPI DoNothing(LPVOID)
{
    return 0;
}

DWORD WINAPI GetThreadState(LPVOID p)
{
    *static_cast<_AFX_THREAD_STATE**>(p) = AfxGetThreadState();
    return 0;
}

TEST(CThreadLocal, EachRawThreadGetsItsOwnObjectFreedAtExit)
{
    CCountedState* pMain = g_countedState.GetData();
    pMain->m_nValue = 42;
    // Taken after the main thread's object exists, so only the two workers' objects are counted.
    LONG nCreatedBefore = g_nCreated;

    ThreadResult results[2];
    HANDLE hThreads[2];
    for (int n = 0; n < 2; ++n)
    {
        hThreads[n] = ::CreateThread(nullptr, 0, &UseState, &results[n], 0, nullptr);
        ASSERT_NE(nullptr, hThreads[n]);
    }
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForMultipleObjects(2, hThreads, TRUE, 10000));
    ::CloseHandle(hThreads[0]);
    ::CloseHandle(hThreads[1]);

    for (const ThreadResult& r : results)
    {
        EXPECT_EQ(nullptr, r.pBeforeUse);
        ASSERT_NE(nullptr, r.pFirst);
        EXPECT_EQ(r.pFirst, r.pSecond);
        EXPECT_NE(pMain, r.pFirst);
        EXPECT_EQ(0, r.nValue);
        // Each worker's object was destroyed exactly once by the time its thread handle signalled.
        EXPECT_EQ(1, r.nEnded);
    }
    EXPECT_EQ(nCreatedBefore + 2, g_nCreated);
    EXPECT_EQ(pMain, g_countedState.GetData());
    // The workers wrote 5 into their own objects; the main thread's 42 stays.
    EXPECT_EQ(42, g_countedState->m_nValue);
}

TEST(CThreadLocal, UnusedThreadCreatesNothing)
{
    LONG nCreatedBefore = g_nCreated;
    HANDLE hThread = ::CreateThread(nullptr, 0, &DoNothing, nullptr, 0, nullptr);
    ASSERT_NE(nullptr, hThread);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hThread, 10000));
    ::CloseHandle(hThread);
    EXPECT_EQ(nCreatedBefore, g_nCreated);
}

TEST(CThreadLocal, ThreadStateIsPerThread)
{
    _AFX_THREAD_STATE* pMain = AfxGetThreadState();
    _AFX_THREAD_STATE* pOther = nullptr;
    HANDLE hThread = ::CreateThread(nullptr, 0, &GetThreadState, &pOther, 0, nullptr);
    ASSERT_NE(nullptr, hThread);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hThread, 10000));
    ::CloseHandle(hThread);
    EXPECT_NE(nullptr, pOther);
    EXPECT_NE(pMain, pOther);
    EXPECT_EQ(pMain, AfxGetThreadState());
}

} // namespace
