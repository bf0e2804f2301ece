/*
 * Turns accelerator entries into display text such as "Ctrl+Shift+F5", holds the current and
 * default accelerator tables as owned handles, and translates keyboard messages through the
 * current one. Key names come from the system or from built-in names, in the order GetKeyName
 * chooses, and CKeyHelper joins the modifiers and the key. The current table is saved to and
 * loaded from the application profile or a property exchange as 6-byte entries, with counts
 * checked before any buffer is sized. MatchMnemonicKey decides whether a key matches a mnemonic
 * character under any installed keyboard layout.
 */
#include "CTKPShortcutManager.h"
#include "CTKPCommandBars.h"
#include "CTKPPropExchange.h"
#include "CTKPPropExchangeArchive.h"
#include "CTKPPropExchangeEnumerator.h"
#include <cstring>
#include <memory>

IMPLEMENT_DYNAMIC(CTKPShortcutManager, CCmdTarget)

namespace {
const UINT kKeyCtrlBreak = VK_CANCEL;  // 3: named "Ctrl+Break", takes no modifier names
const UINT kKeyEscape = VK_ESCAPE;
const UINT kKeyTab = VK_TAB;
const int kKeyNameLimit = 50;
const UINT kFirstExtendedKey = VK_PRIOR;  // 33..47 are read with the extended-key bit
const UINT kLastExtendedKey = VK_HELP;
const LPARAM kExtendedKeyBit = 0x1000000;
// A higher value wins in FindDefaultAccelerator: a plain key beats Ctrl, Ctrl beats Alt, and Alt
// beats Shift.
const int kPriorityPlain = 4, kPriorityCtrl = 3, kPriorityAlt = 2, kPriorityShift = 1;
// The high bit marks a key as down in a keyboard-state array.
const BYTE kShiftPressed = 0x81;

struct KeyName {
    UINT key;
    LPCWSTR name;
};

// Names for keys that have no digit, letter, function-key or keypad-digit name of their own.
const KeyName kKeyNames[] = {
    {1, L"Left Button"}, {2, L"Right Button"}, {3, L"Ctrl+Break"}, {4, L"Middle Button"}, {8, L"Backspace"},
    {9, L"Tab"}, {12, L"Clear"}, {13, L"Enter"}, {16, L"Shift"}, {17, L"Ctrl"}, {18, L"Alt"}, {19, L"Pause"},
    {20, L"Caps Lock"}, {27, L"Esc"}, {32, L"Space"}, {33, L"Page Up"}, {34, L"Page Down"}, {35, L"End"},
    {36, L"Home"}, {37, L"Left Arrow"}, {38, L"Up Arrow"}, {39, L"Right Arrow"}, {40, L"Down Arrow"},
    {41, L"Select"}, {42, L"Print"}, {43, L"Execute"}, {44, L"Snapshot"}, {45, L"Ins"}, {46, L"Del"},
    {47, L"Help"}, {91, L"Left Windows"}, {92, L"Right Windows"}, {93, L"Application"}, {106, L"Num *"},
    {107, L"Num +"}, {108, L"Separator"}, {109, L"Num -"}, {110, L"Num ."}, {111, L"Num /"}, {144, L"Num Lock"},
    {145, L"Scrl Lock"}, {246, L"Attn"}, {247, L"Crsel"}, {248, L"Exsel"}, {249, L"Ereof"}, {250, L"Play"},
    {251, L"Zoom"}, {252, L"No Name"}, {253, L"Pa1"}, {254, L"Oem Clear"},
};
}

CString CTKPShortcutManager::GetOwnKeyName(UINT key)
{
    const UINT kDigitFirst = 48, kDigitLast = 57, kLetterFirst = 65, kLetterLast = 90;
    const UINT kFunctionFirst = 112, kFunctionLast = 123, kNumpadFirst = 96, kNumpadLast = 105;
    CString name;
    if ((key >= kDigitFirst && key <= kDigitLast) || (key >= kLetterFirst && key <= kLetterLast)) {
        name = static_cast<WCHAR>(key);
    } else if (key >= kFunctionFirst && key <= kFunctionLast) {
        name.Format(L"F%u", key - kFunctionFirst + 1);
    } else if (key >= kNumpadFirst && key <= kNumpadLast) {
        name.Format(L"Num %u", key - kNumpadFirst);
    } else {
        for (const KeyName& entry : kKeyNames) {
            if (entry.key == key)
                return CString(entry.name);
        }
    }
    return name;
}

CString CTKPShortcutManager::GetSystemKeyName(UINT key)
{
    // Ctrl+Break gets no system name, so GetKeyName falls back to the built-in "Ctrl+Break".
    if (key == kKeyCtrlBreak)
        return CString();
    UINT scanCode = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    // The lParam is laid out as for a key message: scan code in bits 16..23 and a repeat count of
    // 1.
    LPARAM param = static_cast<LPARAM>(scanCode) << 16 | 1;
    // Navigation keys 33..47 share scan codes with the keypad; the extended bit asks for the
    // navigation key's name.
    if (key >= kFirstExtendedKey && key <= kLastExtendedKey)
        param |= kExtendedKeyBit;
    // The zeroed buffer gives an empty name when the system has none.
    WCHAR buffer[kKeyNameLimit + 1] = {};
    GetKeyNameTextW(static_cast<LONG>(param), buffer, kKeyNameLimit);
    CString name(buffer);
    // The name is lowered and its first lowercase character raised again, so "PAGE UP" becomes
    // "Page up".
    name.MakeLower();
    for (int i = 0; i < name.GetLength(); ++i) {
        if (IsCharLowerW(name[i])) {
            // CharUpperW treats a pointer whose high word is zero as a single character and
            // returns it converted.
            name.SetAt(i, static_cast<WCHAR>(reinterpret_cast<UINT_PTR>(CharUpperW(
                              reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(name[i]))))));
            break;
        }
    }
    return name;
}

// ---- key helper ----

CTKPShortcutManager::CKeyHelper::CKeyHelper(const ACCEL& accel, const CTKPShortcutManager* manager)
    : m_accel(accel), m_pManager(manager)
{
}

void CTKPShortcutManager::CKeyHelper::AddModifier(CString& text, BYTE flag, UINT key) const
{
    // A modifier's name and "+" are added only when the entry has the flag and the name is not
    // empty; names follow the manager's rules when there is a manager.
    if ((m_accel.fVirt & flag) == 0)
        return;
    CString name = m_pManager != nullptr ? m_pManager->GetKeyName(key) : GetOwnKeyName(key);
    if (name.IsEmpty())
        return;
    text += name;
    text += L"+";
}

CString CTKPShortcutManager::CKeyHelper::Format() const
{
    CString text;
    // Ctrl+Break already names its modifier, so it takes none; other keys get their modifiers in
    // Ctrl, Shift, Alt order.
    if (m_accel.key != kKeyCtrlBreak) {
        AddModifier(text, FCONTROL, VK_CONTROL);
        AddModifier(text, FSHIFT, VK_SHIFT);
        AddModifier(text, FALT, VK_MENU);
    }
    if ((m_accel.fVirt & FVIRTKEY) != 0) {
        text += m_pManager != nullptr ? m_pManager->GetKeyName(m_accel.key) : GetOwnKeyName(m_accel.key);
    } else if (m_accel.key != kKeyEscape && m_accel.key != kKeyTab && m_accel.key != 0) {
        text += static_cast<WCHAR>(m_accel.key);
    }
    // With no key text, the trailing "+" of the last modifier is dropped: FCONTROL|FSHIFT with key
    // 0 gives "Ctrl+Shift".
    if (m_accel.key == 0 && !text.IsEmpty() && text[text.GetLength() - 1] == L'+')
        text = text.Left(text.GetLength() - 1);
    return text;
}

int CTKPShortcutManager::CKeyHelper::GetPriority() const
{
    if ((m_accel.fVirt & (FCONTROL | FALT | FSHIFT)) == 0)
        return kPriorityPlain;
    // Ctrl is tested first, so Ctrl+Shift+S scores 3 like Ctrl+S, while Alt+Shift scores 2.
    if ((m_accel.fVirt & FCONTROL) != 0)
        return kPriorityCtrl;
    if ((m_accel.fVirt & FALT) != 0)
        return kPriorityAlt;
    return kPriorityShift;
}

// ---- manager ----

CTKPShortcutManager::CTKPShortcutManager(CTKPCommandBars* commandBars)
    : m_pCommandBars(commandBars)
{
}

CTKPShortcutManager::~CTKPShortcutManager()
{
    // Both tables are owned here, and each is a separate copy.
    if (m_hAccelTable != nullptr)
        DestroyAcceleratorTable(m_hAccelTable);
    if (m_hDefaultAccelTable != nullptr)
        DestroyAcceleratorTable(m_hDefaultAccelTable);
}

std::vector<ACCEL> CTKPShortcutManager::GetEntries(HACCEL table)
{
    std::vector<ACCEL> entries;
    if (table == nullptr)
        return entries;
    // The first call, with no buffer, returns the entry count and the second copies the entries; a
    // failed copy leaves the list empty.
    int count = CopyAcceleratorTableW(table, nullptr, 0);
    if (count <= 0)
        return entries;
    entries.resize(static_cast<size_t>(count));
    count = CopyAcceleratorTableW(table, entries.data(), count);
    entries.resize(static_cast<size_t>(count > 0 ? count : 0));
    return entries;
}

// Returns a new table the caller owns, or null when the source is null or empty.
HACCEL CTKPShortcutManager::CopyAccelTable(HACCEL table)
{
    std::vector<ACCEL> entries = GetEntries(table);
    if (entries.empty())
        return nullptr;
    return CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
}

BOOL CTKPShortcutManager::ParseAccelBlob(const BYTE* data, DWORD length, std::vector<ACCEL>& entries)
{
    static_assert(sizeof(ACCEL) == kAccelEntrySize, "an accelerator entry is stored as 6 bytes");
    // Entries are cleared first, so a rejected blob leaves them empty. Lengths that are zero, not
    // a multiple of 6 or over kMaxAccelEntries entries fail: 18 bytes give 3 entries, and 20 bytes
    // are rejected.
    entries.clear();
    if (data == nullptr || length == 0 || length % kAccelEntrySize != 0)
        return FALSE;
    DWORD count = length / kAccelEntrySize;
    if (count > static_cast<DWORD>(kMaxAccelEntries))
        return FALSE;
    entries.resize(count);
    memcpy(entries.data(), data, length);
    return TRUE;
}

// Takes ownership of the table, which may be null, and destroys the one it replaces.
void CTKPShortcutManager::ReplaceTable(HACCEL table)
{
    if (m_hAccelTable != nullptr)
        DestroyAcceleratorTable(m_hAccelTable);
    m_hAccelTable = table;
}

BOOL CTKPShortcutManager::SetAccelerators(const ACCEL* entries, int count)
{
    // On any failure the current table stays as it was.
    if (entries == nullptr || count <= 0 || count > kMaxAccelEntries)
        return FALSE;
    HACCEL table = CreateAcceleratorTableW(const_cast<ACCEL*>(entries), count);
    if (table == nullptr)
        return FALSE;
    ReplaceTable(table);
    return TRUE;
}

// Keeps its own copy of the given table as the default and makes the current table a second copy,
// so later edits of the current table leave the default intact; a null table clears both.
void CTKPShortcutManager::SetDefaultAccelerator(HACCEL table)
{
    if (m_hDefaultAccelTable != nullptr)
        DestroyAcceleratorTable(m_hDefaultAccelTable);
    m_hDefaultAccelTable = CopyAccelTable(table);
    ReplaceTable(CopyAccelTable(m_hDefaultAccelTable));
}

void CTKPShortcutManager::Reset()
{
    // The current table becomes a fresh copy of the default, or none when there is no default.
    ReplaceTable(CopyAccelTable(m_hDefaultAccelTable));
}

void CTKPShortcutManager::DisableShortcuts(BOOL disable)
{
    // Calls nest: each TRUE must be matched by a FALSE before TranslateAccelerator works again.
    m_nDisableCounter += disable ? 1 : -1;
}

BOOL CTKPShortcutManager::TranslateAccelerator(HWND site, MSG* message) const
{
    // Returning FALSE lets the message go on to normal processing.
    if (m_nDisableCounter >= 1 || m_hAccelTable == nullptr || message == nullptr)
        return FALSE;
    return ::TranslateAcceleratorW(site, m_hAccelTable, message) != 0;
}

// When system names are preferred, the system name comes first and the built-in name fills gaps;
// otherwise the built-in name comes first and the system name fills gaps.
CString CTKPShortcutManager::GetKeyName(UINT key) const
{
    CString name;
    if (m_bUseSystemKeyNameText)
        name = GetSystemKeyName(key);
    if (name.IsEmpty())
        name = GetOwnKeyName(key);
    if (name.IsEmpty() && !m_bUseSystemKeyNameText)
        name = GetSystemKeyName(key);
    return name;
}

CString CTKPShortcutManager::Format(const ACCEL& accel, int* priority) const
{
    CKeyHelper helper(accel, this);
    if (priority != nullptr)
        *priority = helper.GetPriority();
    return helper.Format();
}

BOOL CTKPShortcutManager::IsAccelAllowed(const ACCEL& accel) const
{
    // Only a plain Escape, as a virtual key with no modifiers, is refused, and only when
    // m_bAllowEscapeShortcut is not set.
    bool plainEscape = (accel.fVirt & FVIRTKEY) != 0 && accel.key == kKeyEscape &&
                       (accel.fVirt & (FSHIFT | FCONTROL | FALT)) == 0;
    return !plainEscape || m_bAllowEscapeShortcut;
}

BOOL CTKPShortcutManager::FindDefaultAccelerator(int command, CString& text) const
{
    HACCEL table = m_hAccelTable;
    // With neither a current nor a default table, the site frame's own accelerator table is
    // searched instead.
    if (table == nullptr && m_hDefaultAccelTable == nullptr && m_pCommandBars != nullptr) {
        CWnd* site = m_pCommandBars->GetSite();
        CFrameWnd* frame = site != nullptr ? site->AsFrameWnd() : nullptr;
        if (frame != nullptr)
            table = frame->m_hAccelTable;
    }
    std::vector<ACCEL> entries = GetEntries(table);
    int bestPriority = 0;
    CString best;
    for (const ACCEL& entry : entries) {
        // Commands are compared as the 16-bit values stored in the entries.
        if (entry.cmd != static_cast<WORD>(command))
            continue;
        int priority = 0;
        CString formatted = Format(entry, &priority);
        // If the caller's text already names one of the command's shortcuts, it is kept and TRUE
        // is returned.
        if (!text.IsEmpty() && formatted == text)
            return TRUE;
        // Only a strictly higher priority replaces the best, so the first of equal entries stays.
        // For Ctrl+S and Shift+F12 the text is "Ctrl+S", while a plain F12 would beat both.
        if (priority > bestPriority) {
            bestPriority = priority;
            best = formatted;
        }
    }
    // Every match has a priority of at least 1, so an empty text and FALSE mean the command has no
    // shortcut.
    text = best;
    return bestPriority > 0;
}

// ---- storage ----

void CTKPShortcutManager::SaveAccelerators(LPCWSTR profileSection) const
{
    // Only managed shortcuts, those with a default table, are saved; the current table is written
    // as raw 6-byte entries, zero bytes when it is empty.
    if (m_hDefaultAccelTable == nullptr || profileSection == nullptr)
        return;
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return;
    std::vector<ACCEL> entries = GetEntries(m_hAccelTable);
    app->WriteProfileBinary(profileSection, L"Accelerators", reinterpret_cast<LPBYTE>(entries.data()),
                            static_cast<UINT>(entries.size() * kAccelEntrySize));
}

void CTKPShortcutManager::LoadAccelerators(LPCWSTR profileSection)
{
    // Loading also needs a default table; ParseAccelBlob checks the blob, and a missing or
    // malformed one leaves the current table as it is.
    if (m_hDefaultAccelTable == nullptr || profileSection == nullptr)
        return;
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return;
    LPBYTE data = nullptr;
    UINT length = 0;
    if (!app->GetProfileBinary(profileSection, L"Accelerators", &data, &length))
        return;
    // GetProfileBinary allocates the data with new[], and the caller must delete it.
    std::unique_ptr<BYTE[]> owned(data);
    std::vector<ACCEL> entries;
    if (ParseAccelBlob(data, length, entries))
        SetAccelerators(entries.data(), static_cast<int>(entries.size()));
}

void CTKPShortcutManager::DoPropExchange(CTKPPropExchange* px)
{
    if (px == nullptr)
        return;
    if (px->IsLoading())
        LoadEntries(px);
    else
        StoreEntries(px);
}

void CTKPShortcutManager::StoreEntries(CTKPPropExchange* px)
{
    std::vector<ACCEL> entries = GetEntries(m_hAccelTable);
    // Archives store a count followed by the raw entries under "Data"; other forms write one item
    // per entry, holding its Id, virt and key.
    if (px->IsKindOf(RUNTIME_CLASS(CTKPPropExchangeArchive))) {
        px->WriteCount(static_cast<DWORD>(entries.size()));
        if (!entries.empty())
            px->WriteBytes(L"Data", reinterpret_cast<BYTE*>(entries.data()),
                           static_cast<DWORD>(entries.size() * kAccelEntrySize));
        return;
    }
    CTKPPropExchange* section = px->GetSection(L"Accel");
    if (section == nullptr)
        return;
    std::unique_ptr<CTKPPropExchangeEnumerator> enumerator(section->GetEnumerator(L"Accel"));
    POSITION position = enumerator->Start(static_cast<DWORD>(entries.size()));
    for (ACCEL& entry : entries) {
        // Writing stops early if the enumerator runs out of positions.
        if (position == nullptr)
            break;
        CTKPPropExchange* item = enumerator->Next(position);
        // Values over 32767 pass through short as negatives and come back unchanged when cast to
        // WORD on loading: 40000 is stored as -25536.
        short id = static_cast<short>(entry.cmd), key = static_cast<short>(entry.key);
        BYTE virt = entry.fVirt;
        ExchangePropShort(item, L"Id", id, 0);
        ExchangePropByte(item, L"virt", virt, 0);
        ExchangePropShort(item, L"key", key, 0);
        ReleasePropExchangeSection(item);
    }
    ReleasePropExchangeSection(section);
}

void CTKPShortcutManager::LoadEntries(CTKPPropExchange* px)
{
    std::vector<ACCEL> entries;
    if (px->IsKindOf(RUNTIME_CLASS(CTKPPropExchangeArchive))) {
        DWORD count = px->ReadCount();
        // The count comes from the stored data: it must fit an accelerator table before any
        // buffer is sized by it.
        if (count == 0 || count > static_cast<DWORD>(kMaxAccelEntries))
            return;
        std::vector<BYTE> data(static_cast<size_t>(count) * kAccelEntrySize);
        DWORD read = px->ReadBytes(L"Data", data.data(), static_cast<DWORD>(data.size()));
        // Receiving fewer bytes than the count promised makes the whole load fail.
        if (read != data.size() || !ParseAccelBlob(data.data(), read, entries))
            return;
    } else {
        CTKPPropExchange* section = px->GetSection(L"Accel");
        if (section == nullptr)
            return;
        std::unique_ptr<CTKPPropExchangeEnumerator> enumerator(section->GetEnumerator(L"Accel"));
        POSITION position = enumerator->Start(0);
        // A section with more items than a table may hold is skipped whole; values missing from an
        // item read as 0.
        if (enumerator->GetCount() <= static_cast<DWORD>(kMaxAccelEntries)) {
            while (position != nullptr) {
                CTKPPropExchange* item = enumerator->Next(position);
                short id = 0, key = 0;
                BYTE virt = 0;
                ExchangePropShort(item, L"Id", id, 0);
                ExchangePropByte(item, L"virt", virt, 0);
                ExchangePropShort(item, L"key", key, 0);
                ReleasePropExchangeSection(item);
                ACCEL entry = {};
                entry.fVirt = virt;
                entry.key = static_cast<WORD>(key);
                entry.cmd = static_cast<WORD>(id);
                entries.push_back(entry);
            }
        }
        ReleasePropExchangeSection(section);
    }
    // An empty or rejected load keeps the current table.
    if (!entries.empty())
        SetAccelerators(entries.data(), static_cast<int>(entries.size()));
}

// ---- mnemonics ----

BOOL MatchMnemonicKey(WCHAR character, UINT key)
{
    // Keys that produce no character, such as function keys, match no mnemonic.
    if (MapVirtualKeyW(key, MAPVK_VK_TO_CHAR) == 0)
        return FALSE;
    WCHAR upper = static_cast<WCHAR>(reinterpret_cast<UINT_PTR>(CharUpperW(
        reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(character)))));
    // Letter key codes equal the uppercase letters, so 'a' matches key 65 through its uppercase
    // form.
    if (character == static_cast<WCHAR>(key) || upper == static_cast<WCHAR>(key))
        return TRUE;
    const int kMaxLayouts = 32;
    HKL layouts[kMaxLayouts] = {};
    int count = GetKeyboardLayoutList(kMaxLayouts, layouts);
    // With a single layout the direct test above is the whole check.
    if (count <= 1)
        return FALSE;
    BYTE state[256] = {};
    GetKeyboardState(state);
    UINT scanCode = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    // Each installed layout is tried unshifted and shifted from the current keyboard state; the
    // Shift entry is restored after every try, so the next one starts from the real state.
    for (int i = 0; i < count; ++i) {
        for (int shifted = 0; shifted < 2; ++shifted) {
            BYTE saved = state[VK_SHIFT];
            if (shifted)
                state[VK_SHIFT] = kShiftPressed;
            WCHAR converted[4] = {};
            int length = ToUnicodeEx(key, scanCode, state, converted, 3, 0, layouts[i]);
            state[VK_SHIFT] = saved;
            if (length < 1)
                continue;
            WCHAR convertedUpper = static_cast<WCHAR>(reinterpret_cast<UINT_PTR>(CharUpperW(
                reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(converted[0])))));
            // Only the first character produced is compared, both as it is and in upper case
            // against the upper-case mnemonic.
            if (converted[0] == character || convertedUpper == upper)
                return TRUE;
        }
    }
    return FALSE;
}
