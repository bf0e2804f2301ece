// Wiping a whole dynamic disk of the built-in set in the main window, where volumes reach other
// disks: Disk 3 holds the second parts of Archive (S, spanned) and Mirror (M), whose first parts
// lie on Disk 2, and Scratch (T) alone. Before anything starts the question says what becomes of
// each, and where what is kept lies on a disk predicting its failure (Disk 3); the wipe takes
// Disk 3's parts only. While the wipe runs, the mirror takes no command from its half on Disk 2.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "AppGuiScratch.h"
#include "AskingScourSettings.h"
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewVolume.h"
#include "CScourSettings.h"
#include "DiskCommandMasks.h"
#include "HeldStep.h"
#include "InputMessages.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "SilentScourSettings.h"
#include "NEalControl.h"
#include "QuonrsIds.h"
#include "EngineCalls.h"
#include "ScreenCapture.h"
#include "WindowProbe.h"

namespace {

const DWORD kFlowTimeoutMs = 20000;
const POINT kDriveHeader = {40, 40};
const __int64 kDisk3Capacity = 2000398934016LL;

class DiskWipeReachTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The built-in set afresh, whatever an earlier test did to it.
        LoadMapOf(NEalControl::DefaultDiskSet().c_str());
        NEalControl::SetStepDelay(0);
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        NEalControl::Reset();
    }

    // Selects Disk 3 by its header and chooses Wipe Disk from the menu bar.
    void WipeDisk3() { WipeDisk(3); }
    void WipeDisk(int number)
    {
        CDiskViewDrive* row = RowOfDisk(number);
        ASSERT_NE(nullptr, row);
        MoveAndClick(row->GetSafeHwnd(), CPoint(kDriveHeader));
        ASSERT_TRUE(testsupport::PumpUntil([row] { return row->IsSelected(); }));
        m_frame->PostMessage(WM_COMMAND, ID_DYNAMIC_DISK_WIPE);
    }

    // What wiping Disk 3 destroys, and what it leaves readable on Disk 2.
    std::wstring Loss()
    {
        // The disk by its number and its model: the number alone may have passed to another disk.
        return L"All data on Disk 3, ST2000DM001-1CH164 ("
            + std::wstring(static_cast<LPCWSTR>(m_shell.SizeText(kDisk3Capacity)))
            + L") is overwritten: every partition and volume on it is lost and cannot be recovered.\n\n"
              L"Archive (S) on Disks 2 and 3 loses all its data.\n"
              L"Mirror (M) stays readable on Disk 2 without its mirror.\n"
              L"Scratch (T) is lost.";
    }
    std::wstring Question() { return Loss() + L"\n\nDo you want to wipe it?"; }
};

} // namespace

TEST_F(DiskWipeReachTest, WipingDisk3NamesWhatItReachesAndKeepsTheMirrorReadableOnDisk2)
{
    struct Case {
        const char* name;
        int answer;
    };
    const Case cases[] = {{"Cancel wipes nothing", IDCANCEL}, {"OK wipes Disk 3 only", IDOK}};
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    SilentScourSettings settings(0); // one pass of zeros: the question before the wipe is the only one
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::MessageBoxRecorder boxes(c.answer);
        NEalControl::ClearCallLog();
        WipeDisk3();
        ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs));
        ASSERT_TRUE(WaitIdle());
        const std::vector<testsupport::RecordedBox> asked = boxes.Boxes();
        ASSERT_EQ(1u, asked.size());
        EXPECT_EQ(Question(), asked[0].text);
        EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONEXCLAMATION), asked[0].type & (MB_TYPEMASK | MB_ICONMASK));
        if (c.answer == IDCANCEL) {
            EXPECT_EQ(0, testsupport::EngineCalls(L"ScourDisk"));
            ASSERT_NE(nullptr, VolumeOn(3, L"Mirror"));
            EXPECT_EQ(hvdv::eMirroredVolume, VolumeOn(2, L"Mirror")->GetType());
            continue;
        }
        EXPECT_EQ(1, testsupport::EngineCalls(L"ScourDisk"));
        ASSERT_TRUE(testsupport::PumpUntil([] { return VolumeOn(3, L"Mirror") == nullptr; }, kFlowTimeoutMs));
        EXPECT_EQ(hvdv::RowKind::Raw, RowOfDisk(3)->RowKindOf());
        // The mirror's copy on Disk 2 is a volume of its own, readable, with its letter.
        CDiskviewVolume* mirror = VolumeOn(2, L"Mirror");
        ASSERT_NE(nullptr, mirror);
        EXPECT_EQ(hvdv::eVolumePart, mirror->GetType());
        EXPECT_EQ(hvdv::eStateHealthy, mirror->GetState());
        EXPECT_EQ(L'M', mirror->GetDriveLetter());
        EXPECT_EQ(CString(L"NTFS"), mirror->FileSystemName());
        // The archive's part on Disk 2 stays, failed, until the user deletes it.
        CDiskviewVolume* archive = VolumeOn(2, L"Archive");
        ASSERT_NE(nullptr, archive);
        EXPECT_EQ(hvdv::eStateFailed, archive->GetState());
    }
}

TEST_F(DiskWipeReachTest, RemoveMirrorOnDisk2IsRefusedWhileDisk3IsWiped)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    SilentScourSettings settings(0); // one pass of zeros: the question before the wipe is the only one
    testsupport::MessageBoxRecorder boxes(IDOK);
    HeldStep wipe(L"ScourDisk", 0, 20000);
    WipeDisk3();
    ASSERT_TRUE(wipe.WaitHeld(kFlowTimeoutMs));
    CDiskviewVolume* half = VolumeOn(2, L"Mirror");
    ASSERT_NE(nullptr, half);
    ASSERT_TRUE(MoveAndClickBlock(half));
    testsupport::PumpMessages();
    boxes.Clear();
    NEalControl::ClearCallLog();

    // Nothing offers it: not the map, not the side panel, and the menu command does nothing.
    EXPECT_FALSE(g_diskView->IsCommandEnabled(hvdv::mask::RemoveMirror));
    EXPECT_FALSE(g_diskView->IsCommandEnabled(hvdv::mask::Delete));
    EXPECT_FALSE(Holds(LinkIds(m_frame->CommandGroup()), IDS_LINK_REMOVE_MIRROR));
    m_frame->SendMessage(WM_COMMAND, ID_MIRROR_REMOVE);
    testsupport::PumpMessages();
    EXPECT_EQ(0u, boxes.Count());

    // A command already on its way to the rows is refused with the reason.
    g_diskView->RemoveMirrorFromVolume();
    ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs));
    ASSERT_TRUE(testsupport::PumpUntil([] { return !RowOfDisk(2)->IsThreadActive(); }, kFlowTimeoutMs));
    const std::vector<testsupport::RecordedBox> told = boxes.Boxes();
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(L"Mirror (M) has a part on Disk 3, which is busy with an operation on the whole disk. Try again "
              L"when it has finished.",
              told[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_OK), told[0].type & MB_TYPEMASK);
    EXPECT_EQ(0, testsupport::EngineCalls(L"RemoveMirrorFromVolume"));

    wipe.Release();
    ASSERT_TRUE(WaitIdle());
    // The wipe took Disk 3's half only: the copy the user meant to remove is the one left.
    ASSERT_TRUE(testsupport::PumpUntil([] { return VolumeOn(3, L"Mirror") == nullptr; }, kFlowTimeoutMs));
    ASSERT_NE(nullptr, VolumeOn(2, L"Mirror"));
    EXPECT_EQ(hvdv::eVolumePart, VolumeOn(2, L"Mirror")->GetType());
}

// Wiping Disk 2 leaves Mirror (M) on Disk 3 alone, whose S.M.A.R.T. data predict its failure: the
// question says so. Cancel wipes nothing.
TEST_F(DiskWipeReachTest, WipingDisk2SaysTheMirrorIsKeptOnADiskPredictingItsFailure)
{
    const __int64 kDisk2Capacity = 1000204886016LL;
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    SilentScourSettings settings(0);
    testsupport::MessageBoxRecorder boxes(IDCANCEL);
    NEalControl::ClearCallLog();
    WipeDisk(2);
    ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs));
    ASSERT_TRUE(WaitIdle());
    const std::vector<testsupport::RecordedBox> asked = boxes.Boxes();
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(L"All data on Disk 2, WDC WD10EZEX-08WN4A0 ("
                  + std::wstring(static_cast<LPCWSTR>(m_shell.SizeText(kDisk2Capacity)))
                  + L") is overwritten: every partition and volume on it is lost and cannot be recovered.\n\n"
                    L"Archive (S) on Disks 2 and 3 loses all its data.\n"
                    L"Mirror (M) stays readable on Disk 3 without its mirror. Warning: the S.M.A.R.T. data of "
                    L"Disk 3 predict its failure.\n\n"
                    L"Do you want to wipe it?",
              asked[0].text);
    EXPECT_EQ(0, testsupport::EngineCalls(L"ScourDisk"));
    EXPECT_EQ(hvdv::eMirroredVolume, VolumeOn(2, L"Mirror")->GetType());
}

// With the wipe-method dialog shown, it is the one question: its warning names every volume the
// wipe destroys, those on Disk 3 alone too, and what the others keep, each line of it visible
// above the check box and the buttons. Cancel wipes nothing.
TEST_F(DiskWipeReachTest, TheMethodDialogIsTheOneQuestionAndShowsEveryVolumeItDestroys)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    AskingScourSettings settings;
    testsupport::MessageBoxRecorder boxes(IDOK);
    NEalControl::ClearCallLog();
    WipeDisk3();
    HWND dialog = WaitForWorkerDialog();
    ASSERT_NE(nullptr, dialog);
    ASSERT_NE(nullptr, ::GetDlgItem(dialog, IDC_WIPE_METHOD)) << "not the wipe-method dialog";
    EXPECT_EQ(0u, boxes.Count()) << testing::PrintToString(boxes.Texts());
    HWND warning = ::GetDlgItem(dialog, IDC_NOTE);
    ASSERT_NE(nullptr, warning);
    EXPECT_EQ(Loss(), testsupport::WindowTextOf(warning));
    RECT shown{};
    ::GetClientRect(warning, &shown);
    EXPECT_GE(shown.bottom, testsupport::TextHeightIn(warning, testsupport::WindowTextOf(warning)));
    RECT client{};
    ::GetClientRect(dialog, &client);
    RECT place{};
    ::GetWindowRect(warning, &place);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    EXPECT_TRUE(place.left >= 0 && place.top >= 0 && place.right <= client.right && place.bottom <= client.bottom);
    for (int below : {IDC_DONT_ASK_AGAIN, IDOK, IDCANCEL}) {
        RECT control{};
        ::GetWindowRect(::GetDlgItem(dialog, below), &control);
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&control), 2);
        EXPECT_LE(place.bottom, control.top) << below;
        EXPECT_LE(control.bottom, client.bottom) << below;
    }
    testsupport::ScreenGrab(dialog).SaveIfAsked(L"wipe-disk3-method-dialog");
    PressDialogButton(dialog, IDCANCEL);
    ASSERT_TRUE(testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }, kFlowTimeoutMs));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(0u, boxes.Count()) << testing::PrintToString(boxes.Texts());
    EXPECT_EQ(0, testsupport::EngineCalls(L"ScourDisk"));
    ASSERT_NE(nullptr, VolumeOn(3, L"Scratch"));
    EXPECT_EQ(hvdv::eMirroredVolume, VolumeOn(3, L"Mirror")->GetType());
}
