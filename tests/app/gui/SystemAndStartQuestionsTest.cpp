// What the questions in the main window tell of the running system and of starting the computer,
// over disks laid out as real machines lay them out: a file server whose Windows volume is a
// mirror over Disks 0 and 1 (real-file-server.txt), a disk shared with another system's RAW
// partitions (real-shared-raw.txt), and a computer that starts from Disk 1 beside a data disk
// whose old system partition is still marked active. One rule decides which partition the
// computer starts from, and every question asks it.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewPartition.h"
#include "CDiskviewVolume.h"
#include "DiskSetFixtures.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "NEalControl.h"
#include "QuonrsIds.h"
#include "ResourceLoader.h"
#include "EngineCalls.h"
#include "SilentScourSettings.h"

namespace {

const __int64 kMiB = 1024LL * 1024;
const __int64 kGiB = 1024 * kMiB;
const DWORD kFlowTimeoutMs = 20000;
const POINT kDriveHeader = {40, 40};

template <typename... Args> std::wstring Fmt(UINT id, Args... args)
{
    CString text;
    text.Format(MAKECSTRRESOURCE(id), args...);
    return static_cast<LPCWSTR>(text);
}

// Disk 1 starts the computer from System Reserved (active) and holds Windows (C). Disk 2 is a
// data disk taken from an older computer: its first partition is still marked active, but the
// computer does not start from this disk.
const wchar_t kDataDiskSet[] = L"disk number=1 type=basic capacity=200G\n"
                               L"partition start=1M size=100M fs=NTFS label=\"System Reserved\" used=31M active=1\n"
                               L"partition start=101M size=60G fs=NTFS label=Windows letter=C used=30G system=1\n"
                               L"disk number=2 type=basic capacity=500G\n"
                               L"partition start=1M size=100G fs=NTFS label=\"Old System\" letter=O used=20G active=1\n"
                               L"partition start=102401M size=200G fs=NTFS label=Photos letter=P used=80G\n";

// The used space on the disk with this label, or, for a label of null, the one of this size.
CDiskviewPartition* SpaceOn(int disk, const wchar_t* label, __int64 size = 0)
{
    for (CDiskviewPartGui* space : Spaces())
        if (auto* part = dynamic_cast<CDiskviewPartition*>(space); part != nullptr && part->DriveNumber() == disk) {
            const wchar_t* own = part->GetVolumeLabel();
            if (label != nullptr ? own != nullptr && std::wstring(own) == label : part->GetSize() == size)
                return part;
        }
    return nullptr;
}

class SystemAndStartQuestionsTest : public MainWindowFixture {
protected:
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        NEalControl::Reset();
    }
    void LoadFixture(const wchar_t* name)
    {
        const std::wstring set = testsupport::DiskSetFixtureText(name);
        ASSERT_FALSE(set.empty()) << "no fixture " << testing::PrintToString(std::wstring(name));
        LoadMapOf(set.c_str());
    }
    static bool SelectRow(int disk)
    {
        CDiskViewDrive* row = RowOfDisk(disk);
        if (row == nullptr)
            return false;
        MoveAndClick(row->GetSafeHwnd(), CPoint(kDriveHeader));
        return testsupport::PumpUntil([row] { return row->IsSelected(); });
    }
    // Posts the command, waits for the first box and for every worker to end; the boxes' texts.
    std::vector<std::wstring> Ask(UINT command, testsupport::MessageBoxRecorder& boxes)
    {
        NEalControl::ClearCallLog();
        m_frame->PostMessage(WM_COMMAND, command);
        EXPECT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs));
        EXPECT_TRUE(WaitIdle());
        return boxes.Texts();
    }
    std::wstring SizeText(__int64 bytes) { return static_cast<LPCWSTR>(m_shell.SizeText(bytes)); }
};

} // namespace

// Break Mirror and Remove Mirror of the file server's Windows volume say it is the volume Windows
// runs from; Break Mirror says that the half on Disk 0, the volume's first, keeps the letter C.
// Cancel changes nothing.
TEST_F(SystemAndStartQuestionsTest, MirrorQuestionsOfTheWindowsVolumeSayWindowsRunsFromIt)
{
    LoadFixture(L"real-file-server.txt");
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    const struct {
        const char* name;
        UINT command;
        const wchar_t* engineCall;
        std::wstring question;
    } cases[] = {
        {"break", ID_MIRROR_BREAK, L"BreakMirroredVolume",
         L"System (C) is the volume Windows runs from. The half on Disk 0 keeps the letter C; the half on Disk 1 "
         L"gets none.\n\n"
             + Fmt(IDS_CONFIRM_BREAK_MIRROR_NAMED, L"System (C) on Disks 0 and 1")},
        {"remove", ID_MIRROR_REMOVE, L"RemoveMirrorFromVolume",
         L"System (C) is the volume Windows runs from.\n\nThe copy of System (C) on Disk 1 will be deleted; the "
         L"volume stays on Disk 0 without a mirror.\n\nDo you want to remove the mirror?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDiskviewVolume* half = VolumeOn(1, L"System");
        ASSERT_NE(nullptr, half);
        ASSERT_TRUE(MoveAndClickBlock(half));
        testsupport::MessageBoxRecorder boxes(IDCANCEL);
        const std::vector<std::wstring> texts = Ask(c.command, boxes);
        ASSERT_EQ(1u, texts.size());
        EXPECT_EQ(c.question, texts[0]);
        EXPECT_EQ(0, testsupport::EngineCalls(c.engineCall));
        ASSERT_NE(nullptr, VolumeOn(0, L"System"));
        EXPECT_EQ(hvdv::eMirroredVolume, VolumeOn(0, L"System")->GetType());
    }
}

// Deleting a partition Windows cannot read (another system's root, RAW) says it may hold that
// system's data, as formatting it does. Cancel keeps it.
TEST_F(SystemAndStartQuestionsTest, DeletingARawPartitionSaysItMayHoldAnotherSystemsData)
{
    LoadFixture(L"real-shared-raw.txt");
    CDiskviewPartition* root = SpaceOn(0, nullptr, 40 * kGiB);
    ASSERT_NE(nullptr, root);
    ASSERT_TRUE(MoveAndClickBlock(root));
    testsupport::MessageBoxRecorder boxes(IDCANCEL);
    const std::vector<std::wstring> texts = Ask(ID_PARTITION_DELETE, boxes);
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(L"The file system of the partition on Disk 0 cannot be read (RAW). The partition may hold the data of "
              L"another operating system.\n\n"
                  + Fmt(IDS_CONFIRM_DELETE_PARTITION, L"the partition on Disk 0", SizeText(40 * kGiB).c_str()),
              texts[0]);
    EXPECT_EQ(0, testsupport::EngineCalls(L"DeletePartition"));
    EXPECT_NE(nullptr, SpaceOn(0, nullptr, 40 * kGiB));
}

// Convert to Dynamic names the partitions another system starts from or keeps its data on and
// says that other systems can no longer start from or read them: on the disk shared with another
// system's RAW partitions (which also holds Windows), and on a data disk whose active partition
// the computer does not start from (which holds no system of this computer).
TEST_F(SystemAndStartQuestionsTest, ConvertToDynamicNamesThePartitionsOtherSystemsLose)
{
    const struct {
        const char* name;
        std::wstring diskSet;
        int disk;
        std::wstring question;
    } cases[] = {
        {"the disk shared with another system", testsupport::DiskSetFixtureText(L"real-shared-raw.txt"), 0,
         L"Disk 0 holds partitions of another operating system or with file systems Windows cannot read:\n"
         L"the partition on Disk 0, "
             + SizeText(40 * kGiB) + L"\nthe logical drive on Disk 0, " + SizeText(200 * kGiB)
             + L"\nthe logical drive on Disk 0, " + SizeText(8 * kGiB)
             + L"\nOnce the disk is dynamic, other operating systems can no longer start from or read them.\n\n"
             + Fmt(IDS_CONFIRM_DYNAMIC_SYSTEM_DISK, L"Disk 0", L"Disk 0")},
        {"a data disk with an old active partition", kDataDiskSet, 2,
         L"Disk 2 holds Old System (O), " + SizeText(100 * kGiB)
             + L", a partition of another operating system or with a file system Windows cannot read. Once the "
               L"disk is dynamic, other operating systems can no longer start from or read it.\n\n"
             + Fmt(IDS_CONFIRM_DYNAMIC_DATA_DISK, L"Disk 2", L"Disk 2")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.diskSet.empty());
        LoadMapOf(c.diskSet.c_str());
        ASSERT_TRUE(SelectRow(c.disk));
        ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::ToDynamic));
        testsupport::MessageBoxRecorder boxes(IDCANCEL);
        const std::vector<std::wstring> texts = Ask(ID_DISK_TO_DYNAMIC, boxes);
        ASSERT_EQ(1u, texts.size());
        EXPECT_EQ(c.question, texts[0]);
        EXPECT_EQ(0, testsupport::EngineCalls(L"ToDynamic"));
    }
}

// Convert to Dynamic asks first wherever the disk holds volumes, saying that it becomes basic
// again only once every volume on it is deleted: a home server's data disk of one 2 TB volume
// beside the system disk, and a UEFI system disk, whose EFI system, reserved and recovery
// partitions are Windows' own and never named as another system's. Cancel changes nothing.
TEST_F(SystemAndStartQuestionsTest, ConvertToDynamicOfADiskWithVolumesAsksFirstAndNamesNoWindowsPartition)
{
    const std::wstring homeServer = L"disk number=1 type=basic capacity=200G\n"
                                    L"partition start=1M size=100M fs=NTFS label=\"System Reserved\" used=31M "
                                    L"active=1\n"
                                    L"partition start=101M size=60G fs=NTFS label=Windows letter=C used=30G system=1\n"
                                    L"disk number=2 type=basic capacity=2000398934016\n"
                                    L"partition start=1M size=1800G fs=NTFS label=Media letter=M used=1700G\n";
    const struct {
        const char* name;
        std::wstring diskSet;
        int disk;
        std::wstring question;
    } cases[] = {
        {"the data disk", homeServer, 2, Fmt(IDS_CONFIRM_DYNAMIC_DATA_DISK, L"Disk 2", L"Disk 2")},
        {"the UEFI system disk", testsupport::DiskSetFixtureText(L"real-uefi-gpt.txt"), 0,
         Fmt(IDS_CONFIRM_DYNAMIC_SYSTEM_DISK, L"Disk 0", L"Disk 0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.diskSet.empty());
        LoadMapOf(c.diskSet.c_str());
        ASSERT_TRUE(SelectRow(c.disk));
        ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::ToDynamic));
        const hvdv::EDeviceType kind = RowOfDisk(c.disk)->GetType();
        testsupport::MessageBoxRecorder boxes(IDCANCEL);
        const std::vector<std::wstring> texts = Ask(ID_DISK_TO_DYNAMIC, boxes);
        ASSERT_EQ(1u, texts.size());
        EXPECT_EQ(c.question, texts[0]);
        EXPECT_EQ(0, testsupport::EngineCalls(L"ToDynamic"));
        EXPECT_EQ(kind, RowOfDisk(c.disk)->GetType());
    }
}

// The computer starts from System Reserved on Disk 1, the disk that holds Windows: the delete
// question and the Set Active question say so alike. The active partition of the data disk is
// not where the computer starts: deleting it asks the plain question, Set Active moves its mark
// without a question, and Wipe Disk names its volumes without saying the computer may not start.
TEST_F(SystemAndStartQuestionsTest, TheQuestionsAgreeWhereTheComputerStartsFrom)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    SilentScourSettings settings(0); // the wipe-method dialog switched off
    LoadMapOf(kDataDiskSet);
    struct Case {
        const char* name;
        int disk;
        const wchar_t* label; // null: the disk's row
        UINT command;
        std::wstring question;
        const wchar_t* engineCall;
    };
    const Case cases[] = {
        {"delete System Reserved", 1, L"System Reserved", ID_PARTITION_DELETE,
         Fmt(IDS_CONFIRM_DELETE_STARTING, L"System Reserved on Disk 1", SizeText(100 * kMiB).c_str()),
         L"DeletePartition"},
        {"set Windows active", 1, L"Windows", ID_PARTITION_SET_ACTIVE,
         L"The computer starts from System Reserved. Windows (C) holds no boot files: once it is marked active "
         L"instead, the computer may not start any more.\n\nDo you want to mark Windows (C) active?",
         L"SetPartitionActive"},
        {"delete the data disk's active partition", 2, L"Old System", ID_PARTITION_DELETE,
         Fmt(IDS_CONFIRM_DELETE_PARTITION, L"Old System (O) on Disk 2", SizeText(100 * kGiB).c_str()),
         L"DeletePartition"},
        {"wipe the data disk", 2, nullptr, ID_DISK_WIPE,
         L"All data on Disk 2 (" + SizeText(500 * kGiB)
             + L") is overwritten: every partition and volume on it is lost and cannot be recovered.\n\n"
               L"Old System (O) is lost.\nPhotos (P) is lost.\n\nDo you want to wipe it?",
         L"ScourDisk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.label != nullptr)
            ASSERT_TRUE(MoveAndClickBlock(SpaceOn(c.disk, c.label)));
        else
            ASSERT_TRUE(SelectRow(c.disk));
        testsupport::MessageBoxRecorder boxes(IDCANCEL);
        const std::vector<std::wstring> texts = Ask(c.command, boxes);
        ASSERT_EQ(1u, texts.size());
        EXPECT_EQ(c.question, texts[0]);
        EXPECT_EQ(0, testsupport::EngineCalls(c.engineCall));
    }

    // Photos takes the data disk's mark at once: nothing is asked.
    testsupport::MessageBoxRecorder boxes(IDCANCEL);
    ASSERT_TRUE(MoveAndClickBlock(SpaceOn(2, L"Photos")));
    NEalControl::ClearCallLog();
    m_frame->PostMessage(WM_COMMAND, ID_PARTITION_SET_ACTIVE);
    ASSERT_TRUE(
        testsupport::PumpUntil([] { return SpaceOn(2, L"Photos")->IsMarkedAsActivePartition() != 0; }, kFlowTimeoutMs));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(0u, boxes.Count()) << testing::PrintToString(boxes.Texts());
    EXPECT_EQ(0, SpaceOn(2, L"Old System")->IsMarkedAsActivePartition());
}

// Convert to Dynamic calls a disk a system disk by the rule every other question asks: the
// computer starts from System Reserved on Disk 1, which holds Windows. Disk 2 holds boot files
// on a partition that is not marked active, so nothing starts from it: its conversion asks
// nothing of the running system or of starting, and goes ahead as for any data disk.
TEST_F(SystemAndStartQuestionsTest, ConvertToDynamicCallsOnlyTheDiskTheComputerStartsFromASystemDisk)
{
    const std::wstring set = L"disk number=1 type=basic capacity=200G\n"
                             L"partition start=1M size=100M fs=NTFS label=\"System Reserved\" used=31M active=1 unique="
        + testsupport::QuotedValue(testsupport::BootFilesFolder(L"todynamic-reserved"))
        + L"\n"
          L"partition start=101M size=60G fs=NTFS label=Windows letter=C used=30G system=1\n"
          L"disk number=2 type=basic capacity=500G\n"
          L"partition start=1M size=100M fs=NTFS label=\"Old Boot\" used=31M unique="
        + testsupport::QuotedValue(testsupport::BootFilesFolder(L"todynamic-oldboot"))
        + L"\n"
          L"partition start=101M size=200G fs=NTFS label=Photos letter=P used=80G\n";
    LoadMapOf(set.c_str());
    const struct {
        const char* name;
        int disk;
        std::wstring question; // empty: none is asked
        int conversions;
    } cases[] = {
        {"the disk the computer starts from", 1, Fmt(IDS_CONFIRM_DYNAMIC_SYSTEM_DISK, L"Disk 1", L"Disk 1"), 0},
        // Not the system disk's question, but the one of any disk that holds volumes.
        {"the disk with boot files nothing starts from", 2, Fmt(IDS_CONFIRM_DYNAMIC_DATA_DISK, L"Disk 2", L"Disk 2"),
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SelectRow(c.disk));
        ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::ToDynamic));
        testsupport::MessageBoxRecorder boxes(IDCANCEL);
        NEalControl::ClearCallLog();
        m_frame->PostMessage(WM_COMMAND, ID_DISK_TO_DYNAMIC);
        ASSERT_TRUE(testsupport::PumpUntil(
            [&boxes] { return boxes.Count() > 0 || testsupport::EngineCalls(L"ToDynamic") > 0; }, kFlowTimeoutMs));
        ASSERT_TRUE(WaitIdle());
        const std::vector<std::wstring> texts = boxes.Texts();
        if (c.question.empty()) {
            EXPECT_TRUE(texts.empty()) << testing::PrintToString(texts);
        } else {
            ASSERT_EQ(1u, texts.size());
            EXPECT_EQ(c.question, texts[0]);
        }
        EXPECT_EQ(c.conversions, testsupport::EngineCalls(L"ToDynamic"));
    }
}
