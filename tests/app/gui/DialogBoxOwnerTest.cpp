// A box that a dialog shows belongs to that dialog: the resize dialog's and the new-partition
// wizard's out-of-range boxes, raised on the workers that run them, as the user meets them in
// the main window. Once the box is closed, the main window stays disabled under the dialog, and
// the dialog is in front with the keyboard focus, so no second operation can be started under it.
#include <gtest/gtest.h>
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskviewPartGui.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessagePump.h"
#include "QuonrsIds.h"
#include "DiskCommandMasks.h"

#include <prsht.h>

namespace {

const wchar_t kDiskSet[] = L"disk number=1 type=basic capacity=100G\n"
                           L"partition start=1M size=20G fs=NTFS label=\"Data\" letter=D used=5G\n";

const UINT kMessageBoxText = 0xFFFF; // the text of a system message box
const int kNextButton = 0x3024; // a wizard's Next button
const wchar_t kOutOfRange[] = L"99999999"; // more than any disk here, in the shown unit or in bytes
const wchar_t kNoSize[] = L"0";

class DialogBoxOwnerTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMapOf(kDiskSet);
        // The boxes' and dialogs' owner, as in the program.
        m_app.m_pMainWnd = m_frame;
        ::SetForegroundWindow(m_frame->GetSafeHwnd());
        testsupport::PumpMessages();
    }

    // The out-of-range box the dialog raised, closed as the user closes it; then the dialog
    // must still be the window the user works in.
    void CloseTheBoxAndExpectTheDialogInFront(HWND dialog)
    {
        HWND box = WaitForWorkerDialog(dialog);
        ASSERT_NE(nullptr, box) << "no box";
        ASSERT_NE(nullptr, ::GetDlgItem(box, kMessageBoxText)) << "not a message box";
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(testsupport::PumpUntil([box] { return !::IsWindow(box); }, 3000));
        testsupport::PumpUntil([] { return false; }, 300); // what the box's end set off settles

        const HWND frame = m_frame->GetSafeHwnd();
        EXPECT_FALSE(::IsWindowEnabled(frame)) << "the main window takes clicks under the dialog";
        ASSERT_TRUE(::IsWindow(dialog));
        EXPECT_TRUE(::IsWindowEnabled(dialog));
        EXPECT_EQ(dialog, ::GetForegroundWindow());
        GUITHREADINFO info = {};
        info.cbSize = sizeof(info);
        ASSERT_TRUE(::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog, nullptr), &info));
        EXPECT_EQ(dialog, info.hwndActive);
        EXPECT_TRUE(info.hwndFocus != nullptr && ::IsChild(dialog, info.hwndFocus)) << "the dialog has no focus";
    }

    void CloseDialog(HWND dialog)
    {
        ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDCANCEL)));
        EXPECT_TRUE(testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }, 5000));
        EXPECT_TRUE(WaitIdle());
        EXPECT_TRUE(::IsWindowEnabled(m_frame->GetSafeHwnd()));
    }
};

} // namespace

TEST_F(DialogBoxOwnerTest, TheResizeDialogsOutOfRangeBoxLeavesTheDialogInFrontAndTheMainWindowDisabled)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    g_diskView->SelectEntry(IdOfReportRow(L"Data (D)"));
    m_frame->PostMessage(WM_COMMAND, ID_PARTITION_RESIZE);
    HWND resize = WaitForWorkerDialog();
    ASSERT_NE(nullptr, resize);
    ASSERT_NE(nullptr, ::GetDlgItem(resize, IDC_RESIZE_NEW_SIZE)) << "not the resize dialog";
    ::SetDlgItemTextW(resize, IDC_RESIZE_NEW_SIZE, kOutOfRange);
    ::PostMessageW(resize, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(resize, IDOK)));
    CloseTheBoxAndExpectTheDialogInFront(resize);
    CloseDialog(resize);
}

TEST_F(DialogBoxOwnerTest, TheWizardsOutOfRangeBoxLeavesTheWizardInFrontAndTheMainWindowDisabled)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    CDiskviewPartGui* room = nullptr;
    for (CDiskviewPartGui* space : Spaces())
        if (space->GetType() == hvdv::eBasicUnallocated)
            room = space;
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(MoveAndClickBlock(room));
    m_frame->PostMessage(WM_COMMAND, ID_NEW_PARTITION);
    HWND wizard = WaitForWorkerDialog();
    ASSERT_NE(nullptr, wizard);
    HWND sizePage = nullptr;
    for (int page = 0; page < 3 && sizePage == nullptr; ++page) {
        HWND current = PropSheet_GetCurrentPageHwnd(wizard);
        if (::GetDlgItem(current, IDC_PARTITION_SIZE) != nullptr)
            sizePage = current;
        else
            ::SendDlgItemMessageW(wizard, kNextButton, BM_CLICK, 0, 0);
        testsupport::PumpUntil([] { return false; }, 200);
    }
    ASSERT_NE(nullptr, sizePage) << "no size page";
    ::SetDlgItemTextW(sizePage, IDC_PARTITION_SIZE, kNoSize);
    ::PostMessageW(::GetDlgItem(wizard, kNextButton), BM_CLICK, 0, 0);
    CloseTheBoxAndExpectTheDialogInFront(wizard);
    EXPECT_EQ(sizePage, PropSheet_GetCurrentPageHwnd(wizard)) << "the wizard went past the size";
    CloseDialog(wizard);
}
