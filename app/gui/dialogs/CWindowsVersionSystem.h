// The system calls behind the Windows version tests: VerifyVersionInfoW, whether the program
// runs in the rescue environment, and the box that reports a failed test. Tests install their
// own for their lifetime with Scoped.
#pragma once

#include "Framework.h"

class CWindowsVersionSystem
{
public:
    virtual ~CWindowsVersionSystem() = default;
    virtual BOOL VerifyVersionInfo(LPOSVERSIONINFOEXW pInfo, DWORD dwTypeMask, DWORDLONG dwlConditionMask);
    virtual BOOL IsRescueEnvironment();
    // Reports an engine-style error (type, code, system error code).
    virtual void ReportError(int nType, int nCode, DWORD dwSystemCode);

    // The calls in use (never null).
    static CWindowsVersionSystem& Current();
    // Installs calls (null restores the system's); answers the previous ones.
    static CWindowsVersionSystem* Install(CWindowsVersionSystem* pSystem);

    // Installs calls for its own lifetime and puts the previous ones back after.
    class Scoped
    {
    public:
        explicit Scoped(CWindowsVersionSystem& system) : m_pPrevious(Install(&system)) {}
        ~Scoped() { Install(m_pPrevious); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        CWindowsVersionSystem* m_pPrevious;
    };
};
