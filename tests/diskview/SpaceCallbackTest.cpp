// The engine's callbacks as a space of the map answers them (wait for a new device, the
// editor's questions, defragment progress), and the row codes that act on the selected
// partitions: set active and the switches between primary and logical.
#include "CDiskviewBasic.h"
#include "DiskCommandMasks.h"
#include "DiskSetFixtures.h"
#include "MapViewFixture.h"
#include "QuonrsIds.h"

namespace {

// One basic disk: the active partition, which holds the boot files the computer starts from, a
// second primary (a MiB after it: room for a logical drive's boot record), an extended partition
// with one logical drive.
std::wstring CallbackDiskSet()
{
    return L"disk number=0 type=basic capacity=60G\n"
           L"partition start=1M size=10G fs=NTFS label=\"Act\" letter=K used=1G active=1 unique="
        + testsupport::QuotedValue(testsupport::BootFilesFolder(L"callback-act"))
        + L"\n"
          L"partition start=10242M size=10G fs=NTFS label=\"Other\" letter=O used=1G\n"
          L"extended start=21G size=20G\n"
          L"logical start=21505M size=5G fs=NTFS label=\"Log\" letter=L used=1G\n";
}

class SpaceCallbackTest : public MapViewTest {
protected:
    const wchar_t* DiskSet() override
    {
        m_set = CallbackDiskSet();
        return m_set.c_str();
    }
    std::wstring m_set;

public:
    CDiskviewBasic* Basic() { return dynamic_cast<CDiskviewBasic*>(RowOfDisk(0)); }

    CDiskviewPartition* Space(const wchar_t* label)
    {
        CDiskViewDrive* row = RowOfDisk(0);
        for (int i = 0; row && i < row->FlatSpaceCount(); ++i) {
            auto* part = dynamic_cast<CDiskviewPartition*>(row->SpaceAt(i));
            if (part && part->GetVolumeLabel() && CString(part->GetVolumeLabel()) == label)
                return part;
        }
        return nullptr;
    }

    void Reload()
    {
        MapViewTest::Reload();
        m_dialogs.Reset();
        m_shell.boxes.clear();
        NEalControl::ClearCallLog();
    }
};

} // namespace

// Waiting for a new device makes an idle space busy with code 15 and ends that state itself at
// 100 %; the engine is told to keep waiting until then, or to stop once the user cancelled.
TEST_F(SpaceCallbackTest, WaitingForANewDeviceShowsOnTheSpaceUntilItIsThereOrCancelled)
{
    struct Step {
        int percent;
        bool cancelFirst;
        int answer;          // 0 keep waiting, 1 stop
        bool busy;
        int code;
        int shownPercent;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"the device arrives", {{40, false, 0, true, 15, 40}, {100, false, 1, false, 0, 100}}},
        {"cancelled while waiting", {{40, false, 0, true, 15, 40}, {40, true, 1, true, 15, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        CDiskviewPartition* space = Space(L"Other");
        ASSERT_NE(nullptr, space);
        ASSERT_FALSE(space->IsBusySpace());
        int n = 0;
        for (const Step& s : c.steps) {
            SCOPED_TRACE(n++);
            if (s.cancelFirst)
                space->SetCancelRequest(true);
            EXPECT_EQ(s.answer, space->HVDIWaitForNewDevice(s.percent, 0));
            EXPECT_EQ(s.busy, space->IsBusyFlag());
            EXPECT_EQ(s.code, space->GetOperationCode());
            EXPECT_EQ(s.shownPercent, space->GetPercent());
        }
        space->ResetOperationState();
    }
}

// The editor's two questions go to the user as boxes IDS_SECTOR_UNREADABLE and
// IDS_VOLUME_IN_USE_RETRY, and the button becomes the engine's answer; any other reason asks nothing.
TEST_F(SpaceCallbackTest, TheEditorsQuestionsAreAskedAndTheButtonBecomesTheAnswer)
{
    struct Case {
        int reason;
        int button;
        UINT box;            // 0: no box
        UINT flags;
        int answer;
    } cases[] = {
        {0, IDCANCEL, IDS_SECTOR_UNREADABLE, 0x42, 3}, {0, IDRETRY, IDS_SECTOR_UNREADABLE, 0x42, 1},
        {0, IDIGNORE, IDS_SECTOR_UNREADABLE, 0x42, 0},
        {0, IDABORT, IDS_SECTOR_UNREADABLE, 0x42, 0}, {1, IDCANCEL, IDS_VOLUME_IN_USE_RETRY, 0x46, 3},
        {1, IDTRYAGAIN, IDS_VOLUME_IN_USE_RETRY, 0x46, 1},
        {1, IDCONTINUE, IDS_VOLUME_IN_USE_RETRY, 0x46, 2}, {2, IDOK, 0, 0, 0},
    };
    CDiskviewPartition* space = Space(L"Other");
    ASSERT_NE(nullptr, space);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reason " << c.reason << " button " << c.button);
        m_shell.boxes.clear();
        m_shell.answer = c.button;
        EXPECT_EQ(c.answer, static_cast<int>(space->Prompt(static_cast<NDiskEditor::EPromptReason>(c.reason))));
        if (c.box == 0) {
            EXPECT_TRUE(m_shell.boxes.empty());
            continue;
        }
        ASSERT_EQ(1u, m_shell.boxes.size());
        EXPECT_EQ(c.box, m_shell.boxes[0].id);
        EXPECT_EQ(c.flags, m_shell.boxes[0].flags);
    }
    m_shell.answer = IDOK;
}

// Defragment progress: the start shows 0 %, the end 100 %, values in between as they come (at
// most one every 250 ms); the engine goes on while the space is busy and stops once cancelled.
TEST_F(SpaceCallbackTest, DefragmentProgressShowsOnTheBusySpaceAndStopsOnCancel)
{
    CDiskviewPartition* space = Space(L"Other");
    ASSERT_NE(nullptr, space);
    EXPECT_EQ(0, space->Callback(CDefragCallback::eStart, 0));   // idle: nothing to go on with
    space->OperationStart(hvdv::opcode::Defragment);
    EXPECT_EQ(1, space->Callback(CDefragCallback::eStart, 0));
    EXPECT_EQ(0, space->GetPercent());
    EXPECT_EQ(1, space->Callback(CDefragCallback::eEnd, 100));
    EXPECT_EQ(100, space->GetPercent());
    space->SetCancelRequest(true);
    EXPECT_EQ(0, space->Callback(CDefragCallback::eProgress, 100));
    space->OperationEnd();
}

// Set active on the partition that is active already changes nothing and asks nothing; on the
// other primary (no boot files) it asks once, then moves the mark, and the disk keeps exactly
// one active partition.
TEST_F(SpaceCallbackTest, SetActiveOnTheActivePartitionChangesNothing)
{
    struct Case {
        const char* name;
        const wchar_t* target;
        int engineCalls;
        const wchar_t* activeAfter;
        size_t questions;
    } cases[] = {
        {"already active", L"Act", 0, L"Act", 0},
        {"the other primary", L"Other", 2, L"Other", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        m_shell.boxes.clear();
        ClickSpace(Space(c.target));
        Send(hvdv::opcode::SetActive);
        EXPECT_EQ(c.engineCalls, Calls(L"SetPartitionActive"));
        EXPECT_EQ(c.questions, m_shell.boxes.size());
        EXPECT_TRUE(m_dialogs.EngineErrors().empty());
        int active = 0;
        for (int i = 0; i < Basic()->PrimaryCount(); ++i) {
            CDiskviewPrimary* p = Basic()->Primary(i);
            if (p->IsMarkedAsActivePartition()) {
                ++active;
                EXPECT_STREQ(c.activeAfter, p->GetVolumeLabel());
                EXPECT_EQ(0x8, p->Roles() & 0x8);
            } else {
                EXPECT_EQ(0, p->Roles() & 0x8);
            }
        }
        EXPECT_EQ(1, active);
    }
}

// Codes 16 and 17 switch the selected logical drive to primary and the selected primary to
// logical; the map shows the new layout and nothing stays busy.
TEST_F(SpaceCallbackTest, SwitchesBetweenPrimaryAndLogicalShowTheNewLayout)
{
    struct Case {
        const char* name;
        const wchar_t* target;
        hvdv::OperationCode code;
        int primaries;
        int logicals;       // -1: no extended partition
    } cases[] = {
        {"logical to primary", L"Log", hvdv::opcode::LogicalToPrimary, 3, -1},
        {"primary to logical", L"Other", hvdv::opcode::PrimaryToLogical, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        ClickSpace(Space(c.target));
        Send(c.code);
        EXPECT_EQ(1, Calls(L"SwitchLogicalPrimary"));
        EXPECT_EQ(c.primaries, Basic()->PrimaryCount());
        if (c.logicals < 0) {
            EXPECT_FALSE(Basic()->HasExtended());
        } else {
            ASSERT_NE(nullptr, Basic()->Extended());
            EXPECT_EQ(c.logicals, Basic()->Extended()->LogicalCount());
        }
        ASSERT_NE(nullptr, Space(c.target));
        EXPECT_FALSE(Space(c.target)->IsBusySpace());
        EXPECT_TRUE(m_dialogs.EngineErrors().empty());
    }
}
