// One user-interface element of a command (a menu item, a control, a bar button) during a command
// update. The update handler found for m_nID calls Enable/SetCheck/SetText; derived classes decide
// what that does to the element. Used on the user-interface thread only.
//
// DoUpdate(target, disableIfNoHandler): the update handler's Enable wins; otherwise, with the flag,
// the element is enabled exactly when the target has a command handler for m_nID (found by a probe
// that never runs it).
#pragma once

#include "FrameworkDefs.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI
{
public:
    CCmdUI();
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);   // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);

    // Lets the update request go on to the next command target after this handler.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    UINT m_nID;
    UINT m_nIndex;            // menu item index, or control index
    CMenu* m_pMenu;           // the menu being updated, or null
    CMenu* m_pSubMenu;        // the popup of the item, or null
    CMenu* m_pParentMenu;
    CWnd* m_pOther;           // the control or bar being updated, or null
    UINT m_nIndexMax;
    BOOL m_bEnableChanged;    // set by Enable during the update
    BOOL m_bContinueRouting;
};
