// Closing the customize sheet keeps every change the user made to the bars; only the Toolbars
// page's Reset button undoes them, and only after a question whose default answer is Cancel.
#include <gtest/gtest.h>
#include "BarsFrameFixture.h"
#include "CTKPControl.h"
#include "CTKPControls.h"
#include "CTKPCustomizeSheet.h"
#include "CTKPCustomizeToolbarsPage.h"
#include "InputMessages.h"
#include "MessagePump.h"
#include "ModalScript.h"
#include <string>

namespace {

const int kAddedCommand = 32855;

class CustomizeCloseTest : public BarsFrameFixture {
protected:
    // A command the user added to the bar (the bar's controls differ from its original ones).
    void AddCommand(CTKPCommandBar* bar)
    {
        ASSERT_NE(nullptr, bar->GetControls()->Add(tkpControlButton, kAddedCommand, L"Rescan"));
        ASSERT_TRUE(HasAddedCommand(bar));
    }
    static bool HasAddedCommand(CTKPCommandBar* bar)
    {
        return bar->GetControls()->FindControlById(kAddedCommand) != nullptr;
    }
};

// A message box: a dialog with the box's text item (0xFFFF) and no tab control (the sheet has one).
BOOL CALLBACK FindBoxOf(HWND window, LPARAM found)
{
    WCHAR className[16] = {};
    ::GetClassNameW(window, className, 16);
    const int kBoxText = 0xFFFF;
    if (std::wstring(className) == L"#32770" && ::IsWindowVisible(window) && ::GetDlgItem(window, kBoxText) != nullptr
        && ::FindWindowExW(window, nullptr, L"SysTabControl32", nullptr) == nullptr) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// A message box of this thread on the screen, or null.
HWND FindBox()
{
    HWND found = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindBoxOf, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The box's default button: the one Enter presses, drawn with the default frame.
int DefaultButton(HWND box)
{
    for (int id : {IDOK, IDCANCEL}) {
        HWND button = ::GetDlgItem(box, id);
        if (button != nullptr && (::GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return id;
    }
    return 0;
}

// Selects the bar's entry in the Toolbars page's list as a click does (the Reset button follows it).
bool SelectInList(CTKPCustomizeToolbarsPage* page, LPCWSTR title)
{
    auto& list = page->GetList();
    const int item = static_cast<int>(
        list.SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(title)));
    if (item < 0)
        return false;
    list.SetCurSel(item);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CTKPCustomizeToolbarsPage::kIdList, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
    return true;
}

enum class CloseBy { EscapeKey, CloseButton, CaptionCloseBox };

void Close(CTKPCustomizeSheet& sheet, CloseBy how)
{
    switch (how) {
    case CloseBy::EscapeKey: {
        // To the sheet's window that has the focus, through the sheet's dialog manager.
        const HWND focus = ::GetFocus();
        testsupport::PostKey(focus != nullptr && ::IsChild(sheet.GetSafeHwnd(), focus) ? focus : sheet.GetSafeHwnd(),
                             VK_ESCAPE);
        break;
    }
    case CloseBy::CloseButton: ::PostMessageW(::GetDlgItem(sheet.GetSafeHwnd(), IDCANCEL), BM_CLICK, 0, 0); break;
    case CloseBy::CaptionCloseBox: ::PostMessageW(sheet.GetSafeHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0); break;
    }
}

} // namespace

// Each way of closing the sheet, with a changed bar picked in the Toolbars page's list: the sheet
// closes without a question and the bar keeps what the user added. The one question, if it came,
// is answered as Enter answers it.
TEST_F(CustomizeCloseTest, ClosingTheSheetNeverResetsTheBarPickedInTheToolbarsList)
{
    struct Row {
        const char* name;
        CloseBy how;
        bool menuBar;
    };
    static const Row rows[] = {
        {"Escape, menu bar picked", CloseBy::EscapeKey, true},
        {"Close button, menu bar picked", CloseBy::CloseButton, true},
        {"caption's close box, menu bar picked", CloseBy::CaptionCloseBox, true},
        {"Close button, toolbar picked", CloseBy::CloseButton, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTKPCommandBar* bar = row.menuBar ? static_cast<CTKPCommandBar*>(m_frame->menuBar)
                                          : static_cast<CTKPCommandBar*>(m_frame->toolBar);
        AddCommand(bar);
        CTKPCustomizeSheet sheet(m_frame->Bars());
        std::wstring question;
        testsupport::ModalScript script(30, 60);
        script.OnAbort([&] {
            if (HWND box = FindBox())
                ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
            ::PostMessageW(sheet.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
        });
        script
            .Then("sheet shows",
                  [&] { return sheet.GetSafeHwnd() != nullptr && ::IsWindowVisible(sheet.GetSafeHwnd()); })
            .Then("bar picked",
                  [&] {
                      ::SetForegroundWindow(sheet.GetSafeHwnd());
                      CTKPCustomizeToolbarsPage* page = sheet.GetToolbarsPage();
                      return page->GetSafeHwnd() != nullptr && SelectInList(page, bar->GetTitle());
                  })
            .Then("close",
                  [&] {
                      Close(sheet, row.how);
                      return true;
                  })
            .Then("a question, if any, answered with its default", [&] {
                HWND box = FindBox();
                if (box == nullptr)
                    return false;
                WCHAR text[256] = {};
                ::GetDlgItemTextW(box, 0xFFFF, text, 256);
                question = text;
                ::PostMessageW(box, WM_COMMAND, DefaultButton(box), 0);
                return true;
            });
        script.Start();
        const INT_PTR result = sheet.DoModal();
        script.Stop();
        testsupport::PumpMessages();

        EXPECT_EQ(IDCANCEL, result);
        EXPECT_EQ(L"", question);
        EXPECT_TRUE(HasAddedCommand(bar));
        EXPECT_FALSE(CTKPCustomizeSheet::IsOpen());
        bar->GetControls()->RemoveAt(bar->GetControls()->FindControlById(kAddedCommand)->GetIndex());
    }
}

// The Reset button asks first, with Cancel as the default: Cancel keeps the bar as the user left it.
TEST_F(CustomizeCloseTest, TheResetButtonAsksWithCancelAsTheDefaultAndCancelKeepsTheBar)
{
    CTKPCommandBar* bar = m_frame->toolBar;
    AddCommand(bar);
    CTKPCustomizeSheet sheet(m_frame->Bars());
    int defaultButton = 0;
    testsupport::ModalScript script(30, 60);
    script.OnAbort([&] {
        if (HWND box = FindBox())
            ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        ::PostMessageW(sheet.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
    });
    script.Then("sheet shows", [&] { return sheet.GetSafeHwnd() != nullptr && ::IsWindowVisible(sheet.GetSafeHwnd()); })
        .Then("bar picked",
              [&] {
                  CTKPCustomizeToolbarsPage* page = sheet.GetToolbarsPage();
                  return page->GetSafeHwnd() != nullptr && SelectInList(page, bar->GetTitle());
              })
        .Then("reset pressed",
              [&] {
                  ::PostMessageW(sheet.GetToolbarsPage()->GetSafeHwnd(), WM_COMMAND,
                                 MAKEWPARAM(CTKPCustomizeToolbarsPage::kIdReset, BN_CLICKED), 0);
                  return true;
              })
        .Then("question answered with its default",
              [&] {
                  HWND box = FindBox();
                  if (box == nullptr)
                      return false;
                  defaultButton = DefaultButton(box);
                  ::PostMessageW(box, WM_COMMAND, defaultButton, 0);
                  return true;
              })
        .Then("closed", [&] {
            if (FindBox() != nullptr)
                return false;
            ::PostMessageW(::GetDlgItem(sheet.GetSafeHwnd(), IDCANCEL), BM_CLICK, 0, 0);
            return true;
        });
    script.Start();
    sheet.DoModal();
    script.Stop();
    testsupport::PumpMessages();

    EXPECT_EQ("", script.TimedOut());
    EXPECT_EQ(IDCANCEL, defaultButton);
    EXPECT_TRUE(HasAddedCommand(bar));
}
