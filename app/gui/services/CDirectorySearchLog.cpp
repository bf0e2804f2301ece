/*
 * Writes each directory search entry to g_log at LEVEL_ALWAYS under category "ADG".
 */
#include "CDirectorySearchLog.h"

#include "CLog.h"

void CDirectorySearchLog::Write(LPCWSTR pszText)
{
    g_log.Write(CLog::LEVEL_ALWAYS, 0, L"ADG", 0, 1, pszText);
}
