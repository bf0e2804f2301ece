#pragma once
// Model objects for the lifetime tests: they count themselves, can hold their worker inside
// Run until the test lets go, and notice when they are used after their destruction.
#include "CDiskviewPrimary.h"

#include <atomic>

namespace probe {

inline std::atomic<int>& Live()
{
    static std::atomic<int> live{0};
    return live;
}
inline std::atomic<int>& UsedAfterFree()
{
    static std::atomic<int> count{0};
    return count;
}

template <class Base>
class Probe : public Base {
public:
    template <class... Args>
    explicit Probe(Args... args) : Base(args...)
    {
        ++Live();
    }
    ~Probe() override
    {
        if (!Alive())
            ++UsedAfterFree();
        m_canary = 0;
        ::CloseHandle(m_entered);
        ::CloseHandle(m_release);
        --Live();
    }
    bool Alive() const { return m_canary == kCanary; }

    // Holds the next run inside Run until Release.
    void HoldNextRun() { m_hold = true; }
    bool WaitEntered() { return ::WaitForSingleObject(m_entered, 10000) == WAIT_OBJECT_0; }
    void Release() { ::SetEvent(m_release); }

    void Run() override
    {
        ::SetEvent(m_entered);
        if (m_hold)
            ::WaitForSingleObject(m_release, 10000);
        Work();
        if (!Alive())
            ++UsedAfterFree();
    }

protected:
    virtual void Work() {}

private:
    static constexpr DWORD kCanary = 0x600DF00D;
    volatile DWORD m_canary = kCanary;
    bool m_hold = false;
    HANDLE m_entered = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE m_release = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
};

using Primary = Probe<CDiskviewPrimary>;

// The same kind of space as Primary, but another class.
class OtherPrimary : public Probe<CDiskviewPrimary> {
public:
    OtherPrimary(int number, hvdv::EDeviceType kind, int index) : Probe<CDiskviewPrimary>(number, kind, index) {}
};

} // namespace probe
