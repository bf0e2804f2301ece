#pragma once
#include "CTKHeaderCtrlTheme.h"

// CTKHeaderCtrlThemeOfficeXP: theme 1: a flat face with a thin frame and two-line dividers;
// sort arrows only (no visual style, no hot tracking).
class CTKHeaderCtrlThemeOfficeXP : public CTKHeaderCtrlTheme {
public:
    CTKHeaderCtrlThemeOfficeXP() : CTKHeaderCtrlThemeOfficeXP(kTheme) {}

    void DrawBackground(LPDRAWITEMSTRUCT item) override;
    void DrawDivider(LPDRAWITEMSTRUCT item) override;

    static constexpr int kTheme = 1;

protected:
    explicit CTKHeaderCtrlThemeOfficeXP(int theme) : CTKHeaderCtrlTheme(theme, kStyleSortArrows) {}
    // The divider's two lines run from y 2 down to bottom - bottomInset.
    void DrawDividerLines(LPDRAWITEMSTRUCT item, int bottomInset);
};
