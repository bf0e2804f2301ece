// Removing one half of a mirror in the main window, as the user chooses the half: from a block's
// context menu after a selection made elsewhere (the report list, a disk's header and its
// properties), and on a mirror whose second disk is missing (the fixture
// dynamic-mirror-missing.txt). The copy that goes is the one clicked, the question names it, and
// the only copy that can still be read is never the one that goes.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "AppGuiScratch.h"
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewVolume.h"
#include "CReportView.h"
#include "DiskCommandMasks.h"
#include "DiskSetFixtures.h"
#include "InputMessages.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MapPopups.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "ModalScript.h"
#include "NEalControl.h"
#include "QuonrsIds.h"
#include "EngineCalls.h"
#include "WindowProbe.h"

namespace {

const DWORD kFlowTimeoutMs = 20000;

CPoint CentreOf(HWND window)
{
    CRect client;
    ::GetClientRect(window, &client);
    return client.CenterPoint();
}

struct TextSearch {
    const std::wstring& text;
    bool found;
};

// A named callback: a lambda does not convert to the 32-bit build's stdcall WNDENUMPROC.
BOOL CALLBACK FindText(HWND child, LPARAM param)
{
    auto* search = reinterpret_cast<TextSearch*>(param);
    search->found = search->found || testsupport::WindowTextOf(child) == search->text;
    return !search->found;
}

// Whether a child window of the dialog (its text, in a task dialog) reads exactly so.
bool HoldsText(HWND dialog, const std::wstring& text)
{
    TextSearch search = {text, false};
    ::EnumChildWindows(dialog, FindText, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool Greyed(HMENU menu, UINT id)
{
    const UINT state = ::GetMenuState(menu, id, MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & MF_GRAYED) != 0;
}

bool Offered(HMENU menu, UINT id)
{
    const UINT state = ::GetMenuState(menu, id, MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & MF_GRAYED) == 0;
}

class MirrorHalvesTest : public MainWindowFixture {
protected:
    // A right click on the window at the point, then the command picked from the menu it opens.
    std::string ChooseFromContextMenu(HWND window, CPoint point, UINT command)
    {
        testsupport::ModalScript script;
        script.OnAbort(CloseMapPopups);
        script.Then("the menu offers the command", [command] {
            HWND popup = nullptr;
            CTKPControl* control = MapPopupCommand(command, &popup);
            return control != nullptr && control->GetEnabled();
        });
        script.Then("the command is picked", [command] { return PickMapPopupCommand(command); });
        script.Start();
        PostPointAndClick(window, point, testsupport::MouseButton::Right);
        testsupport::PumpUntil([&script] { return script.Finished() && VisibleMapPopups().empty(); }, kFlowTimeoutMs);
        script.Stop();
        return script.TimedOut();
    }

    // Disk 3's header: its menu's Properties, and Escape in the dialog it opens.
    void HeaderPropertiesThenEscape(int disk)
    {
        HWND row = RowOfDisk(disk)->GetSafeHwnd();
        CRect client;
        ::GetClientRect(row, &client);
        const CPoint header(8, client.Height() / 2);
        testsupport::ModalScript script;
        script.OnAbort([] {
            CloseMapPopups();
            if (HWND dialog = FindProcessDialog())
                ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        bool escaped = false;
        script.Then("the header's menu offers Properties", [] {
            HWND popup = nullptr;
            return MapPopupCommand(ID_DYNAMIC_DISK_PROPERTIES, &popup) != nullptr;
        });
        script.Then("Properties is picked", [] { return PickMapPopupCommand(ID_DYNAMIC_DISK_PROPERTIES); });
        script.Then("the properties dialog shows and Escape closes it", [&escaped] {
            HWND dialog = FindProcessDialog();
            if (dialog == nullptr)
                return false;
            HWND focus = ::GetFocus();
            testsupport::PostKey(focus != nullptr && ::IsChild(dialog, focus) ? focus : dialog, VK_ESCAPE);
            escaped = true;
            return true;
        });
        script.Start();
        PostPointAndClick(row, header, testsupport::MouseButton::Right);
        testsupport::PumpUntil([&] { return script.Finished() && FindProcessDialog() == nullptr; }, kFlowTimeoutMs);
        script.Stop();
        ASSERT_EQ("", script.TimedOut());
        ASSERT_TRUE(escaped);
        ASSERT_TRUE(RowOfDisk(disk)->IsSelected()) << "the header's click selects the disk";
        testsupport::PumpMessages();
    }

    // Right click on the volume's block on the disk, Remove Mirror, OK: the copy there goes, the
    // volume stays on `kept`, and the question said so, with the warning about the disk that keeps
    // it when there is one.
    void RemoveMirrorFromTheBlock(const wchar_t* label, const wchar_t* name, int removed, int kept,
                                  const std::wstring& keptWarning = std::wstring())
    {
        testsupport::MessageBoxRecorder boxes(IDOK);
        NEalControl::ClearCallLog();
        CDiskviewVolume* block = VolumeOn(removed, label);
        ASSERT_NE(nullptr, block);
        ASSERT_EQ("", ChooseFromContextMenu(block->GetSafeHwnd(), CentreOf(block->GetSafeHwnd()), ID_MIRROR_REMOVE));
        ASSERT_TRUE(testsupport::PumpUntil([] { return testsupport::EngineCalls(L"RemoveMirrorFromVolume") > 0; },
                                           kFlowTimeoutMs));
        ASSERT_TRUE(WaitIdle());
        ASSERT_TRUE(testsupport::PumpUntil(
            [&] { return VolumeOn(removed, label) == nullptr && VolumeOn(kept, label) != nullptr; }, kFlowTimeoutMs))
            << "the copy on Disk " << removed << " is still there, or the one on Disk " << kept << " is gone";
        EXPECT_EQ(hvdv::eVolumePart, VolumeOn(kept, label)->GetType());
        const std::vector<std::wstring> texts = boxes.Texts();
        ASSERT_EQ(1u, texts.size());
        EXPECT_EQ(std::wstring(L"The copy of ") + name + L" on Disk " + std::to_wstring(removed)
                      + L" will be deleted; the volume stays on Disk " + std::to_wstring(kept) + L" without a mirror."
                      + (keptWarning.empty() ? L"" : L" " + keptWarning) + L"\n\nDo you want to remove the mirror?",
                  texts[0]);
    }

    // The mirror V: over Disks 1 and 2, Disk 2 lost: what each half offers and does.
    void KeepsItsReadableCopy()
    {
        CAppOperationDialogs dialogs;
        hvdv::CDiskMapDialogs::Scoped scope(dialogs);
        CDiskviewVolume* healthy = VolumeOn(1, L"Data");
        CDiskviewVolume* lost = VolumeOn(2, L"Data");
        ASSERT_NE(nullptr, healthy);
        ASSERT_NE(nullptr, lost);
        // After a command the halves are looked up again: a rebuild may have replaced their blocks.

        // What each half offers: no break on either; remove and delete on both.
        for (CDiskviewVolume* half : {healthy, lost}) {
            SCOPED_TRACE(half == healthy ? "the half on Disk 1" : "the half on Disk 2");
            ClickBlock(half);
            ASSERT_TRUE(half->IsSelected());
            testsupport::PumpMessages();
            const std::vector<UINT> links = LinkIds(m_frame->CommandGroup());
            EXPECT_FALSE(Holds(links, IDS_LINK_BREAK_MIRROR));
            EXPECT_TRUE(Holds(links, IDS_LINK_REMOVE_MIRROR));
            HMENU menu = g_diskView->LoadContextMenu();
            ASSERT_NE(nullptr, menu);
            EXPECT_TRUE(Greyed(::GetSubMenu(menu, 0), ID_MIRROR_BREAK));
            EXPECT_TRUE(Offered(::GetSubMenu(menu, 0), ID_MIRROR_REMOVE));
            EXPECT_TRUE(Offered(::GetSubMenu(menu, 0), ID_MIRROR_DELETE));
            ::DestroyMenu(menu);
        }

        // The only readable copy stays: a box says why, the engine is not asked.
        {
            testsupport::MessageBoxRecorder boxes(IDOK);
            NEalControl::ClearCallLog();
            ClickBlock(healthy);
            m_frame->PostMessage(WM_COMMAND, ID_MIRROR_REMOVE);
            ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs));
            ASSERT_TRUE(WaitIdle());
            const std::vector<std::wstring> texts = boxes.Texts();
            ASSERT_EQ(1u, texts.size());
            EXPECT_EQ(L"The copy of Data (V) on Disk 1 is the only one that can still be read: the other half of "
                      L"the mirror, on Disk 2, is missing or has failed. Removing this copy would lose the "
                      L"volume's data.\n\nTo keep the volume, remove the mirror on the missing or failed disk "
                      L"instead.",
                      texts[0]);
            EXPECT_EQ(static_cast<UINT>(MB_OK), boxes.Types()[0] & MB_TYPEMASK);
            EXPECT_EQ(0, testsupport::EngineCalls(L"RemoveMirrorFromVolume"));
            ASSERT_NE(nullptr, VolumeOn(1, L"Data"));
            EXPECT_EQ(hvdv::eMirroredVolume, VolumeOn(1, L"Data")->GetType()) << "the mirror did not stay";
            EXPECT_NE(nullptr, VolumeOn(2, L"Data"));
        }

        // Deleting the lost half says that the readable copy on Disk 1 goes with it; Cancel keeps it.
        {
            testsupport::MessageBoxRecorder boxes(IDCANCEL);
            NEalControl::ClearCallLog();
            ASSERT_NE(nullptr, VolumeOn(2, L"Data"));
            ClickBlock(VolumeOn(2, L"Data"));
            m_frame->PostMessage(WM_COMMAND, ID_MIRROR_DELETE);
            ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs));
            ASSERT_TRUE(WaitIdle());
            const std::vector<std::wstring> texts = boxes.Texts();
            ASSERT_EQ(1u, texts.size());
            EXPECT_EQ(0u,
                      texts[0].find(L"This copy of Data (V) is on a disk that is missing or has failed, but "
                                    L"deleting it deletes the whole volume: the readable copy on Disk 1 is "
                                    L"lost too.\n\n"))
                << testing::PrintToString(texts[0]);
            EXPECT_EQ(0, testsupport::EngineCalls(L"DeleteVolume"));
            EXPECT_NE(nullptr, VolumeOn(1, L"Data"));
        }

        // The lost half goes; the volume stays on Disk 1 as a simple volume, healthy, still V:.
        {
            testsupport::MessageBoxRecorder boxes(IDOK);
            NEalControl::ClearCallLog();
            ASSERT_NE(nullptr, VolumeOn(2, L"Data"));
            ClickBlock(VolumeOn(2, L"Data"));
            m_frame->PostMessage(WM_COMMAND, ID_MIRROR_REMOVE);
            ASSERT_TRUE(testsupport::PumpUntil([] { return testsupport::EngineCalls(L"RemoveMirrorFromVolume") > 0; },
                                               kFlowTimeoutMs));
            ASSERT_TRUE(WaitIdle());
            ASSERT_TRUE(testsupport::PumpUntil([] { return VolumeOn(2, L"Data") == nullptr; }, kFlowTimeoutMs));
            CDiskviewVolume* kept = VolumeOn(1, L"Data");
            ASSERT_NE(nullptr, kept);
            EXPECT_EQ(hvdv::eVolumePart, kept->GetType());
            EXPECT_EQ(L'V', kept->GetDriveLetter());
            EXPECT_EQ(hvdv::eStateHealthy, kept->GetState());
            const std::vector<std::wstring> texts = boxes.Texts();
            ASSERT_EQ(1u, texts.size());
            EXPECT_EQ(L"The copy of Data (V) on Disk 2 will be deleted; the volume stays on Disk 1 without a "
                      L"mirror.\n\nDo you want to remove the mirror?",
                      texts[0]);
        }
    }
};

} // namespace

// The list selects the mirror (its first part, on Disk 2); Disk 3's header and its properties
// select the disk; then Remove Mirror from the block on Disk 3 takes the copy on Disk 3.
TEST_F(MirrorHalvesTest, RemoveMirrorFromABlocksMenuAfterTheHeadersPropertiesTakesTheClickedCopy)
{
    LoadMapOf(NEalControl::DefaultDiskSet().c_str());
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    ASSERT_NE(nullptr, VolumeOn(2, L"Mirror"));
    ASSERT_NE(nullptr, VolumeOn(3, L"Mirror"));
    ClickReportRow(L"Mirror (M)");
    ASSERT_TRUE(VolumeOn(2, L"Mirror")->IsSelected());
    HeaderPropertiesThenEscape(3);
    RemoveMirrorFromTheBlock(L"Mirror", L"Mirror (M)", 3, 2);
}

// After the list's selection, a right click on either half and Remove Mirror take that half.
// Removing the copy on Disk 2 leaves the volume on Disk 3 alone, whose S.M.A.R.T. data predict
// its failure: the question says so.
TEST_F(MirrorHalvesTest, RemoveMirrorFromEitherHalfAfterAListSelectionTakesThatHalf)
{
    const struct {
        int removed, kept;
        const wchar_t* warning;
    } halves[] = {{2, 3, L"Warning: the S.M.A.R.T. data of Disk 3 predict its failure."}, {3, 2, L""}};
    for (const auto& half : halves) {
        SCOPED_TRACE(half.removed);
        LoadMapOf(NEalControl::DefaultDiskSet().c_str());
        CAppOperationDialogs dialogs;
        hvdv::CDiskMapDialogs::Scoped scope(dialogs);
        ClickReportRow(L"Mirror (M)");
        RemoveMirrorFromTheBlock(L"Mirror", L"Mirror (M)", half.removed, half.kept, half.warning);
    }
}

// Disk 2 holds the second half of the mirror V: and is missing (the workstation of the fixture)
// or has failed. Its half of the mirror can be removed, and the volume stays on Disk 1,
// readable, with its letter; the half on Disk 1, the only readable copy, is refused with a box
// that says why; the lost half's delete says that the readable copy goes too; no menu or link
// offers to break the mirror.
TEST_F(MirrorHalvesTest, AMirrorThatLostItsDiskKeepsItsReadableCopy)
{
    const std::wstring missing = testsupport::DiskSetFixtureText(L"dynamic-mirror-missing.txt");
    ASSERT_FALSE(missing.empty());
    const std::wstring failed = L"volume id=data type=mirrored fs=NTFS label=Data letter=V used=212G\n"
                                L"disk number=1 type=dynamic capacity=1000204886016\n"
                                L"part volume=data start=1M size=400G\n"
                                L"disk number=2 type=dynamic capacity=1000204886016 state=3\n"
                                L"part volume=data start=1M size=400G\n";
    const struct {
        const char* name;
        const std::wstring& diskSet;
    } cases[] = {{"Disk 2 is missing", missing}, {"Disk 2 has failed", failed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadMapOf(c.diskSet.c_str());
        KeepsItsReadableCopy();
    }
}

// The report list's row names the whole mirror, not a half: Remove Mirror lets the user pick the
// copy by its disk. The choice names both disks and how each stands (Disk 3's S.M.A.R.T. data
// predict its failure), its buttons name the disks, the copy on the failing disk is the default
// and a warning stands where the answer keeps the copy on it. Cancel, Escape and the close box
// remove nothing; Enter takes the default; Tab then Enter, a click and the access key take the
// copy their button names. No message box is shown.
TEST_F(MirrorHalvesTest, RemoveMirrorFromTheVolumesListRowRemovesTheCopyWhoseDiskTheUserPicks)
{
    const std::wstring choice
        = L"Mirror (M) has a copy on Disk 2 (healthy) and a copy on Disk 3 (S.M.A.R.T. data predict failure). "
          L"Which copy do you want to remove?\n\n"
          L"Remove the copy on Disk 3: the volume stays on Disk 2 without a mirror.\n"
          L"Remove the copy on Disk 2: the volume stays on Disk 3 without a mirror. Warning: the S.M.A.R.T. "
          L"data of Disk 3 predict its failure.\n"
          L"Cancel keeps both copies.";
    const int kDisk3Button = 1001, kDisk2Button = 1002; // COperationDialogs::kRemoveFirstCopy, kRemoveSecondCopy
    // The window of the dialog's thread that has the focus (keys go there, as the user's would).
    const auto focusOf = [](HWND dialog) {
        GUITHREADINFO info = {};
        info.cbSize = sizeof(info);
        const DWORD thread = ::GetWindowThreadProcessId(dialog, nullptr);
        return ::GetGUIThreadInfo(thread, &info) && info.hwndFocus != nullptr ? info.hwndFocus : dialog;
    };
    const struct {
        const char* name;
        std::function<void(HWND)> answer;
        int removed; // 0: none
        int kept;
    } answers[] = {
        {"Cancel", [](HWND dialog) { PressDialogButton(dialog, IDCANCEL); }, 0, 0},
        {"Escape", [&](HWND dialog) { testsupport::PostKey(focusOf(dialog), VK_ESCAPE); }, 0, 0},
        {"the close box", [](HWND dialog) { ::PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }, 0, 0},
        {"Enter takes the default: the copy on the failing disk",
         [&](HWND dialog) { testsupport::PostKey(focusOf(dialog), VK_RETURN); }, 3, 2},
        {"Tab to the other button, then Enter",
         [&](HWND dialog) {
             testsupport::PostKey(focusOf(dialog), VK_TAB);
             ASSERT_TRUE(testsupport::PumpUntil([&] { return focusOf(dialog) == ::GetDlgItem(dialog, kDisk2Button); },
                                                kFlowTimeoutMs));
             testsupport::PostKey(focusOf(dialog), VK_RETURN);
         },
         2, 3},
        {"a click on the Disk 2 button", [&](HWND dialog) { PressDialogButton(dialog, kDisk2Button); }, 2, 3},
        {"the access key 2", [&](HWND dialog) { ::PostMessageW(focusOf(dialog), WM_CHAR, L'2', 0); }, 2, 3},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.name);
        LoadMapOf(NEalControl::DefaultDiskSet().c_str());
        CAppOperationDialogs dialogs;
        hvdv::CDiskMapDialogs::Scoped scope(dialogs);
        ClickReportRow(L"Mirror (M)");
        testsupport::MessageBoxRecorder boxes(IDOK);
        NEalControl::ClearCallLog();
        m_frame->PostMessage(WM_COMMAND, ID_MIRROR_REMOVE);
        HWND dialog = WaitForWorkerDialog();
        ASSERT_NE(nullptr, dialog) << "no choice of the copy";
        EXPECT_EQ(L"Remove the copy on Disk &3", testsupport::WindowTextOf(::GetDlgItem(dialog, kDisk3Button)));
        EXPECT_EQ(L"Remove the copy on Disk &2", testsupport::WindowTextOf(::GetDlgItem(dialog, kDisk2Button)));
        EXPECT_NE(nullptr, ::GetDlgItem(dialog, IDCANCEL));
        EXPECT_TRUE(HoldsText(dialog, choice)) << "the choice does not say what each button does";
        EXPECT_EQ(::GetDlgItem(dialog, kDisk3Button), focusOf(dialog)) << "the default is not the failing disk's copy";
        a.answer(dialog);
        ASSERT_TRUE(testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }, kFlowTimeoutMs));
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(0u, boxes.Count());
        if (a.removed == 0) {
            EXPECT_EQ(0, testsupport::EngineCalls(L"RemoveMirrorFromVolume"));
            ASSERT_NE(nullptr, VolumeOn(2, L"Mirror"));
            EXPECT_EQ(hvdv::eMirroredVolume, VolumeOn(2, L"Mirror")->GetType());
            EXPECT_NE(nullptr, VolumeOn(3, L"Mirror"));
            continue;
        }
        EXPECT_EQ(1, testsupport::EngineCalls(L"RemoveMirrorFromVolume"));
        ASSERT_TRUE(testsupport::PumpUntil(
            [&] { return VolumeOn(a.removed, L"Mirror") == nullptr && VolumeOn(a.kept, L"Mirror") != nullptr; },
            kFlowTimeoutMs))
            << "the copy on Disk " << a.removed << " is still there, or the one on Disk " << a.kept << " is gone";
        EXPECT_EQ(hvdv::eVolumePart, VolumeOn(a.kept, L"Mirror")->GetType());
    }

    // A click on a half after the list row names that half again: no choice is asked.
    LoadMapOf(NEalControl::DefaultDiskSet().c_str());
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    ClickReportRow(L"Mirror (M)");
    testsupport::PostClick(VolumeOn(2, L"Mirror")->GetSafeHwnd(), CentreOf(VolumeOn(2, L"Mirror")->GetSafeHwnd()));
    testsupport::PumpMessages();
    testsupport::MessageBoxRecorder boxes(IDCANCEL);
    m_frame->PostMessage(WM_COMMAND, ID_MIRROR_REMOVE);
    ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs));
    ASSERT_TRUE(WaitIdle());
    const std::vector<std::wstring> texts = boxes.Texts();
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(L"The copy of Mirror (M) on Disk 2 will be deleted; the volume stays on Disk 3 without a mirror. "
              L"Warning: the S.M.A.R.T. data of Disk 3 predict its failure.\n\n"
              L"Do you want to remove the mirror?",
              texts[0]);
}

// From the list row of a mirror whose second disk is missing, Remove Mirror takes the copy that
// cannot be read, the only one that may go, and keeps the readable one on Disk 1.
TEST_F(MirrorHalvesTest, RemoveMirrorFromTheListRowOfAMirrorThatLostADiskTakesTheLostCopy)
{
    const std::wstring missing = testsupport::DiskSetFixtureText(L"dynamic-mirror-missing.txt");
    ASSERT_FALSE(missing.empty());
    LoadMapOf(missing.c_str());
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    ClickReportRow(L"Data (V)");
    testsupport::MessageBoxRecorder boxes(IDOK);
    NEalControl::ClearCallLog();
    m_frame->PostMessage(WM_COMMAND, ID_MIRROR_REMOVE);
    ASSERT_TRUE(
        testsupport::PumpUntil([] { return testsupport::EngineCalls(L"RemoveMirrorFromVolume") > 0; }, kFlowTimeoutMs));
    ASSERT_TRUE(WaitIdle());
    ASSERT_TRUE(testsupport::PumpUntil([] { return VolumeOn(2, L"Data") == nullptr; }, kFlowTimeoutMs));
    CDiskviewVolume* kept = VolumeOn(1, L"Data");
    ASSERT_NE(nullptr, kept);
    EXPECT_EQ(hvdv::eStateHealthy, kept->GetState());
    const std::vector<std::wstring> texts = boxes.Texts();
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(L"The copy of Data (V) on Disk 2 will be deleted; the volume stays on Disk 1 without a mirror.\n\n"
              L"Do you want to remove the mirror?",
              texts[0]);
}
