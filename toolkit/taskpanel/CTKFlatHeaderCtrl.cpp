/*
 * A header control that installs the Office XP header theme as its style as soon as it is
 * constructed.
 */
#include "CTKFlatHeaderCtrl.h"
#include "CTKHeaderCtrlThemeOfficeXP.h"

IMPLEMENT_DYNAMIC(CTKFlatHeaderCtrl, CTKHeaderCtrl)

CTKFlatHeaderCtrl::CTKFlatHeaderCtrl()
{
    SetTheme(CTKHeaderCtrlThemeOfficeXP::kTheme);
}
