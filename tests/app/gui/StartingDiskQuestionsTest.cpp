// What the user is told before a change the computer may not start after, and before changes
// that cannot be undone, in the main window over a machine's disks: an MBR system disk whose
// active partition starts the computer, a GPT disk with its EFI system partition, a USB disk, a
// disk whose extended partition its logical drives fill, a mirror over two dynamic disks and a
// data volume with files open on it. Each question names what it changes, and nothing reads as
// running while it waits.
#include <gtest/gtest.h>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>
#include "AppGuiScratch.h"
#include "AskingScourSettings.h"
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewBasic.h"
#include "CDiskviewExtended.h"
#include "CDiskviewPartGui.h"
#include "CDiskviewPartition.h"
#include "CMessageBoxes.h"
#include "CScourSettings.h"
#include "DiskSetFixtures.h"
#include "InputMessages.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessagePump.h"
#include "SilentScourSettings.h"
#include "NEalControl.h"
#include "PartInfo.h"
#include "QuonrsIds.h"
#include "ResourceLoader.h"
#include "EngineCalls.h"

namespace {

const __int64 kMiB = 1024LL * 1024;
const __int64 kGiB = 1024 * kMiB;
const DWORD kFlowTimeoutMs = 20000;

// Disk 1 starts the computer from System Reserved and holds Windows (C, the Windows folder under
// the test's system). Disk 2 is a GPT disk with its EFI system partition and data; both System
// Reserved and the EFI system partition hold boot files, as on a computer that starts either
// disk. Disk 3 is a USB disk. Disk 4's extended partition is filled by two logical drives. Disks
// 5 and 6 hold a mirror; disk 7 a data volume with files open on it.
std::wstring StartingDiskSet()
{
    return L"disk number=1 type=basic capacity=200G\n"
           L"partition start=1M size=100M fs=NTFS label=\"System Reserved\" used=31M active=1 unique="
        + testsupport::QuotedValue(testsupport::BootFilesFolder(L"starting-reserved"))
        + L"\n"
          L"partition start=101M size=60G fs=NTFS label=Windows letter=C used=30G system=1\n"
          L"disk number=2 type=gpt capacity=100G\n"
          L"partition start=1M size=100M fs=FAT32 label=EFI used=31M efi=1 unique="
        + testsupport::QuotedValue(testsupport::BootFilesFolder(L"starting-efi"))
        + L"\n"
          L"partition start=117M size=50G fs=NTFS label=Store letter=S used=10G\n"
          L"disk number=3 type=basic capacity=500G bus=7\n"
          L"partition start=1M size=400G fs=NTFS label=Backup letter=B used=100G\n"
          L"disk number=4 type=basic capacity=500G\n"
          L"extended start=1M size=400G\n"
          L"logical start=2M size=200G fs=NTFS label=One letter=O used=1G\n"
          L"logical start=204803M size=204796M fs=NTFS label=Two letter=T used=1G\n"
          L"volume id=m type=mirrored fs=NTFS label=Mirror letter=M used=5G\n"
          L"disk number=5 type=dynamic capacity=100G\n"
          L"part volume=m start=1M size=40G\n"
          L"disk number=6 type=dynamic capacity=100G\n"
          L"part volume=m start=1M size=40G\n"
          L"disk number=7 type=basic capacity=100G\n"
          L"partition start=1M size=50G fs=NTFS label=Busy letter=U used=20G inuse=1\n";
}

template <typename... Args> std::wstring Fmt(UINT id, Args... args)
{
    CString text;
    text.Format(MAKECSTRRESOURCE(id), args...);
    return static_cast<LPCWSTR>(text);
}

// The block labelled so on the disk.
CDiskviewPartGui* Labelled(int disk, const wchar_t* label)
{
    for (CDiskviewPartGui* space : Spaces())
        if (auto* part = dynamic_cast<CDiskviewPartition*>(space))
            if (part->DriveNumber() == disk && part->GetVolumeLabel() != nullptr
                && std::wstring(part->GetVolumeLabel()) == label)
                return part;
    return nullptr;
}

CDiskviewExtended* ExtendedOf(int disk)
{
    auto* row = dynamic_cast<CDiskviewBasic*>(RowOfDisk(disk));
    return row != nullptr && row->HasExtended() ? row->Extended() : nullptr;
}

// The row of the disk and its blocks, taken on the interface's thread before a command runs: a
// box on a worker reads their state without walking the row's child lists. (The view hands
// every code to every row; the other rows' workers end at once, as they hold no target.)
// withRow false: the question comes from a block's own worker, and the row's worker, which only
// started it, may still be ending when it shows.
std::vector<CDiskviewDevice*> DiskDevices(int disk, bool withRow)
{
    std::vector<CDiskviewDevice*> devices;
    if (CDiskViewDrive* row = RowOfDisk(disk); row != nullptr && withRow)
        devices.push_back(row);
    for (CDiskviewPartGui* space : Spaces())
        if (space->DriveNumber() == disk)
            devices.push_back(space);
    return devices;
}

// Answers every box as scripted and notes, at the moment each one shows, whether anything in
// the map read as running then.
class WatchingBoxes : public IMessageBoxes {
public:
    explicit WatchingBoxes(int defaultAnswer) : m_default(defaultAnswer) { }
    struct Box {
        std::wstring text;
        bool runningBehind = false;
    };
    std::vector<Box> Boxes() const
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_boxes;
    }
    size_t Count() const { return Boxes().size(); }
    void Queue(int answer)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_answers.push_back(answer);
    }
    // Watches the row and blocks of the disk from now on, and forgets the boxes so far.
    void Clear(int disk, bool withRow = true)
    {
        const std::vector<CDiskviewDevice*> devices = DiskDevices(disk, withRow);
        std::lock_guard<std::mutex> hold(m_lock);
        m_boxes.clear();
        m_devices = devices;
    }

private:
    int WindowBox(HWND, LPCWSTR text, LPCWSTR, UINT) override { return Record(text); }
    int ApplicationBox(LPCWSTR text, UINT, UINT) override { return Record(text); }
    int Record(LPCWSTR text)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Whether a row's header or a block reads as running an operation.
        bool running = false;
        for (CDiskviewDevice* device : m_devices)
            running = running || device->ShowsOperation();
        m_boxes.push_back({text, running});
        if (m_answers.empty())
            return m_default;
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    int m_default;
    mutable std::mutex m_lock;
    std::deque<int> m_answers;
    std::vector<Box> m_boxes;
    std::vector<CDiskviewDevice*> m_devices;
    CMessageBoxes::Scoped m_installed{*this};
};

class StartingDiskQuestionsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        m_diskSet = StartingDiskSet();
        LoadMapOf(m_diskSet.c_str());
    }
    std::wstring m_diskSet;
    static bool SelectRow(int disk)
    {
        CDiskViewDrive* row = RowOfDisk(disk);
        if (row == nullptr)
            return false;
        MoveAndClick(row->GetSafeHwnd(), CPoint(40, 40));
        return testsupport::PumpUntil([row] { return row->IsSelected(); });
    }
    // Posts the command and waits until a box came and every worker has ended.
    static bool RunCommand(CFrameWnd* frame, UINT command, const WatchingBoxes& boxes)
    {
        frame->PostMessage(WM_COMMAND, command);
        return testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs)
            && WaitUntilNoRowOrSpaceRuns();
    }

public: // for the lambdas of the tables
    std::wstring SizeText(__int64 bytes) { return static_cast<LPCWSTR>(m_shell.SizeText(bytes)); }
};

} // namespace

// Deleting, formatting, wiping or converting to a logical drive the partition the computer
// starts from (the active partition of an MBR disk, the EFI system partition of a GPT disk), and
// wiping the disk that holds it, is asked once, naming it and its size and saying the computer
// may not start. Cancel changes nothing.
TEST_F(StartingDiskQuestionsTest, ChangesToThePartitionTheComputerStartsFromAreAskedOnceSayingSo)
{
    struct Case {
        const char* name;
        UINT command;
        int disk;
        const wchar_t* label; // the block to select; null: the disk's row
        std::function<std::wstring(StartingDiskQuestionsTest&)> question;
        const wchar_t* engineCall; // what Cancel keeps from running
    } cases[] = {
        {"delete the active partition", ID_PARTITION_DELETE, 1, L"System Reserved",
         [](StartingDiskQuestionsTest& t) {
             return Fmt(IDS_CONFIRM_DELETE_STARTING, L"System Reserved on Disk 1", t.SizeText(100 * kMiB).c_str());
         },
         L"DeletePartition"},
        {"delete the EFI system partition", ID_PARTITION_DELETE, 2, L"EFI",
         [](StartingDiskQuestionsTest& t) {
             return Fmt(IDS_CONFIRM_DELETE_STARTING, L"EFI on Disk 2", t.SizeText(100 * kMiB).c_str());
         },
         L"DeletePartition"},
        {"convert the active partition to a logical drive", ID_PARTITION_TO_LOGICAL, 1, L"System Reserved",
         [](StartingDiskQuestionsTest& t) {
             return Fmt(IDS_CONFIRM_TO_LOGICAL_STARTING, L"System Reserved on Disk 1", t.SizeText(100 * kMiB).c_str());
         },
         L"SwitchLogicalPrimary"},
        {"wipe the active partition, method dialog off", ID_PARTITION_WIPE, 1, L"System Reserved",
         [](StartingDiskQuestionsTest& t) {
             return Fmt(IDS_CONFIRM_WIPE_STARTING, L"System Reserved on Disk 1", t.SizeText(100 * kMiB).c_str());
         },
         L"ScourPartition"},
        {"wipe the EFI system partition, method dialog off", ID_PARTITION_WIPE, 2, L"EFI",
         [](StartingDiskQuestionsTest& t) {
             return Fmt(IDS_CONFIRM_WIPE_STARTING, L"EFI on Disk 2", t.SizeText(100 * kMiB).c_str());
         },
         L"ScourPartition"},
        {"wipe the disk of the EFI system partition, method dialog off", ID_DISK_WIPE, 2, nullptr,
         [](StartingDiskQuestionsTest& t) {
             return Fmt(IDS_CONFIRM_WIPE_STARTING_DISK_NAMED, L"Disk 2", t.SizeText(100 * kGiB).c_str(),
                        L"EFI is lost.\nStore (S) is lost.");
         },
         L"ScourDisk"},
    };
    SilentScourSettings settings(0); // the wipe-method dialog switched off, method 0 remembered
    WatchingBoxes boxes(IDCANCEL);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.label != nullptr) {
            CDiskviewPartGui* block = Labelled(c.disk, c.label);
            ASSERT_NE(nullptr, block);
            ASSERT_TRUE(MoveAndClickBlock(block));
        } else {
            ASSERT_TRUE(SelectRow(c.disk));
        }
        const std::wstring expected = c.question(*this);
        boxes.Clear(c.disk, c.command != ID_PARTITION_WIPE);
        NEalControl::ClearCallLog();
        ASSERT_TRUE(RunCommand(m_frame, c.command, boxes));
        const std::vector<WatchingBoxes::Box> asked = boxes.Boxes();
        ASSERT_EQ(1u, asked.size());
        EXPECT_EQ(expected, asked[0].text);
        EXPECT_FALSE(asked[0].runningBehind) << c.name;
        EXPECT_EQ(0, testsupport::EngineCalls(c.engineCall));
    }
}

// The format dialog's OK on the partition the computer starts from is followed by that one
// question, not by the format question as well.
TEST_F(StartingDiskQuestionsTest, FormattingTheActivePartitionAsksOnceSayingTheComputerMayNotStart)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    WatchingBoxes boxes(IDCANCEL);
    ASSERT_TRUE(MoveAndClickBlock(Labelled(1, L"System Reserved")));
    boxes.Clear(1);
    NEalControl::ClearCallLog();
    m_frame->PostMessage(WM_COMMAND, ID_PARTITION_FORMAT);
    HWND dialog = WaitForWorkerDialog();
    ASSERT_NE(nullptr, dialog);
    ASSERT_NE(nullptr, ::GetDlgItem(dialog, IDC_FORMAT_FILE_SYSTEM)) << "not the format dialog";
    PressDialogButton(dialog, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }));
    ASSERT_TRUE(WaitUntilNoRowOrSpaceRuns());
    const std::vector<WatchingBoxes::Box> asked = boxes.Boxes();
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(Fmt(IDS_CONFIRM_FORMAT_STARTING, L"System Reserved on Disk 1", SizeText(100 * kMiB).c_str()),
              asked[0].text);
    EXPECT_EQ(0, testsupport::EngineCalls(L"Format"));
}

// Convert to Dynamic on the disk that holds the running system asks once, naming the disk; the
// converted disk still starts from the same partition. A USB disk is not offered the
// conversion, in the menu's rule and in the side panel alike.
TEST_F(StartingDiskQuestionsTest, ConvertToDynamicAsksOnTheSystemDiskKeepsItStartingAndSkipsUsbDisks)
{
    ASSERT_TRUE(SelectRow(3));
    EXPECT_FALSE(g_diskView->IsCommandEnabled(hvdv::mask::ToDynamic));
    // The panel shows the USB disk's own links (it can be wiped), but no conversion.
    ASSERT_TRUE(testsupport::PumpUntil([this] { return CommandLink(IDS_LINK_WIPE_DISK) != nullptr; }));
    EXPECT_EQ(nullptr, CommandLink(IDS_LINK_TO_DYNAMIC));

    ASSERT_TRUE(SelectRow(1));
    ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::ToDynamic));
    ASSERT_TRUE(testsupport::PumpUntil([this] { return CommandLink(IDS_LINK_TO_DYNAMIC) != nullptr; }));
    WatchingBoxes boxes(IDCANCEL);
    boxes.Clear(1);
    NEalControl::ClearCallLog();
    ASSERT_TRUE(RunCommand(m_frame, ID_DISK_TO_DYNAMIC, boxes));
    std::vector<WatchingBoxes::Box> asked = boxes.Boxes();
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(Fmt(IDS_CONFIRM_DYNAMIC_SYSTEM_DISK, L"Disk 1", L"Disk 1"), asked[0].text);
    EXPECT_FALSE(asked[0].runningBehind);
    EXPECT_EQ(0, testsupport::EngineCalls(L"ToDynamic"));

    // Confirmed: the disk becomes dynamic and System Reserved stays the partition it starts from.
    boxes.Clear(1);
    boxes.Queue(IDOK);
    ASSERT_TRUE(SelectRow(1));
    ASSERT_TRUE(RunCommand(m_frame, ID_DISK_TO_DYNAMIC, boxes));
    ASSERT_TRUE(
        testsupport::PumpUntil([] { return CEal::GetDriveTypeW(0, 0) == hvdv::eDynamicDrive; }, kFlowTimeoutMs));
    ASSERT_TRUE(WaitUntilNoRowOrSpaceRuns());
    EXPECT_EQ(1, testsupport::EngineCalls(L"ToDynamic"));
    CEal reserved;
    ASSERT_TRUE(reserved.ResetPointer(1, hvdv::eDynamicDrive, 0, hvdv::eVolumePart, 0));
    EXPECT_EQ(L"System Reserved", std::wstring(reserved.GetVolumeLabel()));
    EXPECT_EQ(1, reserved.IsMarkedAsActivePartition());
}

// Break Mirrored Volume names the volume and its disks and which half keeps the letter; nothing
// reads as running while it asks.
TEST_F(StartingDiskQuestionsTest, BreakMirrorNamesTheVolumeAndItsDisks)
{
    WatchingBoxes boxes(IDCANCEL);
    ASSERT_TRUE(MoveAndClickBlock(Labelled(6, L"Mirror")));
    boxes.Clear(6);
    NEalControl::ClearCallLog();
    ASSERT_TRUE(RunCommand(m_frame, ID_MIRROR_BREAK, boxes));
    const std::vector<WatchingBoxes::Box> asked = boxes.Boxes();
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(L"The half on Disk 5 keeps the letter M; the half on Disk 6 gets none.\n\n"
                  + Fmt(IDS_CONFIRM_BREAK_MIRROR_NAMED, L"Mirror (M) on Disks 5 and 6"),
              asked[0].text);
    EXPECT_FALSE(asked[0].runningBehind);
    EXPECT_EQ(0, testsupport::EngineCalls(L"BreakMirroredVolume"));
}

// While the delete question of a partition, a logical drive or a volume, or the Set Active
// question, waits, no header or block reads as running.
TEST_F(StartingDiskQuestionsTest, NothingReadsAsRunningWhileADeleteOrSetActiveQuestionWaits)
{
    struct Case {
        const char* name;
        UINT command;
        int disk;
        const wchar_t* label;
    } cases[] = {
        {"partition", ID_PARTITION_DELETE, 2, L"Store"},
        {"logical drive", ID_LOGICAL_DELETE, 4, L"One"},
        {"volume", ID_MIRROR_DELETE, 5, L"Mirror"},
        {"set active", ID_PARTITION_SET_ACTIVE, 1, L"Windows"},
    };
    WatchingBoxes boxes(IDCANCEL);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(MoveAndClickBlock(Labelled(c.disk, c.label)));
        boxes.Clear(c.disk);
        ASSERT_TRUE(RunCommand(m_frame, c.command, boxes));
        const std::vector<WatchingBoxes::Box> asked = boxes.Boxes();
        ASSERT_EQ(1u, asked.size());
        EXPECT_FALSE(asked[0].runningBehind) << std::string(asked[0].text.begin(), asked[0].text.end());
    }
}

// Wiping a volume with open files is refused naming the volume, and nothing reads as running
// behind the refusal.
TEST_F(StartingDiskQuestionsTest, AWipeOfAVolumeWithOpenFilesIsRefusedNamingItBeforeAnythingRuns)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    SilentScourSettings settings(0); // the wipe-method dialog switched off, method 0 remembered
    WatchingBoxes boxes(IDOK);
    ASSERT_TRUE(MoveAndClickBlock(Labelled(7, L"Busy")));
    boxes.Clear(7, false);
    NEalControl::ClearCallLog();
    ASSERT_TRUE(RunCommand(m_frame, ID_PARTITION_WIPE, boxes));
    ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() >= 2; }, kFlowTimeoutMs));
    ASSERT_TRUE(WaitUntilNoRowOrSpaceRuns());
    const std::vector<WatchingBoxes::Box> asked = boxes.Boxes();
    ASSERT_EQ(2u, asked.size()); // the wipe question, then the refusal
    EXPECT_EQ(Fmt(IDS_WIPE_VOLUME_IN_USE, L"Busy (U) on Disk 7"), asked[1].text);
    EXPECT_FALSE(asked[1].runningBehind);
    EXPECT_EQ(1, testsupport::EngineCalls(L"ScourPartition"));
}

// The extended partition's tooltip and details give the room its logical drives leave, not its
// size.
TEST_F(StartingDiskQuestionsTest, TheExtendedPartitionGivesTheRoomItsLogicalDrivesLeave)
{
    CDiskviewExtended* extended = ExtendedOf(4);
    ASSERT_NE(nullptr, extended);
    __int64 room = 0;
    for (CDiskviewPartGui* space : Spaces())
        if (space->DriveNumber() == 4 && space->GetType() == hvdv::eExtendedFree)
            room += space->GetSize();
    EXPECT_LT(room, kGiB);
    PartInfo info;
    extended->GetInfo(info);
    EXPECT_EQ(room, info.m_free);
    EXPECT_EQ(std::wstring(m_shell.SizeText(room)), std::wstring(info.m_freeText));
    const std::wstring tip = extended->GetToolTipText();
    EXPECT_NE(std::wstring::npos, tip.find(Fmt(IDS_DETAILS_FREE_SPACE, static_cast<LPCWSTR>(m_shell.SizeText(room)))))
        << std::string(tip.begin(), tip.end());
}

// The resize dialog keeps a size out of range as typed and names the range; the question after
// its OK names the partition, its size and the size typed.
TEST_F(StartingDiskQuestionsTest, TheResizeQuestionNamesThePartitionAndBothSizes)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    WatchingBoxes boxes(IDNO);
    ASSERT_TRUE(MoveAndClickBlock(Labelled(2, L"Store")));
    boxes.Clear(2);
    NEalControl::ClearCallLog();
    m_frame->PostMessage(WM_COMMAND, ID_PARTITION_RESIZE);
    HWND dialog = WaitForWorkerDialog();
    ASSERT_NE(nullptr, dialog);
    ASSERT_NE(nullptr, ::GetDlgItem(dialog, IDC_RESIZE_NEW_SIZE)) << "not the resize dialog";
    ::SetDlgItemTextW(dialog, IDC_RESIZE_NEW_SIZE, L"30 GB");
    PressDialogButton(dialog, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }, kFlowTimeoutMs));
    ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs));
    ASSERT_TRUE(WaitUntilNoRowOrSpaceRuns());
    const std::vector<WatchingBoxes::Box> asked = boxes.Boxes();
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(
        Fmt(IDS_CONFIRM_RESIZE_NAMED, L"Store (S) on Disk 2", SizeText(50 * kGiB).c_str(), SizeText(30 * kGiB).c_str()),
        asked[0].text);
    EXPECT_FALSE(asked[0].runningBehind);
    EXPECT_EQ(0, testsupport::EngineCalls(L"ResizePartition"));
}

// A move is named as a move: the question after the resize dialog's OK gives the start the
// partition leaves and the one the engine gives it (the next MiB boundary of the start typed),
// and its size, kept or changed. No keeps it where it is.
TEST_F(StartingDiskQuestionsTest, TheMoveQuestionNamesTheOldAndTheNewStart)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    const struct {
        const char* name;
        const wchar_t* size; // null: left as shown
        const wchar_t* start;
        std::wstring question;
    } cases[] = {
        {"moved", nullptr, L"20 GB",
         Fmt(IDS_CONFIRM_MOVE_NAMED, L"Store (S) on Disk 2", SizeText(117 * kMiB).c_str(), SizeText(20 * kGiB).c_str(),
             SizeText(50 * kGiB).c_str())},
        {"moved off a MiB boundary", nullptr, L"117.5 MB",
         Fmt(IDS_CONFIRM_MOVE_NAMED, L"Store (S) on Disk 2", SizeText(117 * kMiB).c_str(), SizeText(118 * kMiB).c_str(),
             SizeText(50 * kGiB).c_str())},
        {"moved and made smaller", L"30 GB", L"20 GB",
         Fmt(IDS_CONFIRM_MOVE_RESIZE_NAMED, L"Store (S) on Disk 2", SizeText(117 * kMiB).c_str(),
             SizeText(20 * kGiB).c_str(), SizeText(50 * kGiB).c_str(), SizeText(30 * kGiB).c_str())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WatchingBoxes boxes(IDNO);
        ASSERT_TRUE(MoveAndClickBlock(Labelled(2, L"Store")));
        boxes.Clear(2);
        NEalControl::ClearCallLog();
        m_frame->PostMessage(WM_COMMAND, ID_PARTITION_RESIZE);
        HWND dialog = WaitForWorkerDialog();
        ASSERT_NE(nullptr, dialog);
        ASSERT_NE(nullptr, ::GetDlgItem(dialog, IDC_RESIZE_START)) << "not the resize dialog";
        if (c.size != nullptr)
            ::SetDlgItemTextW(dialog, IDC_RESIZE_NEW_SIZE, c.size);
        ::SetDlgItemTextW(dialog, IDC_RESIZE_START, c.start);
        PressDialogButton(dialog, IDOK);
        ASSERT_TRUE(testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }, kFlowTimeoutMs));
        ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs));
        ASSERT_TRUE(WaitUntilNoRowOrSpaceRuns());
        const std::vector<WatchingBoxes::Box> asked = boxes.Boxes();
        ASSERT_EQ(1u, asked.size());
        EXPECT_EQ(c.question, asked[0].text);
        EXPECT_EQ(0, testsupport::EngineCalls(L"ResizePartition"));
    }
}
