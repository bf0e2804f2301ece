#pragma once
#include "CTKPCommandBar.h"
#include "CTKPControlButton.h"
#include "CTKPDefaultTheme.h"
#include "DibCanvas.h"

using testsupport::DibCanvas;
using testsupport::Near;

// Every colour-table entry i of a look reads RGB(i, 0x5A, 0xA5), so a pixel names the entry that
// painted it.
inline COLORREF Entry(int index)
{
    return RGB(index, 0x5A, 0xA5);
}

inline void GiveUniqueColours(CTKPPaintManager& pm)
{
    for (int i = 0; i <= CTKPPaintManager::kLastColorIndex; ++i)
        pm.SetColorOverride(i, Entry(i));
}

// The entry a pixel was painted with, or -1 for the canvas background or a foreign colour.
inline int EntryOf(COLORREF pixel)
{
    if (GetGValue(pixel) != 0x5A || GetBValue(pixel) != 0xA5)
        return -1;
    return GetRValue(pixel);
}

// A bar without a window, with the type, position and sizes a test gives it.
class TestBar : public CTKPCommandBar {
public:
    TestBar(int type, int position)
    {
        SetType(type);
        SetPosition(position);
    }
    CSize GetIconSize() const override { return CSize(16, 16); }
    CSize GetButtonSize() const override { return CSize(22, 22); }
};

// A default theme with fonts and metrics built and unique colours.
class ThemeTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_theme.RefreshMetrics();
        GiveUniqueColours(m_theme);
    }

    TKPPaintThemes::CTKPDefaultTheme m_theme;
};
