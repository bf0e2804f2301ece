#pragma once
// CTKPRibbonTabContextHeader: the header over a run of adjacent contextual tabs of one colour and
// caption, drawn in the ribbon's caption row. Rebuilt by every layout pass of the ribbon.
#include "Framework.h"

class CTKPRibbonTab;

class CTKPRibbonTabContextHeader {
public:
    CTKPRibbonTabContextHeader(CTKPRibbonTab* firstTab, CRect rect);

    CTKPRibbonTab* m_pFirstTab;
    CTKPRibbonTab* m_pLastTab;
    CString m_strCaption;
    int m_nColor;
    CRect m_rcRect;
};
