#pragma once
// The shell as a hyperlink reaches it, installed for the object's lifetime; counts every open.
#include "CTKHyperLink.h"

class CountingShell : public CTKHyperLink::ShellAccess {
public:
    INT_PTR OpenFile(LPCWSTR, LPCWSTR, LPCWSTR, int) override
    {
        ++opens;
        return 42;
    }
    int opens = 0;

private:
    Scoped m_installed{*this};
};
