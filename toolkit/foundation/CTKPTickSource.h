#pragma once
// Where the tooltips take the time from: GetTickCount. Tests install their own clock for their
// lifetime with Scoped. Read on the user-interface thread.
#include <windows.h>
#include "CReplaceable.h"

class CTKPTickSource : public CReplaceable<CTKPTickSource> {
public:
    virtual ~CTKPTickSource() = default;
    virtual DWORD Now() { return ::GetTickCount(); }
};
