#pragma once
#include "CTKSplitterWndTheme.h"

// CTKSplitterWndThemeOffice2003: theme 2; the Luna scheme's face and shadow while visual-style
// colours are in use, else the classic colours.
class CTKSplitterWndThemeOffice2003 : public CTKSplitterWndTheme {
public:
    CTKSplitterWndThemeOffice2003() : CTKSplitterWndTheme(kTheme) {}

    void RefreshMetrics() override;

    static constexpr int kTheme = 2;
};
