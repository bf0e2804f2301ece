/*
 * Maps a theme number to the matching splitter theme, falling back to the classic one, and
 * refreshes its colours before handing the new object to the caller, who then owns it.
 */
#include "CTKSplitterWndThemeFactory.h"
#include "CTKSplitterWndThemeOffice2003.h"
#include "CTKSplitterWndThemeOfficeXP.h"

IMPLEMENT_DYNCREATE(CTKSplitterWndThemeFactory, CTKThemeManagerStyleFactory)

CTKThemeManagerStyle* CTKSplitterWndThemeFactory::CreateTheme(int theme)
{
    CTKSplitterWndTheme* made = nullptr;
    if (theme == CTKSplitterWndThemeOfficeXP::kTheme)
        made = new CTKSplitterWndThemeOfficeXP();
    else if (theme == CTKSplitterWndThemeOffice2003::kTheme)
        made = new CTKSplitterWndThemeOffice2003();
    else
        made = new CTKSplitterWndTheme();
    // Refreshed here so callers get filled colours rather than the zero defaults.
    made->RefreshMetrics();
    return made;
}
