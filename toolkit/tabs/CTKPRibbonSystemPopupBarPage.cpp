/*
 * Sizes and places a page that an item of the system popup opens. When the opener's parent is a
 * system popup with a window, the page's exclusion rectangle is lined up with the popup's item
 * area and its height is stretched to that area. Otherwise the base popup behaviour applies
 * unchanged.
 */
#include "CTKPRibbonSystemPopupBarPage.h"
#include "CTKPControlPopup.h"
#include "CTKPRibbonSystemPopupBar.h"
#include <algorithm>

IMPLEMENT_SERIAL(CTKPRibbonSystemPopupBarPage, CTKPPopupBar, VERSIONABLE_SCHEMA | 0x15)

CTKPRibbonSystemPopupBarPage::CTKPRibbonSystemPopupBarPage() = default;

// A null control, or a parent that is not a system popup, gives nullptr.
static CTKPRibbonSystemPopupBar* OwningSystemPopup(CTKPControlPopup* control)
{
    return control != nullptr ? dynamic_cast<CTKPRibbonSystemPopupBar*>(control->GetParent()) : nullptr;
}

void CTKPRibbonSystemPopupBarPage::AdjustExcludeRect(CRect& rect, BOOL vertical)
{
    CTKPRibbonSystemPopupBar* system = OwningSystemPopup(GetControlPopup());
    if (system == nullptr || system->GetSafeHwnd() == nullptr) {
        CTKPPopupBar::AdjustExcludeRect(rect, vertical);
        return;
    }
    CRect window;
    system->GetWindowRect(&window);
    // The exclusion rectangle is widened by one pixel and its top moved to one pixel below the
    // system popup's top border.
    rect.right += 1;
    rect.top = window.top + CTKPRibbonSystemPopupBar::kBorderTop + 1;
}

// Example: an own height of 150 in a system client 400 high gives max(150, 400-18-29-2=351) = 351,
// while an own height of 400 stays 400.
int CTKPRibbonSystemPopupBarPage::PageHeight(int ownHeight, int systemClientHeight)
{
    return std::max(ownHeight, systemClientHeight - CTKPRibbonSystemPopupBar::kBorderTop -
                                   CTKPRibbonSystemPopupBar::kBorderBottom - kHeightReserve);
}

CSize CTKPRibbonSystemPopupBarPage::CalcLayout(int maxHeight)
{
    CSize size = CTKPPopupBar::CalcLayout(maxHeight);
    CTKPRibbonSystemPopupBar* system = OwningSystemPopup(GetControlPopup());
    if (system != nullptr && system->GetSafeHwnd() != nullptr) {
        CRect client;
        system->GetClientRect(&client);
        size.cy = PageHeight(size.cy, client.Height());
    }
    return size;
}
