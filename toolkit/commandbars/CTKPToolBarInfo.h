#pragma once
#include "Framework.h"

class CTKPCommandBar;
class CTKPCommandBarsLayout;
class CTKPPropExchange;

// CTKPToolBarInfo: where one bar stood when the layout was saved (the toolbar's layout record,
// also known to the toolbar as CTKPToolBar::CToolBarInfo): id, visibility, floating state,
// position, and the most-recently-used docking data; dialog bars add their client sizes.
// Loading takes every value as untrusted: points are scaled and limited to the work area by the
// layout set, widths and sizes are limited to the work area's extent. Plain data, one thread.
class CTKPToolBarInfo {
public:
    CTKPToolBarInfo() = default;

    // Reads or writes the values of one "%s-Bar%d" section; loading starts from the defaults of
    // loading (visible, no position) and then limits what was read (layout may be null when
    // saving).
    void Exchange(CTKPPropExchange* section, const CTKPCommandBarsLayout* layout);

    static const int kNoPosition = -1;
    static const int kNoMRUWidth = 32767;
    static const int kDefaultDialogBarSize = 200;

    UINT m_nBarID = 0;
    BOOL m_bVisible = FALSE;
    BOOL m_bFloating = FALSE;
    CPoint m_ptPos = CPoint(kNoPosition, kNoPosition);
    int m_nMRUWidth = kNoMRUWidth;
    UINT m_uMRUDockID = 0;
    CRect m_rectMRUDockPos = CRect(0, 0, 0, 0);
    CPoint m_ptMRUFloatPos = CPoint(0, 0);
    BOOL m_bDialogBar = FALSE;
    CSize m_szDialogBarDockingClient = CSize(kDefaultDialogBarSize, kDefaultDialogBarSize);
    CSize m_szDialogBarFloatingClient = CSize(kDefaultDialogBarSize, kDefaultDialogBarSize);
    CTKPCommandBar* m_pBar = nullptr;   // not stored

private:
    void Store(CTKPPropExchange* section);
    void Load(CTKPPropExchange* section, const CTKPCommandBarsLayout& layout);
};
