// Handle accessors that accept a null wrapper pointer. Code calls pWnd->GetSafeHwnd() on pointers
// that may be null; inside a member function the compiler may assume 'this' is not null and drop
// the test, so the test is made here, out of line and never inlined.
#include "CDC.h"
#include "CGdiObject.h"
#include "CMenu.h"
#include "CWnd.h"

__attribute__((noinline)) HGDIOBJ AFXAPI AfxGetSafeGdiHandle(const CGdiObject* pObject)
{
    return pObject != nullptr ? pObject->m_hObject : nullptr;
}

__attribute__((noinline)) HWND AFXAPI AfxGetSafeHwnd(const CWnd* pWnd)
{
    return pWnd != nullptr ? pWnd->m_hWnd : nullptr;
}

__attribute__((noinline)) HDC AFXAPI AfxGetSafeHdc(const CDC* pDC)
{
    return pDC != nullptr ? pDC->m_hDC : nullptr;
}

__attribute__((noinline)) HMENU AFXAPI AfxGetSafeHmenu(const CMenu* pMenu)
{
    return pMenu != nullptr ? pMenu->m_hMenu : nullptr;
}
