#pragma once
// A test with the bars' test frame in the fake look: made (and its first messages pumped) before
// each test, destroyed after it. A test's own SetUp calls this one first and adds to the frame.
#include <gtest/gtest.h>
#include "BarsTestFrame.h"
#include "FakePaintManager.h"
#include "MessagePump.h"

class BarsFrameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new BarsTestFrame();
        FakePaintManager* look = new FakePaintManager();
        look->RefreshMetrics();
        ASSERT_TRUE(m_frame->CreateWithBars(look));
        m_hwnd = m_frame->GetSafeHwnd();
        testsupport::PumpMessages();
    }
    void TearDown() override
    {
        if (::IsWindow(m_hwnd))
            ::DestroyWindow(m_hwnd);
        testsupport::PumpMessages();
    }

    // The frame deletes itself when its window goes.
    BarsTestFrame* m_frame = nullptr;
    HWND m_hwnd = nullptr;
};
