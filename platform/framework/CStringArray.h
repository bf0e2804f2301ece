// Growable array of strings.
#pragma once

#include "CArray.h"

// Array of CString elements whose element arguments are LPCTSTR, with serialisable runtime class
// support.
class CStringArray : public CArray<CString, LPCTSTR>
{
    DECLARE_SERIAL(CStringArray)
public:
    CStringArray() = default;
    ~CStringArray() override = default;
};
