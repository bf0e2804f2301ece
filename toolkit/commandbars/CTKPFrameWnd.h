#pragma once
#include "Framework.h"

class CTKPCommandBars;

// CTKPFrameWnd: the frame window base of a frame with command bars. Every queued message and
// every window message goes to the command bars first (PreTranslateFrameMessage, OnFrameWndMsg);
// keys typed into a toolkit edit field stay with the field. The frame does not own its command
// bars: the derived frame makes them, attaches itself with SetSite and releases them.
// User-interface thread only.
class CTKPFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CTKPFrameWnd)
public:
    CTKPFrameWnd() = default;

    void SetCommandBars(CTKPCommandBars* commandBars) { m_pCommandBars = commandBars; }
    CTKPCommandBars* GetCommandBars() const { return m_pCommandBars; }

    BOOL PreTranslateMessage(MSG* message) override;
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                   CCreateContext* context = nullptr) override;
    // Print preview switches go through here so that shortcuts pause while it is shown.
    void SetPreviewMode(BOOL preview);

    // Whether the focus window is a toolkit edit field that keeps this key to itself.
    static BOOL IsKeyForEditField(const MSG* message, HWND focus);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CTKPCommandBars* m_pCommandBars = nullptr;
};
