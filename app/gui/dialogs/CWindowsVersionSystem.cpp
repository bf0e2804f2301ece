/*
 * Forwards each version-test call unchanged: to VerifyVersionInfoW, to the rescue-environment
 * check, and to the engine error box.
 */
#include "CWindowsVersionSystem.h"

#include "MessageBoxes.h"
#include "SystemHelpers.h"

BOOL CWindowsVersionSystem::VerifyVersionInfo(LPOSVERSIONINFOEXW pInfo, DWORD dwTypeMask, DWORDLONG dwlConditionMask)
{
    return ::VerifyVersionInfoW(pInfo, dwTypeMask, dwlConditionMask);
}

BOOL CWindowsVersionSystem::IsRescueEnvironment()
{
    return IsKettleEnvironment();
}

void CWindowsVersionSystem::ReportError(int nType, int nCode, DWORD dwSystemCode)
{
    ShowEngineError(nType, nCode, dwSystemCode, nullptr);
}
