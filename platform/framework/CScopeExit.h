// Runs a clean-up when its scope is left, by a return or by an exception. Dismiss() keeps the
// clean-up from running (for clean-up that only a failure needs). The clean-up must not throw.
#pragma once

#include <utility>

template <typename Cleanup>
class CScopeExit
{
public:
    explicit CScopeExit(Cleanup cleanup) : m_cleanup(std::move(cleanup)) {}
    ~CScopeExit()
    {
        if (m_bArmed)
            m_cleanup();
    }
    CScopeExit(const CScopeExit&) = delete;
    CScopeExit& operator=(const CScopeExit&) = delete;

    void Dismiss() { m_bArmed = false; }

private:
    Cleanup m_cleanup;
    bool m_bArmed = true;
};
