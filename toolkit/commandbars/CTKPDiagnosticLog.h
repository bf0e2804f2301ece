#pragma once
#include "Framework.h"

// CTKPDiagnosticLog: where the toolkit reports what it noticed and recovered from (a damaged
// saved state replaced by the defaults). The toolkit cannot reach the program's log, so the
// program installs a Sink that forwards to it; without one the lines go to the debugger.
// Installing a sink and Write run on the user-interface thread.
class CTKPDiagnosticLog {
public:
    // Where the lines go (Sink::Current()); the program installs its own with Sink::Scoped.
    class Sink : public CReplaceable<Sink> {
    public:
        virtual ~Sink() = default;
        virtual void Write(LPCWSTR line) { OutputDebugStringW(line); }
    };

    static void Write(LPCWSTR format, ...);

    CTKPDiagnosticLog() = delete;
};
