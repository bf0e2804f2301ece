#pragma once
// A latch for tests over the simulated engine: holds one engine operation at one step until
// released, so a test can act while the engine is in the middle of it (a cancel, a busy
// refusal, a rescan, a close). For test executables that link the engine.
#include "MessagePump.h"
#include "NEalControl.h"

#include <windows.h>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

// Holds the operation each time it reaches the step, until released (or until holdMs ran out,
// so that a lost test does not hang the run). Installs itself as the engine's step hook for its
// lifetime and records the steps the operation went through.
class HeldStep {
public:
    static const DWORD kDefaultHoldMs = 10000;

    HeldStep(const wchar_t* operation, int step, DWORD holdMs = kDefaultHoldMs)
        : m_operation(operation), m_step(step), m_holdMs(holdMs)
    {
        m_held = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_release = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        NEalControl::SetStepHook(&HeldStep::Hook, this);
    }
    // Safe while a worker is inside the hook (a test that leaves by a failed assertion): the
    // hold is let go first, and the engine answers only once no call of the hook runs any more.
    ~HeldStep()
    {
        ::SetEvent(m_release);
        NEalControl::SetStepHook(nullptr, nullptr);
        ::CloseHandle(m_held);
        ::CloseHandle(m_release);
    }
    HeldStep(const HeldStep&) = delete;
    HeldStep& operator=(const HeldStep&) = delete;

    // Whether the operation has reached the step (it may have been released since).
    bool Reached() const { return ::WaitForSingleObject(m_held, 0) == WAIT_OBJECT_0; }
    // Waits until the operation is held, pumping this thread's messages meanwhile (workers
    // report to the windows of the user-interface thread while they run).
    bool WaitHeld(DWORD timeoutMs = 10000)
    {
        return testsupport::PumpUntil([this] { return Reached(); }, timeoutMs);
    }
    void Release() { ::SetEvent(m_release); }
    // How many times the step was reached.
    int Holds() const { return m_holds.load(); }
    // The steps the operation reported, in order.
    std::vector<int> Steps()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_steps;
    }

private:
    static int Hook(void* context, const wchar_t* operation, int step, int)
    {
        auto* self = static_cast<HeldStep*>(context);
        if (self->m_operation != operation)
            return 1;
        {
            std::lock_guard<std::mutex> guard(self->m_lock);
            self->m_steps.push_back(step);
        }
        if (step == self->m_step) {
            ++self->m_holds;
            ::SetEvent(self->m_held);
            ::WaitForSingleObject(self->m_release, self->m_holdMs);
        }
        return 1;
    }

    std::wstring m_operation;
    int m_step;
    DWORD m_holdMs;
    HANDLE m_held;
    HANDLE m_release;
    std::atomic<int> m_holds{0};
    std::mutex m_lock;
    std::vector<int> m_steps;
};
