#pragma once
#include "CTKPPaintManagerColor.h"

// CTKPPaintManagerColorGradient: a two-colour gradient for the themes. A factor of 0.5 is one
// gradient from start to end; any other factor paints two halves that meet at the colour
// blended from start and end by the factor (CTKPDrawHelpers::FillGradientSplit).
class CTKPPaintManagerColorGradient {
public:
    CTKPPaintManagerColorGradient() = default;
    explicit CTKPPaintManagerColorGradient(COLORREF colour) : m_start(colour), m_end(colour) {}
    CTKPPaintManagerColorGradient(COLORREF start, COLORREF end, float factor = 0.5f)
        : m_start(start), m_end(end), m_factor(factor) {}
    virtual ~CTKPPaintManagerColorGradient() = default;

    void SetBaseColors(COLORREF start, COLORREF end, float factor = 0.5f);
    void SetBaseColor(COLORREF colour);
    void CopyEffectiveColors(const CTKPPaintManagerColorGradient& other);

    CTKPPaintManagerColor& Start() { return m_start; }
    CTKPPaintManagerColor& End() { return m_end; }
    const CTKPPaintManagerColor& Start() const { return m_start; }
    const CTKPPaintManagerColor& End() const { return m_end; }
    float Factor() const { return m_factor; }

    // Start, end, then the factor as a 32-bit float.
    virtual void Serialize(CArchive& ar);

private:
    CTKPPaintManagerColor m_start;
    CTKPPaintManagerColor m_end;
    float m_factor = 0.5f;
};
