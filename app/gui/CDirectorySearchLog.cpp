/*
 * Sends directory-search entries to an installed log or, when none is installed, to a static
 * default that writes them to g_log; Install hands back the replaced pointer, so Scoped objects
 * can nest and restore in turn.
 */
#include "CDirectorySearchLog.h"

#include "CLog.h"

namespace {

CDirectorySearchLog g_programLog;
// Null while the program's logger is in use.
CDirectorySearchLog* g_installedLog = nullptr;

} // namespace

void CDirectorySearchLog::Write(LPCWSTR pszText)
{
    g_log.Write(CLog::LEVEL_ALWAYS, 0, L"ADG", 0, 1, pszText);
}

CDirectorySearchLog& CDirectorySearchLog::Current()
{
    return g_installedLog != nullptr ? *g_installedLog : g_programLog;
}

CDirectorySearchLog* CDirectorySearchLog::Install(CDirectorySearchLog* pLog)
{
    CDirectorySearchLog* previous = g_installedLog;
    g_installedLog = pLog;
    return previous;
}
