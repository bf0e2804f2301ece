// The frame hook attached to the ribbon test frame: the frame's non-client size, hit tests,
// painting and activation, moving and sizing through the caption, the refresh message, the
// switch to the hook's own caption and detaching, on real windows.
#include <gtest/gtest.h>
#include "CTKPRibbonCaptionLayout.h"
#include "CTKPHookManager.h"
#include "DibCanvas.h"
#include "MessagePump.h"
#include "ModalScript.h"
#include "MoreThemesFixture.h"
#include "RibbonFrameFixture.h"
#include "ScreenCapture.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

using testsupport::DibCanvas;
using testsupport::Near;
using testsupport::ScreenGrab;

namespace {

// Allowed difference, passed to Near, between a colour grabbed from the screen and the colour
// drawn off-screen for the same spot; where a test needs two colours to be clearly apart, it
// checks that they are not Near within 4.
const int kColourTolerance = 12;

// Adds the helpers these tests share to the module fixture: installing the hook, reading the
// window's rectangles in screen coordinates, sending hit tests, and drawing off-screen what the
// look would paint so that it can be compared with a grab of the real window.
class RibbonFrameHookTest : public RibbonFrameOnModuleFixture {
protected:
    // Installing makes the frame change its non-client area, so the messages that follow are
    // pumped before any size is read; the hook returned is the one the ribbon now holds, not one
    // kept by the test.
    CTKPRibbonFrameHook* Install()
    {
        m_frame->InstallFrameHook();
        testsupport::PumpMessages();
        return m_ribbon->GetFrameHook();
    }
    // The whole window, caption and borders included, in screen coordinates, so that it can be
    // compared directly with ClientOnScreen.
    CRect WindowRect() const
    {
        CRect rect;
        ::GetWindowRect(m_hwnd, &rect);
        return rect;
    }
    // The client rectangle mapped to the screen: a CRect is laid out as two POINTs, so a count of
    // 2 converts both corners at once, e.g. a client of (0,0,600,400) in a window whose client
    // starts at (108,80) becomes (108,80,708,480).
    CRect ClientOnScreen() const
    {
        CRect rect;
        ::GetClientRect(m_hwnd, &rect);
        ::MapWindowPoints(m_hwnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    // AdjustWindowRectEx grows an empty rectangle outwards by the frame this style would get with
    // the window's present extended style and no menu, so the left comes out as minus the border:
    // a left of -8 gives a border of 8.
    int BorderOf(DWORD style) const
    {
        CRect adjusted(0, 0, 0, 0);
        ::AdjustWindowRectEx(&adjusted, style, FALSE, static_cast<DWORD>(::GetWindowLongW(m_hwnd, GWL_EXSTYLE)));
        return -adjusted.left;
    }
    // Null when the ribbon has no control with this command id, as happens once the hook is
    // removed and the ribbon's caption buttons are gone.
    CTKPControl* CaptionButton(UINT id) const
    {
        return m_ribbon->GetControls()->FindControl(0, static_cast<int>(id), FALSE, FALSE);
    }
    // A point of the ribbon (client coordinates) on the screen.
    CPoint RibbonToScreen(CPoint point) const
    {
        // The point arrives by value and is converted in place, so the caller's point keeps its
        // ribbon coordinates.
        m_ribbon->ClientToScreen(&point);
        return point;
    }
    // A free point of the ribbon's caption row, between the quick-access bar and the title.
    CPoint FreeCaptionPoint(int y) const
    {
        // The minimise button is looked up to find where the caption buttons begin, so that the
        // point stays clear of them.
        CTKPControl* minimize = CaptionButton(CTKPRibbonCaptionLayout::kCommandMinimize);
        // The point is 20 pixels left of the minimise button's left edge; if the ribbon shows no
        // minimise button, the middle of the caption rectangle is used instead.
        const int x = minimize != nullptr ? minimize->GetRect().left - 20 : m_ribbon->GetCaptionRect().CenterPoint().x;
        return CPoint(x, y);
    }
    int NcHitTest(CPoint screen) const
    {
        // The screen point travels packed into lParam; sending the message, rather than posting
        // it, runs the hooked procedure at once and returns its HT code.
        return static_cast<int>(::SendMessageW(m_hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)));
    }
    // What the ribbon's caption looks like at a point, active or not.
    COLORREF ExpectedCaption(CPoint point, BOOL active) const
    {
        // The canvas is the size of the ribbon's client area, so a point in ribbon client
        // coordinates falls on the same pixel of the canvas.
        CRect client;
        m_ribbon->GetClientRect(&client);
        DibCanvas canvas(client.Width(), client.Height());
        auto* theme = dynamic_cast<TKPPaintThemes::CTKPRibbonTheme*>(m_ribbon->GetPaintManager());
        // Only the ribbon's caption is drawn, with the chosen activation state, which gives the
        // colour a correct screen should show at the point.
        theme->DrawRibbonCaption(&canvas.Dc(), m_ribbon, active);
        return canvas.Pixel(point.x, point.y);
    }
    // What the frame shows at a point of the ribbon.
    COLORREF ShownAtRibbon(CPoint point) const
    {
        // Pending paints are handled first, so that the grab sees the frame as it stands after the
        // last change.
        testsupport::PumpMessages();
        const CRect window = WindowRect();
        const ScreenGrab grab(m_hwnd);
        const CPoint screen = RibbonToScreen(point);
        // The grab holds the window from its top-left corner, so the screen point is shifted by
        // the window's origin before it is read.
        return grab.At(CPoint(screen.x - window.left, screen.y - window.top));
    }
    TKPPaintThemes::CTKPOffice2007Theme* Look() const
    {
        // Null when the ribbon's paint manager is not the Office 2007 look; the tests that use it
        // assert on that first.
        return dynamic_cast<TKPPaintThemes::CTKPOffice2007Theme*>(m_ribbon->GetPaintManager());
    }
    void Maximise(BOOL maximise)
    {
        // Pumping afterwards lets the size change, the non-client recalculation and the repaint
        // finish before a test measures anything.
        m_frame->ShowWindow(maximise ? SW_MAXIMIZE : SW_RESTORE);
        testsupport::PumpMessages();
    }
    void HideRibbon(BOOL hide)
    {
        // Hiding the ribbon is what makes the hook switch to its own caption; the pump lets that
        // switch take effect.
        m_ribbon->SetVisible(!hide);
        testsupport::PumpMessages();
    }
    // What the look paints of the frame at a point of the window.
    COLORREF ExpectedFrame(CPoint point) const
    {
        // The canvas covers the whole window, because the look draws the frame in window
        // coordinates, borders included.
        const CRect window = WindowRect();
        DibCanvas canvas(window.Width(), window.Height());
        Look()->DrawFrame(&canvas.Dc(), m_ribbon->GetFrameHook());
        return canvas.Pixel(point.x, point.y);
    }
    BOOL HookedInto(HWND window, CTKPHookManagerHookAble* hook) const
    {
        // The hook manager keeps one sink per window; a hook counts as attached to a window only
        // if that window's sink lists it.
        const CTKPHookManager::CHookSink* sink = HookManagerInstance().FindSink(window);
        return sink != nullptr && sink->Contains(hook);
    }

};

// ---- attachment ----

TEST_F(RibbonFrameHookTest, TheHookTakesTheFramesMessagesAndGivesThemBackWhenRemoved)
{
    // Both rectangles are taken before the hook exists, so they describe the system's own frame
    // and serve later as the reference for restoring it.
    const CRect systemClient = ClientOnScreen();
    const CRect window = WindowRect();
    // The system's frame: a caption above the client area.
    ASSERT_GT(systemClient.top, window.top + BorderOf(WS_OVERLAPPEDWINDOW));

    // Installing subclasses the frame through the hook manager and takes the caption away from the
    // system.
    CTKPRibbonFrameHook* hook = Install();
    ASSERT_TRUE(hook->IsAttached());
    EXPECT_TRUE(HookedInto(m_hwnd, hook));
    // With the hook attached, the client area starts at the window's top edge, because the ribbon
    // draws the caption inside it.
    EXPECT_EQ(window.top, ClientOnScreen().top);

    // Passing null detaches the hook; the pump then handles the frame change that gives the system
    // its caption back.
    m_ribbon->SetFrameHook(nullptr);
    testsupport::PumpMessages();
    EXPECT_FALSE(HookedInto(m_hwnd, hook));
    EXPECT_FALSE(m_ribbon->IsFrameThemed());
    // The system's caption is back, and with it the ribbon's caption buttons are gone.
    EXPECT_EQ(systemClient, ClientOnScreen());
    EXPECT_EQ(nullptr, CaptionButton(CTKPRibbonCaptionLayout::kCommandClose));
    // GetWindowRgn reports ERROR when a window has no region, so this shows that the hook's shaped
    // region was removed along with the hook.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(ERROR, ::GetWindowRgn(m_hwnd, region));
    ::DeleteObject(region);
}

// This test checks the hook manager on its own, on a window that no other code listens to.
TEST_F(RibbonFrameHookTest, TheLastReceiverOfAWindowPutsItsProcedureBack)
{
    // A window nobody else listens to: the hook alone subclasses it.
    CWnd plain;
    // The window gets a freshly registered class, so the only subclassing it can see is the
    // hook's.
    ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), L"plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(50, 50, 450, 350), nullptr, 0));
    // The window's own procedure is recorded before the hook so that it can be compared
    // afterwards.
    const WNDPROC own = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(plain.GetSafeHwnd(), GWLP_WNDPROC));
    CRect client;
    plain.GetClientRect(&client);
    {
        // The hook lives on the stack; leaving the block runs its destructor, and that alone has
        // to undo the attach.
        CTKPRibbonFrameHook hook(plain.GetSafeHwnd(), m_ribbon);
        hook.Attach();
        ASSERT_TRUE(hook.IsAttached());
        EXPECT_NE(own, reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(plain.GetSafeHwnd(), GWLP_WNDPROC)));
    }
    // Once the last receiver is gone, the window's procedure is the one it had before the hook.
    EXPECT_EQ(own, reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(plain.GetSafeHwnd(), GWLP_WNDPROC)));
    CRect after;
    plain.GetClientRect(&after);
    // The client size is unchanged, so the non-client area was recalculated back to the system's
    // frame.
    EXPECT_EQ(client, after);
    plain.DestroyWindow();
}

// The window is destroyed while the hook is still attached, rather than the hook being removed
// first.
TEST_F(RibbonFrameHookTest, AFrameDestroyedBeforeTheRibbonLeavesNothingBehind)
{
    CTKPRibbonFrameHook* hook = Install();
    ASSERT_TRUE(hook->IsAttached());
    // The frame goes (and takes its command bars and the ribbon with it); the hook lets go of
    // the frame first and never touches the dead window.
    ::DestroyWindow(m_hwnd);
    testsupport::PumpMessages();
    EXPECT_FALSE(::IsWindow(m_hwnd));
    // No sink remains for the dead handle, so a later window that reuses the handle value cannot
    // pick up a stale hook.
    EXPECT_EQ(nullptr, HookManagerInstance().FindSink(m_hwnd));
}

// ---- non-client size ----

TEST_F(RibbonFrameHookTest, TheClientAreaTakesTheTopUnderTheRibbonsCaptionAndLeavesRoomForTheOwnCaption)
{
    // Each case sets a frame style and a maximised state; every case is then checked with the
    // ribbon both shown and hidden.
    struct Case {
        const char* what;
        DWORD style;
        BOOL maximised;
    };
    static const Case kCases[] = {
        {"sizable", WS_OVERLAPPEDWINDOW, FALSE},
        {"dialog frame", WS_CAPTION | WS_SYSMENU | WS_DLGFRAME | WS_MINIMIZEBOX, FALSE},
        {"maximised", WS_OVERLAPPEDWINDOW, TRUE},
    };
    // The hook is installed once; each case below changes the style on the already hooked frame.
    Install();
    // The own caption is as high as the look's frame caption.
    const int ownCaption = Look()->GetCaptionHeight();
    // Cases run in sequence on the same window, so each one ends restored and with the ribbon
    // visible.
    for (const Case& c : kCases) {
        // These bits are carried over from the old style so that the frame stays visible and keeps
        // its clipping when its style is replaced.
        const DWORD keep = WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
        ::SetWindowLongW(m_hwnd, GWL_STYLE, static_cast<LONG>(c.style | (::GetWindowLongW(m_hwnd, GWL_STYLE) & keep)));
        testsupport::PumpMessages();
        Maximise(c.maximised);
        // The expected border comes from the style of the case, not from the window as it is
        // drawn.
        const int border = BorderOf(c.style);
        // The shown and hidden states of the ribbon are checked in turn: with the ribbon shown the
        // ribbon's caption is used, and with it hidden the hook's own caption.
        for (BOOL hidden : {FALSE, TRUE}) {
            HideRibbon(hidden);
            const CRect window = WindowRect();
            const CRect client = ClientOnScreen();
            const std::string what = std::string(c.what) + (hidden ? ", own caption" : ", ribbon caption");
            EXPECT_EQ(window.left + border, client.left) << what;
            EXPECT_EQ(window.right - border, client.right) << what;
            EXPECT_EQ(window.bottom - border, client.bottom) << what;
            // With the ribbon shown, the client starts at the window top; with it hidden, it
            // starts below the border and the own caption, e.g. a border of 8 and a caption of 30
            // put it 38 below.
            EXPECT_EQ(window.top + (hidden ? border + ownCaption : 0), client.top) << what;
            EXPECT_EQ(hidden, m_ribbon->GetFrameHook()->UsesOwnCaption()) << what;
        }
        // The ribbon is shown again so that the next case, and the maximised check below, start
        // from the ribbon's caption.
        HideRibbon(FALSE);
        if (c.maximised) {
            // Maximised, the borders lie off the work area and the ribbon's caption starts at
            // its top edge.
            CRect work;
            ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
            const CRect client = ClientOnScreen();
            EXPECT_EQ(work.left, client.left) << c.what;
            // The rows of the top border lie above the work area, so the ribbon row at
            // GetTopBorder lands exactly on the work area's top.
            EXPECT_EQ(work.top, RibbonToScreen(CPoint(0, m_ribbon->GetFrameHook()->GetTopBorder())).y) << c.what;
        }
        Maximise(FALSE);
    }
}

// ---- hit tests ----

TEST_F(RibbonFrameHookTest, HitTestsAtScreenPointsFollowTheRibbonsCaptionAndTheBorders)
{
    Install();
    const CRect window = WindowRect();
    const int w = window.Width(), h = window.Height();
    CTKPControl* close = CaptionButton(CTKPRibbonCaptionLayout::kCommandClose);
    ASSERT_NE(nullptr, close);
    const CRect caption = m_ribbon->GetCaptionRect();
    // The centre of the insert tab gives a point inside the ribbon that is not part of its
    // caption.
    const CPoint tab = m_frame->insert->GetRect().CenterPoint();
    struct Case {
        const char* what;
        CPoint screen;
        int code;
    };
    // Border points lie one pixel inside the window's edges; the two caption points differ only in
    // height, 2 pixels below the caption's top giving a sizing edge and 4 above its bottom giving
    // the caption.
    const Case cases[] = {
        {"top-left corner", window.TopLeft() + CPoint(1, 1), HTTOPLEFT},
        {"top-right corner", window.TopLeft() + CPoint(w - 2, 1), HTTOPRIGHT},
        {"bottom-left corner", window.TopLeft() + CPoint(1, h - 2), HTBOTTOMLEFT},
        {"bottom-right corner", window.TopLeft() + CPoint(w - 2, h - 2), HTBOTTOMRIGHT},
        {"left border", window.TopLeft() + CPoint(1, h / 2), HTLEFT},
        {"right border", window.TopLeft() + CPoint(w - 2, h / 2), HTRIGHT},
        {"bottom border", window.TopLeft() + CPoint(w / 2, h - 2), HTBOTTOM},
        {"top edge of the caption", RibbonToScreen(FreeCaptionPoint(caption.top + 2)), HTTOP},
        {"caption", RibbonToScreen(FreeCaptionPoint(caption.bottom - 4)), HTCAPTION},
        {"caption button", RibbonToScreen(close->GetRect().CenterPoint()), HTCLIENT},
        {"tab", RibbonToScreen(tab), HTCLIENT},
        {"below the ribbon", window.TopLeft() + CPoint(w / 2, h - 40), HTCLIENT},
        {"outside", window.TopLeft() + CPoint(w + 5, h / 2), HTNOWHERE},
    };
    // The message goes to the hooked procedure, so these codes are the hook's answers, not the
    // system's.
    for (const Case& c : cases)
        EXPECT_EQ(c.code, NcHitTest(c.screen)) << c.what;

    // A frame of fixed size has borders, not sizing edges.
    m_frame->ModifyStyle(WS_THICKFRAME, 0);
    testsupport::PumpMessages();
    const CRect fixed = WindowRect();
    // Without WS_THICKFRAME the frame cannot be sized, so the left edge reports HTBORDER instead
    // of HTLEFT.
    EXPECT_EQ(HTBORDER, NcHitTest(fixed.TopLeft() + CPoint(1, fixed.Height() / 2)));
    // The same strip at the top of the caption that gave HTTOP above now moves the window.
    EXPECT_EQ(HTCAPTION, NcHitTest(RibbonToScreen(FreeCaptionPoint(m_ribbon->GetCaptionRect().top + 2))));
}

// This test covers the own caption, which is shown only while the ribbon is hidden.
TEST_F(RibbonFrameHookTest, TheOwnCaptionHitTestsItsButtonsCaptionAndEdges)
{
    CTKPRibbonFrameHook* hook = Install();
    HideRibbon(TRUE);
    ASSERT_TRUE(hook->UsesOwnCaption());
    // The own caption's buttons are indexed close, maximise, minimise from 0 to 2, as the cases
    // below rely on.
    ASSERT_EQ(3, hook->GetCaptionButtonCount());
    const CRect window = WindowRect();
    struct Case {
        const char* what;
        CPoint screen;
        int code;
    };
    // The button rectangles are in window coordinates, so the window's top-left is added to turn
    // their centres into screen points.
    const Case cases[] = {
        {"close", window.TopLeft() + hook->GetCaptionButton(0).rect.CenterPoint(), HTCLOSE},
        {"maximise", window.TopLeft() + hook->GetCaptionButton(1).rect.CenterPoint(), HTMAXBUTTON},
        {"minimise", window.TopLeft() + hook->GetCaptionButton(2).rect.CenterPoint(), HTMINBUTTON},
        {"caption", CPoint(window.CenterPoint().x, window.top + hook->GetTopBorder() + 8), HTCAPTION},
        {"system menu", window.TopLeft() + CPoint(hook->GetTopBorder() + 4, hook->GetTopBorder() + 8), HTSYSMENU},
        {"top edge", CPoint(window.CenterPoint().x, window.top + 1), HTTOP},
        {"client", window.CenterPoint(), HTCLIENT},
    };
    // The first button's command is the system close command, which is what lets a click on it
    // close the frame.
    EXPECT_EQ(static_cast<UINT>(SC_CLOSE), hook->GetCaptionButton(0).command);
    for (const Case& c : cases)
        EXPECT_EQ(c.code, NcHitTest(c.screen)) << c.what;
}

// ---- activation and painting ----

TEST_F(RibbonFrameHookTest, ActivationChangesRepaintTheCaptionRowAndTheBordersInTheirColours)
{
    CTKPRibbonFrameHook* hook = Install();
    TKPPaintThemes::CTKPOffice2007Theme* look = Look();
    ASSERT_NE(nullptr, look);
    // A point low in the caption row, away from the caption buttons, where the activation colour
    // of the caption shows.
    const CPoint band = FreeCaptionPoint(m_ribbon->GetCaptionRect().bottom - 4);
    // Both colours are drawn off-screen by the theme, so the test knows what each state should
    // look like before it changes anything.
    const COLORREF active = ExpectedCaption(band, TRUE), inactive = ExpectedCaption(band, FALSE);
    // If the two states had nearly the same colour here, the check below could not tell them
    // apart.
    ASSERT_FALSE(Near(active, inactive, 4));
    const CPoint leftBorder(1, WindowRect().Height() / 2);
    // The states alternate twice, so every change in each direction is repainted correctly, not
    // only the first.
    for (BOOL state : {FALSE, TRUE, FALSE, TRUE}) {
        ::SendMessageW(m_hwnd, WM_NCACTIVATE, state, 0);
        // The hook takes its activation state from WM_NCACTIVATE itself, with no need for a real
        // change of focus.
        EXPECT_EQ(state, hook->IsActive());
        EXPECT_TRUE(Near(state ? active : inactive, ShownAtRibbon(band), kColourTolerance)) << state;
        const ScreenGrab grab(m_hwnd);
        // The left border, in the middle of its height, has to show the look's frame colour for
        // the same activation state.
        EXPECT_TRUE(Near(look->GetFrameBorderColor(state, 1), grab.At(leftBorder), kColourTolerance)) << state;
    }
}

TEST_F(RibbonFrameHookTest, AnotherWindowTakingTheActivationLeavesTheCaptionInactive)
{
    CTKPRibbonFrameHook* hook = Install();
    ::SetForegroundWindow(m_hwnd);
    testsupport::PumpMessages();
    // The frame has to start out active, or the change below would prove nothing.
    ASSERT_TRUE(hook->IsActive());
    const CPoint band = FreeCaptionPoint(m_ribbon->GetCaptionRect().bottom - 4);
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), L"other", WS_OVERLAPPEDWINDOW, CRect(900, 600, 1100, 800),
                               nullptr, 0));
    other.ShowWindow(SW_SHOW);
    ::SetForegroundWindow(other.GetSafeHwnd());
    // Activation moves through the message queue, so the test pumps until the hook sees the change
    // or a second passes.
    testsupport::PumpUntil([&] { return !hook->IsActive(); }, 1000);
    EXPECT_FALSE(hook->IsActive());
    // The caption shown must be the inactive one drawn by the theme, not the system's.
    EXPECT_TRUE(Near(ExpectedCaption(band, FALSE), ShownAtRibbon(band), kColourTolerance));
    other.DestroyWindow();
    ::SetForegroundWindow(m_hwnd);
    // The frame is made foreground again once the other window has gone; the caption must return
    // to its active colour.
    testsupport::PumpUntil([&] { return hook->IsActive() != FALSE; }, 1000);
    EXPECT_TRUE(hook->IsActive());
    EXPECT_TRUE(Near(ExpectedCaption(band, TRUE), ShownAtRibbon(band), kColourTolerance));
}

// Each change below would make the default procedure paint its own caption; the check runs after
// every one of them.
TEST_F(RibbonFrameHookTest, NoSystemCaptionIsPaintedAboveTheRibbon)
{
    Install();
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"new title", [this] { m_frame->SetWindowText(L"Another title for the frame"); }},
        {"deactivated", [this] { ::SendMessageW(m_hwnd, WM_NCACTIVATE, FALSE, 0); }},
        {"activated", [this] { ::SendMessageW(m_hwnd, WM_NCACTIVATE, TRUE, 0); }},
        {"new icon", [this] { ::SendMessageW(m_hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(::LoadIconW(nullptr, IDI_INFORMATION))); }},
        {"whole frame redrawn", [this] { ::RedrawWindow(m_hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN); }},
    };
    // The system's caption colours are read so that the test can show the screen is not using
    // them.
    const COLORREF systemCaption = ::GetSysColor(COLOR_ACTIVECAPTION);
    const COLORREF systemInactive = ::GetSysColor(COLOR_INACTIVECAPTION);
    // The rows used below are measured from the hook's top border, where the system's caption
    // would begin.
    const int border = m_ribbon->GetFrameHook()->GetTopBorder();
    // The changes accumulate: each case starts from the state the one before it left.
    for (const Case& c : cases) {
        c.change();
        testsupport::PumpMessages();
        // The expected caption follows whatever activation state the hook reports after the
        // change.
        const BOOL active = m_ribbon->GetFrameHook()->IsActive();
        // Where the system would put its caption the ribbon's caption row shows.
        for (int y : {border + 3, border + ::GetSystemMetrics(SM_CYCAPTION) / 2}) {
            // The sampled point is a free spot of the caption row at the height the system's
            // caption would occupy.
            const CPoint point = FreeCaptionPoint(y);
            const COLORREF shown = ShownAtRibbon(point);
            EXPECT_TRUE(Near(ExpectedCaption(point, active), shown, kColourTolerance)) << c.what << " y " << y;
            // A colour near the system's caption colour would mean the default caption was painted
            // over the ribbon.
            EXPECT_FALSE(Near(active ? systemCaption : systemInactive, shown, 4)) << c.what << " y " << y;
        }
    }
    // The title the ribbon shows is the new one.
    CString title;
    // The last title was set by the first case; the ribbon drawing over the caption must not have
    // stopped the window text from changing.
    m_frame->GetWindowText(title);
    EXPECT_EQ(CString(L"Another title for the frame"), title);
}

// ---- moving, sizing and the frame commands ----

TEST_F(RibbonFrameHookTest, ADoubleClickOnTheOwnCaptionMaximisesAndRestores)
{
    // With the ribbon hidden, the double click lands on the hook's own caption.
    CTKPRibbonFrameHook* hook = Install();
    HideRibbon(TRUE);
    const CRect window = WindowRect();
    // Eight pixels below the top border lies inside the own caption, between the system menu and
    // the buttons.
    const CPoint caption(window.CenterPoint().x, window.top + hook->GetTopBorder() + 8);
    ASSERT_EQ(HTCAPTION, NcHitTest(caption));
    ::SendMessageW(m_hwnd, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(caption.x, caption.y));
    testsupport::PumpMessages();
    EXPECT_TRUE(m_frame->IsZoomed());
    // Maximised, the second button restores.
    EXPECT_EQ(static_cast<UINT>(SC_RESTORE), hook->GetCaptionButton(1).command);
    // The maximised window has a new top, so the point for the second double click is taken again.
    const CRect zoomed = WindowRect();
    const CPoint again(zoomed.CenterPoint().x, zoomed.top + hook->GetTopBorder() + 8);
    ::SendMessageW(m_hwnd, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(again.x, again.y));
    testsupport::PumpMessages();
    EXPECT_FALSE(m_frame->IsZoomed());
    // Restoring gives back exactly the rectangle the frame had before it was maximised.
    EXPECT_EQ(window, WindowRect());
}

TEST_F(RibbonFrameHookTest, TheOwnCaptionButtonsCarryOutTheirCommandWhenReleasedOverThem)
{
    CTKPRibbonFrameHook* hook = Install();
    HideRibbon(TRUE);
    const CRect window = WindowRect();
    const CPoint maximise = window.TopLeft() + hook->GetCaptionButton(1).rect.CenterPoint();
    // WM_MOUSEMOVE and WM_LBUTTONUP carry client coordinates, so the button's screen point is
    // converted once here.
    CPoint inClient = maximise;
    ::ScreenToClient(m_hwnd, &inClient);

    // Pressed, dragged off and released elsewhere: nothing happens.
    ::SendMessageW(m_hwnd, WM_NCLBUTTONDOWN, HTMAXBUTTON, MAKELPARAM(maximise.x, maximise.y));
    // A press on the button marks it pressed and captures the mouse, so that the release reaches
    // the hook wherever it happens.
    EXPECT_TRUE(hook->GetCaptionButton(1).pressed);
    EXPECT_EQ(m_hwnd, ::GetCapture());
    ::SendMessageW(m_hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(inClient.x - 200, inClient.y + 200));
    // Moving 200 pixels away takes the button out of its hot state while it stays pressed.
    EXPECT_FALSE(hook->GetCaptionButton(1).hot);
    ::SendMessageW(m_hwnd, WM_LBUTTONUP, 0, MAKELPARAM(inClient.x - 200, inClient.y + 200));
    testsupport::PumpMessages();
    // Released away from the button, the press does nothing, and both the pressed state and the
    // capture are cleared.
    EXPECT_FALSE(m_frame->IsZoomed());
    EXPECT_FALSE(hook->GetCaptionButton(1).pressed);
    EXPECT_EQ(nullptr, ::GetCapture());

    // The mouse over a button lights it up until it leaves the frame.
    const CPoint close = window.TopLeft() + hook->GetCaptionButton(0).rect.CenterPoint();
    const CPoint closeInWindow = hook->GetCaptionButton(0).rect.CenterPoint();
    // The colour is read 2 pixels inside the close button's top edge, where the button's face
    // shows rather than its glyph.
    const COLORREF plain = ScreenGrab(m_hwnd).At(closeInWindow + CPoint(0, -hook->GetCaptionButton(0).rect.Height() / 2 + 2));
    ::SendMessageW(m_hwnd, WM_NCMOUSEMOVE, HTCLOSE, MAKELPARAM(close.x, close.y));
    EXPECT_TRUE(hook->GetCaptionButton(0).hot);
    EXPECT_FALSE(hook->GetCaptionButton(1).hot);
    const COLORREF lit = ScreenGrab(m_hwnd).At(closeInWindow + CPoint(0, -hook->GetCaptionButton(0).rect.Height() / 2 + 2));
    // Hovering changes how the button is painted, not only its flag.
    EXPECT_FALSE(Near(plain, lit, 4));
    ::SendMessageW(m_hwnd, WM_NCMOUSELEAVE, 0, 0);
    // Leaving the non-client area clears the hot state.
    EXPECT_FALSE(hook->GetCaptionButton(0).hot);

    // Pressed and released over it: the frame is maximised.
    ::SendMessageW(m_hwnd, WM_NCLBUTTONDOWN, HTMAXBUTTON, MAKELPARAM(maximise.x, maximise.y));
    ::SendMessageW(m_hwnd, WM_LBUTTONUP, 0, MAKELPARAM(inClient.x, inClient.y));
    testsupport::PumpMessages();
    // The release over the button carries out its command; the frame is then restored for the
    // tests that follow.
    EXPECT_TRUE(m_frame->IsZoomed());
    Maximise(FALSE);
}

// The ribbon's caption buttons are used here, with the ribbon shown, rather than the hook's own.
TEST_F(RibbonFrameHookTest, TheRibbonsCaptionButtonsDriveTheFrame)
{
    Install();
    struct Case {
        const char* what;
        UINT button;
        BOOL zoomed;
        BOOL iconic;
    };
    const Case cases[] = {
        {"maximise", CTKPRibbonCaptionLayout::kCommandMaximize, TRUE, FALSE},
        {"restore", CTKPRibbonCaptionLayout::kCommandRestore, FALSE, FALSE},
        {"minimise", CTKPRibbonCaptionLayout::kCommandMinimize, FALSE, TRUE},
    };
    // The cases depend on their order: restore expects the frame maximised by the case before it,
    // and minimise runs last.
    for (const Case& c : cases) {
        CTKPControl* button = CaptionButton(c.button);
        ASSERT_NE(nullptr, button) << c.what;
        // OnExecute runs the button's command directly, without any mouse input.
        button->OnExecute();
        testsupport::PumpMessages();
        EXPECT_EQ(c.zoomed, m_frame->IsZoomed()) << c.what;
        EXPECT_EQ(c.iconic, m_frame->IsIconic()) << c.what;
    }
    // The frame is restored from the minimised state first, so that the ribbon's close button can
    // be run on a normal frame.
    m_frame->ShowWindow(SW_RESTORE);
    testsupport::PumpMessages();
    CTKPControl* close = CaptionButton(CTKPRibbonCaptionLayout::kCommandClose);
    ASSERT_NE(nullptr, close);
    close->OnExecute();
    testsupport::PumpMessages();
    // Closing destroys the window; the frame deletes itself, and TearDown finds no window left to
    // destroy.
    EXPECT_FALSE(::IsWindow(m_hwnd));
}

// Mouse input as the user gives it, at screen points: the caption's double click and drag go
// through the system's non-client handling and move loop, which read the real pointer (so the
// tests that use it run serially).
void SendMouse(DWORD flags, CPoint at)
{
    // Absolute mouse coordinates span 0 to 65535 across the primary screen, so the size of that
    // screen is needed for scaling.
    const CSize screen(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // MulDiv scales and rounds: on a screen 1920 wide, x = 959 gives 959 × 65535 / 1919, which is
    // 32750.
    input.mi.dx = MulDiv(at.x, 65535, screen.cx - 1);
    input.mi.dy = MulDiv(at.y, 65535, screen.cy - 1);
    // MOVE is always added, so every event, a press or a release included, first puts the pointer
    // on the point.
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    ::SendInput(1, &input, sizeof(INPUT));
}

TEST_F(RibbonFrameHookTest, ADoubleClickWithTheMouseOnTheRibbonsCaptionMaximisesAndRestores)
{
    // The system recognises double clicks only from real input, so the clicks are sent with
    // SendMouse rather than as window messages.
    Install();
    for (BOOL zoomed : {TRUE, FALSE}) {
        // The point is worked out again on each pass, because the caption moves when the frame is
        // maximised.
        const CPoint point = RibbonToScreen(FreeCaptionPoint(m_ribbon->GetCaptionRect().bottom - 4));
        ASSERT_EQ(HTCAPTION, NcHitTest(point));
        ::SetCursorPos(point.x, point.y);
        for (int click = 0; click < 2; ++click) {
            SendMouse(MOUSEEVENTF_LEFTDOWN, point);
            SendMouse(MOUSEEVENTF_LEFTUP, point);
        }
        // The time of the clicks marks the start of the wait at the end of the pass.
        const DWORD clicked = ::GetTickCount();
        // The zoom change arrives through the queue; the test waits up to two seconds for the
        // frame to match the expected state.
        testsupport::PumpUntil([&] { return (m_frame->IsZoomed() != FALSE) == (zoomed != FALSE); }, 2000);
        EXPECT_EQ(zoomed, m_frame->IsZoomed());
        // The next double click waits out the double-click time, so the system takes its clicks as a
        // pair of their own.
        const DWORD doubleClickMs = ::GetDoubleClickTime();
        // Without the wait, the next pass's first click could pair with this pass's last click,
        // and the frame would not toggle as expected.
        testsupport::PumpUntil([&] { return ::GetTickCount() - clicked > doubleClickMs; }, doubleClickMs + 1000);
    }
}

TEST_F(RibbonFrameHookTest, DraggingTheRibbonsCaptionMovesTheFrame)
{
    Install();
    // The frame is moved to a known place so that the dragged position can be predicted.
    m_frame->SetWindowPos(nullptr, 100, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    testsupport::PumpMessages();
    const CRect before = WindowRect();
    // The drag starts on a free spot of the ribbon's caption, which the hit test must report as
    // HTCAPTION.
    const CPoint start = RibbonToScreen(FreeCaptionPoint(m_ribbon->GetCaptionRect().bottom - 4));
    ASSERT_EQ(HTCAPTION, NcHitTest(start));
    // The expected move, which is also the final result: the window ends exactly this far from
    // where it started.
    const CPoint offset(40, 25);
    // The moves and the release are sent from the script's steps, which run while the button is
    // held down after the press below.
    testsupport::ModalScript script;
    script.Then("the frame follows the mouse", [&] {
              // A halfway move comes before the final one, so the move loop sees a drag rather
              // than a single jump.
              SendMouse(0, start + CPoint(offset.x / 2, offset.y / 2));
              SendMouse(0, start + offset);
              return true;
          })
        .Then("release", [&] {
              SendMouse(MOUSEEVENTF_LEFTUP, start + offset);
              return true;
          });
    // If the script is aborted, the button is released anyway, so the real mouse is not left held
    // down.
    script.OnAbort([&] { SendMouse(MOUSEEVENTF_LEFTUP, start + offset); });
    script.Start();
    ::SetCursorPos(start.x, start.y);
    SendMouse(MOUSEEVENTF_LEFTDOWN, start);
    testsupport::PumpUntil([&script] { return script.Finished(); }, 5000);
    // The window may take a little longer to reach its new place after the script ends, so the
    // test waits for its rectangle to change.
    testsupport::PumpUntil([&] { return WindowRect() != before; }, 1000);
    script.Stop();
    EXPECT_EQ("", script.TimedOut());
    // The window moved by exactly the pointer's offset.
    EXPECT_EQ(before + offset, WindowRect());
}

// ---- the refresh message, styles and visibility ----

TEST_F(RibbonFrameHookTest, TheRefreshMessageRecalculatesTheFrameOnlyWhileARefreshIsPending)
{
    // The window region serves as the probe for a frame recalculation.
    CTKPRibbonFrameHook* hook = Install();
    // A region that does not fit the frame shows whether the frame was recalculated.
    auto spoilRegion = [&] {
        ::SetWindowRgn(m_hwnd, ::CreateRectRgn(0, 0, 10, 10), FALSE);
    };
    // A width of 0 means the window has no region at all.
    auto regionWidth = [&] {
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        CRect box(0, 0, 0, 0);
        if (::GetWindowRgn(m_hwnd, region) != ERROR)
            ::GetRgnBox(region, &box);
        ::DeleteObject(region);
        return box.Width();
    };
    // A 10 by 10 region can only be undone by a recalculation of the frame.
    spoilRegion();
    ::SendMessageW(m_hwnd, CTKPRibbonFrameHook::kRefreshMessage, 0, 0);
    // Sent with no refresh pending, the message is ignored and the spoiled region stays.
    EXPECT_EQ(10, regionWidth()) << "no refresh pending";

    // Requesting a refresh marks it as pending and posts the message; the posted copies are
    // removed so that the test controls which one arrives.
    hook->RequestRefresh();
    MSG posted = {};
    while (::PeekMessageW(&posted, m_hwnd, CTKPRibbonFrameHook::kRefreshMessage, CTKPRibbonFrameHook::kRefreshMessage,
                          PM_REMOVE)) {
    }
    // The pending flag outlives the removed posts, so only the flag decides what the sent message
    // does.
    ASSERT_TRUE(hook->IsRefreshPending());
    ::SendMessageW(m_hwnd, CTKPRibbonFrameHook::kRefreshMessage, 0, 0);
    // The message clears the flag and rebuilds the region to the frame's full width.
    EXPECT_FALSE(hook->IsRefreshPending());
    EXPECT_EQ(WindowRect().Width(), regionWidth()) << "refresh pending";
}

TEST_F(RibbonFrameHookTest, TheWindowRegionFollowsTheFramesSize)
{
    CTKPRibbonFrameHook* hook = Install();
    auto regionBox = [&] {
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        CRect box(0, 0, 0, 0);
        // The corner is taken to be cut when the window has a region and that region excludes the
        // window's top-left pixel.
        const BOOL cornerCut = ::GetWindowRgn(m_hwnd, region) != ERROR && !::PtInRegion(region, 0, 0);
        ::GetRgnBox(region, &box);
        ::DeleteObject(region);
        return std::make_pair(box, cornerCut);
    };
    struct Case {
        const char* what;
        CSize size;
        BOOL maximised;
    };
    // Sizes change in both directions, then the frame is maximised and restored; the maximised
    // case's size is not used.
    const Case cases[] = {
        {"smaller", CSize(640, 420), FALSE},
        {"larger", CSize(900, 700), FALSE},
        {"maximised", CSize(0, 0), TRUE},
        {"restored", CSize(900, 700), FALSE},
    };
    for (const Case& c : cases) {
        if (c.maximised) {
            Maximise(TRUE);
        } else {
            // Each sized case first leaves the maximised state, so that SetWindowPos sets the real
            // restored size.
            Maximise(FALSE);
            m_frame->SetWindowPos(nullptr, 0, 0, c.size.cx, c.size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            testsupport::PumpMessages();
        }
        const CRect window = WindowRect();
        const auto shape = regionBox();
        if (c.maximised) {
            // Maximised, the region is the rectangle the hook computes from the window's size and
            // its top border, with no rounded corners.
            EXPECT_EQ(CTKPRibbonFrameHook::MaximizedRegionRect(window.Width(), window.Height(), hook->GetTopBorder()),
                      shape.first) << c.what;
        } else {
            // Restored, the region's box fills the window from its origin, and only the corner
            // shows the rounding.
            EXPECT_EQ(CRect(0, 0, c.size.cx, c.size.cy), shape.first) << c.what;
            EXPECT_TRUE(shape.second) << c.what << ": rounded corner";
        }
    }
}

TEST_F(RibbonFrameHookTest, HidingTheRibbonGivesTheOwnCaptionAndShowingItTakesItBack)
{
    CTKPRibbonFrameHook* hook = Install();
    TKPPaintThemes::CTKPOffice2007Theme* look = Look();
    ASSERT_NE(nullptr, look);
    const CRect window = WindowRect();
    HideRibbon(TRUE);
    EXPECT_TRUE(hook->UsesOwnCaption());
    // The client begins below the hook's caption height, measured from the window's top.
    EXPECT_EQ(window.top + hook->GetCaptionHeight(), ClientOnScreen().top);
    // The own caption band is the look's.
    testsupport::PumpMessages();
    const ScreenGrab grab(m_hwnd);
    // One point lies in the own caption band and one in the middle of the left border; both must
    // match the look's off-screen frame.
    for (CPoint point : {CPoint(window.Width() / 3, hook->GetTopBorder() + 3), CPoint(1, window.Height() / 2)})
        EXPECT_TRUE(Near(ExpectedFrame(point), grab.At(point), kColourTolerance)) << point.x << "," << point.y;
    // A new title and activation changes: the default procedure's caption never stays.
    const std::function<void()> changes[] = {
        [this] { m_frame->SetWindowText(L"A title of the own caption"); },
        [this] { ::SendMessageW(m_hwnd, WM_NCACTIVATE, FALSE, 0); },
        [this] { ::SendMessageW(m_hwnd, WM_NCACTIVATE, TRUE, 0); },
    };
    // The grab is taken straight after each change, with no pump in between, so what it sees must
    // already be the look's caption.
    for (size_t i = 0; i < sizeof(changes) / sizeof(changes[0]); ++i) {
        changes[i]();
        const ScreenGrab after(m_hwnd);
        for (int x : {window.Width() / 3, window.Width() / 2}) {
            // Four pixels below the top border lies inside the own caption, where a default
            // caption would show.
            const CPoint point(x, hook->GetTopBorder() + 4);
            EXPECT_TRUE(Near(ExpectedFrame(point), after.At(point), kColourTolerance)) << "change " << i << " x " << x;
        }
    }
    // Showing the ribbon hands the caption back, and the client again starts at the window's top.
    HideRibbon(FALSE);
    EXPECT_FALSE(hook->UsesOwnCaption());
    EXPECT_EQ(window.top, ClientOnScreen().top);
}

TEST_F(RibbonFrameHookTest, AFrameTooLowForTheRibbonGetsTheOwnCaptionOnceTheRefreshArrives)
{
    CTKPRibbonFrameHook* hook = Install();
    const CRect window = WindowRect();
    // A height of 200 leaves the frame too low to show the ribbon.
    m_frame->SetWindowPos(nullptr, 0, 0, window.Width(), 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The layout change only marks a refresh as pending; the switch of caption waits for the
    // posted message.
    m_frame->RecalcLayout();
    ASSERT_TRUE(hook->IsRefreshPending());
    // Pumping delivers the refresh message, which clears the flag and switches to the own caption.
    testsupport::PumpMessages();
    EXPECT_FALSE(hook->IsRefreshPending());
    EXPECT_TRUE(hook->UsesOwnCaption());
    EXPECT_EQ(WindowRect().top + hook->GetCaptionHeight(), ClientOnScreen().top);
    // Tall enough again, the ribbon takes the caption back.
    m_frame->SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_frame->RecalcLayout();
    testsupport::PumpMessages();
    EXPECT_FALSE(hook->UsesOwnCaption());
    EXPECT_EQ(WindowRect().top, ClientOnScreen().top);
}

// Pictures of the frame for review: active, inactive, maximised and with the ribbon hidden.
TEST_F(RibbonFrameHookTest, Screenshots)
{
    // Each shot sets its state on top of the state the one before it left.
    Install();
    struct Shot {
        const wchar_t* name;
        std::function<void()> set;
    };
    const Shot shots[] = {
        {L"ribbonframe-active", [this] { ::SendMessageW(m_hwnd, WM_NCACTIVATE, TRUE, 0); }},
        {L"ribbonframe-inactive", [this] { ::SendMessageW(m_hwnd, WM_NCACTIVATE, FALSE, 0); }},
        {L"ribbonframe-maximised", [this] {
             ::SendMessageW(m_hwnd, WM_NCACTIVATE, TRUE, 0);
             Maximise(TRUE);
         }},
        {L"ribbonframe-hidden-ribbon", [this] {
             // The frame is restored before the ribbon is hidden, so the last picture shows a
             // normal frame with the own caption.
             Maximise(FALSE);
             HideRibbon(TRUE);
         }},
    };
    for (const Shot& shot : shots) {
        shot.set();
        ::RedrawWindow(m_hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        testsupport::PumpMessages();
        // The picture is written only when the run asks for pictures; otherwise it is dropped.
        ScreenGrab(m_hwnd).SaveIfAsked(shot.name);
    }
    // The last shot leaves the ribbon hidden, so the hook is still using its own caption.
    EXPECT_TRUE(m_ribbon->GetFrameHook()->UsesOwnCaption());
}

}  // namespace
