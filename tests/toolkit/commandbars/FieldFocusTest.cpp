/*
 * Checks how a command bar treats a focused text field, once for each kind of control in
 * FieldKinds: an edit and a combo box with one string. The first test puts the control on a
 * frame's toolbar and checks that focusing the field starts tracking and names the frame as the
 * window to get the focus back, and that ending tracking clears that window again. The second
 * opens a popup bar from the fixture and checks that a focused field holds one lock on the
 * thread's mouse manager, which keeps the selection through a mouse-leave, and that after Escape a
 * mouse-leave clears it.
 */
#include "FieldBarFixture.h"
#include "BarsTestFrame.h"
#include "CTKPControlComboBox.h"
#include "CTKPControlEdit.h"
#include "CTKPMouseManager.h"
#include <functional>

namespace {

// The two kinds of control that host a text field, each made with its field.
struct FieldKind {
    // Passed to SCOPED_TRACE so a failure names the kind of control it came from.
    const char* name;
    std::function<CTKPControl*()> make;
    // Casts to the type that make of the same entry built, so it must only be given that entry's
    // control.
    std::function<HWND(CTKPControl*)> field;
};

std::vector<FieldKind> FieldKinds()
{
    return {
        { "edit", [] { return static_cast<CTKPControl*>(new CTKPControlEdit()); },
          [](CTKPControl* control) { return static_cast<CTKPControlEdit*>(control)->GetEditCtrl()->GetSafeHwnd(); } },
        { "combo",
          [] {
              auto* combo = new CTKPControlComboBox();
              combo->SetDropDownListStyle(TRUE);
              combo->AddString(L"First");
              return static_cast<CTKPControl*>(combo);
          },
          [](CTKPControl* control) { return static_cast<CTKPControlComboBox*>(control)->GetEditCtrl()->GetSafeHwnd(); } },
    };
}

// Runs on a full frame with its bars, not on the fixture's popup; each pass builds and destroys
// its own frame.
TEST(FieldFocusReturnTest, AFieldOnAToolbarNamesTheSiteAsTheWindowThatGetsTheFocusBack)
{
    for (const FieldKind& kind : FieldKinds()) {
        SCOPED_TRACE(kind.name);
        auto* frame = new BarsTestFrame();
        FakePaintManager* look = new FieldPaintManager();
        look->RefreshMetrics();
        ASSERT_TRUE(frame->CreateWithBars(look));
        HWND frameWindow = frame->GetSafeHwnd();
        // The flag is set on the pointer AddControl returns, the same way the fixture's Add does
        // for popup bars.
        CTKPControl* control = frame->toolBar->GetControls()->AddControl(kind.make(), 700);
        control->SetFlags(control->GetFlags() | tkpFlagManualUpdate);
        // A width and two layout passes come before the field's window is looked up and checked to
        // exist.
        control->SetWidth(120);
        frame->RecalcLayout();
        frame->toolBar->OnRecalcLayout();
        testsupport::PumpMessages();
        HWND field = kind.field(control);
        ASSERT_TRUE(::IsWindow(field));
        // Before any focus change the toolbar has no window to give the focus back to.
        ASSERT_EQ(nullptr, frame->toolBar->GetFocusReturnWindow());

        ::SetFocus(field);
        testsupport::PumpMessages();
        EXPECT_TRUE(control->IsFocused());
        // Focus given from outside the bar, by SetFocus on the field, is enough to start tracking.
        EXPECT_NE(CTKPCommandBar::kTrackingOff, frame->toolBar->GetTrackingMode());
        // Tracking hides the caret of this window: the site's, never the field's own.
        EXPECT_EQ(frameWindow, frame->toolBar->GetFocusReturnWindow());
        // The focus itself stays in the field; only the return window points at the frame.
        EXPECT_EQ(field, ::GetFocus());

        frame->toolBar->SetTrackingMode(CTKPCommandBar::kTrackingOff);
        testsupport::PumpMessages();
        // Ending tracking forgets the return window, so a stale one cannot be used later.
        EXPECT_EQ(nullptr, frame->toolBar->GetFocusReturnWindow());
        ::DestroyWindow(frameWindow);
        testsupport::PumpMessages();
    }
}

class FieldMouseLeaveTest : public FieldBarFixture {};

TEST_F(FieldMouseLeaveTest, TheMouseLeavingDoesNotTakeTheSelectionFromAFocusedField)
{
    for (const FieldKind& kind : FieldKinds()) {
        SCOPED_TRACE(kind.name);
        MakePopup();
        CTKPControl* control = Add(kind.make(), 700);
        control->SetWidth(140);
        Open();
        HWND field = kind.field(control);
        ASSERT_TRUE(::IsWindow(field));
        // The count is read first and compared relatively, since other code may already hold
        // locks.
        const int locksBefore = GetThreadMouseManager()->GetLockCount();
        ::SetFocus(field);
        testsupport::PumpMessages();
        ASSERT_TRUE(control->IsFocused());
        // Focusing the field adds exactly one lock.
        EXPECT_EQ(locksBefore + 1, GetThreadMouseManager()->GetLockCount());

        ::SendMessageW(m_popup->GetSafeHwnd(), WM_MOUSELEAVE, 0, 0);
        testsupport::PumpMessages();
        EXPECT_EQ(control, m_popup->GetSelectedControl());
        EXPECT_TRUE(control->IsFocused());
        EXPECT_EQ(field, ::GetFocus());

        // Without the focus (and so without the lock) leaving clears the selection as for any control.
        Key(VK_ESCAPE);
        // An assert, since the mouse-leave check below relies on the field having lost the focus.
        ASSERT_FALSE(control->IsFocused());
        EXPECT_EQ(locksBefore, GetThreadMouseManager()->GetLockCount());
        // The control is selected again by index so the mouse-leave below has a selection to
        // clear.
        m_popup->SetSelected(control->GetIndex());
        ::SendMessageW(m_popup->GetSafeHwnd(), WM_MOUSELEAVE, 0, 0);
        testsupport::PumpMessages();
        EXPECT_EQ(nullptr, m_popup->GetSelectedControl());

        m_popup->SetTrackingMode(CTKPCommandBar::kTrackingOff);
        m_popup->InternalRelease();
        // Cleared by hand so the fixture's TearDown does not release this bar a second time and
        // the next pass's MakePopup starts fresh.
        m_popup = nullptr;
        testsupport::PumpMessages();
    }
}

} // namespace
