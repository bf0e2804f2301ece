// The ribbon theme's drawing of the system popup: its background picture and the buttons of its
// bottom band; the recent-file colours the popup's lists take.
#include "CTKPRibbonTheme.h"
#include "CTKPControl.h"

namespace TKPPaintThemes {

namespace {
const wchar_t kSystemMenuPicture[] = L"RIBBONSYSTEMMENU";
const wchar_t kSystemMenuButtonPicture[] = L"RIBBONSYSTEMMENUBUTTON";
const CRect kSystemMenuButtonMargins(2, 2, 2, 2);
const int kSelectedState = 1;
}  // namespace

CTKPRibbonTheme::RecentFileListColors CTKPRibbonTheme::RecentFileListColorsOf(CTKPPaintManager* paintManager)
{
    auto* theme = dynamic_cast<CTKPRibbonTheme*>(paintManager);
    return theme != nullptr ? theme->GetRecentFileListColors() : kDefaultRecentFileListColors;
}

BOOL CTKPRibbonTheme::DrawSystemPopupBackground(CDC* dc, CRect client, CRect borders)
{
    return DrawPicture(dc, kSystemMenuPicture, client, 0, 1, borders);
}

CSize CTKPRibbonTheme::DrawSystemPopupBarButton(CDC* dc, CTKPControl* button, BOOL draw)
{
    if (draw)
        DrawPicturePart(dc, kSystemMenuButtonPicture, button->GetRect(), button->GetSelected() != 0 ? kSelectedState : 0,
                        kSystemMenuButtonStates, kSystemMenuButtonMargins);
    return DrawControlToolBarParent(dc, button, draw);
}

BOOL CTKPRibbonTheme::HasSystemMenuButtonPicture()
{
    return LoadImage(kSystemMenuButtonPicture) != nullptr;
}

}  // namespace TKPPaintThemes
