/*
 * Drives real CTKPPopupBar windows that are loaded from Win32 menus and popped up at a screen
 * point, with RowPaintManager giving every row a fixed 120 x 20 size. Open builds, loads, shows
 * and pumps the popup; TearDown turns tracking off, releases it and pumps again. The tests cover
 * selection and tracking together with the thread's mouse and keyboard managers, row layout and
 * help hit tests, scrolling of popups taller than the work area, fades on changed pixels, hidden
 * commands behind the expand entry, and the command-bar options that pick scrolling or columns,
 * CS_SAVEBITS and the animation kind. A test that opens a popup more than once must release
 * m_popup and set it to null first, because TearDown only releases a non-null popup.
 */
#include <gtest/gtest.h>
#include "CTKPCommandBar.h"
#include "CTKPCommandBarAnimation.h"
#include "CTKPCommandBars.h"
#include "CTKPCommandBarsOptions.h"
#include "CTKPControl.h"
#include "CTKPControls.h"
#include "CTKPKeyboardManager.h"
#include "CTKPMouseManager.h"
#include "CTKPPopupBar.h"
#include "CFrameworkTestHost.h"
#include "FakePaintManager.h"
#include "MessagePump.h"
#include "ScreenCapture.h"

#include <vector>

namespace {

// Height that every row reports. Three rows make a window 60 pixels high plus the top and bottom
// borders.
const int kRowHeight = 20;

// Popup rows of a fixed size (the look is not under test here).
class RowPaintManager : public FakePaintManager {
public:
    // Paints only when draw is TRUE: selected rows red, the others white, which the screen-pixel
    // test checks. The size returned is the same whether or not it paints.
    CSize DrawControlPopupParent(CDC* dc, CTKPControl* control, BOOL draw) override
    {
        if (draw)
            dc->FillSolidRect(control->GetRect(), control->GetSelected() ? RGB(255, 0, 0) : RGB(255, 255, 255));
        return CSize(120, kRowHeight);
    }
    // Separators take 6 pixels of height and paint nothing.
    CSize DrawCommandBarSeparator(CDC*, CTKPCommandBar*, CTKPControl*, BOOL) override { return CSize(0, 6); }
    // Expansion animations asked for, by direction (TRUE: downwards).
    void AnimateExpanding(CTKPPopupBar*, CDC*, CDC*, BOOL downwards) override { expansions.push_back(downwards); }
    std::vector<BOOL> expansions;
};

// The popup answers this message with 0x10000 plus the id of the control under the point, and with
// 0 where no control is hit.
const UINT kMsgHelpHitTest = 0x0366;

// A popup bar opened at a point, with its own rows, closed and released with the fixture.
class PopupBarTest : public ::testing::Test {
protected:
    // The site and the paint manager are set before LoadMenu and Popup, so the layout that Popup
    // works out uses the fixed row sizes. A null commandBars gives a popup with no owning bars.
    void Open(HMENU menu, int x = 100, int y = 100, CTKPCommandBars* commandBars = nullptr)
    {
        m_popup = CTKPPopupBar::CreatePopupBar(commandBars);
        m_popup->SetSiteOverride(m_site.GetSafeHwnd());
        m_look = new RowPaintManager();
        m_popup->SetPaintManager(m_look);
        CMenu wrapper;
        wrapper.Attach(menu);
        // ASSERT_TRUE inside a helper only ends Open itself, and the calling test then goes on
        // with whatever m_popup holds.
        ASSERT_TRUE(m_popup->LoadMenu(&wrapper, TRUE));
        // Detach stops CMenu's destructor from destroying the handle. The handle is destroyed on
        // the next line, since the bar has made its own controls from it.
        wrapper.Detach();
        DestroyMenu(menu);
        ASSERT_TRUE(m_popup->Popup(x, y, nullptr));
        // Lets the new window show and paint before any check reads its rect, pixels or tracking
        // state.
        testsupport::PumpMessages();
    }
    void TearDown() override
    {
        if (m_popup) {
            // Ending tracking destroys the window and removes the popup from the thread's
            // managers. Only after that is the reference released.
            m_popup->SetTrackingMode(CTKPCommandBar::kTrackingOff);
            m_popup->InternalRelease();
        }
        testsupport::PumpMessages();
    }
    // Rows 101 and 102 plus a grayed popup entry at index 2. The submenu handle belongs to the
    // outer menu once it has been appended with MF_POPUP.
    static HMENU ThreeItems()
    {
        HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, 101, L"&One");
        AppendMenuW(menu, MF_STRING, 102, L"&Two");
        HMENU sub = CreatePopupMenu();
        AppendMenuW(sub, MF_STRING, 201, L"Inner");
        AppendMenuW(menu, MF_POPUP | MF_GRAYED, reinterpret_cast<UINT_PTR>(sub), L"&Disabled");
        return menu;
    }
    testsupport::CFrameworkTestHost m_site;
    CTKPPopupBar* m_popup = nullptr;
    RowPaintManager* m_look = nullptr;   // the popup's, while it lives
};

TEST_F(PopupBarTest, SelectionTrackingAndDisabledPopups)
{
    Open(ThreeItems());
    EXPECT_TRUE(GetThreadMouseManager()->IsTracked(m_popup));
    EXPECT_TRUE(GetThreadKeyboardManager()->IsTrackingBars());
    EXPECT_TRUE(m_popup->SetSelected(1));
    // A second SetSelected on index 1 returns FALSE even with a different second argument, and the
    // selection stays at 1.
    EXPECT_FALSE(m_popup->SetSelected(1, 2));                                 // same index, other value
    EXPECT_EQ(1, m_popup->GetSelectedIndex());
    EXPECT_FALSE(m_popup->SetTrackingMode(CTKPCommandBar::kTrackingKeyboard));   // already tracking
    EXPECT_FALSE(m_popup->SetPopuped(2));                                     // disabled never opens
    EXPECT_EQ(-1, m_popup->GetPopupedIndex());
    // Turning tracking off ends the popup: the window is gone and neither manager tracks it.
    EXPECT_TRUE(m_popup->SetTrackingMode(CTKPCommandBar::kTrackingOff));
    EXPECT_FALSE(IsWindow(m_popup->GetSafeHwnd()));
    EXPECT_FALSE(GetThreadMouseManager()->IsTracked(m_popup));
    EXPECT_FALSE(GetThreadKeyboardManager()->IsTrackingBars());
}

TEST_F(PopupBarTest, RowsStackInsideTheBordersAndHelpHitTestsAnswerIds)
{
    Open(ThreeItems());
    const CRect borders = m_popup->GetBorders();
    CTKPControl* one = m_popup->GetControlAt(0);
    CTKPControl* two = m_popup->GetControlAt(1);
    EXPECT_EQ(borders.top, one->GetRect().top);
    EXPECT_EQ(one->GetRect().bottom, two->GetRect().top);
    CRect window;
    m_popup->GetWindowRect(&window);
    EXPECT_EQ(CPoint(100, 100), window.TopLeft());
    // With borders at top and bottom and three rows of 20 (the disabled popup row counts too), the
    // height is 60 + borders.top + borders.bottom.
    EXPECT_EQ(3 * kRowHeight + borders.top + borders.bottom, window.Height());
    const CPoint at = two->GetRect().CenterPoint();
    // The centre of row Two answers 0x10000 + 102. The point (1, 1) lies in the border corner,
    // away from every row, and answers 0.
    EXPECT_EQ(0x10000 + 102, SendMessageW(m_popup->GetSafeHwnd(), kMsgHelpHitTest, 0, MAKELPARAM(at.x, at.y)));
    EXPECT_EQ(0, SendMessageW(m_popup->GetSafeHwnd(), kMsgHelpHitTest, 0, MAKELPARAM(1, 1)));
    VARIANT self = {};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role = {};
    // get_accRole is asked with CHILDID_SELF, so the role describes the popup window itself and
    // not one of its rows.
    EXPECT_EQ(S_OK, m_popup->get_accRole(self, &role));
    EXPECT_EQ(11, role.lVal);   // popup menu
}

TEST_F(PopupBarTest, TallerThanTheWorkAreaScrollsAndKeyboardSelectionScrollsIntoView)
{
    HMENU menu = CreatePopupMenu();
    // Eighty rows of 20 pixels need 1600 pixels plus borders, so the popup cannot fit from y = 10
    // and must scroll.
    const int kItems = 80;
    for (int i = 0; i < kItems; ++i)
        AppendMenuW(menu, MF_STRING, 1000 + i, L"Item");
    Open(menu, 100, 10);
    ASSERT_TRUE(m_popup->IsScrolling());
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    CRect window;
    m_popup->GetWindowRect(&window);
    // The bottom stays at least 5 pixels above the work area, the same reserve used by popup
    // placement.
    EXPECT_LE(window.bottom, work.bottom - 5);
    EXPECT_TRUE(m_popup->GetScrollUpRect().IsRectEmpty());   // at the top: no arrow above
    EXPECT_EQ(CTKPPopupBar::kScrollArrowHeight, m_popup->GetScrollDownRect().Height());
    EXPECT_EQ(0, m_popup->GetFirstVisibleIndex());
    // A row scrolled out of view either has an empty rect or is hidden; the test accepts both.
    EXPECT_TRUE(m_popup->GetControlAt(kItems - 1)->GetRect().IsRectEmpty() ||
                !m_popup->GetControlAt(kItems - 1)->IsVisible());

    // End selects the last entry: the window scrolls so that it shows, with the arrow above.
    m_popup->ProcessSpecialKey(CTKPCommandBar::kKeyLast);
    EXPECT_EQ(kItems - 1, m_popup->GetSelectedIndex());
    // Selecting the last row moves the first visible index past 0, so that row lies inside the
    // client area under the upper scroll arrow.
    EXPECT_GT(m_popup->GetFirstVisibleIndex(), 0);
    EXPECT_TRUE(m_popup->GetControlAt(kItems - 1)->IsVisible());
    EXPECT_EQ(CTKPPopupBar::kScrollArrowHeight, m_popup->GetScrollUpRect().Height());
    EXPECT_TRUE(m_popup->GetScrollDownRect().IsRectEmpty());
    const CRect last = m_popup->GetControlAt(kItems - 1)->GetRect();
    CRect client;
    m_popup->GetClientRect(&client);
    EXPECT_LE(last.bottom, client.bottom);

    // Home goes back to the top.
    m_popup->ProcessSpecialKey(CTKPCommandBar::kKeyFirst);
    EXPECT_EQ(0, m_popup->GetFirstVisibleIndex());
    EXPECT_TRUE(m_popup->GetControlAt(0)->IsVisible());
}

TEST_F(PopupBarTest, AFadeStartsOnlyWhenTheRowsPixelsChange)
{
    Open(ThreeItems());
    m_popup->EnableAnimation(TRUE);
    m_popup->Redraw();
    m_popup->UpdateWindow();   // the cached picture of the whole bar
    CTKPCommandBarAnimation* animation = m_popup->GetAnimation();
    const CRect row = m_popup->GetControlAt(0)->GetRect();
    // A redraw of one row with TRUE compares its new pixels with the cached picture of the bar.
    // The pixels have not changed here, so no fade starts.
    m_popup->Redraw(&row, TRUE);
    EXPECT_EQ(0, animation->GetAnimationCount());   // same pixels: no fade
    m_popup->GetControlAt(0)->SetSelected(1);       // the row turns red
    m_popup->Redraw(&row, TRUE);
    EXPECT_EQ(1, animation->GetAnimationCount());
    // The fade ends by itself; the count has to fall back to 0 within 3000 ms of pumping.
    EXPECT_TRUE(testsupport::PumpUntil([&] { return animation->GetAnimationCount() == 0; }, 3000));
}

TEST_F(PopupBarTest, RarelyUsedCommandsHideBehindTheExpandEntryUntilExpanded)
{
    CTKPCommandBars* commandBars = new CTKPCommandBars();
    CTKPCommandBarsOptions* options = commandBars->GetCommandBarsOptions();
    // Menus are not always shown in full, 102 is marked hidden, and the thread is not showing full
    // menus, so the popup opens with 102 left out and an expand entry added.
    options->bAlwaysShowFullMenus = FALSE;
    options->mapHiddenCommands.SetAt(102, TRUE);
    GetThreadKeyboardManager()->SetShowFullMenus(FALSE);
    Open(ThreeItems(), 100, 100, commandBars);

    EXPECT_TRUE(m_popup->HasHiddenCommands());
    EXPECT_FALSE(m_popup->IsExpanded());
    CTKPControl* hidden = m_popup->GetControls()->FindControlById(102);
    EXPECT_FALSE(hidden->IsVisible());
    CTKPControl* expand = m_popup->GetControls()->FindControlById(CTKPPopupBar::CControlExpandButton::kId);
    ASSERT_NE(nullptr, expand);
    CRect client;
    m_popup->GetClientRect(&client);
    EXPECT_EQ(client.bottom - m_popup->GetBorders().bottom, expand->GetRect().bottom);   // across the bottom

    // Down from the last visible entry shows them.
    m_popup->SetSelected(2, 2);
    m_popup->ProcessSpecialKey(CTKPCommandBar::kKeyNext);
    EXPECT_TRUE(m_popup->IsExpanded());
    EXPECT_TRUE(hidden->IsVisible());
    // Expanding removes the expand entry and turns on full menus for the whole thread.
    EXPECT_EQ(nullptr, m_popup->GetControls()->FindControlById(CTKPPopupBar::CControlExpandButton::kId));
    EXPECT_TRUE(GetThreadKeyboardManager()->IsShowFullMenus());   // the next popups open expanded

    // Resting on the expand entry (selected by the mouse) expands after the delay.
    m_popup->SetTrackingMode(CTKPCommandBar::kTrackingOff);
    m_popup->InternalRelease();
    m_popup = nullptr;
    // Full menus were switched on by the expansion above and must be turned off again, or the
    // reopened popup would start expanded.
    GetThreadKeyboardManager()->SetShowFullMenus(FALSE);
    Open(ThreeItems(), 100, 100, commandBars);
    ASSERT_FALSE(m_popup->IsExpanded());
    CTKPControl* entry = m_popup->GetControls()->FindControlById(CTKPPopupBar::CControlExpandButton::kId);
    ASSERT_NE(nullptr, entry);
    m_popup->SetSelected(entry->GetIndex());
    // The mouse selection starts a delay, and pumping for up to 3000 ms lets it run out and expand
    // the bar.
    EXPECT_TRUE(testsupport::PumpUntil([&] { return m_popup->IsExpanded() != FALSE; }, 3000));
    EXPECT_TRUE(m_popup->GetControls()->FindControlById(102)->IsVisible());

    // A used command is never hidden.
    m_popup->SetTrackingMode(CTKPCommandBar::kTrackingOff);
    m_popup->InternalRelease();
    m_popup = nullptr;
    GetThreadKeyboardManager()->SetShowFullMenus(FALSE);
    // A command marked used is shown even though it is still in mapHiddenCommands, so the popup
    // has nothing to hide and no expand entry.
    options->mapUsedCommands.SetAt(102, TRUE);
    Open(ThreeItems(), 100, 100, commandBars);
    EXPECT_FALSE(m_popup->HasHiddenCommands());
    EXPECT_TRUE(m_popup->GetControls()->FindControlById(102)->IsVisible());
    m_popup->SetTrackingMode(CTKPCommandBar::kTrackingOff);
    m_popup->InternalRelease();
    m_popup = nullptr;
    // The command bars are released only after the last popup that refers to them.
    commandBars->InternalRelease();
}

TEST_F(PopupBarTest, TheOptionsDecideWhetherATallMenuScrollsOrTakesColumns)
{
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int kItems = 80;
    for (BOOL noScrolling : {FALSE, TRUE}) {
        CTKPCommandBars* commandBars = new CTKPCommandBars();
        commandBars->GetCommandBarsOptions()->bNoScrollingPopups = noScrolling;
        HMENU menu = CreatePopupMenu();
        for (int i = 0; i < kItems; ++i)
            AppendMenuW(menu, MF_STRING, 1000 + i, L"Item");
        Open(menu, 100, 10, commandBars);
        CRect window;
        m_popup->GetWindowRect(&window);
        EXPECT_LE(window.bottom, work.bottom - 5) << noScrolling;
        // With bNoScrollingPopups set, the popup fits the work area by taking extra columns
        // instead of scrolling.
        EXPECT_EQ(!noScrolling, m_popup->IsScrolling() != FALSE);
        // Without scrolling every entry shows, the last one in a column right of the first.
        const CRect first = m_popup->GetControlAt(0)->GetRect();
        const CRect last = m_popup->GetControlAt(kItems - 1)->GetRect();
        if (noScrolling) {
            EXPECT_TRUE(m_popup->GetControlAt(kItems - 1)->IsVisible());
            // The last of the 80 rows starts at or right of the first row's right edge, so it is
            // in a later column.
            EXPECT_GE(last.left, first.right);
        }
        m_popup->SetTrackingMode(CTKPCommandBar::kTrackingOff);
        m_popup->InternalRelease();
        m_popup = nullptr;
        commandBars->InternalRelease();
    }
}

TEST_F(PopupBarTest, TheWindowKeepsTheScreenBitsOnlyWhenTheOptionsSaySo)
{
    // FALSE comes again after TRUE because the style belongs to the window class. The third pass
    // shows that CS_SAVEBITS is taken off again and not left over from the popup before.
    for (BOOL saveBits : {FALSE, TRUE, FALSE}) {
        CTKPCommandBars* commandBars = new CTKPCommandBars();
        commandBars->GetCommandBarsOptions()->bSaveBitsUnderMenus = saveBits;
        Open(ThreeItems(), 100, 100, commandBars);
        const DWORD style = static_cast<DWORD>(GetClassLongPtrW(m_popup->GetSafeHwnd(), GCL_STYLE));
        // CS_DBLCLKS is always set; CS_SAVEBITS is set only when bSaveBitsUnderMenus is TRUE.
        EXPECT_EQ(saveBits ? CS_SAVEBITS | CS_DBLCLKS : CS_DBLCLKS, style & (CS_SAVEBITS | CS_DBLCLKS)) << saveBits;
        m_popup->SetTrackingMode(CTKPCommandBar::kTrackingOff);
        m_popup->InternalRelease();
        m_popup = nullptr;
        commandBars->InternalRelease();
    }
}

TEST_F(PopupBarTest, ExpandingAnimatesWhenTheMenusAnimateAndMarksTheCommandsItShows)
{
    for (int kind : {CTKPPopupBar::kAnimateFade, CTKPPopupBar::kAnimateNone}) {
        CTKPCommandBars* commandBars = new CTKPCommandBars();
        CTKPCommandBarsOptions* options = commandBars->GetCommandBarsOptions();
        options->animationType = kind;
        options->bAlwaysShowFullMenus = FALSE;
        options->mapHiddenCommands.SetAt(102, TRUE);
        GetThreadKeyboardManager()->SetShowFullMenus(FALSE);
        Open(ThreeItems(), 100, 100, commandBars);
        ASSERT_TRUE(m_popup->HasHiddenCommands());
        CRect before;
        m_popup->GetWindowRect(&before);
        // Before expanding, the hidden command 102 is not marked as expanded.
        EXPECT_EQ(0, m_popup->GetControls()->FindControlById(102)->GetExpanded());

        m_popup->ExpandBar();

        CRect after;
        m_popup->GetWindowRect(&after);
        // The top edge stays put and the height grows, so the bar expands downwards.
        EXPECT_EQ(before.top, after.top);
        EXPECT_GT(after.Height(), before.Height());
        EXPECT_TRUE(IsWindowVisible(m_popup->GetSafeHwnd()));
        // A fade option gives one downward expansion animation; kAnimateNone gives none at all.
        const std::vector<BOOL> expected = kind == CTKPPopupBar::kAnimateNone ? std::vector<BOOL>{} : std::vector<BOOL>{TRUE};
        EXPECT_EQ(expected, m_look->expansions) << kind;
        // Only the command that expanding brought into view (102) is marked. Row 101, shown from
        // the start, stays unmarked.
        EXPECT_NE(0, m_popup->GetControls()->FindControlById(102)->GetExpanded());
        EXPECT_EQ(0, m_popup->GetControls()->FindControlById(101)->GetExpanded());
        m_popup->SetTrackingMode(CTKPCommandBar::kTrackingOff);
        m_popup->InternalRelease();
        m_popup = nullptr;
        commandBars->InternalRelease();
        // Full menus are turned off again so that the next pass starts with 102 hidden.
        GetThreadKeyboardManager()->SetShowFullMenus(FALSE);
    }
}

TEST_F(PopupBarTest, EachAnimationKindEndsWithTheFinishedPicture)
{
    for (int kind : { CTKPPopupBar::kAnimateSlide, CTKPPopupBar::kAnimateUnfold, CTKPPopupBar::kAnimateFade }) {
        CTKPCommandBars* commandBars = new CTKPCommandBars();
        commandBars->GetCommandBarsOptions()->animationType = kind;
        Open(ThreeItems(), 100, 100, commandBars);
        // The popup takes its animation kind from the command-bar options.
        EXPECT_EQ(kind, m_popup->GetAnimationType());
        EXPECT_TRUE(IsWindowVisible(m_popup->GetSafeHwnd()));
        // What the screen shows once the animation is over: the popup's own picture.
        const CPoint first = m_popup->GetControlAt(0)->GetRect().CenterPoint();
        const HWND popup = m_popup->GetSafeHwnd();
        // The screen catches up when the thread goes idle.
        auto shows = [&](COLORREF colour) {
            return testsupport::PumpUntil([&] { return testsupport::ScreenPixel(popup, first) == colour; }, 1000);
        };
        EXPECT_TRUE(shows(RGB(255, 255, 255))) << kind << " " << std::hex << testsupport::ScreenPixel(popup, first);
        m_popup->SetSelected(0, 2);
        EXPECT_TRUE(shows(RGB(255, 0, 0))) << kind << " " << std::hex << testsupport::ScreenPixel(popup, first);
        m_popup->SetTrackingMode(CTKPCommandBar::kTrackingOff);
        m_popup->InternalRelease();
        m_popup = nullptr;
        commandBars->InternalRelease();
    }
}

} // namespace
