#pragma once
#include <gtest/gtest.h>
#include "AfxFrameIds.h"
#include "CMDIChildWnd.h"
#include "CMDIFrameWnd.h"
#include "CTKPTabClientWnd.h"
#include "MessagePump.h"

#include <vector>

// A multiple-document frame for the tab client tests: a visible frame with an MDI client (made
// here, as the program's frames have none) and children created through WM_MDICREATE, each one
// a CMDIChildWnd so that the frame's MDIGetActive knows it. The frame deletes itself when
// destroyed; Close() destroys it.
class TabClientTestFrame : public CMDIFrameWnd {
public:
    static constexpr int kFirstChildId = 0xFF00;

    static TabClientTestFrame* Make(int width, int height)
    {
        auto* frame = new TabClientTestFrame();
        if (!frame->Create(nullptr, L"Tab client test frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                           CRect(0, 0, width, height))) {
            return nullptr;
        }
        CLIENTCREATESTRUCT create = {nullptr, kFirstChildId};
        frame->m_hWndMDIClient = ::CreateWindowExW(
            WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 10, 10,
            frame->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(AFX_IDW_PANE_FIRST)),
            ::GetModuleHandleW(nullptr), &create);
        frame->ShowWindow(SW_SHOW);
        frame->RecalcLayout(FALSE);
        frame->UpdateWindow();
        return frame;
    }

    // A child window with this title, made through the MDI client.
    HWND AddChild(const wchar_t* title)
    {
        RegisterChildClass();
        MDICREATESTRUCTW create = {};
        create.szClass = kChildClass;
        create.szTitle = title;
        create.hOwner = ::GetModuleHandleW(nullptr);
        create.x = create.y = create.cx = create.cy = CW_USEDEFAULT;
        create.style = WS_VISIBLE;
        HWND child = reinterpret_cast<HWND>(
            ::SendMessageW(m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
        if (child != nullptr) {
            auto* wrapper = new CMDIChildWnd();
            wrapper->SubclassWindow(child);
            m_children.push_back(child);
        }
        return child;
    }

    HWND ActiveChild() const
    {
        return reinterpret_cast<HWND>(::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
    }
    const std::vector<HWND>& Children() const { return m_children; }
    // Commands the frame does not handle go on to this target, as a host routes them to its tab
    // client.
    void RouteCommandsTo(CCmdTarget* target) { m_commandTarget = target; }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        return m_commandTarget != nullptr && m_commandTarget->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    void Close() { DestroyWindow(); }

private:
    static constexpr const wchar_t* kChildClass = L"TabClientTestChild";

    static LRESULT CALLBACK ChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_PAINT) {
            PAINTSTRUCT paint;
            HDC dc = ::BeginPaint(hwnd, &paint);
            RECT rect;
            ::GetClientRect(hwnd, &rect);
            ::FillRect(dc, &rect, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
            WCHAR title[64] = {};
            ::GetWindowTextW(hwnd, title, 64);
            ::DrawTextW(dc, title, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            ::EndPaint(hwnd, &paint);
            return 0;
        }
        return ::DefMDIChildProcW(hwnd, message, wParam, lParam);
    }
    static void RegisterChildClass()
    {
        WNDCLASSW wc = {};
        if (::GetClassInfoW(::GetModuleHandleW(nullptr), kChildClass, &wc))
            return;
        wc.lpfnWndProc = ChildProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kChildClass;
        ::RegisterClassW(&wc);
    }

    std::vector<HWND> m_children;
    CCmdTarget* m_commandTarget = nullptr;
};

// A frame with three children ("First", "Second", "Third") in a grouping tab client that gets
// the frame's group commands.
class GroupingTabClientFixture : public testing::Test {
protected:
    void SetUp() override
    {
        m_frame = TabClientTestFrame::Make(600, 360);
        ASSERT_NE(nullptr, m_frame);
        for (const wchar_t* title : {L"First", L"Second", L"Third"})
            ASSERT_NE(nullptr, m_frame->AddChild(title));
        ASSERT_TRUE(m_client.Attach(m_frame, TRUE));
        m_frame->RouteCommandsTo(&m_client);
        testsupport::PumpMessages();
    }
    void TearDown() override
    {
        if (m_frame != nullptr)
            m_frame->Close();
        testsupport::PumpMessages();
    }

    TabClientTestFrame* m_frame = nullptr;
    CTKPTabClientWnd m_client;
};
