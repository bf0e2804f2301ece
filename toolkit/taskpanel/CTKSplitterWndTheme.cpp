/*
 * Loads the classic theme's face and shadow from the current system colours.
 */
#include "CTKSplitterWndTheme.h"

void CTKSplitterWndTheme::RefreshMetrics()
{
    m_clrFace = ::GetSysColor(COLOR_BTNFACE);
    m_clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
}
