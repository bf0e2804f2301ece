#pragma once
// CTKPCustomizeImagePalette: the "change button image" submenu of the customize sheet's context
// popup: a small popup toolbar that the sheet fills with its glyphs the first time it opens.
#include "CTKPPopupToolBar.h"

class CTKPCustomizeImagePalette : public CTKPPopupToolBar {
    DECLARE_DYNCREATE(CTKPCustomizeImagePalette)
public:
    static constexpr UINT kBarId = 9130;

    CTKPCustomizeImagePalette();
    static CTKPCustomizeImagePalette* PASCAL CreatePalette(CTKPCommandBars* commandBars);

    BOOL Popup(CTKPControlPopup* control, BOOL selectFirst = FALSE) override;
};
