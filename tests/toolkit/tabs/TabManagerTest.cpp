#include <gtest/gtest.h>
#include "TabTestManager.h"

namespace {

// Fixed tab lengths make the geometry independent of the fonts: the fixed layout gives every tab
// the fixed length.
class TabManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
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
    EXPECT_EQ(CRect(5, 185, 19, 200), close->GetRect());
    EXPECT_EQ(CRect(0, 0, 24, 185), header);
}

TEST_F(TabManagerTest, PredefinedColoursAreMappedAndOthersPassThrough)
{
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
    EXPECT_EQ(m_tabs.GetItem(2), m_tabs.FindNextItem(-1, +1));
    EXPECT_EQ(m_tabs.GetItem(3), m_tabs.FindNextItem(2, +1));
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
    HWND ltr = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND rtl = ::CreateWindowExW(WS_EX_LAYOUTRTL, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
    for (const KeyCase& c : kCases) {
        m_tabs.GetPaintManager()->SetPosition(c.position);
        m_tabs.SetSelectedItem(c.from >= 0 ? m_tabs.GetItem(c.from) : nullptr);
        EXPECT_TRUE(m_tabs.HandleKeyDown(c.rightToLeft ? rtl : ltr, c.key));
        CTKPTabManagerItem* selected = m_tabs.GetSelectedItem();
        EXPECT_EQ(c.expected, selected != nullptr ? selected->GetIndex() : -1)
            << "position " << c.position << " key " << c.key << " from " << c.from;
    }
    EXPECT_FALSE(m_tabs.HandleKeyDown(ltr, VK_SPACE));
    ::DestroyWindow(ltr);
    ::DestroyWindow(rtl);
}

TEST_F(TabManagerTest, NoTabsNoKeys)
{
    EXPECT_FALSE(m_tabs.HandleKeyDown(nullptr, VK_HOME));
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
    m_tabs.SetCurSelByIndex(3);
    EXPECT_EQ(nullptr, m_tabs.GetSelectedItem());
    m_tabs.AddTabs({L"a", L"b", L"c"});
    m_tabs.SetCurSelByIndex(99);
    EXPECT_EQ(m_tabs.GetItem(2), m_tabs.GetSelectedItem());
    m_tabs.SetCurSelByIndex(-5);
    EXPECT_EQ(m_tabs.GetItem(0), m_tabs.GetSelectedItem());
    EXPECT_THROW(m_tabs.GetItem(3), CInvalidArgException*);
}

} // namespace
