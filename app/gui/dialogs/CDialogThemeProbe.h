// Whether the desktop may be themed: UxTheme loads and offers "IsAppThemed", or Windows is
// newer than version 5. Tests install their own answer for their lifetime with Scoped.
#pragma once

#include "Framework.h"

class CDialogThemeProbe
{
public:
    virtual ~CDialogThemeProbe() = default;
    virtual BOOL IsThemed();

    // The probe in use (never null).
    static CDialogThemeProbe& Current();
    // Installs a probe (null restores the system's); answers the previous one.
    static CDialogThemeProbe* Install(CDialogThemeProbe* pProbe);

    // Installs a probe for its own lifetime and puts the previous one back after.
    class Scoped
    {
    public:
        explicit Scoped(CDialogThemeProbe& probe) : m_pPrevious(Install(&probe)) {}
        ~Scoped() { Install(m_pPrevious); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        CDialogThemeProbe* m_pPrevious;
    };
};
