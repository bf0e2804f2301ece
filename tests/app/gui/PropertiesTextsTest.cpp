// The drive and volume properties as the user opens them from the main window, over disks in
// each engine state: every value stands beside the words that name it, and each state reads
// as what the engine means by it.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "MainWindowFixture.h"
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

// The texts of the controls of the next dialog that comes up, which is then closed.
struct DialogCapture {
    std::map<int, std::wstring> texts;
    bool done = false;
};
DialogCapture* g_capture = nullptr;

void CALLBACK CaptureDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = FindProcessDialog();
    if (dialog == nullptr || g_capture == nullptr)
        return;
    ::KillTimer(nullptr, timer);
    for (auto& entry : g_capture->texts) {
        wchar_t text[1024] = {};
        ::GetDlgItemTextW(dialog, entry.first, text, 1024);
        entry.second = text;
    }
    ::PostMessageW(dialog, WM_COMMAND, IDCLOSE, 0);
    g_capture->done = true;
}

bool Contains(const std::wstring& text, const wchar_t* words)
{
    return text.find(words) != std::wstring::npos;
}

class PropertiesTextsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMapOf(kDiskSet);
        m_app.m_pMainWnd = m_frame;
    }
    void TearDown() override
    {
        m_app.m_pMainWnd = nullptr;
        MainWindowFixture::TearDown();
    }

    CDiskViewDrive* RowOfDisk(int number)
    {
        for (int i = 0; i < g_diskView->RowCount(); ++i)
            if (g_diskView->Row(i)->GetNumber() == number)
                return g_diskView->Row(i);
        return nullptr;
    }

    // Runs the command on the selection and reads the controls of the dialog it opens.
    std::map<int, std::wstring> ReadDialog(UINT command, std::initializer_list<int> controls)
    {
        DialogCapture capture;
        for (int id : controls)
            capture.texts[id];
        g_capture = &capture;
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, CaptureDialog);
        m_frame->PostMessage(WM_COMMAND, command);
        testsupport::PumpUntil([&] { return capture.done && FindProcessDialog() == nullptr; }, 8000);
        if (!capture.done)
            ::KillTimer(nullptr, timer);
        g_capture = nullptr;
        EXPECT_TRUE(capture.done) << "no dialog came for command " << command;
        return capture.texts;
    }

    std::map<int, std::wstring> DriveProperties(int disk)
    {
        CDiskViewDrive* row = RowOfDisk(disk);
        EXPECT_NE(nullptr, row) << disk;
        if (row == nullptr)
            return {};
        g_diskView->SelectDrive(row->GetId());
        return ReadDialog(ID_DISK_PROPERTIES, {IDC_DISK_STATE, IDC_DISK_FIRST_TYPE, IDC_DISK_SECOND_TYPE});
    }

    CAppOperationDialogs m_dialogs;
};

} // namespace

TEST_F(PropertiesTextsTest, EachDriveStateReadsAsTheEngineMeansIt)
{
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    struct Row {
        const char* name;
        int disk;
        const wchar_t* longState;  // words of the properties' state text
        const wchar_t* header;     // words of the header's state line
    };
    static const Row rows[] = {
        {"healthy", 1, L"online", L"Online"},
        {"initializing", 2, L"being initialized", L"Initializing"},
        {"state unknown", 3, L"not known", L"Unknown"},
        {"unreadable", 4, L"not known", L"Unknown"},
        {"offline", 5, L"offline", L"Offline"},
        {"cannot become dynamic", 6, L"online", L"cannot be made dynamic"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::wstring state = DriveProperties(row.disk)[IDC_DISK_STATE];
        EXPECT_TRUE(Contains(state, row.longState)) << state;
        for (const wchar_t* wrong : {L"cannot be read", L"is working", L"removed from the system", L"inconsistent"})
            EXPECT_FALSE(Contains(state, wrong)) << state;
        CDiskViewDrive* drive = RowOfDisk(row.disk);
        ASSERT_NE(nullptr, drive);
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
    EXPECT_FALSE(Contains(sound, L"failure.")) << sound;
}

TEST_F(PropertiesTextsTest, TheDeviceLineHasACaptionAndTheKindOfDevice)
{
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    std::map<int, std::wstring> texts = DriveProperties(1);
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
        g_diskView->SelectEntry(IdOfReportRow(row.partition));
        std::map<int, std::wstring> texts
            = ReadDialog(ID_PARTITION_PROPERTIES, {IDC_VOLUME_DETAILS_FIRST, IDC_VOLUME_DETAILS_SECOND,
                                                   IDC_VOLUME_EXTRA_FIRST, IDC_VOLUME_EXTRA_SECOND,
                                                   IDC_VOLUME_EXTRA_THIRD, IDC_VOLUME_EXTRA_FOURTH});
        // The free size is named free; 512 bytes are the sector's, the cluster its own line.
        const std::wstring freeText = static_cast<LPCWSTR>(FormatSizeText(static_cast<ULONGLONG>(row.freeBytes)));
        const std::wstring total = texts[IDC_VOLUME_DETAILS_FIRST];
        EXPECT_TRUE(Contains(total, (L"free: " + freeText).c_str())) << total;
        EXPECT_FALSE(Contains(total, L"sector")) << total;
        const std::wstring sector = texts[IDC_VOLUME_EXTRA_FOURTH];
        EXPECT_TRUE(Contains(sector, L"Sector size: 512 ")) << sector;
        EXPECT_TRUE(Contains(texts[IDC_VOLUME_EXTRA_THIRD], L"Cluster size: ")) << texts[IDC_VOLUME_EXTRA_THIRD];
        // The table positions are places, not amounts used.
        const std::wstring places = texts[IDC_VOLUME_DETAILS_SECOND];
        EXPECT_FALSE(Contains(places, L"Used")) << places;
        EXPECT_TRUE(Contains(places, L" at ")) << places;
        for (int id : {IDC_VOLUME_EXTRA_FIRST, IDC_VOLUME_EXTRA_SECOND})
            EXPECT_FALSE(Contains(texts[id], L"Free clusters")) << texts[id];
    }
}
