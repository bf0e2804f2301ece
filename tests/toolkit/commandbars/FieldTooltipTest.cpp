#include <gtest/gtest.h>
#include "BarsTestFrame.h"
#include "CTKPControlEdit.h"
#include "CTKPEdit.h"
#include "CTKPToolTipContext.h"
#include "CTKPToolTipContextToolTip.h"
#include "FakeCursor.h"
#include "FakePaintManager.h"
#include "MessagePump.h"

namespace {

// The bar's tooltips keep working over the field of an edit control: the field's mouse messages
// reach the bar's tooltip context, which then puts up its tip for the control under the pointer.
TEST(FieldTooltipTest, MouseMovesOverAFieldReachTheBarsTooltips)
{
    auto* frame = new BarsTestFrame();
    FakePaintManager* look = new FakePaintManager();
    look->RefreshMetrics();
    ASSERT_TRUE(frame->CreateWithBars(look));
    HWND frameWindow = frame->GetSafeHwnd();
    const int kEditType = 6;
    const int kEditId = 41950;
    auto* edit = static_cast<CTKPControlEdit*>(frame->toolBar->GetControls()->Add(kEditType, kEditId, L"Size"));
    ASSERT_NE(nullptr, edit);
    edit->SetTooltip(L"Size of the new partition");
    edit->SetFlags(edit->GetFlags() | tkpFlagManualUpdate);
    frame->RecalcLayout();
    testsupport::PumpMessages();
    ASSERT_NE(nullptr, edit->GetEditCtrl());
    HWND field = edit->GetEditCtrl()->GetSafeHwnd();
    ASSERT_TRUE(::IsWindowVisible(field));
    CTKPToolTipContext* tips = frame->Bars()->GetToolTipContext();
    EXPECT_EQ(nullptr, tips->GetToolTip());

    CRect rect;
    ::GetWindowRect(field, &rect);
    // The tip context checks where the pointer is before it shows a tip.
    testsupport::FakeCursor cursor;
    cursor.at = rect.CenterPoint();
    CPoint client = rect.CenterPoint();
    ::ScreenToClient(field, &client);
    ::SendMessageW(field, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    testsupport::PumpMessages();
    EXPECT_NE(nullptr, tips->GetToolTip());
    // The tip window's rectangle tools of the bar take the field as part of the bar.
    EXPECT_EQ(1, ::SendMessageW(field, TKP_WM_ISTOOLPART, 0, 0));

    ::DestroyWindow(frameWindow);
    testsupport::PumpMessages();
}

} // namespace
