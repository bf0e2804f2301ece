/*
 * Runs whole customising sessions through the real modal customize sheet and checks what they
 * leave behind. A frame subclass opens the sheet when the customize command arrives. A step script
 * runs while the sheet's modal loop pumps: its steps post mouse and command messages and answer
 * the message boxes and name dialogs they raise. The step lambdas write results into locals that
 * are checked only after the sheet closes. The first test saves the bar layout to a temporary INI
 * file and the options to an application profile, then builds a new frame that loads both back.
 * The second test checks how a temporary toolbar deleted in the sheet is freed.
 */
#include <gtest/gtest.h>
#include "BarsTestFrame.h"
#include "CTKPCommandBarsOptions.h"
#include "CTKPCommandBarsStateStore.h"
#include "CTKPCustomizeCommandsPage.h"
#include "CTKPCustomizeOptionsPage.h"
#include "CTKPCustomizeSheet.h"
#include "CTKPCustomizeToolbarsPage.h"
#include "CTKPImageEditorDlg.h"
#include "CTKPNewToolbarDlg.h"
#include "CTKPPopupBar.h"
#include "DibCanvas.h"
#include "CTKPDefaultTheme.h"
#include "CTKPImageManagerIcon.h"
#include "CTKPMouseManager.h"
#include "InputMessages.h"
#include "MessagePump.h"
#include "ModalScript.h"
#include "ScreenCapture.h"
#include "UnmappedOnDelete.h"
#include "WindowProbe.h"
#include <string>
#include <vector>

using testsupport::ScreenGrab;

namespace {

const UINT kRescanCommand = 32855;    // first command of the "Action" category
const UINT kCancelCommand = 32863;    // its second
const COLORREF kInk = RGB(255, 0, 0);  // palette cell 10
// The image editor palette cell picked before drawing; kInk is the colour later looked for in the
// picture and on the bar.
const int kInkCell = 10;

// The bars' test frame whose customize command opens the sheet as the program does: the
// options page and the command categories of its menu.
class CustomizingFrame : public BarsTestFrame {
public:
    // Stays -1 until DoModal returns, and the tests pump until it changes.
    INT_PTR sheetResult = -1;

protected:
    // The sheet gets an options page and categories read from the menu resource. DoModal blocks,
    // so the script's steps run inside its loop.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) != CTKPCommandBars::kCustomizeCommand)
            return BarsTestFrame::OnCommand(wParam, lParam);
        CTKPCustomizeSheet sheet(Bars());
        CTKPCustomizeOptionsPage options(&sheet);
        sheet.AddPage(&options);
        // The menu is loaded only to read categories from and is destroyed once they are inserted.
        HMENU menu = ::LoadMenuW(Resources(), MAKEINTRESOURCEW(kMenuId));
        CTKPCustomizeCommandsPage* commands = sheet.GetCommandsPage();
        commands->InsertCategoriesFromMenu(menu);
        commands->AddAllCommandsCategory(9169);
        commands->AddNewMenuCategory(9162);
        ::DestroyMenu(menu);
        sheetResult = sheet.DoModal();
        return TRUE;
    }
};

class TempIni {
public:
    // The process ID and the tick count in the file name keep separate runs from sharing one INI
    // file.
    TempIni()
    {
        WCHAR folder[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, folder);
        m_path.Format(L"%scustomize-%lu-%lu.ini", folder, ::GetCurrentProcessId(), ::GetTickCount());
    }
    // The file is deleted when the object goes out of scope, so a later run finds no saved layout.
    ~TempIni() { ::DeleteFileW(m_path); }
    CTKPCommandBarsStateStore Store() const { return CTKPCommandBarsStateStore::IniFile(m_path); }

private:
    CString m_path;
};

// The application whose profile (a registry key of the test prefix) keeps the options.
class ProfileApp : public CWinApp {
public:
    // A CWinApp constructed with a registry key gives SaveOptions and LoadOptions a profile. The
    // tests build one only around those calls.
    ProfileApp() : CWinApp(L"HalvarCustomizeTest") { SetRegistryKey(L"HalvarTests"); }
};

CustomizingFrame* MakeFrame(const CTKPCommandBarsStateStore& store)
{
    auto* frame = new CustomizingFrame();
    CTKPPaintManager* look = new TKPPaintThemes::CTKPDefaultTheme();   // a real look: the bars draw their icons
    // The theme's metrics are refreshed before the frame is created with it.
    look->RefreshMetrics();
    // Returns nullptr when the frame and its bars could not be created.
    if (!frame->CreateWithBars(look))
        return nullptr;
    // Layout saves and loads made later on this frame go through the given store.
    frame->Bars()->SetStateStore(store);
    testsupport::PumpMessages();
    return frame;
}

// The bar's last own control (not the expand button its layout adds for itself).
CTKPControl* LastOwn(CTKPCommandBar* bar)
{
    // Searches from the end, skipping temporary controls, and returns nullptr for a bar with none
    // of its own.
    for (int i = bar->GetControlCount() - 1; i >= 0; --i)
        if (!bar->GetControlAt(i)->IsTemporary())
            return bar->GetControlAt(i);
    return nullptr;
}

// Where a control dropped on the bar lands: just after its last control.
CPoint AfterLast(CTKPCommandBar* bar)
{
    // Two pixels inside the last control's right edge is past its centre, so the drop lands after
    // it. For a control spanning x 20 to 40, x 38 is past the centre at 30.
    const CRect last = LastOwn(bar)->GetRect();
    return CPoint(last.right - 2, last.CenterPoint().y);
}

CTKPCommandBar* FindByTitle(CTKPCommandBars* bars, LPCWSTR title)
{
    // Returns the first bar whose title matches, or nullptr when none does.
    for (int i = 0; i < bars->GetCount(); ++i)
        if (bars->GetAt(i)->GetTitle() == title)
            return bars->GetAt(i);
    return nullptr;
}

bool Has(CTKPCommandBar* bar, UINT id)
{
    // A null bar is false, so the result of FindByTitle can be passed in as it is.
    return bar != nullptr && bar->GetControls()->FindControlById(static_cast<int>(id)) != nullptr;
}

// Saved when the run asks for screenshots, once the window has painted itself.
void Shot(HWND window, LPCWSTR name)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // RDW_UPDATENOW paints the window before the grab reads it.
    ScreenGrab(window).SaveIfAsked(name);
}

// A message box the program shows (its text is the static item 0xFFFF; the name dialog's
// label has that id too, so a window with the name field is not one).
BOOL CALLBACK FindMessageBoxOf(HWND window, LPARAM found)
{
    // "#32770" is the dialog window class, which message boxes and the program's dialogs share.
    WCHAR className[16] = {};
    ::GetClassNameW(window, className, 16);
    const int kMessageBoxText = 0xFFFF;
    const int kToolbarName = 100;
    if (std::wstring(className) == L"#32770" && ::IsWindowVisible(window) && ::GetDlgItem(window, kMessageBoxText) != nullptr
        && ::GetDlgItem(window, kToolbarName) == nullptr) {
        *reinterpret_cast<HWND*>(found) = window;
        // Returning FALSE stops the enumeration at the first match.
        return FALSE;
    }
    return TRUE;
}

HWND FindMessageBox()
{
    // Only top-level windows of this thread are looked at.
    HWND found = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindMessageBoxOf, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Answers the message box with OK and keeps its text.
bool AnswerMessageBox(std::vector<std::wstring>& texts)
{
    // Returns false while no box is shown yet, so the step that calls it waits for one.
    HWND box = FindMessageBox();
    if (box == nullptr)
        return false;
    WCHAR text[512] = {};
    ::GetDlgItemTextW(box, 0xFFFF, text, 512);
    texts.push_back(text);
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    return true;
}

HWND FindDialog(LPCWSTR caption)
{
    // Found by class and exact caption, and a window that is hidden counts as absent.
    HWND found = ::FindWindowW(L"#32770", caption);
    return found != nullptr && ::IsWindowVisible(found) ? found : nullptr;
}

// The whole customising session of a user: the sheet opened by the customize command, commands
// dragged onto the bars, buttons moved and copied, toolbars made, renamed, reset and deleted, an
// option changed and a button image painted; then the frame is closed and opened again and finds
// every change in its saved state.
TEST(CustomizeEndToEndTest, EveryChangeMadeInTheSheetIsSeenAtOnceAndRestoredAfterReopening)
{
    TempIni ini;
    CustomizingFrame* frame = MakeFrame(ini.Store());
    ASSERT_NE(nullptr, frame);
    HWND frameWindow = frame->GetSafeHwnd();
    CTKPCommandBars* bars = frame->Bars();
    CTKPToolBar* standard = frame->toolBar;
    CTKPCommandBar* menuBar = frame->menuBar;
    // Large icons start off, so the click on the options page turns them on and the toolbar grows
    // measurably.
    bars->GetCommandBarsOptions()->bLargeIcons = FALSE;
    auto ownCount = [](CTKPCommandBar* bar) {
        int count = 0;
        for (int i = 0; i < bar->GetControlCount(); ++i)
            count += bar->GetControlAt(i)->IsTemporary() ? 0 : 1;
        return count;
    };
    const int standardCount = ownCount(standard);
    // The IDs are read before any change, so they still name the same buttons after the toolbar is
    // reset.
    const int movedId = standard->GetControlAt(1)->GetID();
    const int copiedId = standard->GetControlAt(0)->GetID();
    std::vector<std::wstring> boxes;

    CTKPCustomizeSheet* sheet = nullptr;
    // Activates a page and reports whether its window now exists and shows.
    auto page = [&](CPropertyPage* wanted) {
        sheet->SetActivePage(wanted);
        return wanted->GetSafeHwnd() != nullptr && ::IsWindowVisible(wanted->GetSafeHwnd());
    };
    auto dragCommand = [&](int item, CTKPCommandBar* target) {
        CTKPCustomizeCommandsListBox& list = sheet->GetCommandsPage()->GetCommandList();
        CRect rect;
        // The item rect is in the list's client coordinates, so the press is posted to the list
        // window.
        list.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect));
        testsupport::PostMouse(list.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, rect.CenterPoint());
        testsupport::PostMouse(target->GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, AfterLast(target));
        testsupport::PostMouse(target->GetSafeHwnd(), WM_LBUTTONUP, 0, AfterLast(target));
    };
    auto dragButton = [&](CTKPCommandBar* from, int index, CTKPCommandBar* to, WPARAM keys) {
        // keys is added to the press, the move and the release, so Ctrl stays held for the whole
        // drag.
        testsupport::PostMouse(from->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON | keys,
                               from->GetControlAt(index)->GetRect().CenterPoint());
        const CRect client = [&] { CRect r; to->GetClientRect(&r); return r; }();
        // A bar with no controls of its own gets a point 4 pixels in, halfway down its client
        // area.
        const CPoint into = LastOwn(to) != nullptr ? AfterLast(to) : CPoint(4, client.Height() / 2);
        testsupport::PostMouse(to->GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON | keys, into);
        testsupport::PostMouse(to->GetSafeHwnd(), WM_LBUTTONUP, keys, into);
    };
    CTKPCustomizeToolbarsPage* toolbars = nullptr;
    auto selectToolbar = [&](LPCWSTR title) {
        auto& list = toolbars->GetList();
        // Looks for the exact title and gives -1 when it is missing, so the function then returns
        // false.
        const int item = static_cast<int>(list.SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                            reinterpret_cast<LPARAM>(title)));
        list.SetCurSel(item);
        // LB_SETCURSEL sends no LBN_SELCHANGE, so the notification the page acts on is sent here
        // by hand.
        toolbars->SendMessage(WM_COMMAND, MAKEWPARAM(CTKPCustomizeToolbarsPage::kIdList, LBN_SELCHANGE),
                              reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
        return item >= 0;
    };
    auto pressToolbarsButton = [&](UINT id) {
        ::PostMessageW(toolbars->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    };
    auto nameDialog = [&](LPCWSTR caption, LPCWSTR name) {
        // Returns false until a dialog with this caption is visible. It then types the name and
        // posts OK.
        HWND dialog = FindDialog(caption);
        if (dialog == nullptr)
            return false;
        ::SetDlgItemTextW(dialog, CTKPNewToolbarDlg::kIdName, name);
        ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        return true;
    };
    CTKPImageEditorDlg* editor = nullptr;
    auto clickPicture = [&](CPoint pixel) {
        CRect client;
        editor->GetPicture().GetClientRect(&client);
        const CSize image = editor->GetPicture().GetImageSize();
        // Maps an image pixel to a client point inside its cell. With a 160-pixel-wide client and
        // a 16-pixel image, pixel 7 maps to 7 * 160 / 16 + 2 = 72.
        const CPoint at(pixel.x * client.Width() / image.cx + 2, pixel.y * client.Height() / image.cy + 2);
        testsupport::PostClick(editor->GetPicture().GetSafeHwnd(), at);
    };
    CTKPControl* edited = nullptr;
    int undoneSteps = 0;
    int commandRowHeight = 0;
    BOOL closeEnabled = FALSE;
    COLORREF afterUndo = 0, lineEnd = 0, filled = 0;
    int toolbarHeightBefore = 0, toolbarHeightAfter = 0;
    BOOL inkOnBar = FALSE;
    int standardAfterReset = 0;
    // Starts as TRUE so the check at the end passes only if the reset step ran and found the
    // command gone.
    BOOL rescanAfterReset = TRUE;
    size_t boxesBeforeRename = 0;
    std::wstring refusedName;

    testsupport::ModalScript script(30, 200);
    // On a timeout this closes any box, dialog or tracked popup and cancels the sheet, so DoModal
    // returns and the test can fail instead of hanging.
    script.OnAbort([&] {
        if (HWND box = FindMessageBox())
            ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        for (LPCWSTR caption : { L"Button Editor", L"New Toolbar", L"Rename Toolbar" })
            if (HWND dialog = ::FindWindowW(L"#32770", caption))
                ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        GetThreadMouseManager()->CloseTrackedBars();
        if (sheet != nullptr && sheet->GetSafeHwnd() != nullptr)
            ::PostMessageW(sheet->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
    });
    // Each step returns false while what it waits for has not appeared yet, and true to let the
    // next step start.
    script.Then("sheet opens", [&] {
            sheet = dynamic_cast<CTKPCustomizeSheet*>(bars->GetCustomizeSheet());
            if (sheet == nullptr || sheet->GetSafeHwnd() == nullptr || !::IsWindowVisible(sheet->GetSafeHwnd()))
                return false;
            // Beside the bars rather than over them, as a user would place it.
            const CPoint kBesideTheBars(360, 160);
            sheet->SetWindowPos(nullptr, kBesideTheBars.x, kBesideTheBars.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return true;
        })
        .Then("commands page", [&] {
            if (!page(sheet->GetCommandsPage()))
                return false;
            // The row height is recorded here and checked after the sheet closes.
            commandRowHeight = static_cast<int>(sheet->GetCommandsPage()->GetCommandList().SendMessage(LB_GETITEMHEIGHT, 0));
            return true;
        })
        .Then("drag a command onto the toolbar", [&] { dragCommand(0, standard); return true; })
        .Then("it is there", [&] {
            // The check waits until the dropped command shows up on the toolbar.
            if (!Has(standard, kRescanCommand))
                return false;
            Shot(sheet->GetSafeHwnd(), L"customize-commands.bmp");
            Shot(frameWindow, L"customize-frame-dropped.bmp");
            return true;
        })
        .Then("drag a command onto the menu bar", [&] { dragCommand(1, menuBar); return true; })
        .Then("it is there too", [&] { return Has(menuBar, kCancelCommand); })
        .Then("toolbars page", [&] {
            toolbars = sheet->GetToolbarsPage();
            return page(toolbars);
        })
        .Then("reset the standard toolbar", [&] {
            if (!selectToolbar(L"Standard"))
                return false;
            pressToolbarsButton(CTKPCustomizeToolbarsPage::kIdReset);
            return true;
        })
        .Then("confirm the reset", [&] { return AnswerMessageBox(boxes); })
        .Then("reset done", [&] {
            // The check waits until the reset has removed the dropped command.
            if (Has(frame->toolBar, kRescanCommand))
                return false;
            // Taken from the frame again so the later steps use whatever bar the frame holds after
            // the reset.
            standard = frame->toolBar;
            standardAfterReset = ownCount(standard);
            rescanAfterReset = Has(standard, kRescanCommand);
            return true;
        })
        .Then("commands page again", [&] { return page(sheet->GetCommandsPage()); })
        .Then("drag the command onto the toolbar again", [&] { dragCommand(0, standard); return true; })
        .Then("there again", [&] { return Has(standard, kRescanCommand); })
        .Then("toolbars page again", [&] { return page(toolbars); })
        .Then("new toolbar", [&] { pressToolbarsButton(CTKPCustomizeToolbarsPage::kIdNew); return true; })
        .Then("named", [&] { return nameDialog(L"New Toolbar", L"Custom 1"); })
        .Then("created", [&] {
            CTKPCommandBar* created = FindByTitle(bars, L"Custom 1");
            // Waits for the name dialog to close and the new bar to be visible.
            return FindDialog(L"New Toolbar") == nullptr && created != nullptr && ::IsWindowVisible(created->GetSafeHwnd());
        })
        .Then("move a button onto it", [&] {
            // Moves the control at index 1, whose ID was read into movedId before any change.
            dragButton(standard, 1, FindByTitle(bars, L"Custom 1"), 0);
            return true;
        })
        .Then("moved", [&] { return Has(FindByTitle(bars, L"Custom 1"), static_cast<UINT>(movedId)); })
        .Then("copy a button onto it with Ctrl", [&] {
            dragButton(standard, 0, FindByTitle(bars, L"Custom 1"), MK_CONTROL);
            return true;
        })
        .Then("copied", [&] {
            // A copy leaves the button on the standard bar as well as putting one on the new bar.
            return Has(FindByTitle(bars, L"Custom 1"), static_cast<UINT>(copiedId)) && Has(standard, static_cast<UINT>(copiedId));
        })
        .Then("rename it", [&] {
            if (!selectToolbar(L"Custom 1"))
                return false;
            // The count lets the next steps tell that the refusal added exactly one box.
            boxesBeforeRename = boxes.size();
            pressToolbarsButton(CTKPCustomizeToolbarsPage::kIdRename);
            return true;
        })
        .Then("to a name taken in another case", [&] { return nameDialog(L"Rename Toolbar", L"STANDARD"); })
        .Then("refused", [&] { return AnswerMessageBox(boxes); })
        .Then("the dialog stays", [&] {
            refusedName = boxes.back();
            // The refused rename keeps the dialog open for another name.
            return boxes.size() == boxesBeforeRename + 1 && FindDialog(L"Rename Toolbar") != nullptr;
        })
        .Then("to a free name", [&] { return nameDialog(L"Rename Toolbar", L"Mine"); })
        .Then("renamed", [&] {
            if (FindDialog(L"Rename Toolbar") != nullptr || FindByTitle(bars, L"Mine") == nullptr)
                return false;
            Shot(sheet->GetSafeHwnd(), L"customize-toolbars-renamed.bmp");
            return true;
        })
        .Then("another new toolbar", [&] { pressToolbarsButton(CTKPCustomizeToolbarsPage::kIdNew); return true; })
        .Then("named too", [&] { return nameDialog(L"New Toolbar", L"Doomed"); })
        .Then("and deleted", [&] {
            // Waits until the new toolbar's dialog has closed and the bar is listed before
            // selecting it.
            if (FindDialog(L"New Toolbar") != nullptr || !selectToolbar(L"Doomed"))
                return false;
            pressToolbarsButton(CTKPCustomizeToolbarsPage::kIdDelete);
            return true;
        })
        .Then("confirm the deletion", [&] { return AnswerMessageBox(boxes); })
        .Then("gone", [&] { return FindByTitle(bars, L"Doomed") == nullptr; })
        .Then("right click a button", [&] {
            // The control at index 2 is the one whose image is edited and then looked for on the
            // bar and after restoring.
            edited = standard->GetControlAt(2);
            const CPoint at = edited->GetRect().CenterPoint();
            testsupport::PostMouse(standard->GetSafeHwnd(), WM_RBUTTONDOWN, MK_RBUTTON, at);
            return true;
        })
        .Then("edit its image", [&] {
            CTKPPopupBar* popup = sheet->GetContextPopup();
            if (popup->GetSafeHwnd() == nullptr || !::IsWindowVisible(popup->GetSafeHwnd()))
                return false;
            Shot(popup->GetSafeHwnd(), L"customize-context-popup.bmp");
            const CPoint at = popup->GetControls()->FindControlById(CTKPCustomizeSheet::kCmdEditImage)->GetRect().CenterPoint();
            testsupport::PostClick(popup->GetSafeHwnd(), at);
            return true;
        })
        .Then("editor", [&] {
            HWND found = FindDialog(L"Button Editor");
            // FromHandlePermanent finds only a window attached to an MFC object, so a dialog
            // without one gives nullptr.
            editor = found != nullptr ? dynamic_cast<CTKPImageEditorDlg*>(CWnd::FromHandlePermanent(found)) : nullptr;
            if (editor == nullptr)
                return false;
            // Red from the palette; a line, a fill of the untouched area, then twenty pencil dots.
            testsupport::PostMouse(editor->GetPaletteCell(kInkCell)->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON,
                                   POINT{3, 3});
            return true;
        })
        .Then("line", [&] {
            editor->SendMessage(WM_COMMAND, CTKPImageEditorDlg::kCmdLine, 0);
            const CSize image = editor->GetPicture().GetImageSize();
            CRect client;
            editor->GetPicture().GetClientRect(&client);
            auto screenOf = [&](CPoint pixel) {
                return CPoint(pixel.x * client.Width() / image.cx + 2, pixel.y * client.Height() / image.cy + 2);
            };
            HWND picture = editor->GetPicture().GetSafeHwnd();
            // Draws a line along image row 15, from pixel 0 to pixel 15, in the ink colour.
            testsupport::PostMouse(picture, WM_LBUTTONDOWN, MK_LBUTTON, screenOf(CPoint(0, 15)));
            testsupport::PostMouse(picture, WM_MOUSEMOVE, MK_LBUTTON, screenOf(CPoint(15, 15)));
            testsupport::PostMouse(picture, WM_LBUTTONUP, 0, screenOf(CPoint(15, 15)));
            return true;
        })
        .Then("fill", [&] {
            // The line's end pixel is read before the fill, so the line alone is checked.
            lineEnd = editor->GetPicture().PickAt(CPoint(15, 15));
            editor->SendMessage(WM_COMMAND, CTKPImageEditorDlg::kCmdFill, 0);
            clickPicture(CPoint(0, 0));
            return true;
        })
        .Then("pencil", [&] {
            // Pixel (7, 0) lies in the area the fill covers, not on the line.
            filled = editor->GetPicture().PickAt(CPoint(7, 0));
            editor->SendMessage(WM_COMMAND, CTKPImageEditorDlg::kCmdPencil, 0);
            testsupport::PostMouse(editor->GetPaletteCell(0)->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, POINT{3, 3});
            for (int i = 0; i < 20; ++i)
                clickPicture(CPoint(i % 16, 4 + i / 16));
            return true;
        })
        .Then("undo past sixteen steps", [&] {
            // Twenty undos are tried and only the successful ones are counted. The test expects
            // 16, which undoes 16 of the 22 steps (the line, the fill and the 20 dots) and leaves
            // 6.
            for (int i = 0; i < 20; ++i)
                if (editor->GetPicture().Undo())
                    ++undoneSteps;
            // Refresh runs before the pixel read and the screenshot.
            editor->Refresh();
            afterUndo = editor->GetPicture().PickAt(CPoint(0, 4));
            Shot(editor->GetSafeHwnd(), L"customize-image-editor.bmp");
            // Keep the dots undone: the image is the fill plus the first four dots.
            ::PostMessageW(editor->GetSafeHwnd(), WM_COMMAND, IDOK, 0);
            return true;
        })
        .Then("image on the bar", [&] {
            if (FindDialog(L"Button Editor") != nullptr)
                return false;
            // The bar as it paints itself, whatever the display shows of it.
            const testsupport::WindowProbe bar(standard->GetSafeHwnd());
            CRect rect = edited->GetRect();
            // Each pixel of the edited control is scanned, and the scan stops at the first one
            // within 8 of the ink colour.
            for (int y = rect.top; y < rect.bottom && !inkOnBar; ++y)
                for (int x = rect.left; x < rect.right && !inkOnBar; ++x)
                    inkOnBar = testsupport::Near(bar.Pixel(x, y), kInk, 8);
            return true;
        })
        .Then("options page", [&] {
            CPropertyPage* options = sheet->GetPage(2);
            if (!page(options))
                return false;
            toolbarHeightBefore = CRect([&] { CRect r; standard->GetWindowRect(&r); return r; }()).Height();
            ::SendMessageW(::GetDlgItem(options->GetSafeHwnd(), CTKPCustomizeOptionsPage::kIdLargeIcons), BM_CLICK, 0, 0);
            return true;
        })
        .Then("large icons at once", [&] {
            // Pumping lets the bars lay themselves out with the large icons before the height is
            // read.
            testsupport::PumpMessages();
            CRect rect;
            standard->GetWindowRect(&rect);
            toolbarHeightAfter = rect.Height();
            return toolbarHeightAfter > toolbarHeightBefore;
        })
        .Then("close", [&] {
            closeEnabled = ::IsWindowEnabled(::GetDlgItem(sheet->GetSafeHwnd(), IDCANCEL));
            Shot(sheet->GetSafeHwnd(), L"customize-options-large-icons.bmp");
            Shot(frameWindow, L"customize-frame-large-icons.bmp");
            ::SendMessageW(::GetDlgItem(sheet->GetSafeHwnd(), IDCANCEL), BM_CLICK, 0, 0);
            return true;
        });
    // The script starts before the command is posted, because once the command is dispatched the
    // sheet's modal loop runs inside PumpUntil and only the script can drive it.
    script.Start();
    ::PostMessageW(frameWindow, WM_COMMAND, CTKPCommandBars::kCustomizeCommand, 0);
    // Stops when the sheet has returned, or when the script has finished and no sheet is open, or
    // after 120 seconds.
    testsupport::PumpUntil([&] { return frame->sheetResult != -1 || script.Finished() && !CTKPCustomizeSheet::IsOpen(); },
                           120000);
    script.Stop();
    ASSERT_EQ("", script.TimedOut());
    EXPECT_EQ(IDCANCEL, frame->sheetResult);

    // What the user saw while the sheet was open.
    EXPECT_GE(commandRowHeight, 16);   // rows measured by the look, tall enough for an icon
    EXPECT_TRUE(closeEnabled);         // the context popup's command updates leave the sheet's buttons alone
    EXPECT_EQ(standardCount, standardAfterReset);
    EXPECT_FALSE(rescanAfterReset);
    EXPECT_NE(std::wstring::npos, refusedName.find(L"STANDARD"));
    EXPECT_EQ(3u, boxes.size());   // reset, refused name, deletion
    EXPECT_EQ(kInk, lineEnd);
    EXPECT_EQ(kInk, filled);
    EXPECT_EQ(16, undoneSteps);
    EXPECT_EQ(RGB(0, 0, 0), afterUndo);   // the first four dots stay
    EXPECT_TRUE(inkOnBar);
    EXPECT_GT(toolbarHeightAfter, toolbarHeightBefore);

    // Closed and opened again: the saved state brings every change back.
    const int editedId = edited->GetID();
    // The layout goes to the INI store and the options go to the profile, both under "Customized".
    bars->SaveBarLayout(L"Customized");
    {
        ProfileApp app;
        bars->SaveOptions(L"Customized");
    }
    ::DestroyWindow(frameWindow);
    testsupport::PumpMessages();

    // The new frame reads the same INI file, so it sees the layout the first frame saved.
    CustomizingFrame* again = MakeFrame(ini.Store());
    ASSERT_NE(nullptr, again);
    again->Bars()->LoadBarLayout(L"Customized", TRUE);
    {
        ProfileApp app;
        again->Bars()->LoadOptions(L"Customized");
    }
    testsupport::PumpMessages();
    CTKPCommandBar* restoredStandard = FindByTitle(again->Bars(), L"Standard");
    CTKPCommandBar* mine = FindByTitle(again->Bars(), L"Mine");
    EXPECT_TRUE(Has(restoredStandard, kRescanCommand));
    EXPECT_TRUE(Has(again->Bars()->GetMenuBar(), kCancelCommand));
    EXPECT_FALSE(Has(restoredStandard, static_cast<UINT>(movedId)));
    EXPECT_TRUE(Has(restoredStandard, static_cast<UINT>(copiedId)));
    ASSERT_NE(nullptr, mine);
    EXPECT_TRUE(Has(mine, static_cast<UINT>(movedId)));
    EXPECT_TRUE(Has(mine, static_cast<UINT>(copiedId)));
    EXPECT_EQ(nullptr, FindByTitle(again->Bars(), L"Doomed"));
    EXPECT_TRUE(again->Bars()->GetCommandBarsOptions()->bLargeIcons);
    CTKPControl* restoredEdited = restoredStandard != nullptr
        ? restoredStandard->GetControls()->FindControlById(editedId) : nullptr;
    ASSERT_NE(nullptr, restoredEdited);
    // A custom icon ID above zero shows that the painted image was saved with the control.
    ASSERT_GT(restoredEdited->GetCustomIconId(), 0);
    CTKPImageManagerIcon* icon = restoredEdited->GetImage(16);
    ASSERT_NE(nullptr, icon);
    // The restored icon is drawn on a white 16-by-16 canvas. Pixel (7, 0) must show the fill's
    // ink, and pixel (0, 4) must show the first dot, which outlived the undos.
    testsupport::DibCanvas canvas(16, 16, RGB(255, 255, 255));
    icon->Draw(&canvas.Dc(), CPoint(0, 0));
    EXPECT_TRUE(testsupport::Near(kInk, canvas.Pixel(7, 0), 8));
    EXPECT_TRUE(testsupport::Near(RGB(0, 0, 0), canvas.Pixel(0, 4), 8));
    {
        ProfileApp app;   // leave no large icons behind for the next run to find
        again->Bars()->GetCommandBarsOptions()->bLargeIcons = FALSE;
        again->Bars()->SaveOptions(L"Customized");
    }
    ::DestroyWindow(again->GetSafeHwnd());
    testsupport::PumpMessages();
}

// The user deletes, in the sheet, a visible toolbar that the program made as a temporary one:
// the bar is freed once, when its deletion is done, and the other bars stay.
TEST(CustomizeEndToEndTest, DeletingAVisibleTemporaryToolbarFreesItOnce)
{
    using GuardedToolBar = UnmappedOnDelete<CTKPToolBar>;
    // The guarded toolbar class is what lets IsDeleted report when the bar has been freed.
    GuardedToolBar::ReportUseAfterDelete();
    TempIni ini;
    CustomizingFrame* frame = MakeFrame(ini.Store());
    ASSERT_NE(nullptr, frame);
    HWND frameWindow = frame->GetSafeHwnd();
    CTKPCommandBars* bars = frame->Bars();
    // Built on the heap and handed to the bars through AddCommandBar.
    GuardedToolBar* doomed = new GuardedToolBar();
    doomed->SetTitle(L"Doomed");
    doomed->GetControls()->Add(tkpControlButton, kRescanCommand, L"Rescan");
    ASSERT_NE(nullptr, bars->AddCommandBar(doomed, tkpBarTop));
    // The bar is marked as not built in and as temporary, which is the kind of bar this test
    // deletes.
    doomed->SetBarID(7320);
    doomed->SetBuiltIn(FALSE);
    doomed->SetTemporary(TRUE);
    // Laid out and pumped so the bar is visible before the sheet opens.
    doomed->OnRecalcLayout();
    testsupport::PumpMessages();
    ASSERT_TRUE(doomed->IsVisible());
    const int countBefore = bars->GetCount();
    std::vector<std::wstring> boxes;

    CTKPCustomizeSheet* sheet = nullptr;
    CTKPCustomizeToolbarsPage* toolbars = nullptr;
    bool deleted = false;
    testsupport::ModalScript script(30, 200);
    script.OnAbort([&] {
        if (HWND box = FindMessageBox())
            ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        if (sheet != nullptr && sheet->GetSafeHwnd() != nullptr)
            ::PostMessageW(sheet->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
    });
    script
        .Then("sheet opens",
              [&] {
                  sheet = dynamic_cast<CTKPCustomizeSheet*>(bars->GetCustomizeSheet());
                  return sheet != nullptr && sheet->GetSafeHwnd() != nullptr && ::IsWindowVisible(sheet->GetSafeHwnd());
              })
        .Then("toolbars page",
              [&] {
                  toolbars = sheet->GetToolbarsPage();
                  sheet->SetActivePage(toolbars);
                  return toolbars->GetSafeHwnd() != nullptr && ::IsWindowVisible(toolbars->GetSafeHwnd());
              })
        .Then("delete the temporary toolbar",
              [&] {
                  auto& list = toolbars->GetList();
                  const int item = static_cast<int>(list.SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                                     reinterpret_cast<LPARAM>(L"Doomed")));
                  if (item < 0)
                      return false;
                  list.SetCurSel(item);
                  toolbars->SendMessage(WM_COMMAND, MAKEWPARAM(CTKPCustomizeToolbarsPage::kIdList, LBN_SELCHANGE),
                                        reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
                  ::PostMessageW(toolbars->GetSafeHwnd(), WM_COMMAND,
                                 MAKEWPARAM(CTKPCustomizeToolbarsPage::kIdDelete, BN_CLICKED), 0);
                  return true;
              })
        .Then("confirm the deletion", [&] { return AnswerMessageBox(boxes); })
        .Then("gone", [&] {
            // The step waits until the guarded bar reports that it was freed, then closes the
            // sheet.
            if (!GuardedToolBar::IsDeleted(doomed))
                return false;
            deleted = true;
            ::SendMessageW(::GetDlgItem(sheet->GetSafeHwnd(), IDCANCEL), BM_CLICK, 0, 0);
            return true;
        });
    script.Start();
    ::PostMessageW(frameWindow, WM_COMMAND, CTKPCommandBars::kCustomizeCommand, 0);
    testsupport::PumpUntil(
        [&] { return frame->sheetResult != -1 || script.Finished() && !CTKPCustomizeSheet::IsOpen(); }, 60000);
    script.Stop();
    ASSERT_EQ("", script.TimedOut());
    EXPECT_TRUE(deleted);
    EXPECT_EQ(countBefore - 1, bars->GetCount());
    // The freed bar is gone from the collection, while the frame's toolbar and menu bar remain.
    EXPECT_EQ(-1, bars->FindIndex(doomed));
    EXPECT_NE(-1, bars->FindIndex(frame->toolBar));
    EXPECT_NE(-1, bars->FindIndex(frame->menuBar));
    ::DestroyWindow(frameWindow);
    testsupport::PumpMessages();
}

} // namespace
