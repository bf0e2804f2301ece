#pragma once
// CTKPCommandBarKeyboard: the keyboard side of a command bar, split off the bar's window class:
// the keys that reach a tracking bar (HandleKeyDown), the special key codes (next, previous,
// up, down, escape, execute, first, last), the mnemonic search over all keyboard layouts, and
// the bar's keyboard tips. It works on the bar it is made for and lives for one call; the bar's
// virtual operations forward here for their base behaviour. User-interface thread only.
#include "Framework.h"

class CTKPCommandBar;
class CTKPCommandBarKeyboardTip;
class CTKPCommandBars;

class CTKPCommandBarKeyboard {
public:
    explicit CTKPCommandBarKeyboard(CTKPCommandBar& bar) : m_bar(bar) {}
    CTKPCommandBarKeyboard(const CTKPCommandBarKeyboard&) = delete;
    CTKPCommandBarKeyboard& operator=(const CTKPCommandBarKeyboard&) = delete;

    // 1 handled, 2 let through (CTKPCommandBar::kKeyHandled, kKeyPassOn).
    int HandleKeyDown(UINT key, LPARAM flags);
    BOOL ProcessSpecialKey(int code);
    void CreateKeyboardTips();
    void OnKeyboardTip(CTKPCommandBarKeyboardTip* tip);

private:
    int HandleCharacterKey(UINT key, bool controlHeld);
    // Mnemonic search over the keyboard-reachable controls for the key's character in every layout.
    int FindAccelerator(UINT key, BOOL& unique);
    BOOL MoveBetweenRows(int code);
    BOOL LeaveOneLevel(CTKPCommandBars* commandBars);
    void OnKeyboardTipChar(UINT key);

    CTKPCommandBar& m_bar;
};
