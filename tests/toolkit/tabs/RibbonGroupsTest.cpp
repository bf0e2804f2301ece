#include <gtest/gtest.h>
#include "CTKPRibbonGroups.h"
#include "CTKPRibbonScrollableBar.h"
#include "RibbonTestGroup.h"

namespace {

// A free collection of test groups (no ribbon: every group counts as visible).
class GroupsFixture {
public:
    explicit GroupsFixture(const std::vector<std::vector<int>>& stages)
    {
        for (const std::vector<int>& widths : stages) {
            auto* group = new RibbonTestGroup();
            group->Configure(widths, &log);
            groups->Add(group);
        }
    }
    ~GroupsFixture() { groups->InternalRelease(); }
    GroupsFixture(const GroupsFixture&) = delete;
    GroupsFixture& operator=(const GroupsFixture&) = delete;

    RibbonTestGroup* Group(int index) const { return static_cast<RibbonTestGroup*>(groups->GetAt(index)); }
    std::vector<int> Widths() const
    {
        std::vector<int> widths;
        for (int i = 0; i < groups->GetCount(); ++i)
            widths.push_back(Group(i)->CalcWidth(nullptr));
        return widths;
    }

    RibbonTestGroup::ReduceLog log;
    CTKPRibbonGroups* groups = new CTKPRibbonGroups();
};

TEST(RibbonGroupsTest, TotalWidthAddsTheGapOnlyAfterNonEmptyGroupsBeforeTheLast)
{
    struct Case { std::vector<int> widths; int total; };
    static const Case kCases[] = {
        {{100, 0, 50}, 157},
        {{100, 50}, 157},
        {{0, 100}, 100},
        {{100}, 100},
        {{}, 0},
        {{10, 20, 30}, 74},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.total, CTKPRibbonGroups::TotalWidth(c.widths)) << "groups: " << c.widths.size();
}

TEST(RibbonGroupsTest, GroupsThatFitExactlyAreNotReduced)
{
    GroupsFixture fixture({{100, 80}, {100, 80}});
    std::vector<int> widths = fixture.Widths();
    fixture.groups->Reduce(nullptr, widths, 207);
    EXPECT_TRUE(fixture.log.empty());
    EXPECT_EQ((std::vector<int>{100, 100}), widths);
}

// Three groups narrowing 20 pixels per level: the last group goes first, and after every success
// the search starts again at level 0 from the last group, until the total is strictly smaller.
TEST(RibbonGroupsTest, ReductionStartsAtTheLastGroupAndRestartsAfterEachStep)
{
    struct Case { int available; RibbonTestGroup::ReduceLog order; std::vector<int> widths; };
    const std::vector<Case> cases = {
        // total 464: one step of the last group is enough (444 < 450).
        {450, {{2, 0}}, {150, 150, 130}},
        // Exactly 444 after one step is not enough: reduction goes on to strictly below.
        {444, {{2, 0}, {1, 0}}, {150, 130, 130}},
        {400, {{2, 0}, {1, 0}, {0, 0}, {2, 1}}, {130, 130, 110}},
        {350, {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}, {0, 1}}, {110, 110, 110}},
    };
    for (const Case& c : cases) {
        GroupsFixture fixture({{150, 130, 110, 90}, {150, 130, 110, 90}, {150, 130, 110, 90}});
        std::vector<int> widths = fixture.Widths();
        fixture.groups->Reduce(nullptr, widths, c.available);
        EXPECT_EQ(c.order, fixture.log) << "available " << c.available;
        EXPECT_EQ(c.widths, widths) << "available " << c.available;
        EXPECT_LT(CTKPRibbonGroups::TotalWidth(widths), c.available);
    }
}

TEST(RibbonGroupsTest, GroupsThatCannotNarrowStayAsTheyAre)
{
    GroupsFixture fixture({{150, 130}, {150}});
    std::vector<int> widths = fixture.Widths();
    fixture.groups->Reduce(nullptr, widths, 100);
    EXPECT_EQ((RibbonTestGroup::ReduceLog{{0, 0}}), fixture.log);
    EXPECT_EQ((std::vector<int>{130, 150}), widths);
}

// A group body that answers "narrower" without changing its width must not hang the layout.
TEST(RibbonGroupsTest, ReductionEndsWhenAGroupClaimsToNarrowButDoesNot)
{
    GroupsFixture fixture({{150}, {150}});
    fixture.Group(1)->claimsWithoutNarrowing = TRUE;
    std::vector<int> widths = fixture.Widths();
    fixture.groups->Reduce(nullptr, widths, 100);
    EXPECT_EQ((std::vector<int>{150, 150}), widths);
}

TEST(RibbonGroupsTest, RepositionPlacesGroupsSevenApartAndClampsTheOffset)
{
    struct Case { int width; int requested; int offset; };
    // Groups 150 + 150 + 150 with gaps: needed 464; margins 4 and 6 leave width - 10.
    static const Case kCases[] = {
        {474, 50, 0},     // everything fits: offset 0 whatever was asked
        {300, -20, 0},    // below 0 is clamped
        {300, 80, 80},
        {300, 500, 174},  // at most needed - available (464 - 290)
    };
    for (const Case& c : kCases) {
        GroupsFixture fixture({{150}, {150}, {150}});
        CTKPRibbonScrollableBar scrollable;
        scrollable.SetScrollOffset(c.requested);
        fixture.groups->RepositionGroups(nullptr, c.width, CRect(4, 3, 6, 3), &scrollable);
        EXPECT_EQ(c.offset, fixture.groups->GetScrollOffset()) << "width " << c.width;
        EXPECT_EQ(c.offset, scrollable.GetRequestedScrollOffset());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(4 - c.offset + i * 157, fixture.Group(i)->GetRect().left) << "group " << i;
        EXPECT_EQ(3, fixture.Group(0)->GetRect().top);
    }
}

TEST(RibbonGroupsTest, ColumnsAreCentredWithEqualGaps)
{
    RibbonTestGroup group;
    group.SetControlsCentering(TRUE);
    for (int i = 0; i < 3; ++i) {
        CTKPRibbonGroup::LayoutItem item;
        item.rect = CRect(0, i * 20, 40, i * 20 + 20);
        group.GetLayoutItems().push_back(item);
    }
    CTKPRibbonGroup::LayoutItem second;
    second.rect = CRect(50, 0, 90, 80);   // a column already as tall as the height keeps its place
    group.GetLayoutItems().push_back(second);
    // groups height 107 and caption 17: H = 100, the centring height 100 - 17 - 3 = 80.
    group.PlaceItems(90, 10, 5, 107, 17);
    const auto& items = group.GetLayoutItems();
    EXPECT_EQ(5 + 2 + 5, items[0].placed.top);
    EXPECT_EQ(5 + 2 + 30, items[1].placed.top);
    EXPECT_EQ(5 + 2 + 55, items[2].placed.top);
    EXPECT_EQ(5 + 2, items[3].placed.top);
    EXPECT_EQ(10 + 2, items[0].placed.left);
    EXPECT_EQ(CRect(10, 5, 100, 88), items[0].client);
    EXPECT_EQ(CRect(10, 5, 105, 105), group.GetRect());
}

TEST(RibbonGroupsTest, WithoutCentringItemsOnlyMove)
{
    RibbonTestGroup group;
    group.SetControlsCentering(TRUE);
    group.SetNoCentering(TRUE);
    CTKPRibbonGroup::LayoutItem item;
    item.rect = CRect(0, 0, 40, 20);
    group.GetLayoutItems().push_back(item);
    group.PlaceItems(40, 10, 5, 107, 17);
    group.PlaceItems(40, 10, 5, 107, 17);   // a second pass does not move further
    EXPECT_EQ(CRect(12, 7, 52, 27), group.GetLayoutItems()[0].placed);
}

TEST(RibbonGroupsTest, ExposingAControlScrollsByItsOverhang)
{
    struct Case { CRect control; int offset; int expected; };
    const CRect groups(0, 50, 400, 150);
    static const Case kCases[] = {
        {CRect(5, 60, 40, 80), 100, 93},      // left of 12: by left - 12
        {CRect(2, 60, 40, 80), 5, 0},         // not below 0
        {CRect(380, 60, 420, 80), 0, 32},     // right edge past the area: by right - area right + 12
        {CRect(100, 60, 140, 80), 40, 40},    // visible: unchanged
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.expected, CTKPRibbonScrollableBar::ExposedScrollOffset(c.control, groups, c.offset));
}

TEST(RibbonGroupsTest, CopyMakesGroupsOfTheSameClassInOrder)
{
    GroupsFixture fixture({{150}, {120}});
    fixture.Group(0)->SetCaption(L"Clipboard");
    fixture.Group(1)->SetID(7);
    CTKPRibbonGroups* copy = new CTKPRibbonGroups();
    copy->Copy(fixture.groups);
    ASSERT_EQ(2, copy->GetCount());
    EXPECT_TRUE(copy->GetAt(0)->IsKindOf(RUNTIME_CLASS(RibbonTestGroup)));
    EXPECT_EQ(CString(L"Clipboard"), copy->GetAt(0)->GetCaption());
    EXPECT_EQ(7, copy->GetAt(1)->GetID());
    EXPECT_EQ(1, copy->GetAt(1)->GetIndex());
    EXPECT_EQ(copy, copy->GetAt(1)->GetGroups());
    copy->InternalRelease();
}

}  // namespace
