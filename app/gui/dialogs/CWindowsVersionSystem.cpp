#include "CWindowsVersionSystem.h"

#include <atomic>

#include "MessageBoxes.h"
#include "SystemHelpers.h"

namespace {

CWindowsVersionSystem g_system;
// Null while the system is asked. Version tests run from any thread.
std::atomic<CWindowsVersionSystem*> g_installedSystem{nullptr};

} // namespace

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

CWindowsVersionSystem& CWindowsVersionSystem::Current()
{
    CWindowsVersionSystem* installed = g_installedSystem.load();
    return installed ? *installed : g_system;
}

CWindowsVersionSystem* CWindowsVersionSystem::Install(CWindowsVersionSystem* pSystem)
{
    return g_installedSystem.exchange(pSystem);
}
