/*
 * Win32 and MFC helpers: window rectangles that fall back to empty, a foreground test, arrow-key
 * swapping for mirrored layouts, window class registration, mnemonic stripping, a paint-first
 * message wait and font face lookups. Each helper stands alone; none keeps state between calls.
 */
#include "TKWindowHelpers.h"
#include "OsVersionInfo.h"
#include <commctrl.h>

CRect MakeEmptyRect()
{
    return CRect(0, 0, 0, 0);
}

// Null or destroyed handles give the empty rectangle instead of an error.
CRect WindowRectOrEmptyOfHandle(HWND hwnd)
{
    CRect rc = MakeEmptyRect();
    if (hwnd != nullptr && IsWindow(hwnd))
        GetWindowRect(hwnd, &rc);
    return rc;
}

CRect ClientRectOrEmptyOfHandle(HWND hwnd)
{
    CRect rc = MakeEmptyRect();
    if (hwnd != nullptr && IsWindow(hwnd))
        GetClientRect(hwnd, &rc);
    return rc;
}

CRect WindowRectOrEmpty(CWnd* wnd)
{
    return WindowRectOrEmptyOfHandle(wnd != nullptr ? wnd->GetSafeHwnd() : nullptr);
}

CRect ClientRectOrEmpty(CWnd* wnd)
{
    return ClientRectOrEmptyOfHandle(wnd != nullptr ? wnd->GetSafeHwnd() : nullptr);
}

// Climbs the `GetParent` chain to the outermost window; the window counts as active while that
// window's last active popup, such as an open dialog, is in the foreground.
BOOL IsTopLevelWindowActive(HWND hwnd)
{
    if (hwnd == nullptr)
        return FALSE;
    HWND top = hwnd;
    for (HWND up = GetParent(top); up != nullptr; up = GetParent(up))
        top = up;
    return GetForegroundWindow() == GetLastActivePopup(top);
}

// In a mirrored layout, Left and Right swap so that the key follows the on-screen direction; every
// other key is left as it is.
void SwapArrowKeyForRtl(HWND hwnd, UINT& key)
{
    if (hwnd == nullptr || !(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL))
        return;
    if (key == VK_LEFT)
        key = VK_RIGHT;
    else if (key == VK_RIGHT)
        key = VK_LEFT;
}

void SwapArrowKeyForRtl(CWnd* wnd, UINT& key)
{
    if (wnd != nullptr && wnd->GetSafeHwnd() != nullptr)
        SwapArrowKeyForRtl(wnd->GetSafeHwnd(), key);
}

// A null instance means the application's own instance.
BOOL RegisterToolkitWindowClass(HINSTANCE instance, LPCWSTR className, UINT style)
{
    WNDCLASSW wc = {};
    wc.style = style;
    wc.lpfnWndProc = &DefWindowProcW;
    wc.hInstance = instance != nullptr ? instance : AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = className;
    return AfxRegisterClass(&wc);
}

// A single & is dropped and && becomes one &; for example, "&Save && Exit&" gives "Save & Exit".
CString StripMnemonics(const CString& text)
{
    CString result;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == L'&') {
            if (i + 1 < text.GetLength() && text[i + 1] == L'&')
                result += text[++i];
            continue;
        }
        result += text[i];
    }
    return result;
}

// The write pointer never passes the read pointer, so the text is rewritten in its own buffer; the
// callback marker is no string and is skipped.
void StripMnemonicsInPlace(LPWSTR text)
{
    if (text == nullptr || text == LPSTR_TEXTCALLBACKW)
        return;
    LPWSTR out = text;
    for (LPCWSTR in = text; *in; ++in) {
        if (*in == L'&') {
            if (in[1] == L'&')
                *out++ = *++in;
            continue;
        }
        *out++ = *in;
    }
    *out = L'\0';
}

// Dispatches the WM_PAINT messages already queued, then waits for any message; the result is TRUE
// for an ordinary message.
BOOL DispatchPaintAndGetMessage(MSG* msg)
{
    // PeekMessage reports a pending WM_QUIT whatever the filter; the wait below must take it.
    while (PeekMessageW(msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE) && msg->message == WM_PAINT) {
        if (GetMessageW(msg, nullptr, WM_PAINT, WM_PAINT) <= 0)
            break;
        DispatchMessageW(msg);
    }
    const BOOL got = GetMessageW(msg, nullptr, 0, 0);
    if (got > 0)
        return TRUE;
    // An error (-1) is no quit message: nothing is posted on its behalf.
    if (got == 0)
        PostQuitMessage(static_cast<int>(msg->wParam));
    return FALSE;
}

namespace {

struct FaceSearch {
    LPCWSTR face;
    bool found;
};

// Answering 0 stops the enumeration at the first case-insensitive match.
int CALLBACK OnFontFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param)
{
    FaceSearch* search = reinterpret_cast<FaceSearch*>(param);
    if (lstrcmpiW(font->lfFaceName, search->face) == 0) {
        search->found = true;
        return 0;
    }
    return 1;
}

const wchar_t kSimSun[] = L"\x5B8B\x4F53";   // the SimSun face's own name

} // namespace

// Enumerates every family on the screen DC without a charset filter.
BOOL IsFontFaceInstalled(LPCWSTR faceName)
{
    if (faceName == nullptr || *faceName == 0)
        return FALSE;
    HDC screen = GetDC(nullptr);
    if (screen == nullptr)
        return FALSE;
    LOGFONTW all = {};
    all.lfCharSet = DEFAULT_CHARSET;
    FaceSearch search = {faceName, false};
    EnumFontFamiliesExW(screen, &all, &OnFontFamily, reinterpret_cast<LPARAM>(&search), 0);
    ReleaseDC(nullptr, screen);
    return search.found;
}

// Keeps the stock GUI font's face when its charset is above SYMBOL_CHARSET on NT 5 or later, or
// when Arial is missing; otherwise it answers SimSun, if asked for and installed, or else Arial.
CString GetDefaultGuiFontFace(BOOL preferSimSun)
{
    LOGFONTW gui = {};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui);
    const OsVersionInfo& os = tkp::GetOsVersionInfo();
    const bool wideCharset = gui.lfCharSet > 2 && os.PlatformId() == VER_PLATFORM_WIN32_NT && os.MajorVersion() >= 5;
    if (wideCharset || !IsFontFaceInstalled(L"Arial"))
        return CString(gui.lfFaceName);
    if (preferSimSun && IsFontFaceInstalled(kSimSun))
        return CString(kSimSun);
    return CString(L"Arial");
}
