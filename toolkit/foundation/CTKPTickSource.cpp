/*
 * Answers the installed clock when there is one, otherwise the built-in GetTickCount clock.
 * Install swaps in a clock and returns the previous one.
 */
#include "CTKPTickSource.h"

namespace {

CTKPTickSource g_systemTicks;
// Null while GetTickCount is in use.
CTKPTickSource* g_installedTicks = nullptr;

} // namespace

CTKPTickSource& CTKPTickSource::Current()
{
    return g_installedTicks != nullptr ? *g_installedTicks : g_systemTicks;
}

CTKPTickSource* CTKPTickSource::Install(CTKPTickSource* source)
{
    CTKPTickSource* previous = g_installedTicks;
    g_installedTicks = source;
    return previous;
}
