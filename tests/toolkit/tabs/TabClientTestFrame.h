#pragma once
#include "AfxFrameIds.h"
#include "CMDIChildWnd.h"
#include "CMDIFrameWnd.h"
#include "CTKPTabClientWnd.h"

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
};
