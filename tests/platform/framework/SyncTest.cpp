#include "Framework.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// Runs a function on a raw CreateThread thread and waits for it to finish.
template <class TBody>
void RunOnThread(TBody body)
{
    struct Start
    {
        static DWORD WINAPI Proc(LPVOID p)
        {
            (*static_cast<TBody*>(p))();
            return 0;
        }
    };
    HANDLE hThread = ::CreateThread(nullptr, 0, &Start::Proc, &body, 0, nullptr);
    ASSERT_NE(nullptr, hThread);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hThread, 10000));
    ::CloseHandle(hThread);
}

struct SharedLock
{
    CCriticalSection section;
    CSingleLock lock{&section};
};

TEST(CSingleLock, AcquiredStateIsVisibleFromAnotherThread)
{
    SharedLock shared;
    BOOL bSeenUnlocked = TRUE;
    BOOL bSeenLocked = FALSE;
    BOOL bSeenReleased = TRUE;

    RunOnThread([&] { bSeenUnlocked = shared.lock.IsLocked(); });
    ASSERT_TRUE(shared.lock.Lock());
    RunOnThread([&] { bSeenLocked = shared.lock.IsLocked(); });
    ASSERT_TRUE(shared.lock.Unlock());
    RunOnThread([&] { bSeenReleased = shared.lock.IsLocked(); });

    EXPECT_FALSE(bSeenUnlocked);
    EXPECT_TRUE(bSeenLocked);
    EXPECT_FALSE(bSeenReleased);
}

TEST(CSingleLock, SectionHeldByOtherThreadIsNotTaken)
{
    SharedLock shared;
    CEvent heldEvent(FALSE, TRUE);
    CEvent releaseEvent(FALSE, TRUE);
    struct Holder
    {
        SharedLock* pShared;
        CEvent* pHeld;
        CEvent* pRelease;
        static DWORD WINAPI Proc(LPVOID p)
        {
            auto* self = static_cast<Holder*>(p);
            CSingleLock lock(&self->pShared->section, TRUE);
            self->pHeld->SetEvent();
            ::WaitForSingleObject(*self->pRelease, INFINITE);
            return 0;
        }
    } holder{&shared, &heldEvent, &releaseEvent};
    HANDLE hThread = ::CreateThread(nullptr, 0, &Holder::Proc, &holder, 0, nullptr);
    ASSERT_NE(nullptr, hThread);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(heldEvent, 10000));

    EXPECT_FALSE(shared.section.Lock(0));
    EXPECT_FALSE(shared.lock.IsLocked());

    releaseEvent.SetEvent();
    ::WaitForSingleObject(hThread, 10000);
    ::CloseHandle(hThread);
    EXPECT_TRUE(shared.lock.Lock());
    EXPECT_TRUE(shared.lock.IsLocked());
}

// Several threads share one lock object and take it only by attempts that do not wait. A
// thread that takes the section just as another releases it keeps its acquired state, so its
// own release leaves the section: when every thread is done, the section is free.
TEST(CSingleLock, SharedByThreadsThatTryItIsFreeWhenTheyAreDone)
{
    SharedLock shared;
    const int kThreads = 4;
    const int kTakes = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&shared] {
            // A section left held for good would keep the others trying: they give up in time.
            const DWORD start = ::GetTickCount();
            for (int taken = 0; taken < kTakes && ::GetTickCount() - start < 10000;) {
                if (shared.lock.Lock(0)) {
                    ++taken;
                    shared.lock.Unlock();
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(shared.lock.IsLocked());
    BOOL bFree = FALSE;
    RunOnThread([&] {
        bFree = shared.section.Lock(0);
        if (bFree)
            shared.section.Unlock();
    });
    EXPECT_TRUE(bFree);
}

TEST(CSingleLock, DestructorReleasesThroughBasePointer)
{
    CCriticalSection section;
    CSyncObject* pObject = &section;
    {
        CSingleLock lock(pObject, TRUE);
        EXPECT_TRUE(lock.IsLocked());
    }
    BOOL bTakenElsewhere = FALSE;
    RunOnThread([&] {
        bTakenElsewhere = section.Lock(0);
        if (bTakenElsewhere)
            section.Unlock();
    });
    EXPECT_TRUE(bTakenElsewhere);
}

TEST(CEvent, AutoAndManualReset)
{
    struct Case
    {
        BOOL bManualReset;
        BOOL bInitiallySet;
        DWORD firstWait;
        DWORD secondWait;
    };
    static const Case cases[] = {
        {FALSE, FALSE, WAIT_TIMEOUT, WAIT_TIMEOUT},
        {FALSE, TRUE, WAIT_OBJECT_0, WAIT_TIMEOUT},
        {TRUE, FALSE, WAIT_TIMEOUT, WAIT_TIMEOUT},
        {TRUE, TRUE, WAIT_OBJECT_0, WAIT_OBJECT_0},
    };
    for (const Case& c : cases)
    {
        CEvent event(c.bInitiallySet, c.bManualReset);
        EXPECT_EQ(c.firstWait, ::WaitForSingleObject(event, 0)) << c.bManualReset << c.bInitiallySet;
        EXPECT_EQ(c.secondWait, ::WaitForSingleObject(event, 0)) << c.bManualReset << c.bInitiallySet;
    }

    CEvent autoEvent;
    autoEvent.SetEvent();
    CSingleLock lock(&autoEvent);
    EXPECT_TRUE(lock.Lock(0));
    EXPECT_FALSE(autoEvent.Lock(0));

    CEvent manualEvent(FALSE, TRUE);
    manualEvent.SetEvent();
    EXPECT_TRUE(manualEvent.Lock(0));
    EXPECT_TRUE(manualEvent.Lock(0));
    manualEvent.ResetEvent();
    EXPECT_FALSE(manualEvent.Lock(0));
}

} // namespace

TEST(CriticalSectionTest, KnowsWhetherTheCallingThreadHoldsIt)
{
    CCriticalSection section;
    EXPECT_FALSE(section.IsHeldByCurrentThread());
    ASSERT_TRUE(section.Lock());
    EXPECT_TRUE(section.IsHeldByCurrentThread());
    BOOL heldElsewhere = TRUE;
    std::thread other([&section, &heldElsewhere] { heldElsewhere = section.IsHeldByCurrentThread(); });
    other.join();
    EXPECT_FALSE(heldElsewhere);
    section.Unlock();
    EXPECT_FALSE(section.IsHeldByCurrentThread());
}
