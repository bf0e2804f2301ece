/*
 * Maps a theme number to a new header theme object: the Office XP or Office 2003 theme by their
 * kTheme values, otherwise the classic theme.
 */
#include "CTKHeaderCtrlThemeFactory.h"
#include "CTKHeaderCtrlThemeOffice2003.h"

IMPLEMENT_DYNCREATE(CTKHeaderCtrlThemeFactory, CTKThemeManagerStyleFactory)

CTKThemeManagerStyle* CTKHeaderCtrlThemeFactory::CreateTheme(int theme)
{
    if (theme == CTKHeaderCtrlThemeOfficeXP::kTheme)
        return new CTKHeaderCtrlThemeOfficeXP();
    if (theme == CTKHeaderCtrlThemeOffice2003::kTheme)
        return new CTKHeaderCtrlThemeOffice2003();
    return new CTKHeaderCtrlTheme();
}
