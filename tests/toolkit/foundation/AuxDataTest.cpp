// The auxiliary data: cursor loading order and fallbacks, the fonts and their faces, and the
// colour copy.
#include <gtest/gtest.h>
#include <cwchar>
#include <memory>
#include "CTKAuxData.h"
#include "CTKAuxDataSource.h"
#include "CTKPColorManager.h"
#include "CTKPResourceManager.h"
#include "OsVersionInfo.h"
#include "TKWindowHelpers.h"

namespace {

const wchar_t kSimSun[] = L"\x5B8B\x4F53";

// The system's metrics with a scripted menu font face and, optionally, no system hand cursor,
// while it lives.
class ScriptedSource : public CTKAuxDataSource {
public:
    // Null leaves the system's menu face unchanged.
    const wchar_t* menuFace = nullptr;
    bool systemHand = true;

    // Loads the real metrics first, then overwrites only the menu font's face.
    void LoadFontMetrics(NONCLIENTMETRICSW* metrics, LOGFONTW* iconTitle) override
    {
        CTKAuxDataSource::LoadFontMetrics(metrics, iconTitle);
        if (menuFace != nullptr)
            wcscpy(metrics->lfMenuFont.lfFaceName, menuFace);
    }
    // Returning null stands for a system that has no hand cursor.
    HCURSOR LoadSystemHandCursor() override { return systemHand ? CTKAuxDataSource::LoadSystemHandCursor() : nullptr; }

private:
    // Members are initialised in declaration order, so the source is installed after menuFace and
    // systemHand have their defaults, and it stays installed until the object is destroyed.
    Scoped m_installed{*this};
};

LOGFONTW Describe(const CFont& font)
{
    LOGFONTW lf = {};
    font.GetLogFont(&lf);
    return lf;
}

int CALLBACK TakeFirstTextFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param)
{
    CString* found = reinterpret_cast<CString*>(param);
    // Faces starting with "@" are vertical variants and Marlett is a symbol face; neither is a
    // usable text face.
    if (font->lfFaceName[0] != L'@' && wcscmp(font->lfFaceName, L"Marlett") != 0)
        *found = font->lfFaceName;
    // A nonzero return continues the enumeration, so it stops at the first usable face.
    return found->IsEmpty() ? 1 : 0;
}

// A face that font enumeration finds on this system.
CString SomeInstalledFace()
{
    CString face;
    LOGFONTW all = {};
    all.lfCharSet = DEFAULT_CHARSET;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &all, &TakeFirstTextFace, reinterpret_cast<LPARAM>(&face), 0);
    ReleaseDC(nullptr, screen);
    return face;
}

class AuxDataCursorTest : public testing::Test {
protected:
    void TearDown() override
    {
        // The resource module is cleared before the libraries are freed so that no handle to an
        // unloaded module is left behind.
        CTKPResourceManager::SetResourceModule(nullptr);
        for (HMODULE m : m_loaded)
            FreeLibrary(m);
    }
    HMODULE Load(const wchar_t* name)
    {
        HMODULE m = LoadLibraryW(name);
        EXPECT_NE(nullptr, m) << "test library missing";
        m_loaded.push_back(m);
        return m;
    }

private:
    std::vector<HMODULE> m_loaded;
};

} // namespace

TEST_F(AuxDataCursorTest, AllCursorsComeFromTheResourceModule)
{
    CTKAuxData aux;
    EXPECT_TRUE(aux.SetResourceModule(Load(L"tkf_cur_all.dll")));
    for (HCURSOR c : {aux.hcur9311, aux.hcur9308, aux.hcur9309, aux.hcurHand, aux.hcur9970, aux.hcur9971,
                      aux.hcurSizeAll})
        EXPECT_NE(nullptr, c);
    // The size-all cursor is the system's, even though a resource module is set.
    EXPECT_EQ(::LoadCursorW(nullptr, IDC_SIZEALL), aux.hcurSizeAll);
    // Setting the module on the aux data also changes the global resource module.
    EXPECT_EQ(GetResourceModule(), GetModuleHandleW(L"tkf_cur_all.dll"));
}

TEST_F(AuxDataCursorTest, MissingCursorStopsTheLoadingAndKeepsTheRest)
{
    CTKAuxData aux;
    ASSERT_TRUE(aux.SetResourceModule(Load(L"tkf_cur_all.dll")));
    // Handles from the complete library, used to see which cursors survive a failed hand-over.
    const HCURSOR old9311 = aux.hcur9311, old9309 = aux.hcur9309, old9970 = aux.hcur9970;

    // The partial library lacks a cursor: loading stops there and returns FALSE. 9311 is loaded
    // first and is replaced; the cursors after the gap keep their old handles.
    EXPECT_FALSE(aux.SetResourceModule(Load(L"tkf_cur_part.dll")));
    EXPECT_NE(old9311, aux.hcur9311) << "9311 comes first and is taken from the new module";
    EXPECT_EQ(old9309, aux.hcur9309);
    EXPECT_EQ(old9970, aux.hcur9970);
}

TEST_F(AuxDataCursorTest, HandFallsBackToTheToolkitCursor)
{
    ScriptedSource source;
    CTKAuxData aux;
    source.systemHand = false;
    const HMODULE module = Load(L"tkf_cur_all.dll");
    ASSERT_TRUE(aux.SetResourceModule(module));
    // With no system hand cursor, the hand comes from resource 9973 of the module.
    EXPECT_EQ(::LoadCursorW(module, MAKEINTRESOURCEW(9973)), aux.hcurHand);
    source.systemHand = true;
    // Loading again after the source reports a system hand cursor switches to the system's cursor.
    ASSERT_TRUE(aux.LoadCursors());
    EXPECT_EQ(::LoadCursorW(nullptr, IDC_HAND), aux.hcurHand);
}

// Handing over a resource module loads the cursors again only when they may differ: another
// module or fallback, another hand-cursor source, or a last load that missed a cursor. The
// cursor 9311 (in both test libraries) is cleared before the hand-over, so whether it is back
// shows whether the cursors were loaded.
enum Lib { kNone, kAll, kPart, kExe };

// firstModule and firstFallback set up the first load, module and fallback the hand-over;
// newSource installs a ScriptedSource during the hand-over; loads says whether 9311 should
// reappear; result is SetResourceModule's expected return.
struct HandOver {
    const char* name;
    Lib firstModule, firstFallback;
    Lib module, fallback;
    bool newSource;
    bool loads;
    BOOL result;
};

// In the second row the cursors first came from the complete library through the fallback and are
// then handed the same library as module, so nothing can differ. "another module" returns FALSE
// because the partial library misses a cursor.
static const HandOver kHandOvers[] = {
    {"same module and fallback", kAll, kExe, kAll, kExe, false, false, TRUE},
    {"found through the fallback, then handed over", kNone, kAll, kAll, kAll, false, false, TRUE},
    {"handed over, then taken away with the fallback the same", kAll, kAll, kNone, kAll, false, false, TRUE},
    {"another module", kAll, kExe, kPart, kExe, false, true, FALSE},
    {"another fallback", kAll, kExe, kAll, kPart, false, true, TRUE},
    {"another hand-cursor source", kAll, kExe, kAll, kExe, true, true, TRUE},
    {"the last load missed a cursor", kPart, kExe, kPart, kExe, false, true, FALSE},
};

TEST_F(AuxDataCursorTest, HandingOverLoadsTheCursorsOnlyWhenTheyMayDiffer)
{
    // Saved so that the global fallback handle can be restored after the rows change it.
    const HINSTANCE savedFallback = AfxGetResourceHandle();
    // Indexed by Lib: kNone is no module and kExe is the test program itself.
    const HMODULE libs[] = {nullptr, Load(L"tkf_cur_all.dll"), Load(L"tkf_cur_part.dll"),
                            GetModuleHandleW(nullptr)};
    for (const HandOver& row : kHandOvers) {
        SCOPED_TRACE(row.name);
        CTKAuxData aux;
        CTKPResourceManager::SetResourceModule(libs[row.firstModule]);
        AfxSetResourceHandle(libs[row.firstFallback]);
        aux.LoadCursors();
        const HCURSOR first9311 = aux.hcur9311;
        ASSERT_NE(nullptr, first9311);
        // Cleared so that a non-null 9311 after the hand-over can only mean the cursors were
        // loaded again.
        aux.hcur9311 = nullptr;

        // A null pointer when the row wants no new source; otherwise the source stays installed
        // until the end of this iteration.
        std::unique_ptr<ScriptedSource> source(row.newSource ? new ScriptedSource : nullptr);
        AfxSetResourceHandle(libs[row.fallback]);
        EXPECT_EQ(row.result, aux.SetResourceModule(libs[row.module]));
        EXPECT_EQ(row.loads, aux.hcur9311 != nullptr);
        // When no load happened, a fresh load under the same settings must give the same handles,
        // so skipping the load lost nothing.
        if (!row.loads) {
            CTKAuxData fresh;
            ASSERT_TRUE(fresh.LoadCursors());
            EXPECT_EQ(fresh.hcur9311, first9311);
            EXPECT_EQ(fresh.hcur9308, aux.hcur9308);
            EXPECT_EQ(fresh.hcur9309, aux.hcur9309);
            EXPECT_EQ(fresh.hcurHand, aux.hcurHand);
            EXPECT_EQ(fresh.hcur9970, aux.hcur9970);
            EXPECT_EQ(fresh.hcur9971, aux.hcur9971);
            EXPECT_EQ(fresh.hcurSizeAll, aux.hcurSizeAll);
        }
    }
    AfxSetResourceHandle(savedFallback);
}

TEST(AuxDataFontTest, FontsFollowTheMenuFontWithTheirVariations)
{
    CTKAuxData aux;
    ASSERT_TRUE(aux.CreateFonts(nullptr, nullptr));
    NONCLIENTMETRICSW metrics;
    LoadNonClientMetrics(&metrics);
    EXPECT_EQ(500u, metrics.cbSize);

    const LOGFONTW normal = Describe(aux.fontNormal);
    EXPECT_STREQ(metrics.lfMenuFont.lfFaceName, normal.lfFaceName);
    EXPECT_EQ(metrics.lfMenuFont.lfHeight, normal.lfHeight);
    // 700 is FW_BOLD.
    EXPECT_EQ(700, Describe(aux.fontBold).lfWeight);
    EXPECT_TRUE(Describe(aux.fontUnderline).lfUnderline);
    for (const CFont* vertical : {&aux.fontVert, &aux.fontVertBold}) {
        const LOGFONTW lf = Describe(*vertical);
        // LOGFONT angles are in tenths of a degree: escapement 270 degrees runs the text down the
        // bar, and orientation is 90 degrees.
        EXPECT_EQ(2700, lf.lfEscapement);
        EXPECT_EQ(900, lf.lfOrientation);
    }
    EXPECT_EQ(700, Describe(aux.fontVertBold).lfWeight);
    EXPECT_EQ(700, Describe(aux.fontIconTitleBold).lfWeight);
    EXPECT_STREQ(L"Marlett", Describe(aux.fontMarlett).lfFaceName);
    // The Marlett glyph font takes the icon-title font's height.
    EXPECT_EQ(Describe(aux.fontIconTitle).lfHeight, Describe(aux.fontMarlett).lfHeight);
    EXPECT_STREQ(metrics.lfStatusFont.lfFaceName, Describe(aux.fontStatus).lfFaceName);
}

TEST(AuxDataFontTest, GivenFacesAreUsedOnlyWhenInstalled)
{
    CTKAuxData aux;
    const CString installed = SomeInstalledFace();
    ASSERT_FALSE(installed.IsEmpty());
    NONCLIENTMETRICSW metrics;
    LoadNonClientMetrics(&metrics);

    // Faces that are not installed are ignored and the menu font's face is kept.
    ASSERT_TRUE(aux.CreateFonts(L"No Such Face 4711", L"No Such Face 4712"));
    EXPECT_STREQ(metrics.lfMenuFont.lfFaceName, Describe(aux.fontNormal).lfFaceName);
    EXPECT_STREQ(metrics.lfMenuFont.lfFaceName, Describe(aux.fontVert).lfFaceName);

    ASSERT_TRUE(aux.CreateFonts(installed, installed));
    EXPECT_STREQ(installed, Describe(aux.fontNormal).lfFaceName);
    EXPECT_STREQ(installed, Describe(aux.fontVert).lfFaceName);
    EXPECT_STREQ(installed, Describe(aux.fontStatus).lfFaceName);
    EXPECT_STREQ(installed, Describe(aux.fontSmCaption).lfFaceName);
}

TEST(AuxDataFontTest, SimSunMenuFaceKeepsVerticalFontsInSimSun)
{
    ScriptedSource source;
    CTKAuxData aux;
    source.menuFace = kSimSun;
    ASSERT_TRUE(aux.CreateFonts(nullptr, nullptr));
    EXPECT_STREQ(kSimSun, Describe(aux.fontVert).lfFaceName);
    EXPECT_STREQ(kSimSun, Describe(aux.fontVertBold).lfFaceName);

    source.menuFace = L"Tahoma";
    ASSERT_TRUE(aux.CreateFonts(nullptr, nullptr));
    // With another menu face, the vertical fonts use Arial when it is installed and keep Tahoma
    // otherwise.
    EXPECT_STREQ(IsFontFaceInstalled(L"Arial") ? L"Arial" : L"Tahoma", Describe(aux.fontVert).lfFaceName);
}

TEST(AuxDataTest, ColourCopyEqualsTheTableAfterARefresh)
{
    CTKAuxData aux;
    aux.RefreshColors();
    const CTKPColorManager& colours = ColorManagerInstance();
    // The indexes are the system colour constants (COLOR_BTNFACE is 15, COLOR_3DLIGHT 22); the
    // toolkit's own 20 colours follow from index 30.
    EXPECT_EQ(colours.ColorByIndex(15), aux.clrBtnFace);
    EXPECT_EQ(colours.ColorByIndex(22), aux.clr3DLight);
    EXPECT_EQ(colours.ColorByIndex(28), aux.clrGradientInactiveCaption);
    EXPECT_EQ(colours.ColorByIndex(19), aux.clrInactiveCaptionText);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(colours.ColorByIndex(30 + i), aux.clrToolkit[i]) << "entry " << 30 + i;
    EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), aux.cxSmIcon);
    EXPECT_EQ(18, aux.cxSize18);
    EXPECT_EQ(tkp::GetOsVersionInfo().IsWinXP(), aux.bWinXP != 0);
}
