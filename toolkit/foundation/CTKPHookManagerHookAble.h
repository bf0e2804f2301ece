#pragma once
#include "Framework.h"

// CTKPHookManagerHookAble: a receiver of another window's messages (through the hook manager) or
// of the keys pressed while a command bar is tracked (through the keyboard manager, with a null
// window). OnHookMessage answers kNotHandled (ask the next receiver), kHandled (the result goes to
// the sender; the window procedure does not run) or kPassOn (not handled; ask no one else).
// A receiver with m_bAutoDelete set is deleted by the hook manager when it is removed or its
// window is destroyed. Called on the thread that owns the window.
class CTKPHookManagerHookAble {
public:
    enum { kNotHandled = 0, kHandled = 1, kPassOn = 2 };

    CTKPHookManagerHookAble() = default;
    virtual ~CTKPHookManagerHookAble() = default;
    CTKPHookManagerHookAble(const CTKPHookManagerHookAble&) = delete;
    CTKPHookManagerHookAble& operator=(const CTKPHookManagerHookAble&) = delete;

    virtual int OnHookMessage(HWND hwnd, UINT message, WPARAM& wParam, LPARAM& lParam, LRESULT& result) = 0;

    BOOL m_bAutoDelete = FALSE;
};
