// The ribbon test frame drawn from the pictures of the shipped theme module: the caption with and
// without the frame hook, the quick-access area and frame, a group button copied onto the
// quick-access bar; and screenshots of the whole ribbon for review.
#include <gtest/gtest.h>
#include <memory>
#include "CTKPOffice2007Image.h"
#include "CTKPOffice2007Images.h"
#include "CTKPRibbonCaptionLayout.h"
#include "CTKPRibbonControlTab.h"
#include "CTKPRibbonGroupControlPopup.h"
#include "CTKPRibbonGroups.h"
#include "CTKPRibbonQuickAccessControls.h"
#include "CTKPRibbonTabContextHeader.h"
#include "CTKPTabPaintManager.h"
#include "CColorSet.h"
#include "DibCanvas.h"
#include "FakeCursor.h"
#include "MessagePump.h"
#include "MoreThemesFixture.h"
#include "RibbonFrameFixture.h"
#include "RibbonScreenshot.h"
#include "SolidIcon.h"

using testsupport::DibCanvas;
using testsupport::Near;

namespace {

const COLORREF kMagenta = RGB(255, 0, 255);
const COLORREF kFrameEdgeActive = RGB(59, 90, 130);
const COLORREF kFrameEdgeInactive = RGB(170, 170, 170);

// The store is over the theme module before the frame (and its look) is made.
class RibbonPicturesFrameTest : public RibbonFrameOnModuleFixture {
protected:
    void Paint(DibCanvas& canvas) const
    {
        m_ribbon->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Hdc()), PRF_CLIENT);
    }
    std::unique_ptr<DibCanvas> Painted() const
    {
        CRect client;
        m_ribbon->GetClientRect(&client);
        auto canvas = std::make_unique<DibCanvas>(client.Width(), client.Height());
        Paint(*canvas);
        return canvas;
    }
    void ResizeFrame(int width, int height = 600)
    {
        m_frame->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        m_frame->RecalcLayout();
        testsupport::PumpMessages();
    }
    // Pixels of `area` that differ from the picture drawn keyed into `target` on a blank canvas.
    static int Mismatches(const DibCanvas& canvas, CRect area, LPCWSTR name, int state, int states, CRect target,
                          CRect margins)
    {
        CTKPOffice2007Image* image = GetOffice2007Images()->LoadImage(name);
        if (image == nullptr)
            return -1;
        DibCanvas reference(canvas.Width(), canvas.Height());
        image->DrawImagePart(&reference.Dc(), target, image->GetSource(state, states), margins, kMagenta);
        int differing = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                differing += canvas.Pixel(x, y) != reference.Pixel(x, y) ? 1 : 0;
        return differing;
    }
    void AddContextualTabs()
    {
        const struct { LPCWSTR caption; int colour; LPCWSTR set; } kTabs[] = {
            {L"Format", CTKPRibbonTab::kContextGreen, L"Volume Tools"},
            {L"Layout", CTKPRibbonTab::kContextGreen, L"Volume Tools"},
            {L"Check", CTKPRibbonTab::kContextOrange, L"Disk Tools"},
        };
        int id = 30;
        for (const auto& t : kTabs) {
            CTKPRibbonTab* tab = m_ribbon->AddTab(t.caption, ++id);
            tab->SetContextColor(t.colour);
            tab->SetContextCaption(t.set);
            m_frame->AddGroup(tab, L"Surface", id * 10, {150, 110}, FALSE);
            m_frame->AddGroup(tab, L"Scan", id * 10 + 1, {120, 90}, TRUE);
        }
        m_ribbon->OnRecalcLayout();
        testsupport::PumpMessages();
    }

};

// A change of the system colours refreshes the look and the tabs; the tabs keep the store's text.
TEST_F(RibbonPicturesFrameTest, TabsKeepTheStoresTextColoursAfterASystemColourChange)
{
    CTKPOffice2007Images* store = GetOffice2007Images();
    const COLORREF normal = store->GetColor(L"Ribbon", L"TabNormalText");
    const COLORREF selected = store->GetColor(L"Ribbon", L"TabSelectedText");
    ASSERT_NE(CTKPOffice2007Images::kNoColour, normal);
    m_ribbon->SendMessage(WM_SYSCOLORCHANGE);
    testsupport::PumpMessages();
    auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(m_ribbon->GetPaintManager());
    ASSERT_NE(nullptr, theme);
    CTKPTabPaintManager::CColorSet* colours = theme->GetTabPaintManager()->GetColorSet();
    EXPECT_EQ(normal, colours->m_textNormal.Effective());
    EXPECT_EQ(normal, colours->m_textHot.Effective());
    EXPECT_EQ(selected, colours->m_textSelected.Effective());
}

TEST_F(RibbonPicturesFrameTest, CaptionRowWithoutAFrameHookIsTheCentrePieceAcross)
{
    const CRect caption = m_ribbon->GetCaptionRect();
    ASSERT_FALSE(caption.IsRectEmpty());
    ASSERT_EQ(nullptr, m_ribbon->GetFrameHook());
    const auto canvas = Painted();
    // The right end of the row holds nothing else without a frame hook.
    const CRect end(caption.right - 30, caption.top, caption.right, caption.bottom);
    EXPECT_EQ(0, Mismatches(*canvas, end, L"FRAMETOPCENTER", 0, 2, caption, CRect(0, 5, 0, 3)));
    EXPECT_LT(0, Mismatches(*canvas, end, L"FRAMETOPCENTER", 1, 2, caption, CRect(0, 5, 0, 3)));
    EXPECT_NE(kFrameEdgeActive, canvas->Pixel(caption.right - 1, caption.top + caption.Height() / 2));
}

TEST_F(RibbonPicturesFrameTest, FrameCaptionHasItsEdgePiecesAndFollowsActivation)
{
    m_frame->InstallFrameHook();
    testsupport::PumpMessages();
    const CRect caption = m_ribbon->GetCaptionRect();
    const CRect title = m_ribbon->GetCaptionTextRect();
    ASSERT_FALSE(title.IsRectEmpty());
    const int edgeWidth = GetOffice2007Images()->LoadImage(L"FRAMETOPRIGHT")->GetWidth();
    const CRect centre(caption.left + edgeWidth, caption.top, caption.right - edgeWidth, caption.bottom);
    // Above the title text, at the start of the title rectangle.
    const CRect sample(title.left, caption.top, title.left + 6, caption.top + 3);
    const struct { BOOL active; int state; COLORREF edge; } kCases[] = {
        {TRUE, 0, kFrameEdgeActive}, {FALSE, 1, kFrameEdgeInactive},
    };
    for (const auto& c : kCases) {
        m_ribbon->GetFrameHook()->SetActive(c.active);
        const auto canvas = Painted();
        // The caption runs on under the frame's borders on both sides: painted with the origin moved
        // so that all of it shows, the outer edges of both end pieces.
        DibCanvas whole(caption.Width(), caption.Height());
        ::SetViewportOrgEx(whole.Hdc(), -caption.left, -caption.top, nullptr);
        Paint(whole);
        const int y = caption.Height() / 2;
        EXPECT_EQ(c.edge, whole.Pixel(0, y)) << c.active;
        EXPECT_EQ(c.edge, whole.Pixel(caption.Width() - 1, y)) << c.active;
        EXPECT_EQ(0, Mismatches(*canvas, sample, L"FRAMETOPCENTER", c.state, 2, centre, CRect(0, 5, 0, 3))) << c.active;
        EXPECT_LT(0, Mismatches(*canvas, sample, L"FRAMETOPCENTER", 1 - c.state, 2, centre, CRect(0, 5, 0, 3)));
    }
    m_ribbon->GetFrameHook()->SetActive(TRUE);
}

TEST_F(RibbonPicturesFrameTest, TheFramesIconsStandInForTheSystemButtonsAndTheMissingButton)
{
    const COLORREF kBig = RGB(200, 30, 40), kSmall = RGB(30, 160, 60);
    HICON big = SolidIcon(32, kBig), small = SolidIcon(16, kSmall);
    m_frame->SetIcon(big, TRUE);
    m_frame->SetIcon(small, FALSE);
    m_frame->InstallFrameHook();
    testsupport::PumpMessages();
    const CRect caption = m_ribbon->GetCaptionRect();
    const int iconSize = ::GetSystemMetrics(SM_CXSMICON);
    const CPoint smallIconCentre(caption.left + 10 + iconSize / 2, caption.top + caption.Height() / 2);

    // A system button without an icon of its own shows the frame's 32 x 32 icon on its picture;
    // the caption shows no small icon.
    const CRect button = m_frame->systemButton->GetRect();
    const CPoint centre = button.CenterPoint();
    DibCanvas withButton(caption.Width(), 120);
    ::SetViewportOrgEx(withButton.Hdc(), -caption.left, 0, nullptr);
    Paint(withButton);
    EXPECT_EQ(kBig, withButton.Pixel(centre.x - caption.left, centre.y));
    EXPECT_EQ(0, withButton.Count(CRect(0, caption.top, caption.Width(), caption.bottom), kSmall));

    // Without a system button the frame's small icon stands 10 pixels in.
    m_ribbon->GetControls()->Remove(m_frame->systemButton);
    m_frame->systemButton = nullptr;
    m_ribbon->OnRecalcLayout();
    testsupport::PumpMessages();
    DibCanvas without(caption.Width(), 120);
    ::SetViewportOrgEx(without.Hdc(), -caption.left, 0, nullptr);
    Paint(without);
    EXPECT_EQ(kSmall, without.Pixel(smallIconCentre.x - caption.left, smallIconCentre.y));
    EXPECT_EQ(kSmall, without.Pixel(10, smallIconCentre.y));
    EXPECT_NE(kSmall, without.Pixel(9, smallIconCentre.y));
    EXPECT_EQ(0, without.Count(CRect(0, 0, caption.Width(), 120), kBig));
    m_frame->SetIcon(nullptr, TRUE);
    m_frame->SetIcon(nullptr, FALSE);
    ::DestroyIcon(big);
    ::DestroyIcon(small);
}

TEST_F(RibbonPicturesFrameTest, QuickAccessAreaInTheCaptionAndFrameBelowTheRibbon)
{
    CTKPControl* customize = m_ribbon->GetQuickAccessCustomizeButton();
    ASSERT_NE(nullptr, customize);
    ASSERT_TRUE(customize->IsVisible());
    const CRect quickAccess = m_ribbon->GetQuickAccessRect();
    const auto canvas = Painted();
    // The band's light top line, in the middle of the area (left of the bar by 15 to the
    // customize button).
    const int middle = (quickAccess.left - 15 + customize->GetRect().right + 2) / 2;
    const int top = std::max(quickAccess.top, m_ribbon->GetCaptionRect().top + 1);
    EXPECT_TRUE(Near(RGB(250, 252, 255), canvas->Pixel(middle, top + 1), 10)) << std::hex << canvas->Pixel(middle, top + 1);

    m_ribbon->SetQuickAccessBelowRibbon(TRUE);
    testsupport::PumpMessages();
    const CRect below = m_ribbon->GetQuickAccessRect();
    ASSERT_EQ(m_ribbon->GetGroupsRect().bottom, below.top);
    const auto belowCanvas = Painted();
    const CRect margin(below.left, below.top, below.left + 3, below.bottom);
    EXPECT_EQ(0, Mismatches(*belowCanvas, margin, L"RIBBONQUICKACCESSFRAME", 0, 1, below, CRect(3, 3, 3, 3)));
    EXPECT_EQ(RGB(255, 255, 255), belowCanvas->Pixel(below.left + 2, below.top + 1));
}

TEST_F(RibbonPicturesFrameTest, AGroupButtonCopiedOntoTheQuickAccessBarIsAToolbarButtonOnItsFrame)
{
    auto* groupButton = static_cast<CTKPRibbonGroupControlPopup*>(
        m_frame->home->GetGroups()->GetAt(1)->GetControlGroupPopup());
    ASSERT_TRUE(m_ribbon->OnQuickAccessCommand(CTKPRibbonBar::kIdQuickAccessAdd, groupButton));
    testsupport::PumpMessages();
    CTKPRibbonQuickAccessControls* list = m_ribbon->GetQuickAccessControls();
    CTKPControl* copy = list->GetControlAt(list->GetCount() - 1);
    const CRect rect = copy->GetRect();
    // Sized as a toolbar button, not as the tall reduced group.
    auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(m_ribbon->GetPaintManager());
    ASSERT_NE(nullptr, theme);
    EXPECT_LT(rect.Height(), 3 * theme->GetButtonHeight());
    EXPECT_LT(rect.Height(), m_ribbon->GetCaptionRect().Height() + 1);
    const auto canvas = Painted();
    const CRect edge(rect.left, rect.top, rect.left + 2, rect.bottom);
    EXPECT_EQ(0, Mismatches(*canvas, edge, L"RIBBONGROUPQUICKACCESS", 0, 3, rect, CRect(2, 2, 2, 2)));
    EXPECT_LT(0, Mismatches(*canvas, edge, L"RIBBONGROUPQUICKACCESS", 2, 3, rect, CRect(2, 2, 2, 2)));
    RibbonScreenshot(m_frame, L"ribbonpaint_group_on_quickaccess.bmp");
}

TEST_F(RibbonPicturesFrameTest, OrdinaryTabsGroupsAndQuickAccessButtonsComeFromTheModule)
{
    const CRect kFive(5, 5, 5, 5);
    CTKPRibbonTab* home = m_frame->home;
    CTKPRibbonTab* insert = m_frame->insert;
    ASSERT_EQ(home, m_ribbon->GetSelectedTab());
    CTKPRibbonGroup* group = home->GetGroups()->GetAt(0);
    CTKPRibbonGroup* last = home->GetGroups()->GetAt(home->GetGroups()->GetCount() - 1);
    CTKPControl* customize = m_ribbon->GetQuickAccessCustomizeButton();
    ASSERT_NE(nullptr, customize);
    auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(m_ribbon->GetPaintManager());
    ASSERT_NE(nullptr, theme);
    // Strips at the left of a tab (above the groups, which are drawn over its last row) and of a
    // group hold neither text nor controls.
    const CRect groupRect = group->GetRect();
    const auto tabStrip = [&](CTKPRibbonTab* tab) {
        const CRect r = tab->GetRect();
        return CRect(r.left, r.top, r.left + 4, std::min<LONG>(r.bottom, groupRect.top));
    };
    const CRect client(groupRect.left, groupRect.top, groupRect.right,
                       groupRect.bottom - theme->GetGroupCaptionHeight());
    const CRect groupStrip(client.left, client.top, client.left + 3, client.bottom);
    const CRect groups = m_ribbon->GetGroupsRect();
    const CRect emptyArea(last->GetRect().right + 10, groups.top + 10, last->GetRect().right + 40, groups.bottom - 10);
    ASSERT_LT(emptyArea.right, groups.right);
    const CRect button = customize->GetRect();
    const CRect buttonInside(button.left + 2, button.top + 2, button.right - 2, button.bottom - 2);

    // Whatever the real pointer met while the frame opened is neither hot nor selected any more
    // (a selected control would keep its group from being highlighted).
    CRect frameRect;
    m_frame->GetWindowRect(&frameRect);
    testsupport::FakeCursor cursor;
    cursor.at = CPoint(frameRect.right + 5, frameRect.bottom + 5);
    m_ribbon->SendMessage(WM_MOUSELEAVE, 0, 0);
    m_ribbon->ClearSelection();
    ASSERT_EQ(nullptr, m_ribbon->GetSelectedControl());
    const auto plain = Painted();
    EXPECT_EQ(0, Mismatches(*plain, tabStrip(home), L"RIBBONTAB", 3, 6, home->GetRect(), kFive));
    EXPECT_EQ(0, Mismatches(*plain, emptyArea, L"RIBBONGROUPS", 0, 1, groups, CRect(8, 8, 8, 8)));
    EXPECT_EQ(0, Mismatches(*plain, groupStrip, L"RIBBONGROUPCLIENT", 0, 2, client, kFive));
    EXPECT_LT(0, Mismatches(*plain, tabStrip(insert), L"RIBBONTAB", 1, 6, insert->GetRect(), kFive));
    EXPECT_LT(0, Mismatches(*plain, buttonInside, L"RIBBONQUICKACCESSBUTTON", 1, 4, button, CRect(2, 2, 2, 2)));

    // The mouse over a group highlights it; over a tab makes it hot; over the customize button
    // selects it.
    const struct {
        const char* name;
        const wchar_t* screenshot;
        CPoint at;
        CRect area;
        LPCWSTR picture;
        int state, states;
        CRect target, margins;
    } kHovers[] = {
        {"group", L"ribbonart_hover_group.bmp", CPoint(groupRect.CenterPoint().x, groupRect.bottom - 4), groupStrip,
         L"RIBBONGROUPCLIENT", 1, 2, client, kFive},
        {"tab", L"ribbonart_hover_tab.bmp", insert->GetRect().CenterPoint(), tabStrip(insert), L"RIBBONTAB", 1, 6,
         insert->GetRect(), kFive},
        {"customize", L"ribbonart_hover_customize.bmp", button.CenterPoint(), buttonInside, L"RIBBONQUICKACCESSBUTTON",
         1, 4, button, CRect(2, 2, 2, 2)},
    };
    for (const auto& h : kHovers) {
        // The pointer goes there too: one left outside the ribbon would end the hover.
        CPoint screen = h.at;
        m_ribbon->ClientToScreen(&screen);
        cursor.at = screen;
        m_ribbon->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(h.at.x, h.at.y));
        const auto hovered = Painted();
        EXPECT_EQ(0, Mismatches(*hovered, h.area, h.picture, h.state, h.states, h.target, h.margins)) << h.name;
        EXPECT_LT(0, Mismatches(*hovered, h.area, h.picture, 0, h.states, h.target, h.margins)) << h.name;
        RibbonScreenshot(m_frame, h.screenshot);
    }
    // The pointer leaves nothing hot for the tests that follow.
    cursor.at = CPoint(frameRect.right + 5, frameRect.bottom + 5);
    m_ribbon->SendMessage(WM_MOUSELEAVE, 0, 0);
}

TEST_F(RibbonPicturesFrameTest, ScreenshotsAtThreeWidthsAndWithContextualTabs)
{
    const struct { int width; const wchar_t* name; } kWidths[] = {
        {1000, L"ribbonpaint_wide.bmp"}, {560, L"ribbonpaint_medium.bmp"}, {280, L"ribbonpaint_narrow.bmp"},
    };
    for (const auto& w : kWidths) {
        ResizeFrame(w.width);
        const auto canvas = Painted();
        // No key colour shows anywhere.
        EXPECT_EQ(0, canvas->Count(CRect(0, 0, canvas->Width(), canvas->Height()), kMagenta)) << w.width;
        RibbonScreenshot(m_frame, w.name);
    }
    ResizeFrame(1000);
    m_frame->InstallFrameHook();
    AddContextualTabs();
    ASSERT_EQ(2u, m_ribbon->GetContextHeaders().size());
    CTKPRibbonTab* format = m_ribbon->GetContextHeaders()[0]->m_pFirstTab;
    m_ribbon->GetControlTab()->SelectTab(format);
    testsupport::PumpMessages();
    ASSERT_EQ(format, m_ribbon->GetSelectedTab());
    const auto canvas = Painted();
    EXPECT_EQ(0, canvas->Count(CRect(0, 0, canvas->Width(), canvas->Height()), kMagenta));
    RibbonScreenshot(m_frame, L"ribbonpaint_context_tabs.bmp");
    ResizeFrame(560);
    RibbonScreenshot(m_frame, L"ribbonpaint_context_tabs_narrow.bmp");
    // Narrow enough that the tabs are cut shorter than their captions: each gets a separator.
    ResizeFrame(330);
    EXPECT_LT(format->GetLength(), format->GetFullLength());
    RibbonScreenshot(m_frame, L"ribbonpaint_context_tabs_shrunk.bmp");
}

}  // namespace
