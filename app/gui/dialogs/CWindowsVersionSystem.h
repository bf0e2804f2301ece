// The system calls behind the Windows version tests: VerifyVersionInfoW, whether the program
// runs in the rescue environment, and the box that reports a failed test. Tests install their
// own for their lifetime with Scoped.
#pragma once

#include "Framework.h"
#include "CReplaceable.h"

class CWindowsVersionSystem : public CReplaceable<CWindowsVersionSystem>
{
public:
    virtual ~CWindowsVersionSystem() = default;
    virtual BOOL VerifyVersionInfo(LPOSVERSIONINFOEXW pInfo, DWORD dwTypeMask, DWORDLONG dwlConditionMask);
    virtual BOOL IsRescueEnvironment();
    // Reports an engine-style error (type, code, system error code).
    virtual void ReportError(int nType, int nCode, DWORD dwSystemCode);
};
