#pragma once
#include <gtest/gtest.h>
#include "Framework.h"
#include "CFrameworkTestHost.h"
#include "MessagePump.h"
#include "CTKPTaskPanel.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPTaskPanelGroupItem.h"
#include "CTKPTaskPanelGroupItems.h"
#include "CTKPTaskPanelGroups.h"
#include "CTKPTaskPanelPaintManager.h"
#include "TaskPanelTestIds.h"
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace taskpaneltest {

// One notification the panel sent to its owner.
struct Notification {
    WPARAM code;
    LPARAM lParam;
};

// The owner of a panel under test: records every TKPWM_TASKPANEL_NOTIFY, answers with scripted
// values per code and can run an action inside a notification (an owner removing items).
class NotificationRecorder : public CWnd {
public:
    NotificationRecorder()
    {
        LPCTSTR cls = AfxRegisterWndClass(0);
        CreateEx(0, cls, L"recorder", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
    }
    ~NotificationRecorder() override { DestroyWindow(); }

    std::vector<Notification> notes;
    std::map<WPARAM, LRESULT> answers;
    std::function<void(WPARAM, LPARAM)> action;

    std::vector<WPARAM> Codes() const
    {
        std::vector<WPARAM> codes;
        for (const Notification& n : notes)
            codes.push_back(n.code);
        return codes;
    }
    int Count(WPARAM code) const
    {
        int count = 0;
        for (const Notification& n : notes)
            count += n.code == code ? 1 : 0;
        return count;
    }
    void Clear() { notes.clear(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != TKPWM_TASKPANEL_NOTIFY)
            return CWnd::WindowProc(message, wParam, lParam);
        notes.push_back({wParam, lParam});
        if (action)
            action(wParam, lParam);
        auto found = answers.find(wParam);
        return found != answers.end() ? found->second : 0;
    }
};

// A visible host window with a task panel in it (panel owner: the recorder), a hosted child
// window and a push button after the panel in the tab order.
class PanelFixture : public testing::Test {
protected:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 400;

    void SetUp() override
    {
        host = std::make_unique<testsupport::CFrameworkTestHost>(kWidth + 60, kHeight, WS_POPUP | WS_VISIBLE);
        panel = std::make_unique<CTKPTaskPanel>();
        ASSERT_TRUE(panel->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, kWidth, kHeight), host.get(), 1));
        panel->SetOwner(&recorder);
        button.Attach(::CreateWindowExW(0, L"BUTTON", L"Next", WS_CHILD | WS_VISIBLE | WS_TABSTOP, kWidth + 5, 5, 50,
                                        20, host->m_hWnd, reinterpret_cast<HMENU>(2), nullptr, nullptr));
        ::SetForegroundWindow(host->m_hWnd);
        ::SetActiveWindow(host->m_hWnd);
        testsupport::PumpMessages();
    }

    void TearDown() override
    {
        panel.reset();
        button.Detach();
        host.reset();
    }

    // Two groups of links and texts, as the main frame builds them; animation off.
    void FillPanel()
    {
        panel->SetAnimation(tkpAnimationOff);
        panel->SetLockRedraw(TRUE);
        tasks = panel->AddPanelGroup(kIdTasks);
        tasks->SetSpecialGroup(TRUE);
        link1 = tasks->AddLinkItem(kIdCreate, 0);
        link2 = tasks->AddLinkItem(kIdFormat, 1);
        details = panel->AddPanelGroup(kIdDetails);
        title = details->AddTextItem(L"Disk 1");
        title->SetBold(TRUE);
        text = details->AddTextItem(L"Basic, 40 GB");
        link3 = details->AddLinkItem(kIdDelete);
        panel->SetLockRedraw(FALSE);
        testsupport::PumpMessages();
        // The display's own pointer may rest where a link now is, and the display reports a move
        // there: the tests drive the mouse by messages alone, so that hot item is forgotten.
        if (panel->GetHotItem() != nullptr) {
            panel->SendMessage(WM_MOUSELEAVE, 0, 0);
            recorder.notes.erase(std::remove_if(recorder.notes.begin(), recorder.notes.end(),
                                                [](const Notification& n) { return n.code == TKPTPN_HOTITEMCHANGED; }),
                                 recorder.notes.end());
        }
    }

    // Client point in the middle of an item's current rectangle.
    CPoint Centre(CTKPTaskPanelItem* item) const
    {
        CRect rect = item->GetHitTestRect();
        rect.OffsetRect(0, -panel->GetScrollOffset());
        return rect.CenterPoint();
    }

    // Sent, not posted: the tests read the panel between one message and the next, and a press
    // that starts a tracking loop returns only when the loop has ended.
    void Send(UINT message, WPARAM wParam, CPoint point)
    {
        panel->SendMessage(message, wParam, MAKELPARAM(point.x, point.y));
    }

    void Click(CPoint point)
    {
        Send(WM_MOUSEMOVE, 0, point);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, point);
        Send(WM_LBUTTONUP, 0, point);
    }

    void Key(UINT key) { panel->SendMessage(WM_KEYDOWN, key, 0); }

    std::unique_ptr<testsupport::CFrameworkTestHost> host;
    NotificationRecorder recorder;
    std::unique_ptr<CTKPTaskPanel> panel;
    CWnd button;
    CTKPTaskPanelGroup* tasks = nullptr;
    CTKPTaskPanelGroup* details = nullptr;
    CTKPTaskPanelGroupItem* link1 = nullptr;
    CTKPTaskPanelGroupItem* link2 = nullptr;
    CTKPTaskPanelGroupItem* link3 = nullptr;
    CTKPTaskPanelGroupItem* title = nullptr;
    CTKPTaskPanelGroupItem* text = nullptr;
};

} // namespace taskpaneltest
