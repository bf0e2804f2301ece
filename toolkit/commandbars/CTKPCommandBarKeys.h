#pragma once
// CTKPCommandBarKeys: the key tables of the command bars as pure functions: which special key
// code an arrow gives on a bar of a given orientation and reading order, the mnemonic letter of
// a caption, the mnemonic search over a bar's captions, and the context-help answer.
#include "Framework.h"
#include <vector>

class CTKPCommandBarKeys {
public:
    struct CMnemonicResult {
        int index;      // -1: no match
        BOOL unique;    // the only match: it runs at once
    };

    // Special key code (CTKPCommandBar::kKey*) of an arrow, Home or End; -1 for other keys.
    static int ArrowToSpecialKey(UINT key, BOOL horizontal, BOOL rightToLeft);
    // The letter after the first ampersand of a caption, or 0 when none stands before the last character.
    static WCHAR GetMnemonicChar(const CString& caption);
    // The mnemonic match among the captions of the reachable, enabled controls (an empty caption
    // takes no part), starting after `start` and going round once. An ampersand letter wins over
    // first letters; a second match of the winning kind makes the answer ambiguous.
    static CMnemonicResult FindMnemonic(const std::vector<CString>& captions, int start, WCHAR upperChar);
    // The character the key gives in a keyboard layout (with or without Shift), upper-cased; 0 when none.
    static WCHAR KeyCharIn(UINT key, HKL layout, bool shift);
    static WCHAR UpperChar(WCHAR character);
    // The WM_HELPHITTEST answer: a control's help id (else its action's, else its id) + 0x10000,
    // or off the controls the bar's window id + 0x50000 (0 when that id is 0).
    static LRESULT HelpHitTestValue(int controlHelpId, int actionHelpId, int controlId, BOOL onControl, int windowId);
};
