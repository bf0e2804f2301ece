// The task panel as the main window holds it: in the left pane of the themed splitter, its
// notifications going to the frame.
#include "TaskPanelTestSupport.h"
#include "CTKSplitterWndEx.h"

using namespace taskpaneltest;

namespace {

// Width given to splitter column 0; after layout, the panel's window rectangle must be exactly
// this wide.
const int kPanelWidth = 200;
const DWORD kPanelStyle = 0x56010000; // child, visible, clip siblings and children, tab stop

// Fills the right pane with white; CreateView needs a view class with dynamic creation, which
// DECLARE_DYNCREATE and IMPLEMENT_DYNCREATE provide.
class EmptyView : public CView {
    DECLARE_DYNCREATE(EmptyView)
public:
    void OnDraw(CDC* dc) override
    {
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, RGB(255, 255, 255));
    }
};
IMPLEMENT_DYNCREATE(EmptyView, CView)

class PanelFrame : public CFrameWnd {
public:
    CTKSplitterWndEx splitter;
    CTKPTaskPanel panel;
    // Every panel notification the frame receives, in arrival order, as wParam/lParam pairs.
    std::vector<Notification> notes;

protected:
    // Builds a one-row, two-column static splitter. The panel is created as pane (0,0) through
    // that pane's id, and pane (0,1) gets a view. Any failing step returns FALSE, so frame
    // creation fails.
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* context) override
    {
        if (!splitter.CreateStatic(this, 1, 2))
            return FALSE;
        if (!panel.Create(kPanelStyle, CRect(0, 0, 0, 0), &splitter, splitter.IdFromRowCol(0, 0)))
            return FALSE;
        // The test relies on notifications reaching the frame, not the splitter that is the
        // panel's parent.
        panel.SetOwner(this);
        panel.SetAnimation(tkpAnimationOff);
        panel.SetItemIconSize(CSize(20, 20));
        splitter.SetColumnInfo(0, kPanelWidth, 0);
        return splitter.CreateView(0, 1, RUNTIME_CLASS(EmptyView), CSize(0, 0), context);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Records panel notifications and returns 0 without passing them on; all other messages go
        // to normal frame handling.
        if (message == TKPWM_TASKPANEL_NOTIFY) {
            notes.push_back({wParam, lParam});
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(TaskPanelInSplitter, LinksReachTheFrameWithTheirCommandIds)
{
    PanelFrame* frame = new PanelFrame();
    ASSERT_TRUE(frame->Create(nullptr, L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 820, 520)));
    frame->SetForegroundWindow();
    CTKPTaskPanel& panel = frame->panel;
    panel.SetLockRedraw(TRUE);
    CTKPTaskPanelGroup* commands = panel.AddPanelGroup(kIdTasks);
    commands->SetSpecialGroup(TRUE);
    commands->AddLinkItem(kIdCreate, -1);
    CTKPTaskPanelGroupItem* format = commands->AddLinkItem(kIdFormat, -1);
    panel.AddPanelGroup(kIdDetails)->AddTextItem(L"Disk 1")->SetBold(TRUE);
    panel.SetLockRedraw(FALSE);
    // RecalcLayout sizes the splitter panes, and pumping lets pending sizing and paint messages
    // run before any rectangle is read.
    frame->RecalcLayout();
    testsupport::PumpMessages();
    CRect pane;
    panel.GetWindowRect(&pane);
    EXPECT_EQ(kPanelWidth, pane.Width());
    // The centre of the Format link's hit-test rectangle is used as the client position for move,
    // press and release, the sequence that makes a click.
    CRect rect = format->GetHitTestRect();
    const CPoint point = rect.CenterPoint();
    panel.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    panel.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    panel.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    // Keeps the last item-click notification; its lParam is the clicked item, whose id must be
    // kIdFormat.
    const Notification* click = nullptr;
    for (const Notification& n : frame->notes)
        if (n.code == TKPTPN_ITEMCLICK)
            click = &n;
    ASSERT_NE(nullptr, click);
    EXPECT_EQ(static_cast<UINT>(kIdFormat), reinterpret_cast<CTKPTaskPanelItem*>(click->lParam)->GetID());
    frame->DestroyWindow(); // the frame deletes itself
}

} // namespace
