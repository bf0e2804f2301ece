#pragma once
// CTKPCommandBarCustomizeDrop: a command bar as the target of a control dragged in customise
// mode, split off the bar's window class: the drop place and its marker (CTKPCustomizeDropPlace),
// the dragged control's own place, and the insertion of a clone that takes over a group start.
// It works on the bar it is made for and lives for one call; the bar's drag operations forward here.
#include "Framework.h"

class CTKPCommandBar;
class CTKPControl;

class CTKPCommandBarCustomizeDrop {
public:
    explicit CTKPCommandBarCustomizeDrop(CTKPCommandBar& bar) : m_bar(bar) {}
    CTKPCommandBarCustomizeDrop(const CTKPCommandBarCustomizeDrop&) = delete;
    CTKPCommandBarCustomizeDrop& operator=(const CTKPCommandBarCustomizeDrop&) = delete;

    DROPEFFECT DragEnter(CTKPControl* source, CPoint point);
    void DragLeave();
    DROPEFFECT DragOver(CTKPControl* source, CPoint point, DROPEFFECT effect);
    void Drop(CTKPControl* source, CPoint point, DROPEFFECT& effect);

private:
    int FindDropIndex(CPoint point, CRect& marker, BOOL& vertical);

    CTKPCommandBar& m_bar;
};
