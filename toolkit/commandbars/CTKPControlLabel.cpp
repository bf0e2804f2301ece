#include "CTKPControlLabel.h"
#include "CTKPCommandBar.h"

IMPLEMENT_DYNCREATE(CTKPControlLabel, CTKPControl)

CTKPControlLabel::CTKPControlLabel()
{
    SetType(tkpControlLabel);
    SetFlags(kLabelFlags);
}

void CTKPControlLabel::OnClick(BOOL keyboard, CPoint point)
{
    if (GetParent() != nullptr && GetParent()->IsCustomizeMode())
        CTKPControl::OnClick(keyboard, point);
}
