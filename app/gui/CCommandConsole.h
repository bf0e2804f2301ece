// The console the command line writes to: the process's own, opened on demand. Tests install
// their own for their lifetime with Scoped. Used on the user-interface thread during start-up.
#pragma once

#include "Framework.h"
#include "CReplaceable.h"

class CCommandConsole : public CReplaceable<CCommandConsole>
{
public:
    virtual ~CCommandConsole() = default;
    // Opens the console with the standard streams on it; answers its output handle (null when
    // none could be had).
    virtual HANDLE Open();
    // Clears the console's screen.
    virtual void Clear(HANDLE hOut);
    // Writes characters to the console.
    virtual void Write(HANDLE hOut, LPCWSTR pszText, DWORD cch);
    // Lets the console go when the command line is done with it.
    virtual void Close();
};
