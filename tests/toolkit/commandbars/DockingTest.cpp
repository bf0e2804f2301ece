#include <gtest/gtest.h>
#include "CTKPDockBar.h"
#include "CTKPDockContext.h"
#include "CTKPToolBar.h"

#include <vector>

namespace {

TEST(DockContextTest, AdjustRectToPointKeepsTheCursorInside)
{
    const CRect rect(100, 100, 200, 130);
    struct Case { CPoint point; CRect expected; } cases[] = {
        {CPoint(150, 110), rect},                          // inside: unchanged
        {CPoint(80, 110), CRect(80, 100, 180, 130)},       // left of it
        {CPoint(230, 110), CRect(130, 100, 230, 130)},     // right of it
        {CPoint(150, 90), CRect(100, 90, 200, 120)},       // above
        {CPoint(250, 160), CRect(150, 130, 250, 160)},     // below and right
        {CPoint(200, 130), rect},                          // on the corner
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CTKPDockContext::AdjustRectToPoint(rect, c.point)) << c.point.x << "," << c.point.y;
}

TEST(DockContextTest, KeepOnScreenLeavesTenPixelsInTheWorkArea)
{
    const CRect work(0, 0, 800, 600);
    struct Case { CRect rect; CRect expected; } cases[] = {
        {CRect(100, 100, 300, 130), CRect(100, 100, 300, 130)},
        {CRect(100, 595, 300, 625), CRect(100, 590, 300, 620)},      // top beyond bottom - 10
        {CRect(100, -40, 300, 5), CRect(100, -35, 300, 10)},         // bottom above top + 10
        {CRect(795, 100, 995, 130), CRect(790, 100, 990, 130)},      // left beyond right - 10
        {CRect(-300, 100, -5, 130), CRect(-285, 100, 10, 130)},      // right left of left + 10
        {CRect(790, 590, 900, 700), CRect(790, 590, 900, 700)},      // exactly ten pixels in
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CTKPDockContext::KeepOnScreen(c.rect, work));
}

CTKPDockBar::DOCK_INFO Info(int start, int length, int index, int minLength = -1)
{
    CTKPDockBar::DOCK_INFO info;
    info.start = start;
    info.firstStart = start;
    info.length = length;
    info.index = index;
    info.minLength = minLength < 0 ? length : minLength;
    return info;
}

struct Placed {
    int index, start, length;
    bool operator==(const Placed& o) const { return index == o.index && start == o.start && length == o.length; }
};

std::vector<Placed> Arranged(CTKPDockBar::CDockInfoArray row, int length, int* leaving = nullptr)
{
    const int result = CTKPDockBar::ArrangeRow(row, length);
    if (leaving != nullptr)
        *leaving = result;
    std::vector<Placed> out;
    for (const auto& info : row)
        out.push_back({info.index, info.start, info.length});
    return out;
}

TEST(DockBarRowTest, OverlapsArePushedApartInFavourOfTheEarlierBar)
{
    // The later bar (index 2) overlaps the earlier one from the right: it moves right.
    EXPECT_EQ((std::vector<Placed>{{1, 0, 100}, {2, 100, 80}}), Arranged({Info(0, 100, 1), Info(60, 80, 2)}, 500));
    // The later bar lies left and overlaps the earlier one: the later bar gives way to the left.
    EXPECT_EQ((std::vector<Placed>{{2, 20, 80}, {1, 100, 100}}), Arranged({Info(100, 100, 1), Info(50, 80, 2)}, 500));
    // Past the row's end: pushed back left.
    EXPECT_EQ((std::vector<Placed>{{1, 0, 100}, {2, 420, 80}}), Arranged({Info(0, 100, 1), Info(450, 80, 2)}, 500));
}

TEST(DockBarRowTest, SqueezesHidingBarsAndSendsTheLastOneAwayWhenNothingHelps)
{
    // Two bars of 300 in 500: the second can shrink to 150 and takes the rest.
    int leaving = 0;
    EXPECT_EQ((std::vector<Placed>{{1, 0, 300}, {2, 300, 200}}),
              Arranged({Info(0, 300, 1), Info(300, 300, 2, 150)}, 500, &leaving));
    EXPECT_EQ(-1, leaving);
    // Neither can shrink enough: the last bar of the row must leave.
    Arranged({Info(0, 300, 1, 280), Info(300, 300, 2, 280)}, 500, &leaving);
    EXPECT_EQ(1, leaving);
    // A lone bar never leaves its row.
    Arranged({Info(0, 700, 1, 600)}, 500, &leaving);
    EXPECT_EQ(-1, leaving);
}

TEST(DockBarRowTest, InsertionByCentreOfTheDroppedBar)
{
    // Two rows: far edges 26 and 52; row starts at array indices 0 and 3; array of 5 entries.
    const std::vector<int> edges = {26, 52}, starts = {0, 3};
    struct Case { int centre; int index; bool newRow; } cases[] = {
        {10, 1, false},   // within the first row: at its start
        {26, 3, true},    // exactly on the first row's bottom: a new row before the second
        {40, 4, false},   // within the second row
        {60, 5, true},    // below every row: a new last row
        {-5, 0, true},    // above the first row: a new first row
    };
    for (const Case& c : cases) {
        const auto place = CTKPDockBar::FindInsertion(edges, starts, c.centre, 5);
        EXPECT_EQ(c.index, place.first) << c.centre;
        EXPECT_EQ(c.newRow, place.second) << c.centre;
    }
}

TEST(ToolBarResourceTest, ItemCountIsBoundedByTheResourceSize)
{
    const WORD good[] = {1, 16, 16, 3, 100, 0, 101};
    const WORD claimsMore[] = {1, 16, 16, 0x7FFF, 100};
    TKPToolBarResource resource;
    ASSERT_TRUE(CTKPToolBar::ParseToolBarResource(reinterpret_cast<const BYTE*>(good), sizeof(good), resource));
    EXPECT_EQ((std::vector<UINT>{100, 0, 101}), resource.ids);
    EXPECT_EQ(16, resource.width);
    EXPECT_FALSE(CTKPToolBar::ParseToolBarResource(reinterpret_cast<const BYTE*>(claimsMore), sizeof(claimsMore), resource));
    EXPECT_FALSE(CTKPToolBar::ParseToolBarResource(reinterpret_cast<const BYTE*>(good), 7, resource));
    EXPECT_FALSE(CTKPToolBar::ParseToolBarResource(reinterpret_cast<const BYTE*>(good), sizeof(good) - 1, resource));
}

}  // namespace

#include "CTKPControls.h"
#include "CTKPResourceManager.h"

namespace {

// The resource manager loads a toolbar from the toolkit's resource module, whatever the current
// resource handle is, and puts that handle back.
TEST(ToolBarResourceTest, ResourceManagerLoadsFromTheResourceModule)
{
    HMODULE library = ::LoadLibraryW(L"quonrs.dll");
    ASSERT_NE(nullptr, library);
    HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(library);
    CTKPToolBar* direct = new CTKPToolBar();
    EXPECT_FALSE(direct->LoadToolBar(7201, FALSE));
    CTKPResourceManager::SetResourceModule(::GetModuleHandleW(nullptr));
    CTKPToolBar* viaManager = new CTKPToolBar();
    GetThreadResourceManager()->LoadToolBar(viaManager, 7201);
    EXPECT_EQ(4, viaManager->GetControls()->GetCount());
    EXPECT_EQ(library, AfxGetResourceHandle());
    CTKPToolBar* damaged = new CTKPToolBar();
    EXPECT_FALSE(GetThreadResourceManager()->LoadToolBar(damaged, 7202));
    EXPECT_EQ(0, damaged->GetControls()->GetCount());
    CTKPResourceManager::SetResourceModule(nullptr);
    AfxSetResourceHandle(previous);
    ::FreeLibrary(library);
    direct->InternalRelease();
    viaManager->InternalRelease();
    damaged->InternalRelease();
}

}  // namespace
