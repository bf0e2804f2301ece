#include "CTKPDiagnosticLog.h"

#include <cstdarg>

namespace {
CTKPDiagnosticLog::Sink g_debuggerSink;
CTKPDiagnosticLog::Sink* g_sink = &g_debuggerSink;
}

CTKPDiagnosticLog::Sink* CTKPDiagnosticLog::SetSink(Sink* sink)
{
    Sink* previous = g_sink;
    g_sink = sink != nullptr ? sink : &g_debuggerSink;
    return previous;
}

void CTKPDiagnosticLog::Write(LPCWSTR format, ...)
{
    CString line;
    va_list arguments;
    va_start(arguments, format);
    line.FormatV(format, arguments);
    va_end(arguments);
    g_sink->Write(line);
}
