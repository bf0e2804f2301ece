#pragma once
// A test with the ribbon test frame: made (and its first messages pumped) before each test,
// destroyed after it; and the way these tests drive a popup of the ribbon with a modal script.
#include <gtest/gtest.h>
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
        static const int kRounds = 200;
        static const DWORD kRoundMs = 10;
        script.OnAbort([this] { m_frame->Bars()->ClosePopups(); });
        script.Start();
        open();
        for (int i = 0; i < kRounds && !script.Finished(); ++i) {
            testsupport::PumpMessages();
            ::Sleep(kRoundMs);
        }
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
