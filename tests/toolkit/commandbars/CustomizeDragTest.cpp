/*
 * Tests the drag-and-drop path that moves and copies command bar controls while the bars are
 * customised. A fixture adds a second toolbar under the frame's toolbar and turns customize mode
 * on. The tests post mouse and key messages before they start a drag, or before they pump, so the
 * drag's own loop reads them from the queue. After each drag they compare control counts,
 * positions, group starts and the selected control. A drop source reports the result, keeps the
 * list of bars that can take a drop, and picks the cursor to show.
 */
#include <gtest/gtest.h>
#include "BarsFrameFixture.h"
#include "CTKPCommandBarsOptions.h"
#include "CTKPCustomizeDropSource.h"
#include "FakePaintManager.h"
#include "InputMessages.h"
#include "MessagePump.h"
#include <algorithm>
#include <vector>

namespace {

// Bar ID and command of the second toolbar that SetUp adds.
const int kSecondBarId = 0xE800;
const int kSecondBarCommand = 41900;

// The bar's own controls, without the ones its layout adds for itself (the expand button).
int Count(CTKPCommandBar* bar)
{
    // Temporary controls are skipped, so before-and-after counts change only by what a drop adds
    // or removes.
    int count = 0;
    for (int i = 0; i < bar->GetControlCount(); ++i)
        count += bar->GetControlAt(i)->IsTemporary() ? 0 : 1;
    return count;
}

CPoint CenterOf(CTKPControl* control)
{
    // Tests post mouse messages at this point to the control's own bar window.
    return control->GetRect().CenterPoint();
}

// The frame of the bar tests with a second toolbar below the first, both in customize mode.
class CustomizeDragTest : public BarsFrameFixture {
protected:
    void SetUp() override
    {
        // The base fixture builds the frame, its menu bar and its toolbar.
        BarsFrameFixture::SetUp();
        // Without this check a failed base setup would go on to use a frame that may not exist.
        if (HasFatalFailure())
            return;
        m_second = m_frame->Bars()->Add(L"Second", kSecondBarId, tkpBarTop);
        ASSERT_NE(nullptr, m_second);
        m_second->GetControls()->Add(tkpControlButton, kSecondBarCommand, L"Only");
        // The layout is computed and its messages pumped before customize mode is entered, so
        // every control already has a rect when the tests take centres.
        m_frame->Bars()->RecalcFrameLayout();
        testsupport::PumpMessages();
        m_frame->Bars()->SetCustomizeMode(TRUE);
        // The tests use the toolbar's controls at indexes 0, 1 and 2.
        ASSERT_GE(m_frame->toolBar->GetControlCount(), 3);
    }
    void TearDown() override
    {
        // Customize mode is left only while the frame window still exists.
        if (::IsWindow(m_hwnd))
            m_frame->Bars()->SetCustomizeMode(FALSE);
        BarsFrameFixture::TearDown();
        // A WM_QUIT left in the queue would end the next message loop that runs, so any that
        // remains is removed.
        MSG quit;
        ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
    // The tests call DoDragDrop directly on this object and read its target list.
    CTKPCustomizeDropSource* Source() const { return m_frame->Bars()->GetDropSource(); }
    HWND Bar(CTKPCommandBar* bar) const { return bar->GetSafeHwnd(); }
    // A point in the frame's client area far from every bar.
    CPoint Nowhere() const
    {
        CRect client;
        ::GetClientRect(m_hwnd, &client);
        return client.CenterPoint();
    }

    // Set by SetUp and used to read how many controls a drop added.
    CTKPCommandBar* m_second = nullptr;
};

TEST(CustomizeDropSourceCursorTest, NoTargetShowsNoDropAndCopyWinsOverMove)
{
    // Each row pairs whether a target is under the cursor and whether a copy was asked for with
    // the cursor expected for them.
    const struct {
        BOOL target;
        BOOL copy;
        UINT cursor;
    } cases[] = {
        { FALSE, FALSE, CTKPCustomizeDropSource::kNoDropCursor },
        { FALSE, TRUE, CTKPCustomizeDropSource::kNoDropCursor },
        { TRUE, FALSE, CTKPCustomizeDropSource::kMoveCursor },
        { TRUE, TRUE, CTKPCustomizeDropSource::kCopyCursor },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.cursor, CTKPCustomizeDropSource::CursorFor(c.target, c.copy)) << c.target << c.copy;
}

TEST_F(CustomizeDragTest, EveryBarIsATargetWhileItsWindowExists)
{
    const auto& targets = Source()->GetTargets();
    // Membership is checked by pointer, so each bar object must be in the list itself.
    auto has = [&](CTKPCommandBar* bar) { return std::find(targets.begin(), targets.end(), bar) != targets.end(); };
    EXPECT_TRUE(has(m_frame->menuBar));
    EXPECT_TRUE(has(m_frame->toolBar));
    EXPECT_TRUE(has(m_second));
    const size_t before = targets.size();
    m_frame->Bars()->Remove(m_second);
    // The pointer is cleared because the bar is no longer one of the frame's bars.
    m_second = nullptr;
    EXPECT_EQ(before - 1, Source()->GetTargets().size());
}

// Each drag of the toolbar's first button is driven by messages waiting in the queue when it starts.
TEST_F(CustomizeDragTest, ResultsFollowHowTheDragEnds)
{
    // Each step is posted either to the second bar at its control's centre or to the frame window
    // away from every bar.
    enum Where { kOnSecond, kNowhere };
    struct Step {
        UINT message;
        WPARAM flags;
        Where where;
    };
    // copyOnly goes to DoDragDrop, result is the value it must return, and steps are queued in
    // order before the call.
    const struct {
        const char* name;
        BOOL copyOnly;
        std::vector<Step> steps;
        int result;
        int added;   // controls the second bar gains
    } cases[] = {
        { "released before moving", FALSE, { { WM_LBUTTONUP, 0, kOnSecond } }, CTKPCustomizeDropSource::kDragCancelled, 0 },
        { "moved onto a bar", FALSE, { { WM_MOUSEMOVE, MK_LBUTTON, kOnSecond }, { WM_LBUTTONUP, 0, kOnSecond } },
          CTKPCustomizeDropSource::kDragMoved, 1 },
        { "ctrl held copies", FALSE,
          { { WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, kOnSecond }, { WM_LBUTTONUP, MK_CONTROL, kOnSecond } },
          CTKPCustomizeDropSource::kDragCopied, 1 },
        { "ctrl released before the drop moves", FALSE,
          { { WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, kOnSecond }, { WM_KEYUP, VK_CONTROL, kOnSecond },
            { WM_LBUTTONUP, 0, kOnSecond } },
          CTKPCustomizeDropSource::kDragMoved, 1 },
        { "ctrl pressed during the drag copies", FALSE,
          { { WM_MOUSEMOVE, MK_LBUTTON, kOnSecond }, { WM_KEYDOWN, VK_CONTROL, kOnSecond },
            { WM_LBUTTONUP, MK_CONTROL, kOnSecond } },
          CTKPCustomizeDropSource::kDragCopied, 1 },
        { "copy only ignores ctrl", TRUE, { { WM_MOUSEMOVE, MK_LBUTTON, kOnSecond }, { WM_LBUTTONUP, 0, kOnSecond } },
          CTKPCustomizeDropSource::kDragCopied, 1 },
        { "button let go during a move drops", FALSE, { { WM_MOUSEMOVE, 0, kOnSecond } },
          CTKPCustomizeDropSource::kDragMoved, 1 },
        { "dropped away from every bar", FALSE, { { WM_MOUSEMOVE, MK_LBUTTON, kNowhere }, { WM_LBUTTONUP, 0, kNowhere } },
          CTKPCustomizeDropSource::kDragNone, 0 },
        { "left a bar again before the drop", FALSE,
          { { WM_MOUSEMOVE, MK_LBUTTON, kOnSecond }, { WM_MOUSEMOVE, MK_LBUTTON, kNowhere }, { WM_LBUTTONUP, 0, kNowhere } },
          CTKPCustomizeDropSource::kDragNone, 0 },
        { "escape", FALSE, { { WM_MOUSEMOVE, MK_LBUTTON, kOnSecond }, { WM_KEYDOWN, VK_ESCAPE, kOnSecond } },
          CTKPCustomizeDropSource::kDragCancelled, 0 },
        { "right button", FALSE, { { WM_MOUSEMOVE, MK_LBUTTON, kOnSecond }, { WM_RBUTTONDOWN, MK_LBUTTON, kOnSecond } },
          CTKPCustomizeDropSource::kDragCancelled, 0 },
        { "quit", FALSE, { { WM_MOUSEMOVE, MK_LBUTTON, kOnSecond }, { WM_QUIT, 0, kOnSecond } },
          CTKPCustomizeDropSource::kDragCancelled, 0 },
    };
    // The same control is passed to every case, so each drag starts from the toolbar's first
    // control.
    CTKPControl* dragged = m_frame->toolBar->GetControlAt(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The count is read for each case because earlier cases have already added controls to the
        // second bar.
        const int before = Count(m_second);
        // The centre is read again for each case because each added control changes the second
        // bar's layout.
        const CPoint onSecond = CenterOf(m_second->GetControlAt(0));
        for (const Step& step : c.steps) {
            // WM_QUIT is not sent to a window: PostQuitMessage sets it for the thread, so no
            // window or point is needed.
            if (step.message == WM_QUIT) {
                ::PostQuitMessage(0);
                continue;
            }
            // kOnSecond steps go to the second bar's window and kNowhere steps go to the frame's
            // own window.
            const HWND window = step.where == kOnSecond ? Bar(m_second) : m_hwnd;
            // Key steps carry the virtual key in wParam, while mouse steps carry the button and
            // Ctrl flags and a point.
            if (step.message == WM_KEYDOWN || step.message == WM_KEYUP)
                ::PostMessageW(window, step.message, step.flags, 0);
            else
                testsupport::PostMouse(window, step.message, step.flags,
                                       step.where == kOnSecond ? onSecond : Nowhere());
        }
        // DoDragDrop finds the queued steps waiting and returns once one of them ends the drag.
        EXPECT_EQ(c.result, Source()->DoDragDrop(dragged, c.copyOnly));
        EXPECT_EQ(before + c.added, Count(m_second));
        // However the drag ends, the drag state and the mouse capture must both be released.
        EXPECT_FALSE(Source()->IsDragging());
        EXPECT_EQ(nullptr, ::GetCapture());
        MSG quit;
        // Only the quit case may leave a WM_QUIT in the queue, which shows the drag loop put it
        // back for the outer loop. It is removed here so that it does not end the next case.
        const BOOL quitKept = ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        EXPECT_EQ(c.steps.back().message == WM_QUIT, quitKept != FALSE);   // the outer loop still ends
        // Any leftover messages are handled now so that they do not become part of the next case's
        // drag.
        testsupport::PumpMessages();
    }
}

TEST_F(CustomizeDragTest, AButtonMovesBetweenBarsAndCtrlCopiesIt)
{
    CTKPToolBar* first = m_frame->toolBar;
    // The toolbar's second control is the one that moves.
    CTKPControl* moved = first->GetControlAt(1);
    const int movedId = moved->GetID();
    const int firstCount = Count(first);

    // Pressed on its bar and released over the second bar: the button moves.
    testsupport::PostMouse(Bar(first), WM_LBUTTONDOWN, MK_LBUTTON, CenterOf(moved));
    testsupport::PostMouse(Bar(m_second), WM_MOUSEMOVE, MK_LBUTTON, CenterOf(m_second->GetControlAt(0)));
    testsupport::PostMouse(Bar(m_second), WM_LBUTTONUP, 0, CenterOf(m_second->GetControlAt(0)));
    testsupport::PumpMessages();
    EXPECT_EQ(firstCount - 1, Count(first));
    // The second bar starts with its single "Only" button, so the move makes two.
    ASSERT_EQ(2, Count(m_second));
    EXPECT_TRUE(m_second->GetControls()->FindControl(tkpControlButton, movedId, TRUE, FALSE) != nullptr);
    EXPECT_EQ(nullptr, first->GetControls()->FindControl(tkpControlButton, movedId, TRUE, FALSE));

    // With Ctrl held the next one is copied: it stays on its bar and the second bar gains one.
    CTKPControl* copied = first->GetControlAt(0);
    const int copiedId = copied->GetID();
    testsupport::PostMouse(Bar(first), WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, CenterOf(copied));
    testsupport::PostMouse(Bar(m_second), WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL,
                           CenterOf(m_second->GetControlAt(0)));
    testsupport::PostMouse(Bar(m_second), WM_LBUTTONUP, MK_CONTROL, CenterOf(m_second->GetControlAt(0)));
    testsupport::PumpMessages();
    // A copy leaves the source bar's count as the move left it.
    EXPECT_EQ(firstCount - 1, Count(first));
    EXPECT_EQ(copiedId, first->GetControlAt(0)->GetID());
    EXPECT_EQ(3, Count(m_second));
    EXPECT_TRUE(m_second->GetControls()->FindControl(tkpControlButton, copiedId, TRUE, FALSE) != nullptr);
    // The dropped copy is the one selected for customising.
    EXPECT_EQ(copiedId, m_frame->Bars()->GetDragControl()->GetID());
    // The selected control's parent is the second bar, so this is the dropped copy and not the
    // original.
    EXPECT_EQ(m_second, m_frame->Bars()->GetDragControl()->GetParent());
}

TEST_F(CustomizeDragTest, ADraggedOffButtonLeavesItsBarAndHandsOnItsGroupStart)
{
    CTKPToolBar* first = m_frame->toolBar;
    CTKPControl* leaving = first->GetControlAt(1);
    // The leaving button starts a group and the one after it does not, so the group start has
    // somewhere to pass to.
    leaving->SetBeginGroup(TRUE);
    first->GetControlAt(2)->SetBeginGroup(FALSE);
    CTKPControl* follower = first->GetControlAt(2);
    const int count = Count(first);

    // The press on its bar starts a drag. The move and the release land on the frame's client
    // area, away from every bar, which removes the button.
    testsupport::PostMouse(Bar(first), WM_LBUTTONDOWN, MK_LBUTTON, CenterOf(leaving));
    testsupport::PostMouse(m_hwnd, WM_MOUSEMOVE, MK_LBUTTON, Nowhere());
    testsupport::PostMouse(m_hwnd, WM_LBUTTONUP, 0, Nowhere());
    testsupport::PumpMessages();
    EXPECT_EQ(count - 1, Count(first));
    // The follower moves down from index 2 to index 1 when the button before it goes.
    EXPECT_EQ(follower, first->GetControlAt(1));
    EXPECT_TRUE(follower->GetBeginGroup());
    // Once the dragged control is gone, nothing stays selected.
    EXPECT_EQ(nullptr, m_frame->Bars()->GetDragControl());

    // Escape keeps a button where it is.
    CTKPControl* kept = first->GetControlAt(0);
    testsupport::PostMouse(Bar(first), WM_LBUTTONDOWN, MK_LBUTTON, CenterOf(kept));
    testsupport::PostMouse(m_hwnd, WM_MOUSEMOVE, MK_LBUTTON, Nowhere());
    ::PostMessageW(m_hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    testsupport::PumpMessages();
    // Escape removes nothing: the count is still the one left by the removal above.
    EXPECT_EQ(count - 1, Count(first));
    EXPECT_EQ(kept, first->GetControlAt(0));
    // After the cancelled drag, the pressed button remains the selected control.
    EXPECT_EQ(kept, m_frame->Bars()->GetDragControl());

    // Put back on its own place after a small shake, it stays too.
    testsupport::PostMouse(Bar(first), WM_LBUTTONDOWN, MK_LBUTTON, CenterOf(kept));
    // A one-pixel move still counts as a drag, and the drop on the button's own place keeps the
    // order.
    testsupport::PostMouse(Bar(first), WM_MOUSEMOVE, MK_LBUTTON, CenterOf(kept) + CPoint(1, 0));
    testsupport::PostMouse(Bar(first), WM_LBUTTONUP, 0, CenterOf(kept) + CPoint(1, 0));
    testsupport::PumpMessages();
    EXPECT_EQ(count - 1, Count(first));
    EXPECT_EQ(kept, first->GetControlAt(0));
}

} // namespace

namespace {

// Sets the thread's keyboard state so that code reading the key state sees Alt held. The 0x80 bit
// marks a key as down.
void SetAlt(bool down)
{
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_MENU] = down ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

// Outside customise mode a button dragged with Alt held moves as in customise mode, when the
// option allows it and the frame offers customising; otherwise the press is a plain click.
TEST_F(CustomizeDragTest, AltDragMovesAButtonOutsideCustomizeModeWhenAllowed)
{
    // moves says whether the pressed button must end on the second bar for that mix of Alt, the
    // option and the frame's customize setting.
    const struct {
        const char* name;
        bool alt, option, customizeAvail, moves;
    } cases[] = {
        {"alt, allowed", true, true, true, true},
        {"no alt", false, true, true, false},
        {"option off", true, false, true, false},
        {"frame offers no customising", true, true, false, false},
    };
    CTKPToolBar* first = m_frame->toolBar;
    // Customize mode is turned off for every case, so only the Alt path can move a button.
    m_frame->Bars()->SetCustomizeMode(FALSE);
    for (const auto& c : cases) {
        m_frame->Bars()->GetCommandBarsOptions()->bAltDragCustomization = c.option;
        m_frame->Bars()->SetCustomizeAvail(c.customizeAvail);
        // The counts are read for each case because an earlier case may already have moved a
        // button.
        const int firstCount = Count(first);
        const int secondCount = Count(m_second);
        CTKPControl* pressed = first->GetControlAt(0);
        const int pressedId = pressed->GetID();
        SetAlt(c.alt);
        // The mouse flags carry no modifier, because Alt reaches the code only through the
        // keyboard state.
        const WPARAM keys = MK_LBUTTON;
        testsupport::PostMouse(Bar(first), WM_LBUTTONDOWN, keys, CenterOf(pressed));
        testsupport::PostMouse(Bar(m_second), WM_MOUSEMOVE, keys, CenterOf(m_second->GetControlAt(0)));
        testsupport::PostMouse(Bar(m_second), WM_LBUTTONUP, 0, CenterOf(m_second->GetControlAt(0)));
        testsupport::PumpMessages();
        // Alt is released before the next case, so its state does not carry over.
        SetAlt(false);
        ::ReleaseCapture();
        first->SetTrackingMode(CTKPCommandBar::kTrackingOff);
        testsupport::PumpMessages();
        EXPECT_EQ(firstCount - (c.moves ? 1 : 0), Count(first)) << c.name;
        EXPECT_EQ(secondCount + (c.moves ? 1 : 0), Count(m_second)) << c.name;
        EXPECT_EQ(c.moves, m_second->GetControls()->FindControl(tkpControlButton, pressedId, TRUE, FALSE) != nullptr)
            << c.name;
        // Whether the button moved or not, neither customize mode may be left on.
        EXPECT_FALSE(m_frame->Bars()->IsCustomizeMode()) << c.name;
        EXPECT_FALSE(m_frame->Bars()->IsQuickCustomizeMode()) << c.name;
    }
}

} // namespace
