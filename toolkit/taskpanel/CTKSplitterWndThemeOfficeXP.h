#pragma once
#include "CTKSplitterWndTheme.h"

// CTKSplitterWndThemeOfficeXP: theme 1; the classic colours under its own number.
class CTKSplitterWndThemeOfficeXP : public CTKSplitterWndTheme {
public:
    CTKSplitterWndThemeOfficeXP() : CTKSplitterWndTheme(kTheme) {}

    static constexpr int kTheme = 1;
};
