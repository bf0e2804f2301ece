/*
 * Checks how the ribbon theme draws controls. Each drawing test paints into a DibCanvas and
 * compares pixels with the colour of the matching state cell of a named picture in the image
 * store, read through PictureCell. The fixture installs the store over the shipped theme module
 * and a refreshed ribbon theme for every test. Tests that need another store reset it and install
 * StoreOnPartialModule or StoreOnThisProgram for their own scope. Joined-group tests build a
 * ribbon with one tab and lay out button groups by hand, so segment and picture choice can be
 * traced from known rectangles, while pure state functions are checked with tables.
 */
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <vector>
#include "CTKPCommandBarKeyboardTip.h"
#include "CTKPControl.h"
#include "CTKPControls.h"
#include "CTKPOffice2007Image.h"
#include "CTKPOffice2007Images.h"
#include "CTKPOffice2007Theme.h"
#include "CTKPPopupBar.h"
#include "CTKPRibbonBar.h"
#include "CTKPRibbonTab.h"
#include "CTKPRibbonTheme.h"
#include "DibCanvas.h"
#include "MoreThemesFixture.h"
#include "RibbonPictureCell.h"
#include "RibbonTestGroup.h"

using TKPPaintThemes::CTKPRibbonTheme;
using testsupport::DibCanvas;

namespace {

// The process-wide store over the tests' module with the popup-bar frame but no more-popup frame.
class StoreOnPartialModule {
public:
    // Loads the partial module and hands it to the process-wide image store. The destructor points
    // the store back at the program's own module, and copying is deleted so only one object
    // restores it.
    StoreOnPartialModule() { GetOffice2007Images()->SetHandle(::LoadLibraryW(L"tkribbonpartial.dll"), nullptr, TRUE); }
    ~StoreOnPartialModule() { GetOffice2007Images()->SetHandle(::GetModuleHandleW(nullptr)); }
    StoreOnPartialModule(const StoreOnPartialModule&) = delete;
    StoreOnPartialModule& operator=(const StoreOnPartialModule&) = delete;
};

// A ribbon theme over the shipped Office 2007 module; released with the fixture.
class RibbonControlDrawTest : public ::testing::Test {
protected:
    // The store is installed before the theme is created and its metrics refreshed. TearDown
    // undoes both in the reverse order.
    void SetUp() override
    {
        m_store = std::make_unique<StoreOnThemeModule>();
        m_theme = new CTKPRibbonTheme();
        m_theme->RefreshMetrics();
    }
    void TearDown() override
    {
        m_theme->InternalRelease();
        m_store.reset();
    }

    // Returns the expected colour of one state cell of a picture, read at the cell's middle moved
    // by offset, through the same theme that draws.
    COLORREF Cell(LPCWSTR name, int state, int states, CPoint offset = CPoint(0, 0))
    {
        return PictureCell(m_theme, name, state, states, offset);
    }

    std::unique_ptr<StoreOnThemeModule> m_store;
    CTKPRibbonTheme* m_theme = nullptr;
};

// ---- the pictures themselves ----

TEST_F(RibbonControlDrawTest, EveryStateOfAControlPictureHasItsOwnMiddleColour)
{
    const struct { LPCWSTR name; int states; } kPictures[] = {
        {L"TOOLBARBUTTONS22", 4}, {L"TOOLBARBUTTONS50", 4}, {L"TOOLBARBUTTONSSPECIALSINGLE", 7},
        {L"TOOLBARBUTTONSSPECIALLEFT", 7}, {L"TOOLBARBUTTONSSPECIALCENTER", 7}, {L"TOOLBARBUTTONSSPECIALRIGHT", 7},
        {L"TOOLBARBUTTONSSPLIT22", 6}, {L"TOOLBARBUTTONSSPLITDROPDOWN50", 6},
        {L"TOOLBARBUTTONSSPECIALSPLITLEFT", 7}, {L"TOOLBARBUTTONSSPECIALSPLITDROPDOWNRIGHT", 7},
        {L"MENUCHECKEDITEM", 2}, {L"MENUSPLITDROPDOWN", 3}, {L"TOOLBARBUTTONSCOMBODROPDOWN", 5},
        {L"TOOLBARBUTTONCHECKBOX", 12}, {L"TOOLBARBUTTONRADIOBUTTON", 8},
    };
    // Each state is read from its own cell and each distinct colour counts once. A 7-state picture
    // must give 7 colours, while the 8-state radio picture, like the 12-state check box, must give
    // only 4.
    for (const auto& picture : kPictures) {
        std::set<COLORREF> colours;
        for (int state = 0; state < picture.states; ++state) {
            // Check marks sit in the middle of the mark pictures: read beside them.
            const CPoint offset = picture.states >= 8 ? CPoint(-4, -4) : CPoint(0, 0);
            const COLORREF colour = Cell(picture.name, state, picture.states, offset);
            ASSERT_NE(CLR_INVALID, colour) << CStringA(picture.name).GetString();
            colours.insert(colour);
        }
        // Check boxes repeat the four box colours with a mark; the others differ in every state.
        const size_t expected = picture.states >= 8 ? 4u : static_cast<size_t>(picture.states);
        EXPECT_EQ(expected, colours.size()) << CStringA(picture.name).GetString();
    }
    // The spin picture: ten states, read at a side column away from the arrow.
    std::set<COLORREF> spin;
    for (int state = 0; state < 10; ++state)
        spin.insert(Cell(L"TOOLBARBUTTONSPIN", state, 10, CPoint(-5, 0)));
    EXPECT_EQ(10u, spin.size());
}

// ---- joined segments ----

// One control of a joined group: hidden, beginning a group, wrapping, and its row.
struct Member {
    BOOL hidden, beginsGroup, wraps;
    int row;
};

class JoinedGroupTest : public RibbonControlDrawTest {
protected:
    // A ribbon is created by runtime class name and given a single tab, to which MakeGroup adds
    // its groups.
    void SetUp() override
    {
        RibbonControlDrawTest::SetUp();
        m_ribbon = static_cast<CTKPRibbonBar*>(CRuntimeClass::CreateObject(L"CTKPRibbonBar"));
        ASSERT_NE(nullptr, m_ribbon);
        m_tab = m_ribbon->AddTab(L"Home", 1);
    }
    void TearDown() override
    {
        // The ribbon is released before the base fixture releases the theme and the store.
        m_ribbon->InternalRelease();
        RibbonControlDrawTest::TearDown();
    }

    // A group of buttons laid out left to right, each row starting at x 0.
    RibbonTestGroup* MakeGroup(const std::vector<Member>& members, BOOL joined = TRUE)
    {
        // The test group gets one button per member and a new id per group. Each control is then
        // placed in a kCell square, and x goes back to 0 when the row changes. For example, rows
        // 0, 0, 1, 1 give (0,0,22,22), (22,0,44,22), (0,22,22,44) and (22,22,44,44).
        auto* group = new RibbonTestGroup();
        group->buttonCount = static_cast<int>(members.size());
        group->SetID(static_cast<int>(++m_groups));
        m_tab->AddGroup(group);
        group->SetControlsGrouping(joined);
        int x = 0, row = 0;
        for (size_t i = 0; i < members.size(); ++i) {
            CTKPControl* control = group->GetLayoutItems()[i].control;
            if (members[i].row != row)
                x = 0;
            row = members[i].row;
            control->SetRect(CRect(x, row * kCell, x + kCell, (row + 1) * kCell));
            x += kCell;
            // Hidden members are hidden through the wrap hide flag; the group-start and wrap
            // settings are copied as given.
            control->SetHideFlags(members[i].hidden ? tkpHideWrap : 0);
            control->SetBeginGroup(members[i].beginsGroup);
            control->SetWrap(members[i].wraps);
        }
        return group;
    }

    static constexpr int kCell = 22;
    static constexpr int kNone = -1;   // a hidden control: no segment
    CTKPRibbonBar* m_ribbon = nullptr;
    CTKPRibbonTab* m_tab = nullptr;
    size_t m_groups = 0;
};

TEST_F(JoinedGroupTest, RunsAreSplitIntoSingleLeftCenterAndRightSegments)
{
    const Member plain = {FALSE, FALSE, FALSE, 0}, starts = {FALSE, TRUE, FALSE, 0};
    const Member hidden = {TRUE, FALSE, FALSE, 0}, hiddenStart = {TRUE, TRUE, FALSE, 0};
    const Member wraps = {FALSE, FALSE, TRUE, 0}, below = {FALSE, FALSE, FALSE, 1};
    const int S = CTKPRibbonTheme::kSegmentSingle, L = CTKPRibbonTheme::kSegmentLeft;
    const int C = CTKPRibbonTheme::kSegmentCenter, R = CTKPRibbonTheme::kSegmentRight;
    const struct { const char* name; std::vector<Member> members; std::vector<int> segments; } kCases[] = {
        {"[1]", {plain}, {S}},
        {"[2]", {plain, plain}, {L, R}},
        {"[3]", {plain, plain, plain}, {L, C, R}},
        {"[1][2][3] by group starts", {plain, starts, plain, starts, plain, plain}, {S, L, R, L, C, R}},
        {"hidden middle", {plain, hidden, plain}, {L, kNone, R}},
        {"hidden last", {plain, plain, hidden}, {L, R, kNone}},
        {"hidden first", {hidden, plain, plain}, {kNone, L, R}},
        {"a hidden group start joins its neighbours", {plain, hiddenStart, plain}, {L, kNone, R}},
        {"wrapped row", {plain, wraps, plain}, {S, L, R}},
        {"second row by place", {plain, plain, below, below}, {L, R, L, R}},
    };
    // FindRunPlace must report a hidden control as not joined. For the others, ClassifySegment
    // maps whether the control starts a run and whether the next visible one does to a segment. In
    // the fourth case, group starts at controls 1 and 3 cut six controls into runs of one, two and
    // three: S, then L R, then L C R. A wrapping control starts a run as a group start does, but a
    // hidden group start leaves its neighbours joined.
    for (const auto& c : kCases) {
        RibbonTestGroup* group = MakeGroup(c.members);
        for (size_t i = 0; i < c.members.size(); ++i) {
            const CTKPRibbonTheme::RunPlace place =
                CTKPRibbonTheme::FindRunPlace(group->GetLayoutItems()[i].control);
            if (c.segments[i] == kNone) {
                EXPECT_FALSE(place.joined) << c.name << " control " << i;
                continue;
            }
            ASSERT_TRUE(place.joined) << c.name << " control " << i;
            EXPECT_EQ(c.segments[i], CTKPRibbonTheme::ClassifySegment(place.startsRun, place.nextStartsRun))
                << c.name << " control " << i;
        }
    }
}

TEST_F(JoinedGroupTest, OnlyAGroupThatJoinsItsControlsDrawsSegments)
{
    const Member plain = {FALSE, FALSE, FALSE, 0};
    // A group made with joining turned off gives no joined place, and neither does a control added
    // straight to the ribbon outside any group.
    RibbonTestGroup* separate = MakeGroup({plain, plain}, FALSE);
    EXPECT_FALSE(CTKPRibbonTheme::FindRunPlace(separate->GetLayoutItems()[0].control).joined);
    // A control outside any group.
    CTKPControl* loose = m_ribbon->GetControls()->Add(tkpControlButton, 900, L"Loose");
    EXPECT_FALSE(CTKPRibbonTheme::FindRunPlace(loose).joined);

    // Idle controls of a separate group draw nothing (the base's entry), joined ones their cell.
    DibCanvas canvas(60, 22);
    // Pixel (11, 11) is the middle of the first 22-pixel cell. It stays blank for the separate
    // group and shows the idle left segment for the joined one.
    m_theme->DrawControlEntry(&canvas.Dc(), separate->GetLayoutItems()[0].control);
    EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(11, 11));
    RibbonTestGroup* joined = MakeGroup({plain, plain});
    m_theme->DrawControlEntry(&canvas.Dc(), joined->GetLayoutItems()[0].control);
    EXPECT_EQ(Cell(L"TOOLBARBUTTONSSPECIALLEFT", 0, 7), canvas.Pixel(11, 11));
}

TEST_F(JoinedGroupTest, TheSegmentCellFollowsTheControlsState)
{
    const Member plain = {FALSE, FALSE, FALSE, 0};
    RibbonTestGroup* group = MakeGroup({plain, plain, plain});
    CTKPControl* middle = group->GetLayoutItems()[1].control;
    // Enabled and idle gives cell 0, hot 1, hot and pressed 2, checked 4, and hot and checked 5.
    // Disabled gives 6 whatever else is set. The open-popup flag is FALSE in these cases.
    const struct { BOOL enabled; int selected, pressed, checked; int state; } kCases[] = {
        {TRUE, 0, 0, 0, 0}, {TRUE, 1, 0, 0, 1}, {TRUE, 1, 1, 0, 2}, {TRUE, 0, 0, 1, 4},
        {TRUE, 1, 0, 1, 5}, {FALSE, 1, 0, 1, 6},
    };
    for (const auto& c : kCases) {
        middle->SetEnabled(c.enabled);
        middle->SetSelected(c.selected);
        middle->SetPressed(c.pressed);
        middle->SetChecked(c.checked);
        EXPECT_EQ(c.state, CTKPRibbonTheme::SegmentState(c.enabled, c.selected, c.pressed, c.checked, FALSE));
        DibCanvas canvas(70, 22);
        m_theme->DrawControlEntry(&canvas.Dc(), middle);
        // The middle control spans x 22 to 44, so x 33 lies inside its segment and x 21 and x 44
        // lie just outside it.
        EXPECT_EQ(Cell(L"TOOLBARBUTTONSSPECIALCENTER", c.state, 7), canvas.Pixel(33, 11)) << "state " << c.state;
        // The segment covers its control only.
        EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(21, 11));
        EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(44, 11));
    }
    EXPECT_EQ(3, CTKPRibbonTheme::SegmentState(TRUE, 1, 1, 1, TRUE));   // an open popup wins over the rest
}

// ---- split buttons ----

TEST(RibbonSplitStatesTest, PartsFollowTheButtonAndWhichPartIsHeld)
{
    // n marks a part drawn with no picture. Held on the command part, the command shows 1 and the
    // drop 5; held on the drop part, the two swap. An open popup gives 5 and 2, checked alone
    // lights only the command with 3, and disabled draws neither part.
    const int n = -1;
    const struct { BOOL enabled; int selected, pressed, checked; BOOL open, dropHeld; int command, drop; } kCases[] = {
        {TRUE, 0, 0, 0, FALSE, FALSE, n, n}, {TRUE, 1, 0, 0, FALSE, FALSE, 0, 0},
        {TRUE, 1, 1, 0, FALSE, FALSE, 1, 5}, {TRUE, 1, 1, 0, FALSE, TRUE, 5, 1},
        {TRUE, 1, 0, 0, TRUE, FALSE, 5, 2}, {TRUE, 0, 0, 1, FALSE, FALSE, 3, n},
        {TRUE, 1, 0, 1, FALSE, FALSE, 4, 0}, {FALSE, 1, 1, 1, TRUE, TRUE, n, n},
    };
    for (const auto& c : kCases) {
        const CTKPRibbonTheme::SplitStates s =
            CTKPRibbonTheme::SplitPartStates(c.enabled, c.selected, c.pressed, c.checked, c.open, c.dropHeld);
        EXPECT_EQ(c.command, s.command) << c.enabled << c.selected << c.pressed << c.checked << c.open << c.dropHeld;
        EXPECT_EQ(c.drop, s.drop) << c.enabled << c.selected << c.pressed << c.checked << c.open << c.dropHeld;
    }
    // In a joined group: idle parts show the idle cell, a part beside a held one shows hot.
    const struct { int split; BOOL enabled; int joined; } kJoined[] = {
        {n, TRUE, 0}, {0, TRUE, 1}, {1, TRUE, 2}, {2, TRUE, 3}, {3, TRUE, 4}, {4, TRUE, 5}, {5, TRUE, 1}, {n, FALSE, 6},
    };
    // JoinedFromSplitState raises split states 0 to 4 by one and maps 5 back to the hot cell 1. No
    // picture maps to idle cell 0, and disabled maps to 6.
    for (const auto& c : kJoined)
        EXPECT_EQ(c.joined, CTKPRibbonTheme::JoinedFromSplitState(c.split, c.enabled)) << c.split;
}

TEST_F(JoinedGroupTest, SplitButtonsTakeTheirPicturesBySizeAndRun)
{
    const int kDrop = 12;   // the ribbon's split-button drop width
    // Outside a joined group the height picks the picture size: 32 and below takes the 22
    // pictures, 33 and above the 50 ones. In a joined group the position picks the picture. The
    // command part is a left picture when first and a centre one after that. The drop part is a
    // right picture when last or alone and a centre one otherwise.
    const struct { const char* name; BOOL joined; int position, count, height; LPCWSTR command, drop; } kCases[] = {
        {"alone, 32 high", FALSE, 0, 1, 32, L"TOOLBARBUTTONSSPLIT22", L"TOOLBARBUTTONSSPLITDROPDOWN22"},
        {"alone, 33 high", FALSE, 0, 1, 33, L"TOOLBARBUTTONSSPLIT50", L"TOOLBARBUTTONSSPLITDROPDOWN50"},
        {"joined, alone", TRUE, 0, 1, 22, L"TOOLBARBUTTONSSPECIALSPLITLEFT", L"TOOLBARBUTTONSSPECIALSPLITDROPDOWNRIGHT"},
        {"joined, first of two", TRUE, 0, 2, 22, L"TOOLBARBUTTONSSPECIALSPLITLEFT",
         L"TOOLBARBUTTONSSPECIALSPLITDROPDOWNCENTER"},
        {"joined, last of two", TRUE, 1, 2, 22, L"TOOLBARBUTTONSSPECIALSPLITCENTER",
         L"TOOLBARBUTTONSSPECIALSPLITDROPDOWNRIGHT"},
        {"joined, middle of three", TRUE, 1, 3, 22, L"TOOLBARBUTTONSSPECIALSPLITCENTER",
         L"TOOLBARBUTTONSSPECIALSPLITDROPDOWNCENTER"},
    };
    for (const auto& c : kCases) {
        std::vector<Member> members(static_cast<size_t>(c.count), Member{FALSE, FALSE, FALSE, 0});
        RibbonTestGroup* group = MakeGroup(members, c.joined);
        // Only the control at the case's position becomes a split button, so its neighbours remain
        // plain buttons in the same run.
        CTKPControl* split = group->ReplaceControl(static_cast<size_t>(c.position), tkpControlSplitButtonPopup);
        // Wider than its cell, at its own place in the run.
        const CRect rect(c.position * kCell, 0, c.position * kCell + 50, c.height);
        split->SetRect(rect);
        split->SetSelected(1);
        DibCanvas canvas(200, 60);
        m_theme->DrawSplitButtonFrame(&canvas.Dc(), split, rect);
        // A selected split button draws hot: cell 1 of the 7 joined pictures, or cell 0 of the 6
        // separate ones. The drop part is read 2 pixels into its 12-pixel width and 4 above the
        // middle, clear of the arrow; for a 50-wide button starting at x 0 that is x 40.
        const int states = c.joined ? 7 : 6, hot = c.joined ? 1 : 0;
        EXPECT_EQ(Cell(c.command, hot, states), canvas.Pixel(rect.left + 20, c.height / 2)) << c.name;
        EXPECT_EQ(Cell(c.drop, hot, states), canvas.Pixel(rect.right - kDrop + 2, c.height / 2 - 4)) << c.name;
        // The drop-down arrow at the drop part's centre, in the split text colour.
        const CPoint centre(rect.right - kDrop / 2, c.height / 2);
        // Counts split-text pixels in the 7 by 7 square around (rect.right - 6, height / 2).
        EXPECT_LT(0, canvas.Count(CRect(centre - CSize(3, 3), CSize(7, 7)), CTKPRibbonTheme::kSplitText)) << c.name;
    }
}

TEST_F(JoinedGroupTest, AnIdleSplitButtonOutsideAJoinedGroupShowsNoBackground)
{
    RibbonTestGroup* group = MakeGroup({{FALSE, FALSE, FALSE, 0}}, FALSE);
    CTKPControl* split = group->ReplaceControl(0, tkpControlSplitButtonPopup);
    const CRect rect(0, 0, 50, 22);
    split->SetRect(rect);
    DibCanvas canvas(60, 22);
    m_theme->DrawSplitButtonFrame(&canvas.Dc(), split, rect);
    // Idle, neither part draws. Checked, the command part takes split cell 3 of 6 while the drop
    // part still draws nothing, as the state table gives.
    EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(20, 11));
    EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(40, 4));
    split->SetChecked(1);
    m_theme->DrawSplitButtonFrame(&canvas.Dc(), split, rect);
    EXPECT_EQ(Cell(L"TOOLBARBUTTONSSPLIT22", 3, 6), canvas.Pixel(20, 11));
    EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(40, 4));
}

TEST_F(RibbonControlDrawTest, SplitButtonTextIsBlueWhenEnabledAndGreyWhenNot)
{
    CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(nullptr);
    CTKPRibbonBar* ribbon = static_cast<CTKPRibbonBar*>(CRuntimeClass::CreateObject(L"CTKPRibbonBar"));
    // On the ribbon, split buttons take a fixed blue when enabled and a grey when not. The same
    // kind of control on a popup bar, and a plain button on the ribbon, take the theme's colour
    // entries. Each case adds its own control with id 700 to its bar.
    const struct { CTKPCommandBar* bar; int type; BOOL enabled; COLORREF colour; } kCases[] = {
        {ribbon, tkpControlSplitButtonPopup, TRUE, RGB(21, 66, 139)},
        {ribbon, tkpControlSplitButtonPopup, FALSE, RGB(141, 141, 141)},
        // Menu items and other buttons keep the base rule.
        {popup, tkpControlSplitButtonPopup, TRUE, m_theme->GetColor(44)},
        {popup, tkpControlSplitButtonPopup, FALSE, m_theme->GetColor(35)},
        {ribbon, tkpControlButton, FALSE, m_theme->GetColor(60)},
    };
    for (const auto& c : kCases) {
        CTKPControl* control = c.bar->GetControls()->Add(c.type, 700, L"Split");
        control->SetEnabled(c.enabled);
        EXPECT_EQ(c.colour, m_theme->GetControlTextColor(control)) << c.type << c.enabled;
    }
    ribbon->InternalRelease();
    popup->InternalRelease();
}

// ---- text colours ----

TEST_F(RibbonControlDrawTest, RectangleTextColoursByBarAndState)
{
    // Entries of their own, so that the table tells the indices apart.
    const COLORREF menuText = RGB(4, 4, 44), disabledMenuText = RGB(4, 4, 35);
    const COLORREF barText = RGB(4, 4, 46), disabledBarText = RGB(4, 4, 60);
    m_theme->SetColorOverride(44, menuText);
    m_theme->SetColorOverride(35, disabledMenuText);
    m_theme->SetColorOverride(46, barText);
    m_theme->SetColorOverride(60, disabledBarText);
    m_theme->SetColorOverride(45, RGB(4, 4, 45));
    m_theme->SetColorOverride(47, RGB(4, 4, 47));
    const COLORREF menuBarText = RGB(21, 66, 139);   // "MenuBarText" of the store
    // On bar type 0, the idle colour comes from the store, and any one of selected, pressed,
    // checked or open switches it to the bar text. Bar type 2 gives menu text in every enabled
    // state, and types 1 and 3 give bar text. Disabled gives the disabled colour of its bar.
    const struct { int barType; BOOL enabled; int selected, pressed, checked; BOOL open; COLORREF colour; } kCases[] = {
        {0, TRUE, 0, 0, 0, FALSE, menuBarText},
        {0, TRUE, 1, 0, 0, FALSE, barText},
        {0, TRUE, 0, 1, 0, FALSE, barText},
        {0, TRUE, 0, 0, 1, FALSE, barText},
        {0, TRUE, 0, 0, 0, TRUE, barText},
        {0, FALSE, 0, 0, 0, FALSE, disabledBarText},
        {2, TRUE, 1, 1, 1, TRUE, menuText},
        {2, TRUE, 0, 0, 0, FALSE, menuText},
        {2, FALSE, 1, 0, 0, FALSE, disabledMenuText},
        {1, TRUE, 1, 1, 0, FALSE, barText},
        {1, FALSE, 0, 0, 0, FALSE, disabledBarText},
        {3, TRUE, 0, 0, 0, FALSE, barText},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(c.colour, m_theme->GetRectangleTextColor(c.selected, c.pressed, c.enabled, c.checked, c.open,
                                                           c.barType, 0))
            << "type " << c.barType << " enabled " << c.enabled << " sel " << c.selected << " pr " << c.pressed
            << " ch " << c.checked << " open " << c.open;
}

// ---- spin buttons ----

TEST_F(RibbonControlDrawTest, SpinHalvesShowTheirTenStates)
{
    const int up = CTKPRibbonTheme::kSpinUp, down = CTKPRibbonTheme::kSpinDown, none = CTKPRibbonTheme::kSpinNone;
    // The up half uses cells 0 to 4 and the down half cells 5 to 9. Hot up puts the down half in
    // 8, and hot down puts the up half in 3, so an idle half beside an active one has a state of
    // its own. Disabled gives 4 and 9.
    const struct { int hot, pressed; BOOL enabled; int upState, downState; } kCases[] = {
        {none, none, TRUE, 0, 5}, {up, none, TRUE, 1, 8}, {down, none, TRUE, 3, 6},
        {up, up, TRUE, 2, 8}, {none, down, TRUE, 3, 7}, {up, down, FALSE, 4, 9},
    };
    const CRect rect(30, 0, 50, 20);   // wider than the spin part: it takes 17 pixels at the right
    for (const auto& c : kCases) {
        EXPECT_EQ(c.upState, CTKPRibbonTheme::SpinState(TRUE, c.hot, c.pressed, c.enabled));
        EXPECT_EQ(c.downState, CTKPRibbonTheme::SpinState(FALSE, c.hot, c.pressed, c.enabled));
        DibCanvas canvas(60, 20);
        // The spin part runs from x 33 to 50, so x 36 reads the upper half at y 5 and the lower
        // half at y 15. x 32 must stay untouched.
        m_theme->DrawEditSpinButtons(&canvas.Dc(), rect, c.hot, c.pressed, c.enabled);
        EXPECT_EQ(Cell(L"TOOLBARBUTTONSPIN", c.upState, 10, CPoint(-5, 0)), canvas.Pixel(36, 5)) << c.upState;
        EXPECT_EQ(Cell(L"TOOLBARBUTTONSPIN", c.downState, 10, CPoint(-5, 0)), canvas.Pixel(36, 15)) << c.downState;
        EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(32, 10));
    }
}

// ---- popup highlights ----

TEST_F(RibbonControlDrawTest, PopupHighlightsByHeightStateAndCheck)
{
    const int popupBar = CTKPPaintManager::barTypePopup, popupPosition = CTKPPaintManager::barPopup;
    const struct { int height, selected; BOOL enabled; int checked; LPCWSTR name; int state, states; } kCases[] = {
        {32, 1, TRUE, 0, L"MENUSELECTEDITEM22", 0, 1},
        {33, 1, TRUE, 0, L"MENUSELECTEDITEM54", 0, 1},
        {32, 1, FALSE, 0, L"MENUSELECTEDDISABLEDITEM22", 0, 1},
        {33, 2, FALSE, 0, L"MENUSELECTEDDISABLEDITEM54", 0, 1},
        {22, 0, TRUE, 1, L"MENUCHECKEDITEM", 0, 2},
        {22, 0, FALSE, 1, L"MENUCHECKEDITEM", 1, 2},
    };
    // Heights of 32 and below take the 22 highlight, and 33 and above the 54 one. A disabled item
    // uses the disabled highlight even with selected set to 2. An unselected checked item takes
    // the checked cell: 0 when enabled, 1 when disabled.
    for (const auto& c : kCases) {
        DibCanvas canvas(80, 40);
        m_theme->DrawRectangle(&canvas.Dc(), CRect(0, 0, 80, c.height), c.selected, 0, c.enabled, c.checked, FALSE,
                               popupBar, popupPosition);
        EXPECT_EQ(Cell(c.name, c.state, c.states), canvas.Pixel(40, c.height / 2)) << CStringA(c.name).GetString();
    }
    // Toolbars keep the button picture.
    DibCanvas toolbar(80, 40);
    m_theme->DrawRectangle(&toolbar.Dc(), CRect(0, 0, 80, 22), 1, 0, TRUE, 0, FALSE, 1, 0);
    EXPECT_EQ(Cell(L"TOOLBARBUTTONS22", 0, 4), toolbar.Pixel(40, 11));
}

TEST_F(RibbonControlDrawTest, WithoutPicturesPopupHighlightsAreTheOfficeOnes)
{
    // The fixture's store is dropped first so that only the store over this program is installed
    // while drawing. The highlight then has the theme's colour entry 31.
    m_store.reset();
    StoreOnThisProgram store;
    DibCanvas canvas(80, 22);
    m_theme->DrawRectangle(&canvas.Dc(), CRect(0, 0, 80, 22), 1, 0, TRUE, 0, FALSE, CTKPPaintManager::barTypePopup,
                           CTKPPaintManager::barPopup);
    EXPECT_EQ(m_theme->GetColor(31), canvas.Pixel(40, 11));
}

// ---- marks and menu glyphs ----

TEST_F(RibbonControlDrawTest, MarksAndMenuGlyphsComeFromTheirPictures)
{
    // Check boxes and radio buttons: the box beside the mark tells the state.
    const struct { BOOL radio, selected, pressed, enabled; int check, state; } kMarks[] = {
        {FALSE, FALSE, FALSE, TRUE, 0, 0}, {FALSE, TRUE, FALSE, TRUE, 1, 5}, {FALSE, TRUE, TRUE, TRUE, 2, 10},
        {FALSE, FALSE, FALSE, FALSE, 1, 7}, {TRUE, TRUE, FALSE, TRUE, 0, 1}, {TRUE, FALSE, TRUE, TRUE, 1, 6},
    };
    // Both marks report 13 by 13 whatever the rectangle. The pixel is read off the centre, 4 up
    // and left for check boxes and 3 for radio buttons, so that it falls on the box and not the
    // mark.
    for (const auto& c : kMarks) {
        DibCanvas canvas(20, 20);
        const CRect rect(0, 0, 20, 20);
        const CSize size = c.radio ? m_theme->DrawRadioMark(&canvas.Dc(), rect, TRUE, c.selected, c.pressed, c.check, c.enabled)
                                   : m_theme->DrawCheckMark(&canvas.Dc(), rect, TRUE, c.selected, c.pressed, c.check, c.enabled);
        EXPECT_EQ(CSize(13, 13), size);
        const LPCWSTR name = c.radio ? L"TOOLBARBUTTONRADIOBUTTON" : L"TOOLBARBUTTONCHECKBOX";
        const int states = c.radio ? 8 : 12;
        const CPoint beside = c.radio ? CPoint(-3, -3) : CPoint(-4, -4);
        EXPECT_EQ(Cell(name, c.state, states, beside), canvas.Pixel(10 + beside.x, 10 + beside.y))
            << c.radio << " state " << c.state;
    }

    // The submenu arrow 14 pixels in from the right, grey when disabled.
    CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(nullptr);
    CTKPControl* item = popup->GetControls()->Add(tkpControlPopup, 600, L"More");
    for (BOOL enabled : {TRUE, FALSE}) {
        item->SetEnabled(enabled);
        DibCanvas canvas(100, 22);
        m_theme->DrawSubmenuArrow(&canvas.Dc(), item, CRect(0, 0, 100, 22));
        // The glyph's corner is 14 pixels in from the right and vertically centred for an 8-pixel
        // height, giving (86, 7) in a 100 by 22 line. The pixel just left of it must stay
        // untouched.
        const CPoint glyph(100 - 14, (22 - 8) / 2);
        EXPECT_EQ(Cell(L"MENUPOPUPGLYPH", enabled ? 0 : 1, 2, CPoint(-2, -1)), canvas.Pixel(glyph.x + 2, glyph.y + 3))
            << enabled;
        EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(glyph.x - 1, glyph.y + 3));
    }
    // The split part of a hot popup item.
    item->SetEnabled(TRUE);
    item->SetSelected(1);
    DibCanvas split(100, 22);
    m_theme->DrawSplitButtonPopupLine(&split.Dc(), item, CRect(0, 0, 100, 22));
    // The drop part is the rightmost m_popupSplitArrowWidth pixels. Its middle shows cell 1 of 3
    // for a hot item, and the pixel just left of it stays untouched.
    EXPECT_EQ(Cell(L"MENUSPLITDROPDOWN", 1, 3), split.Pixel(100 - m_theme->m_popupSplitArrowWidth / 2, 11));
    EXPECT_EQ(DibCanvas::kDefaultFill, split.Pixel(100 - m_theme->m_popupSplitArrowWidth - 1, 11));
    popup->InternalRelease();
}

// ---- popup frames ----

TEST_F(RibbonControlDrawTest, TheMorePopupFrameFallsBackToThePopupFrameAndLeavesTheMiddle)
{
    const COLORREF kPopupBorder = RGB(134, 134, 134), kMoreBorder = RGB(101, 147, 207);
    const struct { const char* store; COLORREF border; } kCases[] = {
        {"shipped", kMoreBorder}, {"partial", kPopupBorder}, {"none", 0},
    };
    // Only one store object lives in each pass: the fixture's store is reset, and the pass's own
    // store is destroyed at the end of the loop body. The shipped module has the more-popup frame;
    // the partial one lacks it, so the popup frame's grey border is drawn instead. With no
    // pictures, only some border is required.
    for (const auto& c : kCases) {
        m_store.reset();
        std::unique_ptr<StoreOnThemeModule> shipped;
        std::unique_ptr<StoreOnPartialModule> partial;
        std::unique_ptr<StoreOnThisProgram> none;
        if (CStringA(c.store) == "shipped")
            shipped = std::make_unique<StoreOnThemeModule>();
        else if (CStringA(c.store) == "partial")
            partial = std::make_unique<StoreOnPartialModule>();
        else
            none = std::make_unique<StoreOnThisProgram>();
        DibCanvas canvas(40, 30);
        m_theme->DrawPopupFrame(&canvas.Dc(), CRect(0, 0, 40, 30));
        // none is null for the shipped and partial stores, which are the ones with exact border
        // colours to compare.
        if (none == nullptr)
            EXPECT_EQ(c.border, canvas.Pixel(20, 0)) << c.store;
        else
            EXPECT_NE(DibCanvas::kDefaultFill, canvas.Pixel(20, 0)) << c.store;
        // Drawn over the popup's controls: the middle stays as it was.
        EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(20, 15)) << c.store;
        EXPECT_EQ(DibCanvas::kDefaultFill, canvas.Pixel(2, 15)) << c.store;
    }
}

// ---- exclusion rectangles ----

TEST_F(RibbonControlDrawTest, PopupsExcludeTheControlAsLaidOut)
{
    CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(nullptr);
    CTKPRibbonBar* ribbon = static_cast<CTKPRibbonBar*>(CRuntimeClass::CreateObject(L"CTKPRibbonBar"));
    TKPPaintThemes::CTKPOffice2007Theme office;
    // For both a popup parent and a ribbon parent, and in both orientations, the ribbon theme
    // leaves the exclusion rectangle as laid out while the Office 2007 theme changes it.
    for (CTKPCommandBar* bar : {static_cast<CTKPCommandBar*>(popup), static_cast<CTKPCommandBar*>(ribbon)}) {
        CTKPControl* control = bar->GetControls()->Add(tkpControlButtonPopup, 800, L"Open");
        for (BOOL vertical : {FALSE, TRUE}) {
            CRect ribbonRect(10, 10, 60, 32), officeRect(10, 10, 60, 32);
            m_theme->AdjustExcludeRect(ribbonRect, control, vertical);
            office.AdjustExcludeRect(officeRect, control, vertical);
            EXPECT_EQ(CRect(10, 10, 60, 32), ribbonRect) << vertical;
            EXPECT_NE(CRect(10, 10, 60, 32), officeRect) << vertical;   // the Office rule does move it
        }
    }
    ribbon->InternalRelease();
    popup->InternalRelease();
}

// ---- keyboard tips ----

class RibbonKeyboardTipTest : public RibbonControlDrawTest {
protected:
    // The tip window is destroyed only if a test created it, and before the base fixture releases
    // the theme and the store.
    void TearDown() override
    {
        if (m_tip.GetSafeHwnd() != nullptr)
            m_tip.DestroyWindow();
        RibbonControlDrawTest::TearDown();
    }
    CTKPCommandBarKeyboardTip m_tip{nullptr, nullptr, L"Home", CPoint(0, 0), 0, TRUE};
};

TEST_F(RibbonKeyboardTipTest, TipsAreALightToDarkGradientWithABorderAndTheirLabel)
{
    const CSize size(30, 24);
    m_tip.m_strTip = L"H";
    ASSERT_TRUE(m_tip.CreateTip(nullptr, size, FALSE));
    const COLORREF light = RGB(255, 255, 255), dark = RGB(228, 229, 240), border = RGB(118, 118, 118);
    for (BOOL enabled : {TRUE, FALSE}) {
        m_tip.m_bEnabled = enabled;
        DibCanvas canvas(size.cx, size.cy);
        m_theme->DrawKeyboardTip(&canvas.Dc(), &m_tip, FALSE);
        // Border pixels at a corner, on the right edge and on the bottom edge must match exactly.
        // The top inner row must be near white and the bottom inner row near the dark end of the
        // gradient, within small tolerances.
        const struct { int x, y; COLORREF colour; int tolerance; } kPixels[] = {
            {0, 0, border, 0}, {29, 12, border, 0}, {15, 23, border, 0},
            {2, 1, light, 2}, {2, 22, dark, 3},
        };
        for (const auto& p : kPixels)
            EXPECT_TRUE(testsupport::Near(p.colour, canvas.Pixel(p.x, p.y), p.tolerance))
                << p.x << "," << p.y << " " << std::hex << canvas.Pixel(p.x, p.y);
        // The label in the button text colour, or grey for a disabled tip; nothing of the other.
        const COLORREF text = m_theme->GetColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
        const COLORREF other = m_theme->GetColor(enabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
        const CRect inside(1, 1, size.cx - 1, size.cy - 1);
        // Inside the border there must be more than four pixels of the label colour and none of
        // the other text colour, in both the enabled and the disabled pass.
        EXPECT_LT(4, canvas.Count(inside, text)) << enabled;
        EXPECT_EQ(0, canvas.Count(inside, other)) << enabled;
        // Centred: as much of the label left of the middle as right of it (within a column).
        const int left = canvas.Count(CRect(0, 0, size.cx / 2, size.cy), text);
        const int right = canvas.Count(CRect(size.cx / 2, 0, size.cx, size.cy), text);
        // Both halves must hold label pixels, so a label pushed wholly to one side fails.
        EXPECT_LT(0, left);
        EXPECT_LT(0, right);
    }
}

TEST_F(RibbonKeyboardTipTest, InRegionModeTheTipLosesOnePixelAtEachCorner)
{
    ASSERT_TRUE(m_tip.CreateTip(nullptr, CSize(20, 16), FALSE));
    // In region mode the theme gets no DC and shapes the tip window itself. On a 20 by 16 tip,
    // each of the four corner pixels is cut while its neighbours remain, and x 20 lies beyond the
    // width.
    m_theme->DrawKeyboardTip(nullptr, &m_tip, TRUE);
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, ::GetWindowRgn(m_tip.GetSafeHwnd(), region));
    const struct { int x, y; BOOL inside; } kPoints[] = {
        {0, 0, FALSE}, {19, 0, FALSE}, {0, 15, FALSE}, {19, 15, FALSE},
        {1, 0, TRUE}, {0, 1, TRUE}, {18, 15, TRUE}, {19, 14, TRUE}, {10, 8, TRUE}, {20, 8, FALSE},
    };
    for (const auto& p : kPoints)
        EXPECT_EQ(p.inside, ::PtInRegion(region, p.x, p.y)) << p.x << "," << p.y;
    ::DeleteObject(region);
}

}  // namespace
