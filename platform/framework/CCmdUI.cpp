/*
 * Applies a command update to the element a CCmdUI stands for: either a menu item addressed by
 * position in m_pMenu, or a control in m_pOther. Enable, SetCheck and SetText leave items with a
 * popup alone. DoUpdate sends the update request to a target and can fall back to probing for a
 * command handler. The two free functions reset and read the continue-routing flag around one
 * update.
 */
#include "CCmdUI.h"
#include "CCmdTarget.h"
#include "CMenu.h"
#include "CWnd.h"

CCmdUI::CCmdUI()
    : m_nID(0), m_nIndex(0), m_pMenu(nullptr), m_pSubMenu(nullptr), m_pParentMenu(nullptr),
      m_pOther(nullptr), m_nIndexMax(0), m_bEnableChanged(FALSE), m_bContinueRouting(FALSE)
{
}

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu != nullptr)
    {
        // Items that open a submenu are skipped.
        if (m_pSubMenu == nullptr)
            m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    }
    else if (m_pOther != nullptr && m_pOther->GetSafeHwnd() != nullptr)
    {
        // Disabling the focused control would leave the keyboard focus nowhere: move it on first.
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd)
        {
            if (HWND hParent = ::GetParent(m_pOther->m_hWnd))
                ::SendMessageW(hParent, WM_NEXTDLGCTL, 0, FALSE);
        }
        m_pOther->EnableWindow(bOn);
    }
    // Set even when nothing changed, so DoUpdate knows the handler itself decided the enable
    // state.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu != nullptr)
    {
        if (m_pSubMenu == nullptr)
            m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    }
    else if (m_pOther != nullptr && m_pOther->GetSafeHwnd() != nullptr)
    {
        // Only controls that report DLGC_BUTTON get BM_SETCHECK; other controls, such as edit
        // boxes, are left alone.
        if (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON)
            m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
    }
}

void CCmdUI::SetRadio(BOOL bOn)
{
    SetCheck(bOn ? 1 : 0);
    // With first, last and item all at m_nIndex, the item shows a radio bullet instead of a check
    // mark.
    if (m_pMenu != nullptr && m_pSubMenu == nullptr && bOn)
        m_pMenu->CheckMenuRadioItem(m_nIndex, m_nIndex, m_nIndex, MF_BYPOSITION);
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pMenu != nullptr)
    {
        if (m_pSubMenu == nullptr)
        {
            // Keeps the item's state flags but drops the image, owner-draw, separator and popup
            // flags, so the item becomes a plain string item for m_nID.
            const UINT nState = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION) &
                                ~(MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_POPUP);
            m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | nState, m_nID, lpszText);
        }
    }
    else if (m_pOther != nullptr && m_pOther->GetSafeHwnd() != nullptr)
    {
        m_pOther->SetWindowText(lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    // Separators and invalid ids have nothing to update.
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return TRUE;

    // Cleared before the update, so that only an Enable made by the handler counts.
    m_bEnableChanged = FALSE;
    const BOOL bResult = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (bDisableIfNoHndler && !m_bEnableChanged)
    {
        AFX_CMDHANDLERINFO info = {nullptr, nullptr};
        const BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        Enable(bHandler);
    }
    // Returns the result of the update dispatch, not of the probe.
    return bResult;
}

void AFXAPI AfxBeginCmdUIUpdate(CCmdUI* pCmdUI)
{
    pCmdUI->m_bContinueRouting = FALSE;
}

BOOL AFXAPI AfxEndCmdUIUpdate(CCmdUI* pCmdUI)
{
    // Routing ends unless a handler called ContinueRouting after AfxBeginCmdUIUpdate cleared the
    // flag.
    return pCmdUI->m_bContinueRouting ? FALSE : TRUE;
}
