/*
 * Popup bar laid out as a small wrapped toolbar instead of a menu column. It is typed as a normal
 * bar, and CalcLayout sizes its controls to the most-recently-used width.
 */
#include "CTKPPopupToolBar.h"
#include "CTKPControls.h"
#include "CTKPPaintManager.h"

IMPLEMENT_SERIAL(CTKPPopupToolBar, CTKPPopupBar, VERSIONABLE_SCHEMA | 0x15)

namespace {
const DWORD kPopupToolBarLayout = 0x142;
}

CTKPPopupToolBar::CTKPPopupToolBar()
{
    m_barType = kTypeNormal;
}

CTKPPopupToolBar* PASCAL CTKPPopupToolBar::CreatePopupToolBar(CTKPCommandBars* commandBars)
{
    CTKPPopupToolBar* popup = static_cast<CTKPPopupToolBar*>(RUNTIME_CLASS(CTKPPopupToolBar)->CreateObject());
    popup->SetCommandBars(commandBars);
    return popup;
}

CSize CTKPPopupToolBar::CalcLayout(int)
{
    // Falls back to a screen DC before the window exists, so the bar can be measured before it is
    // created.
    CClientDC dc(GetSafeHwnd() ? this : nullptr);
    CFont* old = dc.SelectObject(GetPaintManager()->GetControlFont(this, FALSE));
    RefreshShortcuts();
    // The height limit is ignored; the size follows from the width.
    const CSize size = m_pControls->CalcDynamicSize(&dc, GetMRUWidth(), kPopupToolBarLayout, GetBorders());
    dc.SelectObject(old);
    return size;
}
