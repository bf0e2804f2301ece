#pragma once
#include "CTKThemeManagerStyleFactory.h"

// CTKSplitterWndThemeFactory: makes the splitter theme of a theme number: 1 Office XP,
// 2 Office 2003, any other the classic theme. Every theme it makes has its colours refreshed.
class CTKSplitterWndThemeFactory : public CTKThemeManagerStyleFactory {
    DECLARE_DYNCREATE(CTKSplitterWndThemeFactory)
public:
    CTKThemeManagerStyle* CreateTheme(int theme) override;
};
