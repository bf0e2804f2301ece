#pragma once
#include "Framework.h"

// CTKPPaintManagerColor: a colour with a standard (base) value and an override; -1 means
// "none" for either. The effective colour is the override unless that is -1.
// A plain value; the owner decides the thread.
class CTKPPaintManagerColor {
public:
    static constexpr COLORREF kNone = static_cast<COLORREF>(-1);

    CTKPPaintManagerColor() = default;
    explicit CTKPPaintManagerColor(COLORREF base) : m_base(base) {}
    virtual ~CTKPPaintManagerColor() = default;

    COLORREF Base() const { return m_base; }
    COLORREF Override() const { return m_override; }
    COLORREF Effective() const { return m_override != kNone ? m_override : m_base; }
    void SetBase(COLORREF colour) { m_base = colour; }
    void SetOverride(COLORREF colour) { m_override = colour; }

    // The base, then the override, as two 32-bit values.
    virtual void Serialize(CArchive& ar);

private:
    COLORREF m_base = kNone;
    COLORREF m_override = kNone;
};
