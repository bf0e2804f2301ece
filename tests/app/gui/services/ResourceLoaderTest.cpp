// The loader of the resource and splash libraries: version check, search order, messages,
// and the string loader with its fallback to the executable.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "AppGuiScratch.h"
#include "CAppPathsRoot.h"
#include "MessageBoxRecorder.h"
#include "ResourceLoader.h"
#include "AfxFrameIds.h"
#include "QuonrsIds.h"

namespace {

// The required version for every load here. Per the version-text test, the packed word 0x01000001
// prints as 1.0.1.0. Its private word is zero, but the compare test shows the private word never
// decides a match.
const VERSION_PAIR kResourceVersion = {0x01000001, 0};
// App Paths entry of the executable. The tests write its "Path" value, or the default value of a
// "Path" subkey, as the second folder to search, always under a scratch key.
const wchar_t kAppPaths[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\quon.exe";

// The App Paths key read under a scratch key while it lives.
class ScratchAppPathsRoot : public CAppPathsRoot
{
public:
    // m_root is declared before m_installed, so it is set before this object is installed and is
    // still valid until the installation ends, since members are destroyed in reverse order.
    explicit ScratchAppPathsRoot(HKEY root) : m_root(root) {}
    HKEY Root() override { return m_root; }

private:
    HKEY m_root;
    Scoped m_installed{*this};
};

// A program folder with an anchor module loaded from it, a second folder registered under
// App Paths in a scratch registry, and the boxes recorded.
class LoaderTest : public testing::Test
{
protected:
    // The anchor module is loaded from the program folder. The search-order tests show that a
    // library placed next to it is found first.
    void SetUp() override
    {
        m_program = m_folder.MakeFolder(L"program");
        m_installed = m_folder.MakeFolder(L"installed");
        m_anchor = LoadLibraryW(m_folder.CopyFixture(L"fixture_anchor", L"program\\anchor.dll").c_str());
        // A failed ASSERT here ends the test, but TearDown still runs, which is why it checks
        // m_anchor before freeing.
        ASSERT_NE(nullptr, m_anchor);
    }
    void TearDown() override
    {
        if (m_anchor)
            FreeLibrary(m_anchor);
    }
    // Writes to m_registry, the key behind the fixture's m_root. The row test below builds its own
    // key instead.
    void RegisterInstalledFolder(const std::wstring& folder) { m_registry.SetString(kAppPaths, L"Path", folder); }

    // Fixes the library name, executable name and required version, so each test varies only the
    // output pointers, the explicit path and the mapping. The path buffer starts as "?" so an
    // untouched buffer never equals an expected path.
    int Load(VERSION_PAIR* found, std::wstring* from, LPCWSTR explicitPath = nullptr,
             ELibraryMapping mapping = MAP_AS_RESOURCES)
    {
        LOADED_LIBRARY result = {nullptr};
        wchar_t path[LOADER_PATH_CCH] = L"?";
        const int code = LoadCheckedLibrary(&result, m_anchor, L"quonrs.dll", L"quon.exe", &kResourceVersion,
                                            explicitPath, found, path, mapping);
        if (from)
            *from = path;
        // Frees the module at once, so the next row can copy a different fixture over the same
        // file and no module stays loaded between tests.
        if (result.hModule)
            FreeLibrary(result.hModule);
        return code;
    }

    ScratchFolder m_folder;
    ScratchKey m_registry;
    // m_registry is declared first, so its handle exists when m_root is built from it.
    ScratchAppPathsRoot m_root{m_registry.Get()};
    testsupport::MessageBoxRecorder m_boxes;
    std::wstring m_program;
    std::wstring m_installed;
    HMODULE m_anchor = nullptr;
};

} // namespace

// 0xFF7F1234 with private 65535 prints 255.127.4660.65535: the high byte, the next byte and the
// low word (0x1234 = 4660) of the packed word, then the private word.
TEST(VersionText, PrintsAllFourParts)
{
    wchar_t text[32];
    FormatVersion(text, 32, VERSION_PAIR{0x01000001, 0});
    EXPECT_STREQ(L"1.0.1.0", text);
    FormatVersion(text, 32, VERSION_PAIR{0xFF7F1234, 65535});
    EXPECT_STREQ(L"255.127.4660.65535", text);
}

// The result is -1, 0 or 1 and depends only on the packed word. 0x80000000 ranks above 0x01000001,
// which a signed comparison would reverse.
TEST(VersionCompare, ComparesPackedWordsOnly)
{
    EXPECT_EQ(0, CompareVersion({0x01000001, 7}, {0x01000001, 0}));
    EXPECT_EQ(-1, CompareVersion({0x01000000, 9}, {0x01000001, 0}));
    EXPECT_EQ(1, CompareVersion({0x01000002, 0}, {0x01000001, 0}));
    EXPECT_EQ(1, CompareVersion({0x80000000, 0}, {0x01000001, 0})); // unsigned
}

TEST_F(LoaderTest, VersionCheckOfTheLibraryFound)
{
    struct Row
    {
        const wchar_t* fixture;
        int code;
        DWORD packed;
        DWORD priv;
    };
    static const Row rows[] = {
        {L"fixture_v1010", LOAD_OK, 0x01000001, 0},
        {L"fixture_v1017", LOAD_OK, 0x01000001, 7},             // the private part is not compared
        {L"fixture_v1020", LOAD_WRONG_VERSION, 0x01000002, 0},  // newer build
        {L"fixture_v1009", LOAD_WRONG_VERSION, 0x01000000, 9},  // older build
        {L"fixture_v257", LOAD_OK, 0x01000001, 0},              // major 257 packs as 1
        {L"fixture_none", LOAD_NO_VERSION, 0, 0},
    };
    // The version is read from the module as mapped, resources only or code, and is the file's.
    for (const ELibraryMapping mapping : {MAP_AS_RESOURCES, MAP_AS_CODE}) {
        for (const Row& row : rows) {
            const std::wstring path = m_folder.CopyFixture(row.fixture, L"program\\quonrs.dll");
            // Sentinel values show whether the loader wrote a version. They are left unchecked for
            // LOAD_NO_VERSION rows.
            VERSION_PAIR found = {0xDEAD, 0xBEEF};
            std::wstring from;
            EXPECT_EQ(row.code, Load(&found, &from, nullptr, mapping)) << row.fixture << " mapping " << mapping;
            EXPECT_EQ(path, from) << row.fixture;
            if (row.code != LOAD_NO_VERSION) {
                EXPECT_EQ(row.packed, found.dwPacked) << row.fixture << " mapping " << mapping;
                EXPECT_EQ(row.priv, found.dwPrivate) << row.fixture << " mapping " << mapping;
                VERSION_PAIR fromFile = {0, 0};
                // The file's own version resource must match what was read through the mapped
                // module, for both mappings.
                ASSERT_EQ(S_OK, GetFileVersion(path.c_str(), &fromFile)) << row.fixture;
                EXPECT_EQ(fromFile.dwPacked, found.dwPacked) << row.fixture;
                EXPECT_EQ(fromFile.dwPrivate, found.dwPrivate) << row.fixture;
            }
        }
    }
    VERSION_PAIR none = {0xDEAD, 0xBEEF};
    // A null module fails, and the sentinel in the output is left as it was.
    EXPECT_TRUE(FAILED(GetModuleVersion(nullptr, &none)));
    EXPECT_EQ(0xDEADu, none.dwPacked);
}

// After a refusal nothing stays loaded. result.hModule is null, and GetModuleHandleW finds no
// module at the copied path even with MAP_AS_CODE.
TEST_F(LoaderTest, RefusedLibrariesAreReleased)
{
    for (const wchar_t* fixture : {L"fixture_v1020", L"fixture_none"}) {
        const std::wstring path = m_folder.CopyFixture(fixture, L"program\\refused.dll");
        LOADED_LIBRARY result = {nullptr};
        const int code = LoadCheckedLibrary(&result, m_anchor, L"refused.dll", nullptr, &kResourceVersion, nullptr,
                                            nullptr, nullptr, MAP_AS_CODE);
        EXPECT_NE(LOAD_OK, code) << fixture;
        EXPECT_EQ(nullptr, result.hModule) << fixture;
        EXPECT_EQ(nullptr, GetModuleHandleW(path.c_str())) << fixture;
    }
}

// Both copies pass the version check. A private word of 0 rather than 7 proves the program-folder
// copy was the one taken.
TEST_F(LoaderTest, ProgramFolderWinsOverTheInstalledFolder)
{
    const std::wstring inProgram = m_folder.CopyFixture(L"fixture_v1010", L"program\\quonrs.dll");
    m_folder.CopyFixture(L"fixture_v1017", L"installed\\quonrs.dll");
    RegisterInstalledFolder(m_installed);
    VERSION_PAIR found{};
    std::wstring from;
    EXPECT_EQ(LOAD_OK, Load(&found, &from));
    EXPECT_EQ(inProgram, from);
    EXPECT_EQ(0u, found.dwPrivate);
}

TEST_F(LoaderTest, InstalledFolderIsSearchedSecond)
{
    struct Row
    {
        std::wstring registered;
        bool subkeyForm;
    };
    // Each form gets its own scratch key and root inside the loop, so no form's value survives
    // into the next row.
    const Row rows[] = {
        {m_installed, false},
        {m_installed + L"\\", false}, // no second backslash
        {m_installed, true},          // "Path" as the default value of a subkey
    };
    // The program folder holds no quonrs.dll here, so only the registered folder can supply it.
    const std::wstring expected = m_folder.CopyFixture(L"fixture_v1017", L"installed\\quonrs.dll");
    for (const Row& row : rows) {
        ScratchKey registry;
        ScratchAppPathsRoot root(registry.Get());
        if (row.subkeyForm)
            registry.SetString(std::wstring(kAppPaths) + L"\\Path", nullptr, row.registered);
        else
            registry.SetString(kAppPaths, L"Path", row.registered);
        std::wstring from;
        EXPECT_EQ(LOAD_OK, Load(nullptr, &from)) << row.registered;
        EXPECT_EQ(expected, from) << row.registered;
    }
}

// Neither the program nor the installed folder holds the library. A full explicit path loads it,
// while the same name without a folder gives LOAD_NOT_FOUND.
TEST_F(LoaderTest, ExplicitPathIsTriedThirdAndOnlyAsFullPath)
{
    const std::wstring elsewhere = m_folder.CopyFixture(L"fixture_v1010", L"elsewhere.dll");
    std::wstring from;
    EXPECT_EQ(LOAD_OK, Load(nullptr, &from, elsewhere.c_str()));
    EXPECT_EQ(elsewhere, from);
    EXPECT_EQ(LOAD_NOT_FOUND, Load(nullptr, &from, L"elsewhere.dll"));
}

TEST_F(LoaderTest, BareNameIsNotSearched)
{
    // A library in the current folder (or on PATH) is not taken: only full paths load.
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    m_folder.CopyFixture(L"fixture_v1010", L"quonrs.dll");
    // Makes the scratch folder, which holds quonrs.dll, the current directory. The previous
    // directory is restored before the result is checked.
    SetCurrentDirectoryW(m_folder.Path(L"").c_str());
    std::wstring from;
    const int code = Load(nullptr, &from);
    SetCurrentDirectoryW(previous);
    EXPECT_EQ(LOAD_NOT_FOUND, code);
}

TEST_F(LoaderTest, MissingArgumentsAreRefused)
{
    // result starts non-null so the second call shows the loader clearing result.hModule even
    // while refusing an empty name. A null result pointer, an empty name and a null required
    // version each give LOAD_BAD_ARGUMENTS.
    LOADED_LIBRARY result = {reinterpret_cast<HMODULE>(1)};
    EXPECT_EQ(LOAD_BAD_ARGUMENTS, LoadCheckedLibrary(nullptr, m_anchor, L"quonrs.dll", nullptr, &kResourceVersion,
                                                     nullptr, nullptr, nullptr, MAP_AS_RESOURCES));
    EXPECT_EQ(LOAD_BAD_ARGUMENTS, LoadCheckedLibrary(&result, m_anchor, L"", nullptr, &kResourceVersion, nullptr,
                                                     nullptr, nullptr, MAP_AS_RESOURCES));
    EXPECT_EQ(nullptr, result.hModule);
    EXPECT_EQ(LOAD_BAD_ARGUMENTS, LoadCheckedLibrary(&result, m_anchor, L"quonrs.dll", nullptr, nullptr, nullptr,
                                                     nullptr, nullptr, MAP_AS_RESOURCES));
}

TEST_F(LoaderTest, ResourceLibraryFailuresAreReportedInBuiltInEnglish)
{
    struct Row
    {
        const wchar_t* fixture; // null: no library at all
        std::wstring text;
    };
    const std::wstring path = m_folder.Path(L"program\\quonrs.dll");
    const Row rows[] = {
        {nullptr, L"Resource DLL quonrs.dll could not be loaded."},
        {L"fixture_none", L"Failed querying revision of resource DLL:\n\n" + path},
        {L"fixture_v1020", L"The version of resource DLL is not compatible (1.0.2.0, required is 1.0.1.0).\n\n" + path},
    };
    for (const Row& row : rows) {
        // Clears the previous row's copy. On the first row there is nothing to delete and the call
        // simply fails.
        DeleteFileW(path.c_str());
        if (row.fixture)
            m_folder.CopyFixture(row.fixture, L"program\\quonrs.dll");
        m_boxes.Clear();
        EXPECT_EQ(nullptr, LoadResourceLibrary(m_anchor, L"quonrs.dll", L"quon.exe", &kResourceVersion, nullptr,
                                               L"Halvar Calder", nullptr, nullptr));
        ASSERT_EQ(1u, m_boxes.Count());
        EXPECT_EQ(row.text, m_boxes.Boxes()[0].text);
        EXPECT_EQ(L"Halvar Calder", m_boxes.Boxes()[0].caption);
        EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), m_boxes.Boxes()[0].type);
    }
}

TEST_F(LoaderTest, ResourceLibraryLoadsSilentlyOrFailsSilently)
{
    m_folder.CopyFixture(L"fixture_v1017", L"program\\quonrs.dll");
    VERSION_PAIR found{};
    wchar_t from[LOADER_PATH_CCH] = {};
    HMODULE h = LoadResourceLibrary(m_anchor, L"quonrs.dll", L"quon.exe", &kResourceVersion, nullptr, L"Halvar Calder",
                                    &found, from);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(7u, found.dwPrivate);
    EXPECT_EQ(m_folder.Path(L"program\\quonrs.dll"), from);
    // Mapped as resources: its strings are there.
    wchar_t text[32] = {};
    EXPECT_GT(LoadStringW(h, 1000, text, 32), 0);
    FreeLibrary(h);

    // Captions of 80 and 81 characters. A failure with the 81-character caption, or with a null
    // library name, shows no box, while the same failure with 80 characters shows exactly one.
    const std::wstring caption80(80, L'c');
    const std::wstring caption81(81, L'c');
    EXPECT_EQ(nullptr, LoadResourceLibrary(m_anchor, L"missing.dll", nullptr, &kResourceVersion, nullptr,
                                           caption81.c_str(), nullptr, nullptr));
    EXPECT_EQ(nullptr, LoadResourceLibrary(m_anchor, nullptr, nullptr, &kResourceVersion, nullptr, L"x", nullptr,
                                           nullptr));
    EXPECT_TRUE(m_boxes.Count() == 0);
    EXPECT_EQ(nullptr, LoadResourceLibrary(m_anchor, L"missing.dll", nullptr, &kResourceVersion, nullptr,
                                           caption80.c_str(), nullptr, nullptr));
    EXPECT_EQ(1u, m_boxes.Count());
}

// The program's own resource library as the loader maps it gives every kind of resource the
// program takes from it.
TEST(ResourceLibraryMapping, EveryKindOfResourceLoadsFromIt)
{
    // Loaded with no anchor module. The test still expects the program's own library.
    HMODULE h = LoadResourceLibrary(nullptr, L"quonrs.dll", nullptr, &kResourceVersion, nullptr, L"Halvar Calder",
                                    nullptr, nullptr);
    ASSERT_NE(nullptr, h);
    struct Row {
        const char* kind;
        bool loaded;
    };
    wchar_t text[64] = {};
    HMENU menu = LoadMenuW(h, MAKEINTRESOURCEW(IDR_MAINFRAME));
    HBITMAP bitmap = LoadBitmapW(h, MAKEINTRESOURCEW(IDB_DRIVE_BASIC));
    HRSRC dialog = FindResourceW(h, MAKEINTRESOURCEW(IDD_CHANGE_DRIVE_LETTER), RT_DIALOG);
    // Every kind is loaded before any check, so each failing kind is reported by name rather than
    // only the first.
    const Row rows[] = {
        {"string", LoadStringW(h, IDS_CAPTION_ERROR, text, 64) > 0},
        {"menu", menu != nullptr && GetMenuItemCount(menu) > 0},
        {"dialog template", dialog != nullptr && LockResource(LoadResource(h, dialog)) != nullptr},
        {"bitmap", bitmap != nullptr},
        {"icon", LoadIconW(h, MAKEINTRESOURCEW(IDR_MAINFRAME)) != nullptr},
        {"cursor", LoadCursorW(h, MAKEINTRESOURCEW(9311)) != nullptr},
    };
    for (const Row& row : rows)
        EXPECT_TRUE(row.loaded) << row.kind;
    // Menus and bitmaps are freed here. Icons and cursors from LoadIconW and LoadCursorW are
    // shared and are not destroyed.
    if (menu != nullptr)
        DestroyMenu(menu);
    if (bitmap != nullptr)
        DeleteObject(bitmap);
    FreeLibrary(h);
}

namespace {

// The real resource library as the resource handle, as after start-up.
class StringLoaderTest : public testing::Test
{
protected:
    // Stops each string test when the resource library is absent, since every expected text
    // depends on it.
    void SetUp() override { ASSERT_NE(nullptr, m_resources.Module()); }
    testsupport::MessageBoxRecorder m_boxes;
    testsupport::ResourceLibraryScope m_resources;
};

} // namespace

TEST_F(StringLoaderTest, LoadsFromTheLibraryThenTheExecutable)
{
    EXPECT_EQ(CString(L"Error"), MAKECSTRRESOURCE(IDS_CAPTION_ERROR));
    // The idle prompt lives only in the executable.
    EXPECT_EQ(CString(L"Ready"), MAKECSTRRESOURCE(AFX_IDS_IDLEMESSAGE));
    CString str(L"old");
    // LoadCStrResource overwrites the given CString and returns its text. The successful loads
    // show no box.
    EXPECT_STREQ(L"Warning", LoadCStrResource(str, IDS_CAPTION_WARNING));
    EXPECT_EQ(CString(L"Warning"), str);
    EXPECT_TRUE(m_boxes.Count() == 0);
}

TEST_F(StringLoaderTest, MissingIdsGiveABlankAfterABox)
{
    // Neither id is found. Each shows one MB_OK box naming the id and yields a single space, and
    // MAKECSTRRESOURCE gives the same blank.
    for (UINT id : {0u, 4711u}) {
        m_boxes.Clear();
        CString str(L"old");
        EXPECT_STREQ(L" ", LoadCStrResource(str, id)) << id;
        ASSERT_EQ(1u, m_boxes.Count()) << id;
        EXPECT_EQ(L"MAKECSTRRESOURCE called with wrong ID: " + std::to_wstring(id), m_boxes.Boxes()[0].text);
        EXPECT_EQ(static_cast<UINT>(MB_OK), m_boxes.Boxes()[0].type);
        EXPECT_EQ(CString(L" "), MAKECSTRRESOURCE(id));
    }
}
