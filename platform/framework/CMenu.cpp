/*
 * Wraps menu handles for the framework. A permanent CMenu owns its handle and destroys it in its
 * destructor. FromHandle returns a wrapper from the thread's map of temporary wrappers, which
 * DeleteTempMap frees. Attach and Detach move a handle in and out without touching the menu
 * itself.
 */
#include "CMenu.h"
#include "CWnd.h"
#include "CWndThreadState.h"
#include "FrameworkResources.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

HMENU AFXAPI AfxGetSafeHmenu(const CMenu* pMenu);

// Clears the handle without destroying the menu, so the object's destructor leaves the menu alone.
void AfxForgetMenuHandle(CMenu* pMenu)
{
    pMenu->m_hMenu = nullptr;
}

CMenu* AFXAPI AfxMenuFromHandle(HMENU hMenu)
{
    return CMenu::FromHandle(hMenu);
}

CMenu::~CMenu()
{
    DestroyMenu();
}

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu)
{
    return AfxGetWndThreadState()->m_menus.FromHandle(hMenu, [](HMENU h) {
        CMenu* pMenu = new CMenu;
        pMenu->m_hMenu = h;
        return pMenu;
    });
}

void PASCAL CMenu::DeleteTempMap()
{
    AfxGetWndThreadState()->m_menus.DeleteTemp();
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (hMenu == nullptr)
        return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    m_hMenu = nullptr;
    return hMenu;
}

HMENU CMenu::GetSafeHmenu() const
{
    return AfxGetSafeHmenu(this);
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    // The resource must be found before loading; when it is not found, the object stays empty and
    // FALSE is returned.
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, MAKEINTRESOURCEW(4) /* RT_MENU */);
    if (hInst == nullptr)
        return FALSE;
    return Attach(::LoadMenuW(hInst, lpszResourceName));
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // Text longer than 511 characters is cut off; the returned length is what the system copied.
    WCHAR szText[512] = {};
    const int nLen = ::GetMenuStringW(m_hMenu, nIDItem, szText, 512, nFlags);
    rString = szText;
    return nLen;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
}
