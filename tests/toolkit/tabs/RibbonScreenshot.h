#pragma once
// Saves a frame's client area (and a popup over it) as a BMP in build/screenshots, for review of
// the ribbon pictures: the windows paint themselves into the picture (WM_PRINTCLIENT), so it does
// not depend on what the display shows.
#include "Framework.h"
#include "DibCanvas.h"
#include "MessagePump.h"
#include "ScreenCapture.h"
#include <string>

inline void RibbonScreenshot(CWnd* frame, LPCWSTR name, CWnd* popup = nullptr)
{
    testsupport::PumpMessages();
    CRect rect;
    frame->GetClientRect(&rect);
    frame->ClientToScreen(&rect);
    const bool withPopup = popup != nullptr && popup->GetSafeHwnd() != nullptr;
    CRect popupRect;
    if (withPopup) {
        popup->GetWindowRect(&popupRect);
        rect.UnionRect(&rect, &popupRect);
    }
    testsupport::DibCanvas canvas(rect.Width(), rect.Height(), ::GetSysColor(COLOR_APPWORKSPACE));
    CPoint clientOrigin(0, 0);
    frame->ClientToScreen(&clientOrigin);
    ::SetViewportOrgEx(canvas.Hdc(), clientOrigin.x - rect.left, clientOrigin.y - rect.top, nullptr);
    testsupport::PrintWindowTree(canvas.Hdc(), frame->GetSafeHwnd(), frame->GetSafeHwnd());
    if (withPopup) {
        ::SetViewportOrgEx(canvas.Hdc(), popupRect.left - rect.left, popupRect.top - rect.top, nullptr);
        ::SendMessageW(popup->GetSafeHwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Hdc()), PRF_CLIENT);
    }
    ::SetViewportOrgEx(canvas.Hdc(), 0, 0, nullptr);
    testsupport::WriteScreenshot(canvas, name);
}
