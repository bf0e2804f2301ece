/*
 * Classic colour set: RefreshMetrics lays its values over the base defaults, and navigation
 * buttons use the shared classic face.
 */
#include "CColorSetDefault.h"

void CTKPTabPaintManager::CColorSetDefault::RefreshMetrics()
{
    CColorSet::RefreshMetrics();
    // A halftone face with shadow top-left and highlight bottom-right gives the selected state
    // button a sunken look.
    m_stateSelectedFace.SetBaseColors(kHalftone, kHalftone);
    m_stateSelectedBorder.SetBaseColors(COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    const COLORREF selected[kButtonColorCount] = {COLOR_BTNTEXT, COLOR_BTNTEXT, COLOR_BTNTEXT,
                                                  COLOR_WINDOW, COLOR_BTNSHADOW, COLOR_BTNSHADOW};
    for (int i = 0; i < kButtonColorCount; ++i) {
        m_buttonSelected[i].SetBase(selected[i]);
        m_buttonNormal[i].SetBase(i < 3 ? selected[i] : kNone);
    }
    // The Excel appearance makes normal tabs window-coloured and selected tabs button face,
    // outlined in button text.
    if (AppearanceCode() == kAppearanceExcel) {
        m_selectedFace.SetBase(COLOR_BTNFACE);
        m_normalFace.SetBase(COLOR_WINDOW);
        m_frameBorder.SetBase(COLOR_BTNTEXT);
    }
}

void CTKPTabPaintManager::CColorSetDefault::FillNavigateButton(CDC* dc, CTKPTabManagerNavigateButton* button,
                                                               CRect& rect)
{
    FillNavigateButtonClassic(dc, button, rect);
}
