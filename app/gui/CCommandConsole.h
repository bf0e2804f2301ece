// The console the command line writes to: the process's own, opened on demand. Tests install
// their own for their lifetime with Scoped. Used on the user-interface thread during start-up.
#pragma once

#include "Framework.h"

class CCommandConsole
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

    // The console in use (never null).
    static CCommandConsole& Current();
    // Installs a console (null restores the process's own); answers the previous one.
    static CCommandConsole* Install(CCommandConsole* pConsole);

    // Installs a console for its own lifetime and puts the previous one back after.
    class Scoped
    {
    public:
        explicit Scoped(CCommandConsole& console) : m_pPrevious(Install(&console)) {}
        ~Scoped() { Install(m_pPrevious); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        CCommandConsole* m_pPrevious;
    };
};
