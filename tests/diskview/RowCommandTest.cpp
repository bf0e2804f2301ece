// Row commands as the user gives them: every row gets the operation code, and only the row that
// holds the selection acts and speaks. Checked through the view, the engine's call log, the
// boxes and the report rows the map hands the application.
#include "CDiskviewBasic.h"
#include "CDiskviewFreespace.h"
#include "CDiskviewOptical.h"
#include "DiskCommandMasks.h"
#include "DiskMapTexts.h"
#include "DiskSetFixtures.h"
#include "MapViewFixture.h"
#include "QuonrsIds.h"

#include <mutex>

namespace {

// The disks beside the basic disk's System Reserved: its data partition, a GPT and a dynamic disk,
// and two optical drives that both hold a medium.
const wchar_t kOtherDisks[] = L"partition start=200M size=20G fs=NTFS label=\"Data\" letter=D used=5G\n"
                              L"disk number=1 type=gpt capacity=50G\n"
                              L"partition start=1M size=10G fs=NTFS label=\"G\" letter=G used=1G\n"
                              L"disk number=2 type=dynamic capacity=50G\n"
                              L"volume id=simple type=simple fs=NTFS label=\"S\" letter=S used=1G\n"
                              L"part volume=simple start=1M size=4G\n"
                              L"disk number=5 type=optical caption=\"DVD A\"\n"
                              L"medium size=4706074624 fs=UDF label=\"DISC A\" letter=R used=4706074624\n"
                              L"disk number=6 type=optical caption=\"DVD B\"\n"
                              L"medium size=4706074624 fs=UDF label=\"DISC B\" letter=T used=4706074624\n";

// A basic disk whose first primary is active and holds the boot files the computer starts from,
// a GPT and a dynamic disk beside it, and two optical drives that both hold a medium.
std::wstring RowCommandSet()
{
    return L"disk number=0 type=basic capacity=100G\n"
           L"partition start=1M size=100M fs=NTFS label=\"System Reserved\" active=1 unique="
        + testsupport::QuotedValue(testsupport::BootFilesFolder(L"rowcommand-reserved")) + L"\n" + kOtherDisks;
}

class RowCommandTest : public MapViewTest {
protected:
    const wchar_t* DiskSet() override
    {
        m_set = RowCommandSet();
        return m_set.c_str();
    }
    std::wstring m_set;

    CDiskviewBasic* BasicRow() { return dynamic_cast<CDiskviewBasic*>(RowOfDisk(0)); }
    CDiskviewOptical* OpticalRow(int number) { return dynamic_cast<CDiskviewOptical*>(RowOfDisk(number)); }

    std::vector<UINT> BoxIds()
    {
        std::lock_guard<std::mutex> hold(m_shell.lock);
        std::vector<UINT> ids;
        for (const RecordingMapShell::Box& b : m_shell.boxes)
            ids.push_back(b.id);
        return ids;
    }
    void ClearRecords()
    {
        std::lock_guard<std::mutex> hold(m_shell.lock);
        m_shell.boxes.clear();
        m_shell.updatedRows.clear();
        NEalControl::ClearCallLog();
    }
    std::wstring ActiveText() { return static_cast<LPCWSTR>(m_shell.LoadText(hvdv::RoleTextId(0x8))); }
};

TEST_F(RowCommandTest, SetActiveMovesTheMarkAfterOneQuestionAndBothReportRowsShowItAtOnce)
{
    CDiskviewBasic* basic = BasicRow();
    ASSERT_NE(nullptr, basic);
    ASSERT_EQ(2, basic->PrimaryCount());
    CDiskviewPrimary* reserved = basic->Primary(0);
    CDiskviewPrimary* data = basic->Primary(1);
    ASSERT_TRUE(reserved->IsMarkedAsActivePartition());
    ClickSpace(data);
    ClearRecords();

    Send(hvdv::opcode::SetActive);

    EXPECT_TRUE(data->IsMarkedAsActivePartition());
    EXPECT_FALSE(reserved->IsMarkedAsActivePartition());
    // Data holds no boot files: the question before the mark leaves System Reserved, answered OK.
    // The rows without a selection (GPT, dynamic, optical) stay silent.
    const std::vector<UINT> ids = BoxIds();
    ASSERT_EQ(1u, ids.size()) << ids.size() << " boxes, the first " << (ids.empty() ? 0 : ids[0]);
    EXPECT_EQ(0u, ids[0]);
    EXPECT_EQ(0u,
              m_shell.boxes[0].text.find(L"The computer starts from System Reserved. Data (D) holds no boot files: "
                                         L"once it is marked active instead,"));
    PartInfo was, now;
    ASSERT_TRUE(m_shell.LastUpdateOf(reserved->GetId(), &was)) << "the old active partition's report row";
    ASSERT_TRUE(m_shell.LastUpdateOf(data->GetId(), &now));
    EXPECT_EQ(-1, was.m_rolesText.Find(ActiveText().c_str())) << static_cast<LPCWSTR>(was.m_rolesText);
    EXPECT_NE(-1, now.m_rolesText.Find(ActiveText().c_str())) << static_cast<LPCWSTR>(now.m_rolesText);
}

TEST_F(RowCommandTest, SetActiveOnARowWithoutThatOperationRefusesOnlyOnTheSelectedRow)
{
    CDiskViewDrive* gpt = RowOfDisk(1);
    ASSERT_NE(nullptr, gpt);
    ClickSpace(gpt->SpaceAt(0));
    ClearRecords();

    Send(hvdv::opcode::SetActive);

    const std::vector<UINT> ids = BoxIds();
    ASSERT_EQ(1u, ids.size());
    EXPECT_EQ(360u, ids[0]);
}

TEST_F(RowCommandTest, TheDetailsOfAGptDiskShowWhatItsPartitionsUse)
{
    const __int64 GiB = 1LL << 30;
    ClickHeader(RowOfDisk(1));
    ASSERT_GT(m_shell.diskDetailsShown, 0);
    EXPECT_EQ(50 * GiB, m_shell.diskDetails.m_size);
    EXPECT_EQ(10 * GiB, m_shell.diskDetails.m_size - m_shell.diskDetails.m_free) << "used: its one partition";
    EXPECT_EQ(std::wstring(m_shell.SizeText(40 * GiB)), std::wstring(m_shell.diskDetails.m_freeText));
}

TEST_F(RowCommandTest, EveryUnusedSpaceRecordCarriesTheKindTextOfString173)
{
    struct Case {
        const char* name;
        int disk;
    };
    const Case cases[] = {{"basic disk", 0}, {"GPT disk", 1}, {"dynamic disk", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDiskViewDrive* row = RowOfDisk(c.disk);
        ASSERT_NE(nullptr, row);
        int regions = 0;
        for (int i = 0; i < row->FlatSpaceCount(); ++i) {
            auto* region = dynamic_cast<CDiskviewUnallocated*>(row->SpaceAt(i));
            if (!region)
                continue;
            ++regions;
            PartInfo info;
            region->GetInfo(info);
            EXPECT_EQ(std::wstring(m_shell.LoadText(IDS_BASIC)), std::wstring(info.m_driveKindText));
        }
        EXPECT_GT(regions, 0);
    }
}

TEST_F(RowCommandTest, EjectEjectsOnlyTheSelectedDrive)
{
    struct Case {
        const char* name;
        int selectedDrive;
        bool selectMedium;   // the medium's block, else the drive's header
    };
    const Case cases[] = {
        {"medium of the first drive", 5, true},
        {"second drive as a whole", 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(RowCommandSet().c_str());
        m_view->Rebuild();
        testsupport::PumpMessages();
        CDiskviewOptical* chosen = OpticalRow(c.selectedDrive);
        CDiskviewOptical* other = OpticalRow(c.selectedDrive == 5 ? 6 : 5);
        ASSERT_NE(nullptr, chosen);
        ASSERT_NE(nullptr, other);
        ASSERT_FALSE(chosen->IsEmpty());
        ASSERT_FALSE(other->IsEmpty());
        if (c.selectMedium)
            ClickSpace(chosen->SpaceAt(0));
        else
            ClickHeader(chosen);
        ASSERT_TRUE(m_view->IsCommandEnabled(hvdv::mask::Eject));
        ClearRecords();

        Send(hvdv::opcode::Eject);
        m_view->Rebuild();
        testsupport::PumpMessages();

        EXPECT_EQ(1, Calls(L"EjectMedia"));
        EXPECT_TRUE(OpticalRow(c.selectedDrive)->IsEmpty());
        EXPECT_FALSE(OpticalRow(c.selectedDrive == 5 ? 6 : 5)->IsEmpty()) << "the other drive kept its medium";
    }
}

// Two disks on different buses, with engine texts padded by blanks, and free space both
// outside and inside an extended partition.
const wchar_t kPropertiesSet[] =
    L"disk number=0 type=basic capacity=100G caption=\"  Virtual Disk  \" serial=\"  SN-0042 \" revision=\" 1.0\" "
    L"bus=2 busnumber=1 target=2 lun=3 channel=4\n"
    L"partition start=1M size=20G fs=NTFS label=\"Data\" letter=D used=5G\n"
    L"extended start=40G size=30G\n"
    L"logical start=40961M size=10G fs=NTFS label=\"L\" letter=L used=1G\n"
    L"disk number=5 type=optical caption=\"DVD A\" bus=11 busnumber=6 target=7 lun=8\n"
    L"medium size=4706074624 fs=UDF label=\"DISC A\" letter=R used=4706074624\n";

class DrivePropertiesTest : public RowCommandTest {
protected:
    const wchar_t* DiskSet() override { return kPropertiesSet; }
    std::wstring Text(UINT id) { return static_cast<LPCWSTR>(m_shell.LoadText(id)); }
};

TEST_F(DrivePropertiesTest, TheDialogGetsTheEngineTextsTrimmedAndTheLongState)
{
    struct Case {
        const char* name;
        int disk;
        std::wstring caption, busAddress, firstType, secondType, serial;
        __int64 freeSize;
    };
    const __int64 MiB = 1LL << 20, GiB = 1LL << 30;
    // Disk 0: room from the end of the first partition to the extended partition (20 GiB less
    // the 1 MiB where the partition starts), after the extended partition to the end (30 GiB),
    // and inside it after its logical drive (20 GiB less the 1 MiB before the logical drive and
    // the 1 MiB of the boot record of a drive made after it). The full medium of the optical
    // drive has none.
    const __int64 kDisk0Free = (20 * GiB - MiB) + 30 * GiB + (20 * GiB - 2 * MiB);
    auto format = [](const std::wstring& pattern, std::initializer_list<int> values) {
        wchar_t out[256] = {};
        auto v = values.begin();
        switch (values.size()) {
        case 3: ::_snwprintf(out, 255, pattern.c_str(), v[0], v[1], v[2]); break;
        default: ::_snwprintf(out, 255, pattern.c_str(), v[0], v[1], v[2], v[3]); break;
        }
        return std::wstring(out);
    };
    const Case cases[] = {
        {"hard disk on an ATAPI bus", 0, L"Virtual Disk " + Text(hvdv::BusTypeTextId(2)),
         format(Text(IDS_ADDRESS_CHANNEL_BUS_TARGET_LUN), {4, 1, 2,
                                                           3}), Text(IDS_DISK_DEVICE_CAPTION), Text(IDS_HARD_DISK), L"SN-0042",
         kDisk0Free},
        {"optical drive on another bus", 5, L"DVD A " + Text(hvdv::BusTypeTextId(11)), format(Text(IDS_ADDRESS_PORT_TARGET_LUN), {6,
                                                                                                                                  7,
                                                                                                                                  8}),
         Text(IDS_OPTICAL_DEVICE_CAPTION), Text(IDS_OPTICAL_DRIVE), L"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dialogs.Reset();
        CDiskViewDrive* row = RowOfDisk(c.disk);
        ASSERT_NE(nullptr, row);
        ClickHeader(row);
        m_view->ShowDriveProperties();
        const auto requests = m_dialogs.DrivePropertiesRequests();
        ASSERT_EQ(1u, requests.size());
        const hvdv::DrivePropertiesRequest& r = requests[0];
        EXPECT_EQ(c.caption, std::wstring(r.caption));
        EXPECT_EQ(c.busAddress, std::wstring(r.busAddress));
        EXPECT_EQ(c.firstType, std::wstring(r.firstType));
        EXPECT_EQ(c.secondType, std::wstring(r.secondType));
        EXPECT_EQ(c.serial, std::wstring(r.serialNumber));
        // The long state text of the dialog, not the header's short state.
        EXPECT_EQ(0u, std::wstring(r.state).find(L"* " + Text(IDS_STATE_ONLINE_DETAIL)))
            << static_cast<LPCWSTR>(r.state);
        EXPECT_EQ(c.freeSize, r.freeSize);
    }
}

TEST_F(DrivePropertiesTest, TheFreeSizeCountsTheFreeSpaceInsideTheExtendedPartition)
{
    ClickHeader(RowOfDisk(0));
    m_view->ShowDriveProperties();
    const auto requests = m_dialogs.DrivePropertiesRequests();
    ASSERT_EQ(1u, requests.size());
    // Every unallocated region and every free space of the extended partition, as the map shows them.
    CDiskViewDrive* row = RowOfDisk(0);
    __int64 regions = 0, freeSpaces = 0;
    for (int i = 0; i < row->FlatSpaceCount(); ++i) {
        if (auto* region = dynamic_cast<CDiskviewUnallocated*>(row->SpaceAt(i)))
            regions += region->GetSize();
        if (auto* free = dynamic_cast<CDiskviewFreespace*>(row->SpaceAt(i)))
            freeSpaces += free->GetSize();
    }
    ASSERT_GT(freeSpaces, 0);
    EXPECT_EQ(regions + freeSpaces, requests[0].freeSize);
}

} // namespace
