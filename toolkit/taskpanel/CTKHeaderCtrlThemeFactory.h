#pragma once
#include "CTKThemeManagerStyleFactory.h"

// CTKHeaderCtrlThemeFactory: makes the header theme of a theme number: 1 Office XP,
// 2 Office 2003, any other the classic theme.
class CTKHeaderCtrlThemeFactory : public CTKThemeManagerStyleFactory {
    DECLARE_DYNCREATE(CTKHeaderCtrlThemeFactory)
public:
    CTKThemeManagerStyle* CreateTheme(int theme) override;
};
