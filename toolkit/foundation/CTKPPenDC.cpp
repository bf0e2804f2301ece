/*
 * Selects a one-pixel solid pen of a colour into a device context for the object's lifetime and
 * restores the context's earlier pen on destruction.
 */
#include "CTKPPenDC.h"

CTKPPenDC::CTKPPenDC(HDC dc, COLORREF colour) : m_dc(dc)
{
    if (m_pen.CreatePen(PS_SOLID, 1, colour) && m_dc != nullptr)
        m_oldPen = ::SelectObject(m_dc, m_pen.m_hObject);
}

CTKPPenDC::~CTKPPenDC()
{
    if (m_oldPen != nullptr)
        ::SelectObject(m_dc, m_oldPen);
    m_pen.DeleteObject();
}

void CTKPPenDC::SetColor(COLORREF colour)
{
    if (m_oldPen != nullptr)
        ::SelectObject(m_dc, m_oldPen);
    m_pen.DeleteObject();
    if (m_pen.CreatePen(PS_SOLID, 1, colour) && m_dc != nullptr) {
        const HGDIOBJ previous = ::SelectObject(m_dc, m_pen.m_hObject);
        // Only the pen first replaced is remembered, so the destructor restores the context's
        // original pen after any number of colour changes.
        if (m_oldPen == nullptr)
            m_oldPen = previous;
    }
}
