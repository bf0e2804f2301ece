// The ribbon look's structure drawn from the pictures of the shipped theme module: which picture
// and which state each element takes, checked against the same picture drawn alone.
#include <gtest/gtest.h>
#include <memory>
#include "CColorSet.h"
#include "CScopeExit.h"
#include "CRibbonColorSet.h"
#include "CTKPControl.h"
#include "CTKPImageManager.h"
#include "CTKPOffice2007Image.h"
#include "CTKPOffice2007Images.h"
#include "CTKPOffice2007Theme.h"
#include "CTKPRibbonBar.h"
#include "CTKPRibbonControlTab.h"
#include "CTKPRibbonGroup.h"
#include "CTKPRibbonTab.h"
#include "CTKPRibbonTabContextHeader.h"
#include "CTKPRibbonTheme.h"
#include "CTKPTabPaintManager.h"
#include "DibCanvas.h"
#include "RibbonPictureCell.h"
#include "IconImageHandle.h"
#include "MoreThemesFixture.h"
#include "SolidIcon.h"

using TKPPaintThemes::CTKPRibbonTheme;
using testsupport::DibCanvas;

namespace {

const CRect kFive(5, 5, 5, 5);
// Exact pixel colours that the separator tests expect the theme to draw. Pixels are compared for
// equality, so the theme's separator colours must be these values exactly.
const COLORREF kTabSeparatorLine = RGB(154, 187, 229);
const COLORREF kContextSeparatorLine = RGB(96, 120, 160);
const COLORREF kWhite = RGB(255, 255, 255);

// Pairs each of the seven context colours with the upper-case word spliced into picture names
// through %s. The tests also step to the next entry of this table to get a colour that must not
// match.
const struct { int colour; const wchar_t* name; } kColourNames[] = {
    {CTKPRibbonTab::kContextBlue, L"BLUE"},     {CTKPRibbonTab::kContextYellow, L"YELLOW"},
    {CTKPRibbonTab::kContextGreen, L"GREEN"},   {CTKPRibbonTab::kContextRed, L"RED"},
    {CTKPRibbonTab::kContextPurple, L"PURPLE"}, {CTKPRibbonTab::kContextCyan, L"CYAN"},
    {CTKPRibbonTab::kContextOrange, L"ORANGE"},
};


// A ribbon theme over the shipped module while the test lives.
class RibbonPicturesTest : public ::testing::Test {
protected:
    // RefreshMetrics runs before any test draws, so the theme holds its metrics and pictures from
    // the module set up by m_store.
    void SetUp() override
    {
        m_theme = new CTKPRibbonTheme();
        m_theme->RefreshMetrics();
    }
    // The theme was made with new, but it is freed through InternalRelease, as are the tabs and
    // ribbons in this file.
    void TearDown() override { m_theme->InternalRelease(); }

    // Declared as a fixture member, so it is built with the fixture before SetUp runs and is
    // already in place when the theme is created and reads its pictures.
    StoreOnThemeModule m_store;
    CTKPRibbonTheme* m_theme = nullptr;
};

// A tab of a colour at a place, released with the holder.
struct TabHolder {
    // Length and full length both start at the rectangle's width, so a fresh tab is never narrower
    // than its caption and gets no separator. The default 60 x 24 rectangle at (10, 4) fits inside
    // the 80 x 32 canvases used below.
    explicit TabHolder(int colour, CRect rect = CRect(10, 4, 70, 28))
    {
        tab = new CTKPRibbonTab();
        tab->SetContextColor(colour);
        tab->SetRect(rect);
        tab->SetLength(rect.Width());
        tab->SetFullLength(rect.Width());
    }
    ~TabHolder() { tab->InternalRelease(); }
    // Copying is deleted so each tab is released exactly once, by its one holder.
    TabHolder(const TabHolder&) = delete;
    TabHolder& operator=(const TabHolder&) = delete;
    CTKPRibbonTab* tab;
};

// For each colour and each of the four patterns, the theme's name must equal the pattern formatted
// with the colour's word, and the module must load a picture by that name. For example, red with
// L"CONTEXTTAB%sCLIENT" gives CONTEXTTABREDCLIENT.
TEST_F(RibbonPicturesTest, EveryContextColourHasItsFourPicturesInTheModule)
{
    const wchar_t* const kPatterns[] = {L"CONTEXTTAB%s", L"CONTEXTTAB%sCLIENT", L"CONTEXTTAB%sGROUPBUTTON",
                                        L"ContextTab%sHeader"};
    for (const auto& c : kColourNames) {
        for (const wchar_t* pattern : kPatterns) {
            CString expected;
            expected.Format(pattern, c.name);
            const CString name = CTKPRibbonTheme::ContextPictureName(pattern, c.colour);
            EXPECT_EQ(expected, name);
            EXPECT_NE(nullptr, GetOffice2007Images()->LoadImage(name)) << CStringA(name).GetString();
        }
    }
    // Colours outside the seven have no name, so no picture.
    EXPECT_EQ(CString(L"CONTEXTTABCLIENT"), CTKPRibbonTheme::ContextPictureName(L"CONTEXTTAB%sCLIENT", 8));
    // Zero lies outside the table too, so the header pattern loses its %s just as colour 8 does.
    EXPECT_EQ(CString(L"ContextTabHeader"), CTKPRibbonTheme::ContextPictureName(L"ContextTab%sHeader", 0));
}

TEST(RibbonTabPictureStateTest, StatesOfOrdinaryAndContextualTabs)
{
    const struct { BOOL selected, hot, focused, pressed, contextual; int state; } kCases[] = {
        {TRUE, FALSE, TRUE, FALSE, FALSE, 5},  {TRUE, FALSE, TRUE, FALSE, TRUE, 4},   // contextual strips have 5
        {TRUE, FALSE, FALSE, FALSE, FALSE, 3}, {TRUE, TRUE, FALSE, FALSE, FALSE, 4},
        {TRUE, TRUE, FALSE, FALSE, TRUE, 4},   {FALSE, TRUE, FALSE, TRUE, FALSE, 2},
        {FALSE, TRUE, FALSE, FALSE, FALSE, 1}, {FALSE, FALSE, FALSE, FALSE, FALSE, -1},
        {FALSE, FALSE, FALSE, FALSE, TRUE, 0},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(c.state, CTKPRibbonTheme::RibbonTabPictureState(c.selected, c.hot, c.focused, c.pressed, c.contextual))
            << c.selected << c.hot << c.focused << c.pressed << c.contextual;
}

// Each match is backed by two mismatches: the same picture in another state, and the next colour's
// picture in the same state. So a zero count cannot come from pictures that look alike. The last
// colour, orange, wraps around to blue through the modulo.
TEST_F(RibbonPicturesTest, AContextualTabTakesItsColoursPictureInItsState)
{
    const struct { BOOL selected, hot; int state; } kStates[] = {
        {FALSE, FALSE, 0}, {FALSE, TRUE, 1}, {TRUE, FALSE, 3}, {TRUE, TRUE, 4},
    };
    for (size_t i = 0; i < std::size(kColourNames); ++i) {
        const auto& c = kColourNames[i];
        const auto& other = kColourNames[(i + 1) % std::size(kColourNames)];
        TabHolder holder(c.colour);
        const CRect rect = holder.tab->GetRect();
        for (const auto& s : kStates) {
            DibCanvas canvas(80, 32);
            m_theme->DrawRibbonTab(&canvas.Dc(), holder.tab, s.selected, s.hot, FALSE);
            const CString name = CString(L"CONTEXTTAB") + c.name;
            // Only the tab's own rectangle is compared. Contextual pictures have five states,
            // passed as the count 5.
            EXPECT_EQ(0, PictureMismatches(canvas, rect, name, s.state, 5, rect, kFive)) << CStringA(name).GetString() << s.state;
            // State 0 is checked against 1, and every other state against 0.
            const int wrongState = s.state == 0 ? 1 : 0;
            EXPECT_LT(0, PictureMismatches(canvas, rect, name, wrongState, 5, rect, kFive)) << CStringA(name).GetString();
            EXPECT_LT(0, PictureMismatches(canvas, rect, CString(L"CONTEXTTAB") + other.name, s.state, 5, rect, kFive)) << s.state;
        }
    }
}

// The ordinary tab picture has six states. Focus wins over hot: both focused rows expect 5.
TEST_F(RibbonPicturesTest, AnOrdinaryTabTakesTheTabPictureInItsState)
{
    const struct { BOOL selected, hot, focused; int state; } kCases[] = {
        {FALSE, TRUE, FALSE, 1}, {TRUE, FALSE, FALSE, 3}, {TRUE, TRUE, FALSE, 4},
        {TRUE, FALSE, TRUE, 5},  {TRUE, TRUE, TRUE, 5},
    };
    TabHolder holder(CTKPRibbonTab::kContextNone);
    const CRect rect = holder.tab->GetRect();
    for (const auto& c : kCases) {
        DibCanvas canvas(80, 32);
        m_theme->DrawRibbonTab(&canvas.Dc(), holder.tab, c.selected, c.hot, c.focused);
        // The correct match is checked over the whole 80 x 32 canvas, so the tab must draw nothing
        // beyond what the picture draws by itself. Each wrong state from 1 to 5 is then checked
        // inside the tab rectangle only.
        EXPECT_EQ(0, PictureMismatches(canvas, CRect(0, 0, 80, 32), L"RIBBONTAB", c.state, 6, rect, kFive)) << c.state;
        for (int wrong = 1; wrong < 6; ++wrong) {
            if (wrong != c.state) {
                EXPECT_LT(0, PictureMismatches(canvas, rect, L"RIBBONTAB", wrong, 6, rect, kFive))
                    << c.state << " vs " << wrong;
            }
        }
    }
    // A tab neither selected nor hot stays the bare tab row.
    DibCanvas plain(80, 32);
    m_theme->DrawRibbonTab(&plain.Dc(), holder.tab, FALSE, FALSE, FALSE);
    // All 2560 pixels keep the default fill. State -1 draws no picture, and equal length and full
    // length add no separator.
    EXPECT_EQ(80 * 32, plain.Count(CRect(0, 0, 80, 32), DibCanvas::kDefaultFill));
}

// A separator appears only when the length is below the full length: 50 < 60 and 21 < 80 get one,
// while 60 = 60 and 60 > 50 do not. It is two columns wide: line colour at right - 2 and white at
// right - 1. With the default rectangle these are x = 68 and x = 69 at y = 16.
TEST_F(RibbonPicturesTest, ATabNarrowerThanItsCaptionGetsASeparatorAtItsRight)
{
    const struct { int length, fullLength; bool separator; } kCases[] = {
        {60, 60, false}, {50, 60, true}, {60, 50, false}, {21, 80, true},
    };
    for (const auto& c : kCases) {
        TabHolder holder(CTKPRibbonTab::kContextNone);
        holder.tab->SetLength(c.length);
        holder.tab->SetFullLength(c.fullLength);
        DibCanvas canvas(80, 32);
        m_theme->DrawRibbonTab(&canvas.Dc(), holder.tab, FALSE, FALSE, FALSE);
        const CRect rect = holder.tab->GetRect();
        const int middle = rect.CenterPoint().y;
        EXPECT_EQ(c.separator ? kTabSeparatorLine : DibCanvas::kDefaultFill, canvas.Pixel(rect.right - 2, middle))
            << c.length << "/" << c.fullLength;
        EXPECT_EQ(c.separator ? kWhite : DibCanvas::kDefaultFill, canvas.Pixel(rect.right - 1, middle));
        // Nothing else is drawn for a plain tab.
        EXPECT_EQ(0, canvas.Count(CRect(0, 0, rect.right - 2, 32), kTabSeparatorLine));
    }
}

// The three red tabs sit edge to edge under one header that spans x 10 to 190. The header names
// first.tab and last.tab as its ends. The left separator is expected only on the first tab, at its
// left column, and the right one only on the last tab, at right - 2.
TEST_F(RibbonPicturesTest, ContextualSeparatorsStandAtTheSetsOuterEdges)
{
    TabHolder first(CTKPRibbonTab::kContextRed, CRect(10, 4, 70, 28));
    TabHolder middle(CTKPRibbonTab::kContextRed, CRect(70, 4, 130, 28));
    TabHolder last(CTKPRibbonTab::kContextRed, CRect(130, 4, 190, 28));
    // The header is declared after the holders, so it is destroyed before them.
    CTKPRibbonTabContextHeader header(first.tab, CRect(10, 0, 190, 4));
    header.m_pLastTab = last.tab;
    header.m_nColor = CTKPRibbonTab::kContextRed;
    const struct { CTKPRibbonTab* tab; bool left, right; } kCases[] = {
        {first.tab, true, false}, {middle.tab, false, false}, {last.tab, false, true},
    };
    for (const auto& c : kCases) {
        c.tab->SetContextHeader(&header);
        DibCanvas canvas(200, 32);
        m_theme->DrawRibbonTab(&canvas.Dc(), c.tab, FALSE, FALSE, FALSE);
        const CRect rect = c.tab->GetRect();
        const int y = rect.CenterPoint().y;
        EXPECT_EQ(c.left, canvas.Pixel(rect.left, y) == kContextSeparatorLine) << rect.left;
        EXPECT_EQ(c.right, canvas.Pixel(rect.right - 2, y) == kContextSeparatorLine) << rect.left;
        // The header link is cleared after each draw so no tab still points at the header when it
        // is destroyed ahead of the holders.
        c.tab->SetContextHeader(nullptr);
    }
}

// The large picture needs both sides to be at least 55. That is why 55 x 54 and 54 x 55 fall back
// to FRAMESYSTEMBUTTON.
TEST_F(RibbonPicturesTest, SystemButtonTakesTheLargePictureFrom55Pixels)
{
    const struct { CSize size; const wchar_t* name; } kNames[] = {
        {CSize(55, 55), L"FRAMESYSTEMBUTTON52"}, {CSize(60, 70), L"FRAMESYSTEMBUTTON52"},
        {CSize(54, 54), L"FRAMESYSTEMBUTTON"},   {CSize(55, 54), L"FRAMESYSTEMBUTTON"},
        {CSize(54, 55), L"FRAMESYSTEMBUTTON"},
    };
    for (const auto& c : kNames)
        EXPECT_STREQ(c.name, CTKPRibbonTheme::SystemButtonPictureName(c.size)) << c.size.cx << "x" << c.size.cy;

    // The picture is drawn at its own size, centred: only the large one reaches 4 pixels from the top.
    const struct { int side; bool reachesTop; } kDrawn[] = {{55, true}, {54, false}};
    for (const auto& c : kDrawn) {
        CTKPControl button;
        DibCanvas canvas(60, 60);
        m_theme->DrawFrameSystemButton(&canvas.Dc(), &button, CRect(0, 0, c.side, c.side));
        EXPECT_EQ(c.reachesTop, canvas.Pixel(c.side / 2, 4) != DibCanvas::kDefaultFill) << c.side;
        EXPECT_NE(DibCanvas::kDefaultFill, canvas.Pixel(c.side / 2, c.side / 2)) << c.side;
    }
}

// A selected button takes state 1 of the picture's three states. The picture is 38 x 38 and
// centred in the shown rectangle: centre (23, 23) minus 19 puts it at (4, 4)-(42, 42). A button
// rectangle starting at y = -8 is drawn as if it started at 0. The zero margins compare the
// picture unstretched.
TEST_F(RibbonPicturesTest, SystemButtonStatesAndAButtonAboveTheBarMovedDown)
{
    const struct { int selected; int state; CRect rect; CRect shown; } kCases[] = {
        {0, 0, CRect(0, 0, 46, 46), CRect(0, 0, 46, 46)},
        {1, 1, CRect(0, 0, 46, 46), CRect(0, 0, 46, 46)},
        {0, 0, CRect(0, -8, 46, 38), CRect(0, 0, 46, 46)},
    };
    for (const auto& c : kCases) {
        CTKPControl button;
        button.SetSelected(c.selected);
        DibCanvas canvas(60, 60);
        m_theme->DrawFrameSystemButton(&canvas.Dc(), &button, c.rect);
        const CRect target(c.shown.CenterPoint() - CSize(19, 19), CSize(38, 38));
        EXPECT_EQ(0, PictureMismatches(canvas, CRect(0, 0, 60, 60), L"FRAMESYSTEMBUTTON", c.state, 3, target, CRect(0, 0, 0, 0)))
            << c.selected << " " << c.rect.top;
        // State 2 must never match, whatever the selection or position.
        EXPECT_LT(0, PictureMismatches(canvas, CRect(0, 0, 60, 60), L"FRAMESYSTEMBUTTON", 2, 3, target, CRect(0, 0, 0, 0)));
    }
}

// A group on a tab of a colour, its reduced button a plain control.
struct ReducedGroupHolder {
    // The TabHolder member is built first from the colour. The group is then added to that tab, so
    // DrawGroup and DrawReducedGroupButton can find the tab and its colour through the group.
    explicit ReducedGroupHolder(int colour) : tab(colour)
    {
        group = new CTKPRibbonGroup();
        group->SetCaption(L"Volumes");
        tab.tab->AddGroup(group);
        button.SetRect(CRect(0, 0, 70, 66));
    }
    TabHolder tab;
    CTKPRibbonGroup* group;
    CTKPControl button;
};

// The picture name follows the tab colour: no colour gives RIBBONGROUPBUTTON, red gives
// CONTEXTTABREDGROUPBUTTON. The selection picks state 0 or 1 of three. The returned height is
// three button heights, whatever the picture.
TEST_F(RibbonPicturesTest, ReducedGroupButtonByStateAndContextWithTheIconFrame)
{
    const struct { int colour; const wchar_t* name; int selected; int state; } kCases[] = {
        {CTKPRibbonTab::kContextNone, L"RIBBONGROUPBUTTON", 0, 0},
        {CTKPRibbonTab::kContextNone, L"RIBBONGROUPBUTTON", 1, 1},
        {CTKPRibbonTab::kContextRed, L"CONTEXTTABREDGROUPBUTTON", 0, 0},
        {CTKPRibbonTab::kContextCyan, L"CONTEXTTABCYANGROUPBUTTON", 1, 1},
    };
    for (const auto& c : kCases) {
        ReducedGroupHolder holder(c.colour);
        holder.button.SetSelected(c.selected);
        DibCanvas canvas(80, 70);
        const CSize size = m_theme->DrawReducedGroupButton(&canvas.Dc(), &holder.button, holder.group, TRUE);
        EXPECT_EQ(3 * m_theme->GetButtonHeight(), size.cy);
        const CRect rect = holder.button.GetRect();
        // The left margin of the button holds neither icon nor caption.
        const CRect edge(0, 0, 5, rect.bottom);
        // Only the 5-pixel left strip is compared, and state 2 must differ there.
        EXPECT_EQ(0, PictureMismatches(canvas, edge, c.name, c.state, 3, rect, kFive)) << CStringA(c.name).GetString();
        EXPECT_LT(0, PictureMismatches(canvas, edge, c.name, 2, 3, rect, kFive)) << CStringA(c.name).GetString();
        // A group without an icon shows the empty icon frame at the top centre.
        const CRect frame(CPoint(35 - 16, 4), CSize(32, 32));
        DibCanvas withFrame(80, 70);
        // The expected frame is built by drawing the button picture and then the icon-frame
        // picture onto a fresh canvas. The drawn button must equal it pixel for pixel inside the
        // frame.
        CTKPOffice2007Image* button = GetOffice2007Images()->LoadImage(c.name);
        button->DrawImage(&withFrame.Dc(), rect, button->GetSource(c.state, 3), kFive);
        CTKPOffice2007Image* icon = GetOffice2007Images()->LoadImage(L"RIBBONGROUPBUTTONICON");
        ASSERT_NE(nullptr, icon);
        icon->DrawImage(&withFrame.Dc(), frame, icon->GetSource(), CRect(0, 0, 0, 0));
        int differing = 0;
        for (int y = frame.top; y < frame.bottom; ++y)
            for (int x = frame.left; x < frame.right; ++x)
                differing += canvas.Pixel(x, y) != withFrame.Pixel(x, y) ? 1 : 0;
        EXPECT_EQ(0, differing) << CStringA(c.name).GetString();
    }
}

// For the green group, the client takes CONTEXTTABGROUPCLIENT and the caption takes
// CONTEXTTABGROUPCAPTION, each in state 0 of two. These names carry no colour word. The caption
// band is the bottom GetGroupCaptionHeight() rows of the 90-pixel group.
TEST_F(RibbonPicturesTest, ContextualGroupsTakeTheContextualClientAndCaption)
{
    ReducedGroupHolder holder(CTKPRibbonTab::kContextGreen);
    holder.group->SetRect(CRect(0, 0, 80, 90));
    DibCanvas canvas(90, 100);
    m_theme->DrawGroup(&canvas.Dc(), holder.group);
    const int captionTop = 90 - m_theme->GetGroupCaptionHeight();
    const CRect client(0, 0, 80, captionTop), caption(0, captionTop, 80, 90);
    EXPECT_EQ(0, PictureMismatches(canvas, client, L"CONTEXTTABGROUPCLIENT", 0, 2, client, kFive));
    EXPECT_LT(0, PictureMismatches(canvas, client, L"CONTEXTTABGROUPCLIENT", 1, 2, client, kFive));
    // The caption's left margin lies outside the centred caption text.
    const CRect captionEdge(0, captionTop, 5, 90);
    EXPECT_EQ(0, PictureMismatches(canvas, captionEdge, L"CONTEXTTABGROUPCAPTION", 0, 2, caption, kFive));
    EXPECT_LT(0, PictureMismatches(canvas, captionEdge, L"CONTEXTTABGROUPCAPTION", 1, 2, caption, kFive));
}

// FillGroupsArea is called with no tab and with an ordinary tab. Both must draw RIBBONGROUPS,
// state 0 of one, with 8-pixel margins. The match covers the whole canvas, so nothing is drawn
// outside the area. The blue contextual client must not match.
TEST_F(RibbonPicturesTest, OrdinaryGroupsAreaAndGroupsTakeTheirOwnPictures)
{
    const CRect kEight(8, 8, 8, 8);
    const CRect area(2, 3, 150, 100);
    TabHolder ordinary(CTKPRibbonTab::kContextNone);
    for (CTKPRibbonTab* tab : {static_cast<CTKPRibbonTab*>(nullptr), ordinary.tab}) {
        DibCanvas canvas(160, 110);
        m_theme->FillGroupsArea(&canvas.Dc(), area, tab);
        EXPECT_EQ(0, PictureMismatches(canvas, CRect(0, 0, 160, 110), L"RIBBONGROUPS", 0, 1, area, kEight)) << (tab != nullptr);
        EXPECT_LT(0, PictureMismatches(canvas, area, L"CONTEXTTABBLUECLIENT", 0, 1, area, kEight));
    }

    // An ordinary group uses the RIBBONGROUP pictures in state 0. The contextual pictures and
    // state 1 must both differ.
    ReducedGroupHolder holder(CTKPRibbonTab::kContextNone);
    holder.group->SetRect(CRect(0, 0, 80, 90));
    DibCanvas canvas(90, 100);
    m_theme->DrawGroup(&canvas.Dc(), holder.group);
    const int captionTop = 90 - m_theme->GetGroupCaptionHeight();
    const CRect client(0, 0, 80, captionTop), caption(0, captionTop, 80, 90);
    const CRect captionEdge(0, captionTop, 5, 90);
    EXPECT_EQ(0, PictureMismatches(canvas, client, L"RIBBONGROUPCLIENT", 0, 2, client, kFive));
    EXPECT_LT(0, PictureMismatches(canvas, client, L"RIBBONGROUPCLIENT", 1, 2, client, kFive));
    EXPECT_LT(0, PictureMismatches(canvas, client, L"CONTEXTTABGROUPCLIENT", 0, 2, client, kFive));
    EXPECT_EQ(0, PictureMismatches(canvas, captionEdge, L"RIBBONGROUPCAPTION", 0, 2, caption, kFive));
    EXPECT_LT(0, PictureMismatches(canvas, captionEdge, L"RIBBONGROUPCAPTION", 1, 2, caption, kFive));
    EXPECT_LT(0, PictureMismatches(canvas, captionEdge, L"CONTEXTTABGROUPCAPTION", 0, 2, caption, kFive));
}

// A button whose popup the test declares open or shut.
class PopupButton : public CTKPControl {
public:
    // Lets a test set the popup state directly, without opening a popup.
    BOOL IsPopupOpen() const override { return open; }
    BOOL open = FALSE;
};

// An open popup gives state 2 whether or not the button is selected. Otherwise selection picks 1
// over 0. The more flag chooses RIBBONQUICKACCESSMORE, and the other picture must not match in the
// same state. Both pictures hold four states, of which 0 to 2 are used here.
TEST_F(RibbonPicturesTest, QuickAccessButtonsByState)
{
    const CRect kTwo(2, 2, 2, 2);
    const struct { int selected; BOOL open; int state; } kStates[] = {
        {0, FALSE, 0}, {1, FALSE, 1}, {0, TRUE, 2}, {1, TRUE, 2},
    };
    const struct { BOOL more; const wchar_t* name; const wchar_t* other; } kButtons[] = {
        {FALSE, L"RIBBONQUICKACCESSBUTTON", L"RIBBONQUICKACCESSMORE"},
        {TRUE, L"RIBBONQUICKACCESSMORE", L"RIBBONQUICKACCESSBUTTON"},
    };
    const CRect rect(4, 3, 17, 25);
    for (const auto& b : kButtons) {
        for (const auto& c : kStates) {
            PopupButton button;
            button.SetSelected(c.selected);
            button.open = c.open;
            button.SetRect(rect);
            DibCanvas canvas(24, 30);
            m_theme->DrawQuickAccessButton(&canvas.Dc(), &button, b.more);
            const CStringA label(b.name);
            EXPECT_EQ(0, PictureMismatches(canvas, CRect(0, 0, 24, 30), b.name, c.state, 4, rect, kTwo))
                << label.GetString() << c.state;
            // The wrong state cycles 0 to 1, 1 to 2 and 2 to 0.
            EXPECT_LT(0, PictureMismatches(canvas, rect, b.name, (c.state + 1) % 3, 4, rect, kTwo)) << label.GetString();
            EXPECT_LT(0, PictureMismatches(canvas, rect, b.other, c.state, 4, rect, kTwo)) << label.GetString();
        }
    }
}

// Disabled wins: state 3 even when selected. Pressed gives 2 with or without selection, and
// selected alone gives 1.
TEST_F(RibbonPicturesTest, OptionButtonStates)
{
    const struct { BOOL enabled; int selected, pressed, state; } kCases[] = {
        {TRUE, 0, 0, 0}, {TRUE, 1, 0, 1}, {TRUE, 1, 1, 2}, {TRUE, 0, 1, 2}, {FALSE, 1, 0, 3},
    };
    for (const auto& c : kCases) {
        CTKPControl button;
        button.SetEnabled(c.enabled);
        button.SetSelected(c.selected);
        button.SetPressed(c.pressed);
        const CRect rect(3, 2, 18, 16);
        button.SetRect(rect);
        DibCanvas canvas(20, 20);
        // The returned 15 x 14 is the size of the rectangle (3, 2, 18, 16).
        EXPECT_EQ(CSize(15, 14), m_theme->DrawGroupOptionButton(&canvas.Dc(), &button, TRUE));
        const CRect margins(3, 2, 2, 2);
        EXPECT_EQ(0, PictureMismatches(canvas, CRect(0, 0, 20, 20), L"RIBBONOPTIONBUTTON", c.state, 4, rect, margins))
            << c.enabled << c.selected << c.pressed;
        // (state + 1) % 4 wraps the disabled state 3 around to 0.
        EXPECT_LT(0, PictureMismatches(canvas, rect, L"RIBBONOPTIONBUTTON", (c.state + 1) % 4, 4, rect, margins));
    }
    // Measuring draws nothing.
    CTKPControl button;
    DibCanvas canvas(20, 20);
    // With FALSE the call only measures. It returns the same 15 x 14, and all 400 pixels of the 20
    // x 20 canvas stay at the default fill.
    EXPECT_EQ(CSize(15, 14), m_theme->DrawGroupOptionButton(&canvas.Dc(), &button, FALSE));
    EXPECT_EQ(400, canvas.Count(CRect(0, 0, 20, 20), DibCanvas::kDefaultFill));
}

// The glyph colour depends only on selected and pressed, checked for both directions. The button
// is 12 x 60, so its centre is (6, 30).
TEST_F(RibbonPicturesTest, ScrollButtonGlyphFollowsTheButtonsState)
{
    const struct { int selected, pressed; COLORREF glyph; } kCases[] = {
        {0, 0, RGB(21, 66, 139)}, {1, 0, RGB(10, 40, 100)}, {1, 1, RGB(0, 20, 60)},
    };
    for (BOOL left : {TRUE, FALSE}) {
        for (const auto& c : kCases) {
            CTKPControl button;
            button.SetSelected(c.selected);
            button.SetPressed(c.pressed);
            button.SetRect(CRect(0, 0, 12, 60));
            DibCanvas canvas(12, 60);
            m_theme->DrawRibbonScrollButton(&canvas.Dc(), &button, left);
            // The glyph (5 x 7) centred on the button: its one-pixel tip on the side it points to,
            // its base seven pixels high on the other.
            const CPoint tip(left ? 6 - 2 + 0 : 6 - 2 + 4, 30);
            const int base = left ? tip.x + 3 : tip.x - 3;
            EXPECT_EQ(c.glyph, canvas.Pixel(tip.x, tip.y)) << left << c.selected << c.pressed;
            // Two rows above the tip is outside the glyph, while the base column is drawn at that
            // row and at three rows below.
            EXPECT_NE(c.glyph, canvas.Pixel(tip.x, tip.y - 2)) << left;
            EXPECT_EQ(c.glyph, canvas.Pixel(base, tip.y - 2)) << left;
            EXPECT_EQ(c.glyph, canvas.Pixel(base, tip.y + 3)) << left;
            // Checked over the whole 12 x 60 canvas.
            EXPECT_EQ(0, canvas.Count(CRect(0, 0, 12, 60), RGB(255, 0, 255)));
        }
    }
}

// A ribbon made by class name, without a window, released with the holder.
struct RibbonHolder {
    RibbonHolder() : ribbon(static_cast<CTKPRibbonBar*>(CRuntimeClass::CreateObject(L"CTKPRibbonBar"))) {}
    // The destructor body runs before the tabs vector is destroyed. So the ribbon, and the headers
    // it owns, are released while the tabs those headers point to still exist.
    ~RibbonHolder() { ribbon->InternalRelease(); }
    RibbonHolder(const RibbonHolder&) = delete;
    RibbonHolder& operator=(const RibbonHolder&) = delete;
    // The ribbon owns the header; the holder keeps the header's tab.
    void AddHeader(int colour, CRect rect)
    {
        tabs.push_back(std::make_unique<TabHolder>(colour));
        tabs.back()->tab->SetContextCaption(L"Tools");
        ribbon->GetContextHeaders().push_back(new CTKPRibbonTabContextHeader(tabs.back()->tab, rect));
    }
    std::vector<std::unique_ptr<TabHolder>> tabs;
    CTKPRibbonBar* ribbon;
};

TEST_F(RibbonPicturesTest, AHeaderWithoutAPictureEndsTheHeaders)
{
    // 9 is outside the seven colours, so it yields no picture name.
    const int kNoName = 9;
    const CRect firstRect(0, 0, 60, 20), secondRect(70, 0, 130, 20);
    const struct { int first, second; bool firstDrawn, secondDrawn; } kCases[] = {
        {CTKPRibbonTab::kContextGreen, CTKPRibbonTab::kContextRed, true, true},
        {CTKPRibbonTab::kContextGreen, kNoName, true, false},
        {kNoName, CTKPRibbonTab::kContextRed, false, false},
    };
    // Drawing stops at the first header without a picture. With 9 in the first place, the red
    // second header is not drawn either. A rectangle counts as undrawn when all its pixels are
    // default fill, for example 60 x 20 = 1200 for the first.
    for (const auto& c : kCases) {
        RibbonHolder holder;
        ASSERT_NE(nullptr, holder.ribbon);
        holder.AddHeader(c.first, firstRect);
        holder.AddHeader(c.second, secondRect);
        DibCanvas canvas(140, 20);
        m_theme->DrawContextHeaders(&canvas.Dc(), holder.ribbon);
        EXPECT_EQ(!c.firstDrawn, canvas.Count(firstRect, DibCanvas::kDefaultFill) == firstRect.Width() * 20) << c.first;
        EXPECT_EQ(!c.secondDrawn, canvas.Count(secondRect, DibCanvas::kDefaultFill) == secondRect.Width() * 20)
            << c.second;
        if (c.firstDrawn) {
            // Above the caption text.
            const CString name = CTKPRibbonTheme::ContextPictureName(L"ContextTab%sHeader", c.first);
            // The top three rows lie above the caption text. They are compared with the header
            // picture, state 0 of one, with one-pixel margins.
            const CRect band(firstRect.left, firstRect.top, firstRect.right, firstRect.top + 3);
            EXPECT_EQ(0, PictureMismatches(canvas, band, name, 0, 1, firstRect, CRect(1, 1, 1, 1)));
        }
    }
}

// StoreOnThisProgram is set up before the theme is created, so the theme finds no look. It still
// fills the whole 60 x 20 header and leaves the 20 x 20 strip to its right untouched. This is not
// a fixture test, so the theme is made and released here.
TEST(RibbonHeadersWithoutPicturesTest, WithoutALookTheHeadersAreDrawnFlat)
{
    StoreOnThisProgram store;
    auto* theme = new CTKPRibbonTheme();
    theme->RefreshMetrics();
    RibbonHolder holder;
    holder.AddHeader(CTKPRibbonTab::kContextGreen, CRect(0, 0, 60, 20));
    DibCanvas canvas(80, 20);
    theme->DrawContextHeaders(&canvas.Dc(), holder.ribbon);
    EXPECT_EQ(0, canvas.Count(CRect(0, 0, 60, 20), DibCanvas::kDefaultFill));
    EXPECT_EQ(20 * 20, canvas.Count(CRect(60, 0, 80, 20), DibCanvas::kDefaultFill));
    theme->InternalRelease();
}

// With no override, the header text takes the resolved normal tab text colour. An override
// replaces it.
TEST_F(RibbonPicturesTest, HeaderTextTakesTheHeaderColourElseTheNormalTabText)
{
    auto* colours = dynamic_cast<CTKPRibbonTheme::CRibbonColorSet*>(m_theme->GetTabPaintManager()->GetColorSet());
    ASSERT_NE(nullptr, colours);
    const COLORREF normal = CTKPTabPaintManager::CColorSet::Resolve(colours->m_textNormal);
    EXPECT_EQ(normal, m_theme->GetContextHeaderTextColor());
    colours->m_contextHeaderText.SetOverride(RGB(200, 10, 20));
    EXPECT_EQ(RGB(200, 10, 20), m_theme->GetContextHeaderTextColor());
    // Setting kNone returns to the fallback the first check saw.
    colours->m_contextHeaderText.SetOverride(CTKPPaintManagerColor::kNone);
}

// Colour entries 44, 45 and 46 must equal the module's Ribbon colours MenuPopupText,
// ControlHighlightText and GroupClientText. The ASSERT makes sure each colour exists, so no match
// can come from two missing values.
TEST_F(RibbonPicturesTest, RibbonColoursGoToTheirPlaces)
{
    CTKPOffice2007Images* store = GetOffice2007Images();
    const struct { int index; const wchar_t* key; } kEntries[] = {
        {44, L"MenuPopupText"}, {45, L"ControlHighlightText"}, {46, L"GroupClientText"},
    };
    for (const auto& c : kEntries) {
        const COLORREF stored = store->GetColor(L"Ribbon", c.key);
        ASSERT_NE(CTKPOffice2007Images::kNoColour, stored) << CStringA(c.key).GetString();
        EXPECT_EQ(stored, m_theme->GetColor(c.index)) << CStringA(c.key).GetString();
    }
    EXPECT_EQ(store->GetColor(L"Ribbon", L"GroupClientText"), m_theme->GetGroupClientText());
    CTKPTabPaintManager::CColorSet* colours = m_theme->GetTabPaintManager()->GetColorSet();
    const COLORREF normal = store->GetColor(L"Ribbon", L"TabNormalText");
    // Normal and hot tab text both take TabNormalText; selected text takes its own entry.
    EXPECT_EQ(normal, colours->m_textNormal.Effective());
    EXPECT_EQ(normal, colours->m_textHot.Effective());
    EXPECT_EQ(store->GetColor(L"Ribbon", L"TabSelectedText"), colours->m_textSelected.Effective());
}

// When no look is loaded, entries 44 to 46 of the ribbon theme keep the values that a fresh Office
// 2007 theme gives. Both themes are made and released here.
TEST(RibbonColoursWithoutALookTest, EntriesKeepTheOfficeValuesWithoutTheStoreText)
{
    StoreOnThisProgram store;
    auto* ribbon = new CTKPRibbonTheme();
    ribbon->RefreshMetrics();
    auto* office = new TKPPaintThemes::CTKPOffice2007Theme();
    office->RefreshMetrics();
    for (int index : {44, 45, 46})
        EXPECT_EQ(office->GetColor(index), ribbon->GetColor(index)) << index;
    office->InternalRelease();
    ribbon->InternalRelease();
}

// Icon id 48213 is registered at size 16 in the process-wide image manager.
TEST(RibbonTabIconTest, IconsOnlyWhenShownAndTheTabHasAnImage)
{
    const UINT kIconId = 48213;
    IconImageHandle image;
    image.SetIcon(SolidIcon(16, RGB(200, 30, 40)));
    ASSERT_TRUE(ImageManagerInstance().SetIcon(image, kIconId, 16));
    // The process-wide manager outlives this test: its icon goes with it.
    const CScopeExit forgetIcon([=] { ImageManagerInstance().RemoveIconSet(kIconId); });
    RibbonHolder holder;
    CTKPRibbonControlTab* control = holder.ribbon->GetControlTab();
    CTKPTabPaintManager* paintManager = control->GetPaintManager();
    ASSERT_NE(nullptr, paintManager);
    const BOOL shown = paintManager->GetOptions().showIcons;
    // An icon is drawn only when icons are shown and the tab's image index is the registered id.
    // Index -1 and the id plus one draw nothing.
    const struct { BOOL showIcons; int image; BOOL drawn; } kCases[] = {
        {FALSE, static_cast<int>(kIconId), FALSE}, {TRUE, -1, FALSE}, {TRUE, static_cast<int>(kIconId), TRUE},
        {TRUE, static_cast<int>(kIconId) + 1, FALSE},
    };
    for (const auto& c : kCases) {
        paintManager->GetOptions().showIcons = c.showIcons;
        TabHolder tab(CTKPRibbonTab::kContextNone);
        tab.tab->SetImageIndex(c.image);
        DibCanvas canvas(30, 30);
        CSize size(16, 16);
        EXPECT_EQ(c.drawn, control->DrawIcon(&canvas.Dc(), CPoint(4, 4), tab.tab, TRUE, size)) << c.showIcons << c.image;
        // (10, 10) lies inside the 16 x 16 icon drawn at (4, 4), so it carries the icon's solid
        // colour exactly when DrawIcon reports drawing.
        EXPECT_EQ(c.drawn, canvas.Pixel(10, 10) == RGB(200, 30, 40)) << c.showIcons << c.image;
    }
    paintManager->GetOptions().showIcons = shown;
}

}  // namespace
