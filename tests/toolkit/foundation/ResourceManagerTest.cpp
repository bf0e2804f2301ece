// The resource manager's look-up order (resource module first, then the frame work's resource
// handle), its language, and the registry manager on a scratch key.
#include <gtest/gtest.h>
#include <windows.h>
#include "CTKPResourceManager.h"
#include "CTKPResourceStateGuard.h"
#include "CTKRegistryManager.h"

namespace {

// Each test starts with the program as resource handle and no resource module, and ends so.
class ResourceManagerTest : public testing::Test {
protected:
    // Saves the current resource handle for TearDown, then makes the program's own module the
    // resource handle and clears the resource module, so each test sees the program's resources
    // and nothing from an earlier test.
    void SetUp() override
    {
        m_savedHandle = AfxGetResourceHandle();
        AfxSetResourceHandle(GetModuleHandleW(nullptr));
        // SetResourceModule is static, so a module set by one test would otherwise still be in
        // force in the next.
        CTKPResourceManager::SetResourceModule(nullptr);
    }
    // Clears the module before the libraries are freed, so the manager never holds a module that
    // FreeLibrary has already unloaded; then restores the handle saved in SetUp.
    void TearDown() override
    {
        CTKPResourceManager::SetResourceModule(nullptr);
        AfxSetResourceHandle(m_savedHandle);
        for (HMODULE m : m_loaded)
            FreeLibrary(m);
    }
    // Loads a library and makes it the resource module. Each load is recorded, so loading a
    // library twice gives two entries and two FreeLibrary calls, matching the two references
    // LoadLibraryW took. A missing library fails only this expectation, so the test goes on.
    HMODULE UseModule(const wchar_t* name)
    {
        HMODULE module = LoadLibraryW(name);
        EXPECT_NE(nullptr, module) << "test library missing";
        m_loaded.push_back(module);
        CTKPResourceManager::SetResourceModule(module);
        return module;
    }
    CTKPResourceManager& Manager() { return *GetThreadResourceManager(); }

private:
    HINSTANCE m_savedHandle = nullptr;
    // Every handle UseModule loaded, in load order, for TearDown to free.
    std::vector<HMODULE> m_loaded;
};

// Reads the caption of a plain DLGTEMPLATE. dialog + 1 steps past the whole header, not one byte.
// The caption is taken as the third WORD on, which holds only when the menu and class are each a
// single zero WORD; a dialog with a named menu or class would give the wrong text.
CString DialogCaption(LPCDLGTEMPLATE dialog)
{
    // DLGTEMPLATE, then menu (0), class (0) and the caption.
    const WORD* p = reinterpret_cast<const WORD*>(dialog + 1);
    return CString(reinterpret_cast<const wchar_t*>(p + 2));
}

// Thread procedure that writes the new thread's manager into the caller's variable. The caller
// reads the variable only after the thread has ended.
DWORD WINAPI AskForManager(void* result)
{
    *static_cast<CTKPResourceManager**>(result) = GetThreadResourceManager();
    return 0;
}

} // namespace

// With no module, 1001 and 9308 exist only in the library used by the next test, so they must fail
// here. 2001, 9309, 401, 501 and 601 come from the program.
TEST_F(ResourceManagerTest, WithoutModuleEverythingComesFromTheResourceHandle)
{
    CString text;
    EXPECT_TRUE(Manager().LoadString(&text, 2001));
    EXPECT_EQ(CString(L"Program string"), text);
    EXPECT_FALSE(Manager().LoadString(&text, 1001));
    EXPECT_NE(nullptr, Manager().LoadCursor(9309));
    EXPECT_EQ(nullptr, Manager().LoadCursor(9308));
    // ASSERT stops the test before DialogCaption could read through a null template.
    ASSERT_NE(nullptr, Manager().LoadDialogTemplate(401));
    EXPECT_EQ(CString(L"Program dialog"), DialogCaption(Manager().LoadDialogTemplate(401)));
    EXPECT_TRUE(Manager().LoadTextResource(&text, 501));
    EXPECT_EQ(CString(L"Text from the program"), text);
    // The caller owns the returned icon and destroys it.
    HICON icon = Manager().LoadIcon(601, 32, 32);
    EXPECT_NE(nullptr, icon);
    DestroyIcon(icon);
    // The language without a module; LanguageFollowsTheModule expects this same value once the
    // module is cleared again.
    EXPECT_EQ(1033, Manager().GetLanguage());
}

// Each resource kind has one id only in the module, one only in the program and one in neither.
// Strings are 1001/2001, dialogs 400/401/402, text 500/501/502, cursors 9308/9309/9310, icons
// 600/601/602, menus 300/301/302 and bitmaps 700/200/701.
TEST_F(ResourceManagerTest, ModuleFirstThenTheResourceHandle)
{
    const HMODULE module = UseModule(L"tkf_res_en.dll");
    CString text;
    EXPECT_TRUE(Manager().LoadString(&text, 1001));
    EXPECT_EQ(CString(L"Module string"), text);
    EXPECT_TRUE(Manager().LoadString(&text, 2001)) << "a block the module lacks comes from the frame work";
    EXPECT_EQ(CString(L"Program string"), text);
    // The fallback for 2001 switched the handle only for that load; afterwards it is the program
    // again.
    EXPECT_EQ(GetModuleHandleW(nullptr), AfxGetResourceHandle()) << "the guard put the handle back";

    struct Case { UINT id; const wchar_t* caption; } const dialogs[] = {{400, L"Module dialog"}, {401, L"Program dialog"}};
    for (const Case& c : dialogs) {
        LPCDLGTEMPLATE dialog = Manager().LoadDialogTemplate(c.id);
        ASSERT_NE(nullptr, dialog) << c.id;
        EXPECT_EQ(CString(c.caption), DialogCaption(dialog));
    }
    EXPECT_EQ(nullptr, Manager().LoadDialogTemplate(402));

    EXPECT_TRUE(Manager().LoadTextResource(&text, 500));
    EXPECT_EQ(CString(L"Text from the module"), text);
    EXPECT_TRUE(Manager().LoadTextResource(&text, 501));
    EXPECT_FALSE(Manager().LoadTextResource(&text, 502));

    EXPECT_NE(nullptr, Manager().LoadCursor(9308));
    EXPECT_NE(nullptr, Manager().LoadCursor(9309));
    EXPECT_EQ(nullptr, Manager().LoadCursor(9310));

    for (UINT id : {600u, 601u}) {
        HICON icon = Manager().LoadIcon(id, 32, 32);
        EXPECT_NE(nullptr, icon) << id;
        DestroyIcon(icon);
    }
    EXPECT_EQ(nullptr, Manager().LoadIcon(602, 32, 32));

    struct MenuCase { UINT id; const wchar_t* title; } const menus[] = {{300, L"&Module"}, {301, L"&Program"}};
    for (const MenuCase& c : menus) {
        CMenu menu;
        ASSERT_TRUE(Manager().LoadMenu(&menu, c.id)) << c.id;
        // Zeroed so a failed GetMenuStringW compares as an empty title, not as garbage.
        wchar_t title[32] = {};
        GetMenuStringW(menu.GetSafeHmenu(), 0, title, 32, MF_BYPOSITION);
        EXPECT_STREQ(c.title, title);
    }
    CMenu none;
    EXPECT_FALSE(Manager().LoadMenu(&none, 302));

    CBitmap fromModule, fromProgram, missing;
    EXPECT_TRUE(Manager().LoadBitmap(&fromModule, 700));
    EXPECT_TRUE(Manager().LoadBitmap(&fromProgram, 200));
    EXPECT_FALSE(Manager().LoadBitmap(&missing, 701));
    // Unlike the loaders above, this call takes its module explicitly. 600 is in the module, but
    // 601 exists only in the program and gives null, so this call does not fall back to the
    // resource handle.
    HICON built = Manager().CreateIconFromResource(module, MAKEINTRESOURCEW(600), 32, 32);
    EXPECT_NE(nullptr, built);
    DestroyIcon(built);
    EXPECT_EQ(nullptr, Manager().CreateIconFromResource(module, MAKEINTRESOURCEW(601), 32, 32));
}

// The second UseModule replaces the first module without freeing it; TearDown frees both. With no
// module the language matches the program's again.
TEST_F(ResourceManagerTest, LanguageFollowsTheModule)
{
    UseModule(L"tkf_res_en.dll");
    EXPECT_EQ(1033, Manager().GetLanguage());
    UseModule(L"tkf_res_de.dll");
    EXPECT_EQ(1031, Manager().GetLanguage());
    CTKPResourceManager::SetResourceModule(nullptr);
    EXPECT_EQ(1033, Manager().GetLanguage());
}

// The guard moves AfxGetResourceHandle to the module only while one is set, and its destructor
// puts the handle back.
TEST_F(ResourceManagerTest, GuardSwitchesOnlyWithAModule)
{
    const HINSTANCE program = GetModuleHandleW(nullptr);
    {
        CTKPResourceStateGuard guard;
        EXPECT_FALSE(guard.Switched());
        EXPECT_EQ(program, AfxGetResourceHandle());
    }
    const HMODULE module = UseModule(L"tkf_res_en.dll");
    try {
        CTKPResourceStateGuard guard;
        EXPECT_EQ(module, AfxGetResourceHandle());
        // Leaves the guard's scope by an exception, so its destructor runs during unwinding.
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(program, AfxGetResourceHandle()) << "restored when an exception passes";
}

TEST_F(ResourceManagerTest, EachThreadHasItsOwnManager)
{
    CTKPResourceManager* mine = GetThreadResourceManager();
    CTKPResourceManager* other = nullptr;
    // The thread writes its manager into other through this pointer.
    HANDLE thread = CreateThread(nullptr, 0, &AskForManager, &other, 0, nullptr);
    // Waiting for the thread to end is the only synchronization before other is read.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_NE(nullptr, other);
    EXPECT_NE(mine, other);
    // A second call on the same thread gives the same manager as the first.
    EXPECT_EQ(mine, GetThreadResourceManager());
}

namespace {

// The registry manager on HKEY_CURRENT_USER\Software\HalvarToolkitTest\<profile>, removed afterwards.
class RegistryManagerTest : public testing::Test {
protected:
    // Deletes the whole test tree before and after each test, so values left by an aborted run
    // cannot change results. A missing tree just makes the call fail, and the result is ignored.
    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HalvarToolkitTest"); }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HalvarToolkitTest"); }
    // Checks the registry through Win32 directly, not through the manager under test. The path
    // hard-codes Scratch, which matches the profile each test passes to SetNames.
    bool ValueExists(LPCWSTR section, LPCWSTR entry)
    {
        CString path = CString(L"Software\\HalvarToolkitTest\\Scratch\\") + section;
        DWORD type = 0;
        // RRF_RT_ANY accepts any value type; the null data pointers make this an existence query
        // only.
        return RegGetValueW(HKEY_CURRENT_USER, path, entry, RRF_RT_ANY, &type, nullptr, nullptr) == ERROR_SUCCESS;
    }
    bool KeyExists(LPCWSTR section)
    {
        HKEY key = nullptr;
        CString path = CString(L"Software\\HalvarToolkitTest\\Scratch\\") + section;
        // The key is closed at once, since only whether it opens matters.
        const bool exists = RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) == ERROR_SUCCESS;
        if (exists)
            RegCloseKey(key);
        return exists;
    }
};

} // namespace

// An empty string is stored as a value: Order reads back as "" and not as the default "none". A
// null value deletes one entry, and a null entry with a null value deletes the whole section key.
TEST_F(RegistryManagerTest, WriteReadAndDelete)
{
    CTKRegistryManager registry;
    registry.SetNames(L"HalvarToolkitTest", L"Scratch");
    EXPECT_TRUE(registry.WriteStringValue(L"Columns", L"Widths", L"80,120,40"));
    EXPECT_TRUE(registry.WriteStringValue(L"Columns", L"Order", L""));
    EXPECT_EQ(CString(L"80,120,40"), registry.ReadStringValue(L"Columns", L"Widths", L"none"));
    EXPECT_EQ(CString(L""), registry.ReadStringValue(L"Columns", L"Order", L"none"));
    EXPECT_EQ(CString(L"none"), registry.ReadStringValue(L"Columns", L"Missing", L"none"));

    EXPECT_TRUE(registry.WriteStringValue(L"Columns", L"Widths", nullptr));
    EXPECT_FALSE(ValueExists(L"Columns", L"Widths"));
    EXPECT_TRUE(ValueExists(L"Columns", L"Order"));

    EXPECT_TRUE(registry.WriteStringValue(L"Columns", nullptr, nullptr));
    EXPECT_FALSE(KeyExists(L"Columns"));
}

// The failed open's code stays readable through LastError. KeyExists then shows the read did not
// create the section.
TEST_F(RegistryManagerTest, MissingSectionGivesDefaultAndKeepsTheError)
{
    CTKRegistryManager registry;
    registry.SetNames(L"HalvarToolkitTest", L"Scratch");
    EXPECT_EQ(CString(L"fallback"), registry.ReadStringValue(L"NoSection", L"Entry", L"fallback"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, registry.LastError());
    EXPECT_FALSE(KeyExists(L"NoSection")) << "reading creates nothing";
}

// Before SetNames there is no application key: the write fails, the read returns its default and
// GetAppKey gives null.
TEST_F(RegistryManagerTest, WithoutNamesNothingIsWritten)
{
    CTKRegistryManager registry;
    EXPECT_FALSE(registry.WriteStringValue(L"Columns", L"Widths", L"1"));
    EXPECT_EQ(CString(L"d"), registry.ReadStringValue(L"Columns", L"Widths", L"d"));
    EXPECT_EQ(nullptr, registry.GetAppKey(KEY_READ));
}

// While the static IniFileName is non-empty, reads and writes go to that file. It is cleared
// before the file is deleted so later tests use the registry again, and KeyExists shows nothing
// reached the registry.
TEST_F(RegistryManagerTest, IniFileReplacesTheRegistryWhileSet)
{
    wchar_t dir[MAX_PATH], file[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    // A zero unique number makes GetTempFileNameW create an empty file with a fresh name.
    GetTempFileNameW(dir, L"tki", 0, file);
    CTKRegistryManager::IniFileName() = file;
    CTKRegistryManager registry;
    registry.SetNames(L"HalvarToolkitTest", L"Scratch");
    EXPECT_TRUE(registry.WriteStringValue(L"Columns", L"Widths", L"10,20"));
    EXPECT_EQ(CString(L"10,20"), registry.ReadStringValue(L"Columns", L"Widths", nullptr));
    // A missing entry with a null default reads as an empty string.
    EXPECT_EQ(CString(L""), registry.ReadStringValue(L"Columns", L"Other", nullptr));
    CTKRegistryManager::IniFileName().Empty();
    DeleteFileW(file);
    EXPECT_FALSE(KeyExists(L"Columns"));
}
