// CGraphItem: one slice of the pie chart: its value and the colours of its top surface and of
// its sides (ARGB). Plain data, owned by CGraphItemList.
#pragma once

#include <windows.h>

class CGraphItem
{
public:
    CGraphItem() = default;
    CGraphItem(float value, DWORD topColor, DWORD sideColor) : m_value(value), m_topColor(topColor), m_sideColor(sideColor) {}

    float m_value = 0.0f;
    DWORD m_topColor = 0xFF000000;
    DWORD m_sideColor = 0xFFFFFFFF;
};
