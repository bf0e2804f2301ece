/*
 * Sends each trace line to the logger as an error entry, falling back to the framework trace on
 * re-entry.
 */
#include "CLogTrace.h"

namespace {

const int kErrorLevel = 2;   // "ERR"

thread_local bool t_writing = false;

} // namespace

void CLogTrace::Write(LPCWSTR pszText)
{
    if (t_writing) {
        CFrameworkTrace::Write(pszText);
        return;
    }
    t_writing = true;
    LogPrintf(&m_log, kErrorLevel, L"TRACE", L"%s", pszText);
    t_writing = false;
}
