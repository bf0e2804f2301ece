/*
 * Sizes and paints a small button of the system popup: under the ribbon look the theme both
 * measures and draws it, otherwise the toolbar painting is used over a framed face painted first.
 */
#include "CTKPRibbonControlSystemPopupBarButton.h"
#include "CTKPPaintManager.h"
#include "CTKPRibbonTheme.h"

IMPLEMENT_SERIAL(CTKPRibbonControlSystemPopupBarButton, CTKPControlButton, VERSIONABLE_SCHEMA | 0x15)

namespace {
// Under looks other than the ribbon's a framed face stands in for the button's picture.
const COLORREF kPlainFace = RGB(236, 243, 251);
const COLORREF kPlainBorder = RGB(154, 187, 229);
}

CTKPRibbonControlSystemPopupBarButton::CTKPRibbonControlSystemPopupBarButton()
{
    SetStyle(tkpButtonCaption);
}

CSize CTKPRibbonControlSystemPopupBarButton::GetSize(CDC* dc)
{
    // Without a device context nothing can be measured, so the fixed 22 x 22 size is reported.
    if (dc == nullptr)
        return CSize(kButtonSize, kButtonSize);
    CTKPPaintManager* paintManager = GetPaintManager();
    // The same theme call measures when passed FALSE and draws when passed TRUE, as Draw does
    // below.
    if (auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(paintManager))
        return theme->DrawSystemPopupBarButton(dc, this, FALSE);
    return paintManager->DrawControlToolBarParent(dc, this, FALSE);
}

void CTKPRibbonControlSystemPopupBarButton::Draw(CDC* dc)
{
    CTKPPaintManager* paintManager = GetPaintManager();
    if (auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(paintManager)) {
        theme->DrawSystemPopupBarButton(dc, this, TRUE);
        return;
    }
    // The face and border go down first so that the toolbar drawing lands on top of them.
    const CRect rect = GetRect();
    dc->FillSolidRect(rect, kPlainFace);
    dc->Draw3dRect(rect, kPlainBorder, kPlainBorder);
    paintManager->DrawControlToolBarParent(dc, this, TRUE);
}
