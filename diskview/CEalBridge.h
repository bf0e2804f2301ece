#pragma once
#include "CEal.h"

// A short-lived engine object for the calls that name their drives themselves (multi-disk
// volumes, adding a mirror): it lives on the stack for one call and only routes the engine's
// error report to the program's error box.
//
// The program installs its error box with SetErrorHandler during start-up; every model object's
// ReportError goes through ReportEngineError. Without a handler the answer is IDOK.
class CEalBridge : public CEal {
public:
    CEalBridge() = default;
    ~CEalBridge() override;
    void ReportError(EErrorType type, long code, long extra, int* answer) override;

    using ErrorHandler = void (*)(EErrorType type, long code, long extra, int* answer);
    static void SetErrorHandler(ErrorHandler handler);
    static void ReportEngineError(EErrorType type, long code, long extra, int* answer);
};
