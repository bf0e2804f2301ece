// What the map selects after the user created a partition or a volume: the new entry and
// nothing else, whichever kind of disk it was made on, with or without a format after it.
#include "CDiskviewDynamic.h"
#include "CDiskviewFreespace.h"
#include "CDiskviewGpt.h"
#include "DiskCommandMasks.h"
#include "MapViewFixture.h"

#include <functional>

namespace {

const __int64 GiB = 1LL << 30;

// Disk 0: GPT with one partition and room. Disk 1: basic with a primary, an extended partition
// with free room, and room. Disks 2 and 3: dynamic, empty.
const wchar_t* CreationDiskSet()
{
    return L"disk number=0 type=gpt capacity=40G\n"
           L"partition start=1M size=10G fs=NTFS label=\"Proj\" letter=G used=1G\n"
           L"disk number=1 type=basic capacity=40G\n"
           L"partition start=1M size=10G fs=NTFS label=\"Sys\" letter=K used=1G\n"
           L"extended start=20G size=10G\n"
           L"disk number=2 type=dynamic capacity=20G\n"
           L"disk number=3 type=dynamic capacity=20G\n";
}

class CreationSelectionTest : public MapViewTest {
protected:
    const wchar_t* DiskSet() override { return CreationDiskSet(); }

public:
    template <typename T>
    T* First(int disk)
    {
        CDiskViewDrive* row = RowOfDisk(disk);
        for (int i = 0; row && i < row->FlatSpaceCount(); ++i)
            if (T* space = dynamic_cast<T*>(row->SpaceAt(i)))
                return space;
        return nullptr;
    }

    // The selected spaces and rows of the whole map, as "disk:letter" for used spaces, "disk:-"
    // for other spaces and "disk" for a row selected as a whole.
    std::vector<std::wstring> Selection()
    {
        std::vector<std::wstring> out;
        for (int r = 0; r < m_view->RowCount(); ++r) {
            CDiskViewDrive* row = m_view->Row(r);
            const std::wstring disk = std::to_wstring(row->GetNumber());
            if (row->IsSelected())
                out.push_back(disk);
            for (int s = 0; s < row->FlatSpaceCount(); ++s) {
                CDiskviewPartGui* space = row->SpaceAt(s);
                if (!space || !space->IsSelected())
                    continue;
                auto* used = dynamic_cast<CDiskviewPartition*>(space);
                const wchar_t letter = used ? used->GetDriveLetter() : 0;
                out.push_back(disk + L":" + (letter ? std::wstring(1, letter) : std::wstring(L"-")));
            }
        }
        return out;
    }

    // The disk set afresh, and the dialogs' script and requests cleared.
    void Reload()
    {
        MapViewTest::Reload();
        m_dialogs.Reset();
    }
};

_DISK_INFO_ADV Member(int disk, __int64 size)
{
    _DISK_INFO_ADV d{};
    d.nChosen = 1;
    d.nDiskNumber = disk;
    d.nDriveKind = hvdv::eDynamicDrive;
    d.llMemberSize = size;
    return d;
}

} // namespace

TEST_F(CreationSelectionTest, NewPartitionSelectsTheNewEntryOnEveryKindOfDisk)
{
    struct Case {
        const char* name;
        std::function<CDiskviewPartGui*(CreationSelectionTest&)> target;   // the block clicked
        hvdv::NewPartitionType type;
        bool format;
        std::vector<std::wstring> selection;
    } cases[] = {
        {"GPT partition", [](CreationSelectionTest& t) { return t.First<CDiskviewUnallocated>(0); },
         hvdv::NewPartitionType::Primary, false, {L"0:N"}},
        {"GPT partition, formatted", [](CreationSelectionTest& t) { return t.First<CDiskviewUnallocated>(0); },
         hvdv::NewPartitionType::Primary, true, {L"0:N"}},
        {"primary partition", [](CreationSelectionTest& t) { return t.First<CDiskviewUnallocated>(1); },
         hvdv::NewPartitionType::Primary, false, {L"1:N"}},
        {"logical drive", [](CreationSelectionTest& t) { return t.First<CDiskviewFreespace>(1); },
         hvdv::NewPartitionType::Logical, false, {L"1:N"}},
        {"simple volume", [](CreationSelectionTest& t) { return t.First<CDiskviewUnallocated>(2); },
         hvdv::NewPartitionType::None, false, {L"2:N"}},
        {"simple volume, formatted", [](CreationSelectionTest& t) { return t.First<CDiskviewUnallocated>(2); },
         hvdv::NewPartitionType::None, true, {L"2:N"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        CDiskviewPartGui* target = c.target(*this);
        ASSERT_NE(nullptr, target);
        ClickSpace(target);
        ASSERT_TRUE(target->IsSelected());
        hvdv::NewPartitionAnswer answer;
        answer.finished = true;
        answer.type = c.type;
        answer.size = 2 * GiB;
        answer.letter = L'N';
        answer.format = c.format;
        answer.fileSystem = L"NTFS";
        answer.label = L"Fresh";
        m_dialogs.AnswerNewPartition(answer);
        Send(hvdv::opcode::NewPartition);
        ASSERT_EQ(1u, m_dialogs.NewPartitionRequests().size());
        EXPECT_EQ(c.selection, Selection());
    }
}

// The rows chosen for a volume over several disks are deselected; the new volume is what the
// map selects (its other part marked as a member).
TEST_F(CreationSelectionTest, AVolumeOverSeveralDisksIsSelectedAndTheChosenRowsAreNot)
{
    ClickHeader(RowOfDisk(3));
    ASSERT_TRUE(RowOfDisk(3)->IsSelected());
    hvdv::CreateVolumeAnswer answer;
    answer.finished = true;
    answer.members = {Member(2, 2 * GiB), Member(3, 2 * GiB)};
    answer.volumeSize = 4 * GiB;
    answer.letter = L'V';
    m_dialogs.AnswerCreateVolume(answer);
    ASSERT_TRUE(m_view->StartViewCommand(hvdv::mask::NewSpannedVolume));
    WaitAllIdle();
    ASSERT_EQ(1, Calls(L"CreateSpannedVolume"));
    const std::vector<std::wstring> selection = Selection();
    ASSERT_EQ(1u, selection.size()) << testing::PrintToString(selection);
    EXPECT_TRUE(selection[0] == L"2:V" || selection[0] == L"3:V") << testing::PrintToString(selection);
    int members = 0;
    for (int disk : {2, 3}) {
        auto* row = dynamic_cast<CDiskviewDynamic*>(RowOfDisk(disk));
        ASSERT_NE(nullptr, row);
        ASSERT_EQ(1, row->VolumeCount());
        members += row->Volume(0)->IsMemberMarked() ? 1 : 0;
    }
    EXPECT_EQ(1, members);
}

// A creation the engine refuses still leaves the chosen rows deselected; nothing else is.
TEST_F(CreationSelectionTest, AFailedVolumeCreationDeselectsTheChosenRows)
{
    ClickHeader(RowOfDisk(3));
    ASSERT_TRUE(RowOfDisk(3)->IsSelected());
    hvdv::CreateVolumeAnswer answer;
    answer.finished = true;
    answer.members = {Member(2, 2 * GiB), Member(3, 2 * GiB)};
    answer.volumeSize = 4 * GiB;
    answer.letter = L'V';
    m_dialogs.AnswerCreateVolume(answer);
    NEalControl::InjectFailure(L"CreateSpannedVolume", CEal::eNotEnoughSpace, 0);
    ASSERT_TRUE(m_view->StartViewCommand(hvdv::mask::NewSpannedVolume));
    WaitAllIdle();
    ASSERT_EQ(1, Calls(L"CreateSpannedVolume"));
    EXPECT_EQ(std::vector<std::wstring>{}, Selection());
}
