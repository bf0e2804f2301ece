// What the program offers around logical drives leaves their boot records, as the engine does:
// the new partition wizard's largest logical drive, the resize dialog's room, and Convert to
// Primary Partition only where the next drive keeps room for its record. The wipe of a GPT
// disk's tail names the size it writes, short of the backup table.
#include "CDiskviewUnallocated.h"
#include "OperationFlowFixture.h"

using namespace operationflowtest;

namespace {

const __int64 kMiB = 1LL << 20;

// Disk 0: a small GPT disk whose tail region holds the backup table in its last MiB. Disk 1: an
// extended partition from 100 MiB with One, free room, Two and free room to its end. Disk 2:
// Tight, with After starting where it ends.
const wchar_t kSet[] = L"disk number=0 type=gpt capacity=64M\n"
                       L"partition start=1M size=40M fs=NTFS label=\"Gpt\" letter=G used=1M\n"
                       L"disk number=1 type=basic capacity=2G\n"
                       L"partition start=1M size=99M fs=NTFS label=\"Boot\" letter=K used=10M\n"
                       L"extended start=100M size=900M\n"
                       L"logical start=101M size=99M fs=NTFS label=\"One\" letter=L used=10M\n"
                       L"logical start=301M size=100M fs=NTFS label=\"Two\" letter=M used=10M\n"
                       L"disk number=2 type=basic capacity=1G\n"
                       L"extended start=100M size=400M\n"
                       L"logical start=101M size=99M fs=NTFS label=\"Tight\" letter=P used=10M\n"
                       L"logical start=200M size=100M fs=NTFS label=\"After\" letter=Q used=10M\n";

class BootRecordRoomFlowTest : public OperationFlowTest {
protected:
    const wchar_t* DiskSet() override { return kSet; }
};

} // namespace

TEST_F(BootRecordRoomFlowTest, TheNewLogicalDriveOfferedFillsTheFreeSpaceUpToTheNextRecord)
{
    CDiskviewPartGui* free = First<CDiskviewFreespace>(1);
    ASSERT_NE(nullptr, free);
    ClickSpace(free);
    hvdv::NewPartitionAnswer answer;
    answer.finished = true;
    answer.type = hvdv::NewPartitionType::Logical;
    answer.size = 0; // set from the request below
    Send(hvdv::opcode::NewPartition);
    ASSERT_EQ(1u, m_dialogs.NewPartitionRequests().size());
    // Between One (ending at 200 MiB) and Two (at 301 MiB): a MiB for the new drive's record and
    // one for Two's.
    const hvdv::NewPartitionRequest request = m_dialogs.NewPartitionRequests()[0];
    EXPECT_TRUE(request.allowLogical);
    EXPECT_EQ(99 * kMiB, request.maximum);

    // The largest size offered is made, after its record and before Two's.
    Reload();
    m_dialogs.Reset();
    NEalControl::ClearCallLog();
    ClickSpace(First<CDiskviewFreespace>(1));
    answer.size = request.maximum;
    m_dialogs.AnswerNewPartition(answer);
    Send(hvdv::opcode::NewPartition);
    EXPECT_TRUE(m_dialogs.EngineErrors().empty());
    EXPECT_EQ(1, Calls(L"CreatePartition"));
    CEal made;
    ASSERT_TRUE(made.ResetPointer(1, hvdv::eUnknown, 1, hvdv::eLogical, 0));
    EXPECT_EQ(201 * kMiB, made.GetRegionStart());
    EXPECT_EQ(99 * kMiB, made.GetRegionSize());
}

TEST_F(BootRecordRoomFlowTest, TheResizeDialogOffersTheRoomUpToTheRecordsAndTheEngineTakesIt)
{
    struct Case {
        const char* name;
        const wchar_t* label;
        __int64 freeBefore, freeAfter;
        bool toTheEnd; // answer the largest size in place, else the lowest start
        __int64 start, size; // where the drive then lies
    } cases[] = {
        // One: its record at the extended partition's start; Two's record at 300 MiB.
        {"One grown to its largest", L"One", 0, 100 * kMiB, true, 101 * kMiB, 199 * kMiB},
        // Two: One ends at 200 MiB, Two's record moves with it to 200 MiB.
        {"Two moved to its lowest start", L"Two", 100 * kMiB, 599 * kMiB, false, 201 * kMiB, 100 * kMiB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        m_dialogs.Reset();
        ClearBoxes();
        NEalControl::ClearCallLog();
        CDiskviewPartition* space = Space(1, c.label);
        ASSERT_NE(nullptr, space);
        ClickSpace(space);
        Send(hvdv::opcode::Resize);
        ASSERT_EQ(1u, m_dialogs.ResizeRequests().size());
        const hvdv::ResizeRequest r = m_dialogs.ResizeRequests()[0];
        EXPECT_EQ(c.freeBefore, r.freeBefore);
        EXPECT_EQ(c.freeAfter, r.freeAfter);

        Reload();
        m_dialogs.Reset();
        space = Space(1, c.label);
        ClickSpace(space);
        hvdv::ResizeAnswer answer;
        answer.ok = true;
        answer.start = (c.toTheEnd ? r.start : r.start - r.freeBefore) - r.base;
        answer.size = c.toTheEnd ? r.size + r.freeAfter : r.size;
        m_dialogs.AnswerResize(answer);
        m_shell.answer = IDYES;
        Send(hvdv::opcode::Resize);
        m_shell.answer = IDOK;
        EXPECT_EQ(1, Calls(L"ResizePartition"));
        for (const CScriptedDialogs::EngineError& e : m_dialogs.EngineErrors())
            EXPECT_EQ(3, e.type) << "the engine refused with " << e.code;
        CDiskviewPartition* after = Space(1, c.label);
        ASSERT_NE(nullptr, after);
        EXPECT_EQ(c.start, after->GetStart());
        EXPECT_EQ(c.size, after->GetSize());
    }
}

TEST_F(BootRecordRoomFlowTest, ConvertToPrimaryIsOfferedOnlyWhereTheNextDriveKeepsItsRecord)
{
    struct Case {
        const char* name;
        int disk;
        const wchar_t* label;
        bool offered;
    } cases[] = {
        {"free room after it", 1, L"One", true},
        {"the next drive starts where it ends", 2, L"Tight", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDiskviewPartition* space = Space(c.disk, c.label);
        ASSERT_NE(nullptr, space);
        ClickSpace(space);
        ASSERT_TRUE(space->IsSelected());
        EXPECT_EQ(c.offered, m_view->IsCommandEnabled(hvdv::mask::LogicalToPrimary));
    }
}

TEST_F(BootRecordRoomFlowTest, TheWipeOfAGptTailNamesTheSizeItWritesShortOfTheBackupTable)
{
    CDiskviewPartGui* tail = First<CDiskviewUnallocated>(0);
    ASSERT_NE(nullptr, tail);
    ASSERT_EQ(64 * kMiB, tail->GetStart() + tail->GetSize());
    ClickSpace(tail);
    ASSERT_TRUE(tail->IsSelected());
    Send(hvdv::opcode::WipeRegion); // the method dialog is cancelled
    const std::vector<CString> targets = m_dialogs.WipeMethodTargets();
    ASSERT_EQ(1u, targets.size());
    // The region runs from 41 MiB to the disk's end: the wipe writes 22 MiB of its 23.
    const std::wstring expected = hvdv::FormatText(static_cast<LPCWSTR>(Text(IDS_WIPE_NOTE_UNALLOCATED)),
                                                   static_cast<LPCWSTR>(m_shell.SizeText(22 * kMiB)), L"Disk 0");
    EXPECT_EQ(expected, std::wstring(static_cast<LPCWSTR>(targets[0])));
    EXPECT_EQ(0, Calls(L"ScourRegion"));
}

namespace {

// A disk laid out on MiB boundaries: Sys (C), Data (D), then an extended partition whose first
// drive Media (E) starts a MiB into it (its record at 51200 MiB), then Docs (F).
class MediaRecordFlowTest : public OperationFlowTest {
protected:
    const wchar_t* DiskSet() override
    {
        return L"disk number=1 type=basic capacity=100G\n"
               L"partition start=1M size=30G fs=NTFS label=\"Sys\" letter=C used=10G\n"
               L"partition start=30722M size=10G fs=NTFS label=\"Data\" letter=D used=2G\n"
               L"extended start=51200M size=40G\n"
               L"logical start=51201M size=20G fs=NTFS label=\"Media\" letter=E used=5G\n"
               L"logical start=71682M size=20478M fs=NTFS label=\"Docs\" letter=F used=1G\n";
    }
};

} // namespace

// Data converted to a logical drive: the extended partition then starts right before it, off a
// MiB boundary, and what the program offers between Data and Media still ends at Media's record.
TEST_F(MediaRecordFlowTest, AfterDataBecomesALogicalDriveNothingOfferedReachesMediasRecord)
{
    const __int64 dataEnd = 40962 * kMiB, mediaRecord = 51200 * kMiB;
    // Data converted through the map, on the disk set loaded afresh.
    auto convertData = [this] {
        Reload();
        m_dialogs.Reset();
        ClickSpace(Space(1, L"Data"));
        Send(hvdv::opcode::PrimaryToLogical);
        CDiskviewPartition* data = Space(1, L"Data");
        ASSERT_NE(nullptr, data);
        ASSERT_EQ(hvdv::eLogical, data->GetType());
    };

    // The new partition wizard's largest logical drive, made as offered.
    convertData();
    ClickSpace(First<CDiskviewFreespace>(1));
    Send(hvdv::opcode::NewPartition);
    ASSERT_EQ(1u, m_dialogs.NewPartitionRequests().size());
    const hvdv::NewPartitionRequest request = m_dialogs.NewPartitionRequests()[0];
    EXPECT_EQ(mediaRecord - dataEnd - kMiB, request.maximum);
    convertData();
    ClickSpace(First<CDiskviewFreespace>(1));
    hvdv::NewPartitionAnswer answer;
    answer.finished = true;
    answer.type = hvdv::NewPartitionType::Logical;
    answer.size = request.maximum;
    m_dialogs.AnswerNewPartition(answer);
    Send(hvdv::opcode::NewPartition);
    EXPECT_TRUE(m_dialogs.EngineErrors().empty());
    CEal made;
    ASSERT_TRUE(made.ResetPointer(1, hvdv::eUnknown, 1, hvdv::eLogical, 0));
    EXPECT_EQ(mediaRecord, made.GetRegionStart() + made.GetRegionSize());

    // The resize dialog's room after Data, taken as offered.
    convertData();
    ClickSpace(Space(1, L"Data"));
    Send(hvdv::opcode::Resize);
    ASSERT_EQ(1u, m_dialogs.ResizeRequests().size());
    const hvdv::ResizeRequest r = m_dialogs.ResizeRequests()[0];
    EXPECT_EQ(mediaRecord - dataEnd, r.freeAfter);
    convertData();
    ClickSpace(Space(1, L"Data"));
    hvdv::ResizeAnswer grow;
    grow.ok = true;
    grow.start = r.start - r.base;
    grow.size = r.size + r.freeAfter;
    m_dialogs.AnswerResize(grow);
    m_shell.answer = IDYES;
    Send(hvdv::opcode::Resize);
    m_shell.answer = IDOK;
    for (const CScriptedDialogs::EngineError& e : m_dialogs.EngineErrors())
        EXPECT_EQ(3, e.type) << "the engine refused with " << e.code;
    CDiskviewPartition* data = Space(1, L"Data");
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(mediaRecord, data->GetStart() + data->GetSize());
}
