#pragma once
#include "CTKPPaintManager.h"

// The smallest concrete look: every theme operation answers a fixed value, so the base's own
// behaviour (colours, fonts, metrics, shared drawing) can be read in isolation.
class FakePaintManager : public CTKPPaintManager {
public:
    static constexpr int kFakeThemeId = 42;

    void DrawSplitButtonFrame(CDC*, CTKPControl*, CRect) override {}
    CSize DrawListBoxControl(CDC*, CTKPControl*, CRect, BOOL, BOOL, CTKPCommandBars*) override { return CSize(); }
    void FillCommandBar(CDC*, CTKPCommandBar*) override {}
    COLORREF GetRectangleTextColor(int, int, int enabled, int, BOOL, int, int) override
    {
        return enabled ? GetColor(COLOR_BTNTEXT) : GetColor(COLOR_GRAYTEXT);
    }
    void DrawRectangle(CDC*, CRect, int, int, int, int, BOOL, int, int) override {}
    CSize DrawCommandBarSeparator(CDC*, CTKPCommandBar*, CTKPControl*, BOOL) override { return CSize(); }
    void AdjustExcludeRect(CRect&, CTKPControl*, BOOL) override {}
    CSize DrawTearOffGripper(CDC*, CRect, BOOL, BOOL) override { return CSize(); }
    void DrawControlImage(CDC*, CPoint, CSize, CTKPImageManagerIcon*, int, int, int, int, BOOL, BOOL) override {}
    CSize DrawDialogBarGripper(CDC*, CTKPCommandBar*, BOOL) override { return CSize(); }
    int BaseTheme() override { return kFakeThemeId; }

    void SetLineHeight(int height) { m_lineHeight = height; }

    static CTKPPaintManager* Create() { return new FakePaintManager(); }
};

// Registers the fake under a theme id while it lives, and puts the previous factory back.
class ScopedThemeRegistration {
public:
    ScopedThemeRegistration(int themeId, CTKPPaintManager::PaintThemeFactory factory)
        : m_themeId(themeId), m_previous(CTKPPaintManager::RegisterPaintTheme(themeId, factory))
    {
    }
    ~ScopedThemeRegistration() { CTKPPaintManager::RegisterPaintTheme(m_themeId, m_previous); }
    ScopedThemeRegistration(const ScopedThemeRegistration&) = delete;
    ScopedThemeRegistration& operator=(const ScopedThemeRegistration&) = delete;

private:
    int m_themeId;
    CTKPPaintManager::PaintThemeFactory m_previous;
};

// Pins the menu font (and with it the control fonts) while it lives.
class FakeMenuFont : public CTKPPaintManager::MetricsSource {
public:
    FakeMenuFont(LONG height, LPCWSTR face = L"Tahoma") : m_height(height), m_face(face) {}
    FakeMenuFont(const FakeMenuFont&) = delete;
    FakeMenuFont& operator=(const FakeMenuFont&) = delete;

    BOOL NonClientMetrics(NONCLIENTMETRICSW* metrics) const override
    {
        CTKPPaintManager::MetricsSource::NonClientMetrics(metrics);
        metrics->lfMenuFont.lfHeight = m_height;
        lstrcpynW(metrics->lfMenuFont.lfFaceName, m_face, LF_FACESIZE);
        return TRUE;
    }

private:
    LONG m_height;
    LPCWSTR m_face;
    Scoped m_installed{*this};
};
