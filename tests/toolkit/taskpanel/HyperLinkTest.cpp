/*
 * Exercises CTKHyperLink, a static control that acts as a link, on a real window inside a
 * CommandHost parent. RecordingShell stands in for the shell while it exists, so a click's file
 * open, beep and message box are recorded instead of performed, and the constructor's result
 * decides whether the open succeeded. FakeCursor supplies the pointer position that the link reads
 * for hover, cursor and click decisions. The tests set the cursor before they send or post a
 * message, because the link asks for the pointer's position rather than reading the message's
 * coordinates. Colours are checked through the WM_CTLCOLORSTATIC message that the parent reflects
 * back to the link.
 */
#include <gtest/gtest.h>
#include "CFrameworkTestHost.h"
#include "CTKHyperLink.h"
#include "FakeCursor.h"
#include "ListControlsFixture.h"
#include "InputMessages.h"
#include "MessagePump.h"
#include <string>
#include <vector>

using listtests::ScopedResourceLibrary;

namespace {

// Control id shared by the fixture's link and the ON_STN_CLICKED entry in CommandHost's message
// map; if the two differ, ParentGotClick never sees a click.
const UINT kLinkId = 1091;

// Records what the link asks of the shell and the user, and answers the shell with `result`.
class RecordingShell : public CTKHyperLink::ShellAccess {
public:
    explicit RecordingShell(INT_PTR result) : m_result(result) {}

    // Records only the file and the show command; the two unnamed string arguments are ignored.
    // Returning m_result lets one test make the open succeed (42) and another make it fail
    // (ERROR_FILE_NOT_FOUND).
    INT_PTR OpenFile(LPCWSTR file, LPCWSTR, LPCWSTR, int showCommand) override
    {
        opened.push_back(file);
        shows.push_back(showCommand);
        return m_result;
    }
    void Beep(UINT type) override { beeps.push_back(type); }
    // Always answers IDOK, so a reported error never waits on a user.
    int ShowMessage(LPCWSTR text, UINT type) override
    {
        messages.push_back(text);
        messageTypes.push_back(type);
        return IDOK;
    }

    std::vector<std::wstring> opened;
    std::vector<int> shows;
    std::vector<UINT> beeps;
    std::vector<std::wstring> messages;
    std::vector<UINT> messageTypes;

private:
    INT_PTR m_result;
    // Declared last, so it is constructed after the vectors and m_result and destroyed before
    // them; any call that arrives while it is installed finds the recording members alive.
    Scoped m_installed{*this};
};

// A host that handles the link's clicks as a dialog does, in its own map.
class CommandHost : public testsupport::CFrameworkTestHost {
public:
    CommandHost() : CFrameworkTestHost(300, 120, WS_POPUP | WS_VISIBLE) {}
    int clicks = 0;

protected:
    // Counts the STN_CLICKED notifications routed to the parent; tests check this count to tell a
    // click the link consumed from one it passed on.
    afx_msg void OnLinkClicked() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommandHost, testsupport::CFrameworkTestHost)
    ON_STN_CLICKED(kLinkId, OnLinkClicked)
END_MESSAGE_MAP()

class HyperLinkTest : public testing::Test {
protected:
    // Every link made here has id kLinkId and a 200 by 30 client area, so CommandHost's map
    // receives its clicks.
    void Create(DWORD style, LPCWSTR text = L"Defragment first")
    {
        ASSERT_TRUE(m_link.Create(text, WS_CHILD | WS_VISIBLE | style, CRect(10, 10, 210, 40), &m_host, kLinkId));
    }
    // The link reads where the pointer is for its hover and its clicks.
    void MoveCursorTo(CPoint client)
    {
        // FakeCursor works in screen coordinates, so the client point is converted before it is
        // stored.
        m_link.ClientToScreen(&client);
        m_cursor.at = client;
    }
    void Click(CPoint client)
    {
        MoveCursorTo(client);
        // Posted rather than sent, so PumpMessages has to run for the link to handle the click
        // before the test checks its results.
        testsupport::PostClick(m_link.GetSafeHwnd(), client);
        testsupport::PumpMessages();
    }
    CPoint OnText() { return m_link.TextRect().CenterPoint(); }
    COLORREF ReflectedTextColour()
    {
        HDC dc = ::CreateCompatibleDC(nullptr);
        // The parent reflects WM_CTLCOLORSTATIC to the link, which sets the text colour on this
        // memory DC; reading the colour back shows which of link, visited or hover colour the link
        // chose.
        m_host.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_link.GetSafeHwnd()));
        const COLORREF colour = ::GetTextColor(dc);
        ::DeleteDC(dc);
        return colour;
    }
    bool ParentGotClick() const { return m_host.clicks > 0; }

    CommandHost m_host;
    CTKHyperLink m_link;
    testsupport::FakeCursor m_cursor;
};

TEST_F(HyperLinkTest, TextControlTable)
{
    // Only the three alignment styles count as text controls; SS_ICON, SS_BITMAP and SS_SIMPLE do
    // not.
    const struct {
        DWORD style;
        BOOL text;
    } cases[] = {{SS_LEFT, TRUE}, {SS_CENTER, TRUE}, {SS_RIGHT, TRUE}, {SS_ICON, FALSE}, {SS_BITMAP, FALSE}, {SS_SIMPLE, FALSE}};
    for (const auto& c : cases) {
        CTKHyperLink link;
        ASSERT_TRUE(link.Create(L"x", WS_CHILD | c.style, CRect(0, 0, 50, 20), &m_host, 5));
        EXPECT_EQ(c.text, link.IsTextControl()) << c.style;
    }
}

TEST_F(HyperLinkTest, MouseOverTextFollowsTheAlignment)
{
    for (DWORD style : {SS_LEFT, SS_CENTER, SS_RIGHT}) {
        CTKHyperLink link;
        ASSERT_TRUE(link.Create(L"Link", WS_CHILD | WS_VISIBLE | style, CRect(10, 50, 210, 70), &m_host, 6));
        const CRect text = link.TextRect();
        const CRect client(0, 0, 200, 20);
        // Where the text should sit in a 200-pixel client: with a 40-pixel-wide text, the left
        // edge is 0 for SS_LEFT, (200-40)/2 = 80 for SS_CENTER and 160 for SS_RIGHT.
        const int expectedLeft = style == SS_LEFT ? 0 : (style == SS_CENTER ? (200 - text.Width()) / 2 : 200 - text.Width());
        EXPECT_EQ(expectedLeft, text.left) << style;
        struct Probe {
            CPoint point;
            BOOL over;
        };
        const Probe probes[] = {
            {text.CenterPoint(), TRUE},
            {CPoint(text.right + 3, text.CenterPoint().y), FALSE},
            {CPoint(text.left - 3, text.CenterPoint().y), FALSE},
        };
        for (const Probe& p : probes) {
            // Probes outside the client area are skipped; with SS_LEFT the point 3 pixels left of
            // the text lies at x = -3.
            if (!client.PtInRect(p.point))
                continue;
            CPoint screen = p.point;
            link.ClientToScreen(&screen);
            m_cursor.at = screen; // the link asks where the pointer is
            EXPECT_EQ(p.over, link.IsMouseOverText()) << "style " << style << " x " << p.point.x;
        }
    }
}

TEST_F(HyperLinkTest, EmptyUrlTakesTheWindowTextAndTheFontIsUnderlined)
{
    // A plain STATIC with no SS_NOTIFY, so the checks below show what subclassing adds: the notify
    // style, an underlined font and a URL taken from the window text.
    HWND plain = ::CreateWindowExW(0, L"STATIC", L"Defragment now", WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 50, 200, 20,
                                   m_host.GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(7)), nullptr, nullptr);
    CTKHyperLink link;
    ASSERT_TRUE(link.SubclassWindow(plain));
    EXPECT_EQ(CString(L"Defragment now"), link.GetURL());
    EXPECT_TRUE(link.GetStyle() & SS_NOTIFY);
    LOGFONTW font = {};
    ::GetObjectW(reinterpret_cast<HFONT>(link.SendMessage(WM_GETFONT)), sizeof(font), &font);
    EXPECT_TRUE(font.lfUnderline);
    link.SetUnderline(FALSE);
    ::GetObjectW(reinterpret_cast<HFONT>(link.SendMessage(WM_GETFONT)), sizeof(font), &font);
    EXPECT_FALSE(font.lfUnderline);
    link.SetUnderline(TRUE);
    ::GetObjectW(reinterpret_cast<HFONT>(link.SendMessage(WM_GETFONT)), sizeof(font), &font);
    EXPECT_TRUE(font.lfUnderline);

    // A second link, made through Create, also takes its text as its URL; SetURL then replaces the
    // subclassed link's URL.
    Create(SS_LEFT, L"Created link");
    EXPECT_EQ(CString(L"Created link"), m_link.GetURL());
    link.SetURL(L"https://example.invalid/");
    EXPECT_EQ(CString(L"https://example.invalid/"), link.GetURL());
}

TEST_F(HyperLinkTest, ColoursFollowHoverThenVisitedThenLink)
{
    Create(SS_LEFT);
    m_link.SetColors(RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3));
    EXPECT_EQ(RGB(1, 1, 1), ReflectedTextColour());
    m_link.SetVisited(TRUE);
    EXPECT_EQ(RGB(2, 2, 2), ReflectedTextColour());

    MoveCursorTo(OnText());
    // Hover starts with a mouse move and is confirmed by the hover timer; the test sends both
    // directly instead of waiting for the timer to fire.
    m_link.SendMessage(WM_MOUSEMOVE, 0, 0);
    m_link.SendMessage(WM_TIMER, CTKHyperLink::kHoverTimer);
    EXPECT_TRUE(m_link.IsHovering());
    EXPECT_EQ(RGB(3, 3, 3), ReflectedTextColour());
    // The hover colour takes precedence over both the visited and the unvisited colour.
    m_link.SetVisited(FALSE);
    EXPECT_EQ(RGB(3, 3, 3), ReflectedTextColour());

    MoveCursorTo(CPoint(m_link.TextRect().right + 20, 5));
    // With the pointer off the text, the next timer tick ends the hover and the colour returns to
    // the link colour, because visited was cleared above.
    m_link.SendMessage(WM_TIMER, CTKHyperLink::kHoverTimer);
    EXPECT_FALSE(m_link.IsHovering());
    EXPECT_EQ(RGB(1, 1, 1), ReflectedTextColour());
}

TEST_F(HyperLinkTest, DefaultColoursAndBackground)
{
    Create(SS_LEFT);
    EXPECT_EQ(RGB(0, 0, 255), m_link.GetLinkColor());
    EXPECT_EQ(RGB(128, 0, 128), m_link.GetVisitedColor());
    EXPECT_EQ(RGB(255, 0, 0), m_link.GetHoverColor());
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), m_link.GetBackColor());
    m_link.SetBackColor(RGB(9, 9, 9));
    EXPECT_EQ(RGB(9, 9, 9), m_link.GetBackColor());
}

TEST_F(HyperLinkTest, HandCursorOnlyOverTheText)
{
    Create(SS_LEFT);
    MoveCursorTo(OnText());
    ::SetCursor(nullptr);
    // A nonzero answer means the link set the cursor itself; over the text it sets its link
    // cursor, which must also exist.
    EXPECT_TRUE(m_link.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_link.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(m_link.GetLinkCursor(), ::GetCursor());
    EXPECT_NE(nullptr, m_link.GetLinkCursor());
    MoveCursorTo(CPoint(m_link.TextRect().right + 20, 5));
    ::SetCursor(nullptr);
    m_link.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_link.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_NE(m_link.GetLinkCursor(), ::GetCursor());
}

TEST_F(HyperLinkTest, ClickWithoutOpeningMarksVisitedAndTellsTheParent)
{
    RecordingShell shell(42);
    Create(SS_LEFT);
    // With opening turned off, a click still marks the link visited and still notifies the parent,
    // but the shell is never asked to open anything.
    m_link.m_bOpenOnClick = FALSE;
    Click(OnText());
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_TRUE(m_link.GetVisited());
    EXPECT_TRUE(ParentGotClick());
}

TEST_F(HyperLinkTest, ClickOnTheTextOpensTheUrl)
{
    RecordingShell shell(42);
    Create(SS_LEFT);
    m_link.SetURL(L"https://example.invalid/defrag");
    Click(OnText());
    ASSERT_EQ(1u, shell.opened.size());
    EXPECT_EQ(L"https://example.invalid/defrag", shell.opened[0]);
    // The URL opens with SW_SHOW.
    EXPECT_EQ(SW_SHOW, shell.shows[0]);
    EXPECT_TRUE(m_link.GetVisited());
    EXPECT_TRUE(ParentGotClick());
}

TEST_F(HyperLinkTest, ClickBesideTheTextDoesNothing)
{
    RecordingShell shell(42);
    Create(SS_LEFT);
    // A point to the right of the text but still inside the client area: nothing opens and the
    // link stays unvisited.
    Click(CPoint(m_link.TextRect().right + 30, 5));
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_FALSE(m_link.GetVisited());
}

TEST_F(HyperLinkTest, IconControlIsALinkEverywhereAndConsumesTheClick)
{
    RecordingShell shell(42);
    Create(SS_ICON);
    m_link.SetURL(L"target");
    m_link.SetColors(RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3));
    // An icon link never uses any of the three colours for its text.
    for (COLORREF linkColour : {RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3)})
        EXPECT_NE(linkColour, ReflectedTextColour());   // never coloured
    CRect client;
    m_link.GetClientRect(&client);
    // A corner of the client area still counts as a hit for an icon link, which opens its URL but
    // does not pass STN_CLICKED on to the parent.
    Click(CPoint(client.right - 2, client.bottom - 2));
    EXPECT_EQ(1u, shell.opened.size());
    EXPECT_FALSE(ParentGotClick());
}

TEST_F(HyperLinkTest, FailedOpenReportsAndStaysUnvisited)
{
    // Loads the string resources that the error message is taken from.
    ScopedResourceLibrary resources;
    RecordingShell shell(ERROR_FILE_NOT_FOUND);
    Create(SS_LEFT);
    Click(OnText());
    EXPECT_FALSE(m_link.GetVisited());
    ASSERT_EQ(1u, shell.messages.size());
    // The failed open leaves the link unvisited, beeps once and shows one exclamation message box
    // with the text for that error code.
    EXPECT_EQ(L"The specified file was not found.", shell.messages[0]);
    EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), shell.messageTypes[0]);
    EXPECT_EQ((std::vector<UINT>{MB_ICONEXCLAMATION}), shell.beeps);
}

TEST_F(HyperLinkTest, ErrorStringTable)
{
    const struct {
        int code;
        UINT id;
    } cases[] = {{0, 9357},  {2, 9358},  {3, 9359},  {5, 9360},  {8, 9361},  {11, 9362}, {26, 9363},
                 {27, 9364}, {28, 9365}, {29, 9366}, {30, 9367}, {31, 9368}, {32, 9369}, {1, 9370},
                 {4, 9370},  {33, 9370}, {-1, 9370}};
    for (const auto& c : cases)
        EXPECT_EQ(c.id, CTKHyperLink::ErrorStringId(c.code)) << c.code;

    ScopedResourceLibrary resources;
    RecordingShell shell(0);
    // 77 is not in the table either, so the fallback message is shown, with the number written
    // into it.
    m_link.ReportError(77);
    ASSERT_EQ(1u, shell.messages.size());
    EXPECT_EQ(L"The link could not be opened (error 77).", shell.messages[0]);
}

} // namespace

namespace {

TEST_F(HyperLinkTest, OwnBackgroundIsPaintedBehindTheText)
{
    Create(SS_LEFT);
    m_link.SetBackColor(RGB(200, 30, 40));
    m_link.UpdateWindow();
    CClientDC dc(&m_link);
    const CRect text = m_link.TextRect();
    // A point 10 pixels past the text's right edge shows the background colour, and some pixel
    // inside the text shows the default link colour.
    EXPECT_EQ(RGB(200, 30, 40), dc.GetPixel(text.right + 10, 5));
    bool linkColoured = false;
    for (int x = text.left; x < text.right && !linkColoured; ++x) {
        for (int y = text.top; y < text.bottom && !linkColoured; ++y)
            linkColoured = dc.GetPixel(x, y) == RGB(0, 0, 255);
    }
    EXPECT_TRUE(linkColoured);
}

} // namespace
