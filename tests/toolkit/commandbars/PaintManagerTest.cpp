/*
 * Checks the paint manager's colour table, metrics and fonts, the theme factory and the
 * process-wide paint manager, mostly through FakePaintManager objects built on the stack. Colour
 * tests fill a table with SetColors, lay overrides over it and check that RefreshMetrics keeps
 * them. Font tests fix the menu font height with a FakeMenuFont before RefreshFonts, then read
 * back the LOGFONTs that result. Theme tests register a creator for themeDefault with
 * ScopedThemeRegistration before calling CreatePaintTheme or the global accessors, because with
 * nothing registered nothing is built. Managers built on the heap are let go through
 * InternalRelease, either by hand or through PaintManagerRef.
 */
#include <gtest/gtest.h>
#include <memory>
#include "CTKPControlGalleryPaintManager.h"
#include "FakePaintManager.h"

namespace {

// Deleter for PaintManagerRef: the manager is released with InternalRelease, never with delete, so
// a created theme is let go the way its owner expects.
struct Released {
    void operator()(CTKPPaintManager* pm) const { pm->InternalRelease(); }
};
using PaintManagerRef = std::unique_ptr<CTKPPaintManager, Released>;

// Copies the regular font's LOGFONT into a zeroed record, so a font that was never created reads
// back as all zeros rather than garbage.
LOGFONTW RegularFontOf(CTKPPaintManager& pm)
{
    LOGFONTW lf = {};
    pm.GetRegularFont().GetLogFont(&lf);
    return lf;
}

}  // namespace

TEST(PaintManagerColors, IndexAboveTableIsALiteralColour)
{
    FakePaintManager pm;
    // 63 is past the end of the colour table, so GetColor hands the index back unchanged as a
    // COLORREF; RGB(1, 2, 3) is a far larger number and comes back as itself too.
    EXPECT_EQ(63u, pm.GetColor(63));
    EXPECT_EQ(RGB(1, 2, 3), pm.GetColor(static_cast<int>(RGB(1, 2, 3))));
}

TEST(PaintManagerColors, OverrideWinsUntilRemoved)
{
    FakePaintManager pm;
    const int index[] = {15};
    const COLORREF standard[] = {RGB(10, 20, 30)};
    pm.SetColors(1, index, standard);
    EXPECT_EQ(RGB(10, 20, 30), pm.GetColor(15));
    pm.SetColorOverride(15, RGB(200, 100, 50));
    EXPECT_EQ(RGB(200, 100, 50), pm.GetColor(15));
    // An override of -1 (all bits set) removes the override, and the value from the SetColors
    // table shows again.
    pm.SetColorOverride(15, static_cast<COLORREF>(-1));
    EXPECT_EQ(RGB(10, 20, 30), pm.GetColor(15));
}

TEST(PaintManagerColors, RefreshKeepsOverridesAndTakesTheColourManagersTable)
{
    FakePaintManager pm;
    pm.SetColorOverride(40, RGB(7, 8, 9));
    // RefreshMetrics reloads the table from the system colours but leaves index 40's override in
    // place. The caption colours and the default text colour are then taken from the reloaded
    // table.
    pm.RefreshMetrics();
    EXPECT_EQ(RGB(7, 8, 9), pm.GetColor(40));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), pm.GetColor(COLOR_BTNFACE));
    EXPECT_EQ(pm.GetColor(COLOR_BTNTEXT), pm.GetDefaultTextColor());
    EXPECT_EQ(pm.GetColor(COLOR_BTNSHADOW), pm.CaptionBackColor().Effective());
    EXPECT_EQ(pm.GetColor(COLOR_BTNHIGHLIGHT), pm.CaptionTextColor().Effective());
}

TEST(PaintManagerMetrics, ControlHeightIsAtLeast22)
{
    const struct {
        int lineHeight;
        int controlHeight;
    } cases[] = {{0, 22}, {20, 22}, {21, 22}, {22, 22}, {30, 30}};
    for (const auto& c : cases) {
        FakePaintManager pm;
        pm.SetLineHeight(c.lineHeight);
        EXPECT_EQ(c.controlHeight, pm.GetControlHeight()) << "line height " << c.lineHeight;
    }
}

TEST(PaintManagerFonts, TinyMenuFontsBecomeReadable)
{
    const struct {
        LONG menuHeight;
        LONG controlHeight;
    } cases[] = {{-9, -11}, {-1, -11}, {-10, -11}, {-11, -11}, {-13, -13}, {0, 0}, {12, 12}};
    for (const auto& c : cases) {
        FakeMenuFont menuFont(c.menuHeight);
        FakePaintManager pm;
        pm.RefreshFonts();
        EXPECT_EQ(c.controlHeight, RegularFontOf(pm).lfHeight) << "menu height " << c.menuHeight;
    }
}

TEST(PaintManagerFonts, BoldAndVerticalFontsFollowTheRegularOne)
{
    FakeMenuFont menuFont(-13);
    FakePaintManager pm;
    pm.RefreshFonts();
    LOGFONTW bold = {}, vertical = {}, verticalBold = {};
    pm.GetRegularBoldFont().GetLogFont(&bold);
    pm.GetVerticalFont().GetLogFont(&vertical);
    pm.GetVerticalBoldFont().GetLogFont(&verticalBold);
    EXPECT_EQ(FW_BOLD, bold.lfWeight);
    EXPECT_EQ(-13, bold.lfHeight);
    // The vertical font is turned by 2700 tenths of a degree (escapement) and its glyphs by 900
    // (orientation). The bold vertical font keeps that turn and adds FW_BOLD.
    EXPECT_EQ(2700, vertical.lfEscapement);
    EXPECT_EQ(900, vertical.lfOrientation);
    EXPECT_EQ(FW_BOLD, verticalBold.lfWeight);
    EXPECT_TRUE(pm.IsUsingSystemFont());
    EXPECT_GT(pm.GetLineHeight(), 6) << "height of a blank plus 6";
    EXPECT_STREQ(L"\x5B8B\x4F53", pm.GetVerticalFontFace());
}

TEST(PaintManagerFonts, ApplicationFontStopsFollowingTheSystem)
{
    FakeMenuFont menuFont(-13);
    FakePaintManager pm;
    LOGFONTW lf = {};
    lf.lfHeight = -20;
    lstrcpyW(lf.lfFaceName, L"Tahoma");
    // FALSE is passed here and in the next two tests. The application's LOGFONT then outlasts a
    // later RefreshFonts, and the manager reports that it no longer follows the system font.
    pm.SetFontIndirect(&lf, FALSE);
    pm.RefreshFonts();
    EXPECT_EQ(-20, RegularFontOf(pm).lfHeight);
    EXPECT_FALSE(pm.IsUsingSystemFont());
}

TEST(PaintManagerFonts, MissingLogFontLeavesFontsAlone)
{
    FakeMenuFont menuFont(-13);
    FakePaintManager pm;
    pm.RefreshFonts();
    // A null LOGFONT changes no font (the height stays -13 from the refresh) but still clears the
    // system-font flag.
    pm.SetFontIndirect(nullptr, FALSE);
    EXPECT_EQ(-13, RegularFontOf(pm).lfHeight);
    EXPECT_FALSE(pm.IsUsingSystemFont());
}

TEST(PaintManagerFonts, ApplicationSystemFontSurvivesRefresh)
{
    FakePaintManager pm;
    pm.RefreshFonts();
    LOGFONTW custom = {};
    custom.lfHeight = -30;
    lstrcpyW(custom.lfFaceName, L"Tahoma");
    // A custom font set on the status font wrapper is kept by the second RefreshFonts, which still
    // creates the small-caption and bold icon fonts.
    pm.GetStatusFont().SetCustomFont(custom);
    pm.RefreshFonts();
    LOGFONTW now = {};
    pm.GetStatusFont().Font().GetLogFont(&now);
    EXPECT_EQ(-30, now.lfHeight);
    EXPECT_TRUE(pm.GetSmallCaptionFont().Exists());
    EXPECT_TRUE(pm.GetIconBoldFont().Exists());
}

TEST(PaintThemeFactory, UnknownIdBuildsTheDefaultLookUnderThatId)
{
    ScopedThemeRegistration fallback(CTKPPaintManager::themeDefault, &FakePaintManager::Create);
    // 9 has no registered creator, so the themeDefault creator builds the object. The object
    // reports the id it was asked for (9), while BaseTheme shows that it is the fake look.
    PaintManagerRef pm(CreatePaintTheme(9));
    ASSERT_NE(nullptr, pm);
    EXPECT_EQ(9, pm->GetThemeId());
    EXPECT_EQ(FakePaintManager::kFakeThemeId, pm->BaseTheme());
}

TEST(PaintThemeFactory, NothingRegisteredBuildsNothing)
{
    ScopedThemeRegistration none(CTKPPaintManager::themeDefault, nullptr);
    EXPECT_EQ(nullptr, CreatePaintTheme(0));
    EXPECT_EQ(nullptr, CreatePaintTheme(5));
}

TEST(PaintThemeFactory, RegistrationOutsideTheIdRangeIsRefused)
{
    // Ids 7 and -1 are refused at registration, and a later request for 7 finds nothing once the
    // default creator is cleared.
    EXPECT_EQ(nullptr, CTKPPaintManager::RegisterPaintTheme(7, &FakePaintManager::Create));
    EXPECT_EQ(nullptr, CTKPPaintManager::RegisterPaintTheme(-1, &FakePaintManager::Create));
    ScopedThemeRegistration none(CTKPPaintManager::themeDefault, nullptr);
    EXPECT_EQ(nullptr, CreatePaintTheme(7));
}

TEST(GlobalPaintManager, InstalledObjectReadsCustomAndSetThemeReadsItsId)
{
    ScopedThemeRegistration fallback(CTKPPaintManager::themeDefault, &FakePaintManager::Create);
    FakePaintManager* own = new FakePaintManager();
    // Installing takes the object as the global one and refreshes its metrics, and GetThemeId then
    // reads 7 for an object supplied by the application. SetGlobalPaintTheme(2) replaces it with a
    // new object built for id 2.
    InstallGlobalPaintManager(own);
    EXPECT_EQ(own, GetGlobalPaintManager());
    EXPECT_EQ(7, own->GetThemeId());
    EXPECT_GT(own->GetLineHeight(), 0) << "installing refreshes the metrics";

    CTKPPaintManager* themed = SetGlobalPaintTheme(2);
    EXPECT_NE(own, themed);
    EXPECT_EQ(2, themed->GetThemeId());
    ReleaseGlobalPaintManager();
}

TEST(GlobalPaintManager, FirstRequestBuildsTheDefaultTheme)
{
    ScopedThemeRegistration fallback(CTKPPaintManager::themeDefault, &FakePaintManager::Create);
    // The global manager is released first, so the next GetGlobalPaintManager must build one. It
    // builds theme 0 through the default creator and hands back the same object on the second
    // call.
    ReleaseGlobalPaintManager();
    CTKPPaintManager* pm = GetGlobalPaintManager();
    ASSERT_NE(nullptr, pm);
    EXPECT_EQ(0, pm->GetThemeId());
    EXPECT_EQ(pm, GetGlobalPaintManager());
    ReleaseGlobalPaintManager();
}

TEST(GalleryPaintManager, OwnedByThePaintManagerAndRefreshedWithIt)
{
    FakePaintManager pm;
    CTKPControlGalleryPaintManager* gallery = pm.GetGalleryPaintManager();
    ASSERT_NE(nullptr, gallery);
    EXPECT_EQ(&pm, gallery->GetOwner());
    // The gallery values are spoiled on purpose so that the refresh can be seen to set them again:
    // 19 for both popup heights, 16 for the popup width, and the system's vertical scroll bar
    // width.
    gallery->m_cyPopupUp = 1;
    gallery->m_cxPopup = 1;
    pm.RefreshMetrics();
    EXPECT_EQ(19, gallery->m_cyPopupUp);
    EXPECT_EQ(19, gallery->m_cyPopupDown);
    EXPECT_EQ(16, gallery->m_cxPopup);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), gallery->m_cxVScroll);
}

TEST(PaintManagerFonts, ClearTypeQualities)
{
    FakeMenuFont menuFont(-13);
    FakePaintManager pm;
    // With ClearType text on, control fonts and system fonts get different lfQuality values, as
    // the messages below name.
    pm.m_clearTypeText = TRUE;
    pm.RefreshFonts();
    LOGFONTW icon = {}, status = {};
    pm.GetIconFont().Font().GetLogFont(&icon);
    pm.GetStatusFont().Font().GetLogFont(&status);
    EXPECT_EQ(5, RegularFontOf(pm).lfQuality) << "control fonts: CLEARTYPE_QUALITY";
    EXPECT_EQ(6, icon.lfQuality) << "system fonts: CLEARTYPE_NATURAL_QUALITY";
    EXPECT_EQ(6, status.lfQuality);
}

TEST(PaintManagerFonts, VerticalFaceMatchIsCaseBlind)
{
    const struct {
        const wchar_t* face;
        BOOL match;
    } cases[] = {{L"Tahoma", FALSE}, {L"\x5B8B\x4F53", TRUE}, {L"Custom Face", TRUE}};
    for (const auto& c : cases) {
        FakePaintManager pm;
        if (wcscmp(c.face, L"Custom Face") == 0)
            pm.SetVerticalFontFace(L"CUSTOM face");
        LOGFONTW lf = {};
        lf.lfHeight = -12;
        lstrcpyW(lf.lfFaceName, c.face);
        pm.SetFontIndirect(&lf, FALSE);
        EXPECT_EQ(c.match, pm.IsFaceMatch()) << CStringA(c.face).GetString();
    }
}
