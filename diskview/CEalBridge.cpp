#include "CEalBridge.h"

#include <atomic>

namespace {
std::atomic<CEalBridge::ErrorHandler> g_handler{nullptr};
}

CEalBridge::~CEalBridge() = default;

void CEalBridge::ReportError(EErrorType type, long code, long extra, int* answer)
{
    ReportEngineError(type, code, extra, answer);
}

void CEalBridge::SetErrorHandler(ErrorHandler handler) { g_handler.store(handler); }

void CEalBridge::ReportEngineError(EErrorType type, long code, long extra, int* answer)
{
    if (ErrorHandler handler = g_handler.load()) {
        handler(type, code, extra, answer);
    } else if (answer) {
        *answer = IDOK;
    }
}
