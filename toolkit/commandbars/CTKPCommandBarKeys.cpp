/*
 * Pure helpers behind the bar's keyboard and help handling. They translate keys into special key
 * codes, pick a caption's mnemonic, search the captions for a typed letter, and compute
 * WM_HELPHITTEST answers. They keep no state.
 */
#include "CTKPCommandBarKeys.h"
#include "CTKPCommandBar.h"

WCHAR CTKPCommandBarKeys::UpperChar(WCHAR character)
{
    // CharUpperW takes a pointer here, so the single character is upper-cased as a one-character
    // string.
    WCHAR text[2] = { character, 0 };
    CharUpperW(text);
    return text[0];
}

int CTKPCommandBarKeys::ArrowToSpecialKey(UINT key, BOOL horizontal, BOOL rightToLeft)
{
    switch (key) {
    // On horizontal bars Left/Right move between controls and Up/Down give kKeyUp/kKeyDown.
    // Vertical bars swap these roles. Right-to-left reading mirrors Left and Right.
    case VK_LEFT:
        if (horizontal)
            return rightToLeft ? CTKPCommandBar::kKeyNext : CTKPCommandBar::kKeyPrevious;
        return rightToLeft ? CTKPCommandBar::kKeyDown : CTKPCommandBar::kKeyUp;
    case VK_RIGHT:
        if (horizontal)
            return rightToLeft ? CTKPCommandBar::kKeyPrevious : CTKPCommandBar::kKeyNext;
        return rightToLeft ? CTKPCommandBar::kKeyUp : CTKPCommandBar::kKeyDown;
    case VK_UP:
        return horizontal ? CTKPCommandBar::kKeyUp : CTKPCommandBar::kKeyPrevious;
    case VK_DOWN:
        return horizontal ? CTKPCommandBar::kKeyDown : CTKPCommandBar::kKeyNext;
    case VK_HOME:
        return CTKPCommandBar::kKeyFirst;
    case VK_END:
        return CTKPCommandBar::kKeyLast;
    default:
        return -1;
    }
}

LRESULT CTKPCommandBarKeys::HelpHitTestValue(int controlHelpId, int actionHelpId, int controlId, BOOL onControl,
                                         int windowId)
{
    const LRESULT kControlBase = 0x10000;
    const LRESULT kBarBase = 0x50000;
    if (onControl) {
        // With no control help id and no action help id, control id 120 gives 0x10000 + 120.
        const int id = controlHelpId > 0 ? controlHelpId : actionHelpId > 0 ? actionHelpId : controlId;
        return kControlBase + id;
    }
    return windowId != 0 ? kBarBase + windowId : 0;
}

WCHAR CTKPCommandBarKeys::GetMnemonicChar(const CString& caption)
{
    const int amp = caption.Find(L'&');
    if (amp >= 0 && amp < caption.GetLength() - 1)
        return caption[amp + 1];
    return 0;
}

CTKPCommandBarKeys::CMnemonicResult CTKPCommandBarKeys::FindMnemonic(const std::vector<CString>& captions, int start,
                                                             WCHAR upperChar)
{
    const int count = static_cast<int>(captions.size());
    CMnemonicResult amp = { -1, FALSE };
    CMnemonicResult first = { -1, FALSE };
    int ampMatches = 0;
    int firstMatches = 0;
    for (int step = 1; step <= count; ++step) {
        // Adding count keeps the index non-negative when start is -1. The walk begins just after
        // start and visits start itself last. Captions "&Open", "Options", "&Save" with start -1
        // and 'O' give index 0, unique: the ampersand match beats the first-letter match at index
        // 1.
        const int index = (start + step + count) % count;
        const CString& caption = captions[index];
        if (caption.IsEmpty())
            continue;
        const WCHAR mnemonic = GetMnemonicChar(caption);
        // A caption with an ampersand letter never competes by its first letter.
        if (mnemonic) {
            if (UpperChar(mnemonic) == upperChar && ampMatches++ == 0)
                amp.index = index;
            continue;
        }
        if (UpperChar(caption[0]) == upperChar && firstMatches++ == 0)
            first.index = index;
    }
    if (ampMatches > 0) {
        amp.unique = ampMatches == 1;
        return amp;
    }
    first.unique = firstMatches == 1;
    return first;
}

WCHAR CTKPCommandBarKeys::KeyCharIn(UINT key, HKL layout, bool shift)
{
    // Only Shift is ever set in the key state, so the character is taken without Control, Alt or
    // Caps Lock.
    BYTE state[256] = {};
    if (shift)
        state[VK_SHIFT] = 0x80;
    WCHAR buffer[4] = {};
    const UINT scan = ::MapVirtualKeyExW(key, MAPVK_VK_TO_VSC, layout);
    // Dead keys and multi-character results count as giving no character.
    if (::ToUnicodeEx(key, scan, state, buffer, 4, 0, layout) != 1)
        return 0;
    return UpperChar(buffer[0]);
}

