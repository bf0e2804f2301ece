// The delete question of a partition or volume this program has wiped: once the wipe wrote its
// first step the file system is gone, and the question says the wipe overwrote it, never the
// old file system's name nor that the space may hold another operating system's data.
#include "CDiskviewPartition.h"
#include "HeldStep.h"
#include "MapViewFixture.h"
#include "NEalControl.h"

#include <cwchar>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Data (D), a basic NTFS partition; Solo (E), a simple volume; Docs (O), mirrored over Disks 1
// and 2; Shares (S), RAID-5 over Disks 1, 2 and 3.
const wchar_t kSet[] = L"volume id=e type=simple fs=NTFS label=Solo letter=E used=1G\n"
                       L"volume id=o type=mirrored fs=NTFS label=Docs letter=O used=1G\n"
                       L"volume id=s type=raid5 fs=NTFS label=Shares letter=S used=1G\n"
                       L"disk number=0 type=basic capacity=60G\n"
                       L"partition start=1M size=10G fs=NTFS label=Data letter=D used=1G\n"
                       L"disk number=1 type=dynamic capacity=100G\n"
                       L"part volume=e start=1M size=10G\npart volume=o start=11G size=10G\n"
                       L"part volume=s start=21G size=10G\n"
                       L"disk number=2 type=dynamic capacity=100G\n"
                       L"part volume=o start=11G size=10G\npart volume=s start=21G size=10G\n"
                       L"disk number=3 type=dynamic capacity=100G\n"
                       L"part volume=s start=21G size=10G\n";

// How the wipe of the whole space ends: at its end, cancelled or failing once it has written
// its first steps.
enum class WipeEnd { Finished, Cancelled, Failed };

// Fails the third step of the wipe of a partition or volume, as a device error would.
int FailThirdPartitionWipeStep(void*, const wchar_t* operation, int step, int)
{
    return std::wcscmp(operation, L"ScourPartition") == 0 && step == 2 ? 0 : 1;
}

hvdv::FormatAnswer FormatTo(const wchar_t* fileSystem)
{
    hvdv::FormatAnswer a;
    a.ok = true;
    a.label = L"New";
    a.fileSystem = fileSystem;
    a.clusterSize = 0;
    return a;
}

class WipedDeleteQuestionTest : public MapViewTest {
protected:
    const wchar_t* DiskSet() override { return kSet; }
    void TearDown() override
    {
        NEalControl::SetStepHook(nullptr, nullptr);
        MapViewTest::TearDown();
    }

public:
    // The partition or volume part with that letter on the disk's row (a wipe takes the label,
    // never the letter), or null.
    CDiskviewPartition* SpaceOf(int disk, wchar_t letter)
    {
        CDiskViewDrive* row = RowOfDisk(disk);
        for (int i = 0; row && i < row->FlatSpaceCount(); ++i)
            if (auto* space = dynamic_cast<CDiskviewPartition*>(row->SpaceAt(i)))
                if (space->GetDriveLetter() == letter)
                    return space;
        return nullptr;
    }

    // The text of the delete question of that space, answered Cancel.
    std::wstring DeleteQuestion(int disk, wchar_t letter)
    {
        CDiskviewPartition* space = SpaceOf(disk, letter);
        EXPECT_NE(nullptr, space);
        if (!space)
            return std::wstring();
        ClickSpace(space);
        {
            std::lock_guard<std::mutex> hold(m_shell.lock);
            m_shell.boxes.clear();
            m_shell.answer = IDCANCEL;
        }
        Send(hvdv::opcode::Delete);
        std::lock_guard<std::mutex> hold(m_shell.lock);
        EXPECT_EQ(1u, m_shell.boxes.size());
        return m_shell.boxes.empty() ? std::wstring() : m_shell.boxes.back().text;
    }

    // Wipes the whole space, selected as the user selects it (its details read first), and
    // waits until the map is idle again.
    void Wipe(int disk, wchar_t letter, WipeEnd end)
    {
        CDiskviewPartition* space = SpaceOf(disk, letter);
        ASSERT_NE(nullptr, space);
        ClickSpace(space);
        ASSERT_TRUE(space->IsSelected());
        m_dialogs.AnswerWipeMethod({0, true});
        m_shell.answer = IDOK;
        if (end == WipeEnd::Finished) {
            Send(hvdv::opcode::WipePartition);
        } else if (end == WipeEnd::Failed) {
            NEalControl::SetStepHook(FailThirdPartitionWipeStep, nullptr);
            m_view->Forward(hvdv::opcode::WipePartition);
            WaitAllIdle();
            NEalControl::SetStepHook(nullptr, nullptr);
        } else {
            HeldStep held(L"ScourPartition", 2);
            m_view->Forward(hvdv::opcode::WipePartition);
            ASSERT_TRUE(held.WaitHeld());
            m_view->CancelOperations();
            held.Release();
            WaitAllIdle();
        }
        EXPECT_EQ(1, Calls(L"ScourPartition"));
    }

    // Formats the space as the user does, answering the question before it with OK.
    void Format(int disk, wchar_t letter, const wchar_t* fileSystem)
    {
        CDiskviewPartition* space = SpaceOf(disk, letter);
        ASSERT_NE(nullptr, space);
        ClickSpace(space);
        m_dialogs.AnswerFormat(FormatTo(fileSystem));
        m_shell.answer = IDOK;
        Send(hvdv::opcode::Format);
        EXPECT_EQ(1, Calls(L"Format"));
    }

    // Disks leave as a rescan finds them (an outside change).
    void GoMissing(const std::vector<int>& disks)
    {
        for (int disk : disks)
            NEalControl::QueueDriveState(disk, hvdv::eStateHealthy, hvdv::eStateMissing);
        m_view->Rebuild();
        ASSERT_TRUE(testsupport::PumpUntil([this] { return !m_view->RescanRunning(); }, 20000));
        testsupport::PumpMessages();
        for (int disk : disks)
            ASSERT_EQ(hvdv::eStateMissing, RowOfDisk(disk)->GetDriveState()) << "disk " << disk;
    }
};

} // namespace

// The wipe of the whole space wrote its first step, so the engine took its file system: the
// delete question says the wipe overwrote it, also when the wipe stopped or failed after that
// step and when its disks go missing since; the members left hold the wipe's pattern, not data
// the deletion would lose. A format afterwards gives it a file system again,
// which the question of a volume that cannot be read then names.
TEST_F(WipedDeleteQuestionTest, TheDeleteQuestionOfASpaceAWipeOverwroteSaysSo)
{
    struct Case {
        const char* name;
        int disk;
        wchar_t letter;
        WipeEnd end;
        const wchar_t* formatTo; // formatted after the wipe; null: not
        std::vector<int> missing; // disks that go missing after the wipe (and the format)
        int deleteOn; // the disk whose block is deleted (a volume's other part: the volume's)
        const wchar_t* question;
    };
    // clang-format off
    const Case cases[] = {
        {"basic partition wiped to its end", 0, L'D', WipeEnd::Finished, nullptr, {}, 0,
         L"A wipe has already overwritten (D): its file system is gone and no file on it can be read.\n\n"
         L"All data on (D) on Disk 0 (10.00 GB) will be lost.\n\n"
         L"Do you want to delete the partition?"},
        {"basic partition, wipe cancelled after its first steps", 0, L'D', WipeEnd::Cancelled, nullptr, {}, 0,
         L"A wipe has already overwritten (D): its file system is gone and no file on it can be read.\n\n"
         L"All data on (D) on Disk 0 (10.00 GB) will be lost.\n\n"
         L"Do you want to delete the partition?"},
        {"simple volume wiped to its end", 1, L'E', WipeEnd::Finished, nullptr, {}, 1,
         L"A wipe has already overwritten (E): its file system is gone and no file on it can be read.\n\n"
         L"All data on (E) on Disk 1 (10.00 GB) will be lost.\n\n"
         L"Do you want to delete the volume?"},
        {"simple volume, wipe failed after its first steps", 1, L'E', WipeEnd::Failed, nullptr, {}, 1,
         L"A wipe has already overwritten (E): its file system is gone and no file on it can be read.\n\n"
         L"All data on (E) on Disk 1 (10.00 GB) will be lost.\n\n"
         L"Do you want to delete the volume?"},
        {"mirror wiped, then the disk of its other half missing", 1, L'O', WipeEnd::Finished, nullptr, {2}, 1,
         L"A wipe has already overwritten (O): its file system is gone and no file on it can be read.\n\n"
         L"All data on (O) on Disks 1 and 2 (10.00 GB) will be lost.\n\n"
         L"Do you want to delete the volume?"},
        {"RAID-5 wiped from its part on Disk 3, then Disks 2 and 3 missing", 3, L'S', WipeEnd::Finished, nullptr, {2, 3}, 1,
         L"A wipe has already overwritten (S): its file system is gone and no file on it can be read.\n\n"
         L"All data on (S) on Disks 1, 2 and 3 (20.00 GB) will be lost.\n\n"
         L"Do you want to delete the volume?"},
        {"RAID-5 wiped, then one of its disks missing", 1, L'S', WipeEnd::Finished, nullptr, {2}, 3,
         L"A wipe has already overwritten (S): its file system is gone and no file on it can be read.\n\n"
         L"All data on (S) on Disks 1, 2 and 3 (20.00 GB) will be lost.\n\n"
         L"Do you want to delete the volume?"},
        {"RAID-5 wiped, formatted, then two of its disks missing", 1, L'S', WipeEnd::Finished, L"FAT32", {2, 3}, 1,
         L"New (S) has a member on Disk 2, which is missing: the volume's data cannot be read now, and once the "
         L"volume is deleted its FAT32 file system and every file on it are lost for good.\n\n"
         L"All data on New (S) on Disks 1, 2 and 3 (20.00 GB) will be lost.\n\n"
         L"Do you want to delete the volume?"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        m_dialogs.Reset();
        NEalControl::ClearCallLog();
        ASSERT_NO_FATAL_FAILURE(Wipe(c.disk, c.letter, c.end));
        // The engine took the file system at the wipe's first step.
        CDiskviewPartition* wiped = SpaceOf(c.disk, c.letter);
        ASSERT_NE(nullptr, wiped);
        ASSERT_STREQ(L"", wiped->FileSystemName());
        if (c.formatTo)
            ASSERT_NO_FATAL_FAILURE(Format(c.disk, c.letter, c.formatTo));
        if (!c.missing.empty())
            ASSERT_NO_FATAL_FAILURE(GoMissing(c.missing));
        NEalControl::ClearCallLog();
        EXPECT_EQ(std::wstring(c.question), DeleteQuestion(c.deleteOn, c.letter));
        EXPECT_EQ(0, Calls(L"DeleteVolume") + Calls(L"DeletePartition"));
    }
}
