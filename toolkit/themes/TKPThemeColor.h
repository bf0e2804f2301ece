#pragma once
#include <windows.h>

// Colours of the Office looks are written as 0xRRGGBB (red in the high byte), as colour pickers
// show them; a COLORREF keeps red in the low byte. Every such literal goes through this helper.
constexpr COLORREF RgbHex(DWORD rrggbb)
{
    return RGB((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
}
