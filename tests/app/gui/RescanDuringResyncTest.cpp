// Rescan in the main window while a returned copy of a mirror is brought up to date, after the
// engine's disk-set file was rewritten: the engine reads the file only once the copy is current,
// which may take up to 30 s. The program waits for it off its interface thread, so the window
// paints and answers meanwhile, with the status bar saying why, and shows the disks read again
// once the engine has read them.
#include <gtest/gtest.h>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CMirrorOnDisk2Dialogs.h"
#include "CDiskviewPartition.h"
#include "DiskCommandMasks.h"
#include "HeldStep.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessageBoxRecorder.h"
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
// With steps of 250 ms a rescan waits for a copy 5 s at most (twelve steps and two seconds).
const DWORD kSlowStepMs = 250;

// Scratch (T), a simple volume on Disk 1, beside an empty Disk 2; rewritten, the file has the
// mirror of Scratch on Disk 2 and Later (L) beside it.
const wchar_t kScratchAlone[] = L"volume id=t type=simple fs=NTFS label=Scratch letter=T used=12G\n"
                                L"disk number=1 type=dynamic capacity=100G\n"
                                L"part volume=t start=1M size=20G\n"
                                L"disk number=2 type=dynamic capacity=100G\n";
const wchar_t kScratchMirroredLaterBeside[] = L"volume id=t type=mirrored fs=NTFS label=Scratch letter=T used=12G\n"
                                              L"volume id=l type=simple fs=NTFS label=Later letter=L\n"
                                              L"disk number=1 type=dynamic capacity=100G\n"
                                              L"part volume=t start=1M size=20G\n"
                                              L"disk number=2 type=dynamic capacity=100G\n"
                                              L"part volume=t start=1M size=20G\n"
                                              L"part volume=l start=30G size=10G\n";
const wchar_t kNotReadText[] = L"The disks were not read again: the copy of a volume is still being brought up to "
                               L"date. Rescan the disks once it is current.";
const wchar_t kClosingText[] = L"Closing once the disks have been read again: the engine waits for the copy of a "
                               L"volume being brought up to date (30 seconds at most)...";

// Docs (D), mirrored over two alike disks without serials, Disks 1 and 2; read again with one more
// alike disk on an earlier port, it is Disk 1, the first copy's disk 2 and the second's 3.
const wchar_t kDocsOnAlikeDisks[] = L"volume id=d type=mirrored fs=NTFS letter=D label=Docs used=6G\n"
                                    L"disk number=1 type=dynamic capacity=100G caption=Disk\n"
                                    L"part volume=d start=1M size=20G\n"
                                    L"disk number=2 type=dynamic capacity=100G caption=Disk\n"
                                    L"part volume=d start=1M size=20G\n";
const wchar_t kDocsOnAlikeDisksRenumbered[] = L"volume id=d type=mirrored fs=NTFS letter=D label=Docs used=6G\n"
                                              L"disk number=1 type=dynamic capacity=100G caption=Disk\n"
                                              L"disk number=2 type=dynamic capacity=100G caption=Disk\n"
                                              L"part volume=d start=1M size=20G\n"
                                              L"disk number=3 type=dynamic capacity=100G caption=Disk\n"
                                              L"part volume=d start=1M size=20G\n";
const wchar_t kNoLongerExistsText[] = L"The partition or disk no longer exists. Rescan the disks and try again.";

// The product's dialogs; the choice of the copy to remove picks the copy on Disk 2 once
// `meanwhile` has run, as the user reads it.
class CCopyOnDisk2Dialogs : public CAppOperationDialogs {
public:
    explicit CCopyOnDisk2Dialogs(std::function<void()> meanwhile) : m_meanwhile(std::move(meanwhile)) { }
    hvdv::RemoveCopyAnswer AskCopyToRemove(const hvdv::RemoveCopyRequest&) override
    {
        ++asked;
        m_meanwhile();
        hvdv::RemoveCopyAnswer answer;
        answer.diskNumber = 2;
        return answer;
    }
    std::atomic<int> asked{0};

private:
    std::function<void()> m_meanwhile;
};

std::vector<int> DisksOfDocs()
{
    std::vector<int> disks;
    for (int i = 0; i < CEal::GetDriveCount(); ++i) {
        const int number = CEal::GetDriveNumber(i, 0);
        CEal part;
        for (int index = 0; part.ResetPointer(number, hvdv::eUnknown, index, hvdv::eVolumePart, 0); ++index)
            if (part.GetDriveLetter() == L'D')
                disks.push_back(number);
    }
    return disks;
}

bool RescanCalled()
{
    for (const NEalControl::SCall& call : NEalControl::CallLog())
        if (call.method == L"Rescan")
            return true;
    return false;
}

// Whether the window's thread answers a message sent from another thread within the time.
bool AnswersFromAnotherThread(HWND window, DWORD timeoutMs)
{
    HANDLE answered = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread sender([window, answered] {
        DWORD_PTR result = 0;
        if (::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kFlowTimeoutMs, &result))
            ::SetEvent(answered);
    });
    const bool done
        = testsupport::PumpUntil([answered] { return ::WaitForSingleObject(answered, 0) == WAIT_OBJECT_0; }, timeoutMs);
    sender.join();
    ::CloseHandle(answered);
    return done;
}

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

    // Disk 3 comes back and its half of the mirror is brought up to date, held part-way; the
    // file rewritten meanwhile, a rescan from the menu waits for the copy off the interface
    // thread (5 s at most).
    void RescanWaitingForAHeldCopy(HeldStep& resync)
    {
        LoadMapOfFile(kMirrorBefore);
        {
            NEalControl::QueueDriveState(3, hvdv::eStateOffline, hvdv::eStateHealthy);
            ASSERT_EQ(1, CEal::Rescan(0));
            CEal disk;
            ASSERT_EQ(1, disk.ResetPointer(3, hvdv::eUnknown));
            ASSERT_EQ(1, disk.ReconnectDisk());
        }
        ASSERT_TRUE(resync.WaitHeld(kFlowTimeoutMs));
        m_frame->SendMessage(WM_COMMAND, ID_RESCAN_DISKS);
        Write(kMirrorOneMore);
        NEalControl::SetStepDelay(kSlowStepMs);
        NEalControl::ClearCallLog();
        m_frame->SendMessage(WM_COMMAND, ID_RESCAN_DISKS);
        ASSERT_TRUE(testsupport::PumpUntil(RescanCalled, kFlowTimeoutMs));
        NEalControl::SetStepDelay(0);
        ASSERT_TRUE(g_diskView->RescanRunning());
        ASSERT_EQ(std::wstring(kWaitingText), std::wstring(StatusText()));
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

// Add Mirror starts bringing the new half up to date; the disk-set file was rewritten meanwhile.
// The rebuild after the mirror is added rescans off the interface thread at once (the map does
// not follow the copy yet), so the window answers while the engine waits for the copy. The
// engine gives up while the copy is still held: the status bar says the disks were not read
// again, and they are not shown read until a rescan once the copy is current.
TEST_F(RescanDuringResyncTest, NoRescanAfterAddMirrorRunsOnTheInterfaceThreadAndOneThatGaveUpSaysSo)
{
    LoadMapOfFile(kScratchAlone);
    CMirrorOnDisk2Dialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    Write(kScratchMirroredLaterBeside);
    HeldStep resync(L"Resynchronise", 3, kResyncHoldMs);
    ClickBlock(VolumeOn(1, L"Scratch"));
    testsupport::PumpMessages();
    ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::AddMirror));
    NEalControl::SetStepDelay(kSlowStepMs);
    NEalControl::ClearCallLog();
    m_frame->PostMessage(WM_COMMAND, ID_VOLUME_ADD_MIRROR);
    ASSERT_TRUE(resync.WaitHeld(kFlowTimeoutMs));
    ASSERT_TRUE(testsupport::PumpUntil(RescanCalled, kFlowTimeoutMs));
    NEalControl::SetStepDelay(0);

    EXPECT_TRUE(g_diskView->RescanRunning());
    EXPECT_EQ(std::wstring(kWaitingText), std::wstring(StatusText()));
    EXPECT_TRUE(AnswersFromAnotherThread(m_frame->GetSafeHwnd(), 1000));
    EXPECT_TRUE(g_diskView->RescanRunning()) << "the engine's rescan no longer waited when the window answered";
    for (const NEalControl::SCall& call : NEalControl::CallLog()) {
        if (call.method == L"Rescan")
            EXPECT_NE(::GetCurrentThreadId(), call.threadId) << "a rescan on the interface thread";
    }

    // The copy is still held when the engine gives up waiting for it.
    ASSERT_TRUE(testsupport::PumpUntil([] { return !g_diskView->RescanRunning(); }, kFlowTimeoutMs));
    EXPECT_EQ(0, NEalControl::WaitForResyncs(0));
    EXPECT_EQ(std::wstring(kNotReadText), std::wstring(StatusText()));
    EXPECT_FALSE(ShowsPartition(2, L"Later"));
    for (const NEalControl::SCall& call : NEalControl::CallLog()) {
        if (call.method == L"Rescan")
            EXPECT_NE(::GetCurrentThreadId(), call.threadId) << "a rescan on the interface thread";
    }

    resync.Release();
    ASSERT_EQ(1, NEalControl::WaitForResyncs(kFlowTimeoutMs));
    m_frame->SendMessage(WM_COMMAND, ID_RESCAN_DISKS);
    EXPECT_TRUE(testsupport::PumpUntil([] { return ShowsPartition(2, L"Later"); }, kFlowTimeoutMs))
        << "the disks were not shown read again";
    EXPECT_TRUE(testsupport::PumpUntil([this] { return StatusText().IsEmpty(); }, kFlowTimeoutMs))
        << testing::PrintToString(std::wstring(StatusText()));
}

// A close sent as a taskbar sends it while the rescan waits for the copy off the interface
// thread: the window stays, saying what it waits for, and the program closes once the rescan has
// answered, the map gone with it.
TEST_F(RescanDuringResyncTest, ACloseWhileTheRescanWaitsSaysSoAndClosesOnceItHasAnswered)
{
    HeldStep resync(L"Resynchronise", 3, kResyncHoldMs);
    ASSERT_NO_FATAL_FAILURE(RescanWaitingForAHeldCopy(resync));
    const HWND window = m_frame->GetSafeHwnd();
    m_frame->PostMessage(WM_SYSCOMMAND, SC_CLOSE);
    testsupport::PumpMessages();
    ASSERT_TRUE(::IsWindow(window)) << "the window closed under the rescan";
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_EQ(std::wstring(kClosingText), std::wstring(StatusText()));
    EXPECT_TRUE(g_diskView->RescanRunning());

    resync.Release();
    ASSERT_TRUE(testsupport::PumpUntil([window] { return !::IsWindow(window); }, kFlowTimeoutMs));
    m_frame = nullptr;
    EXPECT_EQ(nullptr, g_diskView);
    EXPECT_EQ(1, NEalControl::WaitForResyncs(kFlowTimeoutMs));
}

// Remove Mirror from Docs' list row: while the user picks the copy on Disk 2, the disks are read
// again (another command's end rescans them) with one more alike disk on an earlier port, so
// number 2 now names the disk of the other copy. The copy picked is not found on another disk:
// the removal is refused in words, both copies stay, and the disks read again show them.
TEST_F(RescanDuringResyncTest, ACopyPickedBeforeTheDisksAreNumberedAnewIsNeverRemovedFromAnotherDisk)
{
    LoadMapOfFile(kDocsOnAlikeDisks);
    CCopyOnDisk2Dialogs dialogs([this] {
        Write(kDocsOnAlikeDisksRenumbered);
        CEal::Rescan(0);
    });
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    ClickReportRow(L"Docs (D)");
    testsupport::PumpMessages();
    ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::RemoveMirror));
    testsupport::MessageBoxRecorder boxes(IDOK);
    NEalControl::ClearCallLog();
    m_frame->PostMessage(WM_COMMAND, ID_MIRROR_REMOVE);
    ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs));
    ASSERT_TRUE(testsupport::PumpUntil([] { return !g_diskView->RescanRunning(); }, kFlowTimeoutMs));
    EXPECT_EQ(1, dialogs.asked.load());
    const std::vector<std::wstring> texts = boxes.Texts();
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(std::wstring(kNoLongerExistsText), texts[0]);
    EXPECT_EQ((std::vector<int>{2, 3}), DisksOfDocs());

    m_frame->SendMessage(WM_COMMAND, ID_RESCAN_DISKS);
    ASSERT_TRUE(testsupport::PumpUntil(
        [] {
            return VolumeOn(2, L"Docs") != nullptr && VolumeOn(3, L"Docs") != nullptr && !g_diskView->RescanRunning();
        },
        kFlowTimeoutMs));
    EXPECT_EQ(hvdv::eMirroredVolume, VolumeOn(2, L"Docs")->GetType());
    EXPECT_EQ(hvdv::eMirroredVolume, VolumeOn(3, L"Docs")->GetType());
}
