/*
 * Holds one paint-manager font. A custom font clears the standard flag. A system refresh
 * re-creates the font only when it is standard or does not exist.
 */
#include "CTKPPaintManagerFont.h"

BOOL CTKPPaintManagerFont::SetCustomFont(const LOGFONT& lf)
{
    m_standard = FALSE;
    m_font.DeleteObject();
    return m_font.CreateFontIndirect(&lf);
}

BOOL CTKPPaintManagerFont::RefreshStandardFont(const LOGFONT& lf)
{
    if (!m_standard && Exists())
        return TRUE;
    m_font.DeleteObject();
    return m_font.CreateFontIndirect(&lf);
}
