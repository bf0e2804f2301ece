// The registry root under which the resource loader reads the "App Paths" key of the
// executable: HKEY_LOCAL_MACHINE. Tests install their own root for their lifetime with Scoped.
#pragma once

#include <windows.h>

class CAppPathsRoot
{
public:
    virtual ~CAppPathsRoot() = default;
    virtual HKEY Root() { return HKEY_LOCAL_MACHINE; }

    // The root in use (never null).
    static CAppPathsRoot& Current();
    // Installs a root (null restores HKEY_LOCAL_MACHINE); answers the previous one.
    static CAppPathsRoot* Install(CAppPathsRoot* pRoot);

    // Installs a root for its own lifetime and puts the previous one back after.
    class Scoped
    {
    public:
        explicit Scoped(CAppPathsRoot& root) : m_pPrevious(Install(&root)) {}
        ~Scoped() { Install(m_pPrevious); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        CAppPathsRoot* m_pPrevious;
    };
};
