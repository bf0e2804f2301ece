#include <gtest/gtest.h>
#include "CTKPCommandBar.h"
#include "CTKPControls.h"
#include "CTKPImageManager.h"
#include "IconImageHandle.h"
#include "CTKPPopupBar.h"
#include "ModelFixtures.h"
#include <vector>

namespace {

const int kHeight = 22;
const int kSep = LayoutPaintManager::kSeparator;

struct Item {
    int width;
    BOOL group = FALSE;
    DWORD flags = 0;
    int height = kHeight;
};

// A free collection of fixed-size controls whose separators come from the layout paint manager.
class LayoutFixture {
public:
    explicit LayoutFixture(std::initializer_list<Item> items)
    {
        m_controls.SetCommandBars(&m_bars);
        for (const Item& item : items) {
            CTKPControl* control = m_controls.AddControl(new SizedControl(CSize(item.width, item.height)), 0);
            control->SetBeginGroup(item.group);
            control->SetFlags(item.flags);
        }
    }
    CSize Layout(int length, DWORD mode, CRect margins = CRect(0, 0, 0, 0))
    {
        return m_controls.CalcDynamicSize(nullptr, length, mode | tkpLayoutCommit, margins);
    }
    CRect Rect(int index) const { return m_controls.GetControlAt(index)->GetRect(); }
    CTKPControl* At(int index) const { return m_controls.GetControlAt(index); }

    ModelCommandBars m_bars;
    CTKPControls m_controls;
};

TEST(ControlsLayoutTest, EmptyBarIs23By22PlusMargins)
{
    struct Case { CRect margins; int minimum; DWORD mode; CSize expected; } cases[] = {
        {CRect(0, 0, 0, 0), 0, 0, CSize(23, 22)},
        {CRect(2, 3, 4, 5), 0, 0, CSize(29, 30)},
        {CRect(2, 3, 4, 5), 50, tkpLayoutHorzDock, CSize(50, 30)},
        {CRect(2, 3, 4, 5), 50, tkpLayoutVertDock, CSize(29, 50)},
    };
    for (const Case& c : cases) {
        LayoutFixture bar({{40}});
        bar.At(0)->SetVisible(FALSE);  // hidden controls do not count
        EXPECT_EQ(c.expected, bar.m_controls.CalcDynamicSize(nullptr, 200, c.mode, c.margins, c.minimum));
    }
}

TEST(ControlsLayoutTest, WrapsAtTheNearestGroupStart)
{
    struct Case { std::vector<Item> items; int length; std::vector<BOOL> wraps; CSize size; } cases[] = {
        // A B | C D at 80: C begins a group, the row breaks there (and adds the separator height).
        {{{30}, {30}, {30, TRUE}, {30}}, 80, {FALSE, FALSE, TRUE, FALSE}, CSize(80, 2 * kHeight + kSep)},
        // No group start in the row: it breaks at the control that does not fit.
        {{{30}, {30}, {30}, {30}}, 80, {FALSE, FALSE, TRUE, FALSE}, CSize(80, 2 * kHeight)},
        // The group start before the overflow wins over the overflowing control.
        {{{30}, {30, TRUE}, {30}}, 80, {FALSE, TRUE, FALSE}, CSize(80, 2 * kHeight + kSep)},
        // A forced row break (menu break) always starts a row; it is no overflow, so the bar
        // keeps its own width.
        {{{30}, {30, FALSE, tkpFlagWrapRow}}, 200, {FALSE, TRUE}, CSize(30, 2 * kHeight)},
        // A single control wider than the length has nothing to break at.
        {{{300}}, 80, {FALSE}, CSize(300, kHeight)},
    };
    for (size_t n = 0; n < sizeof(cases) / sizeof(cases[0]); ++n) {
        const Case& c = cases[n];
        LayoutFixture bar({});
        for (const Item& item : c.items) {
            CTKPControl* control = bar.m_controls.AddControl(new SizedControl(CSize(item.width, item.height)), 0);
            control->SetBeginGroup(item.group);
            control->SetFlags(item.flags);
        }
        EXPECT_EQ(c.size, bar.Layout(c.length, tkpLayoutHorzDock)) << n;
        for (size_t i = 0; i < c.wraps.size(); ++i)
            EXPECT_EQ(c.wraps[i], bar.At(static_cast<int>(i))->GetWrap()) << n << ":" << i;
    }
}

TEST(ControlsLayoutTest, PlacesRowsBelowTheTallestControl)
{
    LayoutFixture bar({{30, FALSE, 0, 30}, {30}, {30, TRUE}});
    bar.Layout(70, tkpLayoutHorzDock);
    EXPECT_EQ(CRect(0, 0, 30, 30), bar.Rect(0));
    EXPECT_EQ(CRect(30, 4, 60, 26), bar.Rect(1));           // centred in the 30-pixel band
    EXPECT_EQ(CRect(30, 0, 60, 30), bar.At(1)->GetRowRect());
    EXPECT_EQ(CRect(0, 30 + kSep, 30, 30 + kSep + kHeight), bar.Rect(2));
}

TEST(ControlsLayoutTest, HideWrapHidesEverythingAfterTheFirstOverflow)
{
    LayoutFixture bar({{30}, {30}, {30}, {10}, {30, FALSE, tkpFlagWrapRow}});
    CSize size = bar.Layout(70, tkpLayoutHorzDock | tkpLayoutHideWrap);
    EXPECT_EQ(CSize(70, 2 * kHeight), size);  // a cut bar takes the full length
    const DWORD expected[] = {0, 0, tkpHideWrap, tkpHideWrap, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(expected[i], bar.At(i)->GetHideFlags()) << i;
    EXPECT_TRUE(bar.Rect(2).IsRectEmpty());
    // Laying out again with room gives the controls back.
    bar.Layout(500, tkpLayoutHorzDock | tkpLayoutHideWrap);
    EXPECT_EQ(0u, bar.At(2)->GetHideFlags());
}

TEST(ControlsLayoutTest, StretchedControlsShareTheRoomLeft)
{
    struct Case { int length; std::vector<CRect> rects; } cases[] = {
        {100, {CRect(0, 0, 20, 22), CRect(20, 0, 60, 22), CRect(60, 0, 100, 22)}},
        {101, {CRect(0, 0, 20, 22), CRect(20, 0, 60, 22), CRect(60, 0, 101, 22)}},  // remainder to the later
    };
    for (const Case& c : cases) {
        LayoutFixture bar({{20}, {20, FALSE, tkpFlagControlStretched}, {20, FALSE, tkpFlagControlStretched}});
        bar.Layout(c.length, tkpLayoutHorzDock | tkpLayoutStretch);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.rects[static_cast<size_t>(i)], bar.Rect(i)) << c.length << ":" << i;
    }
}

TEST(ControlsLayoutTest, RightAlignedControlGoesToTheEndOfTheRow)
{
    LayoutFixture bar({{20}, {20}, {20, FALSE, tkpFlagRightAlign}});
    bar.Layout(100, tkpLayoutHorzDock | tkpLayoutStretch, CRect(2, 2, 2, 2));
    EXPECT_EQ(CRect(2, 2, 22, 24), bar.Rect(0));
    EXPECT_EQ(CRect(78, 2, 98, 24), bar.Rect(2));
}

TEST(ControlsLayoutTest, ShrinkWrapFindsTheNarrowestWidthWithTheSameRows)
{
    // The rows are evened out at the narrowest length that keeps their number; a wrapped bar
    // still takes the full length.
    struct Case { int count; int length; int firstOfSecondRow; CSize expected; } cases[] = {
        {4, 100, 2, CSize(100, 2 * kHeight)},  // 3 + 1 at 100 becomes 2 + 2
        {5, 100, 3, CSize(100, 2 * kHeight)},
        {7, 100, 3, CSize(100, 3 * kHeight)},  // 3 + 3 + 1 stays: 2 per row would need 4 rows
        {3, 100, -1, CSize(90, kHeight)},
        {3, 0, 1, CSize(30, 3 * kHeight)},     // no length to search
        {3, -40, 1, CSize(30, 3 * kHeight)},
    };
    for (const Case& c : cases) {
        LayoutFixture bar({});
        for (int i = 0; i < c.count; ++i)
            bar.m_controls.AddControl(new SizedControl(CSize(30, kHeight)), 0);
        EXPECT_EQ(c.expected, bar.Layout(c.length, 0)) << c.count << "@" << c.length;
        for (int i = 1; i < c.count; ++i)
            EXPECT_EQ(i == c.firstOfSecondRow, bar.At(i)->GetWrap() && i <= c.firstOfSecondRow) << c.count << ":" << i;
    }
}

TEST(ControlsLayoutTest, FloatingBarWithoutWidthIsBalanced)
{
    CTKPCommandBar* owner = new CTKPCommandBar();
    ModelCommandBars bars;
    owner->SetCommandBars(&bars);
    owner->SetPaintManager(new LayoutPaintManager());
    owner->SetMRUWidth(0);
    for (int i = 0; i < 10; ++i)
        owner->GetControls()->AddControl(new SizedControl(CSize(20, 20)), 0);
    CSize size = owner->GetControls()->CalcDynamicSize(nullptr, 0, tkpLayoutFloating | tkpLayoutCommit, CRect());
    EXPECT_EQ(CSize(80, 60), size);
    owner->SetMRUWidth(40);
    EXPECT_EQ(CSize(40, 100), owner->GetControls()->CalcDynamicSize(nullptr, 0, tkpLayoutFloating, CRect()));
    owner->InternalRelease();
}

TEST(ControlsLayoutTest, PopupColumnsBreakAtTheHeightLimit)
{
    ModelCommandBars bars;
    CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(&bars);
    CTKPControls* controls = popup->GetControls();
    controls->AddControl(new SizedControl(CSize(40, kHeight)), 1);
    controls->AddControl(new SizedControl(CSize(60, kHeight)), 2);
    controls->AddControl(new SizedControl(CSize(30, kHeight)), 3);
    controls->GetControlAt(0)->SetHideFlags(tkpHidePopup);  // cleared before measuring
    CSize size = controls->CalcPopupSize(nullptr, 50, 0);
    EXPECT_EQ(CSize(90, 2 * kHeight), size);
    EXPECT_EQ(CRect(0, 0, 60, kHeight), controls->GetControlAt(0)->GetRect());  // takes the column width
    EXPECT_EQ(CRect(0, kHeight, 60, 2 * kHeight), controls->GetControlAt(1)->GetRect());
    EXPECT_EQ(CRect(60, 0, 90, kHeight), controls->GetControlAt(2)->GetRect());
    EXPECT_TRUE(controls->GetControlAt(2)->GetWrap());
    EXPECT_TRUE(popup->IsWrapped());
    popup->InternalRelease();
}

TEST(ControlsLayoutTest, PopupGroupsAndForcedColumnsAndWidthLimit)
{
    RECT workArea = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    ModelCommandBars bars;
    CTKPPopupBar* popup = CTKPPopupBar::CreatePopupBar(&bars);
    CTKPControls* controls = popup->GetControls();
    controls->AddControl(new SizedControl(CSize(5000, kHeight)), 1);
    controls->AddControl(new SizedControl(CSize(40, kHeight)), 2)->SetBeginGroup(TRUE);
    controls->AddControl(new SizedControl(CSize(40, kHeight)), 3)->SetFlags(tkpFlagWrapRow);
    CSize size = controls->CalcPopupSize(nullptr, 1000, 0);
    const int third = workArea.right / 3;
    EXPECT_EQ(third, controls->GetControlAt(0)->GetRect().Width());
    EXPECT_EQ(kHeight + kSep, controls->GetControlAt(1)->GetRect().top);
    EXPECT_EQ(CRect(third, 0, third + 40, kHeight), controls->GetControlAt(2)->GetRect());
    EXPECT_EQ(CSize(third + 40, 2 * kHeight + kSep), size);
    popup->InternalRelease();
}

} // namespace

namespace {

// A control whose size follows its effective style, as a ribbon-like bar measures it.
class StyledControl : public CTKPControl {
public:
    CSize GetSize(CDC*) override
    {
        switch (GetEffectiveStyle()) {
        case tkpButtonIconAboveCaption: return CSize(40, 34);
        case tkpButtonIconAndCaption: return CSize(60, 16);
        default: return CSize(16, 16);
        }
    }
};

TEST(ControlsLayoutTest, StyleReducingBarShrinksRunsOfThree)
{
    const int kLargeIconId = 4200;
    struct Case { bool largeIcons; int length; int style; CSize size; } cases[] = {
        {true, 130, tkpButtonIconAboveCaption, CSize(120, 34)},  // three columns of their own
        {true, 100, tkpButtonIcon, CSize(32, 32)},               // 4 -> 3 is still too wide -> 2
        {false, 130, tkpButtonIconAndCaption, CSize(120, 32)},   // two small ones share a column
        {false, 100, tkpButtonIcon, CSize(32, 32)},
    };
    for (const Case& c : cases) {
        ModelCommandBars bars;
        CTKPImageManager* images = new CTKPImageManager();
        HICON icon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));
        ASSERT_TRUE(images->SetIcon(IconImageHandle(icon, FALSE), kLargeIconId, 32));
        bars.SetImageManager(images);
        CTKPCommandBar* bar = new CTKPCommandBar();
        bar->SetCommandBars(&bars);
        bar->SetFlags(kTKPBarFlagReduceStyles);
        // Buttons 8 high give columns of 8 + 34 pixels: two small controls share one, three do not.
        bar->SetButtonSize(CSize(8, 8));
        for (int i = 0; i < 3; ++i)
            bar->GetControls()->AddControl(new StyledControl(), c.largeIcons ? kLargeIconId : kLargeIconId + 1);
        CSize size = bar->GetControls()->CalcDynamicSize(nullptr, c.length, tkpLayoutCommit, CRect());
        EXPECT_EQ(c.size, size) << c.largeIcons << "@" << c.length;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.style, bar->GetControlAt(i)->GetEffectiveStyle()) << c.largeIcons << "@" << c.length;
        bar->InternalRelease();
    }
}

} // namespace
