#pragma once
#include "Framework.h"

// Small window, text and font helpers of the toolkit's controls and command bars.
// User-interface thread, except the text helpers, which any thread may call.

// A rectangle that is the window's (screen) or client rectangle while the window exists, else empty.
CRect MakeEmptyRect();
CRect WindowRectOrEmptyOfHandle(HWND hwnd);
CRect ClientRectOrEmptyOfHandle(HWND hwnd);

CRect WindowRectOrEmpty(CWnd* wnd);
CRect ClientRectOrEmpty(CWnd* wnd);

// Whether the foreground window is the last active popup of the window's top parent-or-owner.
BOOL IsTopLevelWindowActive(HWND hwnd);

// In a right-to-left window VK_LEFT and VK_RIGHT change places; other keys and windows stay.
void SwapArrowKeyForRtl(HWND hwnd, UINT& key);
void SwapArrowKeyForRtl(CWnd* wnd, UINT& key);

// Registers a class with DefWindowProcW, the arrow cursor and the style, unless one of that name
// exists (instance null: this module's).
BOOL RegisterToolkitWindowClass(HINSTANCE instance, LPCWSTR className, UINT style);

// Drops single "&" markers, turns "&&" into "&" and drops a trailing "&".
CString StripMnemonics(const CString& text);
// The same in place; a null pointer and the text-callback value (-1) are left alone.
void StripMnemonicsInPlace(LPWSTR text);

// Dispatches every pending WM_PAINT, then waits for the next message. On WM_QUIT it posts the
// quit message again (same exit code) so the outer loop ends too, and answers FALSE.
BOOL DispatchPaintAndGetMessage(MSG* msg);

BOOL IsFontFaceInstalled(LPCWSTR faceName);
// "Arial"; the stock GUI font's face when its character set is above 2 on NT 5 or later, or when
// Arial is missing; otherwise, when asked and installed, the SimSun face.
CString GetDefaultGuiFontFace(BOOL preferSimSun);
