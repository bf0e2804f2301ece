/*
 * Wraps the common-control tooltip window. Creation registers the common control classes, then
 * makes a popup of the tooltip class owned by the parent. Every tool operation builds a TOOLINFO
 * through FillInToolInfo and sends the matching wide-character TTM_ message to the control. The
 * key is a window plus an id, and id 0 makes the window itself the tool. Lookups (DelTool,
 * SetToolRect, UpdateTipText, GetToolInfo) must pass the same window and id that AddTool used, or
 * the control finds no tool.
 */
#include "CToolTipCtrl.h"
#include "CException.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    return CreateEx(pParentWnd, dwStyle, 0);
}

BOOL CToolTipCtrl::CreateEx(CWnd* pParentWnd, DWORD dwStyle, DWORD dwStyleEx)
{
    // The tooltip class is one of the ICC_WIN95_CLASSES, so it has to be registered before
    // CreateEx can name it.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    // WS_POPUP is always added to the caller's styles, because a tooltip is a top-level window
    // owned by pParentWnd rather than a child inside it.
    return CWnd::CreateEx(dwStyleEx, TOOLTIPS_CLASSW, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd->GetSafeHwnd(), nullptr, nullptr);
}

void PASCAL CToolTipCtrl::FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool)
{
    // Starting from a value-initialized struct leaves uFlags, rect, hinst and lpszText zero unless
    // a caller fills them in.
    ti = TOOLINFO();
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = pWnd->GetSafeHwnd();
    if (nIDTool == 0)
    {
        // Tool 0 stands for the whole window, named by its handle.
        ti.hwnd = ::GetParent(pWnd->GetSafeHwnd());
        // With TTF_IDISHWND the id holds pWnd's handle and hwnd names its parent, so the tool
        // follows pWnd's own area.
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(pWnd->GetSafeHwnd());
    }
    else
    {
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // An explicit rect wins. A numbered tool without one covers pWnd's whole client area. Tool 0
    // keeps the empty rect, since its area is the window named by the id.
    if (lpRectTool != nullptr)
        ti.rect = *lpRectTool;
    else if (nIDTool != 0)
        ::GetClientRect(pWnd->GetSafeHwnd(), &ti.rect);
    ti.hinst = nullptr;
    ti.lpszText = const_cast<LPTSTR>(lpszText);
    // Nonzero means the control accepted the tool.
    return static_cast<BOOL>(::SendMessageW(m_hWnd, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    CString strText;
    strText.LoadString(nIDText);
    // strText stays alive until AddTool returns, so the pointer handed on is valid for the whole
    // send.
    return AddTool(pWnd, strText.GetString(), lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    // Only hwnd and uId identify a tool, so the same key-building call serves removal.
    FillInToolInfo(ti, pWnd, nIDTool);
    ::SendMessageW(m_hWnd, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // lpRect is read without a check and must not be null.
    ti.rect = *lpRect;
    ::SendMessageW(m_hWnd, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = const_cast<LPTSTR>(lpszText);
    ::SendMessageW(m_hWnd, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

// The caller's struct is overwritten with the lookup key before the control fills it in.
BOOL CToolTipCtrl::GetToolInfo(TOOLINFO* pToolInfo, CWnd* pWnd, UINT_PTR nIDTool) const
{
    FillInToolInfo(*pToolInfo, pWnd, nIDTool);
    return static_cast<BOOL>(::SendMessageW(m_hWnd, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(pToolInfo)));
}
