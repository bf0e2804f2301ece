// Whether the desktop may be themed: UxTheme loads and offers "IsAppThemed", or Windows is
// newer than version 5. Tests install their own answer for their lifetime with Scoped.
#pragma once

#include "Framework.h"
#include "CReplaceable.h"

class CDialogThemeProbe : public CReplaceable<CDialogThemeProbe>
{
public:
    virtual ~CDialogThemeProbe() = default;
    virtual BOOL IsThemed();
};
