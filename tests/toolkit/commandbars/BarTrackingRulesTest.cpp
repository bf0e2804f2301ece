// Rules of the bar base around tracking: leaving tracking mends an unbalanced mouse lock, the
// customise-selected control shows the resize cursor at its edges, and Up opens a popup that a
// bar's control shows beside it.
#include <gtest/gtest.h>
#include "BarsFrameFixture.h"
#include "CTKPControlPopup.h"
#include "CTKPMouseManager.h"
#include "CTKPPopupBar.h"
#include "CTKPResourceManager.h"
#include "MessagePump.h"

namespace {

class BarTrackingRulesTest : public BarsFrameFixture {};

TEST_F(BarTrackingRulesTest, LeavingTrackingResetsAnUnbalancedMouseLockOnly)
{
    CTKPMouseManager* mouse = GetThreadMouseManager();
    const struct { int before; int after; } cases[] = { {-2, 0}, {0, 0}, {2, 2} };
    for (const auto& c : cases) {
        mouse->SetLockCount(c.before);
        m_frame->toolBar->SetTrackingMode(CTKPCommandBar::kTrackingKeyboard, TRUE, TRUE);
        m_frame->toolBar->SetTrackingMode(CTKPCommandBar::kTrackingOff);
        EXPECT_EQ(c.after, mouse->GetLockCount()) << c.before;
    }
    mouse->SetLockCount(0);
}

// A button whose width the user may change in customise mode.
class ResizableButton : public CTKPControlButton {
public:
    BOOL IsCustomizeResizeAllow() const override { return TRUE; }
};

TEST_F(BarTrackingRulesTest, TheCustomizeSelectionShowsTheResizeCursorAtItsEdges)
{
    CTKPToolBar* bar = m_frame->toolBar;
    ResizableButton* button = new ResizableButton();
    bar->GetControls()->AddControl(button, 41950, L"Wide");
    bar->OnRecalcLayout();
    testsupport::PumpMessages();
    const CRect rect = button->GetRect();
    ASSERT_GT(rect.Width(), 8);
    HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    HCURSOR resize = GetThreadResourceManager()->LoadCursor(CTKPControl::kResizeCursorId);
    if (resize == nullptr)
        resize = ::LoadCursorW(nullptr, IDC_SIZEWE);
    ASSERT_NE(arrow, resize);
    m_frame->Bars()->SetCustomizeMode(TRUE);
    const int middle = (rect.top + rect.bottom) / 2;
    const struct { CPoint point; bool selected; bool resizeCursor; } cases[] = {
        { CPoint(rect.right - 1, middle), true, true },
        { CPoint(rect.left + 2, middle), true, true },
        { CPoint(rect.CenterPoint().x, middle), true, false },
        { CPoint(rect.right - 1, middle), false, false },
    };
    for (const auto& c : cases) {
        m_frame->Bars()->SetDragControl(c.selected ? button : nullptr);
        ::SetCursor(arrow);
        bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(c.point.x, c.point.y));
        EXPECT_EQ(c.resizeCursor ? resize : arrow, ::GetCursor()) << c.point.x << " selected " << c.selected;
    }
    m_frame->Bars()->SetDragControl(nullptr);
    m_frame->Bars()->SetCustomizeMode(FALSE);
}

TEST_F(BarTrackingRulesTest, UpOpensAPopupThatOpensBesideItsControl)
{
    // Docked on the right the toolbar's popups open leftwards, beside their controls; at the top
    // they open below them and Up does not open them.
    const struct { int position; bool opens; } cases[] = { {tkpBarRight, true}, {tkpBarTop, false} };
    for (const auto& c : cases) {
        CTKPToolBar* bar = static_cast<CTKPToolBar*>(m_frame->Bars()->Add(L"Side", 7340, c.position));
        ASSERT_NE(nullptr, bar);
        CTKPControl* popup = bar->GetControls()->Add(tkpControlButtonPopup, 41960, L"&More");
        ASSERT_NE(nullptr, popup);
        CTKPPopupBar* items = CTKPPopupBar::CreatePopupBar(m_frame->Bars());
        items->GetControls()->Add(tkpControlButton, 41961, L"&One");
        static_cast<CTKPControlPopup*>(popup)->SetCommandBar(items);
        items->InternalRelease();
        m_frame->RecalcLayout();
        testsupport::PumpMessages();

        bar->SetTrackingMode(CTKPCommandBar::kTrackingKeyboard, FALSE, TRUE);
        bar->SetSelected(popup->GetIndex(), tkpSelectedKeyboard);
        bar->ProcessSpecialKey(CTKPCommandBar::kKeyUp);
        EXPECT_EQ(c.opens ? popup->GetIndex() : -1, bar->GetPopupedIndex()) << c.position;
        bar->SetTrackingMode(CTKPCommandBar::kTrackingOff);
        testsupport::PumpMessages();
        m_frame->Bars()->Remove(bar);
    }
}

} // namespace
