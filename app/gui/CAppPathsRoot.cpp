#include "CAppPathsRoot.h"

namespace {

CAppPathsRoot g_machineRoot;
// Null while HKEY_LOCAL_MACHINE is in use. Libraries are located during start-up, on the
// user-interface thread.
CAppPathsRoot* g_installedRoot = nullptr;

} // namespace

CAppPathsRoot& CAppPathsRoot::Current()
{
    return g_installedRoot ? *g_installedRoot : g_machineRoot;
}

CAppPathsRoot* CAppPathsRoot::Install(CAppPathsRoot* pRoot)
{
    CAppPathsRoot* previous = g_installedRoot;
    g_installedRoot = pRoot;
    return previous;
}
