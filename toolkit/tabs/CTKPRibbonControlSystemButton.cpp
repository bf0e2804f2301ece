/*
 * A ribbon system button that sizes itself from its explicit width and height, or else from its
 * parent bar's button size, and draws through the ribbon theme on a captioned ribbon with visible
 * tabs. It trims its exclude rectangle for a system popup bar and, on double-click, closes popups
 * and sends kCloseFromMenu.
 */
#include "CTKPRibbonControlSystemButton.h"
#include "CTKPCommandBars.h"
#include "CTKPRibbonBar.h"
#include "CTKPRibbonSystemPopupBar.h"
#include "CTKPRibbonTheme.h"

IMPLEMENT_SERIAL(CTKPRibbonControlSystemButton, CTKPControlPopup, VERSIONABLE_SCHEMA | 0x15)

CTKPRibbonControlSystemButton::CTKPRibbonControlSystemButton()
{
    SetFlags(kFlags);
    SetType(kTypeButtonPopup);
}

static BOOL IsOnCaptionWithTabs(CTKPControl* control)
{
    auto* ribbon = dynamic_cast<CTKPRibbonBar*>(control->GetParent());
    return ribbon != nullptr && ribbon->HasCaption() && ribbon->IsTabsVisible();
}

CSize CTKPRibbonControlSystemButton::GetSize(CDC* dc)
{
    // The explicit size is used only when both the width and the height are positive.
    if (GetWidth() > 0 && GetHeight() > 0)
        return CSize(GetWidth(), GetHeight());
    if (CTKPCommandBar* bar = GetParent())
        return bar->GetButtonSize();
    return CTKPControlPopup::GetSize(dc);
}

void CTKPRibbonControlSystemButton::Draw(CDC* dc)
{
    auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(GetPaintManager());
    // Any other placement or theme falls back to the base popup look.
    if (theme != nullptr && IsOnCaptionWithTabs(this)) {
        theme->DrawFrameSystemButton(dc, this, GetRect());
        return;
    }
    CTKPControlPopup::Draw(dc);
}

// The system popup's 18-pixel top border lies over the lower part of the button.
void CTKPRibbonControlSystemButton::AdjustExcludeRect(CRect& rect, BOOL vertical)
{
    if (IsOnCaptionWithTabs(this) && dynamic_cast<CTKPRibbonSystemPopupBar*>(GetCommandBar()) != nullptr) {
        rect.bottom -= kExcludeOverlap;
        return;
    }
    CTKPControlPopup::AdjustExcludeRect(rect, vertical);
}

BOOL CTKPRibbonControlSystemButton::OnLButtonDblClk(CPoint)
{
    CTKPCommandBar* bar = GetParent();
    if (bar == nullptr)
        return FALSE;
    if (CTKPCommandBars* commandBars = bar->FindCommandBars())
        commandBars->ClosePopups();
    if (CWnd* site = bar->GetSiteWindow())
        site->SendMessage(WM_SYSCOMMAND, kCloseFromMenu, 0);
    // The double-click counts as handled even when there is no site window.
    return TRUE;
}
