// Raw, GPT, basic and optical rows in the map: the whole-disk codes run as the menu sends
// them (initialise, conversions, eject), the disk-service warning where the codes need it, and
// the drive header's state text.
#include "CExclusiveLock.h"
#include "DiskCommandMasks.h"
#include "DiskMapTexts.h"
#include "HeldStep.h"
#include "MapViewFixture.h"
#include "SpaceKindTables.h"
#include "QuonrsIds.h"

namespace {

const wchar_t* DriveDiskSet()
{
    // Five disks: 0 is raw (8G), 1 is an empty GPT disk, 2 and 3 are basic, and 4 is an optical
    // drive with a medium on R. Disk 2 is empty and disk 3 holds one 5G partition on D, which the
    // refusal test depends on.
    return L"disk number=0 type=raw capacity=8G\n"
           L"disk number=1 type=gpt capacity=20G\n"
           L"disk number=2 type=basic capacity=20G\n"
           L"disk number=3 type=basic capacity=20G\n"
           L"partition start=1M size=5G fs=NTFS label=\"Data\" letter=D used=1G\n"
           L"disk number=4 type=optical caption=\"DVD\"\n"
           L"medium size=4G fs=UDF label=\"DISC\" letter=R used=4G\n";
}

class DriveRowTest : public MapViewTest {
protected:
    const wchar_t* DiskSet() override { return DriveDiskSet(); }
};

} // namespace

TEST_F(DriveRowTest, WholeDiskCodesChangeTheDiskAndTheMapRebuildsWithTheNewRowKind)
{
    // Call is the engine entry expected exactly once, warning says whether the disk-service
    // warning must appear, and after is the row kind the rebuilt map must show. In this table,
    // warning is true for exactly the codes that leave a disk dynamic.
    struct Case {
        const char* name;
        int disk;
        hvdv::OperationCode code;
        const wchar_t* call;
        bool warning;
        hvdv::RowKind after;
    } cases[] = {
        {"raw to basic MBR", 0, hvdv::opcode::InitBasicMbr, L"ToMbr", false, hvdv::RowKind::Basic},
        {"raw to dynamic MBR", 0, hvdv::opcode::InitDynamicMbr, L"ToDynamic", true, hvdv::RowKind::Dynamic},
        {"raw to basic GPT", 0, hvdv::opcode::InitBasicGpt, L"InitAsBasicGpt", false, hvdv::RowKind::Gpt},
        {"raw to dynamic GPT", 0, hvdv::opcode::InitDynamicGpt, L"InitAsDynamicGpt", true, hvdv::RowKind::DynamicGpt},
        {"GPT to dynamic", 1, hvdv::opcode::ToDynamic, L"ToDynamic", true, hvdv::RowKind::DynamicGpt},
        {"GPT to MBR", 1, hvdv::opcode::ToMbr, L"ToMbr", false, hvdv::RowKind::Basic},
        {"basic to GPT", 2, hvdv::opcode::ToGpt, L"ToGpt", false, hvdv::RowKind::Gpt},
        {"basic to dynamic", 2, hvdv::opcode::ToDynamic, L"ToDynamic", true, hvdv::RowKind::Dynamic},
    };
    // The call count and warning count are checked as exact values (one call, zero or one warning)
    // for each case on its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendToDiskOfFreshMap(c.disk, c.code);
        EXPECT_EQ(1, Calls(c.call));
        EXPECT_EQ(c.warning ? 1 : 0, m_dialogs.DiskServiceWarnings());
        // ASSERT rather than EXPECT, because the next line dereferences the row.
        ASSERT_NE(nullptr, RowOfDisk(c.disk));
        EXPECT_EQ(c.after, RowOfDisk(c.disk)->RowKindOf());
        EXPECT_TRUE(m_shell.bugs.empty());
    }
}

TEST_F(DriveRowTest, ACancelledServiceWarningLeavesTheDiskAsItWas)
{
    const hvdv::OperationCode codes[] = {hvdv::opcode::InitDynamicMbr, hvdv::opcode::InitDynamicGpt};
    // The warning is answered "no" for every code in the loop.
    m_dialogs.SetDiskServiceDefault(false);
    for (hvdv::OperationCode code : codes) {
        SCOPED_TRACE(code);
        // The header is clicked again on each pass so that disk 0 is selected when the code is
        // sent.
        ClickHeader(RowOfDisk(0));
        NEalControl::ClearCallLog();
        Send(code);
        // Both engine entries are summed, because either dynamic initialisation would call one of
        // them.
        EXPECT_EQ(0, Calls(L"ToDynamic") + Calls(L"InitAsDynamicGpt"));
        EXPECT_EQ(hvdv::RowKind::Raw, RowOfDisk(0)->RowKindOf());
    }
}

TEST_F(DriveRowTest, ARefusedConversionIsNotFollowedByARescanOrRebuild)
{
    // Disk 3 holds a partition: the engine refuses to make it GPT.
    ClickHeader(RowOfDisk(3));
    // The row pointer is kept so the test can show the map was not rebuilt: a rebuild would create
    // a new row object.
    CDiskViewDrive* before = RowOfDisk(3);
    NEalControl::ResetCounters();
    NEalControl::ClearCallLog();
    Send(hvdv::opcode::ToGpt);
    EXPECT_EQ(1, Calls(L"ToGpt"));
    // The rescan counter was reset just before the send, so any rescan the refusal triggered would
    // show here.
    EXPECT_EQ(0, NEalControl::Counters().rescans);
    EXPECT_EQ(before, RowOfDisk(3));
    EXPECT_EQ(hvdv::RowKind::Basic, RowOfDisk(3)->RowKindOf());
}

TEST_F(DriveRowTest, EjectTakesTheMediumOffTheMap)
{
    CDiskViewDrive* optical = RowOfDisk(4);
    ASSERT_EQ(1, optical->SpaceCount());
    // Eject is checked as enabled with the medium selected, not the drive header.
    ClickSpace(optical->SpaceAt(0));
    EXPECT_TRUE(m_view->IsCommandEnabled(hvdv::mask::Eject));
    Send(hvdv::opcode::Eject);
    EXPECT_EQ(1, Calls(L"EjectMedia"));
    // The row is fetched again because the map rebuilds after the eject, and the old pointer may
    // no longer be the row in the map.
    optical = RowOfDisk(4);
    ASSERT_NE(nullptr, optical);
    EXPECT_EQ(0, optical->SpaceCount());
    EXPECT_EQ(0, optical->SizeBytes());
    EXPECT_EQ(m_shell.LoadText(IDS_STATE_NO_MEDIA), optical->StateText());
}

TEST_F(DriveRowTest, TheHeaderShowsEngineState10AsItsOwnTextAndStaysRed)
{
    CDiskViewDrive* row = RowOfDisk(2);
    NEalControl::QueueDriveState(2, 10, 5);
    m_view->Rebuild();
    // Pumping lets queued work from the rebuild run before the new row is read.
    testsupport::PumpMessages();
    row = RowOfDisk(2);
    ASSERT_EQ(10, row->GetState());
    // State 10 is not an operation in progress, so IsBusyNow is false, yet IsBusy is true and
    // keeps the header red.
    EXPECT_FALSE(row->IsBusyNow());
    EXPECT_EQ(m_shell.LoadText(IDS_STATE_CHANGING_LAYOUT), row->StateText());
    EXPECT_TRUE(row->IsBusy());   // the header's red colour
    // While an operation runs the busy text wins.
    row->OperationStart(hvdv::opcode::ToGpt);
    // OperationStart overrides the state text until OperationEnd, which restores the row for the
    // next test.
    EXPECT_EQ(m_shell.LoadText(IDS_BUSY_WITH_OPERATION), row->StateText());
    row->OperationEnd();
}

TEST_F(DriveRowTest, ANewGptPartitionIsPrimaryFormattedUnderTheLockAndItsLetterFreed)
{
    CDiskViewDrive* gpt = RowOfDisk(1);
    ASSERT_EQ(1, gpt->SpaceCount());
    CDiskviewPartGui* region = gpt->SpaceAt(0);
    ClickSpace(region);
    EXPECT_TRUE(m_view->IsCommandEnabled(hvdv::mask::NewPartition));
    struct Case {
        int quick;
        const wchar_t* option;
    } cases[] = {{1, L"quick=1"}, {0, L"quick=0"}};
    // Reload starts each case from the single free region again, so the region is fetched anew
    // instead of reusing the pointer from before the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quick);
        Reload();
        m_dialogs.Reset();
        NEalControl::ClearCallLog();
        NEalControl::ResetCounters();
        ClickSpace(RowOfDisk(1)->SpaceAt(0));
        hvdv::NewPartitionAnswer answer;
        answer.finished = true;
        answer.type = hvdv::NewPartitionType::Primary;
        // 5LL << 30 is 5,368,709,120 bytes (5 GiB), out of the disk's 20G.
        answer.size = 5LL << 30;
        answer.letter = L'G';
        answer.format = true;
        answer.fileSystem = L"NTFS";
        answer.clusterSize = 4096;
        answer.quick = c.quick;
        m_dialogs.AnswerNewPartition(answer);
        Send(hvdv::opcode::NewPartition);
        const auto requests = m_dialogs.NewPartitionRequests();
        ASSERT_EQ(1u, requests.size());
        EXPECT_EQ(hvdv::NewPartitionVariant::Gpt, requests[0].variant);
        EXPECT_TRUE(requests[0].allowPrimary);
        EXPECT_FALSE(requests[0].allowExtended);
        EXPECT_FALSE(requests[0].allowLogical);
        EXPECT_EQ(1, Calls(L"CreatePartition"));
        EXPECT_EQ(1, Calls(L"Format"));
        // The option is searched for in the recorded Format arguments, and the whole argument
        // string is printed on failure.
        EXPECT_NE(std::wstring::npos, ArgumentsOf(L"Format").find(c.option)) << ArgumentsOf(L"Format");
        // A count of zero means the letter G, reserved during the wizard, is no longer held once
        // the partition is made.
        EXPECT_EQ(0, NEalControl::Counters().reservedLetters);
        CDiskViewDrive* row = RowOfDisk(1);
        // The 5G partition becomes space 0 and the rest of the 20G stays free as a second space.
        ASSERT_EQ(2, row->SpaceCount());
        CDiskviewPartGui* made = row->SpaceAt(0);
        EXPECT_EQ(L'G', made->GetDriveLetter());
        EXPECT_TRUE(made->IsSelected());
        EXPECT_FALSE(made->IsBusyNow());
    }
}

TEST_F(DriveRowTest, ACancelledGptWizardReservesNothingAndCallsNothing)
{
    ClickSpace(RowOfDisk(1)->SpaceAt(0));
    NEalControl::ClearCallLog();
    // No wizard answer is queued here, and the test expects the wizard to return without making a
    // partition.
    Send(hvdv::opcode::NewPartition);
    EXPECT_EQ(1u, m_dialogs.NewPartitionRequests().size());
    // PreSaveUnusedDriveLetter is counted alongside CreatePartition, because a letter reserved
    // before a cancel would also be a failure.
    EXPECT_EQ(0, Calls(L"CreatePartition") + Calls(L"PreSaveUnusedDriveLetter"));
    EXPECT_EQ(1, RowOfDisk(1)->SpaceCount());
}

TEST_F(DriveRowTest, TheMediumsLetterDialogOpensFromTheRowOrTheMedium)
{
    CDiskViewDrive* optical = RowOfDisk(4);
    ClickHeader(optical);
    EXPECT_TRUE(m_view->IsCommandEnabled(hvdv::mask::DriveLetter));
    Send(hvdv::opcode::DriveLetter);
    ASSERT_EQ(1u, m_dialogs.LettersRequests().size());
    // The first request comes from the header and carries the medium's letter R, as in the disk
    // set.
    EXPECT_EQ(L'R', m_dialogs.LettersRequests()[0].letter);
    ClickSpace(RowOfDisk(4)->SpaceAt(0));
    Send(hvdv::opcode::DriveLetter);
    EXPECT_EQ(2u, m_dialogs.LettersRequests().size());
    EXPECT_TRUE(m_shell.bugs.empty());
}

// A whole-disk wipe shows its progress on the row and stops on Cancel, on every kind of hard
// disk. Its first step took the disk's table: the row reads the disk again, now raw, and the one
// box says that the cancel came after the table was overwritten.
TEST_F(DriveRowTest, AWholeDiskWipeShowsProgressAndStopsOnCancelOnEveryHardDisk)
{
    // Disk 3 is the basic disk that holds a partition, so the wipe covers a disk with content as
    // well as the empty raw and GPT ones.
    struct Case {
        const char* name;
        int disk;
    } cases[] = {
        {"raw", 0},
        {"GPT", 1},
        {"basic", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        m_dialogs.Reset();
        {
            // The message boxes are cleared and read under m_shell.lock, as the checks below also
            // do.
            std::lock_guard<std::mutex> hold(m_shell.lock);
            m_shell.boxes.clear();
        }
        m_dialogs.AnswerWipeMethod({0, true});
        CDiskViewDrive* row = RowOfDisk(c.disk);
        ASSERT_NE(nullptr, row);
        ClickHeader(row);
        ASSERT_TRUE(row->IsSelected());
        {
            // HeldStep stops the engine's ScourDisk call part way, so the wipe can be checked and
            // cancelled while it runs. WaitHeld reports when the call is being held.
            HeldStep held(L"ScourDisk", 2);
            m_view->Forward(hvdv::opcode::WipeDisk);
            ASSERT_TRUE(held.WaitHeld());
            EXPECT_GT(row->GetPercent(), 0);
            // Cancel is requested before the held step is released, so the worker meets the cancel
            // as soon as it resumes.
            m_view->CancelOperations();
            held.Release();
            WaitAllIdle();
        }
        EXPECT_TRUE(m_dialogs.EngineErrors().empty());
        {
            std::lock_guard<std::mutex> hold(m_shell.lock);
            ASSERT_EQ(1u, m_shell.boxes.size());
            // The expected text is built in two steps: the disk label from IDS_DISK_NUMBER with
            // the disk number, then that label put into IDS_WIPE_STOPPED_DISK. The box must start
            // with the cancelled text and contain this sentence.
            const std::wstring disk = hvdv::FormatText(static_cast<LPCWSTR>(m_shell.LoadText(IDS_DISK_NUMBER)), c.disk);
            const std::wstring loss
                = hvdv::FormatText(static_cast<LPCWSTR>(m_shell.LoadText(IDS_WIPE_STOPPED_DISK)), disk.c_str());
            EXPECT_EQ(0u, m_shell.boxes[0].text.find(static_cast<LPCWSTR>(m_shell.LoadText(IDS_RESULT_CANCELLED))))
                << testing::PrintToString(m_shell.boxes[0].text);
            EXPECT_NE(std::wstring::npos, m_shell.boxes[0].text.find(loss))
                << testing::PrintToString(m_shell.boxes[0].text);
        }
        testsupport::PumpMessages();
        // Up to 10000 ms are allowed for the map to reread the disk and show its row as raw.
        ASSERT_TRUE(testsupport::PumpUntil(
            [&] { return RowOfDisk(c.disk) != nullptr && RowOfDisk(c.disk)->RowKindOf() == hvdv::RowKind::Raw; },
            10000));
        EXPECT_FALSE(RowOfDisk(c.disk)->IsBusyNow());
    }
}

// A row's worker that ends while the view holds its row lock (as a rebuild, or the view being
// closed, holds it) ends at once: it leaves the view alone and the rebuild it asks for runs
// later on the view's own thread.
TEST_F(DriveRowTest, ARowsWorkerEndsWithoutWaitingForTheView)
{
    m_dialogs.AnswerWipeMethod({0, true});
    CDiskViewDrive* row = RowOfDisk(1);
    ASSERT_NE(nullptr, row);
    ClickHeader(row);
    ASSERT_TRUE(row->IsSelected());
    {
        HeldStep held(L"ScourDisk", 2);
        m_view->Forward(hvdv::opcode::WipeDisk);
        ASSERT_TRUE(held.WaitHeld());
        // The stopped wipe has taken the disk's table: the worker asks the view for a rebuild.
        m_view->CancelOperations();
        {
            // The view's row lock is held while the worker is released, as a rebuild or closing
            // view would hold it. A worker that waited for this lock could not finish until the
            // scope ends, and PumpUntil would time out after 5000 ms.
            hvdv::CExclusiveLock viewHeld(&m_view->RowLock());
            held.Release();
            EXPECT_TRUE(testsupport::PumpUntil([row] { return !row->IsThreadActive(); }, 5000))
                << "the row's worker waited for the view";
        }
        WaitAllIdle();
    }
    // The rebuild the worker asked for runs only after the lock is dropped, and the row then reads
    // as raw.
    ASSERT_TRUE(testsupport::PumpUntil(
        [this] { return RowOfDisk(1) != nullptr && RowOfDisk(1)->RowKindOf() == hvdv::RowKind::Raw; }, 10000));
    EXPECT_FALSE(RowOfDisk(1)->IsBusyNow());
}

// The region of a raw disk is of no known kind until the disk is initialised: it offers no new
// partition, though it is bound to the disk and shows its size.
TEST_F(DriveRowTest, TheRegionOfARawDiskIsOfNoKnownKindAndOffersNoNewPartition)
{
    CDiskViewDrive* raw = RowOfDisk(0);
    ASSERT_EQ(1, raw->SpaceCount());
    CDiskviewPartGui* region = raw->SpaceAt(0);
    ClickSpace(region);
    ASSERT_TRUE(region->IsSelected());
    EXPECT_EQ(hvdv::eUnknown, region->GetType());
    // 8LL << 30 is the 8G capacity of disk 0: the unknown-kind region still spans the whole disk.
    EXPECT_EQ(8LL << 30, region->GetSize());
    EXPECT_EQ(hvdv::kUnallocatedColour, region->Colour());
    EXPECT_FALSE(m_view->IsCommandEnabled(hvdv::mask::NewPartition));
    // The GPT disk's region is known and offers it.
    CDiskviewPartGui* gptRegion = RowOfDisk(1)->SpaceAt(0);
    ClickSpace(gptRegion);
    EXPECT_EQ(hvdv::eGptUnallocated, gptRegion->GetType());
    // The same command is enabled for the GPT disk's region, so the difference comes from the
    // region's kind, not from the command.
    EXPECT_TRUE(m_view->IsCommandEnabled(hvdv::mask::NewPartition));
}
