/*
 * Tests CTKListBase in two ways: first its pure rules, called as statics or on a bare object, and
 * then its behaviour on a live list built by ListFixture. The rules cover the next sort state
 * after a header click, writing and reading the comma-separated column-width text, and the text
 * and background colour picked for each cell. The fixture-based tests drive the list through
 * header messages and WM_NOTIFY codes, and read the sorts, loads and restores it records. A
 * ScopedProfile holds the widths while auto-save writes them, and they are read back when the list
 * is created again or restored. The other tests cover copying and moving rows, auto-sizing, hit
 * testing and building columns from string ids.
 */
#include "ListControlsFixture.h"
#include "CTKHeaderCtrl.h"
#include "CTKPColorManager.h"

using listtests::ListFixture;
using listtests::ScopedProfile;
using listtests::ScopedResourceLibrary;

namespace {

// One header click: the current sort state, the clicked column, which button (0 left, 1 the menu),
// the direction the header shows, and the state that should follow.
struct ClickCase {
    int currentColumn;
    bool currentAscending;
    int clicked;
    int button;
    bool headerAscending;
    int expectedColumn;
    bool expectedAscending;
};

// Left clicks toggle on the sort column and start ascending elsewhere; the menu's click
// (button 1) takes the header's direction.
const ClickCase kClickCases[] = {
    {-1, true, 2, 0, true, 2, true},
    {2, true, 2, 0, true, 2, false},
    {2, false, 2, 0, false, 2, true},
    {2, false, 3, 0, false, 3, true},
    {2, true, 3, 0, true, 3, true},
    {2, true, 2, 1, false, 2, false},
    {2, true, 4, 1, true, 4, true},
    {-1, true, 0, 1, false, 0, false},
};

TEST(ListBaseRulesTest, HeaderClickTable)
{
    for (const ClickCase& c : kClickCases) {
        // SCOPED_TRACE labels any failure with the inputs of the case that produced it.
        SCOPED_TRACE(testing::Message() << "current " << c.currentColumn << "/" << c.currentAscending << " clicked "
                                        << c.clicked << " button " << c.button);
        const CTKListBase::SortState next =
            CTKListBase::NextSortState({c.currentColumn, c.currentAscending}, c.clicked, c.button, c.headerAscending);
        EXPECT_EQ(c.expectedColumn, next.column);
        EXPECT_EQ(c.expectedAscending, next.ascending);
    }
}

TEST(ListBaseRulesTest, WidthsAreWrittenAsDecimalsEachFollowedByAComma)
{
    // Each width is followed by a comma, including the last; an empty list gives an empty string.
    EXPECT_EQ(CString(L"120,80,200,"), CTKListBase::FormatColumnWidths({120, 80, 200}));
    EXPECT_EQ(CString(L""), CTKListBase::FormatColumnWidths({}));
}

struct FieldCase {
    const wchar_t* value;
    int column;
    int expected;
};

// 0 for empty or missing fields, -1 (not applied) for any damaged text.
const FieldCase kFieldCases[] = {
    {L"120,80,200,", 0, 120},
    {L"120,80,200,", 1, 80},
    {L"120,80,200,", 2, 200},
    {L"120,80,200,", 3, 0},
    {L"120,80,200,", 40, 0},
    {L"120,80,200", 2, 200},
    {L"", 0, 0},
    {L"120,,200,", 1, 0},
    {L"120,80,200,", -1, -1},
    {L"120,-5,200,", 0, -1},
    {L"120,8x,200,", 0, -1},
    {L"120, 80,200,", 2, -1},
    {L"120,99999,200,", 0, -1},
    {L"120,32768,", 0, -1},
    {L"120,32767,", 1, 32767},
    {L"120,0000000080,", 1, -1},
};

TEST(ListBaseRulesTest, WidthFieldTable)
{
    for (const FieldCase& c : kFieldCases) {
        SCOPED_TRACE(testing::Message() << CStringA(c.value).GetString() << " field " << c.column);
        EXPECT_EQ(c.expected, CTKListBase::ParseColumnWidth(c.value, c.column));
    }
}

TEST(ListBaseRulesTest, WidthTextWithTooManyFieldsIsRejected)
{
    CString many;
    // One field more than kMaxStoredColumns rejects the text; exactly kMaxStoredColumns fields are
    // read, and the last of them is returned.
    for (int i = 0; i < CTKListBase::kMaxStoredColumns + 1; ++i)
        many += L"1,";
    EXPECT_EQ(-1, CTKListBase::ParseColumnWidth(many, 0));
    CString most;
    for (int i = 0; i < CTKListBase::kMaxStoredColumns; ++i)
        most += L"1,";
    EXPECT_EQ(1, CTKListBase::ParseColumnWidth(most, CTKListBase::kMaxStoredColumns - 1));
}

TEST(ListBaseRulesTest, CustomDrawColourTable)
{
    CTKListBase base;
    base.SetListColors(RGB(10, 20, 30), RGB(200, 210, 220));
    const COLORREF sortBack = RGB(192, 202, 212);
    // The sort column's background is the list background with 8 taken off each channel:
    // (200,210,220) becomes (192,202,212).
    ASSERT_EQ(sortBack, base.GetSortColumnBackground());
    // Judging by the expected results below, the second colour is the row's background and the
    // third its text.
    const CTKListBase::RowColor rowColour = {3, RGB(0, 100, 0), RGB(255, 255, 0)};
    struct Case {
        bool disabled;
        const CTKListBase::RowColor* row;
        bool selected;
        bool sortColumn;
        COLORREF text;
        COLORREF background;
    };
    // Priority as the cases show: a disabled list ignores everything and uses the system window
    // text on button face. Otherwise, for an unselected row with a row colour, the row's colours
    // are used, and in the sort column its background is blended 50% with the sort background.
    // Selected rows and rows without a row colour use the list colours, with the sort background
    // in the sort column.
    const Case cases[] = {
        {true, &rowColour, false, true, ::GetSysColor(COLOR_WINDOWTEXT), ::GetSysColor(COLOR_BTNFACE)},
        {false, &rowColour, false, false, RGB(255, 255, 0), RGB(0, 100, 0)},
        {false, &rowColour, false, true, RGB(255, 255, 0), CTKPColorManager::BlendColors(RGB(0, 100, 0), sortBack, 50)},
        {false, &rowColour, true, false, RGB(10, 20, 30), RGB(200, 210, 220)},
        {false, &rowColour, true, true, RGB(10, 20, 30), sortBack},
        {false, nullptr, false, true, RGB(10, 20, 30), sortBack},
        {false, nullptr, false, false, RGB(10, 20, 30), RGB(200, 210, 220)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.disabled << c.selected << c.sortColumn << (c.row != nullptr));
        const CTKListBase::CellColors colours = base.PickCellColors({c.disabled, c.row, c.selected, c.sortColumn});
        EXPECT_EQ(c.text, colours.text);
        EXPECT_EQ(c.background, colours.background);
    }
}

TEST(ListBaseRulesTest, SortColumnBackgroundIsDarkenedAndClampedAtZero)
{
    CTKListBase base;
    base.SetListColors(RGB(0, 0, 0), RGB(4, 100, 8));
    // The darkening stops at zero: 4 and 8 become 0 instead of going negative, while 100 becomes
    // 92.
    EXPECT_EQ(RGB(0, 92, 0), base.GetSortColumnBackground());
}

class ListBaseTest : public ListFixture {};

TEST_F(ListBaseTest, ClickOnHeaderSortsWithArrowAndTheSameClickReverses)
{
    CreateList(3, 4);
    // Clicks only sort once the toolkit header is subclassed; the next test shows that without it
    // they do nothing.
    m_list->SubclassHeader(FALSE);
    CTKHeaderCtrl* header = m_list->GetXTHeader();
    ASSERT_NE(nullptr, header);
    CRect item;
    Header_GetItemRect(Header(), 0, &item);
    // The centre of header item 0, packed in client coordinates as the mouse messages expect.
    const LPARAM at = MAKELPARAM(item.CenterPoint().x, item.CenterPoint().y);

    ::SendMessageW(Header(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(Header(), WM_LBUTTONUP, 0, at);
    ASSERT_EQ(1u, m_list->sorts.size());
    EXPECT_EQ(0, m_list->sorts[0].column);
    EXPECT_TRUE(m_list->sorts[0].ascending);
    BOOL ascending = FALSE;
    EXPECT_EQ(0, header->GetSortImage(ascending));
    EXPECT_TRUE(ascending);
    // The ascending sort puts "10" first and "40" last in column 0.
    EXPECT_EQ(CString(L"10"), Cell(0, 0));
    EXPECT_EQ(CString(L"40"), Cell(3, 0));
    // The items' own data came back after the sort.
    EXPECT_EQ(1003, static_cast<int>(List().GetItemData(0)));

    ::SendMessageW(Header(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(Header(), WM_LBUTTONUP, 0, at);
    ASSERT_EQ(2u, m_list->sorts.size());
    EXPECT_FALSE(m_list->sorts[1].ascending);
    EXPECT_EQ(0, header->GetSortImage(ascending));
    EXPECT_FALSE(ascending);
    EXPECT_EQ(CString(L"40"), Cell(0, 0));
}

TEST_F(ListBaseTest, WithoutToolkitHeaderClicksDoNotSort)
{
    CreateList(2, 2);
    EXPECT_EQ(nullptr, m_list->GetXTHeader());
    NMHEADERW click = {};
    click.hdr.hwndFrom = Header();
    click.hdr.code = HDN_ITEMCLICKW;
    click.iItem = 1;
    // Without the toolkit header, an item click sent as WM_NOTIFY is ignored: nothing sorts and
    // the sort column stays -1.
    m_list->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
    EXPECT_TRUE(m_list->sorts.empty());
    EXPECT_EQ(-1, m_list->GetSortColumn());
}

TEST_F(ListBaseTest, SetSortColumnAnswersTheHeadersPreviousColumn)
{
    CreateList(3, 1);
    // Before subclassing, the list answers its own previous sort column: -1 at first, then 1.
    EXPECT_EQ(-1, m_list->SetSortColumn(1, 1));
    EXPECT_EQ(1, m_list->SetSortColumn(2, 0));
    m_list->SubclassHeader(FALSE);
    // After subclassing, the answer comes from the new header, which starts with no sort column,
    // so it is -1 again.
    EXPECT_EQ(-1, m_list->SetSortColumn(0, 1));
    EXPECT_EQ(0, m_list->SetSortColumn(2, 2));
    BOOL ascending = TRUE;
    EXPECT_EQ(2, m_list->GetXTHeader()->GetSortImage(ascending));
    EXPECT_FALSE(ascending);   // ascending only for exactly 1
}

TEST_F(ListBaseTest, LockedColumnsRefuseTrackingAndDividerDoubleClicks)
{
    CreateList(2, 1);
    const UINT codes[] = {HDN_BEGINTRACKW, HDN_BEGINTRACKA, HDN_DIVIDERDBLCLICKW, HDN_DIVIDERDBLCLICKA};
    // While the columns are locked, both the ANSI and wide forms of begin-track and divider
    // double-click are answered with 1, which refuses them; unlocked, the answer is 0.
    for (bool locked : {false, true}) {
        m_list->LockColumns(locked);
        for (UINT code : codes) {
            NMHEADERW notify = {};
            notify.hdr.hwndFrom = Header();
            notify.hdr.code = code;
            notify.iItem = 0;
            HDITEMW item = {};
            notify.pitem = &item;
            const LRESULT answer = m_list->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
            EXPECT_EQ(locked ? 1 : 0, answer) << "code " << static_cast<int>(code);
        }
    }
}

TEST_F(ListBaseTest, WidthChangesAreRaisedToTheMinimum)
{
    CreateList(2, 1);
    m_list->SetMinimumColumnWidth(40);
    const UINT codes[] = {HDN_ITEMCHANGINGW, HDN_ITEMCHANGINGA, HDN_ENDTRACKW};
    for (UINT code : codes) {
        for (int width : {10, 90}) {
            NMHEADERW notify = {};
            notify.hdr.hwndFrom = Header();
            notify.hdr.code = code;
            notify.iItem = 1;
            HDITEMW item = {};
            item.mask = HDI_WIDTH;
            item.cxy = width;
            notify.pitem = &item;
            m_list->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
            // The list raises the width in the notification's HDITEM to the minimum: 10 becomes
            // 40, while 90 passes through unchanged.
            EXPECT_EQ(width < 40 ? 40 : width, item.cxy) << "code " << static_cast<int>(code);
        }
    }
}

TEST_F(ListBaseTest, ColumnWidthsSurviveClosingAndOpening)
{
    ScopedProfile profile;
    CreateList(3, 1);
    // With no arguments, auto-save uses the section "Settings" and the entry "Column Info".
    // Destroying the list writes the widths, and creating a new list and enabling auto-save reads
    // them back.
    m_list->EnableAutoSave();
    List().SetColumnWidth(0, 120);
    List().SetColumnWidth(1, 80);
    List().SetColumnWidth(2, 200);
    DestroyList();
    EXPECT_EQ(CString(L"120,80,200,"), profile.Read(L"Settings", L"Column Info"));

    CreateList(3, 1);
    m_list->EnableAutoSave();
    EXPECT_EQ(120, List().GetColumnWidth(0));
    EXPECT_EQ(80, List().GetColumnWidth(1));
    EXPECT_EQ(200, List().GetColumnWidth(2));
}

TEST_F(ListBaseTest, WidthsAreSavedInDisplayOrder)
{
    ScopedProfile profile;
    CreateList(3, 1);
    m_list->EnableAutoSave(L"Lists", L"Widths");
    List().SetColumnWidth(0, 120);
    List().SetColumnWidth(1, 80);
    List().SetColumnWidth(2, 200);
    int order[] = {2, 0, 1};
    // Display order 2, 0, 1: the first position shows column 2, so the saved text starts with
    // column 2's width of 200, followed by 120 and 80.
    Header_SetOrderArray(Header(), 3, order);
    m_list->SaveColumnWidths();
    EXPECT_EQ(CString(L"200,120,80,"), profile.Read(L"Lists", L"Widths"));
    // Restoring gives each display position its field back.
    List().SetColumnWidth(0, 30);
    List().SetColumnWidth(1, 30);
    List().SetColumnWidth(2, 30);
    m_list->RestoreColumnWidths();
    EXPECT_EQ(120, List().GetColumnWidth(0));
    EXPECT_EQ(80, List().GetColumnWidth(1));
    EXPECT_EQ(200, List().GetColumnWidth(2));
}

TEST_F(ListBaseTest, MissingEntryKeepsTheWidthsUnlessADefaultIsGiven)
{
    ScopedProfile profile;
    CreateList(2, 1);
    // Null section and entry take the defaults, and the given default text is applied when nothing
    // is stored.
    m_list->EnableAutoSave(nullptr, nullptr, L"70,90,");
    EXPECT_EQ(70, List().GetColumnWidth(0));
    EXPECT_EQ(90, List().GetColumnWidth(1));
    // Nothing saved under this entry: the columns do not collapse to nothing.
    m_list->EnableAutoSave(L"Other", L"Entry");
    EXPECT_EQ(70, List().GetColumnWidth(0));
    EXPECT_EQ(90, List().GetColumnWidth(1));
}

// The saved text is the stored one, else the default; each column's width is its field, as
// one column at a time reads it.
TEST_F(ListBaseTest, SavedWidthsTextIsTheStoredOneOrTheDefault)
{
    struct Case {
        const char* name;
        const wchar_t* entry;
        const wchar_t* stored;        // null: nothing stored
        const wchar_t* defaultValue;  // null: no default
        const wchar_t* expected;
    } cases[] = {
        {"stored", L"Stored", L"120,,80,", L"70,90,", L"120,,80,"},
        {"default", L"Missing", nullptr, L"70,90,", L"70,90,"},
        {"nothing", L"Absent", nullptr, nullptr, L""},
    };
    ScopedProfile profile;
    CreateList(3, 1);
    for (const Case& c : cases) {
        if (c.stored != nullptr)
            profile.Write(L"Lists", c.entry, c.stored);
        // For every column, the single-column load must agree with parsing the whole text, whether
        // that text was stored, came from the default or is empty.
        m_list->EnableAutoSave(L"Lists", c.entry, c.defaultValue);
        const CString text = m_list->LoadColumnWidthsText();
        EXPECT_EQ(std::wstring(c.expected), std::wstring(text.GetString())) << c.name;
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(m_list->LoadColumnWidth(column), CTKListBase::ParseColumnWidth(text, column))
                << c.name << " column " << column;
    }
}

TEST_F(ListBaseTest, DamagedProfileTextLeavesTheWidthsAlone)
{
    ScopedProfile profile;
    // The -80 field damages the whole text, so no column is restored and each keeps the 60 it was
    // created with, including column 0 with its valid 120.
    profile.Write(L"Settings", L"Column Info", L"120,-80,99999999,");
    CreateList(3, 1);
    m_list->EnableAutoSave();
    EXPECT_EQ(60, List().GetColumnWidth(0));
    EXPECT_EQ(60, List().GetColumnWidth(1));
    EXPECT_EQ(60, List().GetColumnWidth(2));
}

// Columns beyond the saved fields (added since the widths were written) keep their widths; the
// fields go to the display positions they were written for.
TEST_F(ListBaseTest, ColumnsWithoutASavedFieldKeepTheirWidths)
{
    const struct {
        const wchar_t* stored;
        int order[3];
        int widths[3];
    } cases[] = {
        {L"120,80,200,", {0, 1, 2}, {120, 80, 200}}, {L"120,80,", {0, 1, 2}, {120, 80, 60}},
        {L"120,80", {0, 1, 2}, {120, 80, 60}},       {L"120,", {2, 0, 1}, {60, 60, 120}},
        {L"120,,", {0, 1, 2}, {120, 0, 60}}, // an empty field is a width of 0
    };
    for (const auto& c : cases) {
        ScopedProfile profile;
        profile.Write(L"Settings", L"Column Info", c.stored);
        CreateList(3, 1);
        int order[3] = {c.order[0], c.order[1], c.order[2]};
        Header_SetOrderArray(Header(), 3, order);
        m_list->EnableAutoSave();
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(c.widths[column], List().GetColumnWidth(column))
                << CStringA(c.stored).GetString() << " column " << column;
        DestroyList();
    }
}

// Restoring goes through the list's own load and restore operations, one column at a time in
// display order, so that a list can supply or adjust the widths.
TEST_F(ListBaseTest, RestoringGoesThroughTheLoadAndRestoreOperations)
{
    ScopedProfile profile;
    profile.Write(L"Lists", L"Widths", L"120,80,200,");
    CreateList(3, 1);
    int order[] = {2, 0, 1};
    Header_SetOrderArray(Header(), 3, order);
    const struct {
        int loadAnswer;
        int widths[3];
    } cases[] = {
        {-1, {80, 200, 120}},
        {77, {77, 77, 77}},
    };
    for (const auto& c : cases) {
        // The recorded calls are cleared so that each case checks only what its own EnableAutoSave
        // call did.
        m_list->loads.clear();
        m_list->restores.clear();
        m_list->loadAnswer = c.loadAnswer;
        m_list->EnableAutoSave(L"Lists", L"Widths");
        // Both operations run once per column in display order: 2, 0, 1.
        EXPECT_EQ((std::vector<int>{2, 0, 1}), m_list->restores) << c.loadAnswer;
        EXPECT_EQ((std::vector<int>{2, 0, 1}), m_list->loads) << c.loadAnswer;
        // With loadAnswer -1 the stored fields apply by display position: column 2 gets 120,
        // column 0 gets 80 and column 1 gets 200. With 77, the list's own load overrides every
        // field.
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(c.widths[column], List().GetColumnWidth(column)) << c.loadAnswer << " column " << column;
    }
    // Restores the loadAnswer that means "use the stored text" for whatever uses the list later.
    m_list->loadAnswer = -1;
}

TEST_F(ListBaseTest, CopyAndMoveRows)
{
    CreateList(3, 3);
    // Copying a row onto itself, or using a negative source or destination, returns -1.
    EXPECT_EQ(-1, m_list->CopyRow(2, 2));
    EXPECT_EQ(-1, m_list->CopyRow(-1, 0));
    EXPECT_EQ(-1, m_list->CopyRow(0, -1));
    // A copy placed before its source pushes the source one down.
    EXPECT_EQ(3, m_list->CopyRow(2, 0));
    EXPECT_EQ(CString(L"r2c1"), Cell(0, 1));
    EXPECT_EQ(CString(L"r2c2"), Cell(0, 2));
    EXPECT_EQ(1002, static_cast<int>(List().GetItemData(0)));
    EXPECT_EQ(1, m_list->CopyRow(1, 4));
    EXPECT_EQ(CString(L"r0c2"), Cell(4, 2));

    // Moving the last row to the top keeps the count at 5 and pushes the earlier copy of row 2 to
    // index 1. A move onto the row's own position returns false.
    ASSERT_TRUE(m_list->MoveRow(4, 0));
    EXPECT_EQ(5, List().GetItemCount());
    EXPECT_EQ(CString(L"r0c1"), Cell(0, 1));
    EXPECT_EQ(CString(L"r2c1"), Cell(1, 1));
    EXPECT_FALSE(m_list->MoveRow(1, 1));
}

TEST_F(ListBaseTest, ModifyExtendedStyleAnswersWhetherAnythingChanged)
{
    CreateList(1, 1);
    // The result tells whether the style changed: adding a bit that is already set, or removing
    // one that is not set, returns false.
    EXPECT_TRUE(m_list->ModifyExtendedStyle(0, LVS_EX_FULLROWSELECT));
    EXPECT_FALSE(m_list->ModifyExtendedStyle(0, LVS_EX_FULLROWSELECT));
    EXPECT_FALSE(m_list->ModifyExtendedStyle(LVS_EX_GRIDLINES, 0));
    EXPECT_TRUE(m_list->ModifyExtendedStyle(LVS_EX_FULLROWSELECT, LVS_EX_GRIDLINES));
    EXPECT_EQ(static_cast<DWORD>(LVS_EX_GRIDLINES),
              m_list->GetExtendedStyle() & (LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT));
}

TEST_F(ListBaseTest, AutoSizeKeepsWithinMinimumAndMaximum)
{
    CreateList(2, 2);
    m_list->SetMinimumColumnWidth(150);
    m_list->AutoSizeColumn(1);
    // The minimum wins over the measured width, which here is less than 150.
    EXPECT_EQ(150, List().GetColumnWidth(1));
    m_list->SetMinimumColumnWidth(0);
    m_list->SetMaximumColumnWidth(20);
    // A column of -1 auto-sizes every column; both end up capped at the maximum of 20.
    m_list->AutoSizeColumn(-1);
    EXPECT_EQ(20, List().GetColumnWidth(0));
    EXPECT_EQ(20, List().GetColumnWidth(1));
}

TEST_F(ListBaseTest, AutoSizeLeavesRoomForTheSortArrow)
{
    CreateList(2, 1);
    m_list->SubclassHeader(FALSE);
    m_list->AutoSizeColumn(1);
    const int plain = List().GetColumnWidth(1);
    m_list->SetSortColumn(1, 1);
    m_list->AutoSizeColumn(1);
    // Once column 1 is the sort column, auto-size adds 24 pixels to the measured width for the
    // sort arrow.
    EXPECT_EQ(plain + 24, List().GetColumnWidth(1));
}

TEST_F(ListBaseTest, HitTestFindsRowAndColumn)
{
    CreateList(3, 3);
    CRect cell;
    // LVIR_BOUNDS for a subitem and LVIR_LABEL for column 0 are both hit by their centre points.
    ListView_GetSubItemRect(m_list->GetSafeHwnd(), 1, 2, LVIR_BOUNDS, &cell);
    int column = -1;
    EXPECT_EQ(1, m_list->HitTestEx(cell.CenterPoint(), &column));
    EXPECT_EQ(2, column);
    ListView_GetSubItemRect(m_list->GetSafeHwnd(), 2, 0, LVIR_LABEL, &cell);
    EXPECT_EQ(2, m_list->HitTestEx(cell.CenterPoint(), &column));
    EXPECT_EQ(0, column);
    // A point below the rows hits nothing: the result is -1, and the column is also set to -1.
    EXPECT_EQ(-1, m_list->HitTestEx(CPoint(5, 240), &column));
    EXPECT_EQ(-1, column);
}

TEST_F(ListBaseTest, ColumnsFromStringIds)
{
    ScopedResourceLibrary resources;
    CreateList(0, 0);
    const int widths[] = {50, 70};
    const UINT ids[] = {9358, 4};   // the second id names no string
    EXPECT_TRUE(m_list->BuildColumns(2, widths, ids));
    EXPECT_EQ(2, m_list->GetColumnCount());
    // A count of 0 still succeeds; the two columns built before are still there to be read below.
    EXPECT_TRUE(m_list->BuildColumns(0, widths, ids));
    wchar_t text[64] = {};
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = text;
    column.cchTextMax = 64;
    ListView_GetColumn(m_list->GetSafeHwnd(), 1, &column);
    // An id that names no string gives an empty header text, but the column still gets its width
    // of 70.
    EXPECT_EQ(CString(L""), CString(text));
    EXPECT_EQ(70, column.cx);
    ListView_GetColumn(m_list->GetSafeHwnd(), 0, &column);
    EXPECT_EQ(CString(L"The specified file was not found."), CString(text));
}

} // namespace
