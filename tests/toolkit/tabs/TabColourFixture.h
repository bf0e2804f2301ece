#pragma once
#include "CTKPColorManager.h"

// Every colour-table entry i reads RGB(i, 0x5A, 0xA5) while the object lives, so a pixel names
// the entry that painted it.
class UniqueTableColours {
public:
    UniqueTableColours()
    {
        for (int i = 0; i <= CTKPColorManager::kLastIndex; ++i)
            ColorManagerInstance().SetOverrideColor(i, Entry(i));
    }
    ~UniqueTableColours()
    {
        for (int i = 0; i <= CTKPColorManager::kLastIndex; ++i)
            ColorManagerInstance().SetOverrideColor(i, static_cast<COLORREF>(-1));
    }
    UniqueTableColours(const UniqueTableColours&) = delete;
    UniqueTableColours& operator=(const UniqueTableColours&) = delete;

    static COLORREF Entry(int index) { return RGB(index, 0x5A, 0xA5); }
};

// Forces a Luna scheme (and whether Luna colours are switched off) while the object lives.
class ForcedLuna {
public:
    explicit ForcedLuna(int scheme, BOOL disabled = FALSE)
        : m_wasDisabled(ColorManagerInstance().IsLunaColorsDisabled())
    {
        ColorManagerInstance().SetForcedLunaScheme(scheme);
        ColorManagerInstance().SetLunaColorsDisabled(disabled);
    }
    ~ForcedLuna()
    {
        ColorManagerInstance().SetForcedLunaScheme(CTKPColorManager::kFollowSystem);
        ColorManagerInstance().SetLunaColorsDisabled(m_wasDisabled);
    }
    ForcedLuna(const ForcedLuna&) = delete;
    ForcedLuna& operator=(const ForcedLuna&) = delete;

private:
    BOOL m_wasDisabled;
};
