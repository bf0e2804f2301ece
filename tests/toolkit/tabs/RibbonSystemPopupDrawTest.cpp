// The system popup drawn by the ribbon look: its background picture, the recent-file area, the
// bottom-band buttons and the list caption and items, from the shipped theme module and without
// its pictures; and a screenshot of the popup open over the ribbon for review.
#include <gtest/gtest.h>
#include <memory>
#include "CTKPControls.h"
#include "CTKPDefaultTheme.h"
#include "CTKPOffice2007Image.h"
#include "CTKPOffice2007Images.h"
#include "CTKPRibbonControlSystemPopupBarButton.h"
#include "CTKPRibbonControlSystemPopupBarListCaption.h"
#include "CTKPRibbonControlSystemPopupBarListItem.h"
#include "CTKPRibbonSystemPopupBar.h"
#include "CTKPRibbonTheme.h"
#include "DibCanvas.h"
#include "MoreThemesFixture.h"
#include "RibbonFrameFixture.h"
#include "RibbonPictureCell.h"
#include "RibbonScreenshot.h"

using TKPPaintThemes::CTKPRibbonTheme;
using testsupport::DibCanvas;

namespace {

const CRect kButtonMargins(2, 2, 2, 2);
const wchar_t kSection[] = L"Ribbon";


// The columns and rows of `area` that hold a pixel other than `background`.
struct Ink {
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    bool Found() const { return left <= right; }
};
Ink FindInk(const DibCanvas& canvas, CRect area, COLORREF background)
{
    Ink ink;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (canvas.Pixel(x, y) != background) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

// A system popup without a window, drawn by a look of the test's choosing, whose controls the
// tests draw one by one.
class SystemPopupControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_store = std::make_unique<StoreOnThemeModule>();
        m_popup = new CTKPRibbonSystemPopupBar();
        UseLook(new CTKPRibbonTheme());
    }
    void TearDown() override
    {
        m_popup->InternalRelease();
        m_store.reset();
    }
    // The popup owns the look from here on.
    void UseLook(CTKPPaintManager* look) { m_popup->SetPaintManager(look); }
    CTKPRibbonTheme* Theme() const { return dynamic_cast<CTKPRibbonTheme*>(m_popup->GetPaintManager()); }
    template <class Control>
    Control* Add(LPCWSTR caption, CRect rect)
    {
        auto* control = static_cast<Control*>(m_popup->GetControls()->AddControl(new Control(), 0, caption));
        control->SetRect(rect);
        return control;
    }

    std::unique_ptr<StoreOnThemeModule> m_store;
    CTKPRibbonSystemPopupBar* m_popup = nullptr;
};

TEST_F(SystemPopupControlsTest, ABottomBandButtonTakesItsPictureByStateThenItsCaption)
{
    const CRect rect(10, 4, 90, 26);
    auto* button = Add<CTKPRibbonControlSystemPopupBarButton>(L"Exit", rect);
    const struct { int selected; int state; } kCases[] = {{0, 0}, {tkpSelectedMouse, 1}};
    // The picture's edges lie outside the caption: the left and right margins, top and bottom rows.
    const CRect kEdges[] = {CRect(rect.left, rect.top, rect.left + 2, rect.bottom),
                            CRect(rect.right - 2, rect.top, rect.right, rect.bottom),
                            CRect(rect.left, rect.top, rect.right, rect.top + 2),
                            CRect(rect.left, rect.bottom - 2, rect.right, rect.bottom)};
    for (const auto& c : kCases) {
        button->SetSelected(c.selected);
        DibCanvas canvas(100, 30);
        button->Draw(&canvas.Dc());
        for (const CRect& edge : kEdges) {
            EXPECT_EQ(0, PictureMismatches(canvas, edge, L"RIBBONSYSTEMMENUBUTTON", c.state, 2, rect, kButtonMargins, true))
                << c.state;
        }
        EXPECT_LT(0, PictureMismatches(canvas, kEdges[2], L"RIBBONSYSTEMMENUBUTTON", 1 - c.state, 2, rect, kButtonMargins,
                                true))
            << c.state;
        // The key colour stays out of the drawing; the caption is drawn on the picture.
        EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(rect.left, rect.top));
        EXPECT_LT(0, PictureMismatches(canvas, rect, L"RIBBONSYSTEMMENUBUTTON", c.state, 2, rect, kButtonMargins, true));
    }
}

TEST_F(SystemPopupControlsTest, ABottomBandButtonIsAsHighAsAToolbarButtonAndGrowsWithItsCaption)
{
    auto* shortButton = Add<CTKPRibbonControlSystemPopupBarButton>(L"Exit", CRect());
    auto* longButton = Add<CTKPRibbonControlSystemPopupBarButton>(L"Options of the disk manager", CRect());
    DibCanvas canvas(10, 10);
    CFont* old = canvas.Dc().SelectObject(Theme()->GetControlFont(m_popup, FALSE));
    const CSize shortSize = shortButton->GetSize(&canvas.Dc());
    const CSize longSize = longButton->GetSize(&canvas.Dc());
    canvas.Dc().SelectObject(old);
    EXPECT_LE(CTKPRibbonControlSystemPopupBarButton::kButtonSize, shortSize.cy);
    EXPECT_EQ(shortSize.cy, longSize.cy);
    EXPECT_LT(shortSize.cx + 60, longSize.cx);
}

// The two lines under a list caption, in the look's colours: the store's for the ribbon look,
// the defaults under another look.
TEST_F(SystemPopupControlsTest, AListCaptionDrawsItsLinesAtSixAndFiveAboveItsBottom)
{
    const COLORREF storeShadow = GetOffice2007Images()->GetColor(kSection, L"RecentFileListEdgeShadow");
    const COLORREF storeHighLight = GetOffice2007Images()->GetColor(kSection, L"RecentFileListEdgeHighLight");
    ASSERT_NE(CTKPOffice2007Images::kNoColour, storeShadow);
    ASSERT_NE(CTKPOffice2007Images::kNoColour, storeHighLight);
    const auto defaults = CTKPRibbonTheme::kDefaultRecentFileListColors;
    // The store's colours are its own, so a look that ignored them would be seen.
    ASSERT_NE(defaults.edgeShadow, storeShadow);
    ASSERT_NE(defaults.edgeHighLight, storeHighLight);
    const struct { bool ribbon; COLORREF shadow, highLight; } kCases[] = {
        {true, storeShadow, storeHighLight},
        {false, defaults.edgeShadow, defaults.edgeHighLight},
    };
    const CRect rect(4, 3, 304, 30);
    for (const auto& c : kCases) {
        if (!c.ribbon)
            UseLook(new TKPPaintThemes::CTKPDefaultTheme());
        m_popup->GetPaintManager()->RefreshMetrics();
        m_popup->GetControls()->RemoveAll();
        auto* caption = Add<CTKPRibbonControlSystemPopupBarListCaption>(L"Recent Documents", rect);
        DibCanvas canvas(310, 34);
        caption->Draw(&canvas.Dc());
        for (int x : {rect.left, rect.CenterPoint().x, rect.right - 1}) {
            EXPECT_EQ(c.shadow, canvas.Pixel(x, rect.bottom - 6)) << c.ribbon << " x " << x;
            EXPECT_EQ(c.highLight, canvas.Pixel(x, rect.bottom - 5)) << c.ribbon << " x " << x;
            EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(x, rect.bottom - 4)) << c.ribbon;
        }
        EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(rect.right, rect.bottom - 6));
        // The caption lies between top + 4 and the lines, from 7 pixels in.
        const Ink ink = FindInk(canvas, CRect(rect.left, rect.top, rect.right, rect.bottom - 6), DibCanvas::kDefaultFill);
        ASSERT_TRUE(ink.Found()) << c.ribbon;
        EXPECT_LE(rect.left + CTKPRibbonControlSystemPopupBarListCaption::kTextInset, ink.left);
        EXPECT_GT(rect.left + CTKPRibbonControlSystemPopupBarListCaption::kTextInset + 3, ink.left);
        EXPECT_LE(rect.top + 4, ink.top);
    }
}

TEST_F(SystemPopupControlsTest, AListItemIsAPopupEntryWithItsCaptionSevenPixelsInAndCentred)
{
    const CRect rect(20, 10, 320, 31);
    auto* item = Add<CTKPRibbonControlSystemPopupBarListItem>(L"&1 layout one.txt", rect);
    const struct { int selected; } kCases[] = {{0}, {tkpSelectedMouse}};
    COLORREF edges[2] = {};
    for (size_t i = 0; i < std::size(kCases); ++i) {
        item->SetSelected(kCases[i].selected);
        DibCanvas canvas(330, 40);
        item->Draw(&canvas.Dc());
        edges[i] = canvas.Pixel(rect.left + 1, rect.CenterPoint().y);
        const COLORREF text = Theme()->GetRectangleTextColor(kCases[i].selected, 0, TRUE, FALSE, FALSE,
                                                            CTKPPaintManager::barTypePopup, CTKPPaintManager::barPopup);
        const Ink ink = FindInk(canvas, rect, edges[i]);
        ASSERT_TRUE(ink.Found());
        int textPixels = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                textPixels += canvas.Pixel(x, y) == text ? 1 : 0;
        EXPECT_LT(0, textPixels) << i;
        // Without a highlight the first ink is the caption's; centred on one line.
        if (kCases[i].selected == 0) {
            EXPECT_LE(rect.left + CTKPRibbonControlSystemPopupBarListItem::kTextInset, ink.left);
            EXPECT_GT(rect.left + CTKPRibbonControlSystemPopupBarListItem::kTextInset + 3, ink.left);
            EXPECT_NEAR(rect.CenterPoint().y, (ink.top + ink.bottom) / 2, 3);
        }
    }
    // Selected, the entry is filled as a highlighted popup entry.
    EXPECT_NE(edges[0], edges[1]);
}

// The popup open over the ribbon test frame, drawn by the ribbon look over the theme module.
class SystemPopupFrameTest : public RibbonFrameOnModuleFixture {
protected:
    // Runs `check` on the open popup's own drawing, then closes it.
    void WithPaintedPopup(const std::function<void(CTKPRibbonSystemPopupBar*, const DibCanvas&)>& check,
                          LPCWSTR screenshot = nullptr)
    {
        WithOpenSystemPopup([&](CTKPRibbonSystemPopupBar* popup) {
            CRect client;
            popup->GetClientRect(&client);
            DibCanvas canvas(client.Width(), client.Height());
            PaintPopup(popup, canvas);
            check(popup, canvas);
            if (screenshot != nullptr)
                RibbonScreenshot(m_frame, screenshot, popup);
        });
    }
};

// A point of the popup's recent-file area away from any text: its bottom right corner, on the
// last entry's end (entries that are not hot draw no background); (-1, -1) without the area.
CPoint RecentFilePoint(CTKPRibbonSystemPopupBar* popup)
{
    CRect client;
    popup->GetClientRect(&client);
    const CRect area = popup->RecentFileArea(client);
    return area.IsRectEmpty() ? CPoint(-1, -1) : CPoint(area.right - 2, area.bottom - 2);
}

TEST_F(SystemPopupFrameTest, TheBackgroundIsTheMenuPictureWithTheBordersAsMarginsAndTheRecentFilesOnTheirColour)
{
    const CRect kMargins(6, 18, 6, 29);
    WithPaintedPopup(
        [&](CTKPRibbonSystemPopupBar* popup, const DibCanvas& canvas) {
            const CRect client(0, 0, canvas.Width(), canvas.Height());
            CTKPControl* options = popup->GetControls()->FindControlById(RibbonTestFrame::kIdOptions);
            ASSERT_NE(nullptr, options);
            // The bottom band left of its buttons and the left border below the system button.
            const CRect band(2, client.bottom - 27, options->GetRect().left - 2, client.bottom - 2);
            const CRect leftBorder(1, 60, 5, client.bottom - 30);
            for (const CRect& area : {band, leftBorder}) {
                EXPECT_EQ(0, PictureMismatches(canvas, area, L"RIBBONSYSTEMMENU", 0, 1, client, kMargins, false));
                // Stretched without the margins the picture would show elsewhere.
                EXPECT_LT(0, PictureMismatches(canvas, area, L"RIBBONSYSTEMMENU", 0, 1, client, CRect(0, 0, 0, 0), false));
            }
            const CPoint open = RecentFilePoint(popup);
            ASSERT_NE(CPoint(-1, -1), open);
            const COLORREF store = GetOffice2007Images()->GetColor(kSection, L"RecentFileListBackground");
            ASSERT_NE(CTKPRibbonTheme::kDefaultRecentFileListColors.background, store);
            EXPECT_EQ(store, canvas.Pixel(open.x, open.y));
            // The area is the column the list starts, not the commands' column beside it.
            const CRect area = popup->RecentFileArea(client);
            EXPECT_EQ(client.bottom - CTKPRibbonSystemPopupBar::kBorderBottom, area.bottom);
            EXPECT_LT(CTKPRibbonSystemPopupBar::kBorderLeft + 20, area.left);
            EXPECT_NE(store, canvas.Pixel(area.left - 3, area.bottom - 2));
            // The bottom-band buttons are on their picture, not hot (the keyed corners show the band).
            const CRect rect = options->GetRect();
            EXPECT_EQ(0, PictureMismatches(canvas, CRect(rect.left, rect.top + 1, rect.left + 2, rect.bottom - 1),
                                    L"RIBBONSYSTEMMENUBUTTON", 0, 2, rect, kButtonMargins, true));
        },
        L"ribbon_system_popup_pictures.bmp");
}

TEST_F(SystemPopupFrameTest, TheSystemButtonIsDrawnAgainOverThePopupExactlyWhereItIs)
{
    CRect buttonRect = m_frame->systemButton->GetRect();
    WithPaintedPopup([&](CTKPRibbonSystemPopupBar* popup, const DibCanvas& canvas) {
        CRect client;
        m_ribbon->GetClientRect(&client);
        DibCanvas ribbon(client.Width(), client.Height());
        m_ribbon->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(ribbon.Hdc()), PRF_CLIENT);
        CPoint popupOrigin(0, 0);
        popup->ClientToScreen(&popupOrigin);
        m_ribbon->ScreenToClient(&popupOrigin);
        // The popup's top border lies over the lower part of the button.
        ASSERT_LT(popupOrigin.y, buttonRect.bottom - 8);
        const CPoint centre(buttonRect.CenterPoint().x, popupOrigin.y + 6);
        int differing = 0;
        for (int dy = 0; dy < 4; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const CPoint at = centre + CSize(dx, dy);
                differing += ribbon.Pixel(at.x, at.y) != canvas.Pixel(at.x - popupOrigin.x, at.y - popupOrigin.y);
            }
        EXPECT_EQ(0, differing);
        // There the popup shows the button, not its own band.
        EXPECT_LT(0, PictureMismatches(canvas, CRect(CPoint(centre.x - popupOrigin.x, centre.y - popupOrigin.y), CSize(1, 4)), L"RIBBONSYSTEMMENU", 0, 1,
                                CRect(0, 0, canvas.Width(), canvas.Height()), CRect(6, 18, 6, 29), false));
    });
}

// Without the module's pictures and colours the popup keeps a plain band round a light item area
// and the default recent-file colour.
class SystemPopupPlainFrameTest : public RibbonFrameFixture {
protected:
    void SetUp() override
    {
        m_store = std::make_unique<StoreOnThisProgram>();
        RibbonFrameFixture::SetUp();
    }
    void TearDown() override
    {
        RibbonFrameFixture::TearDown();
        m_store.reset();
    }
    std::unique_ptr<StoreOnThisProgram> m_store;
};

TEST_F(SystemPopupPlainFrameTest, WithoutPicturesThePopupDrawsAPlainBandAndItemArea)
{
    ASSERT_EQ(nullptr, GetOffice2007Images()->LoadImage(L"RIBBONSYSTEMMENU"));
    std::vector<COLORREF> seen;
    COLORREF recent = CLR_INVALID;
    WithOpenSystemPopup([&](CTKPRibbonSystemPopupBar* popup) {
        CRect client;
        popup->GetClientRect(&client);
        DibCanvas canvas(client.Width(), client.Height());
        PaintPopup(popup, canvas);
        // The outer edge, the band, the item area's edge and its face just above the band.
        const int left = CTKPRibbonSystemPopupBar::kBorderLeft;
        const int aboveBand = client.bottom - CTKPRibbonSystemPopupBar::kBorderBottom - 2;
        seen = {canvas.Pixel(0, client.bottom - 10), canvas.Pixel(3, client.bottom - 10),
                canvas.Pixel(left, aboveBand), canvas.Pixel(left + 1, aboveBand)};
        const CPoint open = RecentFilePoint(popup);
        if (open.x >= 0)
            recent = canvas.Pixel(open.x, open.y);
    });
    EXPECT_EQ((std::vector<COLORREF>{CTKPRibbonSystemPopupBar::kPlainBorder, CTKPRibbonSystemPopupBar::kPlainBand,
                                     CTKPRibbonSystemPopupBar::kPlainBorder, CTKPRibbonSystemPopupBar::kPlainFace}),
              seen);
    EXPECT_EQ(CTKPRibbonTheme::kDefaultRecentFileListColors.background, recent);
}

}  // namespace
