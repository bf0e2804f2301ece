// Where the directory search writes its entries: the program's logger (category "ADG", level
// 15). Tests install their own for their lifetime with Scoped. Used on the user-interface thread.
#pragma once

#include <windows.h>

class CDirectorySearchLog
{
public:
    virtual ~CDirectorySearchLog() = default;
    // Writes one entry's text.
    virtual void Write(LPCWSTR pszText);

    // The log in use (never null).
    static CDirectorySearchLog& Current();
    // Installs a log (null restores the program's logger); answers the previous one.
    static CDirectorySearchLog* Install(CDirectorySearchLog* pLog);

    // Installs a log for its own lifetime and puts the previous one back after.
    class Scoped
    {
    public:
        explicit Scoped(CDirectorySearchLog& log) : m_pPrevious(Install(&log)) {}
        ~Scoped() { Install(m_pPrevious); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        CDirectorySearchLog* m_pPrevious;
    };
};
