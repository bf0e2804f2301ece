#include <gtest/gtest.h>
#include "BitmapFile.h"
#include "CFrameWnd.h"
#include "CTKAuxData.h"
#include "CTKPCommandBars.h"
#include "CTKPImageManager.h"
#include "CTKPStatusBar.h"
#include "CTKPStatusBarPane.h"
#include "CTKPToolTipContext.h"
#include "CTKPToolTipContextToolTip.h"
#include "DibCanvas.h"
#include "FakeCursor.h"
#include "FakePaintManager.h"
#include "MessagePump.h"
#include "MessageRecorder.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

const UINT kNumPane = 41001;
const UINT kCapsPane = 41002;
const UINT kMissingString = 41999;

class TKPStatusBarFixture : public testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, L"status", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300)));
        m_hFrame = m_frame->GetSafeHwnd();
        ASSERT_TRUE(m_bar.Create(m_frame));
    }
    void TearDown() override
    {
        ::DestroyWindow(m_hFrame);
        testsupport::PumpMessages();
    }
    CFrameWnd* m_frame = nullptr;
    HWND m_hFrame = nullptr;
    CTKPStatusBar m_bar;
};

TEST_F(TKPStatusBarFixture, IndicatorsTable)
{
    struct Case { std::vector<UINT> ids; BOOL result; int panes; UINT firstStyle; } cases[] = {
        {{0, kNumPane, kCapsPane}, TRUE, 3, SBPS_STRETCH | SBPS_NOBORDERS},
        {{kNumPane, 0}, TRUE, 2, 0},                         // only a first free pane stretches
        {{0, kNumPane, kMissingString, kCapsPane}, FALSE, 2, SBPS_STRETCH | SBPS_NOBORDERS},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, m_bar.SetIndicators(c.ids.data(), static_cast<int>(c.ids.size())));
        EXPECT_EQ(c.panes, m_bar.GetPaneCount());
        EXPECT_EQ(c.firstStyle, m_bar.GetPaneStyle(0));
    }
    m_bar.SetIndicators(cases[0].ids.data(), 3);
    EXPECT_EQ(CString(L"CAPS LOCK"), m_bar.GetPaneText(2));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN) / 4, m_bar.GetPane(0)->m_cxText);
    EXPECT_EQ(nullptr, m_bar.GetPane(3));
    EXPECT_EQ(-1, m_bar.PaneIndexOf(kMissingString));
}

// WM_GETTEXT never writes past the caller's buffer; a buffer of 0 is left alone.
TEST_F(TKPStatusBarFixture, GetTextHonoursTheBufferSize)
{
    const UINT ids[] = {0, kNumPane};
    ASSERT_TRUE(m_bar.SetIndicators(ids, 2));
    ASSERT_EQ(0, ::SendMessageW(m_bar.GetSafeHwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Ready now")));
    struct Case { int size; const wchar_t* expected; LRESULT result; } cases[] = {
        {0, L"######", 0},
        {1, L"", 1},
        {4, L"Rea", 4},
        {64, L"Ready now", 10},
    };
    for (const Case& c : cases) {
        WCHAR buffer[64];
        for (WCHAR& ch : buffer)
            ch = L'#';
        buffer[6] = 0;
        const LRESULT result = ::SendMessageW(m_bar.GetSafeHwnd(), WM_GETTEXT, c.size, reinterpret_cast<LPARAM>(buffer));
        EXPECT_EQ(c.result, result) << c.size;
        EXPECT_STREQ(c.expected, buffer) << c.size;
        if (c.size > 0 && c.size < 64)
            EXPECT_EQ(L'#', buffer[c.size]) << c.size;
    }
    EXPECT_EQ(9, ::SendMessageW(m_bar.GetSafeHwnd(), WM_GETTEXTLENGTH, 0, 0));
}

TEST_F(TKPStatusBarFixture, HiddenPaneStoresTextAndDisabledPaneShowsNone)
{
    const UINT ids[] = {0, kNumPane};
    ASSERT_TRUE(m_bar.SetIndicators(ids, 2));
    m_bar.SetPaneVisible(1, FALSE);
    EXPECT_FALSE(m_bar.SetPaneText(1, L"hidden"));
    EXPECT_EQ(CString(L"hidden"), m_bar.GetPaneText(1));
    m_bar.SetPaneText(0, L"shown");
    WCHAR shown[32] = {};
    ::SendMessageW(m_bar.GetSafeHwnd(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(shown));
    EXPECT_STREQ(L"shown", shown);
    m_bar.SetPaneStyle(0, m_bar.GetPaneStyle(0) | SBPS_DISABLED);
    WCHAR disabled[32] = {};
    ::SendMessageW(m_bar.GetSafeHwnd(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(disabled));
    EXPECT_STREQ(L"", disabled);
    EXPECT_EQ(CString(L"shown"), m_bar.GetPaneText(0));
}

// A new pane text is painted once, with the rest of the bar, when the thread gets to it: the
// native bar's own paint of the part at the text's arrival would paint it twice. A hidden bar
// stays hidden.
// Whether the status bar was visible each time its native text was set, and whether each paint
// sent to it left it waiting for a paint (drew nothing).
HWND g_watchedBar = nullptr;
std::vector<bool> g_visibleAtText;
std::vector<bool> g_sentPaintLeftUndone;

LRESULT CALLBACK WatchTextArrival(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && message->hwnd == g_watchedBar) {
        if (message->message == SB_SETTEXTW)
            g_visibleAtText.push_back(::IsWindowVisible(message->hwnd) != FALSE);
        if (message->message == WM_PAINT)
            g_sentPaintLeftUndone.push_back(::GetUpdateRect(message->hwnd, nullptr, FALSE) != FALSE);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(TKPStatusBarFixture, NewTextIsPaintedOnce)
{
    const UINT ids[] = {0, kNumPane};
    ASSERT_TRUE(m_bar.SetIndicators(ids, 2));
    m_frame->ShowWindow(SW_SHOW);
    m_frame->RecalcLayout();
    g_watchedBar = m_bar.GetSafeHwnd();
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROCRET, WatchTextArrival, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    struct Case { const char* name; bool barShown; const wchar_t* text; int paints; } cases[] = {
        {"shown", true, L"Ready", 1},
        {"shown, the same text", true, L"Ready", 0},
        {"shown, another text", true, L"Scanning", 1},
        {"hidden", false, L"Ready", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_bar.ShowWindow(c.barShown ? SW_SHOWNA : SW_HIDE);
        ::UpdateWindow(m_hFrame);
        ::RedrawWindow(m_hFrame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        testsupport::PumpMessages();
        g_visibleAtText.clear();
        g_sentPaintLeftUndone.clear();
        testsupport::MessageRecorder recorder(m_bar.GetSafeHwnd(), nullptr);
        recorder.RecordOnly({WM_PAINT});
        m_bar.SetPaneText(0, c.text);
        // A paint the native bar sends while it takes the text draws nothing, and the bar is
        // never hidden for the change, not even for a moment.
        for (bool undone : g_sentPaintLeftUndone)
            EXPECT_TRUE(undone);
        if (c.paints > 0)
            EXPECT_FALSE(g_visibleAtText.empty());
        for (bool visible : g_visibleAtText)
            EXPECT_EQ(c.barShown, visible);
        testsupport::PumpMessages();
        int posted = 0;
        for (const testsupport::RecordedMessage& m : recorder.Messages())
            posted += (m.flags & (testsupport::kPosted | testsupport::kSent)) == testsupport::kPosted ? 1 : 0;
        EXPECT_EQ(c.paints, posted);
        EXPECT_EQ(c.barShown, ::IsWindowVisible(m_bar.GetSafeHwnd()) != FALSE);
        EXPECT_EQ(CString(c.text), m_bar.GetPaneText(0));
        WCHAR native[32] = {};
        ::SendMessageW(m_bar.GetSafeHwnd(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(native));
        EXPECT_STREQ(c.text, native);
    }
    ::UnhookWindowsHookEx(hook);
}

TEST(TKPStatusBarLayoutTest, StretchingPanesShareTheSpareWidthInTurn)
{
    // 10 spare pixels over three stretching panes: 3, 3, then the leftover 4.
    const std::vector<int> edges =
        CTKPStatusBar::CalcRightEdges({10, 20, 30, 40}, {true, false, true, true}, 10, 0, 2);
    const std::vector<int> expected = {10 + 6 + 3, 19 + 2 + 20 + 6, 47 + 2 + 30 + 6 + 3, 88 + 2 + 40 + 6 + 4};
    EXPECT_EQ(expected, edges);
    const std::vector<int> none = CTKPStatusBar::CalcRightEdges({10}, {true}, -5, 3, 2);
    EXPECT_EQ(std::vector<int>{19}, none);
}


// A window hosted in a pane sits over the pane, inside its border; the pane that owns it hides and
// destroys it with itself.
TEST_F(TKPStatusBarFixture, HostedWindowFollowsItsPane)
{
    const UINT ids[] = {0, kNumPane, kCapsPane};
    ASSERT_TRUE(m_bar.SetIndicators(ids, 3));
    m_frame->ShowWindow(SW_SHOWNA);
    m_frame->RecalcLayout();
    CWnd* progress = new CWnd();
    ASSERT_TRUE(progress->CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), &m_bar, 300));
    const HWND hosted = progress->GetSafeHwnd();
    m_bar.SetPaneWindow(1, progress, TRUE);
    CRect pane = m_bar.GetPaneRect(1);
    ASSERT_GT(pane.Width(), 0);
    ASSERT_GT(pane.Height(), 0);
    pane.DeflateRect(GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CXEDGE));
    CRect placed;
    ::GetWindowRect(hosted, &placed);
    m_bar.ScreenToClient(&placed);
    EXPECT_EQ(pane, placed);
    // The frame grows: the window follows its pane.
    m_frame->SetWindowPos(nullptr, 0, 0, 700, 300, SWP_NOZORDER | SWP_NOMOVE);
    m_frame->RecalcLayout();
    CRect moved = m_bar.GetPaneRect(1);
    moved.DeflateRect(GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CXEDGE));
    ::GetWindowRect(hosted, &placed);
    m_bar.ScreenToClient(&placed);
    EXPECT_EQ(moved, placed);
    // New indicators release the panes: the owning pane destroys the window.
    m_bar.SetIndicators(ids, 1);
    EXPECT_FALSE(::IsWindow(hosted));
    delete progress;
}

// A pane with a tool tip gives it for points inside the pane only.
TEST_F(TKPStatusBarFixture, PaneToolTipsCoverTheirPane)
{
    const UINT ids[] = {0, kNumPane, kCapsPane};
    ASSERT_TRUE(m_bar.SetIndicators(ids, 3));
    m_frame->ShowWindow(SW_SHOWNA);
    m_frame->RecalcLayout();
    m_bar.SetPaneToolTip(2, L"Caps Lock is on");
    const CRect caps = m_bar.GetPaneRect(2);
    ASSERT_GT(caps.Height(), 0);
    TOOLINFOW info = {};
    info.cbSize = sizeof(info);
    EXPECT_EQ(static_cast<INT_PTR>(kCapsPane), m_bar.OnToolHitTest(caps.CenterPoint(), &info));
    ASSERT_NE(nullptr, info.lpszText);
    EXPECT_STREQ(L"Caps Lock is on", info.lpszText);
    EXPECT_EQ(caps, CRect(info.rect));
    free(info.lpszText);
    const CRect num = m_bar.GetPaneRect(1);
    EXPECT_EQ(-1, m_bar.OnToolHitTest(num.CenterPoint(), nullptr)) << "a pane without a tip gives none";
    // The bar's own mouse messages reach its tip context, which takes the pane's tip.
    m_bar.GetToolTipContext()->SetStyle(CTKPToolTipContext::stylePlain);
    CPoint screen = caps.CenterPoint();
    m_bar.ClientToScreen(&screen);
    // The tip context checks where the pointer is before it shows a tip.
    testsupport::FakeCursor cursor;
    cursor.at = screen;
    m_bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(caps.CenterPoint().x, caps.CenterPoint().y));
    auto* tip = dynamic_cast<CTKPToolTipContextToolTip*>(m_bar.GetToolTipContext()->GetToolTip());
    ASSERT_NE(nullptr, tip);
    ASSERT_EQ(1, tip->GetToolCount());
    EXPECT_STREQ(L"Caps Lock is on", tip->GetTool(0).text);
    m_bar.SetPaneVisible(2, FALSE);
    EXPECT_TRUE(m_bar.GetPaneRect(2).IsRectEmpty());
}

// The bar speaks the system's status font and is never lower than its minimum height, which
// SB_SETMINHEIGHT sets (20 after creation).
TEST_F(TKPStatusBarFixture, FontIsTheStatusFontAndTheHeightKeepsTheMinimum)
{
    NONCLIENTMETRICSW metrics;
    LoadNonClientMetrics(&metrics);
    LOGFONTW font = {};
    HFONT barFont = reinterpret_cast<HFONT>(m_bar.SendMessage(WM_GETFONT));
    ASSERT_NE(nullptr, barFont);
    ::GetObjectW(barFont, sizeof(font), &font);
    EXPECT_STREQ(metrics.lfStatusFont.lfFaceName, font.lfFaceName);
    EXPECT_EQ(metrics.lfStatusFont.lfHeight, font.lfHeight);
    EXPECT_EQ(CTKPStatusBar::kMinHeight, m_bar.GetMinHeight());
    m_bar.SendMessage(SB_SETMINHEIGHT, 1);
    const int natural = m_bar.CalcFixedLayout(TRUE, TRUE).cy;
    ASSERT_GT(natural, 1);
    struct Case { int minimum; int height; } cases[] = {
        {natural + 17, natural + 17},
        {natural - 1, natural},
        {CTKPStatusBar::kMinHeight, natural > CTKPStatusBar::kMinHeight ? natural : CTKPStatusBar::kMinHeight},
    };
    for (const Case& c : cases) {
        m_bar.SendMessage(SB_SETMINHEIGHT, static_cast<WPARAM>(c.minimum));
        EXPECT_EQ(c.minimum, m_bar.GetMinHeight());
        EXPECT_EQ(CSize(32767, c.height), m_bar.CalcFixedLayout(TRUE, TRUE)) << c.minimum;
    }
}

// The client area is the window less the bar style's border lines; the top border the bar
// keeps inside (2 pixels) stays client area.
TEST_F(TKPStatusBarFixture, NonClientAreaIsTheBarStylesBorderLines)
{
    m_frame->ShowWindow(SW_SHOWNA);
    m_frame->RecalcLayout();
    const int cx = GetSystemMetrics(SM_CXBORDER), cy = GetSystemMetrics(SM_CYBORDER);
    struct Case { DWORD borders; CRect insets; } cases[] = {
        {0, CRect(0, 0, 0, 0)},
        {CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT, CRect(cx, 0, cx, 0)},
        {CBRS_BORDER_TOP, CRect(0, cy, 0, 0)},
        {CBRS_BORDER_ANY, CRect(cx, cy, cx, cy)},
    };
    for (const Case& c : cases) {
        m_bar.SetBarStyle((m_bar.GetBarStyle() & ~CBRS_BORDER_ANY) | c.borders);
        CRect window, client;
        m_bar.GetWindowRect(&window);
        m_bar.GetClientRect(&client);
        m_bar.ClientToScreen(&client);
        EXPECT_EQ(CRect(window.left + c.insets.left, window.top + c.insets.top, window.right - c.insets.right,
                        window.bottom - c.insets.bottom), client) << c.borders;
    }
}

// The size grip: only it answers HTBOTTOMRIGHT; it takes its room off the panes' width while the
// frame is sizeable and not maximised.
TEST_F(TKPStatusBarFixture, SizeGripHitTestAndRoom)
{
    const UINT ids[] = {0, kNumPane};
    ASSERT_TRUE(m_bar.SetIndicators(ids, 2));
    m_frame->ShowWindow(SW_SHOWNA);
    m_frame->RecalcLayout();
    ASSERT_TRUE(m_bar.HasSizeGrip());
    CRect window;
    m_bar.GetWindowRect(&window);
    EXPECT_EQ(HTBOTTOMRIGHT, m_bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.right - 2, window.bottom - 2)));
    EXPECT_EQ(HTCLIENT, m_bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + 5, window.bottom - 2)));
    const int withGrip = m_bar.GetPaneRect(0).right;

    // The same frame without a sizing border has no grip and gives the panes that room.
    CFrameWnd* fixed = new CFrameWnd;
    ASSERT_TRUE(fixed->Create(nullptr, L"fixed", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, CRect(0, 0, 500, 300)));
    const HWND fixedHandle = fixed->GetSafeHwnd();
    fixed->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect frameClient;
    m_frame->GetClientRect(&frameClient);
    CRect fixedWindow;
    fixed->GetWindowRect(&fixedWindow);
    CRect fixedClient;
    fixed->GetClientRect(&fixedClient);
    fixed->SetWindowPos(nullptr, 0, 0, fixedWindow.Width() + frameClient.Width() - fixedClient.Width(),
                        fixedWindow.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CTKPStatusBar plain;
    ASSERT_TRUE(plain.Create(fixed));
    ASSERT_TRUE(plain.SetIndicators(ids, 2));
    fixed->ShowWindow(SW_SHOWNA);
    fixed->RecalcLayout();
    EXPECT_FALSE(plain.HasSizeGrip());
    ASSERT_EQ(m_bar.GetPaneRect(1).Width(), plain.GetPaneRect(1).Width());
    int borders[3] = {};
    m_bar.SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    EXPECT_EQ(2 * GetSystemMetrics(SM_CXBORDER) + borders[0] + GetSystemMetrics(SM_CXVSCROLL),
              plain.GetPaneRect(0).right - withGrip);
    plain.GetWindowRect(&window);
    EXPECT_EQ(HTCLIENT, plain.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.right - 2, window.bottom - 2)));
    ::DestroyWindow(fixedHandle);

    // Maximised, the grip goes.
    m_frame->ShowWindow(SW_MAXIMIZE);
    m_frame->RecalcLayout();
    EXPECT_FALSE(m_bar.HasSizeGrip());
}

// The last visible pane: a stretching one reaches the client edge (short of the grip), any
// other ends its own width plus three edges after its left.
TEST_F(TKPStatusBarFixture, LastVisiblePaneIsExtended)
{
    const UINT ids[] = {0, kNumPane, kCapsPane};
    ASSERT_TRUE(m_bar.SetIndicators(ids, 3));
    m_frame->ShowWindow(SW_SHOWNA);
    m_frame->RecalcLayout();
    CRect client;
    m_bar.GetClientRect(&client);
    const int edge = GetSystemMetrics(SM_CXEDGE);
    const int grip = GetSystemMetrics(SM_CXSMICON) + edge;
    CRect caps = m_bar.GetPaneRect(2);
    EXPECT_EQ(caps.left + m_bar.GetPane(2)->m_cxText + 3 * edge, caps.right);
    m_bar.SetPaneStyle(2, SBPS_STRETCH);
    caps = m_bar.GetPaneRect(2);
    EXPECT_EQ(client.right - grip, caps.right);
    // Hidden, the next pane back is the last one.
    m_bar.SetPaneStyle(1, SBPS_STRETCH);
    m_bar.SetPaneVisible(2, FALSE);
    EXPECT_EQ(client.right - grip, m_bar.GetPaneRect(1).right);
    EXPECT_LT(m_bar.GetPaneRect(0).right, m_bar.GetPaneRect(1).left + 1);
}

// Panes drawn by the paint manager: font, colours, image, alignment and the disabled text.
class TKPStatusPaintFixture : public TKPStatusBarFixture {
protected:
    static constexpr COLORREF kGreyText = RGB(0, 160, 0);
    static constexpr COLORREF kPaneText = RGB(200, 0, 40);
    static constexpr COLORREF kPaneBack = RGB(250, 230, 90);
    static constexpr COLORREF kIconColour = RGB(20, 40, 220);
    static constexpr UINT kIconId = 0x6A51;

    void SetUp() override
    {
        TKPStatusBarFixture::SetUp();
        m_look = new StatusLook();
        m_look->RefreshMetrics();
        m_look->SetColorOverride(COLOR_GRAYTEXT, kGreyText);
        m_commandBars = new CTKPCommandBars();
        m_commandBars->SetPaintManager(m_look);
        m_commandBars->SetImageManager(new CTKPImageManager());
        m_bar.SetCommandBars(m_commandBars);
        const UINT ids[] = {0, kNumPane, kCapsPane};
        ASSERT_TRUE(m_bar.SetIndicators(ids, 3));
        m_frame->ShowWindow(SW_SHOWNA);
        m_frame->RecalcLayout();
    }
    void TearDown() override
    {
        TKPStatusBarFixture::TearDown();
        m_bar.SetCommandBars(nullptr);
        m_commandBars->InternalRelease();
    }
    // A 16 x 16 image of one colour under kIconId in the command bars' image manager.
    void AddIcon()
    {
        std::vector<DWORD> pixels(16 * 16, 0xFF000000 | (GetRValue(kIconColour) << 16) |
                                                (GetGValue(kIconColour) << 8) | GetBValue(kIconColour));
        HBITMAP bitmap = ::CreateBitmap(16, 16, 1, 32, pixels.data());
        ASSERT_TRUE(m_commandBars->GetImageManager()->SetIconsFromBitmap(bitmap, &kIconId, 1, 16, 16));
        ::DeleteObject(bitmap);
    }
    std::unique_ptr<testsupport::DibCanvas> Render()
    {
        CRect client;
        m_bar.GetClientRect(&client);
        auto canvas = std::make_unique<testsupport::DibCanvas>(client.Width(), client.Height());
        m_bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas->Hdc()), PRF_CLIENT);
        return canvas;
    }
    // The pane's row as Draw paints it.
    CRect PaneRow(int index)
    {
        CRect rect = m_bar.GetPaneRect(index);
        CRect client;
        m_bar.GetClientRect(&client);
        rect.top = client.top + 2;
        rect.bottom = client.bottom;
        return rect;
    }
    // The leftmost and rightmost x of the colour inside the rectangle (-1 when absent).
    static std::pair<int, int> Extent(const testsupport::DibCanvas& canvas, const CRect& rect, COLORREF colour)
    {
        std::pair<int, int> extent(-1, -1);
        for (int x = rect.left; x < rect.right; ++x) {
            if (canvas.Count(CRect(x, rect.top, x + 1, rect.bottom), colour) == 0)
                continue;
            if (extent.first < 0)
                extent.first = x;
            extent.second = x;
        }
        return extent;
    }

    // FakePaintManager with the base's status-bar drawing and the ribbon's theme kind on demand.
    class StatusLook : public FakePaintManager {
    public:
        int BaseTheme() override { return m_kind; }
        int m_kind = kFakeThemeId;
    };

    StatusLook* m_look = nullptr;
    CTKPCommandBars* m_commandBars = nullptr;
};

TEST_F(TKPStatusPaintFixture, PaneColoursAndDisabledText)
{
    m_bar.SetPaneText(1, L"WWWW");
    m_bar.SetPaneColors(1, kPaneText, kPaneBack);
    m_bar.SetPaneText(2, L"WWWW");
    m_bar.SetPaneStyle(2, SBPS_DISABLED);
    auto canvas = Render();
    const CRect num = PaneRow(1), caps = PaneRow(2);
    EXPECT_EQ(kPaneBack, canvas->Pixel(num.left + 2, num.top + 1)) << "background inside the border";
    EXPECT_NE(kPaneBack, canvas->Pixel(num.left, num.top)) << "the border stays";
    EXPECT_GT(canvas->Count(num, kPaneText), 0);
    EXPECT_EQ(0, canvas->Count(caps, kGreyText)) << "a disabled pane shows no text";
    EXPECT_EQ(0, canvas->Count(caps, m_look->GetDefaultTextColor()));
    m_bar.SetPaneShowDisabledText(2, TRUE);
    canvas = Render();
    EXPECT_GT(canvas->Count(caps, kGreyText), 0) << "shown grey (colour 17) when asked";
    EXPECT_EQ(0, canvas->Count(caps, kPaneText));
    // Enabled again, the text takes the default text colour.
    m_bar.SetPaneStyle(2, 0);
    canvas = Render();
    EXPECT_EQ(0, canvas->Count(caps, kGreyText));
    EXPECT_GT(canvas->Count(caps, m_look->GetDefaultTextColor()), 0);
}

TEST_F(TKPStatusPaintFixture, AlignmentPlacesTheTextAndTheImageTogether)
{
    AddIcon();
    m_bar.SetPaneText(0, L"Ready");
    m_bar.SetPaneColors(0, kPaneText, static_cast<COLORREF>(-1));
    const CRect pane = PaneRow(0);
    const CRect margins = m_bar.GetPane(0)->m_rcMargins;
    CClientDC screen(&m_bar);
    CFont* old = screen.SelectObject(m_bar.GetBarFont());
    const int advance = screen.GetTextExtent(CString(L"Ready")).cx;
    screen.SelectObject(old);
    const int inner = pane.Width() - margins.left - margins.right;
    // Offsets of the text's ink from where it sits when aligned left without an image, and of
    // the image from the pane's inner left edge.
    struct Case { int alignment; bool icon; int textShift; int imageLeft; } cases[] = {
        {CTKPStatusBarPane::alignLeft, false, 0, -1},
        {CTKPStatusBarPane::alignCenter, false, (inner - advance) / 2, -1},
        {CTKPStatusBarPane::alignRight, false, inner - advance, -1},
        {CTKPStatusBarPane::alignLeft, true, 18, 0},
        {CTKPStatusBarPane::alignCenter, true, (inner - 18 - advance) / 2 + 18, (inner - 18 - advance) / 2},
        {CTKPStatusBarPane::alignRight, true, inner - advance, inner - 18 - advance},
    };
    int leftInk = -1;
    for (const Case& c : cases) {
        m_bar.SetPaneIcon(0, c.icon ? static_cast<int>(kIconId) : -1);
        m_bar.SetPaneAlignment(0, c.alignment);
        auto canvas = Render();
        const auto text = Extent(*canvas, pane, kPaneText);
        const auto image = Extent(*canvas, pane, kIconColour);
        ASSERT_GE(text.first, 0) << c.alignment;
        if (leftInk < 0)
            leftInk = text.first;
        EXPECT_NEAR(leftInk + c.textShift, text.first, 1) << c.alignment << " icon " << c.icon;
        if (!c.icon) {
            EXPECT_EQ(-1, image.first);
            continue;
        }
        EXPECT_EQ(pane.left + margins.left + c.imageLeft, image.first) << c.alignment;
        EXPECT_EQ(16, image.second - image.first + 1);
        // Vertically centred in the pane less its margins.
        const int top = pane.top + margins.top + (pane.Height() - margins.top - margins.bottom - 16) / 2;
        EXPECT_EQ(kIconColour, canvas->Pixel(image.first, top));
        EXPECT_NE(kIconColour, canvas->Pixel(image.first, top - 1));
    }
    // Too narrow for both: the image keeps the left edge, the text aligns in what is left.
    m_bar.SetPaneText(0, CString(L'W', 200));
    m_bar.SetPaneAlignment(0, CTKPStatusBarPane::alignCenter);
    auto canvas = Render();
    EXPECT_EQ(pane.left + margins.left, Extent(*canvas, pane, kIconColour).first);
}

// The width of a pane follows its text in its own font and its image.
TEST_F(TKPStatusPaintFixture, WidthFollowsFontAndImage)
{
    AddIcon();
    CTKPStatusBarPane* caps = m_bar.GetPane(2);
    const int plain = caps->m_cxText;
    m_bar.SetPaneIcon(2, static_cast<int>(kIconId));
    EXPECT_EQ(plain + 16 + 2, caps->m_cxText);
    m_bar.SetPaneIcon(2, -1);
    EXPECT_EQ(plain, caps->m_cxText);
    LOGFONTW big = {};
    ::GetObjectW(m_bar.GetBarFont()->GetSafeHandle(), sizeof(big), &big);
    big.lfHeight = big.lfHeight < 0 ? big.lfHeight * 2 : -24;
    m_bar.SetPaneFont(2, &big);
    EXPECT_GT(caps->m_cxText, plain + 10);
    EXPECT_NE(m_bar.GetBarFont(), caps->GetTextFont());
    const int wide = m_bar.GetPaneRect(2).Width();
    m_bar.SetPaneFont(2, nullptr);
    EXPECT_EQ(plain, caps->m_cxText);
    EXPECT_LT(m_bar.GetPaneRect(2).Width(), wide);
}

// Dividers off: no pane border; the paint manager off: the control paints itself and the frame
// query answers 0.
TEST_F(TKPStatusPaintFixture, DividerAndPaintManagerFlags)
{
    const CRect num = PaneRow(1);
    const COLORREF shadow = m_look->GetColor(COLOR_BTNSHADOW);
    auto canvas = Render();
    EXPECT_EQ(shadow, canvas->Pixel(num.left, num.top + 3));
    m_bar.SetDrawDividers(FALSE);
    canvas = Render();
    EXPECT_NE(shadow, canvas->Pixel(num.left, num.top + 3));
    m_look->m_themedStatusBar = TRUE;
    EXPECT_EQ(1, m_bar.SendMessage(CTKPStatusBar::kStatusBarFrameQuery));
    EXPECT_TRUE(m_bar.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas->Hdc())));
    m_bar.EnablePaintManager(FALSE);
    EXPECT_EQ(0, m_bar.SendMessage(CTKPStatusBar::kStatusBarFrameQuery));
    m_look->m_themedStatusBar = FALSE;
}

// Under the ribbon look the frame draws the status bar into its border: showing or hiding the
// bar makes the frame recompute its frame; other looks and plain moves leave it alone.
TEST_F(TKPStatusPaintFixture, RibbonFrameHearsTheBarShowAndHide)
{
    struct Case { int kind; UINT flags; bool frameChanged; } cases[] = {
        {CTKPStatusBar::kRibbonThemeKind, SWP_HIDEWINDOW, true},
        {CTKPStatusBar::kRibbonThemeKind, SWP_SHOWWINDOW, true},
        {CTKPStatusBar::kRibbonThemeKind, 0, false},
        {FakePaintManager::kFakeThemeId, SWP_HIDEWINDOW, false},
        {FakePaintManager::kFakeThemeId, SWP_SHOWWINDOW, false},
    };
    for (const Case& c : cases) {
        m_look->m_kind = c.kind;
        testsupport::PumpMessages();
        // A frame change makes the frame's client area be recomputed: WM_NCCALCSIZE.
        bool changed = false;
        struct Watch {
            static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
            {
                if (message == WM_NCCALCSIZE)
                    *reinterpret_cast<bool*>(data) = true;
                return ::DefSubclassProc(hwnd, message, wParam, lParam);
            }
        };
        ::SetWindowSubclass(m_hFrame, &Watch::Proc, 1, reinterpret_cast<DWORD_PTR>(&changed));
        m_bar.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | c.flags);
        ::RemoveWindowSubclass(m_hFrame, &Watch::Proc, 1);
        EXPECT_EQ(c.frameChanged, changed) << c.kind << " " << c.flags;
    }
}

// A bar with panes of every kind, kept as status_bar.bmp in the test folder for review.
TEST_F(TKPStatusPaintFixture, PicturedBar)
{
    AddIcon();
    m_bar.SetPaneText(0, L"Ready");
    m_bar.SetPaneIcon(0, static_cast<int>(kIconId));
    m_bar.SetPaneText(1, L"NUM");
    m_bar.SetPaneColors(1, kPaneText, kPaneBack);
    m_bar.SetPaneAlignment(1, CTKPStatusBarPane::alignCenter);
    m_bar.SetPaneStyle(2, SBPS_DISABLED);
    m_bar.SetPaneShowDisabledText(2, TRUE);
    auto canvas = Render();
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = canvas->Width();
    header.biHeight = -canvas->Height();
    header.biPlanes = 1;
    header.biBitCount = 32;
    DIBSECTION section = {};
    ::GetObjectW(canvas->Bitmap(), sizeof(section), &section);
    EXPECT_TRUE(testsupport::WriteBitmapFile("status_bar.bmp", header, section.dsBm.bmBits));
    EXPECT_GT(canvas->Count(PaneRow(0), kIconColour), 0);
    EXPECT_GT(canvas->Count(PaneRow(2), kGreyText), 0);
}

}  // namespace
