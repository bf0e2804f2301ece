#pragma once
// The test frame with its first menu open, for the theme tests that look at a popup over the
// frame: the menu opens from the keyboard (Alt+A), the given keys move in it, and while it is
// open the frame and the popup are grabbed from the screen together (the popup is a window of
// its own) and kept for review.
#include "BarsTestFrame.h"
#include "CTKPKeyboardManager.h"
#include "DibCanvas.h"
#include "MessagePump.h"
#include "ModalScript.h"
#include "ScreenCapture.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// A picture of the frame and its open popup together (screen coordinates).
struct OpenMenuShot {
    std::unique_ptr<testsupport::DibCanvas> canvas;
    CPoint origin;
    CRect popup;
    bool saved = false;   // kept as a file for review
    COLORREF At(CPoint screen) const { return canvas->Pixel(screen.x - origin.x, screen.y - origin.y); }
};

inline OpenMenuShot ShootWithOpenMenu(BarsTestFrame* frame, const std::wstring& file,
                                      std::initializer_list<UINT> keys = {})
{
    const DWORD kScriptTimeoutMs = 10000;   // only keeps a lost script from hanging
    const HWND hwnd = frame->GetSafeHwnd();
    const std::vector<UINT> moves(keys);
    OpenMenuShot shot;
    testsupport::ModalScript script;
    script.Then("popup shows", [&] { return ::FindWindowExW(nullptr, nullptr, L"TKPPopupBar", nullptr) != nullptr; })
        .Then("keys", [&] {
            for (UINT key : moves)
                CTKPKeyboardManager::KeyboardHookProc(HC_ACTION, key, 1);
            return true;
        })
        .Then("capture", [&] {
            HWND popup = ::FindWindowExW(nullptr, nullptr, L"TKPPopupBar", nullptr);
            ::UpdateWindow(popup);
            CRect window, both;
            ::GetWindowRect(popup, &shot.popup);
            ::GetWindowRect(hwnd, &window);
            both.UnionRect(&window, &shot.popup);
            shot.canvas.reset(new testsupport::DibCanvas(both.Width(), both.Height()));
            shot.origin = both.TopLeft();
            testsupport::GrabScreen(*shot.canvas, both);
            shot.saved = testsupport::WriteScreenshot(*shot.canvas, file);
            return true;
        })
        .Then("escape", [&] {
            CTKPKeyboardManager::KeyboardHookProc(HC_ACTION, VK_ESCAPE, 1);
            CTKPKeyboardManager::KeyboardHookProc(HC_ACTION, VK_ESCAPE, 1);
            return true;
        });
    script.OnAbort([&] { frame->menuBar->SetTrackingMode(CTKPCommandBar::kTrackingOff); });
    script.Start();
    frame->PressAltWith('A');
    testsupport::PumpUntil([&] { return script.Finished(); }, kScriptTimeoutMs);
    script.Stop();
    EXPECT_EQ("", script.TimedOut());
    return shot;
}
