// Rescan in the main window while a returned copy of a mirror is brought up to date, after the
// engine's disk-set file was rewritten: the engine reads the file only once the copy is current,
// which may take up to 30 s. The program waits for it off its interface thread, so the window
// paints and answers meanwhile, with the status bar saying why, and shows the disks read again
// once the engine has read them.
#include <gtest/gtest.h>
#include <string>
#include "CDiskviewPartition.h"
#include "HeldStep.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessagePump.h"
#include "NEal.h"
#include "NEalControl.h"

namespace {

// Disk 3, with the mirror's second half, is missing; the rewritten file adds Second on disk 1.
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
const wchar_t kWaitingText[]
    = L"Reading the disks again once the copy of a volume being brought up to date is current...";
const DWORD kFlowTimeoutMs = 20000;
const DWORD kResyncHoldMs = 20000;

bool ShowsPartition(int disk, const wchar_t* label)
{
    CDiskViewDrive* row = RowOfDisk(disk);
    for (int flat = 0; row != nullptr && flat < row->FlatSpaceCount(); ++flat)
        if (auto* part = dynamic_cast<CDiskviewPartition*>(row->SpaceAt(flat)))
            if (part->GetVolumeLabel() != nullptr && std::wstring(part->GetVolumeLabel()) == label)
                return true;
    return false;
}

class RescanDuringResyncTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        wchar_t folder[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, folder);
        m_path = std::wstring(folder) + L"quon_rescan_resync_" + std::to_wstring(::GetCurrentProcessId()) + L".txt";
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        ::DeleteFileW(m_path.c_str());
    }

    void Write(const wchar_t* text)
    {
        std::string bytes;
        for (const wchar_t* c = text; *c; ++c)
            bytes += static_cast<char>(*c);
        HANDLE file
            = ::CreateFileW(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        DWORD written = 0;
        ASSERT_TRUE(::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
        ::CloseHandle(file);
    }

    // The engine started on the file, as the program starts it with the variable set, then the map.
    void LoadMapOfFile(const wchar_t* text)
    {
        Write(text);
        ::SetEnvironmentVariableW(L"ROVIVAD_DISKSET", m_path.c_str());
        const int started = NEal::InitHVDIEngine();
        ::SetEnvironmentVariableW(L"ROVIVAD_DISKSET", nullptr);
        ASSERT_EQ(1, started);
        NEalControl::SetStepDelay(0);
        LoadMap();
    }

    std::wstring m_path;
};

} // namespace

TEST_F(RescanDuringResyncTest, TheRescanWaitsForTheResynchronisationOffTheInterfaceThreadSayingWhy)
{
    LoadMapOfFile(kMirrorBefore);
    HeldStep resync(L"Resynchronise", 3, kResyncHoldMs);
    {
        // Disk 3 comes back (connected again, then reconnected): its half is brought up to
        // date, held part-way.
        NEalControl::QueueDriveState(3, hvdv::eStateOffline, hvdv::eStateHealthy);
        ASSERT_EQ(1, CEal::Rescan(0));
        CEal disk;
        ASSERT_EQ(1, disk.ResetPointer(3, hvdv::eUnknown));
        ASSERT_EQ(1, disk.ReconnectDisk());
    }
    ASSERT_TRUE(resync.WaitHeld(kFlowTimeoutMs));
    // The map learns of the resynchronisation; the file is as it was read, so nothing waits.
    m_frame->SendMessage(WM_COMMAND, ID_RESCAN_DISKS);

    Write(kMirrorOneMore);
    NEalControl::ClearCallLog();
    m_frame->SendMessage(WM_COMMAND, ID_RESCAN_DISKS);
    // The command has returned while the engine still waits for the held copy.
    EXPECT_EQ(std::wstring(kWaitingText), std::wstring(StatusText()));
    EXPECT_FALSE(ShowsPartition(1, L"Second"));
    for (const NEalControl::SCall& call : NEalControl::CallLog())
        if (call.method == L"Rescan")
            EXPECT_NE(::GetCurrentThreadId(), call.threadId) << "a rescan on the interface thread";

    resync.Release();
    EXPECT_TRUE(testsupport::PumpUntil([] { return ShowsPartition(1, L"Second"); }, kFlowTimeoutMs))
        << "the disks were not shown read again";
    EXPECT_TRUE(testsupport::PumpUntil([this] { return StatusText() != kWaitingText; }, kFlowTimeoutMs));
    EXPECT_EQ(1, NEalControl::WaitForResyncs(kFlowTimeoutMs));
}
