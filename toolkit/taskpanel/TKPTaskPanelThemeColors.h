#pragma once
#include "CTKPColorManager.h"

// Small colour look-ups shared by the task-panel themes.
namespace TKPTaskPanelPaintThemes {

inline COLORREF ThemeColor(int index)
{
    return ColorManagerInstance().ColorByIndex(static_cast<DWORD>(index));
}

// The Luna scheme in force (1 blue, 2 olive, 3 silver), or 0.
inline int LunaScheme()
{
    const int scheme = ColorManagerInstance().GetCurrentLunaScheme();
    return scheme >= CTKPColorManager::kLunaBlue && scheme <= CTKPColorManager::kLunaSilver ? scheme : 0;
}

// Colour manager indices the themes use.
enum ThemeColorIndex {
    kDesktop = 1,
    kActiveCaption = 2,
    kWindow = 5,
    kCaptionText = 9,
    kHighlight = 13,
    kHighlightText = 14,
    kButtonFace = 15,
    kButtonShadow = 16,
    kGrayText = 17,
    kButtonText = 18,
    kButtonHighlight = 20,
    kDarkShadow = 21,
    kToolkitFace = 30,
    kToolkitHot = 31,
    kToolkitPressed = 33,
    kToolkitMenu = 41,
    kToolkitHotText = 45,
    kLunaBorder = 54
};

} // namespace TKPTaskPanelPaintThemes
