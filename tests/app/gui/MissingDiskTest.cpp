// Disks the database lists but that are not there, and volumes whose data cannot be read, as the
// user meets them in the main window: a missing disk reads Missing under its own name and offers
// only what can work on it; a volume that lost a member its data needs shows no file-system
// figures anywhere, and says which member it lacks, on which disk, and what brings it back.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewPartGui.h"
#include "CDiskviewVolume.h"
#include "CReportView.h"
#include "CTKPTaskPanelGroup.h"
#include "CTKPTaskPanelGroupItem.h"
#include "DiskCommandMasks.h"
#include "DiskMapTexts.h"
#include "DiskSetFixtures.h"
#include "EngineCalls.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "NEalControl.h"
#include "QuonrsIds.h"

namespace {

bool Contains(const std::wstring& text, const wchar_t* words) { return text.find(words) != std::wstring::npos; }

bool HasCaption(const std::vector<std::wstring>& captions, const wchar_t* caption)
{
    for (const std::wstring& c : captions)
        if (c == caption)
            return true;
    return false;
}

// The workstation of dynamic-missing-disks.txt: Disk 1 missing with Media (M) and an extent of
// Builds (B), Disk 2 missing and empty, Disk 3 offline under an extent of Logs (L), Disk 4 failed
// under a column of Scratch (S).
class MissingDiskTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        const std::wstring text = testsupport::DiskSetFixtureText(L"dynamic-missing-disks.txt");
        ASSERT_FALSE(text.empty()) << "no fixture dynamic-missing-disks.txt";
        LoadMapOf(text.c_str());
        m_app.m_pMainWnd = m_frame;
    }

    void SelectHeader(CDiskViewDrive* row)
    {
        testsupport::PostClick(row->GetSafeHwnd(), POINT{40, 40});
        ASSERT_TRUE(testsupport::PumpUntil([row] { return row->IsSelected(); }));
        testsupport::PumpMessages();
    }

    // Delete of the selected space from the map, its one box answered `answer`: that box's text.
    void DeleteAnswering(int answer, std::wstring& text)
    {
        testsupport::MessageBoxRecorder boxes(answer);
        NEalControl::ClearCallLog();
        g_diskView->DeletePartition();
        ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, 20000));
        ASSERT_TRUE(WaitIdle());
        const std::vector<std::wstring> texts = boxes.Texts();
        ASSERT_EQ(1u, texts.size());
        text = texts[0];
    }

    std::vector<std::wstring> Details() { return Captions(m_frame->DetailsGroup()); }
    std::vector<std::wstring> Links() { return Captions(m_frame->CommandGroup()); }

    std::wstring DetailHolding(const wchar_t* words)
    {
        for (const std::wstring& line : Details())
            if (Contains(line, words))
                return line;
        return std::wstring();
    }

    // Whether the side panel's details show the used-space chart.
    bool DetailsShowChart()
    {
        CTKPTaskPanelGroup* group = m_frame->DetailsGroup();
        for (int i = 0; group != nullptr && i < group->GetItemCount(); ++i)
            if (group->GetAt(i)->GetControlHandle() != nullptr)
                return true;
        return false;
    }

    CAppOperationDialogs m_dialogs;
};

} // namespace

TEST_F(MissingDiskTest, AMissingDiskReadsMissingUnderItsNameAndOffersOnlyWhatWorks)
{
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    struct Row {
        const char* name;
        int disk;
        const wchar_t* title;
        bool removable; // no volume has a part on it: Remove Missing Disk works
    };
    static const Row rows[] = {
        {"missing with volumes", 1, L"Disk 1", false},
        {"missing and empty", 2, L"Disk 2", true},
    };
    // What the engine refuses on a disk that is not there.
    static const wchar_t* const kRefused[] = {L"New simple volume",   L"New striped volume",  L"New spanned volume",
                                              L"New mirrored volume", L"New RAID-5 volume",   L"Convert to basic disk",
                                              L"Convert to GPT disk", L"Convert to MBR disk", L"Wipe disk"};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CDiskViewDrive* row = RowOfDisk(r.disk);
        ASSERT_NE(nullptr, row);
        // The map row's header.
        EXPECT_EQ(r.title, std::wstring(static_cast<LPCWSTR>(row->TitleText())));
        EXPECT_EQ(L"Missing (the disk cannot be found)",
                  hvdv::StateWithDetail(static_cast<LPCWSTR>(row->StateText()),
                                        static_cast<LPCWSTR>(row->StateDetailText())));
        // The side panel.
        SelectHeader(row);
        EXPECT_TRUE(HasCaption(Details(), r.title)) << testing::PrintToString(Details());
        EXPECT_EQ(L"Status: Missing (the disk cannot be found)", DetailHolding(L"Status:"))
            << testing::PrintToString(Details());
        const std::vector<std::wstring> links = Links();
        // Not there to bring back: Reconnect waits until the disk is found again.
        EXPECT_FALSE(HasCaption(links, L"Reconnect disk")) << testing::PrintToString(links);
        EXPECT_FALSE(g_diskView->IsCommandEnabled(hvdv::mask::Reconnect));
        EXPECT_TRUE(HasCaption(links, L"Properties")) << testing::PrintToString(links);
        EXPECT_EQ(r.removable, HasCaption(links, L"Remove missing disk")) << testing::PrintToString(links);
        for (const wchar_t* refused : kRefused)
            EXPECT_FALSE(HasCaption(links, refused)) << testing::PrintToString(links);
        EXPECT_FALSE(g_diskView->IsCommandEnabled(hvdv::mask::NewSimpleVolume));
        EXPECT_FALSE(g_diskView->IsCommandEnabled(hvdv::mask::ToBasic));
        EXPECT_FALSE(g_diskView->IsCommandEnabled(hvdv::mask::ToGpt));
        // The properties.
        std::map<int, std::wstring> properties
            = ReadDialogOf(m_frame, ID_DISK_PROPERTIES, {IDC_DISK_TITLE, IDC_DISK_STATE});
        EXPECT_EQ(r.title, properties[IDC_DISK_TITLE]);
        EXPECT_TRUE(Contains(properties[IDC_DISK_STATE], L"The disk is missing")) << properties[IDC_DISK_STATE];
        EXPECT_FALSE(Contains(properties[IDC_DISK_STATE], L"online")) << properties[IDC_DISK_STATE];
    }
    // A disk that serves keeps its commands.
    SelectHeader(RowOfDisk(0));
    EXPECT_TRUE(HasCaption(Links(), L"New simple volume")) << testing::PrintToString(Links());
}

// Wherever a volume's state shows (its block, the list, the side panel, its properties), a volume
// whose data cannot be read reads Failed, shows no free space, file-system details or chart, and
// says which member it lacks, on which disk, and what brings it back.
TEST_F(MissingDiskTest, AVolumeWhoseDataCannotBeReadShowsNoFileSystem)
{
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    struct Row {
        const char* name;
        int disk; // the block clicked
        const wchar_t* label;
        const wchar_t* title;
        const wchar_t* note;
    };
    static const Row rows[] = {
        {"simple volume on the missing disk", 1, L"Media", L"Media (M)",
         L"The volume's data cannot be read. Its member on Disk 1 is missing. Once Disk 1 is connected again, "
         L"reconnect it to bring it back."},
        {"spanned volume with an extent on the missing disk", 0, L"Builds", L"Builds (B)",
         L"The volume's data cannot be read. Its member on Disk 1 is missing. Once Disk 1 is connected again, "
         L"reconnect it to bring it back."},
        {"... from its extent on the missing disk", 1, L"Builds", L"Builds (B)",
         L"The volume's data cannot be read. Its member on Disk 1 is missing. Once Disk 1 is connected again, "
         L"reconnect it to bring it back."},
        {"spanned volume with an extent on the offline disk", 0, L"Logs", L"Logs (L)",
         L"The volume's data cannot be read. Its member on Disk 3 is offline. Reconnect Disk 3 to bring it back."},
        {"striped volume with a column on the failed disk", 0, L"Scratch", L"Scratch (S)",
         L"The volume's data cannot be read. Its member on Disk 4 is failed or unreadable, and the data it held "
         L"is lost"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CDiskviewVolume* part = VolumeOn(r.disk, r.label);
        ASSERT_NE(nullptr, part);
        ClickBlock(part);
        testsupport::PumpMessages();
        // Failed everywhere, never Healthy.
        const std::wstring line = static_cast<LPCWSTR>(part->Line3());
        EXPECT_EQ(L"Failed", line.substr(0, line.find(L" (")));
        const int listRow = g_reportView->FindRow(IdOfReportRow(r.title));
        ASSERT_GE(listRow, 0);
        const PartInfo* record = g_reportView->RowRecord(listRow);
        EXPECT_EQ(L"Failed", std::wstring(record->m_statusText));
        EXPECT_EQ(L"", std::wstring(record->m_fileSystemText));
        EXPECT_EQ(L"", std::wstring(record->m_freeText));
        // The side panel: the note, and no file system, free space or chart.
        EXPECT_EQ(L"Status: Failed", DetailHolding(L"Status:")) << testing::PrintToString(Details());
        EXPECT_TRUE(Contains(DetailHolding(L"cannot be read"), r.note)) << testing::PrintToString(Details());
        EXPECT_EQ(L"", DetailHolding(L"Free")) << testing::PrintToString(Details());
        EXPECT_EQ(L"", DetailHolding(L"NTFS")) << testing::PrintToString(Details());
        EXPECT_FALSE(DetailsShowChart());
        // The properties: the same, with no chart to draw.
        ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::VolumeProperties));
        EXPECT_FALSE(part->PropertiesRequest().chart);
        std::map<int, std::wstring> properties = ReadDialogOf(
            m_frame, ID_PARTITION_PROPERTIES,
            {IDC_VOLUME_STATUS, IDC_VOLUME_FREE, IDC_VOLUME_FILE_SYSTEM, IDC_VOLUME_SECTORS, IDC_VOLUME_DETAILS_FIRST});
        EXPECT_EQ(L"Failed", properties[IDC_VOLUME_STATUS]);
        EXPECT_EQ(L"", properties[IDC_VOLUME_FREE]);
        EXPECT_EQ(L"", properties[IDC_VOLUME_SECTORS]);
        EXPECT_EQ(L"", properties[IDC_VOLUME_DETAILS_FIRST]);
        EXPECT_TRUE(Contains(properties[IDC_VOLUME_FILE_SYSTEM], r.note)) << properties[IDC_VOLUME_FILE_SYSTEM];
        EXPECT_FALSE(Contains(properties[IDC_VOLUME_FILE_SYSTEM], L"NTFS")) << properties[IDC_VOLUME_FILE_SYSTEM];
    }
    // A volume whose data can be read keeps its figures.
    CDiskviewVolume* home = VolumeOn(0, L"Home");
    ASSERT_NE(nullptr, home);
    ClickBlock(home);
    testsupport::PumpMessages();
    EXPECT_NE(L"", DetailHolding(L"Free")) << testing::PrintToString(Details());
    EXPECT_TRUE(DetailsShowChart());
    EXPECT_TRUE(home->PropertiesRequest().chart);
}

// Reactivate is offered only where it can work: a mirror whose half waits for a missing or
// failed disk comes back with that disk (or loses the half), not with a restart.
TEST_F(MissingDiskTest, ReactivateIsNotOfferedWhileAMemberWaitsForItsDisk)
{
    struct Row {
        const char* name;
        int disk;
        const wchar_t* label;
    };
    static const Row rows[] = {
        {"mirror, its other half on the missing disk", 0, L"Docs"},
        {"mirror, its other half on the failed disk", 0, L"Src"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CDiskviewVolume* part = VolumeOn(r.disk, r.label);
        ASSERT_NE(nullptr, part);
        ClickBlock(part);
        testsupport::PumpMessages();
        EXPECT_EQ(L"Failed Redundancy", std::wstring(static_cast<LPCWSTR>(part->StatusText())));
        EXPECT_FALSE(g_diskView->IsCommandEnabled(hvdv::mask::RestartVolume));
        const std::vector<std::wstring> links = Links();
        EXPECT_FALSE(HasCaption(links, L"Reactivate volume")) << testing::PrintToString(links);
        // What does work on it stays offered.
        EXPECT_TRUE(HasCaption(links, L"Remove mirror")) << testing::PrintToString(links);
    }
}

// Disk 1 is missing: Reconnect is not offered, and reached anyway the engine refuses it and
// nothing comes back. Once the disk is connected again (an outside change the rescan finds) it
// reads Offline, offers Reconnect, and Reconnect brings Media (M) back healthy.
TEST_F(MissingDiskTest, AMissingDiskIsReconnectedOnlyOnceItIsConnectedAgain)
{
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    SelectHeader(RowOfDisk(1));
    EXPECT_FALSE(g_diskView->IsCommandEnabled(hvdv::mask::Reconnect));
    {
        testsupport::MessageBoxRecorder boxes(IDOK);
        NEalControl::ClearCallLog();
        g_diskView->ReconnectDisk();
        ASSERT_TRUE(testsupport::PumpUntil([] { return testsupport::EngineCalls(L"ReconnectDisk") > 0; }, 20000));
        ASSERT_TRUE(WaitIdle());
        ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, 20000));
    }
    ASSERT_NE(nullptr, RowOfDisk(1));
    EXPECT_EQ(hvdv::eStateMissing, RowOfDisk(1)->GetDriveState());
    ASSERT_NE(nullptr, VolumeOn(1, L"Media"));
    EXPECT_EQ(hvdv::eStateFailed, VolumeOn(1, L"Media")->GetState());

    NEalControl::QueueDriveState(1, hvdv::eStateOffline, hvdv::eStateHealthy);
    m_frame->PostMessage(WM_COMMAND, ID_RESCAN_DISKS);
    ASSERT_TRUE(testsupport::PumpUntil(
        [] { return RowOfDisk(1) != nullptr && RowOfDisk(1)->GetDriveState() != hvdv::eStateMissing; }, 20000));
    ASSERT_TRUE(WaitIdle());
    SelectHeader(RowOfDisk(1));
    EXPECT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::Reconnect));
    EXPECT_TRUE(HasCaption(Links(), L"Reconnect disk")) << testing::PrintToString(Links());
    m_frame->PostMessage(WM_COMMAND, ID_DISK_RECONNECT);
    ASSERT_TRUE(testsupport::PumpUntil(
        [] { return VolumeOn(1, L"Media") != nullptr && VolumeOn(1, L"Media")->GetState() == hvdv::eStateHealthy; },
        20000));
    EXPECT_EQ(hvdv::eStateHealthy, RowOfDisk(1)->GetState());
}

// Logs (L) has an extent on Disk 3, which is offline: it is not deleted, from any of its blocks;
// reached anyway, the box says to reconnect Disk 3 first and the engine is not asked. Media (M)
// lies on the missing Disk 1: it may be deleted, and its question says its data is lost, never
// that it may be unformatted.
TEST_F(MissingDiskTest, AVolumeOnAnOfflineDiskIsNotDeletedAndOneOnAMissingDiskLosesItsData)
{
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    for (int disk : {0, 3}) {
        SCOPED_TRACE(disk);
        CDiskviewVolume* part = VolumeOn(disk, L"Logs");
        ASSERT_NE(nullptr, part);
        ClickBlock(part);
        testsupport::PumpMessages();
        EXPECT_FALSE(g_diskView->IsCommandEnabled(hvdv::mask::Delete));
        EXPECT_FALSE(HasCaption(Links(), L"Delete")) << testing::PrintToString(Links());
    }
    {
        std::wstring text;
        ASSERT_NO_FATAL_FAILURE(DeleteAnswering(IDOK, text));
        EXPECT_EQ(L"Logs (L) cannot be deleted while Disk 3 is offline: an offline disk takes no change. Reconnect "
                  L"Disk 3 first.",
                  text);
        EXPECT_EQ(0, testsupport::EngineCalls(L"DeleteVolume"));
        EXPECT_NE(nullptr, VolumeOn(0, L"Logs"));
    }

    CDiskviewVolume* media = VolumeOn(1, L"Media");
    ASSERT_NE(nullptr, media);
    ClickBlock(media);
    testsupport::PumpMessages();
    ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::Delete));
    std::wstring text;
    ASSERT_NO_FATAL_FAILURE(DeleteAnswering(IDCANCEL, text));
    EXPECT_EQ(0u,
              text.find(L"Media (M) has a member on Disk 1, which is missing: the volume's data cannot be "
                        L"read now, and once the volume is deleted it is lost for good.\n\n"))
        << text;
    EXPECT_FALSE(Contains(text, L"unformatted")) << text;
    EXPECT_EQ(0, testsupport::EngineCalls(L"DeleteVolume"));
}

// A volume read with its file system before its disk went missing: the delete question names the
// file system it was last read with.
TEST_F(MissingDiskTest, TheDeleteQuestionOfAVolumeWhoseDiskWentMissingNamesItsLastKnownFileSystem)
{
    hvdv::CDiskMapDialogs::Scoped scope(m_dialogs);
    ASSERT_NE(nullptr, VolumeOn(0, L"Home"));
    NEalControl::QueueDriveState(0, hvdv::eStateHealthy, hvdv::eStateMissing);
    m_frame->PostMessage(WM_COMMAND, ID_RESCAN_DISKS);
    ASSERT_TRUE(testsupport::PumpUntil(
        [] { return RowOfDisk(0) != nullptr && RowOfDisk(0)->GetDriveState() == hvdv::eStateMissing; }, 20000));
    ASSERT_TRUE(WaitIdle());
    CDiskviewVolume* home = VolumeOn(0, L"Home");
    ASSERT_NE(nullptr, home);
    ClickBlock(home);
    testsupport::PumpMessages();
    std::wstring text;
    ASSERT_NO_FATAL_FAILURE(DeleteAnswering(IDCANCEL, text));
    EXPECT_EQ(0u,
              text.find(L"Home (H) has a member on Disk 0, which is missing: the volume's data cannot be read "
                        L"now, and once the volume is deleted its NTFS file system and every file on it are "
                        L"lost for good.\n\n"))
        << text;
    EXPECT_EQ(0, testsupport::EngineCalls(L"DeleteVolume"));
}
