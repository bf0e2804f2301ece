/*
 * Drives a task panel through layout, scrolling, expanding, behaviour, hosted-window and theme
 * scenarios, and checks the resulting rectangles, scroll state, notifications and paint-manager
 * choices. Most tests use a fixture that owns the panel, a notification recorder and group and
 * item pointers that FillPanel fills in, so a test calls FillPanel before it reads those pointers.
 * Expected positions are read back through the paint manager's margin and spacing queries, so they
 * follow whichever theme is installed. Animation tests either send the animation timer message by
 * hand or pump real messages until a condition holds, with a 3000 ms bound.
 */
#include "TaskPanelTestSupport.h"
#include "CTKPTaskPanelThemes.h"
#include "MessageRecorder.h"
#include "ScreenCapture.h"

using namespace taskpaneltest;
using namespace TKPTaskPanelPaintThemes;

namespace {

class LayoutFixture : public PanelFixture {};

TEST_F(LayoutFixture, EmptyPanelHasMarginsOnlyAndNoScrollBar)
{
    // A layout of a panel with no groups leaves only the top and bottom margins as content, which
    // is shorter than the client area, so neither the bar nor the WS_VSCROLL style may appear.
    panel->RepositionPanel(FALSE);
    const CRect margins = panel->GetPaintManager()->GetPanelMargins(panel.get());
    EXPECT_EQ(margins.top + margins.bottom, panel->GetContentHeight());
    EXPECT_FALSE(panel->IsScrollBarShown());
    EXPECT_FALSE(panel->GetStyle() & WS_VSCROLL);
}

// Checks the vertical stack: the first group starts at the top margin and spans from the left
// margin to kWidth less the right margin, the second starts one group spacing below the first, and
// the content height ends one bottom margin below the last group.
TEST_F(LayoutFixture, GroupsStackWithSpacingAndMargins)
{
    FillPanel();
    CTKPTaskPanelPaintManager* paint = panel->GetPaintManager();
    const CRect margins = paint->GetPanelMargins(panel.get());
    EXPECT_EQ(margins.top, tasks->GetTargetRect().top);
    EXPECT_EQ(margins.left, tasks->GetTargetRect().left);
    EXPECT_EQ(kWidth - margins.right, tasks->GetTargetRect().right);
    EXPECT_EQ(tasks->GetTargetRect().bottom + paint->GetGroupSpacing(panel.get()), details->GetTargetRect().top);
    EXPECT_EQ(details->GetTargetRect().bottom + margins.bottom, panel->GetContentHeight());
    // A group's target height is the sum of its caption and client heights, with nothing between
    // them.
    EXPECT_EQ(tasks->GetCaptionHeight() + tasks->GetClientHeight(), tasks->GetTargetRect().Height());
    // Items follow each other inside the client area.
    EXPECT_LT(link1->GetItemRect().bottom, link2->GetItemRect().top + 1);
}

TEST_F(LayoutFixture, ScrollBarShownExactlyWhenContentIsTaller)
{
    FillPanel();
    EXPECT_FALSE(panel->IsScrollBarShown());
    // Twenty-five long text lines push the content past kHeight, which the ASSERT confirms before
    // the bar is checked.
    for (int i = 0; i < 25; ++i)
        details->AddTextItem(L"A line of text that is long enough");
    ASSERT_GT(panel->GetContentHeight(), kHeight);
    EXPECT_TRUE(panel->IsScrollBarShown());
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ::GetScrollInfo(panel->m_hWnd, SB_VERT, &info);
    CRect client;
    panel->GetClientRect(&client);
    // The range runs from 0 to content height minus one and the page equals the client height, so
    // the largest position the bar reaches is content height less client height.
    EXPECT_EQ(0, info.nMin);
    EXPECT_EQ(panel->GetContentHeight() - 1, info.nMax);
    EXPECT_EQ(static_cast<UINT>(client.Height()), info.nPage);
    // Removing every item of the second group shrinks the content below the client height again,
    // so the bar hides and the offset drops back to 0.
    details->GetItems()->RemoveAll(TRUE);
    EXPECT_FALSE(panel->IsScrollBarShown());
    EXPECT_EQ(0, panel->GetScrollOffset());
}

// A new range of the scroll bar is drawn in the panel's next paint, with the rest of its frame,
// not at once as well: the main frame fills its shown panel at start-up, and the bar drawn then
// was drawn again by the panel's first paint. A layout that leaves the range alone leaves the
// bar alone. Once painted, the screen shows the bar of the new range.
TEST_F(LayoutFixture, NewScrollRangeIsDrawnInTheNextPaint)
{
    FillPanel();
    for (int i = 0; i < 25; ++i)
        details->AddTextItem(L"A line of text that is long enough");
    ASSERT_TRUE(panel->IsScrollBarShown());
    // Flushes the paints left over from setup so that each case's recorder sees only the frames
    // its own layout causes.
    testsupport::PumpMessages();
    // Each case gives the lines to add and the WM_NCPAINT count expected after pumping; adding
    // nothing keeps the range, so no frame paint is expected.
    struct Case { const char* name; int lines; int frames; } cases[] = {
        {"ten more lines", 10, 1},
        {"no more lines", 0, 0},
        {"one more line", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is rebuilt per case and keeps only WM_NCPAINT, so counts from one case do
        // not leak into the next.
        testsupport::MessageRecorder recorder(panel->m_hWnd, nullptr);
        recorder.RecordOnly({WM_NCPAINT});
        // With redraw locked the added lines produce a single layout on unlock, so each case
        // causes at most one range change.
        panel->SetLockRedraw(TRUE);
        for (int i = 0; i < c.lines; ++i)
            details->AddTextItem(L"Another line");
        panel->SetLockRedraw(FALSE);
        // Nothing is recorded before pumping: the frame is painted only when the posted paint
        // arrives.
        EXPECT_TRUE(recorder.Messages().empty()) << "the frame is drawn at once";
        testsupport::PumpMessages();
        EXPECT_EQ(c.frames, static_cast<int>(recorder.Messages().size()));
        SCROLLINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        ::GetScrollInfo(panel->m_hWnd, SB_VERT, &info);
        // After each case the range maximum still tracks the content height, including the case
        // that changed nothing.
        EXPECT_EQ(panel->GetContentHeight() - 1, info.nMax);
    }
    SCROLLBARINFO bar = {};
    bar.cbSize = sizeof(bar);
    ASSERT_TRUE(::GetScrollBarInfo(panel->m_hWnd, OBJID_VSCROLL, &bar));
    CRect window;
    panel->GetWindowRect(&window);
    testsupport::DibCanvas screen(window.Width(), window.Height());
    ASSERT_TRUE(testsupport::GrabSettledScreen(screen, window));
    // The bar drawn again from scratch looks the same: the screen showed the new range already.
    ::RedrawWindow(panel->m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    testsupport::DibCanvas redrawn(window.Width(), window.Height());
    ASSERT_TRUE(testsupport::GrabSettledScreen(redrawn, window));
    int differing = 0;
    // The bar's rectangle is in screen coordinates; subtracting the window's top-left turns it
    // into coordinates of the captured canvases.
    for (int y = bar.rcScrollBar.top - window.top; y < bar.rcScrollBar.bottom - window.top; ++y)
        for (int x = bar.rcScrollBar.left - window.left; x < bar.rcScrollBar.right - window.left; ++x)
            differing += screen.Pixel(x, y) != redrawn.Pixel(x, y);
    EXPECT_EQ(0, differing) << "the bar on screen is not the bar of the new range";
}

TEST_F(LayoutFixture, ScrollCodesStayWithinRange)
{
    FillPanel();
    for (int i = 0; i < 25; ++i)
        details->AddTextItem(L"A line of text that is long enough");
    // The largest reachable offset; the ASSERT makes sure the content is tall enough for the cases
    // below to mean something.
    const int limit = panel->GetScrollLimit(SB_VERT);
    ASSERT_GT(limit, 0);
    CRect client;
    panel->GetClientRect(&client);
    // Each case sets a start offset, sends one scroll code and expects the clamped result: a line
    // step is 6 pixels, a page is the client height clamped to the limit, and moving up from 0 or
    // down from the limit stays put.
    const struct {
        UINT code;
        int start;
        int expected;
    } cases[] = {
        {SB_LINEUP, 0, 0},           {SB_LINEDOWN, 0, 6},
        {SB_LINEDOWN, limit, limit}, {SB_PAGEDOWN, 0, std::min(limit, static_cast<int>(client.Height()))},
        {SB_PAGEUP, 10, 0},          {SB_BOTTOM, 0, limit},
        {SB_TOP, limit, 0},
    };
    for (const auto& c : cases) {
        panel->SetScrollOffset(c.start);
        panel->SendMessage(WM_VSCROLL, MAKEWPARAM(c.code, 0), 0);
        EXPECT_EQ(c.expected, panel->GetScrollOffset()) << "code " << c.code << " from " << c.start;
    }
}

TEST_F(LayoutFixture, WheelScrollsTenPixelsPerNotch)
{
    FillPanel();
    for (int i = 0; i < 25; ++i)
        details->AddTextItem(L"A line of text that is long enough");
    panel->SetScrollOffset(50);
    // The wheel delta sits in the high word of wParam; one notch down (negative delta) moves the
    // offset 10 pixels down, 50 to 60, and two notches up move it 20 back, 60 to 40.
    panel->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(10, 10));
    EXPECT_EQ(60, panel->GetScrollOffset());
    panel->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 2 * WHEEL_DELTA), MAKELPARAM(10, 10));
    EXPECT_EQ(40, panel->GetScrollOffset());
    // Hit tests follow the scroll offset.
    EXPECT_EQ(link3, panel->HitTestItem(Centre(link3)));
}

// Forces an images-only grid and sizes the group so that exactly two cells fit in a row.
TEST_F(LayoutFixture, ImagesOnlyLayoutMakesAGrid)
{
    panel->SetAnimation(tkpAnimationOff);
    CTKPTaskPanelGroup* group = panel->AddPanelGroup(kIdTasks);
    group->SetItemLayout(tkpItemLayoutImages);
    CTKPTaskPanelPaintManager* paint = panel->GetPaintManager();
    const CRect spacing = paint->m_rcImageLinkSpacing;
    // One cell is the 16-pixel image plus the image link spacing on both sides.
    const int cellWidth = 16 + spacing.left + spacing.right;
    const CRect inner = paint->GetGroupClientMargins(group);
    // Room for 2.5 cells: two columns.
    const CRect margins = paint->GetPanelMargins(panel.get());
    // The right margin is chosen so the group's client width, inner margins excluded, is two and a
    // half cells; integer division of that width by the cell width then gives two columns.
    panel->SetMargins(margins.left, margins.top, kWidth - margins.left - (cellWidth * 5 / 2 + inner.left + inner.right),
                      margins.bottom);
    // Five items in rows of two give rows 0-1, 2-3 and 4, so item 4 starts a third row back in the
    // first column.
    for (int i = 0; i < 5; ++i)
        group->AddLinkItem(kIdCreate);
    EXPECT_EQ(2, group->GetItemsInRow());
    EXPECT_EQ(group->GetAt(0)->GetItemRect().top, group->GetAt(1)->GetItemRect().top);
    EXPECT_LT(group->GetAt(1)->GetItemRect().top, group->GetAt(2)->GetItemRect().top);
    EXPECT_EQ(group->GetAt(4)->GetItemRect().left, group->GetAt(0)->GetItemRect().left);
    // Rows are counted from the vertical distance between the first and last item in item heights;
    // integer division tolerates a gap between rows smaller than one item height.
    const int rows = (group->GetAt(4)->GetItemRect().top - group->GetAt(0)->GetItemRect().top) /
                         group->GetAt(0)->GetItemRect().Height() +
                     1;
    EXPECT_EQ(3, rows);
}

TEST_F(LayoutFixture, MultiColumnPlacesItemsInCellsOfItemWidth)
{
    panel->SetAnimation(tkpAnimationOff);
    panel->SetMultiColumn(TRUE);
    CTKPTaskPanelGroup* group = panel->AddPanelGroup(kIdTasks);
    for (int i = 0; i < 3; ++i)
        group->AddLinkItem(kIdDelete);
    const CRect inner = panel->GetPaintManager()->GetGroupClientMargins(group);
    // The width left for items inside the group's inner margins, which the multi-column layout
    // divides into columns of GetColumnWidth.
    const int content = group->GetTargetRect().Width() - inner.left - inner.right;
    ASSERT_GE(content / panel->GetColumnWidth(), 1);
    // The items per row are that width divided by the column width, but never fewer than one.
    EXPECT_EQ(std::max(1, content / panel->GetColumnWidth()), group->GetItemsInRow());
    EXPECT_EQ(inner.left, group->GetAt(0)->GetItemRect().left);
    // The second item's column is checked only when the row holds more than one item.
    if (group->GetItemsInRow() > 1) {
        EXPECT_EQ(inner.left + panel->GetColumnWidth(), group->GetAt(1)->GetItemRect().left);
    }
}

// ---- expanding and animation ----

TEST_F(LayoutFixture, CollapseWithoutAnimationIsImmediateAndStillSendsCode7)
{
    // Clicking the caption's centre toggles the group; with animation off the change must be
    // complete when Click returns.
    FillPanel();
    const CPoint linkPoint = Centre(link1);
    ASSERT_EQ(link1, panel->HitTestItem(linkPoint));
    recorder.Clear();
    Click(Centre(tasks));
    const std::vector<WPARAM> expected = {TKPTPN_GROUPEXPANDING, TKPTPN_GROUPEXPANDED};
    std::vector<WPARAM> codes;
    // Only the expanding and expanded codes are kept, so other notifications sent by the click do
    // not break the ordered comparison.
    for (WPARAM code : recorder.Codes())
        if (code == TKPTPN_GROUPEXPANDING || code == TKPTPN_GROUPEXPANDED)
            codes.push_back(code);
    EXPECT_EQ(expected, codes);
    EXPECT_FALSE(tasks->IsExpanded());
    // With animation off the current rectangle already equals the target, whose height is now the
    // caption alone, so the point that hit link1 before no longer does.
    EXPECT_TRUE(tasks->GetCurrentRect().EqualRect(tasks->GetTargetRect()));
    EXPECT_EQ(tasks->GetCaptionHeight(), tasks->GetTargetRect().Height());
    EXPECT_NE(link1, panel->HitTestItem(linkPoint));
}

TEST_F(LayoutFixture, AnimatedExpandArrivesWithinTenTicksAndSendsCode7Once)
{
    FillPanel();
    // The group starts collapsed so that the click expands it with animation on.
    tasks->SetExpanded(FALSE);
    panel->SetAnimation(tkpAnimationOn);
    recorder.Clear();
    Click(Centre(tasks));
    ASSERT_TRUE(tasks->IsExpanding());
    EXPECT_FALSE(tasks->GetCurrentRect().EqualRect(tasks->GetTargetRect()));
    // Drive the animation timer by hand: at most ten steps, each moving at least one pixel.
    int ticks = 0;
    int lastBottom = tasks->GetCurrentRect().bottom;
    // The loop is capped at 20 ticks so that an animation that never arrives fails the checks
    // instead of looping forever; each tick must grow the bottom by at least one pixel.
    while (!tasks->GetCurrentRect().EqualRect(tasks->GetTargetRect()) && ticks < 20) {
        panel->SendMessage(WM_TIMER, CTKPTaskPanel::kAnimationTimer, 0);
        ++ticks;
        EXPECT_GT(tasks->GetCurrentRect().bottom, lastBottom);
        lastBottom = tasks->GetCurrentRect().bottom;
    }
    // Arrival must take no more than kAnimationSteps ticks.
    EXPECT_LE(ticks, CTKPTaskPanel::kAnimationSteps);
    EXPECT_EQ(1, recorder.Count(TKPTPN_GROUPEXPANDED));
    EXPECT_FALSE(tasks->IsExpanding());
    // A stray timer tick after arrival must not repeat the expanded notification.
    panel->SendMessage(WM_TIMER, CTKPTaskPanel::kAnimationTimer, 0);
    EXPECT_EQ(1, recorder.Count(TKPTPN_GROUPEXPANDED));
}

TEST_F(LayoutFixture, AnimationFollowsTheRealTimer)
{
    FillPanel();
    panel->SetAnimation(tkpAnimationOn);
    // The second group starts expanded, so this click collapses it, driven by the panel's own
    // timer through message pumping.
    Click(Centre(details));
    EXPECT_TRUE(testsupport::PumpUntil([&] { return recorder.Count(TKPTPN_GROUPEXPANDED) == 1; }, 3000));
    EXPECT_FALSE(details->IsExpanded());
    EXPECT_TRUE(details->GetCurrentRect().EqualRect(details->GetTargetRect()));
}

TEST_F(LayoutFixture, ExpansionUndoneBeforeItMovedStillFinishes)
{
    FillPanel();
    panel->SetAnimation(tkpAnimationOn);
    // Collapsing and re-expanding before any tick returns the group to where it started; no
    // animation may be left running, and one expanded notification has already been sent.
    details->SetExpanded(FALSE);
    details->SetExpanded(TRUE); // back where it started before any tick
    EXPECT_FALSE(details->IsExpanding());
    EXPECT_EQ(1, recorder.Count(TKPTPN_GROUPEXPANDED));
}

TEST_F(LayoutFixture, AnimationModeTable)
{
    BOOL system = FALSE;
    ::SystemParametersInfoW(SPI_GETMENUANIMATION, 0, &system, 0);
    const struct {
        int mode;
        BOOL enabled;
    } cases[] = {{tkpAnimationOn, TRUE}, {tkpAnimationOff, FALSE}, {tkpAnimationSystem, system}, {7, system}};
    for (const auto& c : cases) {
        panel->SetAnimation(c.mode);
        EXPECT_EQ(c.enabled, panel->IsAnimationEnabled()) << c.mode;
    }
}

// ---- behaviours ----

TEST_F(LayoutFixture, ExplorerBehaviourVetoKeepsTheGroupOpen)
{
    FillPanel();
    // The recorder answers every expanding notification with a refusal, so the click must leave
    // the group open and send no expanded notification.
    recorder.answers[TKPTPN_GROUPEXPANDING] = TKP_NOTIFY_REFUSE;
    Click(Centre(tasks));
    EXPECT_TRUE(tasks->IsExpanded());
    EXPECT_EQ(0, recorder.Count(TKPTPN_GROUPEXPANDED));
    EXPECT_EQ(static_cast<WPARAM>(TKPTPN_GROUPEXPANDING), recorder.notes.back().code);
}

TEST_F(LayoutFixture, ListBehaviourKeepsExactlyOneOpenGroup)
{
    FillPanel();
    panel->SetBehaviour(tkpBehaviourList);
    // Collects the group and direction of each expanding notification so the test can see who was
    // asked.
    std::vector<std::pair<CTKPTaskPanelGroup*, BOOL>> asked;
    // The lParam of an expanding notification points to a TKP_TASKPANEL_GROUPEXPANDING record.
    recorder.action = [&](WPARAM code, LPARAM lParam) {
        if (code == TKPTPN_GROUPEXPANDING) {
            auto* record = reinterpret_cast<TKP_TASKPANEL_GROUPEXPANDING*>(lParam);
            asked.push_back({record->pGroup, record->bExpanding});
        }
    };
    // In list behaviour expanding one group makes it the active group and collapses the other.
    tasks->SetExpanded(TRUE);
    ASSERT_EQ(tasks, panel->GetActiveGroup());
    EXPECT_TRUE(tasks->IsExpanded());
    EXPECT_FALSE(details->IsExpanded());
    // Collapsing the open group changes nothing and asks nobody.
    asked.clear();
    // Clicking the only open group keeps it open and sends no expanding notification at all.
    Click(Centre(tasks));
    EXPECT_TRUE(tasks->IsExpanded());
    EXPECT_TRUE(asked.empty());
    // Opening another asks for the new one only and closes the first.
    Click(Centre(details));
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(details, asked[0].first);
    EXPECT_TRUE(asked[0].second);
    EXPECT_TRUE(details->IsExpanded());
    EXPECT_FALSE(tasks->IsExpanded());
    // A veto keeps the current one.
    recorder.answers[TKPTPN_GROUPEXPANDING] = TKP_NOTIFY_REFUSE;
    Click(Centre(tasks));
    EXPECT_EQ(details, panel->GetActiveGroup());
}

TEST_F(LayoutFixture, HotTrackDefaultsFollowBehaviour)
{
    // Each behaviour sets its own default hot track style and item layout; a later explicit
    // SetHotTrackStyle overrides the default.
    const struct {
        int behaviour;
        int style;
        int layout;
    } cases[] = {{tkpBehaviourExplorer, tkpHotTrackText, tkpItemLayoutImagesWithText},
                 {tkpBehaviourList, tkpHotTrackImage, tkpItemLayoutImagesWithTextBelow},
                 {tkpBehaviourToolbox, tkpHotTrackItem, tkpItemLayoutImagesWithText}};
    for (const auto& c : cases) {
        panel->SetBehaviour(c.behaviour);
        EXPECT_EQ(c.style, panel->GetHotTrackStyle());
        EXPECT_EQ(c.layout, panel->GetDefaultItemLayout());
    }
    panel->SetHotTrackStyle(tkpHotTrackNone);
    EXPECT_EQ(tkpHotTrackNone, panel->GetHotTrackStyle());
}

TEST_F(LayoutFixture, OpenGroupTakesTheLeftOverHeightAndScrollsItsItems)
{
    panel->SetAnimation(tkpAnimationOff);
    // Toolbox behaviour and theme make the open group fill the height left over, so forty items
    // scroll inside it instead of scrolling the panel.
    panel->SetBehaviour(tkpBehaviourToolbox);
    panel->SetTheme(tkpThemeToolbox);
    CTKPTaskPanelGroup* first = panel->AddPanelGroup(kIdTasks);
    for (int i = 0; i < 40; ++i)
        first->AddLinkItem(kIdDelete);
    CTKPTaskPanelGroup* second = panel->AddPanelGroup(kIdDetails);
    first->SetExpanded(TRUE);
    ASSERT_EQ(first, panel->GetActiveGroup());
    CTKPTaskPanelPaintManager* paint = panel->GetPaintManager();
    const CRect margins = paint->GetPanelMargins(panel.get());
    // The last group's bottom plus its outer bottom margin reaches the panel's bottom margin
    // exactly, so the panel content fits and shows no bar.
    EXPECT_EQ(kHeight - margins.bottom, second->GetTargetRect().bottom + paint->GetGroupOuterMargins(second).bottom);
    EXPECT_FALSE(panel->IsScrollBarShown());
    // The items scroll inside the group with the scroll buttons' state following.
    EXPECT_FALSE(first->IsScrollButtonEnabled(TRUE));
    EXPECT_TRUE(first->IsScrollButtonEnabled(FALSE));
    EXPECT_TRUE(panel->GetScrollButton(FALSE)->bEnabled);
    first->Scroll(+1);
    EXPECT_EQ(1, first->GetOffsetItem());
    EXPECT_TRUE(panel->GetScrollButton(TRUE)->bEnabled);
    // One wheel notch up moves the offset item from 1 back to 0.
    panel->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(10, 10));
    EXPECT_EQ(0, first->GetOffsetItem());
    // Keyboard focus on a far item scrolls it into view.
    panel->SetFocusedItem(first->GetAt(39), TRUE);
    EXPECT_GT(first->GetOffsetItem(), 0);
}

TEST_F(LayoutFixture, AutoHeightItemsShareTheExtraHeight)
{
    panel->SetAnimation(tkpAnimationOff);
    // Auto-height items only share extra height inside an open group that is given height, as list
    // behaviour does here.
    panel->SetBehaviour(tkpBehaviourList);
    CTKPTaskPanelGroup* group = panel->AddPanelGroup(kIdTasks);
    CTKPTaskPanelGroupItem* a = group->AddTextItem(L"a");
    CTKPTaskPanelGroupItem* b = group->AddTextItem(L"b");
    a->SetAutoHeight(TRUE);
    b->SetAutoHeight(TRUE);
    group->SetExpanded(TRUE);
    const int heightA = a->GetItemRect().Height(), heightB = b->GetItemRect().Height();
    EXPECT_GT(heightA + heightB, 100);
    // The first item ends exactly at the second item's top less the bottom value of the second
    // item's outer margins.
    EXPECT_EQ(a->GetItemRect().bottom, b->GetItemRect().top - panel->GetPaintManager()->GetItemOuterMargins(b).bottom);
    // No auto-height item: no share, no division.
    a->SetAutoHeight(FALSE);
    b->SetAutoHeight(FALSE);
    // Without auto-height items the layout must still succeed, and each item falls back to its
    // natural height, under 40 pixels.
    panel->RepositionPanel(FALSE);
    EXPECT_LT(a->GetItemRect().Height(), 40);
}

// ---- hosted windows ----

TEST_F(LayoutFixture, HostedWindowIsPlacedAndForgottenWhenDestroyedFirst)
{
    FillPanel();
    // A 100 by 60 child window of the panel, hosted as an item of the second group.
    HWND chart =
        ::CreateWindowExW(0, L"STATIC", L"chart", WS_CHILD, 0, 0, 100, 60, panel->m_hWnd, nullptr, nullptr, nullptr);
    CTKPTaskPanelGroupItem* item = details->AddControlItem(chart);
    testsupport::PumpMessages();
    EXPECT_TRUE(::IsWindowVisible(chart));
    CRect rect;
    ::GetWindowRect(chart, &rect);
    panel->ScreenToClient(&rect);
    // After layout the window's top lines up with its item's hit-test rectangle and it keeps its
    // own 60-pixel height.
    EXPECT_EQ(item->GetHitTestRect().top, rect.top);
    EXPECT_EQ(60, rect.Height());
    ::DestroyWindow(chart);
    // Layout, animation and printing go on without touching the dead handle.
    details->SetExpanded(FALSE);
    details->SetExpanded(TRUE);
    panel->RepositionPanel(TRUE);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // WM_PRINT into a memory DC with PRF_CHILDREN also asks for the hosted children to be painted.
    panel->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(dc.m_hDC), PRF_CLIENT | PRF_CHILDREN);
    EXPECT_EQ(nullptr, item->GetControlHandle());
}

TEST_F(LayoutFixture, HostedWindowIsHiddenWhileItsGroupAnimates)
{
    FillPanel();
    HWND chart =
        ::CreateWindowExW(0, L"STATIC", L"chart", WS_CHILD, 0, 0, 100, 60, panel->m_hWnd, nullptr, nullptr, nullptr);
    CTKPTaskPanelGroupItem* item = details->AddControlItem(chart);
    // A collapsed group hides its hosted window.
    details->SetExpanded(FALSE);
    EXPECT_FALSE(::IsWindowVisible(chart));
    panel->SetAnimation(tkpAnimationOn);
    details->SetExpanded(TRUE);
    EXPECT_TRUE(details->IsExpanding());
    // After one tick the group is still animating; the window stays hidden and the item shows a
    // preview instead.
    panel->SendMessage(WM_TIMER, CTKPTaskPanel::kAnimationTimer, 0);
    ASSERT_TRUE(details->IsExpanding());
    EXPECT_FALSE(::IsWindowVisible(chart));
    EXPECT_TRUE(item->HasPreview());
    // Once the real timer finishes the expansion the window is shown again and the preview is
    // dropped.
    EXPECT_TRUE(testsupport::PumpUntil([&] { return !details->IsExpanding(); }, 3000));
    EXPECT_TRUE(::IsWindowVisible(chart));
    EXPECT_FALSE(item->HasPreview());
    ::DestroyWindow(chart);
}

// ---- themes ----

TEST(TaskPanelThemes, SetThemeTable)
{
    CTKPTaskPanel panel;
    // Each case gives a theme id, a test on the dynamic type of the installed manager and the id
    // expected back; ids 0 to 12 map one to one, while 13 and -5 fall back to the explorer theme,
    // id 2.
    const struct {
        int id;
        bool (*is)(CTKPTaskPanelPaintManager*);
        int expectedId;
    } cases[] = {
        {0, [](CTKPTaskPanelPaintManager* p) { return typeid(*p) == typeid(CTKPTaskPanelPaintManager); }, 0},
        {1, [](CTKPTaskPanelPaintManager* p) { return typeid(*p) == typeid(CTKPTaskPanelOffice2003Theme); }, 1},
        {2, [](CTKPTaskPanelPaintManager* p) { return typeid(*p) == typeid(CTKPTaskPanelExplorerTheme); }, 2},
        {3, [](CTKPTaskPanelPaintManager* p) { return typeid(*p) == typeid(CTKPTaskPanelPaintManagerPlain); }, 3},
        {4, [](CTKPTaskPanelPaintManager* p) { return typeid(*p) == typeid(CTKPTaskPanelOfficeXPThemePlain); }, 4},
        {5, [](CTKPTaskPanelPaintManager* p) { return typeid(*p) == typeid(CTKPTaskPanelOffice2003ThemePlain); }, 5},
        {6, [](CTKPTaskPanelPaintManager* p) { return typeid(*p) == typeid(CTKPTaskPanelExplorerThemePlain); }, 6},
        {7, [](CTKPTaskPanelPaintManager* p) { return typeid(*p) == typeid(CTKPTaskPanelToolboxTheme); }, 7},
        {8, [](CTKPTaskPanelPaintManager* p) { return typeid(*p) == typeid(CTKPTaskPanelToolboxWhidbeyTheme); }, 8},
        {9, [](CTKPTaskPanelPaintManager* p) { return typeid(*p) == typeid(CTKPTaskPanelListViewTheme); }, 9},
        {10, [](CTKPTaskPanelPaintManager* p) { return typeid(*p) == typeid(CTKPTaskPanelListViewOfficeXPTheme); }, 10},
        {11, [](CTKPTaskPanelPaintManager* p) { return typeid(*p) == typeid(CTKPTaskPanelListViewOffice2003Theme); },
         11},
        {12, [](CTKPTaskPanelPaintManager* p) { return typeid(*p) == typeid(CTKPTaskPanelShortcutBarOffice2003Theme); },
         12},
        {13, [](CTKPTaskPanelPaintManager* p) { return typeid(*p) == typeid(CTKPTaskPanelExplorerTheme); }, 2},
        {-5, [](CTKPTaskPanelPaintManager* p) { return typeid(*p) == typeid(CTKPTaskPanelExplorerTheme); }, 2},
    };
    // A newly constructed panel starts with the explorer theme.
    EXPECT_EQ(tkpThemeExplorer, panel.GetCurrentTheme());
    for (const auto& c : cases) {
        panel.SetTheme(c.id);
        EXPECT_TRUE(c.is(panel.GetPaintManager())) << "theme " << c.id;
        EXPECT_EQ(c.expectedId, panel.GetCurrentTheme()) << "theme " << c.id;
    }
    // Installing a manager directly, rather than by id, reports tkpThemeCustom.
    panel.SetPanelPaintManager(new CTKPTaskPanelPaintManagerPlain());
    EXPECT_EQ(tkpThemeCustom, panel.GetCurrentTheme());
}

// Expected constructor values of one theme: caption button style, colour mode, control margins and
// group spacing.
struct FamilyCase {
    int id;
    int button;
    int colourMode;
    CRect margins;
    int spacing;
};

const FamilyCase kFamily[] = {
    {0, 2, 0, CRect(12, 12, 12, 12), 15}, {1, 0, 2, CRect(8, 8, 0, 8), 15},     {2, 1, 2, CRect(12, 12, 12, 12), 15},
    {3, 3, 0, CRect(12, 12, 12, 12), 15}, {4, 0, 1, CRect(12, 12, 12, 12), 15}, {5, 0, 2, CRect(12, 12, 12, 12), 15},
    {6, 1, 2, CRect(12, 12, 12, 12), 15}, {7, 0, 0, CRect(2, 2, 2, 2), 1},      {8, 0, 1, CRect(2, 2, 2, 2), 1},
    {9, 0, 0, CRect(0, 0, 0, 0), 0},      {10, 0, 1, CRect(0, 0, 0, 0), 0},     {11, 0, 2, CRect(0, 0, 0, 0), 0},
    {12, 0, 2, CRect(0, 0, 0, 0), 0},
};

TEST(TaskPanelThemes, FamilyConstructorValues)
{
    for (const FamilyCase& c : kFamily) {
        // The unique_ptr owns the theme that CreateTheme returns; values are read straight after
        // construction, without RefreshMetrics.
        std::unique_ptr<CTKPTaskPanelPaintManager> theme(CTKPTaskPanel::CreateTheme(c.id));
        EXPECT_EQ(c.button, theme->m_eCaptionButton) << c.id;
        EXPECT_EQ(c.colourMode, theme->m_eColorMode) << c.id;
        EXPECT_TRUE(theme->m_rcControlMargins.EqualRect(c.margins)) << c.id;
        EXPECT_EQ(c.spacing, theme->m_nGroupSpacing) << c.id;
    }
}

} // namespace

namespace {

class HostedScrollFixture : public PanelFixture {};

TEST_F(HostedScrollFixture, HostedWindowScrolledOutOfTheOpenGroupIsHidden)
{
    panel->SetAnimation(tkpAnimationOff);
    panel->SetBehaviour(tkpBehaviourToolbox);
    panel->SetTheme(tkpThemeToolbox);
    CTKPTaskPanelGroup* group = panel->AddPanelGroup(kIdTasks);
    // Thirty links placed before the hosted window push it below the visible part of the open
    // group.
    for (int i = 0; i < 30; ++i)
        group->AddLinkItem(kIdDelete);
    HWND chart = ::CreateWindowExW(0, L"STATIC", L"chart", WS_CHILD, 0, 0, 100, 40, panel->m_hWnd, nullptr, nullptr,
                                   nullptr);
    group->AddControlItem(chart);
    panel->AddPanelGroup(kIdDetails);
    group->SetExpanded(TRUE);
    ASSERT_TRUE(group->IsScrollButtonEnabled(FALSE));
    // While the window lies outside the group's visible items it is hidden.
    EXPECT_FALSE(::IsWindowVisible(chart));
    // Scrolling until the down button turns off reaches the last item, which brings the window
    // into view inside the group's client rectangle.
    while (group->IsScrollButtonEnabled(FALSE))
        group->Scroll(+1);
    EXPECT_TRUE(::IsWindowVisible(chart));
    CRect rect;
    ::GetWindowRect(chart, &rect);
    panel->ScreenToClient(&rect);
    EXPECT_LE(rect.bottom, group->GetClientRect().bottom);
    EXPECT_GE(rect.top, group->GetClientRect().top);
    ::DestroyWindow(chart);
}

} // namespace

namespace {

// Counts its own destructions through a counter the test owns, so the test can see when the panel
// deletes it.
class CountedPaintManager : public CTKPTaskPanelPaintManager {
public:
    explicit CountedPaintManager(int* destroyed) : m_destroyed(destroyed) {}
    ~CountedPaintManager() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

// Installing the manager already in use must not delete it; switching to a theme by id deletes it
// exactly once, so the panel owns the installed manager.
TEST_F(PanelFixture, InstallingTheManagerInUseAgainKeepsIt)
{
    int destroyed = 0;
    CountedPaintManager* manager = new CountedPaintManager(&destroyed);
    panel->SetPanelPaintManager(manager);
    FillPanel();
    panel->SetPanelPaintManager(manager);
    EXPECT_EQ(0, destroyed);
    EXPECT_EQ(manager, panel->GetPaintManager());
    panel->SetTheme(tkpThemeExplorer);
    EXPECT_EQ(1, destroyed);
}

} // namespace
