#include "ListControlsFixture.h"
#include "CTKHeaderCtrlTheme.h"
#include "CTKHeaderCtrlThemeFactory.h"
#include "CTKHeaderCtrlThemeOffice2003.h"
#include "FakeUxTheme.h"
#include "ScreenCapture.h"
#include "CTKPCommandBar.h"
#include "CTKPControl.h"
#include "FakeCursor.h"
#include "CTKPImageManager.h"
#include "CTKPImageManagerIcon.h"
#include "CTKPKeyboardManager.h"
#include "CTKPMouseManager.h"
#include "CTKPPaintManager.h"
#include "CTKPPopupBar.h"
#include "InputMessages.h"
#include "MessagePump.h"
#include "ModalScript.h"
#include "WindowProbe.h"
#include <algorithm>

using listtests::ListFixture;
using listtests::ScopedResourceLibrary;

namespace {

// What a right click showed: the header's commands that its menu checked.
struct ShownMenu {
    bool shown = false;
    std::vector<UINT> checked;
};

// The header's commands as the menu lists them; a choice is made with the arrow keys, which pass
// over separators.
std::vector<UINT> ChoosableCommands(HMENU menu)
{
    std::vector<UINT> commands;
    for (int position = 0; position < ::GetMenuItemCount(menu); ++position) {
        const UINT id = ::GetMenuItemID(menu, position);
        if (id != 0 && id != static_cast<UINT>(-1) && !(::GetMenuState(menu, position, MF_BYPOSITION) & MF_SEPARATOR))
            commands.push_back(id);
    }
    return commands;
}

class HeaderCtrlTest : public ListFixture {
protected:
    void CreateWithHeader(int columns, DWORD extraStyle = 0, int rows = 3)
    {
        CreateList(columns, rows, extraStyle);
        ASSERT_TRUE(m_header.SubclassWindow(Header()));
    }
    CRect ItemRect(int item)
    {
        CRect rect;
        m_header.GetItemRect(item, &rect);
        return rect;
    }
    // Right-clicks at the point; inside the menu's own loop notes which of the header's commands
    // the menu checks, then picks `choice` with the keyboard as the user would (0: closes the
    // menu without a choice).
    ShownMenu RightClickAt(CPoint at, UINT choice = 0)
    {
        ShownMenu seen;
        testsupport::ModalScript script;
        script.OnAbort([] { ::EndMenu(); });
        script.Then("the menu shows and is read", [&seen, choice] {
            HWND window = ::FindWindowW(L"#32768", nullptr);
            HMENU menu = window != nullptr && ::IsWindowVisible(window)
                             ? reinterpret_cast<HMENU>(::SendMessageW(window, MN_GETHMENU, 0, 0))
                             : nullptr;
            if (menu == nullptr)
                return false;
            seen.shown = true;
            for (UINT id = CTKHeaderCtrl::kSortAscending; id <= CTKHeaderCtrl::kAlignRight; ++id) {
                if (::GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED)
                    seen.checked.push_back(id);
            }
            const std::vector<UINT> commands = ChoosableCommands(menu);
            const auto chosen = std::find(commands.begin(), commands.end(), choice);
            if (chosen == commands.end()) {
                ::EndMenu();
                return true;
            }
            for (auto down = chosen - commands.begin() + 1; down > 0; --down)
                testsupport::PostKey(window, VK_DOWN);
            testsupport::PostKey(window, VK_RETURN);
            return true;
        });
        script.Start();
        // Returns when the menu's loop has ended (at once when no menu shows).
        m_header.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
        testsupport::PumpMessages();
        script.Stop();
        EXPECT_EQ("", script.TimedOut());
        return seen;
    }
    ShownMenu RightClick(int item, UINT choice = 0) { return RightClickAt(ItemRect(item).CenterPoint(), choice); }
    int HeaderWidth(int item) { return ItemRect(item).Width(); }

    ScopedResourceLibrary m_resources;
    CTKHeaderCtrl m_header;
};

TEST_F(HeaderCtrlTest, HitTestTable)
{
    CreateWithHeader(3);
    const CRect first = ItemRect(0), second = ItemRect(1), third = ItemRect(2);
    struct Case {
        CPoint point;
        int expected;
    };
    const Case cases[] = {
        {first.CenterPoint(), 0},
        {CPoint(first.left + 1, first.top + 1), 0},
        {second.CenterPoint(), 1},
        {CPoint(third.right - 2, third.CenterPoint().y), 2},
        {CPoint(third.right + 20, third.CenterPoint().y), -1},
        {CPoint(first.CenterPoint().x, first.bottom + 5), -1},
        {CPoint(first.CenterPoint().x, -3), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, m_header.HitTest(c.point.x, c.point.y)) << c.point.x << "," << c.point.y;
}

TEST_F(HeaderCtrlTest, SetSortImageAnswersThePreviousColumn)
{
    CreateWithHeader(3);
    EXPECT_EQ(-1, m_header.SetSortImage(1, TRUE));
    EXPECT_EQ(1, m_header.SetSortImage(2, FALSE));
    BOOL ascending = TRUE;
    EXPECT_EQ(2, m_header.GetSortImage(ascending));
    EXPECT_FALSE(ascending);
}

TEST_F(HeaderCtrlTest, FitFieldWidthsTable)
{
    struct Case {
        int width;
        bool vscroll;
        std::vector<int> locked;
        int minimum;
        std::vector<int> expected;   // widths of the three columns (all start at 60)
    };
    const int scroll = ::GetSystemMetrics(SM_CXVSCROLL);
    const Case cases[] = {
        {300, false, {}, 0, {100, 100, 100}},
        {0, false, {}, 0, {-1, -1, -1}},                // 0 takes the header's own width
        {300, true, {}, 0, {(300 - scroll) / 3, (300 - scroll) / 3, (300 - scroll) / 3}},
        {300, false, {1}, 0, {120, 60, 120}},           // minus the locked width
        {300, false, {0, 1, 2}, 0, {60, 60, 60}},       // all locked: nothing changes
        {300, false, {}, 100, {60, 60, 60}},            // not above the minimum: nothing changes
        {300, false, {}, 99, {100, 100, 100}},
    };
    for (const Case& c : cases) {
        // The list shows its vertical scroll bar when its rows need one.
        const int manyRows = 60;
        CreateWithHeader(3, 0, c.vscroll ? manyRows : 3);
        ASSERT_EQ(c.vscroll, (m_list->GetStyle() & WS_VSCROLL) != 0);
        CRect window;
        m_header.GetWindowRect(&window);
        for (int column : c.locked)
            m_header.LockColumn(column, TRUE);
        m_header.SetMinimumWidth(c.minimum);
        m_header.FitFieldWidths(c.width);
        for (int column = 0; column < 3; ++column) {
            const int expected = c.expected[static_cast<size_t>(column)];
            EXPECT_EQ(expected == -1 ? window.Width() / 3 : expected, HeaderWidth(column))
                << "width " << c.width << " column " << column;
        }
        for (int column : c.locked)
            m_header.LockColumn(column, FALSE);
        m_header.UnsubclassWindow();
        DestroyList();
    }
}

TEST_F(HeaderCtrlTest, LockedColumnRefusesWidthChangesAndShowsTheArrowCursor)
{
    CreateWithHeader(3);
    m_header.LockColumn(1, TRUE);
    m_header.SetMinimumWidth(30);
    HDITEMW item = {};
    item.mask = HDI_WIDTH;
    item.cxy = 90;
    Header_SetItem(Header(), 1, &item);
    EXPECT_EQ(60, HeaderWidth(1));
    Header_SetItem(Header(), 2, &item);
    EXPECT_EQ(90, HeaderWidth(2));
    item.cxy = 20;   // below the minimum
    Header_SetItem(Header(), 2, &item);
    EXPECT_EQ(90, HeaderWidth(2));

    // Over the locked column, and over the near half of the column right of its divider.
    const CRect locked = ItemRect(1), next = ItemRect(2);
    const CPoint points[] = {locked.CenterPoint(), CPoint(next.left + 3, next.CenterPoint().y)};
    // The cursor choice reads where the pointer is, not the message.
    testsupport::FakeCursor cursor;
    for (CPoint point : points) {
        CPoint screen = point;
        m_header.ClientToScreen(&screen);
        cursor.at = screen;
        ::SetCursor(nullptr);
        EXPECT_TRUE(m_header.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_header.GetSafeHwnd()),
                                         MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
        EXPECT_EQ(::LoadCursorW(nullptr, IDC_ARROW), ::GetCursor()) << point.x;
    }
}

TEST_F(HeaderCtrlTest, MenuChecksTheSortOrderAndTheColumnsAlignment)
{
    CreateWithHeader(3);
    m_header.SetSortImage(1, TRUE);
    LVCOLUMNW column = {};
    column.mask = LVCF_FMT;
    column.fmt = LVCFMT_RIGHT;
    ListView_SetColumn(m_list->GetSafeHwnd(), 1, &column);

    ShownMenu shown = RightClick(1);
    ASSERT_TRUE(shown.shown);
    EXPECT_EQ((std::vector<UINT>{CTKHeaderCtrl::kSortAscending, CTKHeaderCtrl::kAlignRight}), shown.checked);

    m_header.SetSortImage(1, FALSE);
    shown = RightClick(2);
    ASSERT_TRUE(shown.shown);
    EXPECT_EQ((std::vector<UINT>{CTKHeaderCtrl::kAlignLeft}), shown.checked);
    shown = RightClick(1);
    EXPECT_EQ((std::vector<UINT>{CTKHeaderCtrl::kSortDescending, CTKHeaderCtrl::kAlignRight}), shown.checked);
}

// The least command-bar look: the base's drawing of popup rows, plain backgrounds.
class PlainPopupLook : public CTKPPaintManager {
public:
    void DrawSplitButtonFrame(CDC*, CTKPControl*, CRect) override {}
    CSize DrawListBoxControl(CDC*, CTKPControl*, CRect, BOOL, BOOL, CTKPCommandBars*) override { return CSize(); }
    void FillCommandBar(CDC* dc, CTKPCommandBar* bar) override
    {
        CRect client;
        bar->GetClientRect(&client);
        dc->FillSolidRect(client, GetColor(COLOR_MENU));
    }
    COLORREF GetRectangleTextColor(int, int, int enabled, int, BOOL, int, int) override
    {
        return GetColor(enabled ? COLOR_MENUTEXT : COLOR_GRAYTEXT);
    }
    void DrawRectangle(CDC* dc, CRect rect, int selected, int, int, int checked, BOOL, int, int) override
    {
        if (selected || checked)
            dc->FillSolidRect(rect, GetColor(COLOR_HIGHLIGHT));
    }
    CSize DrawCommandBarSeparator(CDC*, CTKPCommandBar*, CTKPControl*, BOOL) override { return CSize(0, 6); }
    void AdjustExcludeRect(CRect&, CTKPControl*, BOOL) override {}
    CSize DrawTearOffGripper(CDC*, CRect, BOOL, BOOL) override { return CSize(); }
    void DrawControlImage(CDC* dc, CPoint point, CSize, CTKPImageManagerIcon* image, int, int, int, int, BOOL,
                          BOOL) override
    {
        image->Draw(dc, point);
    }
    CSize DrawDialogBarGripper(CDC*, CTKPCommandBar*, BOOL) override { return CSize(); }
    int BaseTheme() override { return themeDefault; }
    static CTKPPaintManager* Create() { return new PlainPopupLook(); }
};

// While it lives, the process has a command-bar look (the program registers its themes).
class ScopedPopupLook {
public:
    ScopedPopupLook() : m_previous(CTKPPaintManager::RegisterPaintTheme(CTKPPaintManager::themeDefault, &PlainPopupLook::Create)) {}
    ~ScopedPopupLook()
    {
        ReleaseGlobalPaintManager();
        CTKPPaintManager::RegisterPaintTheme(CTKPPaintManager::themeDefault, m_previous);
    }
    ScopedPopupLook(const ScopedPopupLook&) = delete;
    ScopedPopupLook& operator=(const ScopedPopupLook&) = delete;

private:
    CTKPPaintManager::PaintThemeFactory m_previous;
};

HWND VisiblePopupBar()
{
    for (HWND hwnd = ::FindWindowExW(nullptr, nullptr, L"TKPPopupBar", nullptr); hwnd != nullptr;
         hwnd = ::FindWindowExW(nullptr, hwnd, L"TKPPopupBar", nullptr)) {
        if (::IsWindowVisible(hwnd))
            return hwnd;
    }
    return nullptr;
}

// What the popup bar showed: its commands, those with a picture of their own, the checked ones.
struct ShownPopup {
    bool shown = false;
    bool windowsMenu = false;
    std::vector<UINT> commands;
    std::vector<UINT> pictured;
    std::vector<UINT> checked;
};

// Keeps what the popup shows for review (the build folder's header_popup.bmp).
void KeepPicture(HWND window)
{
    testsupport::WriteCanvasFile(L"header_popup.bmp", testsupport::ScreenGrab(window).Canvas());
}

// With a command-bar look the header's menu is the toolkit popup bar, whose own image manager
// holds the pictures of toolbar 9307 for its commands; a command chosen in it still reaches the
// header.
TEST_F(HeaderCtrlTest, MenuIsTheToolkitPopupBarWithTheHeaderPictures)
{
    ScopedPopupLook look;
    CreateWithHeader(3);
    m_header.SetSortImage(1, TRUE);
    ShownPopup seen;
    testsupport::ModalScript script;
    script.OnAbort([] {
        GetThreadMouseManager()->CloseTrackedBars();
        ::EndMenu();
    });
    script.Then("the popup bar shows and is read", [&seen] {
        if (::FindWindowW(L"#32768", nullptr) != nullptr && ::IsWindowVisible(::FindWindowW(L"#32768", nullptr))) {
            seen.windowsMenu = true;
            ::EndMenu();
            return true;
        }
        HWND window = VisiblePopupBar();
        auto* popup = window != nullptr ? dynamic_cast<CTKPPopupBar*>(CWnd::FromHandlePermanent(window)) : nullptr;
        if (popup == nullptr)
            return false;
        seen.shown = true;
        CTKPImageManager* images = popup->GetImageManager();
        for (int i = 0; i < popup->GetControlCount(); ++i) {
            CTKPControl* control = popup->GetControlAt(i);
            const UINT id = static_cast<UINT>(control->GetID());
            seen.commands.push_back(id);
            if (images != &ImageManagerInstance() && images->FindIcon(static_cast<UINT>(control->GetIconId()), 16))
                seen.pictured.push_back(id);
            if (control->GetChecked())
                seen.checked.push_back(id);
        }
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        KeepPicture(window);
        return true;
    });
    script.Then("sort descending is chosen", [] {
        CTKPKeyboardManager::KeyboardHookProc(HC_ACTION, 'D', 1);
        return true;
    });
    script.Start();
    const CRect item = ItemRect(1);
    m_header.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(item.CenterPoint().x, item.CenterPoint().y));
    testsupport::PumpMessages();
    script.Stop();
    EXPECT_EQ("", script.TimedOut());
    EXPECT_FALSE(seen.windowsMenu);
    ASSERT_TRUE(seen.shown);
    const std::vector<UINT> all = {CTKHeaderCtrl::kSortAscending, CTKHeaderCtrl::kSortDescending,
                                   CTKHeaderCtrl::kAlignLeft, CTKHeaderCtrl::kAlignCenter, CTKHeaderCtrl::kAlignRight};
    EXPECT_EQ(all, seen.commands);
    EXPECT_EQ(all, seen.pictured);
    EXPECT_EQ((std::vector<UINT>{CTKHeaderCtrl::kSortAscending, CTKHeaderCtrl::kAlignLeft}), seen.checked);
    ASSERT_EQ(1u, m_list->sorts.size());
    EXPECT_EQ(1, m_list->sorts[0].column);
    EXPECT_FALSE(m_list->sorts[0].ascending);
    EXPECT_FALSE(GetThreadKeyboardManager()->IsTrackingBars());
}

TEST_F(HeaderCtrlTest, NoMenuWithNoSortHeaderOrOffTheItems)
{
    CreateWithHeader(2, LVS_NOSORTHEADER);
    EXPECT_FALSE(RightClick(0).shown);
    m_header.UnsubclassWindow();
    DestroyList();

    CreateWithHeader(2);
    const CRect last = ItemRect(1);
    EXPECT_FALSE(RightClickAt(CPoint(last.right + 30, last.CenterPoint().y)).shown);
    m_header.EnableMenus(FALSE);
    EXPECT_FALSE(RightClick(0).shown);
    m_header.EnableMenus(TRUE);
    EXPECT_TRUE(RightClick(0).shown);
}

TEST_F(HeaderCtrlTest, MenuSortsTheListInTheChosenDirection)
{
    CreateWithHeader(3);
    ASSERT_TRUE(RightClick(0, CTKHeaderCtrl::kSortDescending).shown);
    ASSERT_EQ(1u, m_list->sorts.size());
    EXPECT_EQ(0, m_list->sorts[0].column);
    EXPECT_FALSE(m_list->sorts[0].ascending);
    EXPECT_EQ(CString(L"30"), Cell(0, 0));
    BOOL ascending = TRUE;
    EXPECT_EQ(0, m_header.GetSortImage(ascending));
    EXPECT_FALSE(ascending);

    // The order the column already has: nothing happens.
    RightClick(0, CTKHeaderCtrl::kSortDescending);
    EXPECT_EQ(1u, m_list->sorts.size());
    RightClick(0, CTKHeaderCtrl::kSortAscending);
    ASSERT_EQ(2u, m_list->sorts.size());
    EXPECT_TRUE(m_list->sorts[1].ascending);
    EXPECT_EQ(CString(L"10"), Cell(0, 0));
    RightClick(0, CTKHeaderCtrl::kSortAscending);
    EXPECT_EQ(2u, m_list->sorts.size());
}

TEST_F(HeaderCtrlTest, MenuAlignsTheClickedColumn)
{
    CreateWithHeader(3);
    const struct {
        UINT command;
        int format;
    } cases[] = {{CTKHeaderCtrl::kAlignRight, LVCFMT_RIGHT},
                 {CTKHeaderCtrl::kAlignCenter, LVCFMT_CENTER},
                 {CTKHeaderCtrl::kAlignLeft, LVCFMT_LEFT}};
    for (const auto& c : cases) {
        ASSERT_TRUE(RightClick(2, c.command).shown);
        LVCOLUMNW column = {};
        column.mask = LVCF_FMT;
        ListView_GetColumn(m_list->GetSafeHwnd(), 2, &column);
        EXPECT_EQ(c.format, column.fmt & LVCFMT_JUSTIFYMASK) << c.command;
        EXPECT_EQ((std::vector<UINT>{c.command}), RightClick(2).checked);
    }
}

TEST_F(HeaderCtrlTest, Office2003LayoutIsTextHeightPlusTen)
{
    CreateWithHeader(2);
    m_header.SetTheme(CTKHeaderCtrlThemeOffice2003::kTheme);
    RECT area = {0, 0, 300, 200};
    WINDOWPOS pos = {};
    HDLAYOUT layout = {&area, &pos};
    ASSERT_TRUE(m_header.SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)));
    HDC dc = ::GetDC(m_header.GetSafeHwnd());
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(m_header.SendMessage(WM_GETFONT)));
    TEXTMETRICW metrics = {};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_header.GetSafeHwnd(), dc);
    EXPECT_EQ(metrics.tmHeight + 10, pos.cy);
    EXPECT_EQ(metrics.tmHeight + 10, area.top);
    EXPECT_EQ(300, pos.cx);
}

// Sort-arrow pixels: the apex row has one lit pixel in the middle, the base row a full line.
TEST_F(HeaderCtrlTest, SortArrowPointsUpWhenAscendingAndDisappearsWhenHidden)
{
    CreateWithHeader(2);
    m_header.SetTheme(1);
    CTKHeaderCtrlTheme* theme = m_header.GetTheme();
    List().SetColumnWidth(0, 150);
    const CRect item = ItemRect(0);
    const CRect arrow = theme->ArrowRect(item, item.right - theme->GetTextMargin() - theme->ArrowReserve(), FALSE);
    auto countArrowPixels = [&](int y) {
        testsupport::WindowProbe probe(m_header.GetSafeHwnd());
        int count = 0;
        for (int x = arrow.left; x < arrow.right; ++x)
            count += probe.Pixel(x, y) != theme->m_clrFace ? 1 : 0;
        return count;
    };
    m_header.SetSortImage(0, TRUE);
    EXPECT_LE(countArrowPixels(arrow.top), 2);
    EXPECT_GE(countArrowPixels(arrow.bottom - 1), arrow.Width() - 1);
    m_header.SetSortImage(0, FALSE);
    EXPECT_GE(countArrowPixels(arrow.top), arrow.Width() - 1);
    EXPECT_LE(countArrowPixels(arrow.bottom - 1), 2);
    m_header.ShowSortArrow(FALSE);
    EXPECT_EQ(0, countArrowPixels(arrow.top));
    EXPECT_EQ(0, countArrowPixels(arrow.bottom - 1));
    m_header.ShowSortArrow(TRUE);
}

TEST_F(HeaderCtrlTest, HotTrackingFollowsTheCursorAndStopsOffTheItems)
{
    CreateWithHeader(2);
    m_header.SetTheme(0);   // the classic theme tracks the hot item
    CPoint over = ItemRect(1).CenterPoint();
    m_header.ClientToScreen(&over);
    // The hot-tracking timer reads where the pointer is.
    testsupport::FakeCursor cursor;
    cursor.at = over;
    m_header.SendMessage(WM_MOUSEMOVE, 0, 0);
    m_header.SendMessage(WM_TIMER, CTKHeaderCtrl::kHotTimer);
    EXPECT_EQ(1, m_header.GetHotItem());
    cursor.at = CPoint(over.x, over.y + 200);
    m_header.SendMessage(WM_TIMER, CTKHeaderCtrl::kHotTimer);
    EXPECT_EQ(-1, m_header.GetHotItem());
}

} // namespace

namespace {

TEST_F(HeaderCtrlTest, BitmapsAttachToItemsAndGoWithTheHeader)
{
    CreateWithHeader(2);
    CTKHeaderCtrlTheme* theme = m_header.GetTheme();
    const UINT linkImages = 161;   // a strip of the resource library
    ASSERT_TRUE(theme->SetBitmap(1, linkImages, FALSE, RGB(255, 0, 255), &m_header));
    HDITEMW item = {};
    item.mask = HDI_FORMAT;
    Header_GetItem(Header(), 1, &item);
    EXPECT_TRUE(item.fmt & HDF_BITMAP);
    HIMAGELIST images = m_header.GetItemImageList(1);
    ASSERT_NE(nullptr, images);
    EXPECT_EQ(1, ImageList_GetImageCount(images));

    // Removing it destroys the image list and clears the flag.
    EXPECT_TRUE(theme->SetBitmap(1, 0, TRUE, 0, &m_header));
    EXPECT_EQ(nullptr, m_header.GetItemImageList(1));
    Header_GetItem(Header(), 1, &item);
    EXPECT_FALSE(item.fmt & HDF_BITMAP);

    EXPECT_FALSE(theme->SetBitmap(0, 4, FALSE, 0, &m_header));   // no such bitmap
    ASSERT_TRUE(theme->SetBitmap(0, linkImages, FALSE, RGB(255, 0, 255), &m_header));
    images = m_header.GetItemImageList(0);
    m_header.SendMessage(WM_DESTROY);
    EXPECT_EQ(nullptr, m_header.GetItemImageList(0));
}

} // namespace

namespace {

TEST(HeaderThemeFactoryTest, ThemeNumberTable)
{
    CTKHeaderCtrlThemeFactory factory;
    const struct {
        int theme;
        int number;
        DWORD drawStyle;
    } cases[] = {{0, 0, 7}, {1, 1, 4}, {2, 2, 4}, {3, 0, 7}, {-1, 0, 7}};
    for (const auto& c : cases) {
        std::unique_ptr<CTKThemeManagerStyle> made(factory.CreateTheme(c.theme));
        CTKHeaderCtrlTheme* theme = dynamic_cast<CTKHeaderCtrlTheme*>(made.get());
        ASSERT_NE(nullptr, theme) << c.theme;
        EXPECT_EQ(c.number, theme->GetThemeNumber()) << c.theme;
        EXPECT_EQ(c.drawStyle, theme->GetDrawStyle()) << c.theme;
        EXPECT_EQ(c.number == 2, dynamic_cast<CTKHeaderCtrlThemeOffice2003*>(theme) != nullptr) << c.theme;
    }
}

TEST(HeaderThemeFactoryTest, FlatHeaderUsesTheOfficeXPTheme)
{
    CTKFlatHeaderCtrl flat;
    EXPECT_EQ(1, flat.GetTheme()->GetThemeNumber());
    EXPECT_EQ(static_cast<DWORD>(CTKHeaderCtrlTheme::kStyleSortArrows), flat.GetTheme()->GetDrawStyle());
}

} // namespace

namespace {

TEST_F(HeaderCtrlTest, AutoFitRefitsTheColumnsWhenTheWidthChanges)
{
    CreateWithHeader(3);
    m_header.EnableAutoFit(TRUE);
    // The list lays its header out at its own new width.
    m_list->SetWindowPos(nullptr, 0, 0, 400, 250, SWP_NOMOVE | SWP_NOZORDER);
    CRect window;
    m_header.GetWindowRect(&window);
    ASSERT_NE(60 * 3, window.Width());
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(window.Width() / 3, HeaderWidth(column)) << column;
    // The same width again: nothing is refitted.
    HDITEMW item = {};
    item.mask = HDI_WIDTH;
    item.cxy = 80;
    Header_SetItem(Header(), 0, &item);
    m_list->SetWindowPos(nullptr, 0, 0, 400, 250, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(80, HeaderWidth(0));
    m_header.EnableAutoFit(FALSE);
    m_list->SetWindowPos(nullptr, 0, 0, 500, 250, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(80, HeaderWidth(0));
}

} // namespace

namespace {

using testsupport::FakeCursor;

// A visual style whose header items show their state as a plain colour, so the hot item can be
// seen in the header's pixels. Gives no theme while it is switched off, so the header can let
// go of its handle before the stand-in goes.
class StateColourUxTheme : public FakeUxTheme {
public:
    static constexpr int kHeaderItemPart = 1;   // HP_HEADERITEM
    static constexpr COLORREF kNormal = RGB(0, 0, 255);
    static constexpr COLORREF kHot = RGB(255, 0, 0);
    static constexpr COLORREF kPressed = RGB(0, 255, 0);

    StateColourUxTheme() { comCtlVersion = MAKELONG(0, 6); }
    HTHEME OpenThemeData(HWND hwnd, LPCWSTR classList) override
    {
        return themeActive ? FakeUxTheme::OpenThemeData(hwnd, classList) : nullptr;
    }
    HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip) override
    {
        const COLORREF colours[] = {kNormal, kHot, kPressed};
        if (part == kHeaderItemPart && state >= 1 && state <= 3) {
            HBRUSH brush = ::CreateSolidBrush(colours[state - 1]);
            ::FillRect(dc, rect, brush);
            ::DeleteObject(brush);
        }
        return FakeUxTheme::DrawThemeBackground(theme, dc, part, state, rect, clip);
    }
};

class HeaderHotItemTest : public HeaderCtrlTest {
protected:
    // The classic theme (the one that hot-tracks) drawing through the stand-in's visual style.
    void CreateThemedHeader()
    {
        CreateWithHeader(3);
        m_header.SetTheme(0);
        ASSERT_TRUE(m_header.GetTheme()->UseWinXPThemes(&m_header));
    }
    void TearDown() override
    {
        m_style.themeActive = false;
        m_header.GetTheme()->UseWinXPThemes(&m_header);
    }
    CPoint ScreenCentre(int item)
    {
        CPoint point = ItemRect(item).CenterPoint();
        m_header.ClientToScreen(&point);
        return point;
    }
    // The header's hot-tracking step, as its timer runs it.
    void Tick() { m_header.SendMessage(WM_TIMER, CTKHeaderCtrl::kHotTimer); }
    // The colours the display shows in the items' top-left corners (clear of their texts),
    // once the header has nothing left to paint and the display agrees with its own picture.
    std::vector<COLORREF> ShownItemColours()
    {
        std::vector<COLORREF> colours;
        auto corner = [this](int item) { return ItemRect(item).TopLeft() + CPoint(2, 2); };
        testsupport::PumpUntil([&] {
            testsupport::PumpMessages();
            testsupport::WindowProbe probe(m_header.GetSafeHwnd());
            colours.clear();
            bool same = !::GetUpdateRect(m_header.GetSafeHwnd(), nullptr, FALSE);
            for (int item = 0; item < m_header.GetItemCount(); ++item) {
                colours.push_back(testsupport::ScreenPixel(m_header.GetSafeHwnd(), corner(item)));
                same = same && colours.back() == probe.Pixel(corner(item).x, corner(item).y);
            }
            return same;
        });
        return colours;
    }

    StateColourUxTheme m_style;
};

// No paint reads the cursor, whichever theme draws the header: each read waits for the window
// server, and the header paints inside the report list's first paint.
TEST_F(HeaderCtrlTest, PaintReadsNoCursorPositionTable)
{
    const int kThemes[] = {0, 1, 2};   // classic (hot-tracks), Office XP, Office 2003
    CreateWithHeader(3);
    FakeCursor cursor;
    for (int theme : kThemes) {
        m_header.SetTheme(theme);
        cursor.at = ItemRect(1).CenterPoint();
        m_header.ClientToScreen(&cursor.at);
        testsupport::PumpMessages();
        cursor.reads = 0;
        m_header.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        testsupport::WindowProbe printed(m_header.GetSafeHwnd());
        EXPECT_EQ(0, cursor.reads) << "theme " << theme;
        EXPECT_EQ(m_header.GetTheme()->m_clrFace, printed.Pixel(ItemRect(1).left + 2, 1)) << "theme " << theme;
    }
}

TEST_F(HeaderHotItemTest, HotItemIsDrawnHotUnderTheMouseAndPlainAfterItLeaves)
{
    using Style = StateColourUxTheme;
    CreateThemedHeader();
    // The test runs the tracking steps itself (no mouse move starts the header's timer), so
    // every read of the cursor outside a step is a paint's.
    FakeCursor cursor;
    struct Step {
        int over;   // the item the mouse is on, -1 below the header
        std::vector<COLORREF> shown;
    };
    const Step kSteps[] = {
        {1, {Style::kNormal, Style::kHot, Style::kNormal}},
        {2, {Style::kNormal, Style::kNormal, Style::kHot}},
        {-1, {Style::kNormal, Style::kNormal, Style::kNormal}},
    };
    int ticks = 0;
    for (const Step& step : kSteps) {
        const CRect header = ItemRect(0);
        cursor.at = step.over >= 0 ? ScreenCentre(step.over) : ScreenCentre(0) + CPoint(0, 3 * header.Height());
        Tick();
        ++ticks;
        EXPECT_EQ(step.over, m_header.GetHotItem());
        EXPECT_EQ(step.shown, ShownItemColours()) << "mouse on " << step.over;
        // The ticks read the cursor; the paints they asked for did not.
        EXPECT_EQ(ticks, cursor.reads) << "mouse on " << step.over;
    }
}

// A pressed item is drawn pressed while the mouse stays on it and plain once it leaves with the
// button held, and no paint of the press reads the cursor.
TEST_F(HeaderHotItemTest, PressedItemFollowsTheMouseWithoutReadingTheCursor)
{
    using Style = StateColourUxTheme;
    CreateThemedHeader();
    // No hot tracking, so the moves start no timer and every read would be a paint's.
    CTKHeaderCtrlTheme* theme = m_header.GetTheme();
    const DWORD tracking = theme->GetDrawStyle();
    theme->SetDrawStyle(tracking & ~CTKHeaderCtrlTheme::kStyleHotTracking, &m_header);
    FakeCursor cursor;
    struct Step {
        UINT message;
        CPoint at;   // client point of the message
        std::vector<COLORREF> shown;
    };
    const CPoint below = ItemRect(1).CenterPoint() + CPoint(0, 3 * ItemRect(1).Height());
    const Step kSteps[] = {
        {WM_LBUTTONDOWN, ItemRect(1).CenterPoint(), {Style::kNormal, Style::kPressed, Style::kNormal}},
        {WM_MOUSEMOVE, below, {Style::kNormal, Style::kNormal, Style::kNormal}},
        {WM_MOUSEMOVE, ItemRect(1).CenterPoint(), {Style::kNormal, Style::kPressed, Style::kNormal}},
        {WM_LBUTTONUP, below, {Style::kNormal, Style::kNormal, Style::kNormal}},
    };
    for (const Step& step : kSteps) {
        // The display's pointer goes along (so the test runs serially): a move Wine makes up
        // itself while the header holds the capture carries the real position.
        cursor.at = step.at;
        m_header.ClientToScreen(&cursor.at);
        ::SetCursorPos(cursor.at.x, cursor.at.y);
        const WPARAM buttons = step.message == WM_LBUTTONUP ? 0 : MK_LBUTTON;
        m_header.SendMessage(step.message, buttons, MAKELPARAM(step.at.x, step.at.y));
        m_header.Invalidate(FALSE);
        EXPECT_EQ(step.shown, ShownItemColours()) << "message " << step.message << " at " << step.at.y;
    }
    EXPECT_EQ(0, cursor.reads);
    ::ReleaseCapture();
    theme->SetDrawStyle(tracking, &m_header);
}

// A header shown under a mouse that rests draws its item hot all the same: showing a window
// under the mouse gives it a mouse move, which starts the hot tracking. The move comes from the
// display's own pointer, so the test moves it and runs serially.
TEST_F(HeaderHotItemTest, HeaderShownUnderTheRestingMouseDrawsItsItemHot)
{
    using Style = StateColourUxTheme;
    CreateThemedHeader();
    const CPoint over = ScreenCentre(1);
    m_host->ShowWindow(SW_HIDE);
    testsupport::PumpMessages();
    ::SetCursorPos(over.x, over.y);
    testsupport::PumpMessages();
    m_host->ShowWindow(SW_SHOWNA);
    EXPECT_TRUE(testsupport::PumpUntil([this] { return m_header.GetHotItem() == 1; }));
    const std::vector<COLORREF> expected = {Style::kNormal, Style::kHot, Style::kNormal};
    EXPECT_EQ(expected, ShownItemColours());
    ::SetCursorPos(0, 0);
}

} // namespace
