#pragma once
#include "Framework.h"
#include "CTKThemeManagerStyle.h"

// CTKSplitterWndTheme: the colours a themed splitter paints its bars and borders with, for one
// theme number. The classic theme takes the button face and shadow; derived themes override
// RefreshMetrics. Refreshed on creation and by the splitter on system colour or setting changes.
// User-interface thread.
class CTKSplitterWndTheme : public CTKThemeManagerStyle {
public:
    CTKSplitterWndTheme() : CTKSplitterWndTheme(0) {}
    ~CTKSplitterWndTheme() override = default;

    void RefreshMetrics() override;

    int GetThemeNumber() const { return m_nTheme; }
    COLORREF GetFaceColor() const { return m_clrFace; }
    COLORREF GetShadowColor() const { return m_clrShadow; }

protected:
    explicit CTKSplitterWndTheme(int theme) : m_nTheme(theme) {}

    int m_nTheme;
    COLORREF m_clrFace = 0;
    COLORREF m_clrShadow = 0;
};
