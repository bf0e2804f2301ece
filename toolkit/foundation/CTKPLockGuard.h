#pragma once
#include "CTKPCriticalSection.h"

// CTKPLockGuard: holds a CTKPCriticalSection for the guard's scope (the Office 2007 image store
// takes its lock with it).
class CTKPLockGuard {
public:
    explicit CTKPLockGuard(CTKPCriticalSection& section) : m_section(&section) { m_section->Enter(); }
    ~CTKPLockGuard() { m_section->Leave(); }
    CTKPLockGuard(const CTKPLockGuard&) = delete;
    CTKPLockGuard& operator=(const CTKPLockGuard&) = delete;

private:
    CTKPCriticalSection* m_section;
};
