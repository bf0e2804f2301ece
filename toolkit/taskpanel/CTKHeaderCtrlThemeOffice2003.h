#pragma once
#include "CTKHeaderCtrlThemeOfficeXP.h"

// CTKHeaderCtrlThemeOffice2003: theme 2: the Office XP look with a shaded bottom edge, text 2
// pixels from the top, and a header as high as its font's text plus 10.
class CTKHeaderCtrlThemeOffice2003 : public CTKHeaderCtrlThemeOfficeXP {
public:
    CTKHeaderCtrlThemeOffice2003();

    void DrawBackground(LPDRAWITEMSTRUCT item) override;
    void DrawDivider(LPDRAWITEMSTRUCT item) override;
    BOOL Layout(LPHDLAYOUT layout, CTKHeaderCtrl* header) override;

    // The header height for a font: its text height plus 10.
    static int HeaderHeight(HWND header);

    static constexpr int kTheme = 2;
};
