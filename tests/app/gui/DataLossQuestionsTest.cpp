// What the user is told before a format or a wipe destroys data, in the main window over disks
// laid out like real machines': a data volume that is mostly full, a partition of another system
// that this one cannot read, a USB stick, and a partition just created. The format dialog's OK is
// followed by one question that names the volume (none for a partition that holds nothing), and
// the wipe-method dialog says what it overwrites.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "AppGuiScratch.h"
#include "AskingScourSettings.h"
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewPartGui.h"
#include "CDiskviewUnallocated.h"
#include "CScourSettings.h"
#include "InputMessages.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "SilentScourSettings.h"
#include "NEalControl.h"
#include "PartInfo.h"
#include "ResourceLoader.h"
#include "QuonrsIds.h"
#include "EngineCalls.h"

#include <map>

namespace {

// Disk 1: a data volume with 210 GB used, a partition of another system (RAW) and room between
// them. Disk 2: a USB stick with 20 GB on it and a partition whose file system the engine does not
// name (another system's, or never formatted: the program cannot tell). Disk 3: a logical
// drive without label or letter. Disks 4 and 5: a spanned volume without label or letter.
const wchar_t kDiskSet[] = L"disk number=1 type=basic capacity=500G\n"
                           L"partition start=1M size=250G fs=NTFS label=\"Data\" letter=G used=210G\n"
                           L"partition start=260G size=200G fs=RAW\n"
                           L"disk number=2 type=basic capacity=32G bus=7\n"
                           L"partition start=1M size=30G fs=FAT32 label=\"STICK\" letter=H used=20G\n"
                           L"partition start=30721M size=1G\n"
                           L"disk number=3 type=basic capacity=100G\n"
                           L"extended start=1M size=60G\n"
                           L"logical start=2M size=40G fs=NTFS used=5G\n"
                           L"volume id=s type=spanned fs=NTFS used=30G\n"
                           L"disk number=4 type=dynamic capacity=200G\n"
                           L"part volume=s start=1M size=50G\n"
                           L"disk number=5 type=dynamic capacity=200G\n"
                           L"part volume=s start=1M size=70G\n";

// Binary gigabyte that the expected texts multiply by to match the "G" sizes of the disk set, e.g.
// 250 * kGiB = 268,435,456,000 bytes for Data; every size passed to SizeText is built from it or
// from 1024 * 1024 for a megabyte start.
const __int64 kGiB = 1024LL * 1024 * 1024;
// Upper bound for each pump or wait in these flows, 20 seconds, so a missing box or dialog fails
// the case instead of hanging the run.
const DWORD kFlowTimeoutMs = 20000;
// The style each data-loss question must have once the recorded type is masked with MB_TYPEMASK |
// MB_ICONMASK, so other flags the box carries do not affect the comparison.
const UINT kQuestionStyle = MB_OKCANCEL | MB_ICONEXCLAMATION;

// Builds an expected text the way the program formats a resource string: printf-style with the
// string of `id`, so callers pass wide C strings (via c_str()) and plain numbers, never
// std::wstring objects.
template <typename... Args>
std::wstring Fmt(UINT id, Args... args)
{
    CString text;
    // The argument count and types must match the placeholders of the resource string; a mismatch
    // is undefined behaviour of the variadic call, not a compile error.
    text.Format(MAKECSTRRESOURCE(id), args...);
    return static_cast<LPCWSTR>(text);
}

// Returns a snapshot of the block's PartInfo by value, so a copy taken before a command can be
// compared with one taken after.
PartInfo InfoOf(CDiskviewPartGui* space)
{
    PartInfo info;
    space->GetInfo(info);
    return info;
}

// The block on disk `disk` that starts at `start`.
CDiskviewPartGui* BlockAt(int disk, __int64 start)
{
    // Linear search over every block of the map; the first block whose disk number and start both
    // match wins, and callers assert that one was found.
    for (CDiskviewPartGui* space : Spaces())
        if (space->DriveNumber() == disk && space->GetStart() == start)
            return space;
    return nullptr;
}

// The first unallocated room on disk `disk`.
CDiskviewPartGui* FirstRoomOn(int disk)
{
    // Keeps the unallocated block with the lowest start seen so far on the disk; stays null when
    // the disk has no unallocated block.
    CDiskviewPartGui* first = nullptr;
    // The dynamic_cast filters out partitions and volumes, and the start comparison makes the
    // result independent of the order Spaces() returns.
    for (CDiskviewPartGui* space : Spaces())
        if (space->DriveNumber() == disk && dynamic_cast<CDiskviewUnallocated*>(space) != nullptr &&
            (first == nullptr || space->GetStart() < first->GetStart()))
            first = space;
    return first;
}

class DataLossQuestionsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // The fixture's setup runs first, so the main window exists before the disk set is loaded
        // into its map for every test.
        MainWindowFixture::SetUp();
        LoadMapOf(kDiskSet);
    }

public:   // for the lambdas of the tables
    // Formats sizes through the shell's own SizeText so the expected texts use exactly the
    // rounding and units the program shows; it is public because the case lambdas receive the test
    // by reference.
    std::wstring SizeText(__int64 bytes) { return static_cast<LPCWSTR>(m_shell.SizeText(bytes)); }
};

} // namespace

TEST_F(DataLossQuestionsTest, TheFormatDialogsOkIsFollowedByOneQuestionThatNamesTheVolume)
{
    struct Case {
        const char* name;
        int disk;
        __int64 start;
        int answer;                                    // to the question
        // An empty function means no question may be asked at all; the loop tests it with operator
        // bool both to build the expected text and to choose which check runs.
        std::function<std::wstring(DataLossQuestionsTest&)> question;   // empty: none is asked
        // The number of Format calls the engine log must show afterwards: 1 only when the question
        // is confirmed with IDOK, 0 for every declined case.
        int formats;                                   // engine formats that follow
    } cases[] = {
        {"a data volume, declined", 1, 1024 * 1024, IDCANCEL,
         [](DataLossQuestionsTest& t) {
             return Fmt(IDS_CONFIRM_FORMAT_VOLUME, L"Data (G)", t.SizeText(250 * kGiB).c_str(), L"NTFS",
                        t.SizeText(210 * kGiB).c_str());
         },
         0},
        {"a data volume, confirmed", 1, 1024 * 1024, IDOK,
         [](DataLossQuestionsTest& t) {
             return Fmt(IDS_CONFIRM_FORMAT_VOLUME, L"Data (G)", t.SizeText(250 * kGiB).c_str(), L"NTFS",
                        t.SizeText(210 * kGiB).c_str());
         },
         1},
        {"another system's partition, without label or letter", 1, 260 * kGiB, IDCANCEL,
         [](DataLossQuestionsTest& t) {
             // A RAW partition has neither label nor letter, so the question names it by its disk
             // and its size, here 200 * kGiB.
             return L"The file system of the partition on Disk 1 (" + t.SizeText(200 * kGiB)
                 + L") cannot be read (RAW). The partition may hold the data of another operating system.\n\n"
                   L"Formatting erases it. Do you want to format it?";
         },
         0},
        {"a USB stick", 2, 1024 * 1024, IDCANCEL,
         [](DataLossQuestionsTest& t) {
             return Fmt(IDS_CONFIRM_FORMAT_VOLUME, L"STICK (H)", t.SizeText(30 * kGiB).c_str(), L"FAT32",
                        t.SizeText(20 * kGiB).c_str());
         },
         0},
        // Only a space this program has just made goes without a question: one it did not make
        // may hold another system's data, whatever the engine reports.
        {"a partition without a file system the engine names, not made here", 2, 30721LL * 1024 * 1024, IDCANCEL,
         [](DataLossQuestionsTest& t) {
             return L"The file system of the partition on Disk 2 (" + t.SizeText(1 * kGiB)
                 + L") is not known: the partition may be unformatted or hold the data of another operating "
                   L"system.\n\nFormatting erases it. Do you want to format it?";
         },
         0},
    };
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDiskviewPartGui* block = BlockAt(c.disk, c.start);
        ASSERT_NE(nullptr, block);
        // Snapshot before the command, so a declined case can prove the file system text and the
        // title did not change.
        const PartInfo before = InfoOf(block);
        const std::wstring expected = c.question ? c.question(*this) : std::wstring();
        MoveAndClickBlock(block);
        // A recorder per case keeps boxes of an earlier case out of this case's count.
        testsupport::MessageBoxRecorder boxes(IDOK);
        boxes.QueueAnswers({c.answer});
        // Clearing the engine's call log makes EngineCalls below count only this case's engine
        // calls.
        NEalControl::ClearCallLog();

        // Posted rather than sent, so the command runs from the main window's message loop as a
        // menu pick would, and WaitForWorkerDialog can find the dialog it opens.
        m_frame->PostMessage(WM_COMMAND, ID_PARTITION_FORMAT);
        HWND dialog = WaitForWorkerDialog();
        ASSERT_NE(nullptr, dialog);
        // The file system control identifies the dialog; without it the OK press below would go to
        // some other window.
        ASSERT_NE(nullptr, ::GetDlgItem(dialog, IDC_FORMAT_FILE_SYSTEM)) << "not the format dialog";
        PressDialogButton(dialog, IDOK);
        // First wait for the dialog to close, then for all row and space runs to end, so a
        // question shown after OK has been recorded before the boxes are read.
        ASSERT_TRUE(testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }));
        ASSERT_TRUE(WaitUntilNoRowOrSpaceRuns());

        const std::vector<testsupport::RecordedBox> asked = boxes.Boxes();
        if (c.question) {
            ASSERT_EQ(1u, asked.size());
            EXPECT_EQ(expected, asked[0].text);
            // Masking drops every bit outside the button and icon groups, so only OK/Cancel with
            // the exclamation icon is compared.
            EXPECT_EQ(kQuestionStyle, asked[0].type & (MB_TYPEMASK | MB_ICONMASK));
        } else {
            // On failure prints the first unexpected box, narrowing its wide text one character at
            // a time into a std::string.
            EXPECT_TRUE(asked.empty()) << (asked.empty() ? "" : std::string(asked[0].text.begin(), asked[0].text.end()));
        }
        EXPECT_EQ(c.formats, testsupport::EngineCalls(L"Format"));
        // Only for declined cases: the block is looked up again by disk and start, since the map
        // may have rebuilt its blocks, and must keep its file system text, its title and not be
        // busy.
        if (c.formats == 0) {
            // Declined: the volume is as it was.
            CDiskviewPartGui* after = BlockAt(c.disk, c.start);
            ASSERT_NE(nullptr, after);
            EXPECT_EQ(before.m_fileSystemText, InfoOf(after).m_fileSystemText);
            EXPECT_EQ(before.m_title, InfoOf(after).m_title);
            EXPECT_FALSE(after->IsBusySpace());
        }
    }
}

TEST_F(DataLossQuestionsTest, TheWipeMethodDialogNamesWhatItOverwrites)
{
    struct Case {
        const char* name;
        UINT command;
        std::function<void(DataLossQuestionsTest&)> select;
        std::function<std::wstring(DataLossQuestionsTest&)> note;
    } cases[] = {
        {"the data volume", ID_PARTITION_WIPE,
         [](DataLossQuestionsTest&) { MoveAndClickBlock(BlockAt(1, 1024 * 1024)); },
         [](DataLossQuestionsTest& t) {
             return Fmt(IDS_WIPE_NOTE_VOLUME, L"Data (G)", t.SizeText(250 * kGiB).c_str());
         }},
        {"another system's partition, without label or letter", ID_PARTITION_WIPE,
         [](DataLossQuestionsTest&) { MoveAndClickBlock(BlockAt(1, 260 * kGiB)); },
         [](DataLossQuestionsTest& t) {
             return L"All data on the partition on Disk 1 (" + t.SizeText(200 * kGiB)
                 + L") is overwritten and cannot be recovered.";
         }},
        {"a spanned volume without label or letter", ID_VOLUME_WIPE,
         [](DataLossQuestionsTest&) { MoveAndClickBlock(BlockAt(5, 1024 * 1024)); },
         [](DataLossQuestionsTest& t) {
             return L"All data on the volume on Disks 4 and 5 (" + t.SizeText(120 * kGiB)
                 + L") is overwritten and cannot be recovered.";
         }},
        {"the room between them", ID_UNALLOCATED_WIPE,
         [](DataLossQuestionsTest&) { MoveAndClickBlock(FirstRoomOn(1)); },
         [](DataLossQuestionsTest& t) {
             // The room's size is not written in the disk set, so it is read from the block at run
             // time, after the select lambda has run.
             const __int64 room = FirstRoomOn(1)->GetSize();
             return Fmt(IDS_WIPE_NOTE_UNALLOCATED, t.SizeText(room).c_str(), Fmt(IDS_DISK_NUMBER, 1).c_str());
         }},
        {"the USB stick's disk", ID_DISK_WIPE,
         [](DataLossQuestionsTest&) {
             // Disk rows are windows of their own; clicking at (40, 40) inside the row and pumping
             // until it reports selected makes ID_DISK_WIPE act on disk 2.
             CDiskViewDrive* row = RowOfDisk(2);
             MoveAndClick(row->GetSafeHwnd(), CPoint(40, 40));
             testsupport::PumpUntil([row] { return row->IsSelected(); });
         },
         [](DataLossQuestionsTest& t) {
             // The disk note adds a line for each volume on the disk; disk 2 has only STICK (H)
             // named, the unnamed 1 GB partition adds none.
             return Fmt(IDS_WIPE_NOTE_DISK, Fmt(IDS_DISK_NUMBER, 2).c_str(), t.SizeText(32 * kGiB).c_str())
                 + L"\n\nSTICK (H) is lost.";
         }},
    };
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    AskingScourSettings settings;
    testsupport::MessageBoxRecorder boxes(IDCANCEL);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.select(*this);
        const std::wstring expected = c.note(*this);
        NEalControl::ClearCallLog();
        m_frame->PostMessage(WM_COMMAND, c.command);
        HWND dialog = WaitForWorkerDialog();
        ASSERT_NE(nullptr, dialog);
        ASSERT_NE(nullptr, ::GetDlgItem(dialog, IDC_WIPE_METHOD)) << "not the wipe-method dialog";
        // The note is read into a fixed 512-character buffer; a longer note would be cut off and
        // fail the comparison.
        wchar_t note[512] = {};
        ::GetDlgItemTextW(dialog, IDC_NOTE, note, 512);
        EXPECT_EQ(expected, std::wstring(note));
        // Cancel wipes nothing.
        PressDialogButton(dialog, IDCANCEL);
        ASSERT_TRUE(testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }));
        ASSERT_TRUE(WaitUntilNoRowOrSpaceRuns());
        // Summed over the partition, region and disk wipe entry points, so a Cancel that started
        // any kind of wipe fails.
        EXPECT_EQ(0,
                  testsupport::EngineCalls(L"ScourPartition") + testsupport::EngineCalls(L"ScourRegion")
                      + testsupport::EngineCalls(L"ScourDisk"));
        EXPECT_EQ(0u, boxes.Count());
    }
    EXPECT_EQ(0u, boxes.Count());
}

// The delete questions say what goes: label and letter (or what the space is), its size and its
// disks; a part of a spanned volume names the whole volume. Cancel deletes nothing.
TEST_F(DataLossQuestionsTest, TheDeleteQuestionsNameTheSpaceItsSizeAndItsDisks)
{
    struct Case {
        const char* name;
        UINT command;
        int disk;
        __int64 start;
        std::function<std::wstring(DataLossQuestionsTest&)> question;
    } cases[] = {
        {"a data partition", ID_PARTITION_DELETE, 1, 1024 * 1024,
         [](DataLossQuestionsTest& t) {
             // The delete question for a labelled partition names label, letter, disk and size,
             // e.g. "Data (G) on Disk 1" with 250 * kGiB.
             return L"All data on Data (G) on Disk 1 (" + t.SizeText(250 * kGiB)
                 + L") will be lost.\n\nDo you want to delete the partition?";
         }},
        {"another system's partition", ID_PARTITION_DELETE, 1, 260 * kGiB,
         [](DataLossQuestionsTest& t) {
             // For a RAW partition the warning about another operating system comes first, then
             // the usual delete question naming disk and size.
             return L"The file system of the partition on Disk 1 cannot be read (RAW). The partition may hold the "
                    L"data of another operating system.\n\nAll data on the partition on Disk 1 ("
                 + t.SizeText(200 * kGiB) + L") will be lost.\n\nDo you want to delete the partition?";
         }},
        {"a logical drive", ID_LOGICAL_DELETE, 3, 2 * 1024 * 1024,
         [](DataLossQuestionsTest& t) {
             // The logical drive starts at 2 MB (2 * 1024 * 1024), inside the extended partition
             // that starts at 1 MB, so BlockAt on disk 3 finds the logical drive and not the
             // extended partition.
             return L"All data on the logical drive on Disk 3 (" + t.SizeText(40 * kGiB)
                 + L") will be lost.\n\nDo you want to delete the logical drive?";
         }},
        {"a spanned volume, from its second part", ID_VOLUME_DELETE, 5, 1024 * 1024,
         [](DataLossQuestionsTest& t) {
             // Opened from the part on disk 5, the question still names the whole volume: both
             // disks and 50 + 70 = 120 GiB.
             return L"All data on the volume on Disks 4 and 5 (" + t.SizeText(120 * kGiB)
                 + L") will be lost.\n\nDo you want to delete the volume?";
         }},
    };
    // Every box is answered with Cancel, so each case must end with nothing deleted.
    testsupport::MessageBoxRecorder boxes(IDCANCEL);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDiskviewPartGui* block = BlockAt(c.disk, c.start);
        ASSERT_NE(nullptr, block);
        ASSERT_TRUE(MoveAndClickBlock(block));
        const std::wstring expected = c.question(*this);
        boxes.Clear();
        NEalControl::ClearCallLog();
        m_frame->PostMessage(WM_COMMAND, c.command);
        ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs));
        ASSERT_TRUE(WaitUntilNoRowOrSpaceRuns());
        const std::vector<testsupport::RecordedBox> asked = boxes.Boxes();
        ASSERT_EQ(1u, asked.size());
        EXPECT_EQ(expected, asked[0].text);
        EXPECT_EQ(kQuestionStyle, asked[0].type & (MB_TYPEMASK | MB_ICONMASK));
        // Both delete entry points are counted, so neither the partition path nor the volume path
        // may have run.
        EXPECT_EQ(0, testsupport::EngineCalls(L"DeletePartition") + testsupport::EngineCalls(L"DeleteVolume"));
        // The block is looked up again by its disk and start and must still exist after Cancel.
        EXPECT_NE(nullptr, BlockAt(c.disk, c.start));
    }
}

// With the wipe-method dialog switched off, the one question before the wipe names the target
// as the dialog would have; Cancel wipes nothing.
TEST_F(DataLossQuestionsTest, WithoutTheWipeMethodDialogTheWipeQuestionNamesTheTarget)
{
    struct Case {
        const char* name;
        UINT command;
        std::function<void(DataLossQuestionsTest&)> select;
        std::function<std::wstring(DataLossQuestionsTest&)> question;
    } cases[] = {
        {"the data volume", ID_PARTITION_WIPE,
         [](DataLossQuestionsTest&) { MoveAndClickBlock(BlockAt(1, 1024 * 1024)); },
         [](DataLossQuestionsTest& t) {
             // Unlike the wipe-method dialog's note, the question names the target as "the volume
             // Data (G)" and ends with the question itself.
             return L"All data on the volume Data (G) (" + t.SizeText(250 * kGiB)
                 + L") is overwritten and cannot be recovered.\n\nDo you want to wipe it?";
         }},
        {"another system's partition", ID_PARTITION_WIPE,
         [](DataLossQuestionsTest&) { MoveAndClickBlock(BlockAt(1, 260 * kGiB)); },
         [](DataLossQuestionsTest& t) {
             return L"All data on the partition on Disk 1 (" + t.SizeText(200 * kGiB)
                 + L") is overwritten and cannot be recovered.\n\nDo you want to wipe it?";
         }},
        {"the USB stick's disk", ID_DISK_WIPE,
         [](DataLossQuestionsTest&) {
             CDiskViewDrive* row = RowOfDisk(2);
             MoveAndClick(row->GetSafeHwnd(), CPoint(40, 40));
             testsupport::PumpUntil([row] { return row->IsSelected(); });
         },
         [](DataLossQuestionsTest& t) {
             // The disk question adds the stick's volume as lost, between the overwrite sentence
             // and the closing question.
             return L"All data on Disk 2 (" + t.SizeText(32 * kGiB)
                 + L") is overwritten: every partition and volume on it is lost and cannot be recovered."
                   L"\n\nSTICK (H) is lost.\n\nDo you want to wipe it?";
         }},
    };
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    SilentScourSettings settings(2); // method 2 remembered
    testsupport::MessageBoxRecorder boxes(IDCANCEL);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.select(*this);
        const std::wstring expected = c.question(*this);
        boxes.Clear();
        NEalControl::ClearCallLog();
        m_frame->PostMessage(WM_COMMAND, c.command);
        ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs));
        ASSERT_TRUE(WaitUntilNoRowOrSpaceRuns());
        EXPECT_EQ(nullptr, FindProcessDialog()) << "the wipe-method dialog is switched off";
        const std::vector<testsupport::RecordedBox> asked = boxes.Boxes();
        ASSERT_EQ(1u, asked.size());
        EXPECT_EQ(expected, asked[0].text);
        EXPECT_EQ(kQuestionStyle, asked[0].type & (MB_TYPEMASK | MB_ICONMASK));
        // Cancel on the question must leave all three wipe entry points uncalled.
        EXPECT_EQ(0,
                  testsupport::EngineCalls(L"ScourPartition") + testsupport::EngineCalls(L"ScourRegion")
                      + testsupport::EngineCalls(L"ScourDisk"));
    }
}
