/*
 * Formats one printf-style line and hands it to the current sink.
 */
#include "CTKPDiagnosticLog.h"

#include <cstdarg>

void CTKPDiagnosticLog::Write(LPCWSTR format, ...)
{
    CString line;
    va_list arguments;
    va_start(arguments, format);
    line.FormatV(format, arguments);
    va_end(arguments);
    Sink::Current().Write(line);
}
