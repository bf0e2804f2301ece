#include "CTKPRibbonControlSystemPopupBarListCaption.h"
#include "CTKPPaintManager.h"

IMPLEMENT_SERIAL(CTKPRibbonControlSystemPopupBarListCaption, CTKPControl, VERSIONABLE_SCHEMA | 0x15)

namespace {
const int kTextInset = 7;
const int kTextTop = 4;
const int kTextBottom = 5;
const int kShadowLine = 6;
const int kHighlightLine = 5;
const UINT kCaptionFormat = 0x20;   // one line
const COLORREF kEdgeShadow = RGB(197, 198, 197);
const COLORREF kEdgeHighlight = RGB(245, 245, 245);
}

CTKPRibbonControlSystemPopupBarListCaption::CTKPRibbonControlSystemPopupBarListCaption()
{
    SetFlags(kFlags);
}

void CTKPRibbonControlSystemPopupBarListCaption::Draw(CDC* dc)
{
    CTKPPaintManager* paintManager = GetPaintManager();
    const CRect rect = GetRect();
    CFont* old = dc->SelectObject(&paintManager->GetRegularBoldFont());
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(paintManager->GetColor(COLOR_BTNTEXT));
    CRect text(rect.left + kTextInset, rect.top + kTextTop, rect.right, rect.bottom - kTextBottom);
    dc->DrawText(GetCaption(), text, kCaptionFormat);
    dc->SelectObject(old);
    dc->FillSolidRect(rect.left, rect.bottom - kShadowLine, rect.Width(), 1, kEdgeShadow);
    dc->FillSolidRect(rect.left, rect.bottom - kHighlightLine, rect.Width(), 1, kEdgeHighlight);
}
