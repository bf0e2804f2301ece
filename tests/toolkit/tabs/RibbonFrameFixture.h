#pragma once
// A test with the ribbon test frame: made (and its first messages pumped) before each test,
// destroyed after it; and the way these tests drive a popup of the ribbon with a modal script.
#include <gtest/gtest.h>
#include "CTKPRibbonControlSystemButton.h"
#include "CTKPRibbonSystemPopupBar.h"
#include "DibCanvas.h"
#include "MessagePump.h"
#include "MoreThemesFixture.h"
#include "ModalScript.h"
#include "RibbonTestFrame.h"

#include <functional>
#include <memory>

class RibbonFrameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new RibbonTestFrame();
        ASSERT_TRUE(m_frame->CreateWithRibbon());
        m_hwnd = m_frame->GetSafeHwnd();
        m_ribbon = m_frame->ribbon;
        testsupport::PumpMessages();
    }
    void TearDown() override
    {
        if (::IsWindow(m_hwnd))
            ::DestroyWindow(m_hwnd);
        testsupport::PumpMessages();
    }

    // Runs the script while open() shows a popup of the ribbon; an aborted script closes every
    // popup.
    void RunScript(testsupport::ModalScript& script, const std::function<void()>& open)
    {
        // The script's steps have limits of their own; this only keeps a lost one from hanging.
        static const DWORD kScriptTimeoutMs = 10000;
        script.OnAbort([this] { m_frame->Bars()->ClosePopups(); });
        script.Start();
        open();
        testsupport::PumpUntil([&script] { return script.Finished(); }, kScriptTimeoutMs);
        script.Stop();
    }
    // Runs the script while the popup of the ribbon's control is open.
    void RunScriptInPopupOf(testsupport::ModalScript& script, CTKPControl* button)
    {
        RunScript(script, [this, button] {
            m_ribbon->SetTrackingMode(CTKPCommandBar::kTrackingPopup, FALSE);
            m_ribbon->SetPopuped(button->GetIndex());
        });
    }

    // Runs `whileOpen` once the ribbon's system popup is open and shown, then closes it.
    void WithOpenSystemPopup(const std::function<void(CTKPRibbonSystemPopupBar*)>& whileOpen)
    {
        CTKPRibbonControlSystemButton* button = m_frame->systemButton;
        auto* popup = static_cast<CTKPRibbonSystemPopupBar*>(button->GetCommandBar());
        bool ran = false;
        testsupport::ModalScript script;
        script.Then("the popup opens", [&] { return popup->GetSafeHwnd() != nullptr && popup->IsWindowVisible(); })
            .Then("while it is open", [&] {
                  whileOpen(popup);
                  ran = true;
                  return true;
              })
            .Then("close", [&] {
                  m_frame->Bars()->ClosePopups();
                  return true;
              });
        RunScriptInPopupOf(script, button);
        EXPECT_EQ("", script.TimedOut());
        EXPECT_TRUE(ran);
    }
    // The popup's own drawing of its client area.
    static void PaintPopup(CTKPRibbonSystemPopupBar* popup, testsupport::DibCanvas& canvas)
    {
        popup->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Hdc()), PRF_CLIENT);
    }

    // The frame deletes itself when its window goes.
    RibbonTestFrame* m_frame = nullptr;
    CTKPRibbonBar* m_ribbon = nullptr;
    HWND m_hwnd = nullptr;
};

// The ribbon test frame made over the shipped Office 2007 module, so its look draws the module's
// pictures and colours; the store goes back after the frame.
class RibbonFrameOnModuleFixture : public RibbonFrameFixture {
protected:
    void SetUp() override
    {
        m_store = std::make_unique<StoreOnThemeModule>();
        RibbonFrameFixture::SetUp();
    }
    void TearDown() override
    {
        RibbonFrameFixture::TearDown();
        m_store.reset();
    }

    std::unique_ptr<StoreOnThemeModule> m_store;
};
