/*
 * Sends engine error reports, from the override or from static callers alike, to the current
 * dialogs' engine-error box.
 */
#include "CEalBridge.h"

#include "CDiskMapDialogs.h"

CEalBridge::~CEalBridge() = default;

void CEalBridge::ReportError(EErrorType type, long code, long extra, int* answer)
{
    ReportEngineError(type, code, extra, answer);
}

void CEalBridge::ReportEngineError(EErrorType type, long code, long extra, int* answer)
{
    hvdv::CDiskMapDialogs::Current().ShowEngineError(static_cast<int>(type), code, extra, answer);
}
