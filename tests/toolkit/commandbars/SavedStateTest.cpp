/*
 * Tests for the saved command-bar state. They cover how CTKPZipMemFile chooses plain or compressed
 * storage and refuses damaged blocks, which paths CTKPCommandBarsStateFile accepts, and how
 * CTKPCommandBarsLayout scales, clamps, counts, saves and round-trips through INI, registry and
 * application-profile stores. Helpers such as Pack, IsBlock, Block, Contents, RandomBytes,
 * IniStore and TempFolder come from SavedStateFixtures. The layout tests run on FixedScreen, so
 * their expected numbers do not depend on the real display.
 */
#include <gtest/gtest.h>
#include "CTKPCommandBars.h"
#include "CTKPCommandBarsLayout.h"
#include "CTKPCommandBarsStateFile.h"
#include "CTKPCommandBarsStateStore.h"
#include "CTKPZipMemFile.h"
#include "SavedStateFixtures.h"

namespace {

// Repeats 'a', 'b', 'c', so a length of 5 gives "abcab". The three-byte period lets any length
// from 20 up shrink under compression.
Bytes Compressible(size_t length)
{
    Bytes data(length);
    for (size_t i = 0; i < length; ++i)
        data[i] = static_cast<BYTE>('a' + i % 3);
    return data;
}

// ---- blocks ----

TEST(ZipMemFileTest, StoresPlainOrCompressedByLengthAndGain)
{
    // Each case records whether Pack should produce a block. 19 against 20 bytes marks the length
    // at which compression is first used, and 400 random bytes do not shrink, so they stay plain.
    struct Case { const char* name; Bytes plain; bool compressed; } cases[] = {
        {"19 bytes stay plain", Compressible(19), false},
        {"20 compressible bytes become a block", Compressible(20), true},
        {"large compressible data becomes a block", Compressible(5000), true},
        {"incompressible data stays plain", RandomBytes(400, 7), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes stored = Pack(c.plain);
        EXPECT_EQ(c.compressed, IsBlock(stored));
        if (c.compressed)  // the zlib stream is smaller than the data
            EXPECT_LT(stored.size() - 8, c.plain.size());
        // The buffer constructor must tell blocks from plain data by itself and give back the
        // original bytes in both cases.
        CTKPZipMemFile back(stored.data(), static_cast<DWORD>(stored.size()));
        EXPECT_FALSE(back.IsDamaged());
        EXPECT_EQ(c.plain, Contents(back));
    }
}

TEST(ZipMemFileTest, ElevenBytesWithTheTagArePlainData)
{
    // Tag, a length of 3 and exactly three trailing bytes, yet the test expects it to be read back
    // as plain, undamaged data.
    const Bytes eleven = { 'Z', 'I', 'P', '!', 3, 0, 0, 0, 'x', 'y', 'z' };
    CTKPZipMemFile file(eleven.data(), static_cast<DWORD>(eleven.size()));
    EXPECT_FALSE(file.IsDamaged());
    EXPECT_EQ(eleven, Contents(file));
}

// A tampered block never allocates its declared length beyond the cap and leaves an empty file.
TEST(ZipMemFileTest, DamagedBlocksAreRefused)
{
    const Bytes plain = Compressible(3000);
    const Bytes good = Pack(plain);
    ASSERT_TRUE(IsBlock(good));
    // The header is stripped so that a valid compressed stream can be placed under forged headers.
    const Bytes stream(good.begin() + 8, good.end());
    // 0xFFFFFFFF is -1 when read as a signed 32-bit length. 2999 and 3001 miss the real 3000 by
    // one, so only an exact length check rejects them.
    struct Case { const char* name; Bytes block; } cases[] = {
        {"length above the cap", Block(CTKPZipMemFile::kMaxUncompressedLength + 1, stream)},
        {"negative length", Block(0xFFFFFFFFu, stream)},
        {"zero length", Block(0, stream)},
        {"length shorter than the data", Block(2999, stream)},
        {"length longer than the data", Block(3001, stream)},
        {"truncated stream", Block(3000, Bytes(stream.begin(), stream.begin() + stream.size() / 2))},
        {"random stream", Block(3000, RandomBytes(64, 3))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTKPZipMemFile file;
        // Each damaged block must make the attach fail, set the damaged flag and leave the file
        // empty.
        EXPECT_FALSE(file.AttachCompressedBuffer(c.block.data(), static_cast<DWORD>(c.block.size())));
        EXPECT_TRUE(file.IsDamaged());
        EXPECT_EQ(0u, file.GetLength());
    }
}

TEST(ZipMemFileTest, LoadFromFileReadsBlocksAndRefusesOversizedFiles)
{
    TempFolder folder;
    const Bytes plain = Compressible(4000);
    const CString good = folder.File(L"good");
    // A packed block is written to disk, and LoadFromFile must decode it back to the 4000 plain
    // bytes.
    WriteFileBytes(good, Pack(plain));
    CTKPZipMemFile file;
    ASSERT_TRUE(file.LoadFromFile(good));
    EXPECT_EQ(plain, Contents(file));

    const CString big = folder.File(L"big");
    // Plain data one byte over kMaxFileLength is refused, and the file stays empty.
    WriteFileBytes(big, Bytes(CTKPZipMemFile::kMaxFileLength + 1, 'a'));
    CTKPZipMemFile oversized;
    EXPECT_FALSE(oversized.LoadFromFile(big));
    EXPECT_EQ(0u, oversized.GetLength());

    CTKPZipMemFile missing;
    // A path that does not exist makes LoadFromFile return false.
    EXPECT_FALSE(missing.LoadFromFile(folder.Path() + L"\\none"));
}

// ---- state file ----

TEST(StateFileTest, AcceptsOnlyFilesInTheStateFolder)
{
    // Accepted paths are direct entries of the state folder's parent, compared case-insensitively.
    // A ".." segment, a deeper subfolder, another folder, a UNC or "\\?\" prefix, a stream colon,
    // a relative name and an empty string are all refused.
    const CString state = L"C:\\users\\me\\Application Data\\Halvar Calder\\CommandBars-Controls";
    struct Case { const wchar_t* path; BOOL accepted; } cases[] = {
        {L"C:\\users\\me\\Application Data\\Halvar Calder\\CommandBars-Controls", TRUE},
        {L"c:\\USERS\\me\\application data\\halvar calder\\other", TRUE},
        {L"C:\\users\\me\\Application Data\\Halvar Calder\\..\\secrets", FALSE},
        {L"C:\\users\\me\\Application Data\\Halvar Calder\\sub\\file", FALSE},
        {L"C:\\windows\\win.ini", FALSE},
        {L"\\\\server\\share\\CommandBars-Controls", FALSE},
        {L"\\\\?\\C:\\users\\me\\Application Data\\Halvar Calder\\x", FALSE},
        {L"C:\\users\\me\\Application Data\\Halvar Calder\\x:stream", FALSE},
        {L"CommandBars-Controls", FALSE},
        {L"", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.accepted, CTKPCommandBarsStateFile::IsInStateFolder(c.path, state)) << CStringA(c.path).GetString();
}

TEST(StateFileTest, OwnPathWinsAndSectionBackslashesBecomeUnderscores)
{
    // An explicit own path is returned as given, whatever the section.
    EXPECT_EQ(CString(L"C:\\x\\own"), CTKPCommandBarsStateFile::GetPath(L"C:\\x\\own", L"a\\b"));
    // With no own path, the file name is the section with each backslash turned into an
    // underscore.
    const CString computed = CTKPCommandBarsStateFile::GetPath(nullptr, L"Bars\\Sub-Controls");
    EXPECT_EQ(CString(L"Bars_Sub-Controls"), computed.Mid(computed.ReverseFind(L'\\') + 1));
}

// ---- layout ----

// A fixed 1600 x 1200 screen with 32-pixel icons, whatever the test display is.
class FixedScreen : public CTKPCommandBarsLayout::Screen {
public:
    // These sizes set the expectations below: the 1600 x 1200 work area and the 32-pixel icon used
    // when clamping.
    CSize ScreenSize() const override { return CSize(1600, 1200); }
    bool WorkArea(CPoint, CRect* work) const override
    {
        *work = CRect(0, 0, 1600, 1200);
        return true;
    }
    CSize IconSize() const override { return CSize(32, 32); }

private:
    // Constructed with this screen, so it lives and dies with the FixedScreen.
    Scoped m_installed{*this};
};

// Layouts are made on the fixed screen.
class CommandBarsLayoutTest : public ::testing::Test {
private:
    // Each test in the fixture owns one FixedScreen for its whole run.
    FixedScreen m_screen;
};


// Saved at 800 x 600 and loaded at 1600 x 1200, so every point doubles: (300, 200) becomes (600,
// 400), (50, 40) becomes (100, 80), and the dock rectangle (10, 20, 110, 45) becomes (20, 40, 120,
// 65).
TEST_F(CommandBarsLayoutTest, ScreenOf800x600LoadedOn1600x1200DoublesPoints)
{
    IniStore ini;
    ini.Write(L"P-Summary", L"Bars", L"1");
    ini.Write(L"P-Summary", L"ScreenCX", L"800");
    ini.Write(L"P-Summary", L"ScreenCY", L"600");
    ini.Write(L"P-Bar0", L"BarID", L"100");
    ini.Write(L"P-Bar0", L"XPos", L"300");
    ini.Write(L"P-Bar0", L"YPos", L"200");
    ini.Write(L"P-Bar0", L"MRUFloatXPos", L"50");
    ini.Write(L"P-Bar0", L"MRUFloatYPos", L"40");
    ini.Write(L"P-Bar0", L"MRUDockLeftPos", L"10");
    ini.Write(L"P-Bar0", L"MRUDockTopPos", L"20");
    ini.Write(L"P-Bar0", L"MRUDockRightPos", L"110");
    ini.Write(L"P-Bar0", L"MRUDockBottomPos", L"45");
    CTKPCommandBarsLayout layout;
    layout.Load(ini.Store(), L"P");
    ASSERT_TRUE(layout.IsScaling());
    ASSERT_EQ(1u, layout.m_infos.size());
    const CTKPToolBarInfo& info = layout.m_infos[0];
    EXPECT_EQ(100u, info.m_nBarID);
    EXPECT_EQ(CPoint(600, 400), info.m_ptPos);
    EXPECT_EQ(CPoint(100, 80), info.m_ptMRUFloatPos);
    EXPECT_EQ(CRect(20, 40, 120, 65), info.m_rectMRUDockPos);
}

// No saved screen size is given, so nothing is scaled and the values are only clamped to 1600 x
// 1200.
TEST_F(CommandBarsLayoutTest, LoadedValuesAreLimitedToTheWorkArea)
{
    IniStore ini;
    ini.Write(L"P-Summary", L"Bars", L"1");
    ini.Write(L"P-Bar0", L"XPos", L"2000000000");
    ini.Write(L"P-Bar0", L"YPos", L"-2000000000");
    ini.Write(L"P-Bar0", L"MRUWidth", L"-7");
    ini.Write(L"P-Bar0", L"MRUDockLeftPos", L"-2147483647");
    ini.Write(L"P-Bar0", L"MRUDockRightPos", L"2147483647");
    ini.Write(L"P-Bar0", L"MRUDockTopPos", L"5000");
    ini.Write(L"P-Bar0", L"MRUDockBottomPos", L"4000");
    ini.Write(L"P-Bar0", L"DialogBarDockingClientCx", L"99999");
    ini.Write(L"P-Bar0", L"DialogBarFloatingClientCy", L"-1");
    CTKPCommandBarsLayout layout;
    layout.Load(ini.Store(), L"P");
    ASSERT_EQ(1u, layout.m_infos.size());
    const CTKPToolBarInfo& info = layout.m_infos[0];
    // An X of 2000000000 becomes 1600 - 32 = 1568, which keeps one icon width on screen. A Y of
    // -2000000000 becomes 0.
    EXPECT_EQ(CPoint(1600 - 32, 0), info.m_ptPos);
    EXPECT_EQ(0, info.m_nMRUWidth);
    // Left -2147483647 becomes 0 and right 2147483647 becomes 1600. Top 5000 and bottom 4000 both
    // become 1200.
    EXPECT_EQ(CRect(0, 1200, 1600, 1200), info.m_rectMRUDockPos);
    // 99999 is cut to the screen width, and the floating height of -1 is raised to 0.
    EXPECT_EQ(1600, info.m_szDialogBarDockingClient.cx);
    EXPECT_EQ(0, info.m_szDialogBarFloatingClient.cy);
}

TEST_F(CommandBarsLayoutTest, CountsAreBoundedAndNegativeCountsIgnored)
{
    // The same count is written both as the bar total and as dock bar 0's slot count. Huge counts
    // stop at kMaxEntries and negative counts give nothing.
    struct Case { const wchar_t* bars; size_t records; size_t slots; } cases[] = {
        {L"2147483647", CTKPCommandBarsLayout::kMaxEntries, CTKPCommandBarsLayout::kMaxEntries},
        {L"-5", 0, 0},
        {L"1", 1, 0},   // a dock bar with one slot holds nothing
        {L"3", 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.bars).GetString());
        IniStore ini;
        ini.Write(L"P-Summary", L"Bars", c.bars);
        ini.Write(L"P-DockBar0", L"Bars", c.bars);
        CTKPCommandBarsLayout layout;
        layout.Load(ini.Store(), L"P");
        EXPECT_EQ(c.records, layout.m_infos.size());
        EXPECT_EQ(c.slots, layout.m_dockSlots[0].size());
    }
}

// One visible docked bar and one hidden floating dialog bar. Dock bar 0 has a repeated row break
// (the two zeros), dock bar 2 has one slot, and the status bar exists but is hidden.
void FillLayout(CTKPCommandBarsLayout& layout)
{
    CTKPToolBarInfo shown;
    shown.m_nBarID = 100;
    shown.m_bVisible = TRUE;
    shown.m_ptPos = CPoint(0, 26);
    shown.m_uMRUDockID = 59419;
    shown.m_rectMRUDockPos = CRect(5, 6, 205, 32);
    CTKPToolBarInfo hidden;
    hidden.m_nBarID = 101;
    hidden.m_bFloating = TRUE;
    hidden.m_ptPos = CPoint(300, 400);
    hidden.m_nMRUWidth = 120;
    hidden.m_ptMRUFloatPos = CPoint(300, 400);
    hidden.m_bDialogBar = TRUE;
    hidden.m_szDialogBarDockingClient = CSize(150, 160);
    hidden.m_szDialogBarFloatingClient = CSize(170, 180);
    layout.m_infos = { shown, hidden };
    layout.m_dockSlots[0] = { 1, 0, 0, 100 };
    layout.m_dockSlots[2] = { 100 };
    layout.m_bHasStatusBar = TRUE;
    layout.m_nStatusBarVisible = 0;
}

// Compares every per-bar field. Dock slots and the status bar are checked by the callers.
void ExpectSameLayout(const CTKPCommandBarsLayout& a, const CTKPCommandBarsLayout& b)
{
    ASSERT_EQ(a.m_infos.size(), b.m_infos.size());
    for (size_t i = 0; i < a.m_infos.size(); ++i) {
        const CTKPToolBarInfo& x = a.m_infos[i];
        const CTKPToolBarInfo& y = b.m_infos[i];
        EXPECT_EQ(x.m_nBarID, y.m_nBarID);
        EXPECT_EQ(x.m_bVisible, y.m_bVisible);
        EXPECT_EQ(x.m_bFloating, y.m_bFloating);
        EXPECT_EQ(x.m_ptPos, y.m_ptPos);
        EXPECT_EQ(x.m_nMRUWidth, y.m_nMRUWidth);
        EXPECT_EQ(x.m_uMRUDockID, y.m_uMRUDockID);
        EXPECT_EQ(x.m_rectMRUDockPos, y.m_rectMRUDockPos);
        EXPECT_EQ(x.m_ptMRUFloatPos, y.m_ptMRUFloatPos);
        EXPECT_EQ(x.m_bDialogBar, y.m_bDialogBar);
        EXPECT_EQ(x.m_szDialogBarDockingClient, y.m_szDialogBarDockingClient);
        EXPECT_EQ(x.m_szDialogBarFloatingClient, y.m_szDialogBarFloatingClient);
    }
}

TEST_F(CommandBarsLayoutTest, SaveWritesOnlyWhatLoadingNeeds)
{
    IniStore ini;
    CTKPCommandBarsLayout saved;
    FillLayout(saved);
    saved.Save(ini.Store(), L"P");
    EXPECT_EQ(CString(L"2"), ini.Read(L"P-Summary", L"Bars"));
    EXPECT_EQ(CString(L"<none>"), ini.Read(L"P-Bar0", L"Visible"));  // visible bars write none
    EXPECT_EQ(CString(L"0"), ini.Read(L"P-Bar1", L"Visible"));
    EXPECT_EQ(CString(L"<none>"), ini.Read(L"P-Bar0", L"MRUWidth"));
    EXPECT_EQ(CString(L"<none>"), ini.Read(L"P-Bar0", L"DialogBarDockingClientCx"));
    // Repeated row breaks are written once.
    EXPECT_EQ(CString(L"3"), ini.Read(L"P-DockBar0", L"Bars"));
    EXPECT_EQ(CString(L"100"), ini.Read(L"P-DockBar0", L"Bar#2"));
    // A dock bar of one slot, and an empty one, write no count.
    EXPECT_EQ(CString(L"<none>"), ini.Read(L"P-DockBar2", L"Bars"));
    EXPECT_EQ(CString(L"<none>"), ini.Read(L"P-DockBar1", L"Bars"));
    EXPECT_EQ(CString(L"0"), ini.Read(L"P", L"StatusBar"));
}

class RegistryStore {
public:
    // The key name includes the process id, so concurrent test processes do not share a key.
    RegistryStore()
    {
        m_name.Format(L"Software\\HalvarCalderTests\\Layout%lu", GetCurrentProcessId());
        RegCreateKeyExW(HKEY_CURRENT_USER, m_name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr);
    }
    ~RegistryStore()
    {
        RegCloseKey(m_key);
        // Closing the handle comes first; then the whole test tree is deleted.
        RegDeleteTreeW(HKEY_CURRENT_USER, m_name);
    }
    // The returned store uses m_key, so this RegistryStore must outlive it.
    CTKPCommandBarsStateStore Store() const { return CTKPCommandBarsStateStore::RegistryKey(m_key); }

private:
    CString m_name;
    HKEY m_key = nullptr;
};

TEST_F(CommandBarsLayoutTest, RoundTripsThroughIniAndRegistry)
{
    IniStore ini;
    RegistryStore registry;
    const CTKPCommandBarsStateStore stores[] = { ini.Store(), registry.Store() };
    // The same save and load must give the same result through either kind of store.
    for (const CTKPCommandBarsStateStore& store : stores) {
        SCOPED_TRACE(store.GetKind());
        CTKPCommandBarsLayout saved;
        FillLayout(saved);
        saved.Save(store, L"P");
        CTKPCommandBarsLayout loaded;
        loaded.Load(store, L"P");
        ExpectSameLayout(saved, loaded);
        // One fewer slot, because the repeated row break is written once.
        EXPECT_EQ(saved.m_dockSlots[0].size() - 1, loaded.m_dockSlots[0].size());
        EXPECT_EQ(0, loaded.m_nStatusBarVisible);
    }
}

// Counts the openings of the application's registry key.
class CountingAppKey : public CTKPCommandBarsStateStore::AppKey {
public:
    int opens = 0;
    // Counts the opening, then opens the key as the base class does.
    HKEY Open() override
    {
        ++opens;
        return AppKey::Open();
    }

private:
    Scoped m_installed{*this};
};

// An application whose profile is kept in the registry, and its key removed afterwards.
class RegistryApp : public CWinApp {
public:
    // SetRegistryKey makes MFC keep this application's profile under HKEY_CURRENT_USER\Software,
    // which the destructor removes.
    RegistryApp() : CWinApp(L"HalvarLayoutKeyTest") { SetRegistryKey(L"HalvarTests"); }
    ~RegistryApp() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HalvarTests\\HalvarLayoutKeyTest"); }
};

// A layout's load opens a section per bar, per dock bar and more: in the application's profile
// they are all opened in one application key; other stores never open it.
TEST_F(CommandBarsLayoutTest, LoadingALayoutOpensTheApplicationKeyOnce)
{
    RegistryApp app;
    IniStore ini;
    RegistryStore registry;
    CTKPCommandBarsLayout saved;
    FillLayout(saved);
    // A default-constructed store stands for the application's profile.
    const CTKPCommandBarsStateStore profile;
    struct Case { const char* name; CTKPCommandBarsStateStore store; int opens; } const cases[] = {
        {"application profile", profile, 1},
        {"INI file", ini.Store(), 0},
        {"registry key", registry.Store(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saved.Save(c.store, L"P");
        CTKPCommandBars bars;
        bars.SetStateStore(c.store);
        CountingAppKey key;
        // Loading goes through CTKPCommandBars while the counting key is in place.
        bars.LoadBarLayout(L"P", TRUE);
        EXPECT_EQ(c.opens, key.opens);
    }

    // The values read in the one key are those each section reads on its own.
    CTKPCommandBarsLayout alone;
    alone.Load(profile, L"P");
    CTKPCommandBarsLayout shared;
    {
        // The shared key stays open only inside this scope, and the store it hands out reports the
        // registry-key kind.
        const CTKPCommandBarsStateStore::SharedAppKey key(profile);
        EXPECT_EQ(CTKPCommandBarsStateStore::kRegistryKey, key.Store().GetKind());
        shared.Load(key.Store(), L"P");
    }
    // The first check confirms the profile round trip; the second confirms that the shared key
    // reads the same values.
    ExpectSameLayout(saved, alone);
    ExpectSameLayout(alone, shared);
    EXPECT_EQ(alone.m_nStatusBarVisible, shared.m_nStatusBarVisible);
    EXPECT_EQ(alone.m_dockSlots[0], shared.m_dockSlots[0]);
    EXPECT_EQ(alone.m_dockSlots[2], shared.m_dockSlots[2]);
}
}  // namespace
