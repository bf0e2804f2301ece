// A rescan reads the engine's disk-set file again once it was rewritten, as a real engine finds
// the disks as they are now, and keeps the identities of what is still there.
#include "EngineFixture.h"
#include "HeldStep.h"

#include <thread>
#include <tuple>

using namespace hvdv;

namespace {

const wchar_t kBefore[] =
    L"disk number=1 type=gpt capacity=100G\n"
    L"partition start=1M size=10G fs=NTFS label=First letter=F\n"
    L"partition start=20G size=10G fs=NTFS label=Second letter=G\n"
    L"volume id=v type=spanned fs=NTFS letter=S label=Span\n"
    L"disk number=3 type=dynamic capacity=50G\n"
    L"part volume=v start=1M size=10G\n"
    L"disk number=4 type=dynamic capacity=50G\n"
    L"part volume=v start=1M size=10G\n";

// The same disks with one partition more on disk 1, after the second.
const wchar_t kOneMore[] =
    L"disk number=1 type=gpt capacity=100G\n"
    L"partition start=1M size=10G fs=NTFS label=First letter=F\n"
    L"partition start=20G size=10G fs=NTFS label=Second letter=G\n"
    L"partition start=40G size=5G fs=NTFS label=Added letter=H\n"
    L"volume id=v type=spanned fs=NTFS letter=S label=Span\n"
    L"disk number=3 type=dynamic capacity=50G\n"
    L"part volume=v start=1M size=10G\n"
    L"disk number=4 type=dynamic capacity=50G\n"
    L"part volume=v start=1M size=10G\n";

// Two partitions overlap on line 3.
const wchar_t kFaulty[] =
    L"disk number=1 type=gpt capacity=100G\n"
    L"partition start=1M size=10G fs=NTFS label=First letter=F\n"
    L"partition start=5G size=10G fs=NTFS label=Second letter=G\n";

class DiskSetFileRescanTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        wchar_t folder[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, folder);
        m_path = std::wstring(folder) + L"rovivad_rescan_set_" + std::to_wstring(::GetCurrentProcessId()) + L".txt";
    }
    void TearDown() override
    {
        // A text set, so that no later test reads the file.
        Load(NEalControl::DefaultDiskSet().c_str());
        ::DeleteFileW(m_path.c_str());
        EngineTest::TearDown();
    }

    void Write(const wchar_t* text)
    {
        const std::string bytes = Narrow(text);
        HANDLE file = ::CreateFileW(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        DWORD written = 0;
        ASSERT_TRUE(::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
        ::CloseHandle(file);
    }

    // Starts the engine on the file, as the program does with the variable set.
    void StartOnFile(const wchar_t* text)
    {
        Write(text);
        ::SetEnvironmentVariableW(L"ROVIVAD_DISKSET", m_path.c_str());
        const int started = NEal::InitHVDIEngine();
        ::SetEnvironmentVariableW(L"ROVIVAD_DISKSET", nullptr);
        ASSERT_EQ(1, started) << Narrow(NEalControl::LastLoadError());
    }

    static void Bind(CEal& eal, int drive, EDeviceType kind, int index)
    {
        ASSERT_EQ(1, eal.ResetPointer(drive, eUnknown, index, kind, 0)) << drive << " " << kind << " " << index;
    }

    std::wstring m_path;
};

} // namespace

TEST_F(DiskSetFileRescanTest, ARewrittenFileIsReadAtTheRescanAndKeepsWhatIsStillThere)
{
    StartOnFile(kBefore);
    CEal first, second, gapBetween, part, drive;
    Bind(first, 1, eGptPrimary, 0);
    Bind(second, 1, eGptPrimary, 1);
    Bind(gapBetween, 1, eGptUnallocated, 0);
    Bind(part, 3, eVolumePart, 0);
    ASSERT_EQ(1, drive.ResetPointer(1, eGptDrive));
    const DWORD unique = part.GetPolyVolumeUnique();

    Write(kOneMore);
    ASSERT_EQ(1, CEal::Rescan(0));

    ASSERT_EQ(3, CountOf(1, eGptPrimary));
    // The free regions are those of the file read now: before, between and after the new one.
    ASSERT_EQ(3, CountOf(1, eGptUnallocated));
    const __int64 kGiB = 1LL << 30;
    const __int64 regionStarts[] = {10 * kGiB + (1 << 20), 30 * kGiB, 45 * kGiB};
    for (int index = 0; index < 3; ++index) {
        CEal region;
        Bind(region, 1, eGptUnallocated, index);
        EXPECT_EQ(regionStarts[index], region.GetRegionStart()) << index;
    }
    CEal added;
    Bind(added, 1, eGptPrimary, 2);
    EXPECT_STREQ(L"Added", added.GetVolumeLabel());
    EXPECT_EQ(L'H', added.GetDriveLetter());
    // The entries that were there before are the same entries: an object bound to them before
    // the rescan and one bound now stand for the same thing; the new partition is new.
    struct Same {
        CEal* before;
        EDeviceType kind;
        int index;
    };
    const Same kept[] = {{&first, eGptPrimary, 0}, {&second, eGptPrimary, 1}, {&gapBetween, eGptUnallocated, 0}};
    for (const Same& same : kept) {
        CEal now;
        Bind(now, 1, same.kind, same.index);
        EXPECT_EQ(1, same.before->Compare(&now)) << same.kind << " " << same.index;
        EXPECT_EQ(0, added.Compare(same.before)) << same.kind << " " << same.index;
    }
    CEal driveNow;
    ASSERT_EQ(1, driveNow.ResetPointer(1, eGptDrive));
    EXPECT_EQ(1, drive.Compare(&driveNow));
    CEal partNow;
    Bind(partNow, 3, eVolumePart, 0);
    EXPECT_EQ(1, part.Compare(&partNow));
    EXPECT_EQ(unique, partNow.GetPolyVolumeUnique());
    EXPECT_STREQ(L"Span", partNow.GetVolumeLabel());
}

TEST_F(DiskSetFileRescanTest, AnUnchangedFileIsNotReadAgain)
{
    StartOnFile(kBefore);
    CRecordingEal first;
    Bind(first, 1, eGptPrimary, 0);
    ASSERT_EQ(1, first.SetVolumeLabelW(L"Renamed"));
    ASSERT_EQ(1, CEal::Rescan(1));
    // Read again, the file would have given the label back.
    EXPECT_STREQ(L"Renamed", first.GetVolumeLabel());
    EXPECT_EQ(2, CountOf(1, eGptPrimary));

    Write(kOneMore);
    ASSERT_EQ(1, CEal::Rescan(1));
    EXPECT_STREQ(L"First", first.GetVolumeLabel());
    EXPECT_EQ(3, CountOf(1, eGptPrimary));
}

TEST_F(DiskSetFileRescanTest, AFaultyRewriteIsReportedAndTheDisksStayAsTheyWere)
{
    StartOnFile(kBefore);
    const std::wstring before = Fingerprint();
    Write(kFaulty);
    EXPECT_EQ(1, CEal::Rescan(0));
    EXPECT_EQ(before, Fingerprint());
    const std::wstring error = NEalControl::LastLoadError();
    EXPECT_NE(std::wstring::npos, error.find(m_path)) << Narrow(error);
    EXPECT_NE(std::wstring::npos, error.find(L"line 3")) << Narrow(error);

    // Mended, the file is read at the next rescan.
    Write(kOneMore);
    ASSERT_EQ(1, CEal::Rescan(0));
    EXPECT_EQ(3, CountOf(1, eGptPrimary));
    EXPECT_TRUE(NEalControl::LastLoadError().empty());
}

TEST_F(DiskSetFileRescanTest, ARewriteIsReadOnlyOnceNoOperationRuns)
{
    StartOnFile(kBefore);
    HeldStep latch(L"Format", 0);
    CRecordingEal formatted;
    Bind(formatted, 1, eGptPrimary, 1);
    int result = -1;
    std::thread format([&] { result = formatted.Format(L"New", L"NTFS", 0, 1, 0, 1); });
    ASSERT_TRUE(latch.WaitHeld());

    // The file is left for later: the rescan says that it did not read the disks again.
    Write(kOneMore);
    EXPECT_EQ(0, CEal::Rescan(0));
    EXPECT_EQ(2, CountOf(1, eGptPrimary));

    latch.Release();
    format.join();
    EXPECT_EQ(1, result);
    ASSERT_EQ(1, CEal::Rescan(0));
    EXPECT_EQ(3, CountOf(1, eGptPrimary));
}

// A disk keeps its identity only while it is the same disk: the same number, serial and
// caption. An operation asked through an object bound before the rescan (as a dialog still open
// holds one) lands on no other disk that took the number: it is refused with "no entry".
TEST_F(DiskSetFileRescanTest, AnotherDiskThatTookTheNumberIsANewDisk)
{
    const wchar_t kFirst[] = L"disk number=1 type=gpt capacity=100G serial=WD-1111 caption=\"WDC Blue\"\n"
                             L"partition start=1M size=10G fs=NTFS label=Data letter=F\n";
    struct SRow {
        const char* name;
        const wchar_t* rewritten;
        bool same;
    } rows[] = {
        {"the same disk, one partition more",
         L"disk number=1 type=gpt capacity=100G serial=WD-1111 caption=\"WDC Blue\"\n"
         L"partition start=1M size=10G fs=NTFS label=Data letter=F\n"
         L"partition start=20G size=10G fs=NTFS label=More letter=G\n",
         true},
        {"another serial",
         L"disk number=1 type=gpt capacity=100G serial=ST-22222222 caption=\"WDC Blue\"\n"
         L"partition start=1M size=10G fs=NTFS label=Data letter=F\n",
         false},
        {"another caption",
         L"disk number=1 type=gpt capacity=100G serial=WD-1111 caption=\"Seagate Barracuda\"\n"
         L"partition start=1M size=10G fs=NTFS label=Data letter=F\n",
         false},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        StartOnFile(kFirst);
        CRecordingEal partition, drive;
        Bind(partition, 1, eGptPrimary, 0);
        ASSERT_EQ(1, drive.ResetPointer(1, eGptDrive));

        Write(row.rewritten);
        ASSERT_EQ(1, CEal::Rescan(0));
        EXPECT_EQ(row.same ? 1 : 0, partition.SetVolumeLabelW(L"Renamed"));
        EXPECT_EQ(row.same ? 1 : 0, drive.CheckValidity());
        if (!row.same) {
            ASSERT_EQ(1u, partition.errors.size());
            EXPECT_EQ(CEal::eNoEntry, partition.errors[0].second);
        }
        CEal now;
        Bind(now, 1, eGptPrimary, 0);
        EXPECT_STREQ(row.same ? L"Renamed" : L"Data", now.GetVolumeLabel());
        NEal::DeinitHVDIEngine();
    }
}

// An entry keeps its identity over a reread only where a real engine would still find it: the
// same kind, start and size, and the same unique volume name where the file names one before
// and after. One that grew, or names another volume, is another entry.
TEST_F(DiskSetFileRescanTest, AnEntryOfAnotherSizeOrVolumeNameIsANewEntry)
{
    const wchar_t kFirst[] = L"disk number=1 type=gpt capacity=100G serial=WD-1111 caption=\"WDC Blue\"\n"
                             L"partition start=1M size=10G fs=NTFS label=Data letter=F unique=\"Vol-One\"\n";
    struct SRow {
        const char* name;
        const wchar_t* rewritten;
        bool same;
    } rows[] = {
        {"the same entry, another label",
         L"disk number=1 type=gpt capacity=100G serial=WD-1111 caption=\"WDC Blue\"\n"
         L"partition start=1M size=10G fs=NTFS label=Relabelled letter=F unique=\"Vol-One\"\n",
         true},
        {"the same entry, its name left to the engine",
         L"disk number=1 type=gpt capacity=100G serial=WD-1111 caption=\"WDC Blue\"\n"
         L"partition start=1M size=10G fs=NTFS label=Data letter=F\n",
         true},
        {"grown at the same start",
         L"disk number=1 type=gpt capacity=100G serial=WD-1111 caption=\"WDC Blue\"\n"
         L"partition start=1M size=12G fs=NTFS label=Data letter=F unique=\"Vol-One\"\n",
         false},
        {"another volume at the same place",
         L"disk number=1 type=gpt capacity=100G serial=WD-1111 caption=\"WDC Blue\"\n"
         L"partition start=1M size=10G fs=NTFS label=Data letter=F unique=\"Vol-Another\"\n",
         false},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        StartOnFile(kFirst);
        CRecordingEal partition;
        Bind(partition, 1, eGptPrimary, 0);

        Write(row.rewritten);
        ASSERT_EQ(1, CEal::Rescan(0));
        EXPECT_EQ(row.same ? 1 : 0, partition.SetVolumeLabelW(L"Renamed"));
        if (!row.same) {
            ASSERT_EQ(1u, partition.errors.size());
            EXPECT_EQ(CEal::eNoEntry, partition.errors[0].second);
        }
        NEal::DeinitHVDIEngine();
    }
}

namespace {

// A mirror whose half on disk 3 is missing, and the same disks with a partition more on disk 1.
const wchar_t kMirrorBefore[] = L"disk number=1 type=gpt capacity=100G\n"
                                L"partition start=1M size=10G fs=NTFS label=First letter=F\n"
                                L"volume id=m type=mirrored fs=NTFS letter=M label=Mirror\n"
                                L"disk number=2 type=dynamic capacity=50G\n"
                                L"part volume=m start=1M size=10G\n"
                                L"disk number=3 type=dynamic capacity=50G drivestate=7\n"
                                L"part volume=m start=1M size=10G\n";
const wchar_t kMirrorOneMore[] = L"disk number=1 type=gpt capacity=100G\n"
                                 L"partition start=1M size=10G fs=NTFS label=First letter=F\n"
                                 L"partition start=20G size=10G fs=NTFS label=Second letter=G\n"
                                 L"volume id=m type=mirrored fs=NTFS letter=M label=Mirror\n"
                                 L"disk number=2 type=dynamic capacity=50G\n"
                                 L"part volume=m start=1M size=10G\n"
                                 L"disk number=3 type=dynamic capacity=50G\n"
                                 L"part volume=m start=1M size=10G\n";

} // namespace

// A rescan while a returned copy is brought up to date reads the rewritten file once the
// resynchronisation has ended, waiting for it a bounded time; when it still runs then, the rescan
// says that it did not read the disks again, and a later one reads them.
TEST_F(DiskSetFileRescanTest, ARescanDuringAResynchronisationWaitsForItOrSaysItDidNotReadTheFile)
{
    struct SRow {
        const char* name;
        DWORD holdMs; // how long the resynchronisation is held at its step 3
        int answer;
        int partitions; // on disk 1 after the rescan
    } rows[] = {
        {"the resynchronisation ends while the rescan waits", 500, 1, 2},
        {"the resynchronisation still runs when the wait ends", 20000, 0, 1},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        StartOnFile(kMirrorBefore);
        HeldStep latch(L"Resynchronise", 3, row.holdMs);
        CRecordingEal returned;
        ASSERT_EQ(1, returned.ResetPointer(3, eUnknown));
        ConnectAgain(3);
        ASSERT_EQ(1, returned.ReconnectDisk());
        ASSERT_TRUE(latch.WaitHeld());
        Write(kMirrorOneMore);
        EXPECT_EQ(row.answer, CEal::Rescan(0));
        EXPECT_EQ(row.partitions, CountOf(1, eGptPrimary));
        latch.Release();
        ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
        EXPECT_EQ(1, CEal::Rescan(0));
        EXPECT_EQ(2, CountOf(1, eGptPrimary));
    }
}

namespace {

// Archive (A), mirrored over two disks told apart by their serials; the half on disk 2 is
// missing, so it misses what is written on disk 1.
const wchar_t kArchiveHalfAway[] = L"volume id=a type=mirrored fs=NTFS letter=A label=Archive used=12G\n"
                                   L"disk number=1 type=dynamic capacity=100G serial=WD-AAAA caption=\"WDC Red\"\n"
                                   L"part volume=a start=1M size=20G\n"
                                   L"disk number=2 type=dynamic capacity=100G serial=WD-BBBB caption=\"WDC Red\""
                                   L" drivestate=7\n"
                                   L"part volume=a start=1M size=20G\n";

// The members of the volume with this letter: each one's disk number and state.
std::vector<std::pair<int, EVolumeMemberState>> MemberStates(wchar_t letter)
{
    CEal part;
    std::vector<SVolumeMember> members;
    if (BindVolume(part, letter))
        part.GetVolumeMembers(&members);
    std::vector<std::pair<int, EVolumeMemberState>> out;
    for (const SVolumeMember& m : members)
        out.push_back({m.driveNumber, m.state});
    return out;
}

} // namespace

// A disk is known by its serial and caption, whatever number it comes back under: the members on
// it keep what the database knew of them, so a copy that missed writes stays out of date, is
// no source, and is brought up to date from the current copy. A member on a disk the database
// does not know is never current.
TEST_F(DiskSetFileRescanTest, ADiskIsKnownByItselfAndItsMembersKeepTheirRecordWhateverItsNumber)
{
    using SStates = std::vector<std::pair<int, EVolumeMemberState>>;
    struct SRow {
        const char* name;
        const wchar_t* before;
        const wchar_t* rewritten;
        SStates states; // after the rescan
        SStates restarted; // after Reactivate and its resynchronisation
    } rows[] = {
        {"the two disks swap their numbers",
         kArchiveHalfAway,
         L"volume id=a type=mirrored fs=NTFS letter=A label=Archive used=12G\n"
         L"disk number=1 type=dynamic capacity=100G serial=WD-BBBB caption=\"WDC Red\"\n"
         L"part volume=a start=1M size=20G\n"
         L"disk number=2 type=dynamic capacity=100G serial=WD-AAAA caption=\"WDC Red\"\n"
         L"part volume=a start=1M size=20G\n",
         {{1, eMemberOutOfDate}, {2, eMemberHealthy}},
         {{1, eMemberHealthy}, {2, eMemberHealthy}}},
        {"the disk whose copy missed writes returns under a new number",
         kArchiveHalfAway,
         L"volume id=a type=mirrored fs=NTFS letter=A label=Archive used=12G\n"
         L"disk number=1 type=dynamic capacity=100G serial=WD-AAAA caption=\"WDC Red\"\n"
         L"part volume=a start=1M size=20G\n"
         L"disk number=5 type=dynamic capacity=100G serial=WD-BBBB caption=\"WDC Red\"\n"
         L"part volume=a start=1M size=20G\n",
         {{1, eMemberHealthy}, {5, eMemberOutOfDate}},
         {{1, eMemberHealthy}, {5, eMemberHealthy}}},
        {"a half on a disk the database does not know",
         L"volume id=a type=mirrored fs=NTFS letter=A label=Archive used=12G\n"
         L"disk number=1 type=dynamic capacity=100G serial=WD-AAAA caption=\"WDC Red\"\n"
         L"part volume=a start=1M size=20G\n"
         L"disk number=2 type=dynamic capacity=100G serial=WD-BBBB caption=\"WDC Red\"\n"
         L"part volume=a start=1M size=20G\n",
         L"volume id=a type=mirrored fs=NTFS letter=A label=Archive used=12G\n"
         L"disk number=1 type=dynamic capacity=100G serial=WD-AAAA caption=\"WDC Red\"\n"
         L"part volume=a start=1M size=20G\n"
         L"disk number=2 type=dynamic capacity=100G serial=ST-CCCC caption=\"Seagate IronWolf\"\n"
         L"part volume=a start=1M size=20G\n",
         {{1, eMemberHealthy}, {2, eMemberOutOfDate}},
         {{1, eMemberHealthy}, {2, eMemberHealthy}}},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        StartOnFile(row.before);
        Write(row.rewritten);
        ASSERT_EQ(1, CEal::Rescan(0));
        EXPECT_EQ(row.states, MemberStates(L'A'));
        CRecordingEal volume;
        ASSERT_TRUE(BindVolume(volume, L'A'));
        EXPECT_EQ(eStateFailed, volume.GetState());
        // The copy that is not current is no source: the mirror is not split from either half.
        for (const SStates::value_type& member : row.states) {
            CRecordingEal half;
            ASSERT_EQ(1, half.ResetPointer(member.first, eUnknown, 0, eVolumePart, 0));
            ExpectOutcome(
                half, [](CRecordingEal& e) { return e.BreakMirroredVolume(); }, CEal::eNotHealthy);
        }
        ExpectOutcome(
            volume, [](CRecordingEal& e) { return e.RestartVolume(); }, 0);
        ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
        EXPECT_EQ(row.restarted, MemberStates(L'A'));
        EXPECT_EQ(eStateHealthy, volume.GetState());
        NEal::DeinitHVDIEngine();
    }
}

namespace {

// One member's disk, state and record.
using SRecords = std::vector<std::tuple<int, EVolumeMemberState, EVolumeMemberRecord>>;

SRecords RecordsOf(wchar_t letter)
{
    CEal part;
    std::vector<SVolumeMember> members;
    if (BindVolume(part, letter))
        part.GetVolumeMembers(&members);
    SRecords out;
    for (const SVolumeMember& m : members)
        out.emplace_back(m.driveNumber, m.state, m.record);
    return out;
}

// Docs (D), mirrored over two disks without serials; Disk B is missing, so its copy misses what
// is written on Disk A.
const wchar_t kDocsHalfAway[] = L"volume id=d type=mirrored fs=NTFS letter=D label=Docs used=6G\n"
                                L"disk number=1 type=dynamic capacity=100G caption=\"Disk A\"\n"
                                L"part volume=d start=1M size=20G\n"
                                L"disk number=2 type=dynamic capacity=100G caption=\"Disk B\" drivestate=7\n"
                                L"part volume=d start=1M size=20G\n";

// ... read again after a disk was added on an earlier port: the new disk is 1, Disk A 2, and
// Disk B 3, present.
const wchar_t kDocsRenumbered[] = L"volume id=d type=mirrored fs=NTFS letter=D label=Docs used=6G\n"
                                  L"disk number=1 type=dynamic capacity=200G caption=\"Disk C\"\n"
                                  L"disk number=2 type=dynamic capacity=100G caption=\"Disk A\"\n"
                                  L"part volume=d start=1M size=20G\n"
                                  L"disk number=3 type=dynamic capacity=100G caption=\"Disk B\"\n"
                                  L"part volume=d start=1M size=20G\n";

// Two alike disks without serials, the second missing; read again both present, as they are
// after they swapped their ports: the engine cannot tell them apart.
const wchar_t kAlikeHalfAway[] = L"volume id=d type=mirrored fs=NTFS letter=D label=Docs used=6G\n"
                                 L"disk number=1 type=dynamic capacity=100G caption=Disk\n"
                                 L"part volume=d start=1M size=20G\n"
                                 L"disk number=2 type=dynamic capacity=100G caption=Disk drivestate=7\n"
                                 L"part volume=d start=1M size=20G\n";
const wchar_t kAlikeSwapped[] = L"volume id=d type=mirrored fs=NTFS letter=D label=Docs used=6G\n"
                                L"disk number=1 type=dynamic capacity=100G caption=Disk\n"
                                L"part volume=d start=1M size=20G\n"
                                L"disk number=2 type=dynamic capacity=100G caption=Disk\n"
                                L"part volume=d start=1M size=20G\n";

// The same machine with disks that carry their identities.
const wchar_t kIdentifiedHalfAway[] = L"volume id=d type=mirrored fs=NTFS letter=D label=Docs used=6G\n"
                                      L"disk number=1 type=dynamic capacity=100G caption=Disk id={a1}\n"
                                      L"part volume=d start=1M size=20G\n"
                                      L"disk number=2 type=dynamic capacity=100G caption=Disk id={b2} drivestate=7\n"
                                      L"part volume=d start=1M size=20G\n";
const wchar_t kIdentifiedRenumbered[] = L"volume id=d type=mirrored fs=NTFS letter=D label=Docs used=6G\n"
                                        L"disk number=1 type=dynamic capacity=200G caption=Disk id={c3}\n"
                                        L"disk number=2 type=dynamic capacity=100G caption=Disk id={a1}\n"
                                        L"part volume=d start=1M size=20G\n"
                                        L"disk number=3 type=dynamic capacity=100G caption=Disk id={b2}\n"
                                        L"part volume=d start=1M size=20G\n";
const wchar_t kIdentifiedSwapped[] = L"volume id=d type=mirrored fs=NTFS letter=D label=Docs used=6G\n"
                                     L"disk number=1 type=dynamic capacity=100G caption=Disk id={b2}\n"
                                     L"part volume=d start=1M size=20G\n"
                                     L"disk number=2 type=dynamic capacity=100G caption=Disk id={a1}\n"
                                     L"part volume=d start=1M size=20G\n";

} // namespace

// Disks numbered anew keep their copies' records: a disk that carries its identity is known by
// it, and the record follows it exactly. Where no disk of a mirror is known by itself and the
// database held a copy that missed writes, it cannot tell which copy that is: every member waits
// out of date, of unknown record, never a source, and nothing is copied onto or from them.
TEST_F(DiskSetFileRescanTest, DisksNumberedAnewNeverMakeTheCopyThatMissedWritesCurrent)
{
    struct SRow {
        const char* name;
        const wchar_t* before;
        const wchar_t* rewritten;
        SRecords records; // after the rescan
        long restart; // what Reactivate answers
        SRecords restarted; // after Reactivate and its resynchronisation
    } rows[] = {
        {"a disk added on an earlier port, no identities",
         kDocsHalfAway,
         kDocsRenumbered,
         {{2, eMemberOutOfDate, eRecordUnknown}, {3, eMemberOutOfDate, eRecordUnknown}},
         CEal::eNotHealthy,
         {}},
        {"two alike disks without serials that swapped their numbers",
         kAlikeHalfAway,
         kAlikeSwapped,
         {{1, eMemberOutOfDate, eRecordUnknown}, {2, eMemberOutOfDate, eRecordUnknown}},
         CEal::eNotHealthy,
         {}},
        {"a disk added on an earlier port, disks with identities",
         kIdentifiedHalfAway,
         kIdentifiedRenumbered,
         {{2, eMemberHealthy, eRecordCurrent}, {3, eMemberOutOfDate, eRecordMissedWrites}},
         0,
         {{2, eMemberHealthy, eRecordCurrent}, {3, eMemberHealthy, eRecordCurrent}}},
        {"disks with identities that swapped their numbers",
         kIdentifiedHalfAway,
         kIdentifiedSwapped,
         {{1, eMemberOutOfDate, eRecordMissedWrites}, {2, eMemberHealthy, eRecordCurrent}},
         0,
         {{1, eMemberHealthy, eRecordCurrent}, {2, eMemberHealthy, eRecordCurrent}}},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        StartOnFile(row.before);
        Write(row.rewritten);
        ASSERT_EQ(1, CEal::Rescan(0));
        EXPECT_EQ(row.records, RecordsOf(L'D'));
        CRecordingEal volume;
        ASSERT_TRUE(BindVolume(volume, L'D'));
        EXPECT_EQ(eStateFailed, volume.GetState());
        // No copy that is not current is split off as a volume of its own.
        for (const auto& member : row.records) {
            CRecordingEal half;
            ASSERT_EQ(1, half.ResetPointer(std::get<0>(member), eUnknown, 0, eVolumePart, 0));
            ExpectOutcome(
                half, [](CRecordingEal& e) { return e.BreakMirroredVolume(); }, CEal::eNotHealthy);
        }
        ExpectOutcome(
            volume, [](CRecordingEal& e) { return e.RestartVolume(); }, row.restart);
        ASSERT_EQ(1, NEalControl::WaitForResyncs(10000));
        EXPECT_EQ(row.restart ? row.records : row.restarted, RecordsOf(L'D'));
        if (!row.restart) {
            EXPECT_EQ(eStateHealthy, volume.GetState());
        }
        NEal::DeinitHVDIEngine();
    }
}

namespace {

// Docs (D), mirrored over two disks, Disk A (1) and Disk B (2), both current.
std::wstring DocsMirror(const wchar_t* diskA, const wchar_t* diskB)
{
    return std::wstring(L"volume id=d type=mirrored fs=NTFS letter=D label=Docs used=6G\n")
        + L"disk number=1 type=dynamic capacity=100G " + diskA + L"\npart volume=d start=1M size=20G\n"
        + L"disk number=2 type=dynamic capacity=100G " + diskB + L"\npart volume=d start=1M size=20G\n";
}

// ... read again with another disk on an earlier port: it is number 1, Disk A 2 and Disk B 3.
std::wstring DocsMirrorAfter(const wchar_t* added, const wchar_t* diskA, const wchar_t* diskB)
{
    std::wstring text = L"volume id=d type=mirrored fs=NTFS letter=D label=Docs used=6G\n";
    text += std::wstring(L"disk number=1 type=dynamic capacity=200G ") + added + L"\n";
    text += std::wstring(L"disk number=2 type=dynamic capacity=100G ") + diskA + L"\npart volume=d start=1M size=20G\n";
    text += std::wstring(L"disk number=3 type=dynamic capacity=100G ") + diskB + L"\npart volume=d start=1M size=20G\n";
    return text;
}

// ... read again with another disk after them, numbered 3.
std::wstring DocsMirrorAddedAfter(const wchar_t* added, const wchar_t* diskA, const wchar_t* diskB)
{
    return DocsMirror(diskA, diskB) + L"disk number=3 type=dynamic capacity=200G " + added + L"\n";
}

std::vector<int> MemberDisks(wchar_t letter)
{
    std::vector<int> disks;
    for (const auto& member : RecordsOf(letter))
        disks.push_back(std::get<0>(member));
    return disks;
}

} // namespace

// The copy on Disk B is bound (as a question about it is asked) before the disks are read again.
// A disk added on an earlier port renumbers the disks: where neither the disks' identities nor
// their serials tell them apart, the number Disk B had now names Disk A, and the bound copy is
// refused as gone (500) rather than found on another disk, so the copy kept is never the one
// removed. Where a disk carries its identity, or the disks keep their numbers, the bound copy is
// the one removed.
TEST_F(DiskSetFileRescanTest, ACopyBoundBeforeTheDisksAreNumberedAnewIsNeverFoundOnAnotherDisk)
{
    struct SRow {
        const char* name;
        std::wstring before;
        std::wstring rewritten;
        long code; // what the removal through the bound copy answers
        std::vector<int> membersAfter;
    } rows[] = {
        {"alike disks without serials, one more on an earlier port",
         DocsMirror(L"caption=Disk", L"caption=Disk"),
         DocsMirrorAfter(L"caption=Disk", L"caption=Disk", L"caption=Disk"),
         CEal::eNoEntry,
         {2, 3}},
        {"alike disks without serials, another disk on an earlier port",
         DocsMirror(L"caption=Disk", L"caption=Disk"),
         DocsMirrorAfter(L"caption=Other", L"caption=Disk", L"caption=Disk"),
         CEal::eNoEntry,
         {2, 3}},
        {"alike disks without serials, another disk after them",
         DocsMirror(L"caption=Disk", L"caption=Disk"),
         DocsMirrorAddedAfter(L"caption=Other", L"caption=Disk", L"caption=Disk"),
         0,
         {1}},
        {"disks with identities, one more on an earlier port",
         DocsMirror(L"caption=Disk id={a1}", L"caption=Disk id={b2}"),
         DocsMirrorAfter(L"caption=Disk id={c3}", L"caption=Disk id={a1}", L"caption=Disk id={b2}"),
         0,
         {2}},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        StartOnFile(row.before.c_str());
        CRecordingEal copyOnDiskB;
        Bind(copyOnDiskB, 2, eVolumePart, 0);
        Write(row.rewritten.c_str());
        ASSERT_EQ(1, CEal::Rescan(0));
        ASSERT_EQ(3, CEal::GetDriveCount());
        ExpectOutcome(
            copyOnDiskB, [](CRecordingEal& e) { return e.RemoveMirrorFromVolume(); }, row.code);
        EXPECT_EQ(row.membersAfter, MemberDisks(L'D'));
        NEal::DeinitHVDIEngine();
    }
}
