// The drive and volume properties as the user opens them from the main window, over disks in
// each engine state: every value stands beside the words that name it, and each state reads
// as what the engine means by it.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewPartGui.h"
#include "CReportView.h"
#include "DiskCommandMasks.h"
#include "DiskSetFixtures.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "NEalControl.h"
#include "QuonrsIds.h"
#include "SystemHelpers.h"

namespace {

const wchar_t kDiskSet[] =
    L"disk number=0 type=basic capacity=100G smart=38,30502,1,12\n"
    L"partition start=1M size=20G fs=NTFS label=\"Data\" letter=D used=5G\n"
    L"partition start=20481M size=2G fs=FAT32 label=\"Swap\" letter=F used=1G\n"
    L"disk number=1 type=basic capacity=100G smart=29,6120,0,0\n"
    L"disk number=2 type=basic capacity=100G state=2\n"
    L"disk number=3 type=basic capacity=100G state=0\n"
    L"disk number=4 type=basic capacity=100G state=8\n"
    L"disk number=5 type=basic capacity=100G state=4\n"
    L"disk number=6 type=raw capacity=62763565056 bus=7 drivestate=9 dynamic-support=0\n";

// Plain substring search. An empty words string is always found, because find of an empty string
// returns 0.
bool Contains(const std::wstring& text, const wchar_t* words)
{
    return text.find(words) != std::wstring::npos;
}

class PropertiesTextsTest : public MainWindowFixture {
protected:
    // The base fixture is set up first, and only then is kDiskSet loaded into it. After that, the
    // application's main window is pointed at the fixture's frame.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMapOf(kDiskSet);
        m_app.m_pMainWnd = m_frame;
    }

    // Runs the command on the selection and reads the controls of the dialog it opens.
    std::map<int, std::wstring> ReadDialog(UINT command, std::initializer_list<int> controls)
    {
        return ReadDialogOf(m_frame, command, controls);
    }

    // Selects the disk's row and opens Disk Properties through ReadDialog, reading the state and
    // the two device-type controls. A missing row records a non-fatal failure and returns an empty
    // map. Callers that index that map with [] then get empty strings, so their expectations fail
    // rather than crash.
    std::map<int, std::wstring> DriveProperties(int disk)
    {
        CDiskViewDrive* row = RowOfDisk(disk);
        EXPECT_NE(nullptr, row) << disk;
        if (row == nullptr)
            return {};
        // The properties command acts on the selection, so the drive must be selected before
        // ReadDialog runs.
        g_diskView->SelectDrive(row->GetId());
        return ReadDialog(ID_DISK_PROPERTIES, {IDC_DISK_STATE, IDC_DISK_FIRST_TYPE, IDC_DISK_SECOND_TYPE});
    }

    // Each test installs these dialogs through CDiskMapDialogs::Scoped, and they stay in place
    // until that test body ends.
    CAppOperationDialogs m_dialogs;
};

} // namespace

TEST_F(PropertiesTextsTest, EachDriveStateReadsAsTheEngineMeansIt)
{
    // The scope keeps m_dialogs installed until the end of the test body.
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    struct Row {
        const char* name;
        int disk;
        const wchar_t* longState;  // words of the properties' state text
        const wchar_t* header;     // words of the header's state line
    };
    // Disks 3 and 4 differ in their state field but are expected to read alike. Disk 6 reads
    // online in its properties, while its header states the dynamic restriction.
    static const Row rows[] = {
        {"healthy", 1, L"online", L"Online"},
        {"initializing", 2, L"being initialized", L"Initializing"},
        {"state unknown", 3, L"not known", L"Unknown"},
        {"unreadable", 4, L"not known", L"Unknown"},
        {"offline", 5, L"offline", L"Offline"},
        {"cannot become dynamic", 6, L"online", L"cannot be made dynamic"},
    };
    for (const Row& row : rows) {
        // Failures inside the loop are labelled with the row's name.
        SCOPED_TRACE(row.name);
        const std::wstring state = DriveProperties(row.disk)[IDC_DISK_STATE];
        EXPECT_TRUE(Contains(state, row.longState)) << state;
        // Whatever the state is, these phrases must not appear in any row's properties text.
        for (const wchar_t* wrong : {L"cannot be read", L"is working", L"removed from the system", L"inconsistent"})
            EXPECT_FALSE(Contains(state, wrong)) << state;
        CDiskViewDrive* drive = RowOfDisk(row.disk);
        ASSERT_NE(nullptr, drive);
        // The header line is built from the row's state and detail texts. For example, a disk
        // whose failure is predicted reads "Online (failure predicted)", as the DiskStatesTest
        // below checks.
        const std::wstring header = hvdv::StateWithDetail(static_cast<LPCWSTR>(drive->StateText()),
                                                          static_cast<LPCWSTR>(drive->StateDetailText()));
        EXPECT_TRUE(Contains(header, row.header)) << header;
        EXPECT_FALSE(Contains(header, L"removed from the system")) << header;
    }
}

TEST_F(PropertiesTextsTest, SmartValuesStandBesideTheirNamesAndAPredictedFailureWarns)
{
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    // The engine gives temperature 38, 30502 power-on hours, failure predicted, 12 reallocated sectors.
    const std::wstring failing = DriveProperties(0)[IDC_DISK_STATE];
    for (const wchar_t* words : {L"temperature 38 C", L"failure predicted 1", L"reallocated sectors 12",
                                 L"power-on hours 30502", L"predicts its own failure"})
        EXPECT_TRUE(Contains(failing, words)) << words << " in " << failing;
    const std::wstring sound = DriveProperties(1)[IDC_DISK_STATE];
    EXPECT_TRUE(Contains(sound, L"temperature 29 C")) << sound;
    // The check is on "failure." with its full stop. A value line such as "failure predicted 0"
    // does not contain that, so only a sentence ending in "failure" would trip it.
    EXPECT_FALSE(Contains(sound, L"failure.")) << sound;
}

TEST_F(PropertiesTextsTest, TheDeviceLineHasACaptionAndTheKindOfDevice)
{
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    std::map<int, std::wstring> texts = DriveProperties(1);
    // These are exact comparisons: the caption and the kind of device are in separate controls,
    // with nothing else in them.
    EXPECT_EQ(L"Device type:", texts[IDC_DISK_FIRST_TYPE]);
    EXPECT_EQ(L"Hard disk", texts[IDC_DISK_SECOND_TYPE]);
}

TEST_F(PropertiesTextsTest, VolumeDetailsNameTheValuesBesideThem)
{
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    struct Row {
        const char* name;
        const wchar_t* partition;
        long long freeBytes;
    };
    static const Row rows[] = {
        {"NTFS", L"Data (D)", 15LL << 30},
        {"FAT32", L"Swap (F)", 1LL << 30},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The partition is selected through its report row, found by title, before Partition
        // Properties is opened.
        g_diskView->SelectEntry(IdOfReportRow(row.partition));
        std::map<int, std::wstring> texts
            = ReadDialog(ID_PARTITION_PROPERTIES, {IDC_VOLUME_DETAILS_FIRST, IDC_VOLUME_DETAILS_SECOND,
                                                   IDC_VOLUME_EXTRA_FIRST, IDC_VOLUME_EXTRA_SECOND,
                                                   IDC_VOLUME_EXTRA_THIRD, IDC_VOLUME_EXTRA_FOURTH});
        // The free size is named free; 512 bytes are the sector's, the cluster its own line.
        const std::wstring freeText = static_cast<LPCWSTR>(FormatSizeText(static_cast<ULONGLONG>(row.freeBytes)));
        const std::wstring total = texts[IDC_VOLUME_DETAILS_FIRST];
        // The size is formatted the same way the program formats it, so the match does not depend
        // on units or rounding.
        EXPECT_TRUE(Contains(total, (L"free: " + freeText).c_str())) << total;
        EXPECT_FALSE(Contains(total, L"sector")) << total;
        const std::wstring sector = texts[IDC_VOLUME_EXTRA_FOURTH];
        // The trailing space means a longer number that begins with 512, such as 5120, does not
        // match.
        EXPECT_TRUE(Contains(sector, L"Sector size: 512 ")) << sector;
        EXPECT_TRUE(Contains(texts[IDC_VOLUME_EXTRA_THIRD], L"Cluster size: ")) << texts[IDC_VOLUME_EXTRA_THIRD];
        // The table positions are places, not amounts used.
        const std::wstring places = texts[IDC_VOLUME_DETAILS_SECOND];
        EXPECT_FALSE(Contains(places, L"Used")) << places;
        // The table positions must read as places, each with " at ", and never as amounts used.
        EXPECT_TRUE(Contains(places, L" at ")) << places;
        for (int id : {IDC_VOLUME_EXTRA_FIRST, IDC_VOLUME_EXTRA_SECOND})
            EXPECT_FALSE(Contains(texts[id], L"Free clusters")) << texts[id];
    }
}

namespace {

// The main window over a disk-set fixture (bin/fixtures/disksets), with the dialogs of the program.
class FixturePropertiesTest : public PropertiesTextsTest {
protected:
    // An ASSERT failing in this void helper returns only from the helper. The map is then not
    // loaded, but the caller keeps running.
    void LoadFixture(const wchar_t* name)
    {
        const std::wstring text = testsupport::DiskSetFixtureText(name);
        ASSERT_FALSE(text.empty()) << "no fixture " << testing::PrintToString(std::wstring(name));
        LoadMapOf(text.c_str());
    }

    void SelectHeader(CDiskViewDrive* row)
    {
        // The click is posted, so the row becomes selected only once messages are pumped.
        // PumpUntil waits for that, and the assert fails if it never happens.
        testsupport::PostClick(row->GetSafeHwnd(), POINT{40, 40});
        ASSERT_TRUE(testsupport::PumpUntil([row] { return row->IsSelected(); }));
    }

    std::vector<std::wstring> Details() { return Captions(m_frame->DetailsGroup()); }

    // The first details line holding the words, or empty.
    std::wstring DetailHolding(const wchar_t* words)
    {
        // Returns the first details line holding the words, in panel order. The empty string it
        // returns when none match is what the tests compare against for "no note".
        for (const std::wstring& line : Details())
            if (Contains(line, words))
                return line;
        return std::wstring();
    }
};

// Disks in unusual states: a failure their S.M.A.R.T. data predict, no medium, unreadable, initialising.
class DiskStatesTest : public FixturePropertiesTest {
protected:
    // This calls MainWindowFixture::SetUp directly, skipping PropertiesTextsTest::SetUp. As a
    // result, kDiskSet is never loaded here, and only the fixture file is.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadFixture(L"disk-states.txt");
        m_app.m_pMainWnd = m_frame;
    }
};

// Volumes over dynamic disks of which one is missing and one failed.
class LostMembersTest : public FixturePropertiesTest {
protected:
    // Like DiskStatesTest, this skips kDiskSet and loads only its own fixture file.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadFixture(L"dynamic-lost-members.txt");
        m_app.m_pMainWnd = m_frame;
    }

    // The part of the volume with that label on the disk's row.
    CDiskviewPartGui* PartOf(int disk, const wchar_t* label)
    {
        // A missing row makes the loop end at once, and empty slots or unlabelled spaces are
        // skipped. The first space whose label matches exactly is returned.
        CDiskViewDrive* row = RowOfDisk(disk);
        for (int flat = 0; row != nullptr && flat < row->FlatSpaceCount(); ++flat) {
            CDiskviewPartGui* space = row->SpaceAt(flat);
            const wchar_t* own = space != nullptr ? space->GetVolumeLabel() : nullptr;
            if (own != nullptr && std::wstring(own) == label)
                return space;
        }
        return nullptr;
    }
};

} // namespace

TEST_F(DiskStatesTest, ADiskThatPredictsItsFailureSaysSoInItsHeaderDetailsAndProperties)
{
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    CDiskViewDrive* row = RowOfDisk(0);
    ASSERT_NE(nullptr, row);
    const std::wstring header
        = hvdv::StateWithDetail(static_cast<LPCWSTR>(row->StateText()), static_cast<LPCWSTR>(row->StateDetailText()));
    // The whole header must match exactly, with the detail in parentheses after the state.
    EXPECT_EQ(L"Online (failure predicted)", header);
    SelectHeader(row);
    // Pumping messages lets the details panel catch up with the selection before it is read.
    testsupport::PumpMessages();
    EXPECT_EQ(L"Status: Online (failure predicted)", DetailHolding(L"Status:")) << testing::PrintToString(Details());
    const std::wstring state = ReadDialog(ID_DISK_PROPERTIES, {IDC_DISK_STATE})[IDC_DISK_STATE];
    EXPECT_FALSE(Contains(state, L"works normally")) << state;
    EXPECT_TRUE(Contains(state, L"online, but its S.M.A.R.T. data predict its failure")) << state;
    EXPECT_TRUE(Contains(state, L"predicts its own failure")) << state;
}

TEST_F(DiskStatesTest, ADiskThatTakesNoChangeOffersNoneAndShowsOnlyWhatIsKnown)
{
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    struct Row {
        const char* name;
        int disk;
        int regions; // blocks of free room the row shows
        bool layoutKnown; // its partition style and free room can be told
    };
    static const Row rows[] = {
        {"card reader without a card", 1, 0, false},
        {"unreadable disk", 2, 0, false},
        {"disk still initialising", 3, 1, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CDiskViewDrive* row = RowOfDisk(r.disk);
        ASSERT_NE(nullptr, row);
        std::vector<CDiskviewPartGui*> regions;
        // Empty slots are not counted as regions.
        for (int flat = 0; flat < row->FlatSpaceCount(); ++flat)
            if (CDiskviewPartGui* space = row->SpaceAt(flat))
                regions.push_back(space);
        EXPECT_EQ(static_cast<size_t>(r.regions), regions.size());
        // Nothing goes into its room, and the disk is not offered a wipe the engine refuses.
        for (CDiskviewPartGui* region : regions) {
            // Each region is clicked before its commands are checked. For a row with no regions
            // this loop does nothing.
            ClickBlock(region);
            EXPECT_FALSE(g_diskView->IsCommandEnabled(hvdv::mask::NewPartition));
            EXPECT_FALSE(g_diskView->IsCommandEnabled(hvdv::mask::WipeRegion));
        }
        SelectHeader(row);
        EXPECT_FALSE(g_diskView->IsCommandEnabled(hvdv::mask::WipeDisk));
        EXPECT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::DriveProperties));
        std::map<int, std::wstring> texts
            = ReadDialog(ID_DISK_PROPERTIES, {IDC_DISK_PARTITION_STYLE, IDC_DISK_UNALLOCATED});
        // Only a disk whose layout can be read names its partition style. For the others, both the
        // style and the unallocated room read "Unknown".
        if (r.layoutKnown) {
            EXPECT_EQ(L"Master Boot Record (MBR)", texts[IDC_DISK_PARTITION_STYLE]);
        } else {
            EXPECT_EQ(L"Unknown", texts[IDC_DISK_PARTITION_STYLE]);
            EXPECT_EQ(L"Unknown", texts[IDC_DISK_UNALLOCATED]);
        }
    }
    // A healthy disk keeps its commands.
    SelectHeader(RowOfDisk(0));
    // Clicking the healthy disk shows that the disabled commands above belong to those disks, not
    // to the dialog scope or the order of the clicks.
    EXPECT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::DriveProperties));
}

TEST_F(LostMembersTest, AFailedVolumeThatIsStillReadableSaysWhichDiskItLost)
{
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    struct Row {
        const char* name;
        int disk;
        const wchar_t* label;
        const wchar_t* title; // the volume's report row
        const wchar_t* state; // wherever its state shows
        const wchar_t* note; // the details' words, or null for none
    };
    // The mirror is checked from both halves, and the RAID-5 from both a readable member and its
    // lost one. Every one of these parts must name the same lost disk.
    static const Row rows[] = {
        {"mirror with a missing half", 0, L"System", L"System (C)", L"Failed Redundancy",
         L"The member on Disk 1 is lost; the data is still readable"},
        {"the mirror's half on the missing disk", 1, L"System", L"System (C)", L"Failed Redundancy",
         L"The member on Disk 1 is lost; the data is still readable"},
        {"RAID-5 with a failed member", 3, L"Shares", L"Shares (S)", L"Failed Redundancy",
         L"The member on Disk 2 is lost; the data is still readable"},
        {"the RAID-5's member on the failed disk", 2, L"Shares", L"Shares (S)", L"Failed Redundancy",
         L"The member on Disk 2 is lost; the data is still readable"},
        // Its data is gone: "Failed" stays.
        {"spanned volume that lost a part", 0, L"Archive", L"Archive (A)", L"Failed", nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CDiskviewPartGui* part = PartOf(r.disk, r.label);
        ASSERT_NE(nullptr, part);
        ClickBlock(part);
        // Messages are pumped after the click so that the side panel has refreshed before it is
        // read.
        testsupport::PumpMessages();
        // The side panel, the block, the list and the properties read the same state.
        EXPECT_EQ(std::wstring(L"Status: ") + r.state, DetailHolding(L"Status:")) << testing::PrintToString(Details());
        const std::wstring line = static_cast<LPCWSTR>(part->Line3());
        // The block's line is cut at " (", where the roles begin. If the line has no " (", find
        // returns npos and substr keeps the whole line.
        EXPECT_EQ(r.state, line.substr(0, line.find(L" ("))) << "the block's line, roles after the state";
        const int listRow = g_reportView->FindRow(IdOfReportRow(r.title));
        ASSERT_GE(listRow, 0);
        EXPECT_EQ(r.state, std::wstring(g_reportView->RowRecord(listRow)->m_statusText));
        // Asserted first, so the test does not go on to read a properties dialog that the command
        // would never open.
        ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::VolumeProperties));
        std::map<int, std::wstring> properties
            = ReadDialog(ID_PARTITION_PROPERTIES, {IDC_VOLUME_STATUS, IDC_VOLUME_FILE_SYSTEM});
        EXPECT_EQ(r.state, properties[IDC_VOLUME_STATUS]);
        const std::wstring note = DetailHolding(L"still readable");
        // A volume whose data is gone must not say "still readable", either in the side panel or
        // in its properties.
        if (r.note == nullptr) {
            EXPECT_EQ(L"", note);
            EXPECT_FALSE(Contains(properties[IDC_VOLUME_FILE_SYSTEM], L"still readable"))
                << properties[IDC_VOLUME_FILE_SYSTEM];
        } else {
            EXPECT_TRUE(Contains(note, r.note)) << testing::PrintToString(Details());
            EXPECT_TRUE(Contains(properties[IDC_VOLUME_FILE_SYSTEM], r.note)) << properties[IDC_VOLUME_FILE_SYSTEM];
        }
    }
}

// Deleting a RAID-5 volume that lost one member says first that its data is still readable from
// the other members and goes with it; a spanned volume that lost a part has no such data left.
TEST_F(LostMembersTest, TheDeleteOfARaid5VolumeThatLostAMemberSaysItsDataIsStillReadable)
{
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    struct Row {
        const char* name;
        int disk;
        const wchar_t* label;
        const wchar_t* paragraph; // in front of the question, or null for none
    };
    static const Row rows[] = {
        {"RAID-5 from a readable member", 3, L"Shares",
         L"Shares (S) lost its member on Disk 2, but its data is still readable from the other members: deleting "
         L"the volume loses that data.\n\n"},
        {"RAID-5 from its lost member", 2, L"Shares",
         L"Shares (S) lost its member on Disk 2, but its data is still readable from the other members: deleting "
         L"the volume loses that data.\n\n"},
        {"spanned volume that lost a part", 0, L"Archive", nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CDiskviewPartGui* part = PartOf(r.disk, r.label);
        ASSERT_NE(nullptr, part);
        ClickBlock(part);
        testsupport::PumpMessages();
        ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::Delete));
        testsupport::MessageBoxRecorder boxes(IDCANCEL);
        // The command is posted rather than sent, so the test can pump messages while the box is
        // up and record it.
        m_frame->PostMessage(WM_COMMAND, ID_VOLUME_DELETE);
        ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, 20000));
        ASSERT_TRUE(WaitIdle());
        const std::vector<std::wstring> texts = boxes.Texts();
        // Exactly one box must appear: the question, with any explanatory paragraph inside it
        // rather than in a box of its own.
        ASSERT_EQ(1u, texts.size());
        if (r.paragraph == nullptr)
            EXPECT_FALSE(Contains(texts[0], L"still readable")) << testing::PrintToString(texts[0]);
        else
            EXPECT_EQ(0u, texts[0].find(r.paragraph)) << testing::PrintToString(texts[0]);
        EXPECT_NE(nullptr, PartOf(r.disk, r.label));
    }
}
