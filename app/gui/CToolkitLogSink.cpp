/*
 * Writes each toolkit line to the program log as a TOOLKIT warning, writing a null line as empty.
 */
#include "CToolkitLogSink.h"

namespace {

const int kWarningLevel = 3;   // "WAR"

} // namespace

void CToolkitLogSink::Write(LPCWSTR line)
{
    LogPrintf(&m_log, kWarningLevel, L"TOOLKIT", L"%s", line != nullptr ? line : L"");
}
