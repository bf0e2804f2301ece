// A mirror whose copies are not both current, run as the map runs its commands: Remove Mirror of
// the only current copy asks first, with the writes it loses and Cancel as its default; the copy
// out of date is named so in the choice of the copy to remove; the current copy that can be read
// is refused, naming the other as out of date; the wipe questions count the current copy and name
// each copy a wipe does not write.
#include "DiskCommandMasks.h"
#include "HeldStep.h"
#include "MapViewFixture.h"
#include "NEalControl.h"
#include "QuonrsIds.h"

#include <algorithm>
#include <string>

namespace {

// Projects (P), mirrored over Disks 1 and 2; Disk 1 is missing, so its copy misses what is
// written on Disk 2 from then on.
const wchar_t kFirstHalfAway[] = L"volume id=p type=mirrored fs=NTFS label=Projects letter=P used=12G\n"
                                 L"disk number=1 type=dynamic capacity=100G drivestate=7\n"
                                 L"part volume=p start=1M size=40G\n"
                                 L"disk number=2 type=dynamic capacity=100G\n"
                                 L"part volume=p start=1M size=40G\n";

int FailResyncStep(void*, const wchar_t* operation, int step, int)
{
    return std::wstring(operation) == L"Resynchronise" && step == 2 ? 0 : 1;
}

bool Contains(const std::wstring& text, const wchar_t* words) { return text.find(words) != std::wstring::npos; }

class CurrentCopyFlowTest : public MapViewTest {
protected:
    const wchar_t* DiskSet() override { return kFirstHalfAway; }
    void TearDown() override
    {
        NEalControl::SetStepHook(nullptr, nullptr);
        m_shell.answer = IDOK;
        MapViewTest::TearDown();
    }

    // Disk 1 is connected again (an outside change found by a rescan) and comes back through its
    // row's Reconnect.
    void ReconnectDisk1()
    {
        NEalControl::QueueDriveState(1, hvdv::eStateOffline, hvdv::eStateHealthy);
        m_view->Rebuild();
        ASSERT_TRUE(testsupport::PumpUntil([this] { return !m_view->RescanRunning(); }, 20000));
        testsupport::PumpMessages();
        ASSERT_NE(nullptr, Disk(1));
        ClickHeader(Disk(1));
        ASSERT_TRUE(Disk(1)->IsSelected());
        Send(hvdv::opcode::Reconnect);
        ASSERT_NE(nullptr, Disk(1));
        ASSERT_EQ(hvdv::eStateHealthy, Disk(1)->GetDriveState());
    }

    // Disk 2 leaves too (an outside change found by a rescan), then Disk 1 comes back: its copy
    // is out of date, and the only current copy is on the missing Disk 2.
    void LeaveTheCurrentCopyAway()
    {
        Reload();
        NEalControl::QueueDriveState(2, hvdv::eStateHealthy, hvdv::eStateMissing);
        m_view->Rebuild();
        testsupport::PumpMessages();
        ASSERT_EQ(hvdv::eStateMissing, Disk(2)->GetDriveState());
        ASSERT_NO_FATAL_FAILURE(ReconnectDisk1());
        ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
        ExpectStates(hvdv::eMemberOutOfDate, hvdv::eMemberMissing);
    }

    // Disk 1 comes back and a device error stops its resynchronisation: its copy is out of date,
    // the current copy on Disk 2 serves.
    void LeaveTheFirstCopyOutOfDate()
    {
        Reload();
        NEalControl::SetStepHook(&FailResyncStep, nullptr);
        ASSERT_NO_FATAL_FAILURE(ReconnectDisk1());
        ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
        NEalControl::SetStepHook(nullptr, nullptr);
        m_view->Rebuild();
        testsupport::PumpMessages();
        ExpectStates(hvdv::eMemberOutOfDate, hvdv::eMemberHealthy);
    }

public: // for the table of the test below
    // Disk 1 connected again and its header selected, on a fresh map.
    void ConnectDisk1Again()
    {
        Reload();
        NEalControl::QueueDriveState(1, hvdv::eStateOffline, hvdv::eStateHealthy);
        m_view->Rebuild();
        ASSERT_TRUE(testsupport::PumpUntil([this] { return !m_view->RescanRunning(); }, 20000));
        testsupport::PumpMessages();
        ASSERT_NE(nullptr, Disk(1));
        ClickHeader(Disk(1));
        ASSERT_TRUE(Disk(1)->IsSelected());
    }

    // The copy on Disk 1 left out of date, and its block selected.
    void SelectAnOutOfDateCopy()
    {
        ASSERT_NO_FATAL_FAILURE(LeaveTheFirstCopyOutOfDate());
        ASSERT_NE(nullptr, Part(1, L"Projects"));
        ClickSpace(Part(1, L"Projects"));
        ASSERT_TRUE(m_view->IsCommandEnabled(hvdv::mask::RestartVolume));
    }

protected:
    // Disk 2 leaves too while Disk 1, whose copy missed writes, is still away (missing, or
    // connected again and offline until it is reconnected): both disks are away, and the only
    // current copy is on Disk 2.
    void LeaveBothDisksAway(bool firstOffline)
    {
        Reload();
        NEalControl::QueueDriveState(2, hvdv::eStateHealthy, hvdv::eStateMissing);
        if (firstOffline)
            NEalControl::QueueDriveState(1, hvdv::eStateOffline, hvdv::eStateHealthy);
        m_view->Rebuild();
        ASSERT_TRUE(testsupport::PumpUntil([this] { return !m_view->RescanRunning(); }, 20000));
        testsupport::PumpMessages();
        ExpectStates(firstOffline ? hvdv::eMemberOffline : hvdv::eMemberMissing, hvdv::eMemberMissing);
    }

    void ExpectStates(hvdv::EVolumeMemberState first, hvdv::EVolumeMemberState second)
    {
        CDiskviewVolume* part = Part(2, L"Projects");
        ASSERT_NE(nullptr, part);
        std::vector<SVolumeMember> members;
        ASSERT_TRUE(part->GetVolumeMembers(&members));
        ASSERT_EQ(2u, members.size());
        ASSERT_EQ(first, members[0].state);
        ASSERT_EQ(second, members[1].state);
    }

    void Prepare(int answer)
    {
        m_dialogs.Reset();
        m_shell.boxes.clear();
        m_shell.answer = answer;
        NEalControl::ClearCallLog();
    }
};

const wchar_t kRemoveCurrentQuestion[]
    = L"The copy of Projects (P) on Disk 2 is the only current one: the copy on Disk 1 missed the writes made while "
      L"its disk was away. If the copy on Disk 2 is removed, those writes are lost, and the volume stays on Disk 1 "
      L"without a mirror, with the older data. Connect Disk 2 again and then reconnect it instead to keep them.\n\nDo "
      L"you want to remove the current copy and keep the older data?";
// The same question while Disk 1 is away too: the copy kept there is named with its disk.
std::wstring BothAwayQuestion(bool firstOffline)
{
    return std::wstring(L"The copy of Projects (P) on Disk 2 is the only current one: the copy on Disk 1 missed the "
                        L"writes made while its disk was away. If the copy on Disk 2 is removed, those writes are "
                        L"lost, and the volume stays on Disk 1 without a mirror, with the older data. Connect Disk 2 "
                        L"again and then reconnect it instead to keep them. Warning: Disk 1 is ")
        + (firstOffline ? L"offline; the copy kept there cannot be read until the disk is reconnected."
                        : L"missing; the copy kept there cannot be read.")
        + L"\n\nDo you want to remove the current copy and keep the older data?";
}
const UINT kCancelFirst = MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2;

} // namespace

// From the block of the current copy on the missing disk, Remove Mirror asks the question of the
// older data, Cancel its default; Cancel keeps the mirror, and only OK removes the copy.
TEST_F(CurrentCopyFlowTest, RemovingTheOnlyCurrentCopyFromItsBlockAsksFirstAndOnlyOkRemovesIt)
{
    struct Case {
        const char* name;
        int answer;
        bool removed;
    } cases[] = {{"Cancel", IDCANCEL, false}, {"OK", IDOK, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(LeaveTheCurrentCopyAway());
        CDiskviewVolume* current = Part(2, L"Projects");
        ASSERT_NE(nullptr, current);
        ClickSpace(current);
        ASSERT_TRUE(m_view->IsCommandEnabled(hvdv::mask::RemoveMirror));
        Prepare(c.answer);
        Send(hvdv::opcode::RemoveMirror);
        ASSERT_EQ(1u, m_shell.boxes.size());
        EXPECT_EQ(std::wstring(kRemoveCurrentQuestion), m_shell.boxes[0].text);
        EXPECT_EQ(kCancelFirst, m_shell.boxes[0].flags);
        EXPECT_EQ(c.removed ? 1 : 0, Calls(L"RemoveMirrorFromVolume"));
        ASSERT_NE(nullptr, Part(1, L"Projects"));
        EXPECT_EQ(c.removed ? hvdv::eVolumePart : hvdv::eMirroredVolume, Part(1, L"Projects")->GetType());
        EXPECT_EQ(c.removed, Part(2, L"Projects") == nullptr);
    }
}

// From the list row the choice names the copy on Disk 1 out of date, not healthy, and offers it
// first; picking the current copy instead asks the question of the older data before anything
// goes.
TEST_F(CurrentCopyFlowTest, TheChoiceOfTheCopyToRemoveNamesTheCopyOutOfDateAndAsksBeforeTheCurrentOneGoes)
{
    const wchar_t* const kChoice
        = L"Projects (P) has a copy on Disk 1 (out of date) and a copy on Disk 2 (missing). Which copy do you want to "
          L"remove?\n\nRemove the copy on Disk 1: the volume stays on Disk 2 without a mirror. Warning: Disk 2 is "
          L"missing; the copy kept there cannot be read.\nRemove the copy on Disk 2: the volume stays on Disk 1 "
          L"without "
          L"a mirror. Warning: the copy on Disk 1 is out of date: it does not hold the writes made while its disk was "
          L"away.\nCancel keeps both copies.";
    struct Case {
        const char* name;
        int picked;
        int answer; // of the question that follows the choice of the current copy
        bool asked;
        int removed; // 0: none
    } cases[] = {
        {"the current copy picked, the question cancelled", 2, IDCANCEL, true, 0},
        {"the current copy picked, the question answered OK", 2, IDOK, true, 2},
        {"the copy out of date picked", 1, IDOK, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(LeaveTheCurrentCopyAway());
        Prepare(c.answer);
        m_dialogs.AnswerCopyToRemove({c.picked});
        ASSERT_NE(nullptr, Part(2, L"Projects"));
        m_view->SelectReportEntry(Part(2, L"Projects")->GetId());
        Send(hvdv::opcode::RemoveMirror);
        const std::vector<hvdv::RemoveCopyRequest> asked = m_dialogs.CopyToRemoveRequests();
        ASSERT_EQ(1u, asked.size());
        EXPECT_EQ(std::wstring(kChoice), std::wstring(static_cast<LPCWSTR>(asked[0].text)));
        EXPECT_EQ(1, asked[0].copies[0].diskNumber);
        ASSERT_EQ(c.asked ? 1u : 0u, m_shell.boxes.size());
        if (c.asked) {
            EXPECT_EQ(std::wstring(kRemoveCurrentQuestion), m_shell.boxes[0].text);
            EXPECT_EQ(kCancelFirst, m_shell.boxes[0].flags);
        }
        EXPECT_EQ(c.removed ? 1 : 0, Calls(L"RemoveMirrorFromVolume"));
        for (int disk : {1, 2})
            EXPECT_EQ(disk == c.removed, Part(disk, L"Projects") == nullptr) << disk;
    }
}

// The current copy that can be read is not removed while the other is not current: the refusal
// says what the other copy is (its copy stopped part-way: never completed), not that its disk is
// missing or failed.
TEST_F(CurrentCopyFlowTest, RemovingTheCurrentCopyBesideOneOutOfDateIsRefusedNamingItOutOfDate)
{
    ASSERT_NO_FATAL_FAILURE(LeaveTheFirstCopyOutOfDate());
    ClickSpace(Part(2, L"Projects"));
    Prepare(IDOK);
    Send(hvdv::opcode::RemoveMirror);
    ASSERT_EQ(1u, m_shell.boxes.size());
    // The copy on Disk 1 came back and its copy stopped part-way: it was never completed.
    EXPECT_EQ(L"The copy of Projects (P) on Disk 2 is the only one that holds the volume's data: the other half of the "
              L"mirror, on Disk 1, was never completed. Removing this copy would lose the volume's data.\n\nTo keep "
              L"the volume, remove the mirror on Disk 1 instead, or reactivate the volume to complete that copy.",
              m_shell.boxes[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION), m_shell.boxes[0].flags);
    EXPECT_EQ(0, Calls(L"RemoveMirrorFromVolume"));
    EXPECT_EQ(hvdv::eMirroredVolume, Part(2, L"Projects")->GetType());
}

// Wipe Disk of the disk that holds the copy out of date, while the current copy's disk is missing:
// the volume keeps its current data there, and the question says so instead of its loss.
TEST_F(CurrentCopyFlowTest, WipingTheDiskOfTheCopyOutOfDateSaysTheVolumeKeepsItsCurrentData)
{
    ASSERT_NO_FATAL_FAILURE(LeaveTheCurrentCopyAway());
    Prepare(IDOK);
    m_dialogs.AnswerWipeMethod({hvdv::WipeMethodAnswer::kCancelled, true});
    ClickHeader(Disk(1));
    Send(hvdv::opcode::WipeDisk);
    const std::vector<CString> targets = m_dialogs.WipeMethodTargets();
    ASSERT_EQ(1u, targets.size());
    const std::wstring target = static_cast<LPCWSTR>(targets[0]);
    EXPECT_TRUE(Contains(target,
                         L"Projects (P) keeps its current data on Disk 2, though they cannot be read now. "
                         L"Warning: Disk 2 is missing; the copy kept there cannot be read."))
        << testing::PrintToString(target);
    EXPECT_FALSE(Contains(target, L"loses all its data")) << testing::PrintToString(target);
    EXPECT_EQ(0, Calls(L"ScourDisk"));
}

// Wipe Partition and Wipe Free Space of the mirror name the copy they do not write and why: on a
// missing disk, or out of date.
TEST_F(CurrentCopyFlowTest, AWipeOfTheVolumeNamesTheCopyItDoesNotWrite)
{
    struct Case {
        const char* name;
        bool outOfDate; // else Disk 1 is still missing
        hvdv::OperationCode code;
        const wchar_t* note;
    } cases[] = {
        {"wipe partition, a copy missing", false, hvdv::opcode::WipePartition,
         L"All data on the volume Projects (P) ("},
        {"wipe free space, a copy missing", false, hvdv::opcode::WipeFreeSpace,
         L"The free space of the volume Projects (P) ("},
        {"wipe partition, a copy out of date", true, hvdv::opcode::WipePartition,
         L"All data on the volume Projects (P) ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.outOfDate)
            ASSERT_NO_FATAL_FAILURE(LeaveTheFirstCopyOutOfDate());
        else
            Reload();
        Prepare(IDOK);
        m_dialogs.AnswerWipeMethod({hvdv::WipeMethodAnswer::kCancelled, true});
        ClickSpace(Part(2, L"Projects"));
        Send(c.code);
        const std::vector<CString> targets = m_dialogs.WipeMethodTargets();
        ASSERT_EQ(1u, targets.size());
        const std::wstring target = static_cast<LPCWSTR>(targets[0]);
        EXPECT_EQ(0u, target.find(c.note)) << testing::PrintToString(target);
        const std::wstring unwritten = std::wstring(L"The member on Disk 1 is not overwritten, as it is ")
            + (c.outOfDate ? L"never completed" : L"missing and out of date")
            + L": the data it holds stay on that disk.";
        EXPECT_TRUE(Contains(target, unwritten.c_str())) << testing::PrintToString(target);
        // What is overwritten is said of the member written alone, before the member left.
        if (c.code == hvdv::opcode::WipePartition)
            EXPECT_TRUE(
                Contains(target, L") is overwritten on Disk 2 and cannot be recovered there. The member on Disk 1"))
                << testing::PrintToString(target);
        EXPECT_EQ(0, Calls(L"ScourPartition"));
    }
}

// Reconnect Disk and Reactivate start bringing a copy up to date, which the engine's rescan may
// wait for (up to 30 s). The map's first rebuild after them rescans off its thread, the status
// bar saying why, and the map follows the copy from there: no rescan runs on its thread.
TEST_F(CurrentCopyFlowTest, TheRescanAfterAnOperationThatStartsACopyRunsOffTheMapsThread)
{
    struct Case {
        const char* name;
        void (CurrentCopyFlowTest::*prepare)();
        hvdv::OperationCode code;
    } cases[] = {
        {"Reconnect Disk", &CurrentCopyFlowTest::ConnectDisk1Again, hvdv::opcode::Reconnect},
        {"Reactivate Volume", &CurrentCopyFlowTest::SelectAnOutOfDateCopy, hvdv::opcode::RestartVolume},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE((this->*c.prepare)());
        HeldStep resync(L"Resynchronise", 3, 20000);
        NEalControl::ClearCallLog();
        m_shell.statusTexts.clear();
        Send(c.code);
        ASSERT_TRUE(resync.WaitHeld(10000));
        ASSERT_TRUE(testsupport::PumpUntil([this] { return !m_view->RescanRunning(); }, 20000));
        testsupport::PumpMessages();
        EXPECT_GE(Calls(L"Rescan"), 1);
        for (const NEalControl::SCall& call : NEalControl::CallLog()) {
            if (call.method == L"Rescan")
                EXPECT_NE(::GetCurrentThreadId(), call.threadId) << "a rescan on the map's thread";
        }
        EXPECT_NE(m_shell.statusTexts.end(),
                  std::find(m_shell.statusTexts.begin(), m_shell.statusTexts.end(), IDS_RESCAN_WAITS_FOR_RESYNC));
        EXPECT_TRUE(m_view->RescanMayWait()) << "the map does not follow the copy";
        resync.Release();
        ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
    }
}

// Disk 1 left first, so its copy missed writes; then Disk 2 left too. From the block of the copy
// on Disk 2, the only current one, Remove Mirror names the writes lost and what keeps them, with
// Cancel its default, whether Disk 1 is still missing or connected again but offline; Cancel keeps
// the mirror, and only OK removes the copy.
TEST_F(CurrentCopyFlowTest, RemovingTheCurrentCopyWhileBothDisksAreAwayNamesTheWritesLost)
{
    struct Case {
        const char* name;
        bool firstOffline;
        int answer;
        bool removed;
    } cases[] = {
        {"Disk 1 missing, Cancel", false, IDCANCEL, false},
        {"Disk 1 missing, OK", false, IDOK, true},
        {"Disk 1 offline, Cancel", true, IDCANCEL, false},
        {"Disk 1 offline, OK", true, IDOK, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(LeaveBothDisksAway(c.firstOffline));
        CDiskviewVolume* current = Part(2, L"Projects");
        ASSERT_NE(nullptr, current);
        ClickSpace(current);
        ASSERT_TRUE(m_view->IsCommandEnabled(hvdv::mask::RemoveMirror));
        Prepare(c.answer);
        Send(hvdv::opcode::RemoveMirror);
        ASSERT_EQ(1u, m_shell.boxes.size());
        EXPECT_EQ(BothAwayQuestion(c.firstOffline), m_shell.boxes[0].text);
        EXPECT_EQ(kCancelFirst, m_shell.boxes[0].flags);
        EXPECT_EQ(c.removed ? 1 : 0, Calls(L"RemoveMirrorFromVolume"));
        ASSERT_NE(nullptr, Part(1, L"Projects"));
        EXPECT_EQ(c.removed ? hvdv::eVolumePart : hvdv::eMirroredVolume, Part(1, L"Projects")->GetType());
        EXPECT_EQ(c.removed, Part(2, L"Projects") == nullptr);
    }
}

// From the list row, with both disks away, the choice tells the copy that missed writes from the
// current one and offers it first; picking the current copy asks the question of the writes lost.
TEST_F(CurrentCopyFlowTest, TheChoiceTellsTheCopyThatMissedWritesFromTheCurrentOneWhileBothAreAway)
{
    const wchar_t* const kChoice
        = L"Projects (P) has a copy on Disk 1 (missing and out of date) and a copy on Disk 2 (missing). Which copy do "
          L"you want to remove?\n\nRemove the copy on Disk 1: the volume stays on Disk 2 without a mirror. Warning: "
          L"Disk 2 is missing; the copy kept there cannot be read.\nRemove the copy on Disk 2: the volume stays on "
          L"Disk 1 without a mirror. Warning: the copy on Disk 1 is out of date: it does not hold the writes made "
          L"while its disk was away. Warning: Disk 1 is missing; the copy kept there cannot be read.\nCancel keeps "
          L"both copies.";
    ASSERT_NO_FATAL_FAILURE(LeaveBothDisksAway(false));
    Prepare(IDOK);
    m_dialogs.AnswerCopyToRemove({2});
    m_view->SelectReportEntry(Part(2, L"Projects")->GetId());
    Send(hvdv::opcode::RemoveMirror);
    const std::vector<hvdv::RemoveCopyRequest> asked = m_dialogs.CopyToRemoveRequests();
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(std::wstring(kChoice), std::wstring(static_cast<LPCWSTR>(asked[0].text)));
    EXPECT_EQ(1, asked[0].copies[0].diskNumber);
    ASSERT_EQ(1u, m_shell.boxes.size());
    EXPECT_EQ(BothAwayQuestion(false), m_shell.boxes[0].text);
    EXPECT_EQ(kCancelFirst, m_shell.boxes[0].flags);
    EXPECT_EQ(1, Calls(L"RemoveMirrorFromVolume"));
    EXPECT_EQ(nullptr, Part(2, L"Projects"));
    ASSERT_NE(nullptr, Part(1, L"Projects"));
    EXPECT_EQ(hvdv::eVolumePart, Part(1, L"Projects")->GetType());
}

namespace {

// Archive (A), spanned over Disk 1, which is missing, and Disk 2.
class LostForGoodDeleteTest : public MapViewTest {
protected:
    const wchar_t* DiskSet() override
    {
        return L"volume id=a type=spanned fs=NTFS label=Archive letter=A used=5G\n"
               L"disk number=1 type=dynamic capacity=100G drivestate=7\n"
               L"part volume=a start=1M size=10G\n"
               L"disk number=2 type=dynamic capacity=100G\n"
               L"part volume=a start=1M size=10G\n";
    }
};

} // namespace

// Disk 2 is wiped: the extent there is gone, and the data of Archive (A) with it. Deleting the
// volume from its block on the missing Disk 1 says the data are already lost, never that the
// disk's return could bring them back.
TEST_F(LostForGoodDeleteTest, DeletingAVolumeWhoseDataAreAlreadyLostSaysSo)
{
    m_dialogs.AnswerWipeMethod({0, true});
    m_shell.answer = IDOK;
    ClickHeader(Disk(2));
    Send(hvdv::opcode::WipeDisk);
    ASSERT_EQ(1, Calls(L"ScourDisk"));
    ASSERT_TRUE(testsupport::PumpUntil([this] { return Part(2, L"Archive") == nullptr; }, 20000));
    CDiskviewVolume* part = Part(1, L"Archive");
    ASSERT_NE(nullptr, part);
    ClickSpace(part);
    m_shell.boxes.clear();
    m_shell.answer = IDCANCEL;
    NEalControl::ClearCallLog();
    Send(hvdv::opcode::Delete);
    ASSERT_EQ(1u, m_shell.boxes.size());
    const std::wstring text = m_shell.boxes[0].text;
    EXPECT_EQ(0u,
              text.find(L"Archive (A) has already lost its data: a member that held part of it was wiped or lost, and "
                        L"no disk that comes back brings them back."))
        << testing::PrintToString(text);
    EXPECT_FALSE(Contains(text, L"cannot be read now")) << testing::PrintToString(text);
    EXPECT_EQ(0, Calls(L"DeleteVolume"));
}
