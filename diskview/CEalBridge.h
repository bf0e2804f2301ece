#pragma once
#include "CEal.h"

// A short-lived engine object for the calls that name their drives themselves (multi-disk
// volumes, adding a mirror): it lives on the stack for one call and only routes the engine's
// error report to the program's error box.
//
// Every model object's ReportError goes through ReportEngineError, which asks the installed
// dialogs (IDiskMapDialogs::ShowEngineError); the library's own answer IDOK without a box.
class CEalBridge : public CEal {
public:
    CEalBridge() = default;
    ~CEalBridge() override;
    void ReportError(EErrorType type, long code, long extra, int* answer) override;

    static void ReportEngineError(EErrorType type, long code, long extra, int* answer);
};
