#pragma once
// The disk map's context menus as the program's window tests use them: the popup bars that are
// open, the control of one that carries a command, and a pick of it with posted mouse messages.
#include <vector>
#include "CTKPControl.h"
#include "CTKPControls.h"
#include "CTKPPopupBar.h"
#include "InputMessages.h"

inline std::vector<HWND> VisibleMapPopups()
{
    std::vector<HWND> found;
    for (HWND hwnd = ::FindWindowExW(nullptr, nullptr, L"TKPPopupBar", nullptr); hwnd != nullptr;
         hwnd = ::FindWindowExW(nullptr, hwnd, L"TKPPopupBar", nullptr))
        if (::IsWindowVisible(hwnd))
            found.push_back(hwnd);
    return found;
}

// The control of an open popup that carries the command, with its popup window; null when none.
inline CTKPControl* MapPopupCommand(UINT command, HWND* popupWindow)
{
    for (HWND hwnd : VisibleMapPopups()) {
        auto* popup = dynamic_cast<CTKPPopupBar*>(CWnd::FromHandlePermanent(hwnd));
        CTKPControl* control = popup != nullptr ? popup->GetControls()->FindControlById(command) : nullptr;
        if (control != nullptr) {
            *popupWindow = hwnd;
            return control;
        }
    }
    return nullptr;
}

// The pointer moves there, then the button goes down and up (all posted).
inline void PostPointAndClick(HWND window, CPoint point,
                              testsupport::MouseButton button = testsupport::MouseButton::Left)
{
    testsupport::PostMouseMove(window, point);
    testsupport::PostClick(window, point, button);
}

// Clicks the command on the open popup; false while no popup shows it.
inline bool PickMapPopupCommand(UINT command)
{
    HWND popup = nullptr;
    CTKPControl* control = MapPopupCommand(command, &popup);
    if (control == nullptr)
        return false;
    PostPointAndClick(popup, control->GetRect().CenterPoint());
    return true;
}

// Closes every open popup (a script that timed out).
inline void CloseMapPopups()
{
    for (HWND popup : VisibleMapPopups())
        ::PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
}
