/*
 * Tests the shortcut manager: the text and priority Format gives an accelerator, the choice of a
 * command's default shortcut, nested disabling, the Escape rule, the checks on a stored byte
 * value, and persistence through the profile, a CArchive and an INI file, plus its own key name
 * table. The round trips build entries with Accel and compare what comes back from the table with
 * SameEntries.
 */
#include <gtest/gtest.h>
#include "CTKPPropExchangeArchive.h"
#include "CTKPPropExchangeIniFile.h"
#include "CTKPShortcutManager.h"
#include <vector>

namespace {

ACCEL Accel(BYTE virt, WORD key, WORD cmd)
{
    ACCEL accel = {};
    accel.fVirt = virt;
    accel.key = key;
    accel.cmd = cmd;
    return accel;
}

// Compares entry by entry in order; bit 0x80 of fVirt is masked out, so entries compare equal
// whether or not a table sets that bit.
bool SameEntries(const std::vector<ACCEL>& a, const std::vector<ACCEL>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if ((a[i].fVirt & ~0x80) != (b[i].fVirt & ~0x80) || a[i].key != b[i].key || a[i].cmd != b[i].cmd)
            return false;
    }
    return true;
}

TEST(ShortcutManagerTest, FormatOrdersModifiersCtrlShiftAlt)
{
    // Modifiers always come out as Ctrl, Shift, Alt, whatever order the flags are given in. The
    // expected priorities are 4 for an unmodified key, 3 with Ctrl, 2 for Shift+Alt and 1 for
    // Shift alone.
    struct Case { BYTE virt; WORD key; LPCWSTR text; int priority; } cases[] = {
        {FVIRTKEY | FSHIFT | FCONTROL | FALT, VK_DELETE, L"Ctrl+Shift+Alt+Del", 3},
        {FVIRTKEY | FCONTROL, 'O', L"Ctrl+O", 3},
        {FVIRTKEY, VK_F2, L"F2", 4},
        {FVIRTKEY | FALT | FSHIFT, VK_F4, L"Shift+Alt+F4", 2},
        {FVIRTKEY | FSHIFT, VK_INSERT, L"Shift+Ins", 1},
        {FCONTROL, VK_TAB, L"Ctrl+", 3},           // a Tab character shows the modifiers only
        {FCONTROL | FSHIFT, 0, L"Ctrl+Shift", 3},   // key 0 drops the trailing '+'
        {FVIRTKEY | FCONTROL, VK_CANCEL, L"Ctrl+Break", 3},
        {0, 'x', L"x", 4},
        {FVIRTKEY | FCONTROL, VK_NUMPAD5, L"Ctrl+Num 5", 3},
    };
    CTKPShortcutManager manager;
    for (const Case& c : cases) {
        int priority = 0;
        EXPECT_EQ(CString(c.text), manager.Format(Accel(c.virt, c.key, 1), &priority)) << c.text;
        EXPECT_EQ(c.priority, priority) << c.text;
    }
}

TEST(ShortcutManagerTest, DefaultAcceleratorPicksTheHighestPriority)
{
    // The highest priority wins (F2 over Ctrl+O), a tie keeps the first entry (Ctrl+O over
    // Ctrl+P), and text that already names an entry is kept. With no entry for command 10, the
    // result is FALSE and the text is cleared.
    struct Case { std::vector<ACCEL> entries; CString given; CString expected; BOOL found; } cases[] = {
        {{Accel(FVIRTKEY | FCONTROL, 'O', 10), Accel(FVIRTKEY, VK_F2, 10)}, L"", L"F2", TRUE},
        {{Accel(FVIRTKEY | FSHIFT, 'O', 10), Accel(FVIRTKEY | FALT, 'P', 10)}, L"", L"Alt+P", TRUE},
        {{Accel(FVIRTKEY | FCONTROL, 'O', 10), Accel(FVIRTKEY | FCONTROL, 'P', 10)}, L"", L"Ctrl+O", TRUE},
        {{Accel(FVIRTKEY | FCONTROL, 'O', 10), Accel(FVIRTKEY, VK_F2, 10)}, L"Ctrl+O", L"Ctrl+O", TRUE},
        {{Accel(FVIRTKEY, VK_F2, 11)}, L"stale", L"", FALSE},
    };
    for (const Case& c : cases) {
        // A fresh manager for each case, so entries from one case never reach the next.
        CTKPShortcutManager manager;
        ASSERT_TRUE(manager.SetAccelerators(c.entries.data(), static_cast<int>(c.entries.size())));
        CString text = c.given;
        EXPECT_EQ(c.found, manager.FindDefaultAccelerator(10, text)) << c.expected;
        EXPECT_EQ(c.expected, text);
    }
}

TEST(ShortcutManagerTest, DisablingNestsAsPreviewsDo)
{
    CTKPShortcutManager manager;
    ACCEL entry = Accel(FVIRTKEY | FCONTROL, 'O', 10);
    ASSERT_TRUE(manager.SetAccelerators(&entry, 1));
    MSG key = {};
    key.hwnd = nullptr;
    key.message = WM_KEYDOWN;
    key.wParam = 'O';
    // Disabling counts: after two TRUE calls and one FALSE call shortcuts stay off, and the second
    // FALSE turns them back on.
    manager.DisableShortcuts(TRUE);
    manager.DisableShortcuts(TRUE);
    manager.DisableShortcuts(FALSE);
    EXPECT_TRUE(manager.IsShortcutsDisabled());
    EXPECT_FALSE(manager.TranslateAccelerator(nullptr, &key));
    manager.DisableShortcuts(FALSE);
    EXPECT_FALSE(manager.IsShortcutsDisabled());
}

TEST(ShortcutManagerTest, EscapeAloneIsAllowedOnlyWhenAsked)
{
    CTKPShortcutManager manager;
    // Escape with no modifier is refused until SetAllowEscapeShortcut allows it; with Shift it is
    // accepted.
    EXPECT_FALSE(manager.IsAccelAllowed(Accel(FVIRTKEY, VK_ESCAPE, 1)));
    EXPECT_TRUE(manager.IsAccelAllowed(Accel(FVIRTKEY | FSHIFT, VK_ESCAPE, 1)));
    EXPECT_TRUE(manager.IsAccelAllowed(Accel(FVIRTKEY, VK_F1, 1)));
    manager.SetAllowEscapeShortcut(TRUE);
    EXPECT_TRUE(manager.IsAccelAllowed(Accel(FVIRTKEY, VK_ESCAPE, 1)));
}

TEST(ShortcutManagerTest, StoredBlobIsCheckedBeforeUse)
{
    const ACCEL three[] = {Accel(FVIRTKEY | FCONTROL, 'O', 10), Accel(FVIRTKEY, VK_F2, 11), Accel(FVIRTKEY | FALT, 'X', 12)};
    const BYTE* bytes = reinterpret_cast<const BYTE*>(three);
    // kMaxAccelEntries + 1 zeroed entries of 6 bytes each, one more than the limit.
    std::vector<BYTE> oversize(static_cast<size_t>(CTKPShortcutManager::kMaxAccelEntries + 1) * 6);
    // An accepted value is a positive multiple of the 6-byte entry, at most kMaxAccelEntries
    // entries, from a non-null pointer: 18 bytes give 3 entries and 6 bytes give 1. A rejected
    // value leaves the vector empty.
    struct Case { const BYTE* data; DWORD length; BOOL accepted; size_t count; } cases[] = {
        {bytes, 18, TRUE, 3},
        {bytes, 6, TRUE, 1},
        {bytes, 0, FALSE, 0},
        {bytes, 17, FALSE, 0},
        {bytes, 7, FALSE, 0},
        {nullptr, 18, FALSE, 0},
        {oversize.data(), static_cast<DWORD>(oversize.size()), FALSE, 0},
    };
    for (const Case& c : cases) {
        std::vector<ACCEL> entries;
        EXPECT_EQ(c.accepted, CTKPShortcutManager::ParseAccelBlob(c.data, c.length, entries)) << c.length;
        EXPECT_EQ(c.count, entries.size()) << c.length;
    }
}

TEST(ShortcutManagerTest, ProfileRoundTripAndLoadWithoutDefaultTable)
{
    CWinApp app(L"HalvarCommandBarsTest");
    // With a registry key set, the profile calls below read and write the registry.
    app.SetRegistryKey(L"HalvarTests");
    const ACCEL defaults[] = {Accel(FVIRTKEY | FCONTROL, 'O', 10)};
    const ACCEL mine[] = {Accel(FVIRTKEY | FCONTROL, 'O', 10), Accel(FVIRTKEY, VK_F2, 11), Accel(FVIRTKEY | FALT, 'X', 12)};

    CTKPShortcutManager noDefault;
    noDefault.SaveAccelerators(L"Shortcuts");  // nothing to save without a default table
    // One default table is shared by saver and loader and destroyed at the end.
    HACCEL defaultTable = CreateAcceleratorTableW(const_cast<ACCEL*>(defaults), 1);
    CTKPShortcutManager saver;
    saver.SetDefaultAccelerator(defaultTable);
    ASSERT_TRUE(saver.SetAccelerators(mine, 3));
    saver.SaveAccelerators(L"Shortcuts");

    // A saved value exists now, but a manager without a default table still loads nothing.
    noDefault.LoadAccelerators(L"Shortcuts");
    EXPECT_EQ(nullptr, noDefault.GetAcceleratorTable());

    CTKPShortcutManager loader;
    loader.SetDefaultAccelerator(defaultTable);
    loader.LoadAccelerators(L"Shortcuts");
    EXPECT_TRUE(SameEntries(std::vector<ACCEL>(mine, mine + 3),
                            CTKPShortcutManager::GetEntries(loader.GetAcceleratorTable())));
    // Reset goes back to the one-entry default table.
    loader.Reset();
    EXPECT_EQ(1u, CTKPShortcutManager::GetEntries(loader.GetAcceleratorTable()).size());

    // A damaged value (not a whole number of entries) leaves the table as it is.
    BYTE damaged[7] = {1, 0, 'A', 0, 1, 0, 9};
    // 7 bytes is not a whole number of 6-byte entries.
    app.WriteProfileBinary(L"Shortcuts", L"Accelerators", damaged, sizeof(damaged));
    loader.LoadAccelerators(L"Shortcuts");
    EXPECT_EQ(1u, CTKPShortcutManager::GetEntries(loader.GetAcceleratorTable()).size());
    DestroyAcceleratorTable(defaultTable);
}

// Stores the manager into a memory file, then loads it into a fresh manager and returns that
// manager's entries.
std::vector<ACCEL> ArchiveRoundTrip(CTKPShortcutManager& source)
{
    CMemFile file;
    {
        CArchive store(&file, CArchive::store);
        CTKPPropExchangeArchive px(store);
        source.DoPropExchange(&px);
        // Closing the storing archive inside the inner scope writes out its buffer before the file
        // is rewound for loading.
        store.Close();
    }
    file.SeekToBegin();
    CArchive load(&file, CArchive::load);
    CTKPPropExchangeArchive px(load);
    CTKPShortcutManager target;
    target.DoPropExchange(&px);
    return CTKPShortcutManager::GetEntries(target.GetAcceleratorTable());
}

TEST(ShortcutManagerTest, ArchiveRoundTripOfThreeEntries)
{
    const ACCEL mine[] = {Accel(FVIRTKEY | FCONTROL, 'O', 10), Accel(FVIRTKEY, VK_F2, 11), Accel(FVIRTKEY | FALT, 'X', 12)};
    CTKPShortcutManager source;
    ASSERT_TRUE(source.SetAccelerators(mine, 3));
    EXPECT_TRUE(SameEntries(std::vector<ACCEL>(mine, mine + 3), ArchiveRoundTrip(source)));
}

TEST(ShortcutManagerTest, ArchiveCountIsBoundedByTheData)
{
    // A count far beyond what an accelerator table holds, followed by a few bytes.
    struct Case { DWORD count; } cases[] = {{0}, {0x7FFFFFFF}, {static_cast<DWORD>(CTKPShortcutManager::kMaxAccelEntries + 1)}};
    // Each count is followed by only 6 bytes of data, and the test expects the manager's existing
    // entry to survive the load.
    for (const Case& c : cases) {
        CMemFile file;
        {
            CArchive store(&file, CArchive::store);
            CTKPPropExchangeArchive px(store);
            px.WriteCount(c.count);
            BYTE some[6] = {1, 0, 'A', 0, 5, 0};
            px.WriteBytes(L"Data", some, sizeof(some));
            store.Close();
        }
        file.SeekToBegin();
        CArchive load(&file, CArchive::load);
        CTKPPropExchangeArchive px(load);
        CTKPShortcutManager target;
        const ACCEL kept = Accel(FVIRTKEY, VK_F5, 99);
        // A known single entry to check against after the load.
        target.SetAccelerators(&kept, 1);
        target.DoPropExchange(&px);
        EXPECT_EQ(1u, CTKPShortcutManager::GetEntries(target.GetAcceleratorTable()).size()) << c.count;
    }
}

TEST(ShortcutManagerTest, IniRoundTripUsesTheAccelSection)
{
    WCHAR folder[MAX_PATH] = {}, path[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    // GetTempFileNameW creates a unique empty file that both exchanges use and that is deleted at
    // the end.
    GetTempFileNameW(folder, L"acc", 0, path);
    const ACCEL mine[] = {Accel(FVIRTKEY | FCONTROL, 'O', 10), Accel(FVIRTKEY, VK_F2, 11), Accel(FVIRTKEY | FALT, 'X', 12)};
    {
        CTKPShortcutManager source;
        ASSERT_TRUE(source.SetAccelerators(mine, 3));
        // FALSE here and TRUE for the loading exchange below; the test expects the second exchange
        // to read back what the first wrote.
        CTKPPropExchangeIniFile* px = new CTKPPropExchangeIniFile(FALSE, nullptr, L"Bars");
        px->AssignFile(path);
        source.DoPropExchange(px);
        // The exchange objects are released with InternalRelease rather than deleted.
        px->InternalRelease();
    }
    CTKPShortcutManager target;
    CTKPPropExchangeIniFile* px = new CTKPPropExchangeIniFile(TRUE, nullptr, L"Bars");
    px->AssignFile(path);
    target.DoPropExchange(px);
    px->InternalRelease();
    EXPECT_TRUE(SameEntries(std::vector<ACCEL>(mine, mine + 3), CTKPShortcutManager::GetEntries(target.GetAcceleratorTable())));
    DeleteFileW(path);
}

TEST(ShortcutManagerTest, OwnKeyNameTable)
{
    struct Case { UINT key; LPCWSTR name; } cases[] = {
        {'0', L"0"}, {'Z', L"Z"}, {VK_F12, L"F12"}, {VK_NUMPAD0, L"Num 0"}, {VK_NUMPAD9, L"Num 9"},
        {VK_PRIOR, L"Page Up"}, {VK_SCROLL, L"Scrl Lock"}, {254, L"Oem Clear"}, {VK_CANCEL, L"Ctrl+Break"}, {255, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.name), CTKPShortcutManager::GetOwnKeyName(c.key)) << c.key;
}

} // namespace
