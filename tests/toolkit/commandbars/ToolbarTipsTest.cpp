// A toolbar's buttons show their ScreenTips under the pointer as the options page asks: the
// button's name (its caption without the mnemonic marker when it has no tip of its own), with its
// shortcut after it when that option is on, and none when ScreenTips are off.
#include <gtest/gtest.h>
#include "BarsFrameFixture.h"
#include "CTKPCommandBarsOptions.h"
#include "CTKPControl.h"
#include "CTKPControls.h"
#include "CTKPToolTipContext.h"
#include "CTKPToolTipContextToolTip.h"
#include "MessagePump.h"
#include <string>

namespace {

const int kRescanCommand = 32855;

class ToolbarTipsTest : public BarsFrameFixture {
protected:
    void SetUp() override
    {
        BarsFrameFixture::SetUp();
        // A command dragged from a menu category: a caption with its shortcut, no tip text.
        m_button = m_frame->toolBar->GetControls()->Add(tkpControlButton, kRescanCommand, L"&Rescan Disks\tF5");
        ASSERT_NE(nullptr, m_button);
        m_button->SetStyle(tkpButtonCaption);
        m_frame->toolBar->OnRecalcLayout();
        m_frame->RecalcLayout();
        ::SetForegroundWindow(m_hwnd);
        testsupport::PumpMessages();
    }
    CTKPCommandBarsOptions& Options() const { return *m_frame->Bars()->GetCommandBarsOptions(); }
    // The text of the tip on the screen, empty when none shows.
    std::wstring ShownTip() const
    {
        auto* tip = dynamic_cast<CTKPToolTipContextToolTip*>(m_frame->Bars()->GetToolTipContext()->GetToolTip());
        if (tip == nullptr || !::IsWindowVisible(tip->GetSafeHwnd()))
            return L"";
        return static_cast<LPCWSTR>(tip->GetShownText());
    }
    // The real pointer goes over the button (from a point beside it, so that it moves).
    void PointAtButton()
    {
        CRect rect = m_button->GetRect();
        m_frame->toolBar->ClientToScreen(&rect);
        ::SetCursorPos(rect.left - 20, rect.bottom + 40);
        testsupport::PumpMessages();
        ::SetCursorPos(rect.CenterPoint().x, rect.CenterPoint().y);
    }
    void PointAway()
    {
        CRect rect;
        ::GetWindowRect(m_hwnd, &rect);
        ::SetCursorPos(rect.CenterPoint().x, rect.bottom - 60);
        testsupport::PumpUntil([this] { return ShownTip().empty(); }, 3000);
    }

    // The tip that comes up with the pointer over the button.
    std::wstring TipUnderThePointer()
    {
        PointAway();
        PointAtButton();
        std::wstring shown;
        testsupport::PumpUntil([&] { return !(shown = ShownTip()).empty(); }, 5000);
        PointAway();
        return shown;
    }

    CTKPControl* m_button = nullptr;
};

} // namespace

TEST_F(ToolbarTipsTest, AButtonUnderThePointerShowsItsName)
{
    Options().bToolBarScreenTips = TRUE;
    Options().bToolBarAccelTips = FALSE;
    EXPECT_EQ(L"Rescan Disks", TipUnderThePointer());
}

TEST_F(ToolbarTipsTest, AButtonUnderThePointerShowsItsShortcutWhenAsked)
{
    Options().bToolBarScreenTips = TRUE;
    Options().bToolBarAccelTips = TRUE;
    EXPECT_EQ(L"Rescan Disks (F5)", TipUnderThePointer());
}

TEST_F(ToolbarTipsTest, WithScreenTipsOffAButtonHasNoTip)
{
    Options().bToolBarScreenTips = FALSE;
    Options().bToolBarAccelTips = TRUE;
    const CPoint center = m_button->GetRect().CenterPoint();
    ASSERT_TRUE(m_button->IsVisible()) << center.x << "," << center.y;
    EXPECT_EQ(-1, m_frame->toolBar->OnToolHitTest(center, nullptr));
    Options().bToolBarScreenTips = TRUE;
    EXPECT_EQ(kRescanCommand, m_frame->toolBar->OnToolHitTest(center, nullptr));
}
