/*
 * Draws a list caption in the system popup: its text in the look's caption font, then a one-pixel
 * dark line with a one-pixel light line under it, both the full width of the control.
 */
#include "CTKPRibbonControlSystemPopupBarListCaption.h"
#include "CTKPOffice2007Theme.h"
#include "CTKPPaintManager.h"
#include "CTKPRibbonTheme.h"

IMPLEMENT_SERIAL(CTKPRibbonControlSystemPopupBarListCaption, CTKPControl, VERSIONABLE_SCHEMA | 0x15)

namespace {
const int kTextTop = 4;
const int kTextBottom = 5;
const int kShadowLine = 6;
const int kHighlightLine = 5;
const UINT kCaptionFormat = 0x20;   // one line
}

CTKPRibbonControlSystemPopupBarListCaption::CTKPRibbonControlSystemPopupBarListCaption()
{
    SetFlags(kFlags);
}

CFont* CTKPRibbonControlSystemPopupBarListCaption::CaptionFont(CTKPPaintManager* paintManager)
{
    if (auto* office = dynamic_cast<TKPPaintThemes::CTKPOffice2007Theme*>(paintManager))
        return &office->GetCaptionFont();
    return &paintManager->GetSmallCaptionFont().Font();
}

void CTKPRibbonControlSystemPopupBarListCaption::Draw(CDC* dc)
{
    CTKPPaintManager* paintManager = GetPaintManager();
    const CRect rect = GetRect();
    // The previous font is kept and selected back before the lines are filled.
    CFont* old = dc->SelectObject(CaptionFont(paintManager));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(paintManager->GetColor(COLOR_BTNTEXT));
    // The text box is inset 7 from the left, 4 from the top and 5 from the bottom; for a 27-high
    // caption at top 0 that is rows 4 to 22.
    CRect text(rect.left + kTextInset, rect.top + kTextTop, rect.right, rect.bottom - kTextBottom);
    dc->DrawText(GetCaption(), text, kCaptionFormat);
    dc->SelectObject(old);
    const auto colours = TKPPaintThemes::CTKPRibbonTheme::RecentFileListColorsOf(paintManager);
    // The shadow row sits 6 above the bottom and the highlight row 5 above it, so for a rectangle
    // ending at 27 they are rows 21 and 22.
    dc->FillSolidRect(rect.left, rect.bottom - kShadowLine, rect.Width(), 1, colours.edgeShadow);
    dc->FillSolidRect(rect.left, rect.bottom - kHighlightLine, rect.Width(), 1, colours.edgeHighLight);
}
