/*
 * Checks the tab manager's non-painting behaviour: navigate-button placement, item colours,
 * scrolling, item search, keyboard moves, item creation, selection bounds, tooltips, icon turning,
 * hot tracking and degenerate sizes. Each test builds a TabTestManager, sets options on its paint
 * manager and adds tabs before it reads results. The layouts and redraws counters and the
 * drawnIcons list of TabTestManager show whether a call laid out, redrew or painted icons.
 * Selection, highlight and pressed state belong to the manager, and DeleteAllItems clears all
 * three.
 */
#include <gtest/gtest.h>
#include "DibCanvas.h"
#include "TabTestManager.h"

namespace {

// Fixed tab lengths make the geometry independent of the fonts: the fixed layout gives every tab
// the fixed length.
class TabManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A 50-pixel fixed layout gives every tab the same length, so positions need no font
        // metrics.
        CTKPTabPaintManager* pm = m_tabs.GetPaintManager();
        pm->GetOptions().fixedTabLength = 50;
        pm->SetLayout(CTKPTabPaintManager::kLayoutFixed);
    }
    TabTestManager m_tabs;
};

TEST_F(TabManagerTest, NavigateButtonsArePlacedFromTheFarEndAndShrinkTheHeader)
{
    CTKPTabManagerNavigateButton* left = m_tabs.GetNavigateButton(CTKPTabManager::kButtonLeft);
    CTKPTabManagerNavigateButton* right = m_tabs.GetNavigateButton(CTKPTabManager::kButtonRight);
    CTKPTabManagerNavigateButton* close = m_tabs.GetNavigateButton(CTKPTabManager::kButtonClose);
    left->SetShowMode(CTKPTabManagerNavigateButton::kShowNever);
    right->SetShowMode(CTKPTabManagerNavigateButton::kShowAlways);
    close->SetShowMode(CTKPTabManagerNavigateButton::kShowAlways);

    CRect header(0, 0, 200, 24);
    // RepositionNavigateButtons places the shown buttons from the header's far end and takes their
    // room off the header.
    m_tabs.RepositionNavigateButtons(header);
    // Bottom = (0 + 24) / 2 + 7 = 19; the close button sits at the very end, the arrow before it.
    EXPECT_EQ(CRect(186, 4, 200, 19), close->GetRect());
    EXPECT_EQ(CRect(172, 4, 186, 19), right->GetRect());
    EXPECT_TRUE(left->GetRect().IsRectEmpty());
    // A button that is not shown leaves the header alone.
    EXPECT_EQ(CRect(0, 0, 172, 24), header);
}

TEST_F(TabManagerTest, VerticalRowsPlaceButtonsAtTheBottom)
{
    m_tabs.GetPaintManager()->SetPosition(CTKPTabManager::kPositionLeft);
    CTKPTabManagerNavigateButton* close = m_tabs.GetNavigateButton(CTKPTabManager::kButtonClose);
    close->SetShowMode(CTKPTabManagerNavigateButton::kShowAlways);
    m_tabs.GetNavigateButton(CTKPTabManager::kButtonLeft)->SetShowMode(CTKPTabManagerNavigateButton::kShowNever);
    m_tabs.GetNavigateButton(CTKPTabManager::kButtonRight)->SetShowMode(CTKPTabManagerNavigateButton::kShowNever);
    CRect header(0, 0, 24, 200);
    m_tabs.RepositionNavigateButtons(header);
    // In a vertical row the button is centred across: 24 / 2 = 12, so x runs 12 - 7 = 5 to 19, and
    // it stacks up from the bottom, from 200 - 15 = 185.
    EXPECT_EQ(CRect(5, 185, 19, 200), close->GetRect());
    EXPECT_EQ(CRect(0, 0, 24, 185), header);
}

TEST_F(TabManagerTest, PredefinedColoursAreMappedAndOthersPassThrough)
{
    // Eight codes from 0x1000000 map to fixed RGB values. The next code, 0x1000008, and a plain
    // RGB value come back unchanged.
    static const struct { COLORREF code; COLORREF expected; } kCases[] = {
        {0x1000000, RGB(138, 168, 228)}, {0x1000001, RGB(255, 219, 117)}, {0x1000002, RGB(189, 205, 159)},
        {0x1000003, RGB(240, 158, 159)}, {0x1000004, RGB(186, 166, 225)}, {0x1000005, RGB(154, 191, 180)},
        {0x1000006, RGB(247, 182, 131)}, {0x1000007, RGB(216, 171, 192)}, {0x1000008, 0x1000008},
        {RGB(1, 2, 3), RGB(1, 2, 3)},
    };
    m_tabs.AddTabs({L"a"});
    CTKPTabManagerItem* item = m_tabs.GetItem(0);
    for (const auto& c : kCases) {
        item->SetColor(c.code);
        EXPECT_EQ(c.expected, m_tabs.GetItemColor(item)) << std::hex << c.code;
    }
}

TEST_F(TabManagerTest, ScrollOffsetNeverTurnsPositiveAndAnUnchangedOffsetDoesNotLayOut)
{
    m_tabs.AddTabs({L"a", L"b"});
    const int before = m_tabs.layouts;
    // A positive offset is clamped to 0, and because the offset is still 0 the layouts counter
    // stays the same.
    m_tabs.SetScrollOffset(15);
    EXPECT_EQ(0, m_tabs.GetScrollOffset());
    EXPECT_EQ(before, m_tabs.layouts);
    m_tabs.OnScroll(FALSE);   // back at offset 0: nothing
    EXPECT_EQ(0, m_tabs.GetScrollOffset());
    EXPECT_EQ(before, m_tabs.layouts);
}

TEST_F(TabManagerTest, FindNextItemSkipsDisabledAndInvisibleTabs)
{
    m_tabs.AddTabs({L"a", L"b", L"c", L"d"});
    m_tabs.GetItem(0)->SetEnabled(FALSE);
    m_tabs.GetItem(1)->SetVisible(FALSE);
    // Starting from -1 searches from before the first item. Tab 0 is disabled and tab 1 invisible,
    // so tab 2 is found.
    EXPECT_EQ(m_tabs.GetItem(2), m_tabs.FindNextItem(-1, +1));
    EXPECT_EQ(m_tabs.GetItem(3), m_tabs.FindNextItem(2, +1));
    // There is nothing past the last item, and going back from tab 2 reaches only skipped tabs, so
    // both give nullptr.
    EXPECT_EQ(nullptr, m_tabs.FindNextItem(3, +1));
    EXPECT_EQ(nullptr, m_tabs.FindNextItem(2, -1));
}

struct KeyCase {
    int position;
    bool rightToLeft;
    UINT key;
    int from;       // selected index before, -1 for none
    int expected;   // selected index after
};

TEST_F(TabManagerTest, KeysMoveAlongTheRowByOrientationAndDirection)
{
    // In these cases tab 0 is invisible and tab 2 disabled, so the usable tabs are 1, 3 and 4.
    static const KeyCase kCases[] = {
        {CTKPTabManager::kPositionTop, false, VK_RIGHT, 1, 3},   // skips the disabled tab 2
        {CTKPTabManager::kPositionTop, false, VK_LEFT, 3, 1},
        {CTKPTabManager::kPositionTop, false, VK_DOWN, 1, 1},    // wrong orientation: no move
        {CTKPTabManager::kPositionTop, false, VK_HOME, 3, 1},    // tab 0 is invisible
        {CTKPTabManager::kPositionTop, false, VK_END, 1, 4},
        {CTKPTabManager::kPositionTop, false, VK_RIGHT, 4, 4},   // at the end
        {CTKPTabManager::kPositionTop, true, VK_LEFT, 1, 3},     // right to left: left goes forward
        {CTKPTabManager::kPositionTop, true, VK_RIGHT, 3, 1},
        {CTKPTabManager::kPositionBottom, false, VK_RIGHT, 3, 4},
        {CTKPTabManager::kPositionLeft, false, VK_DOWN, 1, 3},
        {CTKPTabManager::kPositionLeft, false, VK_UP, 3, 1},
        {CTKPTabManager::kPositionRight, false, VK_RIGHT, 1, 1},
        {CTKPTabManager::kPositionRight, false, VK_DOWN, -1, -1}, // nothing selected: nothing moves
    };
    m_tabs.AddTabs({L"0", L"1", L"2", L"3", L"4"});
    m_tabs.GetItem(0)->SetVisible(FALSE);
    m_tabs.GetItem(2)->SetEnabled(FALSE);
    // Two hidden STATIC windows give the key handler its direction; WS_EX_LAYOUTRTL on the second
    // makes left move forward.
    HWND ltr = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND rtl = ::CreateWindowExW(WS_EX_LAYOUTRTL, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
    for (const KeyCase& c : kCases) {
        m_tabs.GetPaintManager()->SetPosition(c.position);
        m_tabs.SetSelectedItem(c.from >= 0 ? m_tabs.GetItem(c.from) : nullptr);
        // Arrow, Home and End report handled even when the selection cannot move.
        EXPECT_TRUE(m_tabs.HandleKeyDown(c.rightToLeft ? rtl : ltr, c.key));
        CTKPTabManagerItem* selected = m_tabs.GetSelectedItem();
        EXPECT_EQ(c.expected, selected != nullptr ? selected->GetIndex() : -1)
            << "position " << c.position << " key " << c.key << " from " << c.from;
    }
    // A key outside the navigation set is not handled.
    EXPECT_FALSE(m_tabs.HandleKeyDown(ltr, VK_SPACE));
    ::DestroyWindow(ltr);
    ::DestroyWindow(rtl);
}

TEST_F(TabManagerTest, NoTabsNoKeys)
{
    // With no tabs even Home is not handled, and no window is needed.
    EXPECT_FALSE(m_tabs.HandleKeyDown(nullptr, VK_HOME));
}

// Hosts make their tab items by class name (the ribbon's tabs derive from the item).
TEST_F(TabManagerTest, ItemsAreMadeByClassName)
{
    // MFC dynamic creation from the runtime class, as a host does with a class name.
    CObject* made = RUNTIME_CLASS(CTKPTabManagerItem)->CreateObject();
    ASSERT_NE(nullptr, made);
    ASSERT_TRUE(made->IsKindOf(RUNTIME_CLASS(CTKPTabManagerItem)));
    CTKPTabManagerItem* item = m_tabs.AddItem(0, static_cast<CTKPTabManagerItem*>(made));
    // AddItem attaches the object to this manager and gives it the index it was inserted at.
    EXPECT_EQ(&m_tabs, item->GetTabManager());
    EXPECT_EQ(0, item->GetIndex());
}

TEST_F(TabManagerTest, DeleteAllItemsClearsSelectedHotAndPressed)
{
    m_tabs.AddTabs({L"a", L"b"});
    m_tabs.SetSelectedItem(m_tabs.GetItem(1));
    m_tabs.DeleteAllItems();
    EXPECT_EQ(0, m_tabs.GetItemCount());
    EXPECT_EQ(nullptr, m_tabs.GetSelectedItem());
    EXPECT_EQ(nullptr, m_tabs.GetHighlightedItem());
    EXPECT_EQ(nullptr, m_tabs.GetPressedItem());
}

TEST_F(TabManagerTest, SelectByIndexIsBounded)
{
    // With no tabs an index has nothing to select.
    m_tabs.SetCurSelByIndex(3);
    EXPECT_EQ(nullptr, m_tabs.GetSelectedItem());
    m_tabs.AddTabs({L"a", L"b", L"c"});
    m_tabs.SetCurSelByIndex(99);
    // Indices are clamped into range: 99 picks the last tab and -5 the first.
    EXPECT_EQ(m_tabs.GetItem(2), m_tabs.GetSelectedItem());
    m_tabs.SetCurSelByIndex(-5);
    EXPECT_EQ(m_tabs.GetItem(0), m_tabs.GetSelectedItem());
    // GetItem does not clamp; an index past the end throws an MFC invalid-argument exception.
    EXPECT_THROW(m_tabs.GetItem(3), CInvalidArgException*);
}

} // namespace

namespace {

struct TooltipCase {
    int mode;
    bool cut;
    bool expectTip;
};

TEST(TabManagerTooltips, ItemTooltipsFollowTheModeAndCutCaptions)
{
    static const TooltipCase kCases[] = {
        {CTKPTabPaintManager::kTooltipNone, true, false},
        {CTKPTabPaintManager::kTooltipAlways, false, true},
        {CTKPTabPaintManager::kTooltipAlways, true, true},
        {CTKPTabPaintManager::kTooltipCutCaption, false, false},
        {CTKPTabPaintManager::kTooltipCutCaption, true, true},
    };
    TabTestManager tabs;
    tabs.GetPaintManager()->GetOptions().fixedTabLength = 50;
    tabs.GetPaintManager()->SetLayout(CTKPTabPaintManager::kLayoutFixed);
    tabs.AddTabs({L"a", L"b"});
    CTKPTabManagerItem* item = tabs.GetItem(1);
    item->SetTooltip(L"Second tab");
    // The tooltip is tested at the centre of tab 1, which stays the same in every case.
    const CPoint inside = item->GetRect().CenterPoint();
    for (const TooltipCase& c : kCases) {
        tabs.GetPaintManager()->GetOptions().tooltipMode = c.mode;
        // A full length 10 past the laid-out length marks the caption as cut; equal lengths mean
        // it fits.
        item->SetFullLength(c.cut ? item->GetLength() + 10 : item->GetLength());
        TOOLINFOW info = {};
        info.cbSize = sizeof(info);
        // An item tool returns 1; a miss returns -1.
        const INT_PTR hit = tabs.OnToolHitTest(inside, &info);
        EXPECT_EQ(c.expectTip ? 1 : -1, hit) << "mode " << c.mode << " cut " << c.cut;
        if (c.expectTip) {
            EXPECT_STREQ(L"Second tab", info.lpszText);
            // The tool rectangle is the whole tab.
            EXPECT_EQ(item->GetRect(), CRect(info.rect));
        }
        ::free(info.lpszText);
    }
    // An empty tooltip gives no tool.
    item->SetTooltip(L"");
    tabs.GetPaintManager()->GetOptions().tooltipMode = CTKPTabPaintManager::kTooltipAlways;
    // With an empty tooltip there is no tool, even in always mode, and the info pointer may be
    // null.
    EXPECT_EQ(-1, tabs.OnToolHitTest(inside, nullptr));
}

TEST(TabManagerTooltips, NavigateButtonsTellTheirOwnTip)
{
    TabTestManager tabs;
    CTKPTabManagerNavigateButton* close = tabs.GetNavigateButton(CTKPTabManager::kButtonClose);
    close->SetShowMode(CTKPTabManagerNavigateButton::kShowAlways);
    close->SetTooltip(L"Close");
    tabs.Reposition();
    TOOLINFOW info = {};
    // A navigate button reports 2, not the item code 1, and its own text, which the caller frees.
    EXPECT_EQ(2, tabs.OnToolHitTest(close->GetRect().CenterPoint(), &info));
    EXPECT_STREQ(L"Close", info.lpszText);
    ::free(info.lpszText);
}

// The icon band runs along the top of the icon; turned a quarter it runs down its left side.
TEST(TabManagerIcons, SquareIconsTurnInVerticalRowsWhenAsked)
{
    for (BOOL rotate : {FALSE, TRUE}) {
        // A 60 by 200 control with left tabs, built once per rotate setting.
        TabTestManager tabs(CRect(0, 0, 60, 200));
        CTKPTabPaintManager* pm = tabs.GetPaintManager();
        pm->SetPosition(CTKPTabManager::kPositionLeft);
        pm->GetOptions().rotateIcons = rotate;
        tabs.AddTabs({L"a"}, 0);
        testsupport::DibCanvas canvas(60, 200);
        tabs.DrawControl(&canvas.Dc(), CRect(0, 0, 60, 200));
        // Exactly one icon is drawn, so the band found below belongs to it.
        ASSERT_EQ(1u, tabs.drawnIcons.size());
        CRect band;
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                // The bounding box of all band-coloured pixels measures the drawn band.
                if (canvas.Pixel(x, y) == TabTestManager::kIconBand)
                    band.UnionRect(&band, CRect(x, y, x + 1, y + 1));
            }
        }
        if (rotate)
            EXPECT_EQ(CSize(TabTestManager::kIconBandHeight, 16), band.Size());
        else
            EXPECT_EQ(CSize(16, TabTestManager::kIconBandHeight), band.Size());
    }
}

} // namespace

namespace {

TEST(TabManagerMouse, HotTrackingFollowsTheMouseUnlessLocked)
{
    struct LockableTabs : TabTestManager {
        // Overridden so the test can lock the mouse while keeping the rest of TabTestManager.
        BOOL IsMouseLocked() const override { return locked; }
        BOOL locked = FALSE;
    } tabs;
    tabs.GetPaintManager()->GetOptions().fixedTabLength = 50;
    tabs.GetPaintManager()->SetLayout(CTKPTabPaintManager::kLayoutFixed);
    tabs.AddTabs({L"a", L"b"});
    const CPoint overSecond = tabs.GetItem(1)->GetRect().CenterPoint();

    tabs.PerformMouseMove(nullptr, overSecond);
    // Hot tracking is off by default, so a move leaves no highlight.
    EXPECT_EQ(nullptr, tabs.GetHighlightedItem());   // hot tracking is off by default

    tabs.GetPaintManager()->GetOptions().hotTracking = TRUE;
    const int redraws = tabs.redraws;
    tabs.PerformMouseMove(nullptr, overSecond);
    EXPECT_EQ(tabs.GetItem(1), tabs.GetHighlightedItem());
    // Changing the highlight must redraw.
    EXPECT_GT(tabs.redraws, redraws);
    // A point outside every tab clears the highlight.
    tabs.PerformMouseMove(nullptr, CPoint(-1, -1));
    EXPECT_EQ(nullptr, tabs.GetHighlightedItem());

    tabs.PerformMouseMove(nullptr, overSecond);
    tabs.locked = TRUE;
    // While the mouse is locked a move drops the highlight, even over a tab.
    tabs.PerformMouseMove(nullptr, overSecond);
    EXPECT_EQ(nullptr, tabs.GetHighlightedItem());
    // A locked mouse also gets no tooltip.
    EXPECT_EQ(-1, tabs.OnToolHitTest(overSecond, nullptr));
}

// A control narrower than its margins, or without height, still lays out in every layout.
TEST(TabManagerLayout, DegenerateControlsLayOutWithoutFailing)
{
    // An empty control, one smaller than the margins, and an inverted rectangle (left past right).
    static const CRect kControls[] = {CRect(0, 0, 0, 0), CRect(0, 0, 5, 5), CRect(10, 10, 4, 4)};
    for (const CRect& control : kControls) {
        // Walks every layout from natural to rotated.
        for (int layout = CTKPTabPaintManager::kLayoutNatural; layout <= CTKPTabPaintManager::kLayoutRotated;
             ++layout) {
            for (int position = 0; position < 4; ++position) {
                TabTestManager tabs(control);
                CTKPTabPaintManager* pm = tabs.GetPaintManager();
                pm->GetOptions().pathEllipsis = TRUE;
                pm->SetPosition(position);
                pm->SetLayout(layout);
                tabs.AddTabs({L"First", L"Second", L"Third"}, 0);
                tabs.SetSelectedItem(tabs.GetItem(2));
                testsupport::DibCanvas canvas(20, 20);
                // The canvas is only 20 by 20 while the control rectangle may be larger or
                // inverted; drawing must still complete.
                tabs.DrawControl(&canvas.Dc(), control);
                // Even here the scroll offset never turns positive and no tab length goes
                // negative.
                EXPECT_LE(tabs.GetScrollOffset(), 0);
                for (int i = 0; i < 3; ++i)
                    EXPECT_GE(tabs.GetItem(i)->GetLength(), 0) << layout << " " << position;
            }
        }
    }
}

} // namespace
