// The registry root under which the resource loader reads the "App Paths" key of the
// executable: HKEY_LOCAL_MACHINE. Tests install their own root for their lifetime with Scoped.
#pragma once

#include <windows.h>
#include "CReplaceable.h"

class CAppPathsRoot : public CReplaceable<CAppPathsRoot>
{
public:
    virtual ~CAppPathsRoot() = default;
    virtual HKEY Root() { return HKEY_LOCAL_MACHINE; }
};
