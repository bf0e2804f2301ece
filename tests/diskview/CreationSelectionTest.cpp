// What the map selects after the user created a partition or a volume: the new entry and
// nothing else, whichever kind of disk it was made on, with or without a format after it.
#include "CDiskviewDynamic.h"
#include "CDiskviewFreespace.h"
#include "CDiskviewGpt.h"
#include "DiskCommandMasks.h"
#include "MapViewFixture.h"

#include <algorithm>
#include <functional>
#include <memory>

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

namespace {

// Dynamic disks that already hold volumes: a spanned volume over disks 2 and 3 (with room on
// both sides of its part on disk 3) and a simple volume at the start of disk 4.
const wchar_t* VolumesDiskSet()
{
    return L"volume id=old type=simple fs=NTFS label=\"Old\" letter=O used=100M\n"
           L"volume id=span type=spanned fs=NTFS label=\"Span\" letter=T used=1G\n"
           L"disk number=1 type=basic capacity=20G\n"
           L"partition start=1M size=5G fs=NTFS label=\"Data\" letter=D used=1G\n"
           L"disk number=2 type=dynamic capacity=20G\n"
           L"part volume=span start=1M size=2G\n"
           L"disk number=3 type=dynamic capacity=20G\n"
           L"part volume=span start=5G size=2G\n"
           L"disk number=4 type=dynamic capacity=20G\n"
           L"part volume=old start=1M size=1G\n";
}

class VolumeCreationSelectionTest : public CreationSelectionTest {
protected:
    const wchar_t* DiskSet() override { return VolumesDiskSet(); }

public:
    // The volume parts marked as members of the selected volume, as "disk:letter".
    std::vector<std::wstring> MemberMarks()
    {
        std::vector<std::wstring> out;
        for (int r = 0; r < m_view->RowCount(); ++r) {
            auto* row = dynamic_cast<CDiskviewDynamic*>(m_view->Row(r));
            for (int v = 0; row && v < row->VolumeCount(); ++v)
                if (CDiskviewVolume* part = row->Volume(v); part && part->IsMemberMarked())
                    out.push_back(std::to_wstring(row->GetNumber()) + L":" + std::wstring(1, part->GetDriveLetter()));
        }
        return out;
    }

    CDiskviewVolume* PartWithLetter(int disk, wchar_t letter)
    {
        auto* row = dynamic_cast<CDiskviewDynamic*>(RowOfDisk(disk));
        for (int v = 0; row && v < row->VolumeCount(); ++v)
            if (row->Volume(v)->GetDriveLetter() == letter)
                return row->Volume(v);
        return nullptr;
    }

    // The n-th unallocated region of a disk's row, in index order.
    CDiskviewUnallocated* Region(int disk, int n)
    {
        auto* row = dynamic_cast<CDiskviewDynamic*>(RowOfDisk(disk));
        return row && n < row->UnallocatedCount() ? row->Unallocated(n) : nullptr;
    }
};

} // namespace

// A new simple volume is the map's one selection, wherever the user pointed at its place: the
// row as a whole is no longer selected, and no part of another volume stays marked.
TEST_F(VolumeCreationSelectionTest, ANewSimpleVolumeIsTheOnlySelection)
{
    struct Case {
        const char* name;
        std::function<void()> point;   // the user's selection before
        int disk;                                                   // where the volume is made
        __int64 start;                                              // and where it starts on it
        bool format;
    } cases[] = {
        {"the row as a whole", [this] { ClickHeader(RowOfDisk(4)); }, 4, GiB + (1 << 20),
         false},
        {"the room before a part of a spanned volume",
         [this] { ClickSpace(Region(3, 0)); }, 3, 1 << 20, true},
        {"the room after a part of a spanned volume",
         [this] { ClickSpace(Region(3, 1)); }, 3, 7 * GiB, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        c.point();
        ASSERT_FALSE(Selection().empty());
        hvdv::NewPartitionAnswer answer;
        answer.finished = true;
        answer.type = hvdv::NewPartitionType::None;
        answer.size = 2 * GiB;
        answer.letter = L'N';
        answer.format = c.format;
        answer.fileSystem = L"NTFS";
        answer.label = L"Fresh";
        m_dialogs.AnswerNewPartition(answer);
        Send(hvdv::opcode::NewPartition);
        ASSERT_EQ(1, Calls(L"CreateSimpleVolume"));
        CDiskviewVolume* made = PartWithLetter(c.disk, L'N');
        ASSERT_NE(nullptr, made);
        EXPECT_EQ(c.start, made->GetStart());
        EXPECT_EQ(std::vector<std::wstring>{std::to_wstring(c.disk) + L":N"}, Selection());
        EXPECT_EQ(std::vector<std::wstring>{}, MemberMarks());
        EXPECT_EQ(c.format ? 1 : 0, Calls(L"Format"));
        NEalControl::ClearCallLog();
    }
}

// A new volume over several disks is the map's one selection (its other parts marked as its
// members), however the selection stood before: the rows chosen for it, a row left out of it
// and a part of another volume over several disks are no longer selected or marked.
TEST_F(VolumeCreationSelectionTest, ANewVolumeOverSeveralDisksIsTheOnlySelection)
{
    struct Kind {
        const char* name;
        DWORD command;
        const wchar_t* call;
        std::vector<_DISK_INFO_ADV> members;
        __int64 volumeSize;
        bool format;
    } kinds[] = {
        {"spanned", hvdv::mask::NewSpannedVolume, L"CreateSpannedVolume", {Member(2, 3 * GiB), Member(3, 2 * GiB)},
         5 * GiB, false},
        {"striped", hvdv::mask::NewStripedVolume, L"CreateStripedVolume", {Member(2, 2 * GiB), Member(3, 2 * GiB)},
         4 * GiB, true},
        {"mirrored", hvdv::mask::NewMirroredVolume, L"CreateMirroredVolume", {Member(3, GiB), Member(4, GiB)}, GiB,
         false},
        {"RAID-5", hvdv::mask::NewRaid5Volume, L"CreateRaid5Volume", {Member(2, GiB), Member(3, GiB), Member(4, GiB)},
         2 * GiB, true},
    };
    struct Start {
        const char* name;
        std::function<void()> point;
    } starts[] = {
        {"a chosen row", [this] { ClickHeader(RowOfDisk(3)); }},
        {"a region of a chosen disk", [this] { ClickSpace(Region(3, 1)); }},
        {"a row left out", [this] { ClickHeader(RowOfDisk(1)); }},
        {"another volume over several disks",
         [this] { ClickSpace(PartWithLetter(2, L'T')); }},
    };
    for (const Kind& k : kinds) {
        for (const Start& s : starts) {
            SCOPED_TRACE(std::string(k.name) + ", selected before: " + s.name);
            Reload();
            NEalControl::ClearCallLog();
            s.point();
            ASSERT_FALSE(Selection().empty());
            hvdv::CreateVolumeAnswer answer;
            answer.finished = true;
            answer.members = k.members;
            answer.volumeSize = k.volumeSize;
            answer.letter = L'V';
            answer.format = k.format;
            answer.fileSystem = L"NTFS";
            answer.label = L"Fresh";
            m_dialogs.AnswerCreateVolume(answer);
            ASSERT_TRUE(m_view->StartViewCommand(k.command));
            WaitAllIdle();
            ASSERT_EQ(1, Calls(k.call));
            EXPECT_EQ(k.format ? 1 : 0, Calls(L"Format"));

            // One part of the new volume selected, each other part marked, nothing else.
            std::vector<std::wstring> parts;
            for (const _DISK_INFO_ADV& m : k.members) {
                ASSERT_NE(nullptr, PartWithLetter(m.nDiskNumber, L'V')) << m.nDiskNumber;
                parts.push_back(std::to_wstring(m.nDiskNumber) + L":V");
            }
            const std::vector<std::wstring> selection = Selection();
            ASSERT_EQ(1u, selection.size()) << testing::PrintToString(selection);
            std::vector<std::wstring> expectedMarks;
            for (const std::wstring& p : parts)
                if (p != selection[0])
                    expectedMarks.push_back(p);
            EXPECT_EQ(parts.size() - 1, expectedMarks.size()) << "selected: " << testing::PrintToString(selection);
            std::vector<std::wstring> marks = MemberMarks();
            std::sort(marks.begin(), marks.end());
            EXPECT_EQ(expectedMarks, marks);
        }
    }
}

namespace {

// A basic disk and a GPT disk whose free room lies in front of their one partition: a partition
// made there takes index 0, which the row named "Old" by until it is refreshed.
const wchar_t* RoomInFrontDiskSet()
{
    return L"disk number=1 type=basic capacity=40G\n"
           L"partition start=10G size=10G fs=FAT32 label=\"Old\" letter=O used=1G\n"
           L"disk number=2 type=gpt capacity=40G\n"
           L"partition start=10G size=10G fs=FAT32 label=\"Old\" letter=P used=1G\n";
}

// Drops the refresh (internal command 2050) that a row's window is sent, for its lifetime.
class RowRefreshDropper {
public:
    explicit RowRefreshDropper(HWND row) : m_row(row)
    {
        ::SetPropW(m_row, kProp, reinterpret_cast<HANDLE>(::GetWindowLongPtrW(m_row, GWLP_WNDPROC)));
        ::SetWindowLongPtrW(m_row, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc));
    }
    ~RowRefreshDropper()
    {
        ::SetWindowLongPtrW(m_row, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(::GetPropW(m_row, kProp)));
        ::RemovePropW(m_row, kProp);
    }
    RowRefreshDropper(const RowRefreshDropper&) = delete;
    RowRefreshDropper& operator=(const RowRefreshDropper&) = delete;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        const auto previous = reinterpret_cast<WNDPROC>(::GetPropW(hwnd, kProp));
        if (message == WM_COMMAND && LOWORD(wParam) == hvdv::CMapGadget::kCmdRefresh && lParam == 0)
            return 0;
        return ::CallWindowProcW(previous, hwnd, message, wParam, lParam);
    }
    static constexpr const wchar_t* kProp = L"RowRefreshDropper";
    HWND m_row;
};

class NewEntryIdentityTest : public CreationSelectionTest {
protected:
    const wchar_t* DiskSet() override { return RoomInFrontDiskSet(); }
};

} // namespace

// The new partition is found again by its engine entry: when the row was not refreshed after the
// creation, nothing stands for it, so nothing is formatted (the existing partition least of
// all) and the user is told; a refreshed row formats the new one.
TEST_F(NewEntryIdentityTest, AFormatAfterTheCreationGoesToTheNewPartitionOrToNone)
{
    const struct {
        const char* name;
        int disk;
        bool refreshed;
    } cases[] = {
        {"basic disk, rows refreshed", 1, true},
        {"basic disk, rows not refreshed", 1, false},
        {"GPT disk, rows refreshed", 2, true},
        {"GPT disk, rows not refreshed", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        m_shell.boxes.clear();
        NEalControl::ClearCallLog();
        CDiskviewPartGui* region = First<CDiskviewUnallocated>(c.disk);
        ASSERT_NE(nullptr, region);
        ClickSpace(region);
        ASSERT_TRUE(region->IsSelected());
        hvdv::NewPartitionAnswer answer;
        answer.finished = true;
        answer.type = hvdv::NewPartitionType::Primary;
        answer.size = 2 * GiB;
        answer.letter = L'N';
        answer.format = true;
        answer.fileSystem = L"NTFS";
        answer.label = L"Fresh";
        m_dialogs.AnswerNewPartition(answer);
        {
            std::unique_ptr<RowRefreshDropper> dropper;
            if (!c.refreshed)
                dropper.reset(new RowRefreshDropper(RowOfDisk(c.disk)->GetSafeHwnd()));
            m_view->Forward(hvdv::opcode::NewPartition);
            testsupport::PumpMessages();
            WaitAllIdle();
        }
        ASSERT_EQ(1, Calls(L"CreatePartition"));
        // What the engine holds now: the old partition untouched, the new one formatted or not.
        m_view->Rebuild();
        testsupport::PumpMessages();
        CDiskViewDrive* row = RowOfDisk(c.disk);
        std::vector<std::wstring> partitions;
        for (int s = 0; s < row->FlatSpaceCount(); ++s)
            if (auto* used = dynamic_cast<CDiskviewPartition*>(row->SpaceAt(s)))
                partitions.push_back(std::wstring(1, used->GetDriveLetter()) + L":"
                                     + (used->GetFileSystemType() ? used->GetFileSystemType() : L"-"));
        const std::wstring old = c.disk == 1 ? L"O:FAT32" : L"P:FAT32";
        if (c.refreshed) {
            EXPECT_EQ((std::vector<std::wstring>{L"N:NTFS", old}), partitions);
            EXPECT_TRUE(m_shell.boxes.empty());
            continue;
        }
        EXPECT_EQ(0, Calls(L"Format"));
        EXPECT_EQ((std::vector<std::wstring>{L"N:-", old}), partitions);
        ASSERT_EQ(1u, m_shell.boxes.size());
        EXPECT_EQ(static_cast<UINT>(IDS_NEW_PARTITION_NOT_FOUND), m_shell.boxes[0].id);
    }
}

// A new simple volume that the row cannot find again (its refresh never came) is neither
// selected nor formatted, and the user is told so, as for a partition.
TEST_F(CreationSelectionTest, ANewVolumeNotFoundAgainIsLeftUnformattedWithABox)
{
    CDiskviewPartGui* region = First<CDiskviewUnallocated>(2);
    ASSERT_NE(nullptr, region);
    ClickSpace(region);
    ASSERT_TRUE(region->IsSelected());
    m_shell.boxes.clear();
    NEalControl::ClearCallLog();
    hvdv::NewPartitionAnswer answer;
    answer.finished = true;
    answer.size = 2 * GiB;
    answer.letter = L'N';
    answer.format = true;
    answer.fileSystem = L"NTFS";
    answer.label = L"Fresh";
    m_dialogs.AnswerNewPartition(answer);
    {
        RowRefreshDropper dropper(RowOfDisk(2)->GetSafeHwnd());
        m_view->Forward(hvdv::opcode::NewPartition);
        testsupport::PumpMessages();
        WaitAllIdle();
    }
    EXPECT_EQ(1, Calls(L"CreateSimpleVolume"));
    EXPECT_EQ(0, Calls(L"Format"));
    ASSERT_EQ(1u, m_shell.boxes.size());
    EXPECT_EQ(static_cast<UINT>(IDS_NEW_VOLUME_NOT_FOUND), m_shell.boxes[0].id);
}

// A new volume over several disks that the rows cannot find again (their refresh never came) is
// neither selected nor formatted, and the user is told so with the simple volume's box, whatever
// its kind; one made without a format asks nothing of the user.
TEST_F(VolumeCreationSelectionTest, ANewVolumeOverSeveralDisksNotFoundAgainIsLeftUnformattedWithABox)
{
    struct Kind {
        const char* name;
        DWORD command;
        const wchar_t* call;
        std::vector<_DISK_INFO_ADV> members;
        __int64 volumeSize;
        bool format;
        // clang-format off
    } kinds[] = {
        {"spanned", hvdv::mask::NewSpannedVolume, L"CreateSpannedVolume", {Member(2, 3 * GiB), Member(3, 2 * GiB)},
         5 * GiB, true},
        {"striped", hvdv::mask::NewStripedVolume, L"CreateStripedVolume", {Member(2, 2 * GiB), Member(3, 2 * GiB)},
         4 * GiB, true},
        {"mirrored", hvdv::mask::NewMirroredVolume, L"CreateMirroredVolume", {Member(3, GiB), Member(4, GiB)}, GiB,
         true},
        {"RAID-5", hvdv::mask::NewRaid5Volume, L"CreateRaid5Volume", {Member(2, GiB), Member(3, GiB), Member(4, GiB)},
         2 * GiB, true},
        {"spanned, no format", hvdv::mask::NewSpannedVolume, L"CreateSpannedVolume",
         {Member(2, 3 * GiB), Member(3, 2 * GiB)}, 5 * GiB, false},
    };
    // clang-format on
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        Reload();
        NEalControl::ClearCallLog();
        m_shell.boxes.clear();
        ClickHeader(RowOfDisk(3));
        hvdv::CreateVolumeAnswer answer;
        answer.finished = true;
        answer.members = k.members;
        answer.volumeSize = k.volumeSize;
        answer.letter = L'V';
        answer.format = k.format;
        answer.fileSystem = L"NTFS";
        answer.label = L"Fresh";
        m_dialogs.AnswerCreateVolume(answer);
        {
            RowRefreshDropper two(RowOfDisk(2)->GetSafeHwnd());
            RowRefreshDropper three(RowOfDisk(3)->GetSafeHwnd());
            RowRefreshDropper four(RowOfDisk(4)->GetSafeHwnd());
            ASSERT_TRUE(m_view->StartViewCommand(k.command));
            WaitAllIdle();
        }
        ASSERT_EQ(1, Calls(k.call));
        EXPECT_EQ(0, Calls(L"Format"));
        if (!k.format) {
            EXPECT_TRUE(m_shell.boxes.empty());
            continue;
        }
        ASSERT_EQ(1u, m_shell.boxes.size());
        EXPECT_EQ(static_cast<UINT>(IDS_NEW_VOLUME_NOT_FOUND), m_shell.boxes[0].id);
        EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION), m_shell.boxes[0].flags);
    }
}
