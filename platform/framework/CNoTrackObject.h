// Base of objects owned by the frame work's per-thread storage (CThreadLocal): they are created on
// first use on a thread and deleted when that thread ends, through this virtual destructor.
#pragma once

#include "FrameworkDefs.h"

class CNoTrackObject
{
public:
    CNoTrackObject() = default;
    virtual ~CNoTrackObject() = default;
    CNoTrackObject(const CNoTrackObject&) = delete;
    CNoTrackObject& operator=(const CNoTrackObject&) = delete;
};
