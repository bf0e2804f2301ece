/*
 * Turns test input into window messages: the mouse helpers map a button to its down, up and
 * double-click messages and pack the client point into lParam, the key helper builds the keystroke
 * lParam bits itself, and the list helper picks control messages and notices by the control's
 * class. Every helper except ChooseListEntry posts and returns at once, so the messages arrive
 * only when the receiving thread pumps.
 */
#include "InputMessages.h"

#include <wchar.h>

namespace testsupport {

namespace {

struct ButtonMessages {
    UINT down, up, doubleClick;
    WPARAM keys;
};

// Any value other than Right or Middle falls to the left button's messages.
ButtonMessages MessagesOf(MouseButton button)
{
    switch (button) {
    case MouseButton::Right:
        return {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, MK_RBUTTON};
    case MouseButton::Middle:
        return {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, MK_MBUTTON};
    case MouseButton::Left:
    default:
        return {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, MK_LBUTTON};
    }
}

LPARAM At(POINT client)
{
    // MAKELPARAM keeps the low 16 bits of each coordinate, x in the low word and y in the high
    // word; for example (10, 20) gives 0x0014000A.
    return MAKELPARAM(client.x, client.y);
}

} // namespace

void PostClick(HWND window, POINT client, MouseButton button)
{
    // The up message carries no MK_ flag because the button is no longer held once released.
    const ButtonMessages m = MessagesOf(button);
    ::PostMessageW(window, m.down, m.keys, At(client));
    ::PostMessageW(window, m.up, 0, At(client));
}

void PostDoubleClick(HWND window, POINT client, MouseButton button)
{
    const ButtonMessages m = MessagesOf(button);
    PostClick(window, client, button);
    ::PostMessageW(window, m.doubleClick, m.keys, At(client));
    ::PostMessageW(window, m.up, 0, At(client));
}

void PostMouseMove(HWND window, POINT client, WPARAM keys)
{
    ::PostMessageW(window, WM_MOUSEMOVE, keys, At(client));
}

void PostMouse(HWND window, UINT message, WPARAM keys, POINT client)
{
    ::PostMessageW(window, message, keys, At(client));
}

void PostKey(HWND window, UINT virtualKey, bool alt)
{
    // Bits 16 to 23 take the scan code, bit 29 is the Alt context bit, and bits 30 and 31
    // (previous state down, key going up) are set only on the release; the 1 in bit 0 is the
    // repeat count.
    const LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16;
    const LPARAM context = alt ? (1 << 29) : 0;
    const LPARAM released = (1u << 30) | (1u << 31);
    ::PostMessageW(window, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, 1 | scan | context);
    ::PostMessageW(window, alt ? WM_SYSKEYUP : WM_KEYUP, virtualKey, 1 | scan | context | released);
}

void HookKey(HOOKPROC hook, UINT virtualKey)
{
    // An lParam of 1 is a repeat count of 1 with the transition bit clear, which a keyboard hook
    // reads as the key going down.
    hook(HC_ACTION, virtualKey, 1);
}

HWND ChooseListEntry(HWND dialog, int id, int index)
{
    HWND control = ::GetDlgItem(dialog, id);
    if (control == nullptr)
        return nullptr;
    wchar_t className[32] = {};
    ::GetClassNameW(control, className, 32);
    // Any class other than ComboBox is treated as a list box and gets the list box message and
    // notice.
    const bool combo = _wcsicmp(className, L"ComboBox") == 0;
    ::SendMessageW(control, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, combo ? CBN_SELCHANGE : LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(control));
    return control;
}

} // namespace testsupport
