/*
 * Stands in for the colour manager's system source. Colours come from a fixed map and the display
 * depth from a fixed number, and the Scoped member installs the source for the object's lifetime.
 */
#pragma once
#include <windows.h>
#include <map>
#include "CTKPColorManager.h"

// A pinned palette and display depth for the colour manager while it lives.
class FakeSystemColours : public CTKPColorManager::SystemSource {
public:
    explicit FakeSystemColours(std::map<int, COLORREF> palette, int bitsPerPixel = 32)
        : m_palette(std::move(palette)), m_bits(bitsPerPixel)
    {
    }

    COLORREF SysColor(int index) const override
    {
        auto it = m_palette.find(index);
        // Indices missing from the map answer RGB(1, 2, 3) rather than a system colour. LunaBlue
        // lists no COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW or COLOR_3DLIGHT, so those answer it.
        return it != m_palette.end() ? it->second : RGB(1, 2, 3);
    }
    // The DC is ignored, so every DC reports the same depth.
    int BitsPerPixel(HDC) const override { return m_bits; }

    // Windows 95 "Windows Standard".
    static std::map<int, COLORREF> Classic()
    {
        return {{COLOR_WINDOW, 0xFFFFFF},      {COLOR_MENUTEXT, 0},         {COLOR_WINDOWTEXT, 0},
                {COLOR_HIGHLIGHT, 0x800000},   {COLOR_HIGHLIGHTTEXT, 0xFFFFFF}, {COLOR_BTNFACE, 0xC0C0C0},
                {COLOR_BTNSHADOW, 0x808080},   {COLOR_GRAYTEXT, 0x808080},  {COLOR_BTNTEXT, 0},
                {COLOR_BTNHIGHLIGHT, 0xFFFFFF}, {COLOR_3DDKSHADOW, 0},       {COLOR_3DLIGHT, 0xC0C0C0}};
    }
    // Windows XP with the blue Luna style.
    static std::map<int, COLORREF> LunaBlue()
    {
        return {{COLOR_WINDOW, 0xFFFFFF},     {COLOR_MENUTEXT, 0},         {COLOR_WINDOWTEXT, 0},
                {COLOR_HIGHLIGHT, 0xC56A31},  {COLOR_HIGHLIGHTTEXT, 0xFFFFFF}, {COLOR_BTNFACE, 0xD8E9EC},
                {COLOR_BTNSHADOW, 0x99A8AC},  {COLOR_GRAYTEXT, 0xACA899},  {COLOR_BTNTEXT, 0}};
    }

private:
    std::map<int, COLORREF> m_palette;
    int m_bits;
    // Declared last, so it installs the source only after the palette and depth are set, and it is
    // destroyed first.
    Scoped m_installed{*this};
};
