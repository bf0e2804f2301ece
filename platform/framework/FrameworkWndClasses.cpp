// Window classes of the frame work: registration on first use, shared by attributes.
#include "CException.h"
#include "CWnd.h"
#include "FrameworkResources.h"
#include <mutex>
#include <set>
#include <string>

BOOL AFXAPI AfxRegisterClass(WNDCLASS* lpWndClass)
{
    WNDCLASS wndcls;
    // A class already registered for this module counts as success, and so does a registration
    // that fails with ERROR_CLASS_ALREADY_EXISTS.
    if (::GetClassInfoW(lpWndClass->hInstance, lpWndClass->lpszClassName, &wndcls))
        return TRUE;
    return ::RegisterClassW(lpWndClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    static std::mutex s_lock;
    // The set owns the name strings; the pointers handed out stay valid because std::set nodes do
    // not move on insert.
    static std::set<std::wstring> s_names;

    WCHAR szName[96];
    // The name encodes the module and every attribute, so equal arguments share one class;
    // _snwprintf may leave the buffer unterminated on truncation, hence the terminator below.
    _snwprintf(szName, 95, L"Afx:%p:%x:%p:%p:%p", static_cast<void*>(AfxGetInstanceHandle()), nClassStyle,
               static_cast<void*>(hCursor), static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    szName[95] = 0;

    // Held across look-up, registration and insert, so concurrent callers with the same attributes
    // register once.
    std::lock_guard<std::mutex> guard(s_lock);
    auto it = s_names.find(szName);
    if (it != s_names.end())
        return it->c_str();
    WNDCLASS wndcls = {};
    wndcls.style = nClassStyle;
    wndcls.lpfnWndProc = ::DefWindowProcW;
    wndcls.hInstance = AfxGetInstanceHandle();
    wndcls.hIcon = hIcon;
    wndcls.hCursor = hCursor;
    wndcls.hbrBackground = hbrBackground;
    wndcls.lpszClassName = szName;
    if (!AfxRegisterClass(&wndcls))
        AfxThrowResourceException();
    return s_names.insert(szName).first->c_str();
}

LPCTSTR AFXAPI AfxDefaultChildWndClass()
{
    // Registered on first call only; unlike the frame-or-view class, it has no background brush.
    static LPCTSTR s_name = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW));
    return s_name;
}

LPCTSTR AFXAPI AfxDefaultFrameOrViewClass()
{
    static LPCTSTR s_name = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW),
                                                reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return s_name;
}
