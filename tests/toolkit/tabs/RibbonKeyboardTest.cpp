#include <gtest/gtest.h>
#include "CTKPCommandBarKeyboardTip.h"
#include "CTKPCommandBars.h"
#include "CTKPRibbonControlTab.h"
#include "MessagePump.h"
#include "RibbonTestFrame.h"

namespace {

class RibbonKeyboardTest : public ::testing::Test {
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
        m_frame->Bars()->HideKeyboardTips();
        if (m_ribbon->GetTrackingMode() != CTKPCommandBar::kTrackingOff)
            m_ribbon->SetTrackingMode(CTKPCommandBar::kTrackingOff);
        if (::IsWindow(m_hwnd))
            ::DestroyWindow(m_hwnd);
        testsupport::PumpMessages();
    }

    RibbonTestFrame* m_frame = nullptr;
    CTKPRibbonBar* m_ribbon = nullptr;
    HWND m_hwnd = nullptr;
};

TEST_F(RibbonKeyboardTest, AltEntersTrackingWithTheTabRowFocused)
{
    EXPECT_TRUE(m_ribbon->PreviewAccel(VK_MENU));
    EXPECT_EQ(CTKPCommandBar::kTrackingKeyboard, m_ribbon->GetTrackingMode());
    CTKPRibbonControlTab* tabs = m_ribbon->GetControlTab();
    EXPECT_EQ(tabs->GetIndex(), m_ribbon->GetSelectedIndex());
    EXPECT_TRUE(tabs->IsFocused());
    // Right arrow moves to the next tab; down leaves the tab row for the first group control.
    EXPECT_EQ(CTKPCommandBar::kKeyHandled, tabs->OnHookKeyDown(VK_RIGHT, 0));
    EXPECT_EQ(m_frame->insert, m_ribbon->GetSelectedTab());
    EXPECT_EQ(CTKPCommandBar::kKeyHandled, tabs->OnHookKeyDown(VK_LEFT, 0));
    EXPECT_EQ(m_frame->home, m_ribbon->GetSelectedTab());
    m_ribbon->SetTrackingMode(CTKPCommandBar::kTrackingOff);
    EXPECT_FALSE(tabs->IsFocused());
}

TEST_F(RibbonKeyboardTest, ATabsMnemonicSelectsIt)
{
    EXPECT_TRUE(m_ribbon->PreviewAccel('I'));
    EXPECT_EQ(m_frame->insert, m_ribbon->GetSelectedTab());
    EXPECT_EQ(CTKPCommandBar::kTrackingKeyboard, m_ribbon->GetTrackingMode());
    m_ribbon->SetTrackingMode(CTKPCommandBar::kTrackingOff);
    EXPECT_FALSE(m_ribbon->PreviewAccel('Q'));   // no tab has it
    EXPECT_EQ(m_frame->insert, m_ribbon->GetSelectedTab());
}

TEST_F(RibbonKeyboardTest, QuickAccessTipsStopAtEighteenAndTabsGetTheirCaptions)
{
    // Short captions, so that all 20 entries fit the caption row.
    for (int i = 0; i < 18; ++i)
        m_frame->AddQuickAccess(6000 + i, L"C");
    m_ribbon->OnRecalcLayout();
    m_ribbon->CreateKeyboardTips();
    const std::vector<CTKPCommandBarKeyboardTip*>& tips = m_frame->Bars()->GetKeyboardTips();
    std::vector<CString> quickAccessLabels;
    std::vector<CString> tabCaptions;
    for (CTKPCommandBarKeyboardTip* tip : tips) {
        if (dynamic_cast<CTKPRibbonTab*>(tip->m_pTarget) != nullptr)
            tabCaptions.push_back(tip->m_strCaption);
        else if (m_ribbon->GetQuickAccessControls()->ContainsControl(dynamic_cast<CTKPControl*>(tip->m_pTarget)))
            quickAccessLabels.push_back(tip->m_strCaption);
    }
    ASSERT_EQ(18u, quickAccessLabels.size());   // 20 entries, 18 tips
    EXPECT_EQ(CString(L"1"), quickAccessLabels[0]);
    EXPECT_EQ(CString(L"9"), quickAccessLabels[8]);
    EXPECT_EQ(CString(L"01"), quickAccessLabels[9]);
    EXPECT_EQ(CString(L"09"), quickAccessLabels[17]);
    EXPECT_EQ((std::vector<CString>{L"&Home", L"&Insert"}), tabCaptions);
}

}  // namespace
