/*
 * Defines the label control: constructed with its label type and flags, and ignoring clicks unless
 * its command bar is in customise mode.
 */
#include "CTKPControlLabel.h"
#include "CTKPCommandBar.h"

IMPLEMENT_SERIAL(CTKPControlLabel, CTKPControl, VERSIONABLE_SCHEMA | 0x15)

CTKPControlLabel::CTKPControlLabel()
{
    SetType(tkpControlLabel);
    SetFlags(kLabelFlags);
}

void CTKPControlLabel::OnClick(BOOL keyboard, CPoint point)
{
    // A label with no parent bar ignores the click just as it does outside customise mode.
    if (GetParent() != nullptr && GetParent()->IsCustomizeMode())
        CTKPControl::OnClick(keyboard, point);
}
