#pragma once
// A latch for the map's tests: holds one engine operation at one step until released, so a test
// can act while the engine is in the middle of it (a cancel, a busy refusal, a rescan).
#include "MessagePump.h"
#include "NEalControl.h"

#include <windows.h>
#include <string>

// Holds one engine operation at one step until released (at most 10 s).
class HeldStep {
public:
    HeldStep(const wchar_t* operation, int step) : m_operation(operation), m_step(step)
    {
        m_held = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_release = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        NEalControl::SetStepHook(&HeldStep::Hook, this);
    }
    ~HeldStep()
    {
        ::SetEvent(m_release);
        NEalControl::SetStepHook(nullptr, nullptr);
        ::CloseHandle(m_held);
        ::CloseHandle(m_release);
    }
    bool WaitHeld()
    {
        return testsupport::PumpUntil([this] { return ::WaitForSingleObject(m_held, 0) == WAIT_OBJECT_0; }, 10000);
    }
    void Release() { ::SetEvent(m_release); }

private:
    static int Hook(void* context, const wchar_t* operation, int step, int)
    {
        auto* self = static_cast<HeldStep*>(context);
        if (step == self->m_step && self->m_operation == operation) {
            ::SetEvent(self->m_held);
            ::WaitForSingleObject(self->m_release, 10000);
        }
        return 1;
    }
    std::wstring m_operation;
    int m_step;
    HANDLE m_held;
    HANDLE m_release;
};
