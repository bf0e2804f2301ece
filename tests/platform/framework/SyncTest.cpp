/*
 * Tests the framework's synchronization wrappers: a CSingleLock over a CCriticalSection seen from
 * several threads, a lock object taken by one thread while another releases it, release through a
 * base pointer, CEvent auto and manual reset, and per-thread ownership of a section. RunOnThread
 * runs a lambda on a raw thread and blocks until it ends, so the lambdas can capture locals by
 * reference. SharedLock pairs one section with one CSingleLock object that several threads
 * consult, so its IsLocked state is shared between them.
 */
#include "Framework.h"

#include <gtest/gtest.h>
#include <functional>
#include <thread>

namespace {

// Runs a function on a raw CreateThread thread and waits for it to finish.
template <class TBody>
void RunOnThread(TBody body)
{
    struct Start
    {
        // Casts the parameter back to the caller's body object, which stays alive because
        // RunOnThread waits for the thread before returning.
        static DWORD WINAPI Proc(LPVOID p)
        {
            (*static_cast<TBody*>(p))();
            return 0;
        }
    };
    HANDLE hThread = ::CreateThread(nullptr, 0, &Start::Proc, &body, 0, nullptr);
    // ASSERT_NE returns from this void function on failure, so no wait or CloseHandle runs on a
    // null handle.
    ASSERT_NE(nullptr, hThread);
    // The wait is bounded at 10 seconds so a deadlocked body fails the test instead of hanging it.
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hThread, 10000));
    ::CloseHandle(hThread);
}

struct SharedLock
{
    CCriticalSection section;
    // Constructed without acquiring, so the object starts unlocked until a thread calls Lock on
    // it.
    CSingleLock lock{&section};
};

TEST(CSingleLock, AcquiredStateIsVisibleFromAnotherThread)
{
    SharedLock shared;
    BOOL bSeenUnlocked = TRUE;
    BOOL bSeenLocked = FALSE;
    BOOL bSeenReleased = TRUE;

    // Probes the same lock object from another thread before Lock, after Lock and after Unlock;
    // the expected FALSE, TRUE, FALSE shows IsLocked reports the object's state, not the calling
    // thread's.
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
    // Arguments are (initially set, manual reset), as the table in AutoAndManualReset uses them:
    // unset and manual reset.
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
            // The holder takes the section through its own CSingleLock, so shared.lock never
            // becomes locked.
            CSingleLock lock(&self->pShared->section, TRUE);
            self->pHeld->SetEvent();
            ::WaitForSingleObject(*self->pRelease, INFINITE);
            return 0;
        }
    } holder{&shared, &heldEvent, &releaseEvent};
    HANDLE hThread = ::CreateThread(nullptr, 0, &Holder::Proc, &holder, 0, nullptr);
    ASSERT_NE(nullptr, hThread);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(heldEvent, 10000));

    // A zero timeout makes Lock a single try, which fails while the holder thread owns the
    // section.
    EXPECT_FALSE(shared.section.Lock(0));
    EXPECT_FALSE(shared.lock.IsLocked());

    releaseEvent.SetEvent();
    ::WaitForSingleObject(hThread, 10000);
    ::CloseHandle(hThread);
    // The holder's lock destructor released the section when its thread ended, so the shared lock
    // can now take it.
    EXPECT_TRUE(shared.lock.Lock());
    EXPECT_TRUE(shared.lock.IsLocked());
}

// A section that, once released, lets another thread take it through the same shared lock
// object before the releasing Unlock returns: the moment at which the two threads meet.
class HandOverSection : public CCriticalSection
{
public:
    std::function<void()> afterRelease;
    BOOL Unlock() override
    {
        const BOOL bDone = CCriticalSection::Unlock();
        if (afterRelease)
        {
            // Moved out and cleared before the call, so an Unlock made from inside the callback
            // does not run it again.
            std::function<void()> handOver = std::move(afterRelease);
            afterRelease = nullptr;
            handOver();
        }
        return bDone;
    }
};

// A thread that takes a shared lock object just as another releases it keeps its acquired
// state, so that its own release leaves the section.
TEST(CSingleLock, AThreadThatTakesASharedLockAsItIsReleasedKeepsItsState)
{
    HandOverSection section;
    CSingleLock shared(&section);
    ASSERT_TRUE(shared.Lock(0));
    CEvent taken(FALSE, TRUE);
    CEvent release(FALSE, TRUE);
    BOOL bTookIt = FALSE;
    std::thread other;
    // Starts the other thread inside Unlock and waits until it has taken the lock, so the take
    // lands after the section is released but before the releasing Unlock returns.
    section.afterRelease = [&] {
        other = std::thread([&] {
            bTookIt = shared.Lock(0);
            taken.SetEvent();
            ::WaitForSingleObject(release, 10000);
            shared.Unlock();
        });
        ::WaitForSingleObject(taken, 10000);
    };
    shared.Unlock();
    EXPECT_TRUE(bTookIt);
    // The releasing thread's Unlock must not clear the acquired state the other thread set in
    // between.
    EXPECT_TRUE(shared.IsLocked()) << "the other thread holds it";
    release.SetEvent();
    other.join();
    EXPECT_FALSE(shared.IsLocked());
    BOOL bFree = FALSE;
    // Checks from a fresh thread that the section is free; the qualified call skips the override
    // and its callback.
    RunOnThread([&] {
        bFree = section.Lock(0);
        if (bFree)
            section.CCriticalSection::Unlock();
    });
    EXPECT_TRUE(bFree) << "the section is left held";
}

TEST(CSingleLock, DestructorReleasesThroughBasePointer)
{
    CCriticalSection section;
    // The lock only sees the base pointer, so its destructor must release through the virtual
    // Unlock.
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
    // Each row is manual reset, initially set, then the results of two zero-timeout waits; an
    // auto-reset event that starts set satisfies the first wait and is reset by it.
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
    // Locking an auto-reset event consumes its signal, so the next try on the event fails.
    EXPECT_TRUE(lock.Lock(0));
    EXPECT_FALSE(autoEvent.Lock(0));

    CEvent manualEvent(FALSE, TRUE);
    manualEvent.SetEvent();
    // A manual-reset event stays signalled through repeated waits until ResetEvent.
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
    // Ownership is per thread: another thread sees FALSE while this thread holds the section.
    std::thread other([&section, &heldElsewhere] { heldElsewhere = section.IsHeldByCurrentThread(); });
    other.join();
    EXPECT_FALSE(heldElsewhere);
    section.Unlock();
    EXPECT_FALSE(section.IsHeldByCurrentThread());
}
