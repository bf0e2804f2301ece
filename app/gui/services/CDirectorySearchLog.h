// Where the directory search writes its entries: the program's logger (category "ADG", level
// 15). Tests install their own for their lifetime with Scoped. Used on the user-interface thread.
#pragma once

#include <windows.h>
#include "CReplaceable.h"

class CDirectorySearchLog : public CReplaceable<CDirectorySearchLog>
{
public:
    virtual ~CDirectorySearchLog() = default;
    // Writes one entry's text.
    virtual void Write(LPCWSTR pszText);
};
