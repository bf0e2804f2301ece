/*
 * Checks CTKPOffice2007Images, which takes a module handle and the name of a text resource through
 * SetHandle, answers INI lookups and colours from that text, and loads, caches and hands out
 * CTKPOffice2007Image pictures from the module's bitmaps. Most tests start from the fixture, whose
 * SetUp hands the store this executable and its OFFICE2007TEST_INI text; pictures are then asked
 * for by an Images-section alias or by their own resource name and drawn into DibCanvas bitmaps
 * whose pixels are checked. Several tests call SetHandle again while earlier pictures are held, to
 * pin down when cached pictures are dropped, when their bitmaps are deleted and when a module the
 * store owns is freed. Two tests hold the store's lock on the test thread while a worker runs, to
 * show that loads and module changes wait for it.
 */
#include <gtest/gtest.h>
#include "CTKPLockGuard.h"
#include "CTKPOffice2007Image.h"
#include "CTKPOffice2007Images.h"
#include "DibCanvas.h"
#include "TKBitmap32.h"
#include <atomic>

using testsupport::DibCanvas;

namespace {

const COLORREF kMagenta = RGB(255, 0, 255);
// kNone is what GetColor answers for an empty or missing entry when no default is passed.
const COLORREF kNone = CTKPOffice2007Images::kNoColour;

// The executable's own module handle, so resource lookups search the test program itself.
HMODULE TestModule()
{
    return ::GetModuleHandleW(nullptr);
}

// A store over this test program's own resources and its INI text.
class Office2007ImagesTest : public testing::Test {
protected:
    // Every fixture test starts from a loaded OFFICE2007TEST_INI; a failed load stops the test
    // before its body runs.
    void SetUp() override { ASSERT_TRUE(m_store.SetHandle(TestModule(), L"OFFICE2007TEST_INI")); }
    CTKPOffice2007Images m_store;
};

// The alpha byte of a canvas pixel (the canvas is a 32-bit top-down DIB section).
BYTE AlphaAt(const DibCanvas& canvas, int x, int y)
{
    // The section's bits are read directly: 32-bit rows need no padding, so pixel (x, y) sits at y
    // × width + x, and the top byte of that DWORD is alpha; for (4, 4) on an 8-wide canvas that is
    // index 36.
    DIBSECTION section = {};
    ::GetObjectW(canvas.Bitmap(), sizeof(section), &section);
    const DWORD* bits = static_cast<const DWORD*>(section.dsBm.bmBits);
    return static_cast<BYTE>(bits[y * canvas.Width() + x] >> 24);
}

TEST_F(Office2007ImagesTest, IniLookupTable)
{
    const struct {
        LPCWSTR section, key, value;
    } rows[] = {
        {L"Colors", L"Plain", L"1 2 3"},        // trimmed on both sides
        {L"COLORS", L"pLAIN", L"1 2 3"},        // sections and keys without regard to case
        {L"Colors", L"Cut", L"4 5 6"},          // a later ";" cuts the rest off
        {L"Colors", L"Hidden", L""},            // a comment line
        {L"Colors", L"Empty", L""},
        {L"Colors", L"Later", L""},             // the search ends at the next section, same name or not
        {L"colors", L"Later", L""},
        {L"Lf", L"Unix", L"1 1 1"},             // lines ending in a lone LF
        {L"Images", L"Nine", L"NINE.GRID"},     // a section name with blanks inside its brackets
        {L"Last", L"Tail", L"7 7 7"},           // the last line, without a line end, is read
        {L"Nowhere", L"Plain", L""},
        {L"Colors", L"Missing", L""},
    };
    // EXPECT_STREQ tells a null pointer from an empty string, so every miss must come back as a
    // non-null empty string.
    for (const auto& row : rows)
        EXPECT_STREQ(row.value, m_store.GetIniValue(row.section, row.key)) << row.section << "/" << row.key;
}

TEST_F(Office2007ImagesTest, ColoursAreDecimalTriplesRedFirst)
{
    const struct {
        LPCWSTR key;
        COLORREF colour;
    } rows[] = {
        {L"Plain", 0x030201},
        {L"Octal", RGB(10, 20, 0)},   // "010" is ten; "0x10" stops at the x
        {L"Big", RGB(255, 0, 7)},     // each channel held to 0..255
        {L"Empty", kNone},
        {L"Missing", kNone},
        {L"Hidden", kNone},
    };
    // COLORREF keeps red in its low byte, so "1 2 3" reads as RGB(1, 2, 3), which is 0x030201.
    for (const auto& row : rows)
        EXPECT_EQ(row.colour, m_store.GetColor(L"Colors", row.key)) << row.key;
    // The third argument replaces kNone only for a missing entry; a present entry still wins over
    // it.
    EXPECT_EQ(RGB(9, 8, 7), m_store.GetColor(L"Colors", L"Missing", RGB(9, 8, 7)));
    EXPECT_EQ(0x030201u, m_store.GetColor(L"Colors", L"Plain", RGB(9, 8, 7)));
}

TEST(Office2007ImagesHandleTest, TextIsFoundByNameOrAsTheFirstTextResource)
{
    CTKPOffice2007Images store;
    // Before any SetHandle there is no text, and lookups answer kNone rather than failing.
    EXPECT_FALSE(store.IsThemeIniLoaded());
    EXPECT_EQ(kNone, store.GetColor(L"Colors", L"Plain"));
    // A dotted name is looked up with underscores.
    EXPECT_TRUE(store.SetHandle(TestModule(), L"OFFICE2007TEST.INI"));
    EXPECT_EQ(0x030201u, store.GetColor(L"Colors", L"Plain"));
    // No name: the default name is missing here, so the module's first text is taken.
    EXPECT_TRUE(store.SetHandle(TestModule()));
    EXPECT_EQ(0x030201u, store.GetColor(L"Colors", L"Plain"));
    // A name that is not there: no text, every colour missing.
    EXPECT_FALSE(store.SetHandle(TestModule(), L"NO_SUCH_INI"));
    EXPECT_FALSE(store.IsThemeIniLoaded());
    EXPECT_EQ(kNone, store.GetColor(L"Colors", L"Plain"));
    // With no module no picture can load, not even by its own name.
    EXPECT_FALSE(store.SetHandle(nullptr));
    EXPECT_EQ(nullptr, store.LoadImage(L"NINE_GRID"));
}

TEST_F(Office2007ImagesTest, ImagesLoadThroughTheIniOrByTheirOwnNames)
{
    CTKPOffice2007Image* nine = m_store.LoadImage(L"Nine");   // Images: Nine = NINE.GRID
    ASSERT_NE(nullptr, nine);
    EXPECT_EQ(6, nine->GetWidth());
    EXPECT_EQ(6, nine->GetHeight());
    EXPECT_FALSE(nine->IsAlphaImage());
    EXPECT_EQ(nine, m_store.LoadImage(L"Nine"));              // cached
    EXPECT_NE(nullptr, m_store.LoadImage(L"NINE.GRID"));       // no entry: its own name, dot to underscore
    EXPECT_NE(nullptr, m_store.LoadImage(L"Back"));            // Back = sub\keyed
    EXPECT_EQ(nullptr, m_store.LoadImage(L"NO_SUCH_PICTURE"));
    EXPECT_EQ(nullptr, m_store.LoadImage(nullptr));
    CTKPOffice2007Image* alpha = m_store.LoadImage(L"ALPHA_PAIR");
    ASSERT_NE(nullptr, alpha);
    EXPECT_TRUE(alpha->IsAlphaImage());

    CTKPOffice2007Images withoutText;
    // SetHandle returns FALSE here but keeps the module: pictures still load by their own names,
    // while aliases from the Images section do not.
    EXPECT_FALSE(withoutText.SetHandle(TestModule(), L"NO_SUCH_INI"));
    EXPECT_NE(nullptr, withoutText.LoadImage(L"NINE.GRID"));
    EXPECT_EQ(nullptr, withoutText.LoadImage(L"Nine"));
}

TEST_F(Office2007ImagesTest, SourceOfAStateIsOneOfTheStackedPictures)
{
    CTKPOffice2007Image* nine = m_store.LoadImage(L"Nine");
    ASSERT_NE(nullptr, nine);
    EXPECT_EQ(CRect(0, 0, 6, 6), nine->GetSource());
    // GetSource(state, count) cuts the height into count equal bands: 6 / 3 = 2 rows, so state 1
    // is rows 2 to 4 and state 2 rows 4 to 6.
    EXPECT_EQ(CRect(0, 2, 6, 4), nine->GetSource(1, 3));
    EXPECT_EQ(CRect(0, 4, 6, 6), nine->GetSource(2, 3));
    // A picture with nothing loaded has an empty source and width 0, and its DrawImage returns 0
    // and leaves all 8 × 8 = 64 pixels at the default fill.
    CTKPOffice2007Image empty(&m_store);
    EXPECT_TRUE(empty.GetSource(0, 2).IsRectEmpty());
    EXPECT_EQ(0, empty.GetWidth());
    DibCanvas canvas(8, 8);
    EXPECT_EQ(0, empty.DrawImage(&canvas.Dc(), CRect(0, 0, 8, 8), CRect(0, 0, 6, 6), CRect(2, 2, 2, 2)));
    EXPECT_EQ(64, canvas.Count(CRect(0, 0, 8, 8), DibCanvas::kDefaultFill));
}

TEST_F(Office2007ImagesTest, NineGridKeepsCornersAndStretchesTheRest)
{
    CTKPOffice2007Image* nine = m_store.LoadImage(L"Nine");
    ASSERT_NE(nullptr, nine);
    DibCanvas canvas(30, 30);
    // The target 5..25 is 20 pixels wide with margins of 2: the 2 × 2 corners are copied, the
    // 2-pixel source edges and centre stretch over the 16 pixels from 7 to 22, and CRect's
    // exclusive right and bottom leave 25 untouched.
    nine->DrawImage(&canvas.Dc(), CRect(5, 5, 25, 25), nine->GetSource(), CRect(2, 2, 2, 2));
    const struct {
        int x, y;
        COLORREF colour;
    } rows[] = {
        {5, 5, RGB(200, 0, 0)},       {6, 6, RGB(200, 0, 0)},       // top-left corner, 2 x 2
        {7, 5, RGB(0, 200, 200)},     {22, 6, RGB(0, 200, 200)},    // top edge stretched
        {23, 5, RGB(0, 200, 0)},      {24, 6, RGB(0, 200, 0)},      // top-right corner
        {5, 7, RGB(100, 100, 100)},   {6, 22, RGB(100, 100, 100)},  // left edge
        {15, 15, RGB(255, 255, 255)}, {7, 7, RGB(255, 255, 255)},   // centre, both ways
        {23, 15, RGB(50, 50, 50)},                                   // right edge
        {5, 23, RGB(0, 0, 200)},      {6, 24, RGB(0, 0, 200)},      // bottom-left corner
        {15, 24, RGB(120, 0, 120)},                                  // bottom edge
        {24, 24, RGB(200, 200, 0)},   {23, 23, RGB(200, 200, 0)},   // bottom-right corner
        {4, 4, DibCanvas::kDefaultFill}, {25, 25, DibCanvas::kDefaultFill},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.colour, canvas.Pixel(row.x, row.y)) << row.x << "," << row.y;
}

// A look holds the pictures it loaded: a new module must not pull them from under it. The next
// request loads the picture anew from the new module.
TEST_F(Office2007ImagesTest, ImagesHeldAcrossAModuleChangeStayDrawable)
{
    CTKPOffice2007Image* held = m_store.LoadImage(L"Nine");
    ASSERT_NE(nullptr, held);
    const struct {
        const char* change;
        HMODULE module;
        LPCWSTR ini;
    } changes[] = {
        {"same module again", TestModule(), L"OFFICE2007TEST_INI"},
        {"no module", nullptr, nullptr},
        {"module back", TestModule(), L"OFFICE2007TEST_INI"},
    };
    for (const auto& change : changes) {
        // The result is ignored, as the no-module round hands no module at all.
        m_store.SetHandle(change.module, change.ini);
        ASSERT_EQ(OBJ_BITMAP, static_cast<int>(::GetObjectType(held->GetBitmap()))) << change.change;
        EXPECT_EQ(6, held->GetWidth()) << change.change;
        DibCanvas canvas(10, 10);
        // A 6 × 6 target with margins of 2 reproduces the picture unscaled, so its corners land at
        // (0, 0) and (5, 5).
        held->DrawImage(&canvas.Dc(), CRect(0, 0, 6, 6), held->GetSource(), CRect(2, 2, 2, 2));
        EXPECT_EQ(RGB(200, 0, 0), canvas.Pixel(0, 0)) << change.change;
        EXPECT_EQ(RGB(200, 200, 0), canvas.Pixel(5, 5)) << change.change;
        CTKPOffice2007Image* fresh = m_store.LoadImage(L"Nine");
        if (change.module == nullptr) {
            EXPECT_EQ(nullptr, fresh) << change.change;
        } else {
            ASSERT_NE(nullptr, fresh) << change.change;
            // Even the same module and text handed again gives a new object on the next load, so
            // the cache does not carry pictures across a SetHandle.
            EXPECT_NE(held, fresh) << change.change << ": the new module's picture is loaded anew";
            held = fresh;
        }
    }
}

// A picture held across a module change stays until its name is loaded again; then the bitmap it
// was replaced by is the only one left of that name.
TEST_F(Office2007ImagesTest, APictureLoadedAgainDeletesTheOneItReplaces)
{
    CTKPOffice2007Image* first = m_store.LoadImage(L"Nine");
    ASSERT_NE(nullptr, first);
    HBITMAP held = first->GetBitmap();
    const struct {
        const char* change;
        HMODULE module;
        LPCWSTR ini;
    } changes[] = {
        {"same module again", TestModule(), L"OFFICE2007TEST_INI"},
        {"same module once more", TestModule(), L"OFFICE2007TEST_INI"},
        {"no module", nullptr, nullptr},
        {"module back", TestModule(), L"OFFICE2007TEST_INI"},
    };
    for (const auto& change : changes) {
        m_store.SetHandle(change.module, change.ini);
        // SetHandle alone, even to no module, leaves the held bitmap in place.
        EXPECT_EQ(OBJ_BITMAP, static_cast<int>(::GetObjectType(held))) << change.change << ": still held";
        CTKPOffice2007Image* fresh = m_store.LoadImage(L"Nine");
        if (change.module == nullptr) {
            EXPECT_EQ(nullptr, fresh) << change.change;
            EXPECT_EQ(OBJ_BITMAP, static_cast<int>(::GetObjectType(held))) << change.change << ": not replaced";
            continue;
        }
        ASSERT_NE(nullptr, fresh) << change.change;
        // GetObjectType returns 0 for a handle that is no longer a GDI object, so this requires
        // the successful load to have deleted the bitmap it replaces.
        EXPECT_EQ(0, static_cast<int>(::GetObjectType(held))) << change.change << ": the replaced bitmap is kept";
        held = fresh->GetBitmap();
        EXPECT_EQ(OBJ_BITMAP, static_cast<int>(::GetObjectType(held))) << change.change;
    }
}

TEST_F(Office2007ImagesTest, TargetsTooLowForTheMarginsDrawNothing)
{
    CTKPOffice2007Image* nine = m_store.LoadImage(L"Nine");
    ASSERT_NE(nullptr, nine);
    DibCanvas canvas(20, 20);
    // The target is 3 rows high while the top and bottom margins take 4, so none of the three draw
    // calls may touch a pixel: all 20 × 20 = 400 stay at the default fill.
    EXPECT_EQ(3, nine->DrawImage(&canvas.Dc(), CRect(0, 0, 20, 3), nine->GetSource(), CRect(2, 2, 2, 2)));
    EXPECT_EQ(4, nine->DrawImagePart(&canvas.Dc(), CRect(0, 0, 20, 3), nine->GetSource(), CRect(2, 2, 2, 2),
                                     kMagenta));
    EXPECT_EQ(4, nine->DrawImageEx(&canvas.Dc(), CRect(0, 0, 20, 3), nine->GetSource(), CRect(2, 2, 2, 2),
                                   kMagenta, CTKPOffice2007Image::kDrawAlpha));
    EXPECT_EQ(400, canvas.Count(CRect(0, 0, 20, 20), DibCanvas::kDefaultFill));
}

TEST_F(Office2007ImagesTest, KeyColourStaysTransparent)
{
    CTKPOffice2007Image* keyed = m_store.LoadImage(L"Back");
    ASSERT_NE(nullptr, keyed);
    const COLORREF green = RGB(0, 160, 0), navy = RGB(0, 0, 128);
    const struct {
        COLORREF key;
        COLORREF corner;
    } rows[] = {{kMagenta, green}, {kNone, kMagenta}};
    // With the magenta key the picture's magenta corners leave the green canvas showing; with
    // kNone the magenta is painted like any other colour, and the navy middle is drawn either way.
    for (const auto& row : rows) {
        DibCanvas canvas(8, 8, green);
        keyed->DrawImagePart(&canvas.Dc(), CRect(0, 0, 8, 8), keyed->GetSource(), CRect(0, 0, 0, 0), row.key);
        EXPECT_EQ(row.corner, canvas.Pixel(0, 0));
        EXPECT_EQ(row.corner, canvas.Pixel(7, 7));
        EXPECT_EQ(navy, canvas.Pixel(3, 3));
        EXPECT_EQ(navy, canvas.Pixel(4, 4));
    }
}

TEST_F(Office2007ImagesTest, DrawingWithAnAlphaChannelMakesDrawnPixelsOpaque)
{
    CTKPOffice2007Image* keyed = m_store.LoadImage(L"Back");
    ASSERT_NE(nullptr, keyed);
    const COLORREF green = RGB(0, 160, 0), navy = RGB(0, 0, 128);
    DibCanvas plain(8, 8, green);
    ASSERT_EQ(0, AlphaAt(plain, 4, 4));
    // Flags 0 draws the same colours but leaves alpha alone; only kDrawAlpha writes 0xFF into
    // drawn pixels, and keyed pixels are not touched, so their alpha stays 0.
    keyed->DrawImageEx(&plain.Dc(), CRect(0, 0, 8, 8), keyed->GetSource(), CRect(0, 0, 0, 0), kMagenta, 0);
    DibCanvas composed(8, 8, green);
    keyed->DrawImageEx(&composed.Dc(), CRect(0, 0, 8, 8), keyed->GetSource(), CRect(0, 0, 0, 0), kMagenta,
                       CTKPOffice2007Image::kDrawAlpha);
    for (DibCanvas* canvas : {&plain, &composed}) {
        EXPECT_EQ(green, canvas->Pixel(0, 0));
        EXPECT_EQ(navy, canvas->Pixel(4, 4));
    }
    EXPECT_EQ(0xFF, AlphaAt(composed, 4, 4));   // opaque where drawn, for a composited caption
    EXPECT_EQ(0, AlphaAt(composed, 0, 0));      // the key left the target alone
}

TEST_F(Office2007ImagesTest, MirrorableAlphaImagesFollowTheLayoutOfTheTarget)
{
    CTKPOffice2007Image* pair = m_store.LoadImage(L"ALPHA_PAIR");
    ASSERT_NE(nullptr, pair);
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    DibCanvas mirrored(4, 4), plain(4, 4);
    ::SetLayout(mirrored.Hdc(), LAYOUT_RTL);
    pair->DrawImage(&mirrored.Dc(), CRect(0, 0, 2, 1), pair->GetSource(), CRect(0, 0, 0, 0));
    EXPECT_FALSE(pair->IsMirrored());   // not mirrorable: the bitmap stays
    EXPECT_EQ(red, GetBitmapPixel(pair->GetBitmap(), 0, 0));
    // Once mirrorable, drawing into an RTL target flips the stored bitmap itself, so pixel 0 turns
    // blue, and drawing into a left-to-right target flips it back: the bitmap follows the last
    // target's layout.
    pair->SetMirrorable(TRUE);
    pair->DrawImage(&mirrored.Dc(), CRect(0, 0, 2, 1), pair->GetSource(), CRect(0, 0, 0, 0));
    EXPECT_TRUE(pair->IsMirrored());
    EXPECT_EQ(blue, GetBitmapPixel(pair->GetBitmap(), 0, 0));
    EXPECT_EQ(red, GetBitmapPixel(pair->GetBitmap(), 1, 0));
    pair->DrawImage(&plain.Dc(), CRect(0, 0, 2, 1), pair->GetSource(), CRect(0, 0, 0, 0));
    EXPECT_FALSE(pair->IsMirrored());
    EXPECT_EQ(red, GetBitmapPixel(pair->GetBitmap(), 0, 0));
    // Drawn unflipped, the 2 × 1 picture puts red at 0 and blue at 1.
    EXPECT_EQ(red, plain.Pixel(0, 0));
    EXPECT_EQ(blue, plain.Pixel(1, 0));
}

TEST(Office2007ImagesHandleTest, AModuleHandedAgainStaysLoaded)
{
    // The library must not be loaded yet, so this LoadLibrary reference is the only one and a
    // single FreeLibrary by the store unloads it, which GetModuleHandleW returning null then
    // shows.
    ASSERT_EQ(nullptr, ::GetModuleHandleW(L"tkf_res_en.dll"));
    HMODULE module = ::LoadLibraryW(L"tkf_res_en.dll");
    ASSERT_NE(nullptr, module);
    {
        CTKPOffice2007Images store;
        store.SetHandle(module, nullptr, TRUE);
        // Handing the same owned module again does not free it.
        store.SetHandle(module, nullptr, TRUE);
        EXPECT_EQ(module, ::GetModuleHandleW(L"tkf_res_en.dll"));
        store.SetHandle(module, nullptr, FALSE);   // still the store's to free
        EXPECT_EQ(module, ::GetModuleHandleW(L"tkf_res_en.dll"));
        store.SetHandle(TestModule());             // replaced: the owned module goes
        EXPECT_EQ(nullptr, ::GetModuleHandleW(L"tkf_res_en.dll"));
    }
    // The test never frees the module itself; the second store's destructor is the only release.
    module = ::LoadLibraryW(L"tkf_res_en.dll");
    {
        CTKPOffice2007Images store;
        store.SetHandle(module, nullptr, TRUE);
    }
    EXPECT_EQ(nullptr, ::GetModuleHandleW(L"tkf_res_en.dll"));   // and at destruction
}

DWORD WINAPI LoadNine(LPVOID store)
{
    return static_cast<CTKPOffice2007Images*>(store)->LoadImage(L"NINE.GRID") != nullptr ? 1 : 0;
}

TEST_F(Office2007ImagesTest, TheCacheWaitsForItsLock)
{
    HANDLE worker = nullptr;
    {
        CTKPLockGuard held(m_store.GetLock());
        worker = ::CreateThread(nullptr, 0, &LoadNine, &m_store, 0, nullptr);
        ASSERT_NE(nullptr, worker);
        const DWORD kBlockedWait = 200;
        // While this thread holds the lock, LoadImage on the worker cannot finish, so a 200 ms
        // wait times out; leaving the scope releases the lock and the load then returns 1.
        EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), ::WaitForSingleObject(worker, kBlockedWait));
    }
    EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), ::WaitForSingleObject(worker, INFINITE));
    DWORD loaded = 0;
    ::GetExitCodeThread(worker, &loaded);
    ::CloseHandle(worker);
    EXPECT_EQ(1u, loaded);
}

// Arguments for ChangeModule; it lives on the test's stack, which outlasts the worker because each
// case waits for the thread before going on.
struct ModuleChange {
    CTKPOffice2007Images* store;
    HMODULE module;
    LPCWSTR ini;
};

DWORD WINAPI ChangeModule(LPVOID change)
{
    const ModuleChange* c = static_cast<const ModuleChange*>(change);
    return c->store->SetHandle(c->module, c->ini) ? 1 : 0;
}

// Loads and draws on other threads read the module and its text under the lock: a module change
// waits for it and changes nothing before.
TEST_F(Office2007ImagesTest, ModuleChangesWaitForTheLock)
{
    const struct {
        const char* name;
        HMODULE module;
        LPCWSTR ini;
        COLORREF plainAfter;
    } cases[] = {
        {"no module", nullptr, nullptr, kNone},
        {"another text", TestModule(), L"OFFICE2007TIPS_INI", kNone},
    };
    for (const auto& c : cases) {
        // Each case starts again from the fixture's module and text, since the previous case
        // changed them.
        ASSERT_TRUE(m_store.SetHandle(TestModule(), L"OFFICE2007TEST_INI"));
        ModuleChange change = {&m_store, c.module, c.ini};
        HANDLE worker = nullptr;
        {
            CTKPLockGuard held(m_store.GetLock());
            worker = ::CreateThread(nullptr, 0, &ChangeModule, &change, 0, nullptr);
            ASSERT_NE(nullptr, worker);
            const DWORD kBlockedWait = 200;
            EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), ::WaitForSingleObject(worker, kBlockedWait)) << c.name;
            // These calls run on the thread that holds the lock, so whatever lock they take must
            // admit its holder again; they still see the old module and text.
            EXPECT_EQ(TestModule(), m_store.GetHandle()) << c.name;
            EXPECT_TRUE(m_store.IsThemeIniLoaded()) << c.name;
            EXPECT_EQ(0x030201u, m_store.GetColor(L"Colors", L"Plain")) << c.name;
        }
        EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), ::WaitForSingleObject(worker, INFINITE));
        ::CloseHandle(worker);
        EXPECT_EQ(c.module, m_store.GetHandle()) << c.name;
        // Both changes leave Colors/Plain at kNone: no module has no text, and the
        // OFFICE2007TIPS_INI text gives kNone for it too.
        EXPECT_EQ(c.plainAfter, m_store.GetColor(L"Colors", L"Plain")) << c.name;
    }
}

// The theme module shipped with the program: its text and pictures are found.
TEST(Office2007ImagesModuleTest, TheShippedModuleCarriesTheLook)
{
    HMODULE module = ::LoadLibraryW(L"tkoffice2007.dll");
    ASSERT_NE(nullptr, module);
    CTKPOffice2007Images store;
    // TRUE hands the module to the store, so its destructor frees it and the test calls no
    // FreeLibrary.
    ASSERT_TRUE(store.SetHandle(module, nullptr, TRUE));
    EXPECT_EQ(RGB(59, 90, 130), store.GetColor(L"Window", L"BorderActive0"));
    EXPECT_EQ(RGB(21, 66, 139), store.GetColor(L"Toolbar", L"MenuBarText"));
    CTKPOffice2007Image* top = store.LoadImage(L"FRAMETOPLEFT");   // through the Images section
    ASSERT_NE(nullptr, top);
    EXPECT_EQ(0, top->GetHeight() % 2);
    CTKPOffice2007Image* glyph = store.LoadImage(L"FRAMECAPTIONCLOSE17");   // by its own name
    ASSERT_NE(nullptr, glyph);
    EXPECT_EQ(17 * 5, glyph->GetHeight());
    CTKPOffice2007Image* workspace = store.LoadImage(L"WORKSPACETOPLEFT");
    ASSERT_NE(nullptr, workspace);
    EXPECT_TRUE(workspace->IsAlphaImage());
}

}  // namespace
