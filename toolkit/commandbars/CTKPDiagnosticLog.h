#pragma once
#include "Framework.h"

// CTKPDiagnosticLog: where the toolkit reports what it noticed and recovered from (a damaged
// saved state replaced by the defaults). The toolkit cannot reach the program's log, so the
// program installs a Sink that forwards to it; without one the lines go to the debugger.
// SetSink and Write run on the user-interface thread.
class CTKPDiagnosticLog {
public:
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void Write(LPCWSTR line) { OutputDebugStringW(line); }
    };
    // Installs a sink for the lifetime of the object and puts the previous one back after.
    class ScopedSink {
    public:
        explicit ScopedSink(Sink* sink) : m_previous(SetSink(sink)) {}
        ~ScopedSink() { SetSink(m_previous); }
        ScopedSink(const ScopedSink&) = delete;
        ScopedSink& operator=(const ScopedSink&) = delete;

    private:
        Sink* m_previous;
    };

    // Replaces the process-wide sink (null restores the debugger's); answers the previous one.
    static Sink* SetSink(Sink* sink);
    static void Write(LPCWSTR format, ...);

    CTKPDiagnosticLog() = delete;
};
