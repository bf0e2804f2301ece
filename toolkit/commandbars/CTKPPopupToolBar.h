#pragma once
#include "CTKPPopupBar.h"

// CTKPPopupToolBar: a popup laid out as a small toolbar (the overflow list of a docked toolbar).
class CTKPPopupToolBar : public CTKPPopupBar {
    DECLARE_DYNCREATE(CTKPPopupToolBar)
public:
    CTKPPopupToolBar();
    static CTKPPopupToolBar* PASCAL CreatePopupToolBar(CTKPCommandBars* commandBars);
    CSize CalcLayout(int maxHeight = 32767) override;
};
