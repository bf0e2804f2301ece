/*
 * Model tests for CTKPCommandBars and its options, run on bars without a frame window. They cover
 * empty lookups, finding a dock bar near a point, the nesting of print-preview hiding, the refusal
 * to close while customizing, and hidden and used commands. They also cover Alt-key matching and
 * the options' round trips through an archive, the profile and an ini file, including range checks
 * on stored values.
 */
#include <gtest/gtest.h>
#include "CFrameworkTestHost.h"
#include "CTKPCommandBar.h"
#include "CTKPCommandBarsOptions.h"
#include "CTKPControlPopup.h"
#include "CTKPControls.h"
#include "CTKPPopupBar.h"
#include "CTKPPropExchangeArchive.h"
#include "CTKPPropExchangeIniFile.h"
#include "CTKPShortcutManager.h"
#include "ModelFixtures.h"

namespace {

// With no bars added, every index lookup gives nullptr or -1 rather than failing, including index
// -1.
TEST(CommandBarsTest, LookupsAnswerNoneWithoutBars)
{
    CTKPCommandBars bars;
    EXPECT_EQ(nullptr, bars.GetToolBar(0));
    EXPECT_EQ(nullptr, bars.GetAt(0));
    EXPECT_EQ(nullptr, bars.GetAt(-1));
    EXPECT_EQ(nullptr, bars.GetMenuBar());
    EXPECT_EQ(-1, bars.GetNextVisible(-1, 1));
    EXPECT_EQ(nullptr, bars.CanDock(CPoint(0, 0)));
}

// Each dock bar accepts a point that lies within 20 pixels of its window rectangle on every side.
TEST(CommandBarsTest, CanDockWithinNineteenPixelsOfEachDockBar)
{
    const RECT rects[4] = {{0, 0, 800, 30}, {0, 570, 800, 600}, {0, 50, 30, 500}, {770, 100, 800, 500}};
    // Top bar {0,0,800,30}: (400,49) lies 19 below its bottom edge and docks to index 0, while
    // (400,50) lies 20 below and finds none. (819,300) is 19 past the right bar's edge 800 and
    // gives 3. (10,40) is near both the top and the left bars: index 0 wins unless 2 is preferred.
    struct Case { CPoint point; int preferred; int expected; } cases[] = {
        {CPoint(400, 30 + 19), -1, 0},  {CPoint(400, 30 + 20), -1, -1},
        {CPoint(400, -19), -1, 0},      {CPoint(400, -20), -1, -1},
        {CPoint(400, 570 - 19), -1, 1}, {CPoint(400, 570 - 20), -1, -1},
        {CPoint(30 + 19, 300), -1, 2},  {CPoint(30 + 20, 300), -1, -1},
        {CPoint(770 - 19, 300), -1, 3}, {CPoint(770 - 20, 300), -1, -1},
        {CPoint(819, 300), -1, 3},      {CPoint(820, 300), -1, -1},
        {CPoint(10, 40), -1, 0},        // near the top and the left dock bars: index order
        {CPoint(10, 40), 2, 2},         // the preferred one is asked first
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CTKPCommandBars::FindDockIndex(rects, c.point, c.preferred))
            << c.point.x << "," << c.point.y;
    // All-empty rectangles give -1 even with a preferred index.
    const RECT none[4] = {};
    EXPECT_EQ(-1, CTKPCommandBars::FindDockIndex(none, CPoint(0, 0), 0));
}

// Preview hiding nests: after two calls that hide, one call that shows still leaves shortcuts off,
// and only the second restores them.
TEST(CommandBarsTest, PreviewTwiceOnOnceOffKeepsShortcutsOff)
{
    CTKPCommandBars bars;
    bars.HideBarsForPreview(TRUE);
    bars.HideBarsForPreview(TRUE);
    bars.HideBarsForPreview(FALSE);
    EXPECT_TRUE(bars.GetShortcutManager()->IsShortcutsDisabled());
    bars.HideBarsForPreview(FALSE);
    EXPECT_FALSE(bars.GetShortcutManager()->IsShortcutsDisabled());
}

TEST(CommandBarsTest, CloseIsRefusedWhileTheCustomizeSheetIsOpen)
{
    CTKPCommandBars bars;
    testsupport::CFrameworkTestHost sheet;
    LRESULT result = 0;
    // Without a customize sheet, WM_CLOSE is not taken; with one set, the bars take it and the
    // frame does not close.
    EXPECT_FALSE(bars.OnFrameWndMsg(WM_CLOSE, 0, 0, &result));
    bars.SetCustomizeSheet(&sheet);
    EXPECT_TRUE(bars.OnFrameWndMsg(WM_CLOSE, 0, 0, &result));
    // Cleared so the bars hold no pointer to the sheet, which is destroyed before the bars.
    bars.SetCustomizeSheet(nullptr);
}

TEST(CommandBarsTest, HiddenAndUsedCommands)
{
    CTKPCommandBars bars;
    CTKPCommandBarsOptions* options = bars.GetCommandBarsOptions();
    options->mapHiddenCommands.SetAt(10, TRUE);
    options->mapHiddenCommands.SetAt(11, TRUE);
    // Using hidden command 11 records it, marks the options dirty and unhides it. Command 12 is
    // not hidden, so the used map ends with only one entry.
    bars.SetCommandUsed(11);
    bars.SetCommandUsed(12);  // not a hidden command: nothing to record
    EXPECT_TRUE(options->bDirty);
    struct Case { int id; bool hidden; } cases[] = {{10, true}, {11, false}, {12, false}, {0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.hidden, bars.IsCommandHidden(c.id) != FALSE) << c.id;
    EXPECT_EQ(1, options->mapUsedCommands.GetCount());
    // Resetting usage clears the used map, so 11 counts as hidden again.
    bars.ResetUsageData();
    EXPECT_TRUE(bars.IsCommandHidden(11));
}

TEST(CommandBarsTest, PopupIsHiddenWhenEveryControlOfItIsHidden)
{
    // With auto-hide on, a popup is hidden only when all its controls are hidden commands. One
    // visible control keeps it shown, turning auto-hide off keeps it shown, and an empty popup is
    // never hidden.
    struct Case { std::vector<int> inner; BOOL autoHide; bool hidden; } cases[] = {
        {{10, 10}, TRUE, true},
        {{10, 20}, TRUE, false},
        {{10, 10}, FALSE, false},
        {{}, TRUE, false},  // an empty popup is not hidden
    };
    for (const Case& c : cases) {
        CTKPCommandBars bars;
        bars.GetCommandBarsOptions()->mapHiddenCommands.SetAt(10, TRUE);
        bars.GetCommandBarsOptions()->bAutoHideUnusedPopups = c.autoHide;
        CTKPControlPopup* popup = CTKPControlPopup::CreateControlPopup(tkpControlPopup);
        CTKPPopupBar* bar = CTKPPopupBar::CreatePopupBar(&bars);
        for (int id : c.inner)
            bar->GetControls()->AddControl(new CTKPControl(), id);
        popup->SetCommandBar(bar);
        // The popup control keeps the bar, so the test's own reference is released at once.
        bar->InternalRelease();
        EXPECT_EQ(c.hidden, bars.IsControlHidden(popup) != FALSE) << c.inner.size() << c.autoHide;
        popup->InternalRelease();
    }
}

TEST(CommandBarsTest, AltKeySearchFollowsKeyboardCuesUse)
{
    // On a menu bar, an ampersand match beats a first-letter match, and first letters count only
    // when no ampersand matches. Adding flag 4 to the cues setting stops first-letter matching, so
    // 'O' finds nothing. Two matches of the same kind return the first one and report ambiguous.
    struct Case { int cuesUse; UINT key; std::vector<LPCWSTR> captions; int expected; BOOL ambiguous; } cases[] = {
        {1, 'F', {L"&File", L"Format", L"&Edit"}, 0, FALSE},   // the ampersand wins over a first letter
        {1, 'O', {L"&File", L"Options", L"&Edit"}, 1, FALSE},  // first letters count on a menu bar
        {1 | 4, 'O', {L"&File", L"Options", L"&Edit"}, -1, FALSE},
        {1, 'F', {L"&File", L"&Find", L"&Edit"}, 0, TRUE},     // two ampersand matches: ambiguous
        {1, 'T', {L"Tools", L"Table"}, 0, TRUE},
        {1, 'Z', {L"&File"}, -1, FALSE},
    };
    for (const Case& c : cases) {
        ModelCommandBars bars;
        bars.GetCommandBarsOptions()->keyboardCuesUse = c.cuesUse;
        CTKPCommandBar* bar = new CTKPCommandBar();
        bar->SetType(CTKPCommandBar::kTypeMenuBar);
        bar->SetCommandBars(&bars);
        for (LPCWSTR caption : c.captions)
            bar->GetControls()->AddControl(new CTKPControl(), 0, caption)->SetType(tkpControlPopup);
        BOOL ambiguous = FALSE;
        CTKPControl* found = bars.FindAccelControl(bar, c.key, ambiguous);
        EXPECT_EQ(c.expected, found != nullptr ? found->GetIndex() : -1) << c.cuesUse << " " << char(c.key);
        EXPECT_EQ(c.ambiguous, ambiguous) << c.cuesUse << " " << char(c.key);
        bar->InternalRelease();
    }
    ModelCommandBars off;
    off.GetCommandBarsOptions()->keyboardCuesUse = tkpKeyboardCuesUseNone;
    // With keyboard cues turned off, an accelerator press on the frame is not taken.
    EXPECT_FALSE(off.OnFrameAccel('F'));
}

TEST(CommandBarsTest, DisabledOrCaptionlessControlsAreNotActivatedByAlt)
{
    ModelCommandBars bars;
    CTKPCommandBar* bar = new CTKPCommandBar();
    bar->SetType(CTKPCommandBar::kTypeNormal);
    bar->SetCommandBars(&bars);
    bar->GetControls()->AddControl(new CTKPControl(), 0, L"&Print")->SetEnabled(FALSE);
    bar->GetControls()->AddControl(new CTKPControl(), 0, L"Preview");
    BOOL ambiguous = FALSE;
    // Print is disabled and Preview has no ampersand, and a normal bar does not match first
    // letters, so 'P' finds nothing.
    EXPECT_EQ(nullptr, bars.FindAccelControl(bar, 'P', ambiguous));  // no first letters on a toolbar
    bar->InternalRelease();
}

void ArchiveOptions(CTKPCommandBarsOptions& source, CTKPCommandBarsOptions& target)
{
    CMemFile file;
    {
        // The store archive is closed in its own scope so its buffer is written to the memory file
        // before the file is rewound and loaded.
        CArchive store(&file, CArchive::store);
        source.Serialize(store);
        store.Close();
    }
    file.SeekToBegin();
    CArchive load(&file, CArchive::load);
    target.Serialize(load);
}

TEST(CommandBarsTest, OptionsRoundTripThroughAnArchive)
{
    CTKPCommandBarsOptions source;
    source.bAlwaysShowFullMenus = FALSE;
    source.bLargeIcons = TRUE;
    source.animationType = 3;
    source.bDblClickFloat = TRUE;
    source.szIcons = CSize(24, 24);
    source.szPopupIcons = CSize(20, 20);
    source.keyboardCuesUse = 5;
    source.bIconsWithShadow = TRUE;
    source.mapHiddenCommands.SetAt(100, TRUE);
    source.mapHiddenCommands.SetAt(101, TRUE);
    source.mapUsedCommands.SetAt(101, TRUE);
    CTKPCommandBarsOptions target;
    // The 999 entry must be gone after loading, which shows the load replaces the maps rather than
    // merging into them.
    target.mapUsedCommands.SetAt(999, TRUE);  // loading empties the maps first
    ArchiveOptions(source, target);
    EXPECT_FALSE(target.bAlwaysShowFullMenus);
    EXPECT_TRUE(target.bLargeIcons);
    EXPECT_EQ(3, target.animationType);
    EXPECT_TRUE(target.bDblClickFloat);
    EXPECT_EQ(CSize(24, 24), target.szIcons);
    EXPECT_EQ(CSize(20, 20), target.szPopupIcons);
    EXPECT_EQ(5, target.keyboardCuesUse);
    EXPECT_TRUE(target.bIconsWithShadow);
    EXPECT_EQ(2, target.mapHiddenCommands.GetCount());
    BOOL value = FALSE;
    EXPECT_TRUE(target.mapUsedCommands.Lookup(101, value));
    EXPECT_FALSE(target.mapUsedCommands.Lookup(999, value));
}

// Empty maps are still written so the fields after them load correctly, and loading empties the
// target's map that held 7.
TEST(CommandBarsTest, EmptyMapsKeepTheArchiveInStep)
{
    CTKPCommandBarsOptions source;
    source.bShowTextBelowIcons = TRUE;
    source.keyboardCuesUse = 4;
    CTKPCommandBarsOptions target;
    target.mapHiddenCommands.SetAt(7, TRUE);
    ArchiveOptions(source, target);
    EXPECT_TRUE(target.bShowTextBelowIcons);
    EXPECT_EQ(4, target.keyboardCuesUse);
    EXPECT_EQ(0, target.mapHiddenCommands.GetCount());
}

TEST(CommandBarsTest, OptionsRoundTripThroughTheProfile)
{
    // The registry key makes SaveOptions and LoadOptions use the profile under it.
    CWinApp app(L"HalvarCommandBarsTest");
    app.SetRegistryKey(L"HalvarTests");
    {
        CTKPCommandBars bars;
        CTKPCommandBarsOptions* options = bars.GetCommandBarsOptions();
        options->bToolBarAccelTips = TRUE;
        options->animationType = 4;
        options->mapUsedCommands.SetAt(300, TRUE);
        options->mapUsedCommands.SetAt(301, TRUE);
        // Saved from one bars object and loaded into a fresh one, so the values can only come from
        // the profile.
        bars.SaveOptions(L"Layout");
    }
    CTKPCommandBars bars;
    bars.LoadOptions(L"Layout");
    CTKPCommandBarsOptions* options = bars.GetCommandBarsOptions();
    EXPECT_TRUE(options->bToolBarAccelTips);
    EXPECT_EQ(4, options->animationType);
    EXPECT_EQ(2, options->mapUsedCommands.GetCount());
}

// Stored options come from outside the program: a schema this program never wrote is not read,
// and map counts and ids are checked.
TEST(CommandBarsTest, StoredOptionsAreRangeChecked)
{
    WCHAR folder[MAX_PATH] = {}, path[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, L"opt", 0, path);
    // The first case is read fully. An unknown or negative schema is ignored, leaving full menus
    // on. A count of 100000000 or -1 loads no used commands and still clears the 1234 entry. With
    // count 3, ids -7 and 268435455 are dropped and only 5 remains.
    struct Case { LPCWSTR text; bool fullMenus; int usedCount; } cases[] = {
        {L"[Bars]\nSchema=21\nAlwaysShowFullMenus=0\n[Bars\\UsedCommands]\nCount=2\nItem0=5\nItem1=6\n", false, 2},
        {L"[Bars]\nSchema=99\nAlwaysShowFullMenus=0\n", true, 0},
        {L"[Bars]\nSchema=-3\nAlwaysShowFullMenus=0\n", true, 0},
        {L"[Bars]\nSchema=21\n[Bars\\UsedCommands]\nCount=100000000\nItem0=5\n", true, 0},
        {L"[Bars]\nSchema=21\n[Bars\\UsedCommands]\nCount=-1\nItem0=5\n", true, 0},
        {L"[Bars]\nSchema=21\n[Bars\\UsedCommands]\nCount=3\nItem0=5\nItem1=-7\nItem2=268435455\n", true, 1},
    };
    for (const Case& c : cases) {
        HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        CStringA text(c.text);
        DWORD written = 0;
        WriteFile(file, text.GetString(), static_cast<DWORD>(text.GetLength()), &written, nullptr);
        CloseHandle(file);
        CTKPCommandBarsOptions options;
        options.mapUsedCommands.SetAt(1234, TRUE);
        CTKPPropExchangeIniFile* px = new CTKPPropExchangeIniFile(TRUE, nullptr, L"Bars");
        px->AssignFile(path);
        options.DoPropExchange(px);
        px->InternalRelease();
        EXPECT_EQ(c.fullMenus, options.bAlwaysShowFullMenus != FALSE) << CString(c.text);
        // The used count is only checked for texts that have a used-commands section.
        if (c.usedCount >= 0 && CString(c.text).Find(L"UsedCommands") >= 0)
            EXPECT_EQ(c.usedCount, options.mapUsedCommands.GetCount()) << CString(c.text);
    }
    DeleteFileW(path);
}

TEST(CommandBarsTest, KeyboardCuesShowModes)
{
    struct Case { int mode; BOOL visible; BOOL hideUntilAlt; } cases[] = {
        {tkpKeyboardCuesShowAlways, TRUE, FALSE},
        {tkpKeyboardCuesShowNever, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        CTKPCommandBars bars;
        bars.GetCommandBarsOptions()->ShowKeyboardCues(c.mode);
        EXPECT_EQ(c.visible, bars.IsKeyboardCuesVisible()) << c.mode;
        EXPECT_EQ(c.hideUntilAlt, bars.IsHideKeyboardCuesUntilAlt()) << c.mode;
        // Only hide-until-Alt lets ShowKeyboardCues change visibility, so asking for the opposite
        // leaves both modes as they were.
        bars.ShowKeyboardCues(!c.visible);  // without hide-until-Alt nothing changes them
        EXPECT_EQ(c.visible, bars.IsKeyboardCuesVisible()) << c.mode;
    }
}

} // namespace
