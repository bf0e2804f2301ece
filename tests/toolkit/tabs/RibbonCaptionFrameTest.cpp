/*
 * Drives a ribbon inside a test frame through its caption, its minimised-tab popups and its frame
 * hook, and checks geometry, hit-test codes and painted pixels. The fixture supplies the frame,
 * the ribbon and the frame's window handle. Most tests first install the frame hook, after which
 * the ribbon lays out its own caption, title and caption buttons. Mouse input is posted or sent,
 * and the queue is pumped before each check so that handlers have run. A minimised ribbon's tab
 * popup runs a modal loop, so its checks are ModalScript steps that run inside that loop, started
 * by a click that RunScript sends.
 */
#include <gtest/gtest.h>
#include "CTKPCommandBarKeyboardTip.h"
#include "CTKPCommandBars.h"
#include "CTKPCommandBarsOptions.h"
#include "CTKPRibbonCaptionLayout.h"
#include "CTKPRibbonControlTab.h"
#include "CTKPRibbonGroups.h"
#include "CTKPRibbonTabContextHeader.h"
#include "CTKPRibbonTabPopupToolBar.h"
#include "DibCanvas.h"
#include "InputMessages.h"
#include "MessagePump.h"
#include "ModalScript.h"
#include "RibbonScreenshot.h"
#include "RibbonFrameFixture.h"

using testsupport::DibCanvas;
using testsupport::Near;

namespace {

class RibbonCaptionFrameTest : public RibbonFrameFixture {
protected:
    // Finds a caption button among the ribbon's controls by command id. A null result means the
    // current layout has no such button, and the tests rely on that to tell which buttons exist.
    CTKPControl* CaptionButton(UINT id) const
    {
        return m_ribbon->GetControls()->FindControl(0, static_cast<int>(id), FALSE, FALSE);
    }
    // The ribbon painted through WM_PRINTCLIENT.
    void Paint(DibCanvas& canvas) const
    {
        m_ribbon->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Hdc()), PRF_CLIENT);
    }
    // Posts the double click and then pumps, so the frame's response, such as maximising, has
    // happened by the time the caller checks.
    void DoubleClick(CPoint point)
    {
        testsupport::PostMouse(m_ribbon->GetSafeHwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, point);
        testsupport::PumpMessages();
    }
};

TEST_F(RibbonCaptionFrameTest, WithAFrameHookTheRibbonDrawsTitleAndCaptionButtons)
{
    // Pumping lets the hook's installation take effect before the themed state and the caption
    // layout are read.
    m_frame->InstallFrameHook();
    testsupport::PumpMessages();
    ASSERT_TRUE(m_ribbon->IsFrameThemed());
    const CRect caption = m_ribbon->GetCaptionRect();
    ASSERT_FALSE(caption.IsRectEmpty());
    CTKPControl* close = CaptionButton(CTKPRibbonCaptionLayout::kCommandClose);
    CTKPControl* maximize = CaptionButton(CTKPRibbonCaptionLayout::kCommandMaximize);
    CTKPControl* minimize = CaptionButton(CTKPRibbonCaptionLayout::kCommandMinimize);
    ASSERT_NE(nullptr, close);
    ASSERT_NE(nullptr, maximize);
    ASSERT_NE(nullptr, minimize);
    // A frame that is not maximised shows the maximise button and never the restore one.
    EXPECT_EQ(nullptr, CaptionButton(CTKPRibbonCaptionLayout::kCommandRestore));
    // Right to left, each a square of the caption area's height.
    CRect client;
    m_ribbon->GetClientRect(&client);
    EXPECT_EQ(client.right, close->GetRect().right);
    EXPECT_EQ(close->GetRect().left, maximize->GetRect().right);
    EXPECT_EQ(maximize->GetRect().left, minimize->GetRect().right);
    EXPECT_EQ(close->GetRect().Width(), close->GetRect().Height());
    const CRect title = m_ribbon->GetCaptionTextRect();
    EXPECT_FALSE(title.IsRectEmpty());
    // The title must end at or before the minimise button's left edge.
    EXPECT_LT(title.right, minimize->GetRect().left + 1);

    DibCanvas canvas(client.Width(), client.Height());
    Paint(canvas);
    // The caption band is filled in the active caption colours, top first.
    const CPoint band(minimize->GetRect().left - 20, caption.top + 1);
    // Sampled 20 pixels left of the minimise button and one row below the caption top, within a
    // tolerance of 12.
    EXPECT_TRUE(Near(RGB(227, 235, 246), canvas.Pixel(band.x, band.y), 12));
    // Deactivating through the hook alone switches the band to the inactive colours. Activation is
    // switched back on before the screenshot is taken.
    m_ribbon->GetFrameHook()->SetActive(FALSE);
    Paint(canvas);
    EXPECT_TRUE(Near(RGB(235, 238, 242), canvas.Pixel(band.x, band.y), 12));
    m_ribbon->GetFrameHook()->SetActive(TRUE);
    RibbonScreenshot(m_frame, L"ribbon_frame_caption.bmp");
}

TEST_F(RibbonCaptionFrameTest, CaptionHitTestsFollowTheFrame)
{
    EXPECT_EQ(HTNOWHERE, m_ribbon->HitTestCaption(CPoint(300, 2)));   // no frame hook: no caption of its own
    m_frame->InstallFrameHook();
    const CRect caption = m_ribbon->GetCaptionRect();
    CTKPControl* close = CaptionButton(CTKPRibbonCaptionLayout::kCommandClose);
    ASSERT_NE(nullptr, close);
    // A point 150 pixels left of the close button lies on the free part of the caption, clear of
    // the caption buttons.
    const int free = close->GetRect().left - 150;
    // Two pixels below the caption top gives the top resize edge, and three above its bottom gives
    // the caption. The close button's centre and a point below the band both give HTNOWHERE.
    EXPECT_EQ(HTTOP, m_ribbon->HitTestCaption(CPoint(free, caption.top + 2)));
    EXPECT_EQ(HTCAPTION, m_ribbon->HitTestCaption(CPoint(free, caption.bottom - 3)));
    EXPECT_EQ(HTNOWHERE, m_ribbon->HitTestCaption(close->GetRect().CenterPoint()));
    EXPECT_EQ(HTNOWHERE, m_ribbon->HitTestCaption(CPoint(free, caption.bottom + 5)));
    m_frame->ShowWindow(SW_MAXIMIZE);
    testsupport::PumpMessages();
    const CRect maximised = m_ribbon->GetCaptionRect();
    // Maximised, the top rows give no resize edge: the same offset below the maximised caption's
    // top answers HTCAPTION.
    EXPECT_EQ(HTCAPTION, m_ribbon->HitTestCaption(CPoint(free, maximised.top + 2)));
    m_frame->ShowWindow(SW_RESTORE);
}

TEST_F(RibbonCaptionFrameTest, DoubleClickOnTheCaptionMaximisesAndRestores)
{
    m_frame->InstallFrameHook();
    CTKPControl* close = CaptionButton(CTKPRibbonCaptionLayout::kCommandClose);
    ASSERT_NE(nullptr, close);
    const CPoint free(close->GetRect().left - 150, m_ribbon->GetCaptionRect().bottom - 4);
    DoubleClick(free);
    EXPECT_TRUE(m_frame->IsZoomed());
    // Maximised, the restore button stands where the maximise button was.
    EXPECT_NE(nullptr, CaptionButton(CTKPRibbonCaptionLayout::kCommandRestore));
    EXPECT_EQ(nullptr, CaptionButton(CTKPRibbonCaptionLayout::kCommandMaximize));
    // The point is taken again because the close button sits at the client's right edge, so
    // maximising moves it and the free part of the caption with it.
    const CPoint again(CaptionButton(CTKPRibbonCaptionLayout::kCommandClose)->GetRect().left - 150,
                       m_ribbon->GetCaptionRect().bottom - 4);
    DoubleClick(again);
    EXPECT_FALSE(m_frame->IsZoomed());

    // Without a maximise box a double click leaves the frame as it is.
    m_frame->ModifyStyle(WS_MAXIMIZEBOX, 0);
    // The layout is recalculated after the style change so that the caption buttons follow the
    // missing maximise box.
    m_ribbon->OnRecalcLayout();
    // The first point is used again because the frame is back at its restored size.
    DoubleClick(free);
    EXPECT_FALSE(m_frame->IsZoomed());
    // The maximise button stays (the frame still has a minimise box) but is disabled.
    ASSERT_NE(nullptr, CaptionButton(CTKPRibbonCaptionLayout::kCommandMaximize));
    EXPECT_FALSE(CaptionButton(CTKPRibbonCaptionLayout::kCommandMaximize)->GetEnabled());
}

TEST_F(RibbonCaptionFrameTest, ContextHeadersSpanTheirTabsInTheCaption)
{
    // Two tabs with the same context colour and caption share one header. It spans from the first
    // tab's left edge to the last tab's right edge and stays within the caption band.
    CTKPRibbonTab* picture = m_ribbon->AddTab(L"Format", 3);
    picture->SetContextColor(CTKPRibbonTab::kContextGreen);
    picture->SetContextCaption(L"Volume Tools");
    CTKPRibbonTab* second = m_ribbon->AddTab(L"Layout", 4);
    second->SetContextColor(CTKPRibbonTab::kContextGreen);
    second->SetContextCaption(L"Volume Tools");
    m_ribbon->OnRecalcLayout();
    ASSERT_EQ(1u, m_ribbon->GetContextHeaders().size());
    const CTKPRibbonTabContextHeader* header = m_ribbon->GetContextHeaders()[0];
    EXPECT_EQ(picture, header->m_pFirstTab);
    EXPECT_EQ(second, header->m_pLastTab);
    EXPECT_EQ(picture->GetRect().left, header->m_rcRect.left);
    EXPECT_EQ(second->GetRect().right, header->m_rcRect.right);
    EXPECT_LE(header->m_rcRect.bottom, m_ribbon->GetCaptionRect().bottom);
    // A click on the header selects its first tab.
    const CPoint inside = header->m_rcRect.CenterPoint();
    m_ribbon->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inside.x, inside.y));
    m_ribbon->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(inside.x, inside.y));
    testsupport::PumpMessages();
    EXPECT_EQ(picture, m_ribbon->GetSelectedTab());
    RibbonScreenshot(m_frame, L"ribbon_context_tabs.bmp");
}

TEST_F(RibbonCaptionFrameTest, AMinimisedRibbonOpensTheClickedTabInAPopup)
{
    // The queue is pumped after minimising and before the insert tab's rectangle is read as the
    // click target.
    m_ribbon->SetRibbonMinimized(TRUE);
    testsupport::PumpMessages();
    const CRect insertRect = m_frame->insert->GetRect();
    CTKPRibbonTabPopupToolBar* popup = nullptr;
    int groupsShown = 0;
    CRect popupWindow, ribbonWindow;
    testsupport::ModalScript script;
    // The first step waits until the tab's command bar is a visible popup. The second records what
    // the popup shows while it is open, and the last closes the popups again.
    script.Then("the tab opens in a popup", [&] {
              popup = dynamic_cast<CTKPRibbonTabPopupToolBar*>(m_ribbon->GetControlTab()->GetCommandBar());
              return popup != nullptr && popup->GetSafeHwnd() != nullptr && popup->IsWindowVisible();
          })
        .Then("it shows the tab's groups", [&] {
              groupsShown = popup->GetTabCopy()->GetGroups()->GetCount();
              popup->GetWindowRect(&popupWindow);
              m_ribbon->GetWindowRect(&ribbonWindow);
              RibbonScreenshot(m_frame, L"ribbon_minimised_tab_popup.bmp", popup);
              return true;
          })
        .Then("close", [&] {
              m_frame->Bars()->ClosePopups();
              return true;
          });
    RunScript(script, [&] {
        m_ribbon->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                              MAKELPARAM(insertRect.CenterPoint().x, insertRect.CenterPoint().y));
    });
    testsupport::PumpMessages();
    // The script must report no timed-out step; otherwise the values recorded in the steps are not
    // meaningful.
    EXPECT_EQ("", script.TimedOut());
    EXPECT_EQ(2, groupsShown);
    // The popup lines up with the ribbon's left edge and is exactly as tall as the ribbon's groups
    // area.
    EXPECT_EQ(ribbonWindow.left, popupWindow.left);
    EXPECT_EQ(m_ribbon->CalcGroupsHeight(), popupWindow.Height());
    // Closing the popup of a minimised ribbon deselects the tab.
    EXPECT_EQ(nullptr, m_ribbon->GetSelectedTab());
}

// The tab popup of a minimised ribbon shows the keyboard tips of its tab's groups as the ribbon
// shows them for the open tab: the same captions, alignments and places within the groups area.
TEST_F(RibbonCaptionFrameTest, TheTabPopupShowsTheGroupTipsAsTheRibbonDoes)
{
    // Holds a tip's caption, anchor and alignment. The anchor is relative to a groups area, so
    // that tips on the ribbon and in the popup can be compared directly.
    struct Tip {
        CString caption;
        CPoint anchor;
        int align;
        bool operator==(const Tip& other) const
        {
            return caption == other.caption && anchor == other.anchor && align == other.align;
        }
    };
    // Reads every tip the command bars now show and shifts each anchor by origin. For example, a
    // tip at (130, 90) with the groups area at (4, 60) is kept as (126, 30).
    auto collect = [&](CPoint origin) {
        std::vector<Tip> tips;
        for (CTKPCommandBarKeyboardTip* tip : m_frame->Bars()->GetKeyboardTips())
            tips.push_back({tip->m_strCaption, CPoint(tip->m_pt.x - origin.x, tip->m_pt.y - origin.y), tip->m_nAlign});
        return tips;
    };
    m_frame->Bars()->GetCommandBarsOptions()->bShowKeyboardTips = TRUE;
    // The insert tab is selected and laid out before its group-level tips are shown. Its groups
    // give six tips.
    m_ribbon->SetCurrentTab(m_frame->insert->GetIndex());
    m_ribbon->OnRecalcLayout();
    m_frame->Bars()->ShowKeyboardTips(m_ribbon, CTKPRibbonBar::kGroupTipsLevel);
    const std::vector<Tip> onRibbon = collect(m_ribbon->GetGroupsRect().TopLeft());
    m_frame->Bars()->HideKeyboardTips();
    ASSERT_EQ(6u, onRibbon.size());

    m_ribbon->SetRibbonMinimized(TRUE);
    testsupport::PumpMessages();
    const CRect insertRect = m_frame->insert->GetRect();
    CTKPRibbonTabPopupToolBar* popup = nullptr;
    std::vector<Tip> inPopup;
    std::vector<CTKPCommandBar*> owners;
    testsupport::ModalScript script;
    script.Then("the tab opens in a popup", [&] {
              popup = dynamic_cast<CTKPRibbonTabPopupToolBar*>(m_ribbon->GetControlTab()->GetCommandBar());
              return popup != nullptr && popup->GetSafeHwnd() != nullptr && popup->IsWindowVisible();
          })
        .Then("its tips show", [&] {
              m_frame->Bars()->ShowKeyboardTips(popup, 1);
              inPopup = collect(popup->GetGroupsRect().TopLeft());
              for (CTKPCommandBarKeyboardTip* tip : m_frame->Bars()->GetKeyboardTips()) {
                  // A tip whose target is not a control records a null owner, which then fails the
                  // final ownership check.
                  auto* control = dynamic_cast<CTKPControl*>(tip->m_pTarget);
                  owners.push_back(control != nullptr ? control->GetParent() : nullptr);
              }
              m_frame->Bars()->HideKeyboardTips();
              return true;
          })
        .Then("close", [&] {
              m_frame->Bars()->ClosePopups();
              return true;
          });
    RunScript(script, [&] {
        m_ribbon->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                              MAKELPARAM(insertRect.CenterPoint().x, insertRect.CenterPoint().y));
    });
    testsupport::PumpMessages();
    m_ribbon->SetRibbonMinimized(FALSE);
    EXPECT_EQ("", script.TimedOut());
    // Compares the same captions, relative anchors and alignments, in the same order.
    EXPECT_TRUE(onRibbon == inPopup);
    // The tips belong to the popup's copies of the controls, not to the ribbon's.
    for (CTKPCommandBar* owner : owners)
        EXPECT_EQ(static_cast<CTKPCommandBar*>(popup), owner);
}

}  // namespace

namespace {

// Once the hook has updated the region for the full window size, the restored frame's region has
// cut top corners. When maximised, the region's bounding box must equal the rectangle the hook
// computes from the window size and its top border.
TEST_F(RibbonCaptionFrameTest, TheFrameRegionIsTheLooksShapeOrTheMaximisedWindowLessItsBorder)
{
    m_frame->InstallFrameHook();
    CTKPRibbonFrameHook* hook = m_ribbon->GetFrameHook();
    CRect window;
    m_frame->GetWindowRect(&window);
    hook->UpdateFrameRegion(window.Width(), window.Height(), TRUE);
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies the window's region into the handle passed in, and ERROR means the
    // window has no region.
    ASSERT_NE(ERROR, ::GetWindowRgn(m_hwnd, region));
    // Rounded top corners: the corner pixel is cut, the middle of the top edge is not.
    EXPECT_FALSE(::PtInRegion(region, 0, 0));
    EXPECT_TRUE(::PtInRegion(region, window.Width() / 2, 0));
    EXPECT_TRUE(::PtInRegion(region, window.Width() / 2, window.Height() / 2));

    m_frame->ShowWindow(SW_MAXIMIZE);
    testsupport::PumpMessages();
    m_frame->GetWindowRect(&window);
    hook->UpdateFrameRegion(window.Width(), window.Height(), TRUE);
    ASSERT_NE(ERROR, ::GetWindowRgn(m_hwnd, region));
    CRect box;
    ::GetRgnBox(region, &box);
    const int border = hook->GetTopBorder();
    EXPECT_EQ(CTKPRibbonFrameHook::MaximizedRegionRect(window.Width(), window.Height(), border), box);
    ::DeleteObject(region);
    m_frame->ShowWindow(SW_RESTORE);
}

TEST_F(RibbonCaptionFrameTest, TheHookUsesItsOwnCaptionOnlyWhereTheRibbonCannotSupplyIt)
{
    // Each case creates a child window, gives it the style under test after creation and builds a
    // hook on it directly. ownCaption is the expected answer of UsesOwnCaption.
    struct Case { const char* what; DWORD style; DWORD exStyle; BOOL ownCaption; };
    static const Case kCases[] = {
        {"frame with its ribbon at the top", WS_OVERLAPPEDWINDOW, 0, FALSE},
        {"minimised child window", WS_CHILD | WS_MINIMIZE, 0, TRUE},
        {"maximised MDI child", WS_CHILD | WS_MAXIMIZE, WS_EX_MDICHILD, FALSE},
    };
    for (const Case& c : kCases) {
        CWnd window;
        // The window is created as a plain child of the frame. The two SetWindowLongW calls that
        // follow replace its styles.
        ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), L"frame", WS_CHILD, CRect(0, 0, 300, 300), m_frame, 0));
        ::SetWindowLongW(window.GetSafeHwnd(), GWL_STYLE, static_cast<LONG>(c.style));
        ::SetWindowLongW(window.GetSafeHwnd(), GWL_EXSTYLE, static_cast<LONG>(c.exStyle));
        CTKPRibbonFrameHook hook(window.GetSafeHwnd(), m_ribbon);
        EXPECT_EQ(c.ownCaption, hook.UsesOwnCaption()) << c.what;
        window.DestroyWindow();
    }
    // A ribbon that does not show at the top leaves the caption to the hook.
    m_ribbon->SetVisible(FALSE);
    // This case uses the fixture's own frame with the ribbon hidden. The ribbon is made visible
    // again afterwards.
    CTKPRibbonFrameHook hidden(m_hwnd, m_ribbon);
    EXPECT_TRUE(hidden.UsesOwnCaption());
    m_ribbon->SetVisible(TRUE);
}

}  // namespace

namespace {

TEST_F(RibbonCaptionFrameTest, ARefreshRequestIsPostedToTheFrameAndARecalcClearsIt)
{
    m_frame->InstallFrameHook();
    testsupport::PumpMessages();
    CTKPRibbonFrameHook* hook = m_ribbon->GetFrameHook();
    // A refresh request marks the hook as pending and queues kRefreshMessage for the frame.
    // Peeking without removal shows the message is queued and leaves it in place.
    hook->RequestRefresh();
    EXPECT_TRUE(hook->IsRefreshPending());
    MSG message = {};
    EXPECT_TRUE(::PeekMessageW(&message, m_hwnd, CTKPRibbonFrameHook::kRefreshMessage,
                               CTKPRibbonFrameHook::kRefreshMessage, PM_NOREMOVE));
    // RecalcFrame clears the pending mark, and the pump then delivers the message still in the
    // queue.
    hook->RecalcFrame();
    EXPECT_FALSE(hook->IsRefreshPending());
    testsupport::PumpMessages();
    // A frame lower than the ribbon's minimum asks for a refresh through the hook.
    m_frame->SetWindowPos(nullptr, 0, 0, 800, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    m_frame->RecalcLayout();
    EXPECT_FALSE(m_ribbon->IsFrameCaptionActive());
    EXPECT_TRUE(hook->IsRefreshPending());
}

}  // namespace
