/*
 * Tests an edit control that sits on a command bar. The spin arithmetic, hold-time acceleration,
 * buddy-button geometry and property exchange are checked without a window. A fixture then opens a
 * popup bar holding the edit and drives its real edit window with focus, typed text, keys, clicks
 * and a context menu. Notifications the edit sends are read back from the fixture's site, which
 * records notification codes and spin deltas and can veto a notification.
 */
#include "FieldBarFixture.h"
#include "CTKPControlEdit.h"
#include "CTKPPropExchangeArchive.h"
#include "ExchangeRoundTrip.h"
#include "ModalScript.h"
#include "CTKPMouseManager.h"
#include "InputMessages.h"

namespace {

TEST(ControlEditStepTest, StepsMoveToTheNextMultipleOfTheStep)
{
    // Each expected value fits rounding the number to a multiple of the step in the step's
    // direction and then moving one step: 12 up with step 5 is 15 + 5 = 20, 12 down is 10 - 5 = 5,
    // -7 up is -5 + 5 = 0, and 40 up with step 20 is 40 + 20 = 60. Empty or non-numeric text
    // counts as 0. Numbers past the int range are clamped first, so the last case ends at
    // -2147483645, the lowest multiple of 5 an int can hold.
    struct Case { LPCWSTR text; int step; int direction; LPCWSTR expected; } cases[] = {
        {L"12", 5, 1, L"20"},
        {L"12", 5, -1, L"5"},
        {L"", 1, 1, L"1"},
        {L"", 1, -1, L"-1"},
        {L"abc", 1, 1, L"1"},
        {L"-7", 5, 1, L"0"},
        {L"-7", 5, -1, L"-15"},
        {L"40", 20, 1, L"60"},
        {L"2147483647", 1, 1, L"2147483647"},            // stays in range
        {L"99999999999999999999", 1, -1, L"2147483646"},  // an overlong number is clamped first
        {L"-99999999999999999999", 5, -1, L"-2147483645"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.expected), CTKPControlEdit::StepText(c.text, c.step, c.direction))
            << c.text << " " << c.step << " " << c.direction;
}

TEST(ControlEditStepTest, HoldingASpinHalfAccelerates)
{
    // The step is 1 below 2048, 5 from 2048 up to 5119, and 20 from 5120 on; each boundary is
    // tested from both sides.
    struct Case { DWORD elapsed; int step; } cases[] = {
        {0, 1}, {2047, 1}, {2048, 5}, {5119, 5}, {5120, 20}, {60000, 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.step, CTKPControlEdit::StepForHoldTime(c.elapsed)) << c.elapsed;
}

TEST(ControlEditStepTest, BuddyButtonsAreSeventeenPixelsAtTheRight)
{
    CTKPControlEdit edit;
    edit.SetRect(CRect(10, 0, 110, 22));
    // Without spin buttons there is no buddy rect at all.
    EXPECT_TRUE(edit.GetBuddyButtonRect().IsRectEmpty());
    edit.ShowSpinButtons(TRUE);
    // The 100 x 22 rect is inset by one pixel: right 110 - 1 = 109, left 109 - 17 = 92, top 0 + 1
    // = 1, bottom 22 - 1 = 21.
    EXPECT_EQ(CRect(92, 1, 109, 21), edit.GetBuddyButtonRect());
}

TEST(ControlEditStepTest, ExchangeRoundTripKeepsEveryProperty)
{
    CTKPControlEdit source;
    source.ShowLabel(TRUE);
    source.SetReadOnly(TRUE);
    source.SetEditHint(L"Size in MB");
    source.ShowSpinButtons(TRUE);
    source.SetWidth(0); // the exchange default, which differs from the constructor's 100
    CTKPControlEdit loaded;
    ExchangeRoundTrip(source, loaded);
    EXPECT_TRUE(loaded.GetReadOnly());
    EXPECT_TRUE(loaded.IsSpinButtonsVisible());
    EXPECT_EQ(CString(L"Size in MB"), loaded.GetEditHint());
    EXPECT_EQ(0, loaded.GetWidth());
}

class ControlEditTest : public FieldBarFixture {
protected:
    // Builds the popup through the fixture and adds the edit under ID 700. The spin setting is
    // applied before Open, ahead of the bar's layout.
    CTKPControlEdit* OpenWithEdit(BOOL spin)
    {
        MakePopup();
        CTKPControlEdit* edit = Add(new CTKPControlEdit(), 700);
        edit->ShowSpinButtons(spin);
        Open();
        return edit;
    }
    // Gives the real edit window's handle, so checks can go through Win32 calls rather than the
    // control's own accessors.
    HWND Field(CTKPControlEdit* edit) { return edit->GetEditCtrl()->GetSafeHwnd(); }
};

TEST_F(ControlEditTest, TheFieldIsMadeOnTheBarAndShowsTheHintWhileEmpty)
{
    CTKPControlEdit* edit = OpenWithEdit(FALSE);
    ASSERT_TRUE(::IsWindow(Field(edit)));
    // The field is a direct child of the popup bar's window.
    EXPECT_EQ(m_popup->GetSafeHwnd(), ::GetParent(Field(edit)));
    EXPECT_TRUE(::IsWindowVisible(Field(edit)));
    edit->SetEditHint(L"Label");
    // While the text is empty the window shows the hint, yet GetEditText reports empty, so the
    // hint never counts as content.
    EXPECT_EQ(CString(L"Label"), WindowText(Field(edit)));
    EXPECT_EQ(CString(), edit->GetEditText());
    edit->SetEditText(L"Data");
    EXPECT_EQ(CString(L"Data"), edit->GetEditText());
    // Clearing the text brings the hint back into the window.
    edit->SetEditText(L"");
    EXPECT_EQ(CString(L"Label"), WindowText(Field(edit)));
    EXPECT_EQ(CString(), edit->GetEditText());
}

TEST_F(ControlEditTest, ReadOnlyReachesTheWindowAndTypingChangesNothing)
{
    CTKPControlEdit* edit = OpenWithEdit(FALSE);
    edit->SetEditText(L"Fixed");
    edit->SetReadOnly(TRUE);
    // SetReadOnly on an open bar must reach the existing window's style bits, not only the
    // control's own state.
    EXPECT_NE(0, ::GetWindowLongW(Field(edit), GWL_STYLE) & ES_READONLY);
    ::SetFocus(Field(edit));
    // The keystrokes go to the window itself, so unchanged text shows the window refused them.
    Type(Field(edit), L"xyz");
    EXPECT_EQ(CString(L"Fixed"), edit->GetEditText());
}

TEST_F(ControlEditTest, FocusTypingAndEscapeRestoreTheTextAndNotify)
{
    CTKPControlEdit* edit = OpenWithEdit(FALSE);
    edit->SetEditText(L"before");
    ::SetFocus(Field(edit));
    // Pumping lets the focus change reach the control before its focus and selection are checked.
    testsupport::PumpMessages();
    EXPECT_TRUE(edit->IsFocused());
    EXPECT_EQ(edit, m_popup->GetSelectedControl());
    ::SendMessageW(Field(edit), EM_SETSEL, 0, -1);
    Type(Field(edit), L"after");
    EXPECT_EQ(CString(L"after"), edit->GetEditText());
    // Escape must both restore the text from before focus and give the focus up.
    Key(VK_ESCAPE);
    EXPECT_EQ(CString(L"before"), edit->GetEditText());
    EXPECT_FALSE(edit->IsFocused());
    // At least three codes are needed: the focus gain first, a change somewhere in between, and
    // the focus loss last.
    ASSERT_GE(m_site.codes.size(), 3u);
    EXPECT_EQ(static_cast<UINT>(EN_SETFOCUS), m_site.codes.front());
    EXPECT_NE(m_site.codes.end(), std::find(m_site.codes.begin(), m_site.codes.end(), static_cast<UINT>(EN_CHANGE)));
    EXPECT_EQ(static_cast<UINT>(EN_KILLFOCUS), m_site.codes.back());
}

TEST_F(ControlEditTest, ArrowKeysStepTheSpinValueAndTheOwnerCanCancel)
{
    CTKPControlEdit* edit = OpenWithEdit(TRUE);
    edit->SetEditText(L"12");
    ::SetFocus(Field(edit));
    testsupport::PumpMessages();
    // A key press has no hold time, so the step is 1: 12 goes to 13, then two downs give 11.
    Key(VK_UP);
    EXPECT_EQ(CString(L"13"), edit->GetEditText());
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(CString(L"11"), edit->GetEditText());
    // Every arrow reports its signed delta and one execute notification.
    const std::vector<int> deltas = { 1, -1, -1 };
    EXPECT_EQ(deltas, m_site.deltas);
    EXPECT_EQ(3, std::count(m_site.codes.begin(), m_site.codes.end(), static_cast<UINT>(tkpNotifyExecute)));

    // Once the site vetoes the spin-up notification the value stays at 11 and no execute follows.
    m_site.vetoed.insert(CTKPControlEdit::kNotifySpinUp);
    m_site.codes.clear();
    Key(VK_UP);
    EXPECT_EQ(CString(L"11"), edit->GetEditText());
    EXPECT_EQ(0, std::count(m_site.codes.begin(), m_site.codes.end(), static_cast<UINT>(tkpNotifyExecute)));
}

TEST_F(ControlEditTest, AClickOnTheLowerSpinHalfStepsDownOnceUntilRelease)
{
    CTKPControlEdit* edit = OpenWithEdit(TRUE);
    edit->SetEditText(L"12");
    const CRect buddy = edit->GetBuddyButtonRect();
    // Two pixels above the buddy's bottom lies in its lower half, the down button.
    const CPoint lower(buddy.CenterPoint().x, buddy.bottom - 2);
    testsupport::PostClick(m_popup->GetSafeHwnd(), lower);
    // PostClick queues both press and release; after pumping, exactly one step down is expected
    // and the pressed state is cleared again.
    testsupport::PumpMessages();
    EXPECT_EQ(CString(L"11"), edit->GetEditText());
    EXPECT_EQ(0, edit->GetPressed());
}

TEST_F(ControlEditTest, TheRightButtonOpensCutCopyPasteAndCopyReachesTheClipboard)
{
    CTKPControlEdit* edit = OpenWithEdit(FALSE);
    edit->SetEditText(L"partition");
    ::SetFocus(Field(edit));
    testsupport::PumpMessages();
    HWND menu = nullptr;
    // Scans the top-level popup bar windows for a visible one other than the bar holding the
    // field, which is the context menu; the last such window found is kept.
    auto findMenu = [&] {
        for (HWND hwnd = ::FindWindowExW(nullptr, nullptr, L"TKPPopupBar", nullptr); hwnd;
             hwnd = ::FindWindowExW(nullptr, hwnd, L"TKPPopupBar", nullptr)) {
            if (hwnd != m_popup->GetSafeHwnd() && ::IsWindowVisible(hwnd))
                menu = hwnd;
        }
        return menu != nullptr;
    };
    testsupport::ModalScript script;
    // If a step never completes, closing every tracked bar takes the menu down so the test does
    // not stay blocked.
    script.OnAbort([] { GetThreadMouseManager()->CloseTrackedBars(); });
    // The Copy step returns false until the menu's second entry has the expected ID and is
    // enabled, then clicks its centre with a move, press and release sent straight to the menu
    // window.
    script.Then("menu shows", findMenu).Then("click Copy", [&] {
        CTKPPopupBar* popup = dynamic_cast<CTKPPopupBar*>(CWnd::FromHandlePermanent(menu));
        CTKPControl* copy = popup != nullptr ? popup->GetControlAt(1) : nullptr;
        if (copy == nullptr || copy->GetID() != 57634 || !copy->GetEnabled())
            return false;
        const CPoint at = copy->GetRect().CenterPoint();
        ::SendMessageW(menu, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        ::SendMessageW(menu, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        ::SendMessageW(menu, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        return true;
    });
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::CloseClipboard();
    ::SendMessageW(Field(edit), EM_SETSEL, 0, -1);
    // The clipboard was emptied and all the text selected beforehand, so any text found later was
    // put there by Copy. The script starts before the right-button press because the menu that
    // press opens must be worked while the press is still being handled.
    script.Start();
    ::SendMessageW(Field(edit), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    script.Stop();
    // An empty result means every scripted step was done in time.
    EXPECT_EQ("", script.TimedOut());
    testsupport::PumpMessages();
    ASSERT_TRUE(::OpenClipboard(nullptr));
    HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
    // Clipboard data is a global handle: it is locked to read the text and unlocked before the
    // clipboard is closed.
    const CString copied = data != nullptr ? CString(static_cast<LPCWSTR>(::GlobalLock(data))) : CString();
    if (data != nullptr)
        ::GlobalUnlock(data);
    ::CloseClipboard();
    EXPECT_EQ(CString(L"partition"), copied);
    // Copy leaves the field's own text unchanged.
    EXPECT_EQ(CString(L"partition"), edit->GetEditText());
}

TEST_F(ControlEditTest, FactoryMakesTheKindByItsType)
{
    CTKPControls controls;
    // Adding by type through the control collection must create the edit class, not a plain
    // control.
    CTKPControl* made = controls.Add(tkpControlEdit, 0);
    ASSERT_NE(nullptr, made);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CTKPControlEdit)));
}

}  // namespace
