#pragma once
// CTKPCommandBarsContextMenus: the context menus of one command bars object: popup bars kept for
// the life of the command bars and marked as context menus.
#include "CTKPCommandBarList.h"

class CTKPCommandBars;
class CTKPPopupBar;

class CTKPCommandBarsContextMenus : public CTKPCommandBarList {
public:
    explicit CTKPCommandBarsContextMenus(CTKPCommandBars* commandBars) : m_pCommandBars(commandBars) {}
    void Add(CTKPPopupBar* popup);
    CTKPCommandBars* GetCommandBars() const { return m_pCommandBars; }

private:
    CTKPCommandBars* m_pCommandBars;
};
