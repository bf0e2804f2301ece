/*
 * Keeps the one installed recent-file list in a file-scope pointer. Install swaps it and returns
 * the old one for restoring.
 */
#include "CTKPRecentFileSource.h"

namespace {
CTKPRecentFileSource* s_current = nullptr;
}

CTKPRecentFileSource* CTKPRecentFileSource::Current()
{
    return s_current;
}

CTKPRecentFileSource* CTKPRecentFileSource::Install(CTKPRecentFileSource* source)
{
    CTKPRecentFileSource* previous = s_current;
    s_current = source;
    return previous;
}
