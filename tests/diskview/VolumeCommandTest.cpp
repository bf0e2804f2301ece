// The commands over several dynamic disks as a user runs them: the selection made with the
// mouse, the command sent as the menu sends it, the scripted wizard or dialog answering, the
// engine working on the view's or the row's worker, then the rebuilt map. Also the whole-disk
// wipe and the drive properties of a selected row, and a rebuild forced while a volume
// command is held in the engine.
#include "CDiskviewDynamic.h"
#include "DiskCommandMasks.h"
#include "DiskMapTexts.h"
#include "DiskSetFixtures.h"
#include "HeldStep.h"
#include "MapViewFixture.h"
#include "VolumeSizeRules.h"
#include "QuonrsIds.h"

#include <atomic>
#include <map>
#include <stdexcept>

namespace {

const __int64 MiB = 1048576;
const __int64 GiB = 1024 * MiB;

const wchar_t* VolumeDiskSet()
{
    return L"volume id=simple type=simple fs=NTFS label=\"Simple\" letter=S used=100M\n"
           L"volume id=span type=spanned fs=NTFS label=\"Span\" letter=T used=1G\n"
           L"disk number=1 type=dynamic capacity=20G\n"
           L"part volume=simple start=1M size=2G\n"
           L"part volume=span start=3G size=2G\n"
           L"disk number=2 type=dynamic capacity=20G\n"
           L"part volume=span start=1M size=2G\n"
           L"disk number=3 type=dynamic capacity=20G\n"
           L"disk number=4 type=basic capacity=20G\n"
           L"partition start=1M size=5G fs=NTFS label=\"Data\" letter=D used=1G\n";
}

class VolumeCommandTest : public MapViewTest {
protected:
    const wchar_t* DiskSet() override { return VolumeDiskSet(); }

public:
    // The parts of the volume on every dynamic row.
    int PartsOf(DWORD unique)
    {
        int n = 0;
        for (int i = 0; i < m_view->RowCount(); ++i)
            if (auto* row = dynamic_cast<CDiskviewDynamic*>(m_view->Row(i)))
                for (int v = 0; v < row->VolumeCount(); ++v)
                    n += row->Volume(v)->VolumeUnique() == unique ? 1 : 0;
        return n;
    }

    void RunViewCommand(DWORD command)
    {
        ASSERT_TRUE(m_view->StartViewCommand(command));
        WaitAllIdle();
    }
};

} // namespace

TEST_F(VolumeCommandTest, EachVolumeKindIsCreatedOverTheChosenDisksSelectedAndFormatted)
{
    struct Case {
        const char* name;
        DWORD command;
        UINT caption;
        const wchar_t* call;
        std::vector<_DISK_INFO_ADV> members;
        __int64 volumeSize;
    } cases[] = {
        {"spanned", hvdv::mask::NewSpannedVolume, IDS_NEW_SPANNED_VOLUME, L"CreateSpannedVolume", {Member(2, 3 * GiB), Member(3, 2 * GiB)}, 5 * GiB},
        {"striped", hvdv::mask::NewStripedVolume, IDS_NEW_STRIPED_VOLUME, L"CreateStripedVolume", {Member(2, 2 * GiB), Member(3, 2 * GiB)}, 4 * GiB},
        {"mirrored", hvdv::mask::NewMirroredVolume, IDS_NEW_MIRRORED_VOLUME, L"CreateMirroredVolume", {Member(1, GiB), Member(3, GiB)}, GiB},
        {"RAID-5", hvdv::mask::NewRaid5Volume, IDS_NEW_RAID5_VOLUME, L"CreateRaid5Volume",
         {Member(1, GiB), Member(2, GiB), Member(3, GiB)}, 2 * GiB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        m_dialogs.Reset();
        NEalControl::ClearCallLog();
        NEalControl::ResetCounters();
        ClickHeader(Disk(3));
        hvdv::CreateVolumeAnswer answer;
        answer.finished = true;
        answer.members = c.members;
        answer.volumeSize = c.volumeSize;
        answer.letter = L'V';
        answer.format = true;
        answer.fileSystem = L"NTFS";
        answer.clusterSize = 4096;
        answer.label = L"";
        m_dialogs.AnswerCreateVolume(answer);
        RunViewCommand(c.command);

        const auto requests = m_dialogs.CreateVolumeRequests();
        ASSERT_EQ(1u, requests.size());
        EXPECT_EQ(c.caption, requests[0].captionId);
        EXPECT_EQ(3u, requests[0].disks.size());   // every dynamic disk with room
        for (const _DISK_INFO_ADV& d : requests[0].disks)
            EXPECT_EQ(d.nDiskNumber == 3 ? 1 : 0, d.nChosen) << d.nDiskNumber;
        EXPECT_EQ(1, Calls(c.call));
        std::wstring pairs;
        for (const _DISK_INFO_ADV& m : c.members)
            pairs += L"(" + std::to_wstring(m.nDiskNumber) + L",17," + std::to_wstring(m.llMemberSize) + L")";
        EXPECT_NE(std::wstring::npos, ArgumentsOf(c.call).find(L"letter=V pairs=" + pairs)) << ArgumentsOf(c.call);
        // The new volume: one part per member disk, selected, formatted under the empty label's
        // text, the letter reservation gone.
        CDiskviewVolume* made = nullptr;
        for (const _DISK_INFO_ADV& m : c.members) {
            CDiskviewDynamic* row = Disk(m.nDiskNumber);
            for (int v = 0; row && v < row->VolumeCount(); ++v)
                if (row->Volume(v)->GetDriveLetter() == L'V')
                    made = made ? made : row->Volume(v);
        }
        ASSERT_NE(nullptr, made);
        EXPECT_EQ(static_cast<int>(c.members.size()), PartsOf(made->VolumeUnique()));
        EXPECT_TRUE(made->IsSelected() || made->IsMemberMarked());
        EXPECT_EQ(1, Calls(L"Format"));
        EXPECT_NE(std::wstring::npos, ArgumentsOf(L"Format").find(L"fs=NTFS")) << ArgumentsOf(L"Format");
        EXPECT_EQ(0, NEalControl::Counters().reservedLetters);
        EXPECT_FALSE(made->IsBusyNow());
    }
}

TEST_F(VolumeCommandTest, ACancelledOrFailedCreationChangesNothingAndFreesTheLetter)
{
    ClickHeader(Disk(3));
    NEalControl::ClearCallLog();
    RunViewCommand(hvdv::mask::NewSpannedVolume);   // the script has no answer: cancelled
    EXPECT_EQ(1u, m_dialogs.CreateVolumeRequests().size());
    EXPECT_EQ(0, Calls(L"CreateSpannedVolume"));
    EXPECT_EQ(0, Calls(L"PreSaveUnusedDriveLetter"));

    hvdv::CreateVolumeAnswer answer;
    answer.finished = true;
    answer.members = {Member(2, GiB), Member(3, GiB)};
    answer.volumeSize = 2 * GiB;
    answer.letter = L'W';
    answer.format = true;
    answer.fileSystem = L"NTFS";
    m_dialogs.AnswerCreateVolume(answer);
    NEalControl::InjectFailure(L"CreateSpannedVolume", 103, 0);
    RunViewCommand(hvdv::mask::NewSpannedVolume);
    EXPECT_EQ(1, Calls(L"CreateSpannedVolume"));
    EXPECT_EQ(0, Calls(L"Format"));
    EXPECT_EQ(0, NEalControl::Counters().reservedLetters);
    EXPECT_FALSE(m_dialogs.EngineErrors().empty());
    for (int r = 0; r < Disk(3)->UnallocatedCount(); ++r)
        EXPECT_FALSE(Disk(3)->Unallocated(r)->IsBusyNow());
}

TEST_F(VolumeCommandTest, AMirrorIsAddedOnTheDiskTheUserChose)
{
    CDiskviewVolume* simple = Part(1, L"Simple");
    const DWORD unique = simple->VolumeUnique();
    ClickSpace(simple);
    EXPECT_TRUE(m_view->IsCommandEnabled(hvdv::mask::AddMirror));
    hvdv::MirrorAnswer answer;
    answer.ok = true;
    answer.diskNumber = 3;
    m_dialogs.AnswerMirror(answer);
    RunViewCommand(hvdv::mask::AddMirror);
    const auto requests = m_dialogs.MirrorRequests();
    ASSERT_EQ(1u, requests.size());
    for (const _DISK_INFO_ADV& d : requests[0].candidates)
        EXPECT_NE(1, d.nDiskNumber);   // not the volume's own disk
    EXPECT_EQ(2u, requests[0].candidates.size());
    EXPECT_NE(std::wstring::npos, ArgumentsOf(L"AddMirrorToVolume").find(L"drive=3"));
    ASSERT_NE(nullptr, Part(3, L"Simple"));
    EXPECT_EQ(hvdv::eMirroredVolume, Part(3, L"Simple")->GetType());
    EXPECT_EQ(2, PartsOf(unique));
}

namespace {

// The volume set with Disk 3's S.M.A.R.T. data predicting its failure.
class FailingDiskMirrorTest : public VolumeCommandTest {
protected:
    const wchar_t* DiskSet() override
    {
        m_set = VolumeDiskSet();
        const std::wstring disk3 = L"disk number=3 type=dynamic capacity=20G\n";
        m_set.replace(m_set.find(disk3), disk3.size(),
                      L"disk number=3 type=dynamic capacity=20G smart=41,30502,1,12\n");
        return m_set.c_str();
    }
    std::wstring m_set;
};

} // namespace

// A mirror's new copy on a disk predicting its failure may be lost with it: Add Mirror and New
// Mirrored Volume say so before anything is made, and only OK goes on; a healthy disk is not
// asked about.
TEST_F(FailingDiskMirrorTest, AMirrorCopyOnADiskPredictingItsFailureIsAskedFor)
{
    const wchar_t* const kAddQuestion
        = L"The S.M.A.R.T. data of Disk 3 predict its failure: the copy of Simple (S) made there may be lost with "
          L"it.\n\nDo you want to add the mirror on Disk 3?";
    const wchar_t* const kNewQuestion
        = L"The S.M.A.R.T. data of Disk 3 predict its failure: the copy of the new mirrored volume made there may "
          L"be lost with it.\n\nDo you want to create the mirrored volume?";
    struct Case {
        const char* name;
        DWORD command;
        int disk; // the disk of the new copy
        const wchar_t* question; // null: none
        int answer;
        const wchar_t* call;
        bool made;
    } cases[] = {
        {"add on the failing disk, cancelled", hvdv::mask::AddMirror, 3, kAddQuestion, IDCANCEL, L"AddMirrorToVolume",
         false},
        {"add on the failing disk, OK", hvdv::mask::AddMirror, 3, kAddQuestion, IDOK, L"AddMirrorToVolume", true},
        {"add on a healthy disk", hvdv::mask::AddMirror, 2, nullptr, IDCANCEL, L"AddMirrorToVolume", true},
        {"new mirrored volume with the failing disk, cancelled", hvdv::mask::NewMirroredVolume, 3, kNewQuestion,
         IDCANCEL, L"CreateMirroredVolume", false},
        {"new mirrored volume on healthy disks", hvdv::mask::NewMirroredVolume, 2, nullptr, IDCANCEL,
         L"CreateMirroredVolume", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        m_dialogs.Reset();
        NEalControl::ClearCallLog();
        m_shell.boxes.clear();
        m_shell.answer = c.answer;
        if (c.command == hvdv::mask::AddMirror) {
            ClickSpace(Part(1, L"Simple"));
            hvdv::MirrorAnswer answer;
            answer.ok = true;
            answer.diskNumber = c.disk;
            m_dialogs.AnswerMirror(answer);
        } else {
            ClickHeader(Disk(c.disk));
            hvdv::CreateVolumeAnswer answer;
            answer.finished = true;
            answer.members = {Member(1, GiB), Member(c.disk, GiB)};
            answer.volumeSize = GiB;
            answer.noLetter = true;
            m_dialogs.AnswerCreateVolume(answer);
        }
        RunViewCommand(c.command);
        ASSERT_EQ(c.question != nullptr ? 1u : 0u, m_shell.boxes.size());
        if (c.question != nullptr) {
            EXPECT_EQ(std::wstring(c.question), m_shell.boxes[0].text);
            EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONWARNING), m_shell.boxes[0].flags);
        }
        EXPECT_EQ(c.made ? 1 : 0, Calls(c.call));
    }
    m_shell.answer = IDOK;
}

namespace {

// Two dynamic disks: a large volume whose mirror fits on no other disk, and a small one whose
// mirror fits beside the large one.
class MirrorRoomTest : public VolumeCommandTest {
protected:
    const wchar_t* DiskSet() override
    {
        return L"volume id=big type=simple fs=NTFS label=\"Big\" letter=B used=1G\n"
               L"volume id=small type=simple fs=NTFS label=\"Small\" letter=M used=100M\n"
               L"disk number=1 type=dynamic capacity=20G\n"
               L"part volume=big start=1M size=15G\n"
               L"disk number=2 type=dynamic capacity=10G\n"
               L"part volume=small start=1M size=1G\n";
    }
};

} // namespace

// Add Mirror is offered only when some other disk has room for the selected volume: a command
// that would open nothing and say nothing is not offered.
TEST_F(MirrorRoomTest, AddMirrorIsOfferedOnlyWhenAnotherDiskHasRoomForTheVolume)
{
    struct Case {
        const char* name;
        int disk;
        const wchar_t* label;
        bool offered;
    } cases[] = {
        {"15 GB volume, 9 GB free on the other disk", 1, L"Big", false},
        {"1 GB volume, 5 GB free on the other disk", 2, L"Small", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDiskviewVolume* part = Part(c.disk, c.label);
        ASSERT_NE(nullptr, part);
        ClickSpace(part);
        ASSERT_TRUE(part->IsSelected());
        // The volume itself allows a mirror; the room decides.
        EXPECT_TRUE(part->IsCommandEnabled(hvdv::mask::AddMirror));
        EXPECT_EQ(c.offered, m_view->IsCommandEnabled(hvdv::mask::AddMirror));
        EXPECT_EQ(c.offered, m_view->CommandAnswers()(hvdv::mask::AddMirror));
    }
    // Nothing selected: no volume to mirror.
    m_view->SelectDrive(static_cast<DWORD>(-1));
    EXPECT_FALSE(m_view->IsCommandEnabled(hvdv::mask::AddMirror));
}

namespace {

// The map counting its rebuilds.
class RebuildCountingView : public CDiskView {
public:
    void Rebuild() override
    {
        ++rebuilds;
        CDiskView::Rebuild();
    }
    int rebuilds = 0;
};

class BrokenFlowTest : public VolumeCommandTest {
protected:
    CDiskView* MakeView() override { return new RebuildCountingView; }

public:
    int Rebuilds() { return static_cast<RebuildCountingView*>(m_view)->rebuilds; }
};

} // namespace

// A view command that stops half way (an exception out of its flow) leaves no stale map: the
// view rebuilds it from what the engine has.
TEST_F(BrokenFlowTest, AViewCommandThatStopsHalfWayRebuildsTheMap)
{
    ClickSpace(Part(1, L"Simple"));
    m_dialogs.WhileOpen([] { throw std::runtime_error("dialog gone"); });
    const int before = Rebuilds();
    RunViewCommand(hvdv::mask::AddMirror);
    m_dialogs.WhileOpen(nullptr);
    testsupport::PumpMessages();
    EXPECT_EQ(before + 1, Rebuilds());
    EXPECT_EQ(0, Calls(L"AddMirrorToVolume"));
    ASSERT_NE(nullptr, Part(1, L"Simple"));
}

TEST_F(VolumeCommandTest, ExtendingASpannedVolumeGrowsItOntoTheAddedDisk)
{
    CDiskviewVolume* span = Part(1, L"Span");
    const DWORD unique = span->VolumeUnique();
    ClickSpace(span);
    EXPECT_TRUE(m_view->IsCommandEnabled(hvdv::mask::ExtendVolume));
    hvdv::CreateVolumeAnswer answer;
    answer.finished = true;
    answer.members = {Member(1, 2 * GiB), Member(2, 2 * GiB), Member(3, GiB)};
    answer.volumeSize = 5 * GiB;
    m_dialogs.AnswerCreateVolume(answer);
    RunViewCommand(hvdv::mask::ExtendVolume);
    const auto requests = m_dialogs.CreateVolumeRequests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(235u, requests[0].captionId);
    EXPECT_EQ(hvdv::VolumeWizardMode::Extend, requests[0].mode);
    EXPECT_EQ(L"size=1073741824 pairs=(3,17,1073741824)", ArgumentsOf(L"GrowVolume"));
    EXPECT_EQ(3, PartsOf(unique));
    EXPECT_FALSE(Part(1, L"Span")->IsBusyNow());
}

TEST_F(VolumeCommandTest, VolumeSharesTable)
{
    const std::vector<_DISK_INFO_ADV> candidates = {Member(1, 2 * GiB), Member(2, 2 * GiB), Member(3, 0)};
    struct Case {
        const char* name;
        std::vector<_DISK_INFO_ADV> members;
        __int64 volumeSize;
        __int64 delta;
        std::vector<SPair> shares;
    } cases[] = {
        {"unchanged", {Member(1, 2 * GiB), Member(2, 2 * GiB)}, 4 * GiB, 0, {}},
        {"onto a new disk", {Member(1, 2 * GiB), Member(2, 2 * GiB), Member(3, GiB)}, 5 * GiB, GiB,
         {{3, hvdv::eDynamicDrive, GiB}}},
        {"shrunk on one disk", {Member(1, GiB), Member(2, 2 * GiB)}, 3 * GiB, -GiB, {{1, hvdv::eDynamicDrive, -GiB}}},
        {"a disk dropped", {Member(1, 2 * GiB)}, 2 * GiB, -2 * GiB, {{2, hvdv::eDynamicDrive, -2 * GiB}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SPair> shares;
        EXPECT_EQ(c.delta, hvdv::VolumeSizeShares(candidates, c.members, c.volumeSize, &shares));
        ASSERT_EQ(c.shares.size(), shares.size());
        for (size_t i = 0; i < shares.size(); ++i) {
            EXPECT_EQ(c.shares[i].driveNumber, shares[i].driveNumber);
            EXPECT_EQ(c.shares[i].size, shares[i].size);
        }
    }
}

// A volume grows and shrinks only at its end: what the volume-size wizard's summary shows.
TEST(VolumeSizeRules, AnEarlierExtentNeverChangesAndGrowthElsewhereIsANewLastExtent)
{
    using Extents = std::vector<hvdv::VolumeExtent>;
    struct Case {
        const char* name;
        Extents before;
        std::vector<SPair> shares;
        Extents after;
    } cases[] = {
        {"a simple volume onto another disk",
         {{3, 100 * GiB}},
         {{2, hvdv::eDynamicDrive, 50 * GiB}},
         {{3, 100 * GiB}, {2, 50 * GiB, true}}},
        {"more on the first extent's disk",
         {{3, 100 * GiB}, {2, 50 * GiB}},
         {{3, hvdv::eDynamicDrive, 50 * GiB}},
         {{3, 100 * GiB}, {2, 50 * GiB}, {3, 50 * GiB, true}}},
        {"more on the last extent's disk, held by the room right after it",
         {{3, 100 * GiB}, {2, 50 * GiB, false, 10 * GiB}},
         {{2, hvdv::eDynamicDrive, 10 * GiB}},
         {{3, 100 * GiB}, {2, 60 * GiB}}},
        {"more on the last extent's disk than the room right after it",
         {{3, 100 * GiB}, {2, 50 * GiB, false, 10 * GiB - 1}},
         {{2, hvdv::eDynamicDrive, 10 * GiB}},
         {{3, 100 * GiB}, {2, 50 * GiB}, {2, 10 * GiB, true}}},
        {"more on the last extent's disk, another volume right after it",
         {{2, 300 * GiB}, {3, 600 * GiB}},
         {{3, hvdv::eDynamicDrive, 85600 * MiB}},
         {{2, 300 * GiB}, {3, 600 * GiB}, {3, 85600 * MiB, true}}},
        {"more on both",
         {{3, 100 * GiB}, {2, 50 * GiB, false, 20 * GiB}},
         {{3, hvdv::eDynamicDrive, 50 * GiB}, {2, hvdv::eDynamicDrive, 10 * GiB}},
         {{3, 100 * GiB}, {2, 60 * GiB}, {3, 50 * GiB, true}}},
        {"more on both, the last extent's disk's share first and too large to grow in place",
         {{3, 100 * GiB}, {2, 50 * GiB, false, 5 * GiB}},
         {{2, hvdv::eDynamicDrive, 10 * GiB}, {3, hvdv::eDynamicDrive, 50 * GiB}},
         {{3, 100 * GiB}, {2, 50 * GiB}, {2, 10 * GiB, true}, {3, 50 * GiB, true}}},
        {"less, over the last two extents",
         {{1, 2 * GiB}, {2, GiB}, {2, GiB}},
         {{2, hvdv::eDynamicDrive, -GiB - GiB / 2}},
         {{1, 2 * GiB}, {2, GiB / 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Extents after = hvdv::ExtentsAfterShares(c.before, c.shares);
        ASSERT_EQ(c.after.size(), after.size());
        for (size_t i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(c.after[i].disk, after[i].disk);
            EXPECT_EQ(c.after[i].size, after[i].size);
            EXPECT_EQ(c.after[i].added, after[i].added);
        }
    }
}

TEST_F(VolumeCommandTest, TheRowsVolumeSizeStepCancelsDefragmentsFirstAndSkipsASizeOfZero)
{
    CDiskviewVolume* span = Part(1, L"Span");
    ClickSpace(span);
    // Cancelled: nothing runs, the part is idle again.
    NEalControl::ClearCallLog();
    Send(hvdv::opcode::VolumeSize2);
    EXPECT_EQ(1u, m_dialogs.CreateVolumeRequests().size());
    EXPECT_TRUE(m_dialogs.CreateVolumeRequests()[0].defragmentOffered);
    EXPECT_EQ(0, Calls(L"GrowVolume") + Calls(L"Defrag"));
    EXPECT_FALSE(Part(1, L"Span")->IsBusyNow());

    // Defragment first, then the wizard again with the same size: no GrowVolume.
    m_dialogs.Reset();
    hvdv::CreateVolumeAnswer defragment;
    defragment.finished = true;
    defragment.defragmentFirst = true;
    m_dialogs.AnswerCreateVolume(defragment);
    hvdv::CreateVolumeAnswer same;
    same.finished = true;
    same.members = {Member(1, 2 * GiB), Member(2, 2 * GiB)};
    same.volumeSize = 4 * GiB;
    m_dialogs.AnswerCreateVolume(same);
    ClickSpace(Part(1, L"Span"));
    Send(hvdv::opcode::VolumeSize2);
    EXPECT_EQ(2u, m_dialogs.CreateVolumeRequests().size());
    EXPECT_FALSE(m_dialogs.CreateVolumeRequests()[1].defragmentOffered);
    EXPECT_EQ(1, Calls(L"Defrag"));
    EXPECT_EQ(0, Calls(L"GrowVolume"));

    // A smaller size on disk 2, which holds the volume's last extent, shrinks the volume there.
    hvdv::CreateVolumeAnswer smaller;
    smaller.finished = true;
    smaller.members = {Member(1, 2 * GiB), Member(2, GiB + GiB / 2)};
    smaller.volumeSize = 3 * GiB + GiB / 2;
    m_dialogs.Reset();
    m_dialogs.AnswerCreateVolume(smaller);
    ClickSpace(Part(1, L"Span"));
    Send(hvdv::opcode::VolumeSize2);
    EXPECT_EQ(L"size=-536870912 pairs=(2,17,-536870912)", ArgumentsOf(L"GrowVolume"));
    EXPECT_EQ(GiB + GiB / 2, Part(2, L"Span")->GetSize());
    EXPECT_EQ(2 * GiB, Part(1, L"Span")->GetSize());
}

// Room moved from the disk of the volume's last extent to another disk keeps the volume's size
// but changes its extents: the answer runs as the summary showed it, from the view's command and
// from the row's volume-size step alike.
TEST_F(VolumeCommandTest, ARoomMovedBetweenDisksWithTheSameTotalIsMadeAsAnswered)
{
    const struct {
        const char* name;
        bool rowStep;
    } cases[] = {{"the view's command", false}, {"the row's step", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        m_dialogs.Reset();
        NEalControl::ClearCallLog();
        hvdv::CreateVolumeAnswer moved;
        moved.finished = true;
        moved.members = {Member(1, 3 * GiB), Member(2, GiB)};
        moved.volumeSize = 4 * GiB;
        m_dialogs.AnswerCreateVolume(moved);
        ClickSpace(Part(1, L"Span"));
        if (c.rowStep)
            Send(hvdv::opcode::VolumeSize2);
        else
            RunViewCommand(hvdv::mask::ResizeVolume2);
        WaitAllIdle();
        EXPECT_EQ(1u, m_dialogs.CreateVolumeRequests().size());
        EXPECT_EQ(L"size=0 pairs=(1,17,1073741824)(2,17,-1073741824)", ArgumentsOf(L"GrowVolume"));
        ASSERT_NE(nullptr, Part(2, L"Span"));
        EXPECT_EQ(GiB, Part(2, L"Span")->GetSize());
        int onDisk1 = 0;
        for (int v = 0; v < Disk(1)->VolumeCount(); ++v)
            if (Disk(1)->Volume(v)->VolumeUnique() == Part(2, L"Span")->VolumeUnique())
                ++onDisk1;
        EXPECT_EQ(2, onDisk1);
        EXPECT_FALSE(Part(2, L"Span")->IsBusyNow());
    }
}

// Resize Volume grows a volume as Extend does (the first page says it can be made larger); a
// Finish that changes nothing says so and runs nothing.
TEST_F(VolumeCommandTest, TheResizeWizardGrowsAVolumeAndSaysWhenNothingChanges)
{
    const struct {
        const char* name;
        std::vector<_DISK_INFO_ADV> members;
        __int64 volumeSize;
        const wchar_t* grow; // GrowVolume's arguments; null: not called
    } cases[] = {
        {"grown on disk 1",
         {Member(1, 3 * GiB), Member(2, 2 * GiB)},
         5 * GiB,
         L"size=1073741824 pairs=(1,17,1073741824)"},
        {"nothing changed", {Member(1, 2 * GiB), Member(2, 2 * GiB)}, 4 * GiB, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        m_dialogs.Reset();
        m_shell.boxes.clear();
        NEalControl::ClearCallLog();
        hvdv::CreateVolumeAnswer answer;
        answer.finished = true;
        answer.members = c.members;
        answer.volumeSize = c.volumeSize;
        m_dialogs.AnswerCreateVolume(answer);
        ClickSpace(Part(1, L"Span"));
        RunViewCommand(hvdv::mask::ResizeVolume2);
        EXPECT_TRUE(m_dialogs.EngineErrors().empty());
        if (c.grow) {
            EXPECT_EQ(c.grow, ArgumentsOf(L"GrowVolume"));
            EXPECT_TRUE(m_shell.boxes.empty());
            ASSERT_NE(nullptr, Part(1, L"Span"));
            EXPECT_EQ(5 * GiB, Part(1, L"Span")->GetVolumeSize());
        } else {
            EXPECT_EQ(0, Calls(L"GrowVolume"));
            ASSERT_EQ(1u, m_shell.boxes.size());
            EXPECT_EQ(std::wstring(m_shell.LoadText(IDS_VOLUME_SIZE_UNCHANGED)), m_shell.boxes[0].text);
            EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), m_shell.boxes[0].flags & MB_ICONMASK);
        }
    }
}

// The defragmentation asked for from the wizard's disk page closes the wizard while it runs; the
// wizard comes back with the sizes chosen before it.
TEST_F(VolumeCommandTest, TheResizeWizardComesBackAfterTheDefragmentationWithTheSizesChosen)
{
    ClickSpace(Part(1, L"Span"));
    hvdv::CreateVolumeAnswer defragment;
    defragment.finished = true;
    defragment.defragmentFirst = true;
    defragment.members = {Member(1, 3 * GiB / 2), Member(2, 2 * GiB)};
    m_dialogs.AnswerCreateVolume(defragment); // then cancelled (no second answer)
    NEalControl::ClearCallLog();
    RunViewCommand(hvdv::mask::ResizeVolume2);
    EXPECT_EQ(1, Calls(L"Defrag"));
    EXPECT_EQ(0, Calls(L"GrowVolume"));
    const std::vector<hvdv::CreateVolumeRequest> requests = m_dialogs.CreateVolumeRequests();
    ASSERT_EQ(2u, requests.size());
    EXPECT_TRUE(requests[0].chosen.empty());
    ASSERT_EQ(2u, requests[1].chosen.size());
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(defragment.members[i].nDiskNumber, requests[1].chosen[i].nDiskNumber);
        EXPECT_EQ(defragment.members[i].llMemberSize, requests[1].chosen[i].llMemberSize);
    }
}

namespace {

// Disk 1 has two separate free regions of 8 GB less a MiB and of 9 GB (17 GB together), disk 2
// one of 15 GB less a MiB: a member of a new volume lies in one region.
class SplitRoomTest : public VolumeCommandTest {
protected:
    const wchar_t* DiskSet() override
    {
        return L"volume id=a type=simple fs=NTFS label=\"A\" letter=K used=100M\n"
               L"volume id=b type=simple fs=NTFS label=\"B\" letter=L used=100M\n"
               L"volume id=c type=simple fs=NTFS label=\"C\" letter=N used=100M\n"
               L"disk number=1 type=dynamic-gpt capacity=20G\n"
               L"part volume=a start=8G size=2G\n"
               L"part volume=b start=19G size=1023M\n"
               L"disk number=2 type=dynamic-gpt capacity=16G\n"
               L"part volume=c start=15G size=1023M\n";
    }
};

} // namespace

// The new-volume wizard is offered, per disk, the most one member takes there: the largest
// region, not the regions added together.
TEST_F(SplitRoomTest, TheVolumeWizardOffersPerDiskTheLargestRegionOneMemberTakes)
{
    ClickHeader(Disk(1));
    RunViewCommand(hvdv::mask::NewStripedVolume); // no answer: cancelled
    const auto requests = m_dialogs.CreateVolumeRequests();
    ASSERT_EQ(1u, requests.size());
    std::map<int, __int64> offered;
    for (const _DISK_INFO_ADV& d : requests[0].disks)
        offered[d.nDiskNumber] = d.llFree;
    EXPECT_EQ((std::map<int, __int64>{{1, 9 * GiB}, {2, 15 * GiB - MiB}}), offered);
}

// A member that no region of its disk holds is refused before the engine is asked, and the box
// names the disk, the member's size and the most the disk's largest region holds.
TEST_F(SplitRoomTest, AMemberNoRegionHoldsIsRefusedNamingItsDisk)
{
    const struct {
        const char* name;
        DWORD command;
        const wchar_t* call;
        std::vector<_DISK_INFO_ADV> members;
        __int64 volumeSize;
        int refusedDisk; // -1: made
    } cases[] = {
        {"striped, 12 GB on each",
         hvdv::mask::NewStripedVolume,
         L"CreateStripedVolume",
         {Member(1, 12 * GiB), Member(2, 12 * GiB)},
         24 * GiB,
         1},
        {"spanned, 10 GB on disk 1",
         hvdv::mask::NewSpannedVolume,
         L"CreateSpannedVolume",
         {Member(2, GiB), Member(1, 10 * GiB)},
         11 * GiB,
         1},
        {"striped, 9 GB on each",
         hvdv::mask::NewStripedVolume,
         L"CreateStripedVolume",
         {Member(1, 9 * GiB), Member(2, 9 * GiB)},
         18 * GiB,
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        m_dialogs.Reset();
        m_shell.boxes.clear();
        NEalControl::ClearCallLog();
        ClickHeader(Disk(1));
        hvdv::CreateVolumeAnswer answer;
        answer.finished = true;
        answer.members = c.members;
        answer.volumeSize = c.volumeSize;
        answer.format = false;
        m_dialogs.AnswerCreateVolume(answer);
        RunViewCommand(c.command);
        EXPECT_TRUE(m_dialogs.EngineErrors().empty());
        if (c.refusedDisk < 0) {
            EXPECT_EQ(1, Calls(c.call));
            EXPECT_TRUE(m_shell.boxes.empty());
            continue;
        }
        EXPECT_EQ(0, Calls(c.call));
        __int64 size = 0;
        for (const _DISK_INFO_ADV& m : c.members)
            if (m.nDiskNumber == c.refusedDisk)
                size = m.llMemberSize;
        CString expected;
        expected.Format(static_cast<LPCWSTR>(m_shell.LoadText(IDS_VOLUME_MEMBER_NO_ROOM)), c.refusedDisk,
                        static_cast<LPCWSTR>(m_shell.SizeText(size)), static_cast<LPCWSTR>(m_shell.SizeText(9 * GiB)));
        ASSERT_EQ(1u, m_shell.boxes.size());
        EXPECT_EQ(std::wstring(expected), m_shell.boxes[0].text);
        EXPECT_EQ(static_cast<UINT>(MB_ICONHAND), m_shell.boxes[0].flags & MB_ICONMASK);
        EXPECT_EQ(0, NEalControl::Counters().reservedLetters);
    }
}

// The defragmentation the user asks for before resizing a volume is the resize's first step:
// while it runs every part of the volume shows it and offers the cancel, which stops it.
TEST_F(VolumeCommandTest, TheDefragmentationBeforeAVolumeResizeShowsOnEveryPartAndCancels)
{
    ClickSpace(Part(1, L"Span"));
    hvdv::CreateVolumeAnswer defragment;
    defragment.finished = true;
    defragment.defragmentFirst = true;
    m_dialogs.AnswerCreateVolume(defragment); // then cancelled (no second answer)
    NEalControl::ClearCallLog();
    {
        HeldStep held(L"Defrag", 1);
        ASSERT_TRUE(m_view->StartViewCommand(hvdv::mask::ResizeVolume2));
        ASSERT_TRUE(held.WaitHeld());
        for (int disk : {1, 2}) {
            SCOPED_TRACE(disk);
            CDiskviewVolume* part = Part(disk, L"Span");
            ASSERT_NE(nullptr, part);
            EXPECT_TRUE(part->IsBusyNow());
            EXPECT_EQ(hvdv::opcode::Defragment, part->GetOperationCode());
        }
        EXPECT_TRUE(Part(1, L"Span")->IsCommandEnabled(hvdv::mask::Cancel));
        m_view->CancelOperations();
        held.Release();
        EXPECT_TRUE(WaitAllIdle());
    }
    EXPECT_EQ(1, Calls(L"Defrag"));
    EXPECT_EQ(0, Calls(L"GrowVolume"));
    const std::vector<CScriptedDialogs::EngineError> errors = m_dialogs.EngineErrors();
    ASSERT_EQ(1u, errors.size());
    EXPECT_EQ(CEal::eCancelled, errors[0].code);
    for (int disk : {1, 2}) {
        SCOPED_TRACE(disk);
        EXPECT_FALSE(Part(disk, L"Span")->IsBusyNow());
        EXPECT_FALSE(Part(disk, L"Span")->IsCancelRequested());
    }
}

TEST_F(VolumeCommandTest, ARebuildInTheMiddleOfAVolumeCommandLeavesEveryObjectUsable)
{
    CDiskviewVolume* span = Part(1, L"Span");
    ClickSpace(span);
    hvdv::CreateVolumeAnswer defragment;
    defragment.finished = true;
    defragment.defragmentFirst = true;
    m_dialogs.AnswerCreateVolume(defragment);   // then cancelled (no second answer)
    {
        HeldStep held(L"Defrag", 1);
        m_view->Forward(hvdv::opcode::VolumeSize2);
        ASSERT_TRUE(held.WaitHeld());
        // Meanwhile the other disk of the volume goes and the map is rebuilt twice: the row
        // walking its parts on its worker reconciles under its feet.
        NEalControl::QueueDiskRemoval(2);
        m_view->Rebuild();
        NEalControl::QueueDriveState(1, 5, 5);
        m_view->Rebuild();
        testsupport::PumpMessages();
        EXPECT_EQ(nullptr, RowOfDisk(2));
        held.Release();
        EXPECT_TRUE(WaitAllIdle());
    }
    EXPECT_EQ(1, Calls(L"Defrag"));
    EXPECT_EQ(2u, m_dialogs.CreateVolumeRequests().size());
    ASSERT_NE(nullptr, Part(1, L"Span"));
    EXPECT_FALSE(Part(1, L"Span")->IsBusyNow());
    m_view->Rebuild();
    testsupport::PumpMessages();
    // Parked objects whose threads are still ending go in time; one kept busy for ever would not.
    EXPECT_EQ(0u, CWorkerGraveyard::Drain(5000));
}

TEST_F(VolumeCommandTest, AWholeDiskWipeAsksOnceAndWipesOnlyAfterYes)
{
    CDiskViewDrive* basic = RowOfDisk(4);
    struct Case {
        const char* name;
        hvdv::WipeMethodAnswer method;
        int box;          // answer of the confirmation box (only asked without the dialog)
        bool boxAsked;
        bool wiped;
    } cases[] = {
        {"method dialog cancelled", {hvdv::WipeMethodAnswer::kCancelled, true}, IDOK, false, false},
        {"method dialog OK", {0, true}, IDOK, false, true},
        {"dialog switched off, box cancelled", {1, false}, IDCANCEL, true, false},
        {"dialog switched off, box OK", {1, false}, IDOK, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dialogs.Reset();
        m_dialogs.AnswerWipeMethod(c.method);
        m_shell.boxes.clear();
        m_shell.answer = c.box;
        NEalControl::ClearCallLog();
        ClickHeader(RowOfDisk(4));
        Send(hvdv::opcode::WipeDisk);
        EXPECT_EQ(1, m_dialogs.WipeMethodRequests());
        EXPECT_EQ(c.boxAsked ? 1u : 0u, m_shell.boxes.size());
        if (c.boxAsked && !m_shell.boxes.empty())
            EXPECT_NE(std::wstring::npos, m_shell.boxes[0].text.find(L"Disk 4 ("))
                << testing::PrintToString(m_shell.boxes[0].text);
        EXPECT_EQ(c.wiped ? 1 : 0, Calls(L"ScourDisk"));
    }
    (void)basic;
}

// Disk 1 holds Simple (S) alone and a part of Span (T), whose other part lies on Disk 2. The one
// question, the method dialog or without it the box, names both and what Span keeps.
TEST_F(VolumeCommandTest, AWholeDiskWipeNamesEveryVolumeInItsOneQuestion)
{
    const std::wstring kLoss = L"Simple (S) is lost.\nSpan (T) on Disks 1 and 2 loses all its data.";
    struct Case {
        const char* name;
        hvdv::WipeMethodAnswer method;
        int box; // answer of the box, asked only without the dialog
        bool boxAsked;
        bool wiped;
    } cases[] = {
        {"method dialog cancelled", {hvdv::WipeMethodAnswer::kCancelled, true}, IDOK, false, false},
        {"method dialog OK", {0, true}, IDOK, false, true},
        {"dialog switched off, box cancelled", {1, false}, IDCANCEL, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        m_dialogs.Reset();
        m_dialogs.AnswerWipeMethod(c.method);
        m_shell.boxes.clear();
        m_shell.answer = c.box;
        NEalControl::ClearCallLog();
        ClickHeader(Disk(1));
        Send(hvdv::opcode::WipeDisk);
        const std::vector<CString> targets = m_dialogs.WipeMethodTargets();
        ASSERT_EQ(1u, targets.size());
        const std::wstring target = static_cast<LPCWSTR>(targets[0]);
        EXPECT_EQ(0u, target.find(L"All data on Disk 1 (")) << testing::PrintToString(target);
        EXPECT_EQ(target.size() - kLoss.size(), target.rfind(L"\n\n" + kLoss) + 2) << testing::PrintToString(target);
        ASSERT_EQ(c.boxAsked ? 1u : 0u, m_shell.boxes.size());
        if (c.boxAsked)
            EXPECT_EQ(0u, m_shell.boxes[0].text.find(target)) << testing::PrintToString(m_shell.boxes[0].text);
        EXPECT_EQ(c.wiped ? 1 : 0, Calls(L"ScourDisk"));
    }
    m_shell.answer = IDOK;
}

TEST_F(VolumeCommandTest, DrivePropertiesShowTheSelectedDisk)
{
    ClickHeader(RowOfDisk(4));
    EXPECT_TRUE(m_view->IsCommandEnabled(hvdv::mask::DriveProperties));
    m_view->ShowDriveProperties();
    const auto requests = m_dialogs.DrivePropertiesRequests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(20 * GiB, requests[0].diskSize);
    EXPECT_EQ(L"Disk 4", std::wstring(requests[0].title));
    EXPECT_EQ(L"Basic", std::wstring(requests[0].kind));
    EXPECT_GT(requests[0].bytesPerSector, 0u);
    EXPECT_EQ(requests[0].diskSize - 5 * GiB - MiB, requests[0].freeSize);
}

TEST_F(VolumeCommandTest, WipingABootDiskAsksTheBootQuestionOnceAndNothingElse)
{
    // A partition whose volume holds what the boot-file probe looks for.
    const std::wstring folder = testsupport::BootFilesFolder(L"opsrows-boot");
    const std::wstring set = L"disk number=4 type=basic capacity=20G\n"
                             L"partition start=1M size=5G fs=NTFS label=\"Boot\" letter=B unique="
        + testsupport::QuotedValue(folder) + L"\n";
    struct Case {
        const char* name;
        int bootAnswer;
        bool wiped;
    } cases[] = {{"declined", IDCANCEL, false}, {"accepted", IDOK, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaitAllIdle();
        Load(set.c_str());
        m_view->Rebuild();
        testsupport::PumpMessages();
        m_dialogs.Reset();
        m_dialogs.AnswerWipeMethod({0, false});   // the method dialog switched off
        m_shell.boxes.clear();
        m_shell.answer = c.bootAnswer;
        ClickHeader(RowOfDisk(4));
        Send(hvdv::opcode::WipeDisk);
        ASSERT_EQ(1u, m_shell.boxes.size());
        // The question names the disk and its size, and says the computer may not start.
        EXPECT_EQ(0u, m_shell.boxes[0].id);
        EXPECT_NE(std::wstring::npos, m_shell.boxes[0].text.find(L"Disk 4"))
            << testing::PrintToString(m_shell.boxes[0].text);
        EXPECT_NE(std::wstring::npos, m_shell.boxes[0].text.find(L"may not start"));
        EXPECT_EQ(c.wiped ? 1 : 0, m_dialogs.WipeMethodRequests());
        EXPECT_EQ(c.wiped ? 1 : 0, Calls(L"ScourDisk"));
    }
}

// Extending a simple volume on its own disk grows it there, and the map shows the new size.
TEST_F(VolumeCommandTest, ExtendingASimpleVolumeOnItsOwnDiskGrowsItThere)
{
    CDiskviewVolume* simple = Part(1, L"Simple");
    const DWORD unique = simple->VolumeUnique();
    ClickSpace(simple);
    ASSERT_TRUE(m_view->IsCommandEnabled(hvdv::mask::ExtendVolume));
    hvdv::CreateVolumeAnswer answer;
    answer.finished = true;
    answer.members = {Member(1, 3 * GiB)};
    answer.volumeSize = 3 * GiB;
    m_dialogs.AnswerCreateVolume(answer);
    RunViewCommand(hvdv::mask::ExtendVolume);
    const auto requests = m_dialogs.CreateVolumeRequests();
    ASSERT_EQ(1u, requests.size());
    bool offeredOwnDisk = false;
    for (const _DISK_INFO_ADV& d : requests[0].disks)
        if (d.nDiskNumber == 1) {
            offeredOwnDisk = true;
            EXPECT_EQ(1, d.nChosen);
            EXPECT_EQ(2 * GiB, d.llMemberSize);
        }
    EXPECT_TRUE(offeredOwnDisk);
    EXPECT_EQ(L"size=1073741824 pairs=(1,17,1073741824)", ArgumentsOf(L"GrowVolume"));
    EXPECT_TRUE(m_dialogs.EngineErrors().empty());
    ASSERT_NE(nullptr, Part(1, L"Simple"));
    EXPECT_EQ(3 * GiB, Part(1, L"Simple")->VolumeSize());
    EXPECT_EQ(unique, Part(1, L"Simple")->VolumeUnique());
}

namespace {

// A spanned volume over a disk of 4096-byte sectors and one of 512-byte sectors, 3 GiB on each.
class MixedSectorVolumeTest : public VolumeCommandTest {
protected:
    const wchar_t* DiskSet() override
    {
        return L"volume id=span type=spanned fs=NTFS label=\"Span\" letter=T used=1G\n"
               L"disk number=1 type=dynamic capacity=20G geometry=2610,255,63,4096\n"
               L"part volume=span start=1M size=3G\n"
               L"disk number=2 type=dynamic capacity=20G\n"
               L"part volume=span start=1M size=3G\n";
    }
};

} // namespace

// Whichever part the format is started from, its dialog is given the whole volume and the
// largest sector of the volume's disks: the file systems and clusters it offers are those the
// engine takes for the volume.
TEST_F(MixedSectorVolumeTest, TheFormatDialogOfAPartIsGivenTheVolumesSizeAndLargestSector)
{
    for (int disk : {2, 1}) {
        SCOPED_TRACE(disk);
        CDiskviewVolume* part = Part(disk, L"Span");
        ASSERT_NE(nullptr, part);
        ClickSpace(part);
        m_dialogs.Reset(); // no answer: the dialog is cancelled
        NEalControl::ClearCallLog();
        Send(hvdv::opcode::Format);
        ASSERT_EQ(1u, m_dialogs.FormatRequests().size());
        EXPECT_EQ(6 * GiB, m_dialogs.FormatRequests()[0].partitionSize);
        EXPECT_EQ(4096, m_dialogs.FormatRequests()[0].sectorSize);
        EXPECT_EQ(0, Calls(L"Format"));
    }
}

namespace {

// One healthy dynamic disk with Small (M) and room beside it, and four dynamic disks whose own
// state is online but which the database holds offline, failed, unreadable and foreign: the
// engine takes no volume member on any of those.
class DisksTakingNoChangeTest : public VolumeCommandTest {
protected:
    const wchar_t* DiskSet() override
    {
        return L"volume id=small type=simple fs=NTFS label=\"Small\" letter=M used=100M\n"
               L"disk number=1 type=dynamic capacity=20G\n"
               L"part volume=small start=1M size=1G\n"
               L"disk number=2 type=dynamic capacity=20G drivestate=4\n"
               L"disk number=3 type=dynamic capacity=20G drivestate=3\n"
               L"disk number=4 type=dynamic capacity=20G drivestate=8\n"
               L"disk number=5 type=dynamic capacity=20G drivestate=6\n";
    }
};

} // namespace

// No wizard, Add Mirror or Extend offers a disk the engine refuses: with one disk taking changes
// there is no second disk for a spanned volume or a mirror, and reached anyway they open no
// dialog; Extend offers only the volume's own disk.
TEST_F(DisksTakingNoChangeTest, NoVolumeCommandOffersADiskTheEngineRefuses)
{
    ClickHeader(Disk(1));
    EXPECT_TRUE(m_view->IsCommandEnabled(hvdv::mask::NewSimpleVolume));
    EXPECT_FALSE(m_view->IsCommandEnabled(hvdv::mask::NewSpannedVolume));
    EXPECT_FALSE(m_view->IsCommandEnabled(hvdv::mask::NewStripedVolume));
    RunViewCommand(hvdv::mask::NewSpannedVolume);
    EXPECT_TRUE(m_dialogs.CreateVolumeRequests().empty());

    CDiskviewVolume* small = Part(1, L"Small");
    ASSERT_NE(nullptr, small);
    ClickSpace(small);
    EXPECT_TRUE(small->IsCommandEnabled(hvdv::mask::AddMirror));
    EXPECT_FALSE(m_view->IsCommandEnabled(hvdv::mask::AddMirror));
    RunViewCommand(hvdv::mask::AddMirror);
    EXPECT_TRUE(m_dialogs.MirrorRequests().empty());

    ASSERT_TRUE(m_view->IsCommandEnabled(hvdv::mask::ExtendVolume));
    m_dialogs.Reset();
    RunViewCommand(hvdv::mask::ExtendVolume); // no answer: cancelled
    const auto requests = m_dialogs.CreateVolumeRequests();
    ASSERT_EQ(1u, requests.size());
    std::vector<int> offered;
    for (const _DISK_INFO_ADV& d : requests[0].disks)
        offered.push_back(d.nDiskNumber);
    EXPECT_EQ(std::vector<int>{1}, offered);
    EXPECT_EQ(0, Calls(L"CreateSpannedVolume") + Calls(L"AddMirrorToVolume") + Calls(L"GrowVolume"));
}

namespace {

// Notes (N), NTFS on a disk of 512-byte sectors, and Blank (B), without a file system, beside it;
// Disk 2 has 4096-byte sectors and Disk 3 512-byte ones, both with room.
class LargerSectorDiskTest : public VolumeCommandTest {
protected:
    const wchar_t* DiskSet() override
    {
        return L"volume id=notes type=simple fs=NTFS label=\"Notes\" letter=N used=100M\n"
               L"volume id=blank type=simple label=\"Blank\" letter=B\n"
               L"disk number=1 type=dynamic capacity=20G\n"
               L"part volume=notes start=1M size=1G\n"
               L"part volume=blank start=2G size=1G\n"
               L"disk number=2 type=dynamic capacity=20G geometry=2610,255,63,4096\n"
               L"disk number=3 type=dynamic capacity=20G\n";
    }
};

} // namespace

// A file system counts the sectors it was made with: Add Mirror and Extend of a volume that holds
// one do not offer the disk of larger sectors, whose copy or extent could not be read (the engine
// refuses them); a volume without a file system is offered it.
TEST_F(LargerSectorDiskTest, AddMirrorAndExtendDoNotOfferADiskOfLargerSectorsThanTheFileSystems)
{
    struct Case {
        const char* name;
        const wchar_t* label;
        DWORD command;
        std::vector<int> offered;
    } cases[] = {
        {"add a mirror to a volume with a file system", L"Notes", hvdv::mask::AddMirror, {3}},
        {"extend a volume with a file system", L"Notes", hvdv::mask::ExtendVolume, {1, 3}},
        {"add a mirror to a volume without one", L"Blank", hvdv::mask::AddMirror, {2, 3}},
        {"extend a volume without one", L"Blank", hvdv::mask::ExtendVolume, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDiskviewVolume* part = Part(1, c.label);
        ASSERT_NE(nullptr, part);
        ClickSpace(part);
        m_dialogs.Reset(); // no answer: the dialog is cancelled
        NEalControl::ClearCallLog();
        RunViewCommand(c.command);
        std::vector<int> offered;
        if (c.command == hvdv::mask::AddMirror) {
            const auto requests = m_dialogs.MirrorRequests();
            ASSERT_EQ(1u, requests.size());
            for (const _DISK_INFO_ADV& d : requests[0].candidates)
                offered.push_back(d.nDiskNumber);
        } else {
            const auto requests = m_dialogs.CreateVolumeRequests();
            ASSERT_EQ(1u, requests.size());
            for (const _DISK_INFO_ADV& d : requests[0].disks)
                offered.push_back(d.nDiskNumber);
        }
        EXPECT_EQ(c.offered, offered);
        EXPECT_EQ(0, Calls(L"AddMirrorToVolume") + Calls(L"GrowVolume"));
    }
}
