#include "CTKPRibbonControlSystemPopupBarButton.h"
#include "CTKPPaintManager.h"

IMPLEMENT_SERIAL(CTKPRibbonControlSystemPopupBarButton, CTKPControlButton, VERSIONABLE_SCHEMA | 0x15)

namespace {
const int kTextPadding = 16;
const COLORREF kButtonFace = RGB(236, 243, 251);
const COLORREF kButtonHot = RGB(255, 231, 162);
const COLORREF kButtonBorder = RGB(154, 187, 229);
}

CTKPRibbonControlSystemPopupBarButton::CTKPRibbonControlSystemPopupBarButton()
{
    SetStyle(tkpButtonCaption);
}

CSize CTKPRibbonControlSystemPopupBarButton::GetSize(CDC* dc)
{
    const int text = dc != nullptr ? dc->GetTextExtent(CTKPPaintManager::StripMnemonics(GetCaption())).cx : 0;
    return CSize(std::max(kButtonSize, text + kTextPadding), kButtonSize);
}

void CTKPRibbonControlSystemPopupBarButton::Draw(CDC* dc)
{
    const CRect rect = GetRect();
    dc->FillSolidRect(rect, GetSelected() ? kButtonHot : kButtonFace);
    dc->Draw3dRect(rect, kButtonBorder, kButtonBorder);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetEnabled() ? RGB(0, 0, 0) : RGB(141, 141, 141));
    dc->DrawText(GetCaption(), CRect(rect), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
