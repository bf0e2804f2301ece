// Linked list of strings.
#pragma once

#include "CList.h"

class CStringList : public CList<CString, LPCTSTR>
{
    DECLARE_SERIAL(CStringList)
public:
    CStringList() = default;
    ~CStringList() override = default;
};
