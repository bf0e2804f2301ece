#pragma once
// The test frame of the command-bar and theme tests: a frame with the four dock bars, the menu
// bar built from menu 128 of the resource library, the toolbar 7201 of the test resources and a
// status bar of four panes. It records the commands that reach it.
#include "CTKPCommandBars.h"
#include "CTKPControl.h"
#include "CTKPControls.h"
#include "CTKPDockBar.h"
#include "CTKPFrameWnd.h"
#include "CTKPMenuBar.h"
#include "CTKPStatusBar.h"
#include "CTKPToolBar.h"
#include <vector>

class BarsTestFrame : public CTKPFrameWnd {
public:
    static const UINT kToolBarId = 7201;
    static const UINT kMenuId = 128;
    static const UINT kGreyedCommand = 57603;   // the toolbar's third button, greyed by command update
    static const UINT kCheckedCommand = 57601;  // the second button, checked by command update
    static const UINT kDisabledPane = 41004;    // the "OVR" pane, disabled by command update

    BarsTestFrame() = default;

    // Creates the frame (800 x 600 at the origin) with its bars; the frame deletes itself when
    // its window is destroyed.
    BOOL CreateWithBars(CTKPPaintManager* paintManager = nullptr)
    {
        if (!Create(nullptr, L"Bars test frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)))
            return FALSE;
        m_commandBars = new CTKPCommandBars();
        if (paintManager != nullptr)
            m_commandBars->SetPaintManager(paintManager);
        m_commandBars->SetSite(this);
        SetCommandBars(m_commandBars);
        if (!m_commandBars->CreateDockBars())
            return FALSE;
        m_resources = ::LoadLibraryW(L"quonrs.dll");
        HINSTANCE previous = AfxGetResourceHandle();
        if (m_resources != nullptr)
            AfxSetResourceHandle(m_resources);
        menuBar = static_cast<CTKPMenuBar*>(m_commandBars->SetMenu(L"Menu Bar", kMenuId));
        AfxSetResourceHandle(previous);
        toolBar = static_cast<CTKPToolBar*>(m_commandBars->Add(L"Standard", kToolBarId, tkpBarTop));
        if (toolBar != nullptr)
            toolBar->LoadToolBar(kToolBarId, TRUE);
        statusBar.Create(this);
        const UINT indicators[] = {0, 41001, 41002, 41004};
        statusBar.SetIndicators(indicators, 4);
        statusBar.SetCommandBars(m_commandBars);
        RecalcLayout();
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
        return menuBar != nullptr && toolBar != nullptr;
    }

    CTKPCommandBars* Bars() const { return m_commandBars; }
    HMODULE Resources() const { return m_resources; }
    // Alt with a letter as the frame's message loop would see it; TRUE when the frame took it.
    BOOL PressAltWith(WPARAM letter)
    {
        const LPARAM kAltHeld = 0x20000001;
        MSG key = {};
        key.hwnd = GetSafeHwnd();
        key.message = WM_SYSKEYDOWN;
        key.wParam = letter;
        key.lParam = kAltHeld;
        return PreTranslateMessage(&key);
    }

    CTKPMenuBar* menuBar = nullptr;
    CTKPToolBar* toolBar = nullptr;
    CTKPStatusBar statusBar;
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(LOWORD(wParam));
        return CTKPFrameWnd::OnCommand(wParam, lParam);
    }
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override
    {
        if (code == CN_UPDATE_COMMAND_UI && extra != nullptr && id != 0) {
            static_cast<CCmdUI*>(extra)->Enable(id != kGreyedCommand && id != kDisabledPane);
            if (id == kCheckedCommand)
                static_cast<CCmdUI*>(extra)->SetCheck(1);
            return TRUE;
        }
        return CTKPFrameWnd::OnCmdMsg(id, code, extra, info);
    }
    void PostNcDestroy() override
    {
        SetCommandBars(nullptr);
        if (m_commandBars != nullptr) {
            m_commandBars->SetSite(nullptr);
            m_commandBars->InternalRelease();
        }
        m_commandBars = nullptr;
        if (m_resources != nullptr)
            ::FreeLibrary(m_resources);
        CTKPFrameWnd::PostNcDestroy();
    }

    CTKPCommandBars* m_commandBars = nullptr;
    HMODULE m_resources = nullptr;
};
