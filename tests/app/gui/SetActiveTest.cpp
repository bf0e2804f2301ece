// Set Active in the main window on a disk whose active partition holds the boot files ("System
// Reserved"): moving the mark onto a partition without boot files asks once, naming both, and
// only OK moves it; onto a partition with boot files it moves at once; on the partition that is
// active already the command is not offered.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewPartition.h"
#include "DiskCommandMasks.h"
#include "DiskSetFixtures.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "NEalControl.h"
#include "QuonrsIds.h"
#include "EngineCalls.h"

namespace {

// Upper bound, in milliseconds, on how long each Set Active case waits for either a message box or
// the engine's call after the command is posted.
const DWORD kFlowTimeoutMs = 20000;

// "System Reserved" holds the boot files and is active; Windows and Data hold none; Rescue
// holds boot files of its own.
std::wstring BootDiskSet()
{
    // System Reserved and Rescue get a quoted boot-files folder as their unique value; Windows and
    // Data get none. Each start follows the end of the partition before it: 1M + 100M = 101M, 101M
    // + 60G (61440M) = 61541M, and 61541M + 40G (40960M) = 102501M.
    return L"disk number=1 type=basic capacity=200G\n"
           L"partition start=1M size=100M fs=NTFS label=\"System Reserved\" used=31M active=1 unique="
        + testsupport::QuotedValue(testsupport::BootFilesFolder(L"setactive-reserved"))
        + L"\n"
          L"partition start=101M size=60G fs=NTFS label=Windows letter=C used=30G system=1\n"
          L"partition start=61541M size=40G fs=NTFS label=Data letter=D used=1G\n"
          L"partition start=102501M size=10G fs=NTFS label=Rescue letter=R used=2G unique="
        + testsupport::QuotedValue(testsupport::BootFilesFolder(L"setactive-rescue")) + L"\n";
}

// Looks only in the map's first row, since the set has one disk. Blocks with no label are skipped,
// and the result is null when the map, the row or a matching label is missing.
CDiskviewPartition* Partition(const wchar_t* label)
{
    CDiskViewDrive* row = g_diskView != nullptr && g_diskView->RowCount() > 0 ? g_diskView->Row(0) : nullptr;
    for (int flat = 0; row != nullptr && flat < row->FlatSpaceCount(); ++flat)
        if (auto* part = dynamic_cast<CDiskviewPartition*>(row->SpaceAt(flat)))
            if (part->GetVolumeLabel() != nullptr && std::wstring(part->GetVolumeLabel()) == label)
                return part;
    return nullptr;
}

class SetActiveTest : public MainWindowFixture {
protected:
    // The base SetUp runs first, so the main window exists before the disk set is loaded into it.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        m_diskSet = BootDiskSet();
        LoadMapOf(m_diskSet.c_str());
    }
    // Kept so that each case of a table can reload the same set and start again with System
    // Reserved active.
    std::wstring m_diskSet;
};

} // namespace

TEST_F(SetActiveTest, TheActivePartitionOffersNoSetActive)
{
    CDiskviewPartition* reserved = Partition(L"System Reserved");
    ASSERT_NE(nullptr, reserved);
    ASSERT_TRUE(reserved->IsMarkedAsActivePartition());
    ClickBlock(reserved);
    ASSERT_TRUE(reserved->IsSelected());
    testsupport::PumpMessages();
    // The command is checked three ways: the map's command mask, the side panel's links and the
    // context menu.
    EXPECT_FALSE(g_diskView->IsCommandEnabled(hvdv::mask::SetActive));
    EXPECT_FALSE(Holds(LinkIds(m_frame->CommandGroup()), IDS_LINK_SET_ACTIVE));
    HMENU menu = g_diskView->LoadContextMenu();
    ASSERT_NE(nullptr, menu);
    const UINT state = ::GetMenuState(::GetSubMenu(menu, 0), ID_PARTITION_SET_ACTIVE, MF_BYCOMMAND);
    ::DestroyMenu(menu);
    // GetMenuState returns -1 when the item is absent, so this proves the item exists before its
    // grayed bit is read.
    ASSERT_NE(static_cast<UINT>(-1), state);
    EXPECT_NE(0u, state & MF_GRAYED);
    // Beside it, a partition that is not active offers it.
    ClickBlock(Partition(L"Data"));
    EXPECT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::SetActive));
}

TEST_F(SetActiveTest, MovingTheMarkOffTheBootFilesAsksOnceNamingBoth)
{
    const struct Case {
        const char* name;
        const wchar_t* chosen;
        int answer;
        const wchar_t* question; // null: nothing is asked
        bool moved;
    } cases[] = {
        {"C: declined", L"Windows", IDCANCEL,
         L"The computer starts from System Reserved. Windows (C) holds no boot files: once it is marked active "
         L"instead, the computer may not start any more.\n\nDo you want to mark Windows (C) active?",
         false},
        {"C: confirmed", L"Windows", IDOK,
         L"The computer starts from System Reserved. Windows (C) holds no boot files: once it is marked active "
         L"instead, the computer may not start any more.\n\nDo you want to mark Windows (C) active?",
         true},
        {"D: confirmed", L"Data", IDOK,
         L"The computer starts from System Reserved. Data (D) holds no boot files: once it is marked active "
         L"instead, the computer may not start any more.\n\nDo you want to mark Data (D) active?",
         true},
        {"a partition with boot files", L"Rescue", IDCANCEL, nullptr, true},
    };
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reloaded for each case, because an earlier confirmed case has moved the active mark away
        // from System Reserved.
        LoadMapOf(m_diskSet.c_str());
        // Every message box shown during this case is answered with the case's answer, and its
        // text is recorded.
        testsupport::MessageBoxRecorder boxes(c.answer);
        // Cleared so that the SetPartitionActive count checked at the end reflects this case's
        // calls alone.
        NEalControl::ClearCallLog();
        CDiskviewPartition* chosen = Partition(c.chosen);
        ASSERT_NE(nullptr, chosen);
        ClickBlock(chosen);
        ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::SetActive));
        m_frame->PostMessage(WM_COMMAND, ID_PARTITION_SET_ACTIVE);
        // Either outcome ends the wait: a box for a partition without boot files, or the engine
        // call when nothing is asked.
        ASSERT_TRUE(testsupport::PumpUntil(
            [&] { return boxes.Count() > 0 || testsupport::EngineCalls(L"SetPartitionActive") > 0; }, kFlowTimeoutMs));
        ASSERT_TRUE(WaitIdle());
        testsupport::PumpMessages();
        const std::vector<std::wstring> texts = boxes.Texts();
        if (c.question != nullptr) {
            ASSERT_EQ(1u, texts.size());
            EXPECT_EQ(std::wstring(c.question), texts[0]);
        } else {
            EXPECT_TRUE(texts.empty()) << testing::PrintToString(texts);
        }
        EXPECT_EQ(c.moved, Partition(c.chosen)->IsMarkedAsActivePartition() != 0);
        // Exactly one of the two partitions must hold the mark: the chosen one when moved,
        // otherwise System Reserved.
        EXPECT_EQ(!c.moved, Partition(L"System Reserved")->IsMarkedAsActivePartition() != 0);
        // A declined question must leave the engine unasked, not just the map unchanged.
        if (!c.moved)
            EXPECT_EQ(0, testsupport::EngineCalls(L"SetPartitionActive"));
    }
}
