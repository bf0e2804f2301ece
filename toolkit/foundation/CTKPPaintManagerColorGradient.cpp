/*
 * Sets and serialises a two-colour gradient, whose colours each carry a base and an override.
 */
#include "CTKPPaintManagerColorGradient.h"

void CTKPPaintManagerColorGradient::SetBaseColors(COLORREF start, COLORREF end, float factor)
{
    m_start.SetBase(start);
    m_end.SetBase(end);
    m_factor = factor;
}

void CTKPPaintManagerColorGradient::SetBaseColor(COLORREF colour)
{
    // The same colour at both ends with factor 0.5 gives a single flat fill.
    SetBaseColors(colour, colour, 0.5f);
}

void CTKPPaintManagerColorGradient::CopyEffectiveColors(const CTKPPaintManagerColorGradient& other)
{
    // Takes the other's effective colours as this gradient's base values, leaving this gradient's
    // overrides as they were.
    SetBaseColors(other.m_start.Effective(), other.m_end.Effective(), other.m_factor);
}

void CTKPPaintManagerColorGradient::Serialize(CArchive& ar)
{
    m_start.Serialize(ar);
    m_end.Serialize(ar);
    // The factor follows both colours, matching the storing order.
    if (ar.IsStoring())
        ar << m_factor;
    else
        ar >> m_factor;
}
