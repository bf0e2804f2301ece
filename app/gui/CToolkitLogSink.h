// Where the toolkit's notices go in the program: what it noticed and recovered from (a damaged
// saved bar layout replaced by the defaults) becomes a warning entry of the program's log
// (category "TOOLKIT"). Installed by the application object for the run.
#pragma once

#include "CLog.h"
#include "CTKPDiagnosticLog.h"

class CToolkitLogSink : public CTKPDiagnosticLog::Sink
{
public:
    explicit CToolkitLogSink(CLog& log) : m_log(log) {}
    CToolkitLogSink(const CToolkitLogSink&) = delete;
    CToolkitLogSink& operator=(const CToolkitLogSink&) = delete;

    void Write(LPCWSTR line) override;

private:
    CLog& m_log;
};
