/*
 * Makes a solid brush and selects it into a non-null DC; destruction reselects the old brush
 * before deleting its own.
 */
#include "CTKPBrushDC.h"

CTKPBrushDC::CTKPBrushDC(HDC dc, COLORREF colour) : m_dc(dc)
{
    if (m_brush.CreateSolidBrush(colour) && m_dc != nullptr)
        m_oldBrush = ::SelectObject(m_dc, m_brush.m_hObject);
}

CTKPBrushDC::~CTKPBrushDC()
{
    if (m_oldBrush != nullptr)
        ::SelectObject(m_dc, m_oldBrush);
    m_brush.DeleteObject();
}
