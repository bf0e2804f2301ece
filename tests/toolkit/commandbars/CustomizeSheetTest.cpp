/*
 * Drives the real customise sheet inside a frame fixture. Each test builds a sheet and queues a
 * ModalScript of steps that run while DoModal pumps messages, and the steps copy what the windows
 * showed into locals. Those locals are checked only after DoModal returns. A step that returns
 * false is tried again, and one that returns true lets the script move on. OnAbort posts IDCANCEL
 * so a stalled script still ends the modal loop, and TimedOut is empty when every step ran.
 */
#include <gtest/gtest.h>
#include "BarsFrameFixture.h"
#include "CTKPCommandBarsOptions.h"
#include "CTKPCustomizeOptionsPage.h"
#include "CTKPCustomizeSheet.h"
#include "CTKPCustomizeToolbarsPage.h"
#include "CTKPNewToolbarDlg.h"
#include "FakePaintManager.h"
#include "MessagePump.h"
#include "ModalScript.h"
#include "ScreenCapture.h"

using testsupport::ScreenGrab;

namespace {

class CustomizeSheetTest : public BarsFrameFixture {
protected:
    // The options belong to the frame's command bars, so values the sheet changes can be read here
    // after it has closed.
    CTKPCommandBarsOptions& Options() const { return *m_frame->Bars()->GetCommandBarsOptions(); }
};

// Saves the sheet as the screen shows it once it has been painted and a few ticks have passed.
bool ShotAfterPaint(CTKPCustomizeSheet& sheet, LPCWSTR name, int& ticks)
{
    const int kSettleTicks = 5;
    // The first call forces a full repaint of the sheet and all its children. The first four calls
    // return false so the script calls again while painting settles; the fifth resets the counter,
    // saves the grab and returns true.
    if (ticks++ == 0)
        ::RedrawWindow(sheet.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    if (ticks < kSettleTicks)
        return false;
    ticks = 0;
    ScreenGrab(sheet.GetSafeHwnd()).SaveIfAsked(name);
    return true;
}

HWND PageItem(CTKPCustomizeSheet& sheet, UINT id)
{
    // Null until the active page has a window, so a step can poll for a control until the page
    // exists.
    CPropertyPage* page = sheet.GetActivePage();
    return page != nullptr && page->GetSafeHwnd() != nullptr ? ::GetDlgItem(page->GetSafeHwnd(), id) : nullptr;
}

TEST_F(CustomizeSheetTest, OpensModelessInCustomizeModeRefusesASecondOpenAndOptionsTakeEffectAtOnce)
{
    CTKPCommandBars* bars = m_frame->Bars();
    Options().bAlwaysShowFullMenus = FALSE;
    Options().bLargeIcons = FALSE;
    CTKPCustomizeSheet sheet(bars);
    CTKPCustomizeOptionsPage options(&sheet);
    sheet.AddPage(&options);

    testsupport::ModalScript script;
    int settle = 0;
    // If the script times out, cancelling the sheet lets DoModal return and the test go on to
    // report.
    script.OnAbort([&] { ::PostMessageW(sheet.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0); });
    BOOL customizing = FALSE, frameEnabled = FALSE, okHidden = FALSE;
    INT_PTR second = 0;
    CString closeText;
    BOOL delayEnabledBefore = FALSE, delayEnabledAfter = TRUE;
    // Polls until the sheet is visible and its active page has created control 100, then records
    // the state of the customise mode and the sheet's buttons.
    script.Then("sheet shows", [&] {
            if (!sheet.GetSafeHwnd() || !::IsWindowVisible(sheet.GetSafeHwnd()) || PageItem(sheet, 100) == nullptr)
                return false;
            customizing = bars->IsCustomizeMode();
            frameEnabled = ::IsWindowEnabled(m_hwnd);
            okHidden = !::IsWindowVisible(::GetDlgItem(sheet.GetSafeHwnd(), IDOK));
            WCHAR text[32] = {};
            ::GetDlgItemTextW(sheet.GetSafeHwnd(), IDCANCEL, text, 32);
            closeText = text;
            return true;
        })
        .Then("second open", [&] {
            // A second sheet on the same bars while this one is open; DoModal returns
            // kAlreadyOpen, so the step does not block and only keeps the result.
            CTKPCustomizeSheet again(bars);
            second = again.DoModal();
            return true;
        })
        .Then("options page", [&] {
            sheet.SetActivePage(&options);
            return PageItem(sheet, CTKPCustomizeOptionsPage::kIdAlwaysFullMenus) != nullptr;
        })
        .Then("always full menus", [&] {
            // The delay box is read before and after the always-full-menus click, which shows that
            // the dependent box is greyed at once.
            delayEnabledBefore = ::IsWindowEnabled(PageItem(sheet, CTKPCustomizeOptionsPage::kIdFullMenusAfterDelay));
            ::SendMessageW(PageItem(sheet, CTKPCustomizeOptionsPage::kIdAlwaysFullMenus), BM_CLICK, 0, 0);
            delayEnabledAfter = ::IsWindowEnabled(PageItem(sheet, CTKPCustomizeOptionsPage::kIdFullMenusAfterDelay));
            ::SendMessageW(PageItem(sheet, CTKPCustomizeOptionsPage::kIdLargeIcons), BM_CLICK, 0, 0);
            HWND combo = PageItem(sheet, CTKPCustomizeOptionsPage::kIdAnimation);
            ::SendMessageW(combo, CB_SETCURSEL, 4, 0);
            ::SendMessageW(::GetParent(combo), WM_COMMAND, MAKEWPARAM(CTKPCustomizeOptionsPage::kIdAnimation, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(combo));
            return true;
        })
        .Then("screenshot", [&] { return ShotAfterPaint(sheet, L"customize-options.bmp", settle); })
        .Then("close", [&] {
            ::SendMessageW(::GetDlgItem(sheet.GetSafeHwnd(), IDCANCEL), BM_CLICK, 0, 0);
            return true;
        });
    // Start must come before DoModal so the steps run inside its message loop; Stop follows its
    // return, and the remaining posted messages are pumped.
    script.Start();
    const INT_PTR result = sheet.DoModal();
    script.Stop();
    testsupport::PumpMessages();

    EXPECT_EQ("", script.TimedOut());
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_TRUE(customizing);
    EXPECT_TRUE(frameEnabled);       // the bars stay live beneath the sheet
    EXPECT_TRUE(okHidden);
    EXPECT_EQ(CString(L"Close"), closeText);
    EXPECT_EQ(CTKPCustomizeSheet::kAlreadyOpen, second);
    EXPECT_TRUE(delayEnabledBefore);
    EXPECT_FALSE(delayEnabledAfter);
    EXPECT_TRUE(Options().bAlwaysShowFullMenus);
    EXPECT_TRUE(Options().bLargeIcons);
    EXPECT_EQ(4, Options().animationType);
    // Closing the sheet ends customise mode and clears both the open flag and the bars' link to
    // the sheet.
    EXPECT_FALSE(bars->IsCustomizeMode());
    EXPECT_FALSE(CTKPCustomizeSheet::IsOpen());
    EXPECT_EQ(nullptr, bars->GetCustomizeSheet());

    // Closed again, the sheet opens again.
    CTKPCustomizeSheet third(bars);
    CTKPCustomizeOptionsPage thirdOptions(&third);
    third.AddPage(&thirdOptions);
    testsupport::ModalScript closer;
    closer.OnAbort([&] { ::PostMessageW(third.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0); });
    closer.Then("close", [&] {
        if (third.GetSafeHwnd() == nullptr)
            return false;
        ::SendMessageW(::GetDlgItem(third.GetSafeHwnd(), IDCANCEL), BM_CLICK, 0, 0);
        return true;
    });
    closer.Start();
    EXPECT_EQ(IDCANCEL, third.DoModal());
    closer.Stop();
    EXPECT_EQ("", closer.TimedOut());
}

// Runs without showing the sheet; the selected control is the bars' drag control.
// ExecuteContextCommand returns false and leaves the control unchanged for a command that cannot
// apply to it.
TEST_F(CustomizeSheetTest, ContextCommandsChangeTheSelectedControlAndRefuseWhatIsDisabled)
{
    CTKPCommandBars* bars = m_frame->Bars();
    CTKPToolBar* toolBar = m_frame->toolBar;
    ASSERT_GE(toolBar->GetControlCount(), 3);
    CTKPControl* first = toolBar->GetControlAt(0);
    CTKPControl* second = toolBar->GetControlAt(1);
    CTKPCustomizeSheet sheet(bars);

    bars->SetDragControl(first);
    EXPECT_FALSE(sheet.ExecuteContextCommand(CTKPCustomizeSheet::kCmdBeginGroup));   // first of its bar
    EXPECT_FALSE(first->GetBeginGroup());

    bars->SetDragControl(second);
    const BOOL group = second->GetBeginGroup();
    EXPECT_TRUE(sheet.ExecuteContextCommand(CTKPCustomizeSheet::kCmdBeginGroup));
    EXPECT_EQ(!group, second->GetBeginGroup());
    EXPECT_TRUE(sheet.ExecuteContextCommand(CTKPCustomizeSheet::kCmdTextOnly));
    EXPECT_EQ(tkpButtonCaption, second->GetCustomStyle());
    EXPECT_TRUE(sheet.ExecuteContextCommand(CTKPCustomizeSheet::kCmdImageAndText));
    EXPECT_EQ(tkpButtonIconAndCaption, second->GetCustomStyle());
    EXPECT_FALSE(sheet.ExecuteContextCommand(CTKPCustomizeSheet::kCmdResetImage));   // no custom icon
    EXPECT_TRUE(sheet.ExecuteContextCommand(CTKPCustomizeSheet::kCmdReset));
    // After Reset the custom style reads -1, so nothing custom is left and a second Reset is
    // refused.
    EXPECT_EQ(-1, second->GetCustomStyle());
    EXPECT_FALSE(sheet.ExecuteContextCommand(CTKPCustomizeSheet::kCmdReset));        // nothing left to reset

    const int count = toolBar->GetControlCount();
    EXPECT_TRUE(sheet.ExecuteContextCommand(CTKPCustomizeSheet::kCmdDelete));
    EXPECT_EQ(count - 1, toolBar->GetControlCount());
    // Deleting also clears the selection, so a second Delete has no control to act on.
    EXPECT_EQ(nullptr, bars->GetDragControl());
    EXPECT_FALSE(sheet.ExecuteContextCommand(CTKPCustomizeSheet::kCmdDelete));       // no selection left
}

} // namespace

namespace {

int FindItem(CTKPCustomizeToolbarsPageCheckListBox& list, LPCWSTR title)
{
    // With -1 the exact search covers the whole list and returns LB_ERR, which is -1, when no item
    // has that text.
    return static_cast<int>(list.SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(title)));
}

HWND FindNewToolbarDialog()
{
    // #32770 is the standard dialog class. The dialog is found by its caption among top-level
    // windows, so the first one with that caption is taken.
    return ::FindWindowW(L"#32770", L"New Toolbar");
}

TEST_F(CustomizeSheetTest, ToolbarsPageShowsKeepsUnclosableToolbarsAndCreatesNumberedToolbars)
{
    CTKPCommandBars* bars = m_frame->Bars();
    m_frame->toolBar->SetCloseable(FALSE);
    CTKPCustomizeSheet sheet(bars);
    // The toolbars page belongs to the sheet and can be reached before DoModal creates its window.
    CTKPCustomizeToolbarsPage& page = *sheet.GetToolbarsPage();
    auto& list = page.GetList();
    auto enabled = [&](UINT id) { return ::IsWindowEnabled(::GetDlgItem(page.GetSafeHwnd(), id)) != FALSE; };

    testsupport::ModalScript script;
    int settle = 0;
    script.OnAbort([&] {
        if (HWND dialog = FindNewToolbarDialog())
            ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        ::PostMessageW(sheet.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
    });
    int standard = -1;
    BOOL checkedAfterUncheck = FALSE, resetOnStandard = FALSE, renameOnStandard = TRUE;
    CString offered;
    BOOL renameOnNew = FALSE, resetOnNew = TRUE;
    CTKPCommandBar* created = nullptr;
    script.Then("list", [&] {
            if (list.GetSafeHwnd() == nullptr || list.GetCount() == 0)
                return false;
            standard = FindItem(list, L"Standard");
            return standard >= 0;
        })
        .Then("uncheck the unclosable toolbar", [&] {
            // SetCheck sends no notification, so CLBN_CHKCHANGE is sent to the page by hand. The
            // page is expected to check the box again because the toolbar cannot be closed.
            list.SetCheck(standard, 0);
            page.SendMessage(WM_COMMAND, MAKEWPARAM(CTKPCustomizeToolbarsPage::kIdList, CLBN_CHKCHANGE),
                             reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
            // Looked up again once the page has handled the change, so the check is read from the
            // row that now holds Standard.
            standard = FindItem(list, L"Standard");
            checkedAfterUncheck = list.GetCheck(standard) == 1;
            list.SetCurSel(standard);
            page.SendMessage(WM_COMMAND, MAKEWPARAM(CTKPCustomizeToolbarsPage::kIdList, LBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
            resetOnStandard = enabled(CTKPCustomizeToolbarsPage::kIdReset);
            renameOnStandard = enabled(CTKPCustomizeToolbarsPage::kIdRename);
            return true;
        })
        .Then("screenshot", [&] { return ShotAfterPaint(sheet, L"customize-toolbars.bmp", settle); })
        .Then("new", [&] {
            ::PostMessageW(page.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(CTKPCustomizeToolbarsPage::kIdNew, BN_CLICKED), 0);
            return true;
        })
        .Then("name offered", [&] {
            HWND dialog = FindNewToolbarDialog();
            if (dialog == nullptr || !::IsWindowVisible(dialog))
                return false;
            WCHAR text[64] = {};
            ::GetDlgItemTextW(dialog, CTKPNewToolbarDlg::kIdName, text, 64);
            offered = text;
            ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            return true;
        })
        .Then("created", [&] {
            // Waits for the dialog to close and for the page to list the new toolbar before
            // selecting it.
            if (FindNewToolbarDialog() != nullptr)
                return false;
            // The first toolbar created with no custom toolbars present is expected under the
            // first id of the new-toolbar range.
            created = bars->GetToolBar(CTKPNewToolbarDlg::kFirstBarId);
            const int item = FindItem(list, L"Custom 1");
            if (created == nullptr || item < 0)
                return false;
            list.SetCurSel(item);
            page.SendMessage(WM_COMMAND, MAKEWPARAM(CTKPCustomizeToolbarsPage::kIdList, LBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
            renameOnNew = enabled(CTKPCustomizeToolbarsPage::kIdRename);
            resetOnNew = enabled(CTKPCustomizeToolbarsPage::kIdReset);
            return true;
        })
        .Then("close", [&] {
            ::SendMessageW(::GetDlgItem(sheet.GetSafeHwnd(), IDCANCEL), BM_CLICK, 0, 0);
            return true;
        });
    script.Start();
    sheet.DoModal();
    script.Stop();
    testsupport::PumpMessages();

    EXPECT_EQ("", script.TimedOut());
    EXPECT_TRUE(checkedAfterUncheck);
    EXPECT_TRUE(m_frame->toolBar->IsVisible());
    EXPECT_TRUE(resetOnStandard);
    EXPECT_FALSE(renameOnStandard);
    EXPECT_EQ(CString(L"Custom 1"), offered);
    ASSERT_NE(nullptr, created);
    EXPECT_EQ(CString(L"Custom 1"), created->GetTitle());
    EXPECT_TRUE(renameOnNew);
    EXPECT_FALSE(resetOnNew);
}

} // namespace

namespace {

POINT CentreOf(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    // Integer halving may round each coordinate down by one pixel, which is why the checks below
    // allow a difference of 1.
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

} // namespace

TEST_F(CustomizeSheetTest, TheSheetAndTheNewToolbarDialogOpenCentredOverTheirOwner)
{
    // A frame away from the screen's corner, large enough to hold the sheet.
    ::SetWindowPos(m_hwnd, nullptr, 240, 160, 800, 600, SWP_NOZORDER | SWP_SHOWWINDOW);
    // Lets the move and resize take effect before the sheet reads the frame's rectangle.
    testsupport::PumpMessages();
    CTKPCommandBars* bars = m_frame->Bars();
    CTKPCustomizeSheet sheet(bars);
    CTKPCustomizeToolbarsPage& page = *sheet.GetToolbarsPage();

    testsupport::ModalScript script;
    script.OnAbort([&] {
        if (HWND dialog = FindNewToolbarDialog())
            ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        ::PostMessageW(sheet.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
    });
    POINT sheetCentre{-1, -1}, dialogCentre{-1, -1};
    script.Then("sheet shows", [&] {
            if (!sheet.GetSafeHwnd() || !::IsWindowVisible(sheet.GetSafeHwnd()) || page.GetSafeHwnd() == nullptr)
                return false;
            sheetCentre = CentreOf(sheet.GetSafeHwnd());
            ::PostMessageW(page.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(CTKPCustomizeToolbarsPage::kIdNew, BN_CLICKED), 0);
            return true;
        })
        .Then("new toolbar dialog shows", [&] {
            HWND dialog = FindNewToolbarDialog();
            if (dialog == nullptr || !::IsWindowVisible(dialog))
                return false;
            dialogCentre = CentreOf(dialog);
            ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return true;
        })
        .Then("close", [&] {
            // Closes the sheet only once the dialog is gone, so the cancel click does not reach
            // the sheet while its modal child is still up.
            if (FindNewToolbarDialog() != nullptr)
                return false;
            ::SendMessageW(::GetDlgItem(sheet.GetSafeHwnd(), IDCANCEL), BM_CLICK, 0, 0);
            return true;
        });
    script.Start();
    sheet.DoModal();
    script.Stop();
    testsupport::PumpMessages();

    EXPECT_EQ("", script.TimedOut());
    // Read after the sheet has closed, from the same frame position that was set at the start.
    const POINT frameCentre = CentreOf(m_hwnd);
    EXPECT_NEAR(frameCentre.x, sheetCentre.x, 1);
    EXPECT_NEAR(frameCentre.y, sheetCentre.y, 1);
    // The dialog opens over the sheet, which lies over the frame.
    EXPECT_NEAR(sheetCentre.x, dialogCentre.x, 1);
    EXPECT_NEAR(sheetCentre.y, dialogCentre.y, 1);
}
