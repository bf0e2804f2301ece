// The disk map's answers for every command mask at once (what the side panel asks for all its
// masks): for each kind of selection the answers its rules give (a table written out here),
// the same as the map's answer to each mask asked alone, whatever is selected and busy, and each
// row's and space's facts gathered once for all the masks, not once per mask.
#include "MapViewFixture.h"

#include "CDiskViewDrive.h"
#include "CDiskviewPartGui.h"
#include "CDiskviewPartition.h"
#include "CDiskviewUnallocated.h"

#include <gtest/gtest.h>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<DWORD> AllMasks()
{
    std::vector<DWORD> masks;
    for (DWORD group : {0x10000000u, 0x20000000u, 0x40000000u, 0x80000000u})
        for (DWORD bit = 1; bit <= 0x8000000u; bit <<= 1)
            masks.push_back(group | bit);
    return masks;
}

// Counts the looks at the Windows version facts: every space's facts and every selected hard
// disk's facts read them once.
class CountingShell : public RecordingMapShell {
public:
    hvdv::PlatformFacts Platform() override
    {
        ++platformAsked;
        return RecordingMapShell::Platform();
    }
    int platformAsked = 0;
};

class CommandAnswersTest : public MapViewTest {
public:
    // The masks whose answer taken once differs from the map's answer to that mask alone, as text.
    std::string Differences(const hvdv::ChildAnswer& answers)
    {
        std::ostringstream out;
        for (DWORD mask : AllMasks()) {
            const bool alone = m_view->IsCommandEnabled(mask);
            if (answers(mask) != alone)
                out << std::hex << mask << (alone ? " (alone: on) " : " (alone: off) ");
        }
        return out.str();
    }

    static DWORD EnabledBits(const hvdv::ChildAnswer& answers, DWORD group)
    {
        DWORD bits = 0;
        for (DWORD mask : AllMasks())
            if ((mask & 0xF0000000u) == group && answers(mask))
                bits |= mask;
        return bits;
    }

    // The used space with that label on the disk with that number, or null.
    CDiskviewPartGui* Labelled(int disk, const wchar_t* label)
    {
        CDiskViewDrive* drive = RowOfDisk(disk);
        for (int i = 0; drive && i < drive->FlatSpaceCount(); ++i) {
            auto* part = dynamic_cast<CDiskviewPartition*>(drive->SpaceAt(i));
            if (part && part->GetVolumeLabel() && CString(part->GetVolumeLabel()) == label)
                return part;
        }
        return nullptr;
    }
    CDiskviewPartGui* SpaceOfDisk(int disk, int flat)
    {
        CDiskViewDrive* drive = RowOfDisk(disk);
        return drive != nullptr && flat < drive->FlatSpaceCount() ? drive->SpaceAt(flat) : nullptr;
    }
    // The first unused space of the disk that is not inside an extended partition.
    CDiskviewPartGui* Region(int disk)
    {
        CDiskViewDrive* drive = RowOfDisk(disk);
        for (int i = 0; drive && i < drive->FlatSpaceCount(); ++i)
            if (auto* region = dynamic_cast<CDiskviewUnallocated*>(drive->SpaceAt(i)))
                return region;
        return nullptr;
    }

    CDiskviewPartGui* SpaceOf(int row, int flat)
    {
        CDiskViewDrive* drive = m_view->Row(row);
        return drive != nullptr && flat < drive->FlatSpaceCount() ? drive->SpaceAt(flat) : nullptr;
    }

    struct Selection {
        const char* what;
        std::function<void()> select;
    };

    // A selected space of the first drive, then the drive itself.
    std::vector<Selection> SpaceThenDrive()
    {
        return {
            {"a space", [this] { ClickSpace(SpaceOf(0, 0)); }},
            {"a drive", [this] { ClickHeader(m_view->Row(0)); }},
        };
    }
};

} // namespace

// What the map answers for a selection, from the rules of each kind of space and drive: written
// out here, not asked of the rules. Both ways of asking give it: every mask at once and each
// mask alone.
TEST_F(CommandAnswersTest, EachSelectionGetsTheAnswersItsKindOfSpaceGives)
{
    using namespace hvdv;
    struct Expected {
        DWORD mask;
        bool on;
    };
    struct Case {
        const char* what;
        std::function<CDiskviewPartGui*(CommandAnswersTest&)> space;   // null: nothing selected
        hvdv::OperationCode busyCode; // Idle: idle
        std::vector<Expected> answers;
    };
    // clang-format off
    const Case cases[] = {
        {"nothing", nullptr, opcode::Idle,
         {{mask::Rescan, true}, {mask::Delete, false}, {mask::Format, false}, {mask::Explore, false},
          {mask::AddMirror, false}, {mask::ExtendVolume, false}, {mask::NewPartition, false},
          {mask::Cancel, false}, {mask::VolumeProperties, false}}},
        {"primary partition A", [](CommandAnswersTest& t) { return t.Labelled(7, L"A"); }, opcode::Idle,
         {{mask::Explore, true}, {mask::Delete, true}, {mask::DriveLetter, true}, {mask::Format, true},
          {mask::Resize, true}, {mask::WipePartition, true}, {mask::VolumeProperties, true},
          {mask::LogicalToPrimary, false}, {mask::AddMirror, false}, {mask::ExtendVolume, false},
          {mask::NewPartition, false}, {mask::Cancel, false}, {mask::Rescan, true}}},
        {"primary partition A while it formats", [](CommandAnswersTest& t) { return t.Labelled(7, L"A"); },
         opcode::Format,
         {{mask::Cancel, true}, {mask::Rescan, false}, {mask::Delete, false}, {mask::Format, false},
          {mask::Explore, false}, {mask::Resize, false}, {mask::VolumeProperties, false}}},
        {"logical drive L", [](CommandAnswersTest& t) { return t.Labelled(7, L"L"); }, opcode::Idle,
         {{mask::Resize, true}, {mask::LogicalToPrimary, true}, {mask::PrimaryToLogical, false},
          {mask::Delete, true}, {mask::Format, true}, {mask::SetActive, false}}},
        {"simple volume S", [](CommandAnswersTest& t) { return t.Labelled(3, L"S"); }, opcode::Idle,
         {{mask::AddMirror, true}, {mask::ExtendVolume, true}, {mask::ResizeVolume2, true},
          {mask::BreakMirror, false}, {mask::RemoveMirror, false}, {mask::Delete, true}, {mask::Resize, false},
          {mask::Format, true}, {mask::NewPartition, false}}},
        {"spanned volume T", [](CommandAnswersTest& t) { return t.Labelled(3, L"T"); }, opcode::Idle,
         {{mask::AddMirror, false}, {mask::BreakMirror, false}, {mask::RemoveMirror, false},
          {mask::ExtendVolume, true}, {mask::Delete, true}}},
        {"medium of the optical drive", [](CommandAnswersTest& t) { return t.SpaceOfDisk(5, 0); }, opcode::Idle,
         {{mask::DriveLetter, true}, {mask::Explore, true}, {mask::VolumeProperties, true}, {mask::Eject, true},
          {mask::Format, false}, {mask::Delete, false}}},
        {"unallocated room of the basic disk", [](CommandAnswersTest& t) { return t.Region(7); }, opcode::Idle,
         {{mask::NewPartition, true}, {mask::WipeRegion, true}, {mask::NewSimpleVolume, false},
          {mask::Delete, false}, {mask::Format, false}}},
        {"unallocated room of a dynamic disk", [](CommandAnswersTest& t) { return t.Region(2); }, opcode::Idle,
         {{mask::NewSimpleVolume, true}, {mask::NewPartition, false}, {mask::WipeRegion, false},
          {mask::Delete, false}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_view->SelectDrive(static_cast<DWORD>(-1));
        CDiskviewPartGui* space = c.space ? c.space(*this) : nullptr;
        if (c.space) {
            ASSERT_NE(nullptr, space);
            ClickSpace(space);
            ASSERT_TRUE(space->IsSelected());
        }
        if (c.busyCode)
            space->OperationStart(c.busyCode);
        const hvdv::ChildAnswer answers = m_view->CommandAnswers();
        for (const Expected& e : c.answers) {
            EXPECT_EQ(e.on, answers(e.mask)) << std::hex << e.mask << " (all at once)";
            EXPECT_EQ(e.on, m_view->IsCommandEnabled(e.mask)) << std::hex << e.mask << " (alone)";
        }
        // The masks the table leaves out agree as well.
        EXPECT_EQ("", Differences(answers));
        if (c.busyCode)
            space->OperationEnd();
    }
}

// Whatever is selected and busy, the answers gathered at once agree with the masks asked alone.
TEST_F(CommandAnswersTest, EveryMaskAnswersAsTheMapAskedForThatMaskAlone)
{
    struct Selection {
        std::string what;
        std::function<void()> select;
        int row, flat;   // the selected space (-1: none)
    };
    std::vector<Selection> selections = {
        {"nothing", [this] { m_view->SelectDrive(static_cast<DWORD>(-1)); }, -1, -1}};
    for (int row = 0; row < m_view->RowCount(); ++row) {
        selections.push_back({"drive row " + std::to_string(row), [this, row] { ClickHeader(m_view->Row(row)); }, -1,
                              -1});
        for (int flat = 0; flat < m_view->Row(row)->FlatSpaceCount(); ++flat)
            selections.push_back({"space " + std::to_string(row) + "." + std::to_string(flat),
                                  [this, row, flat] { ClickSpace(SpaceOf(row, flat)); }, row, flat});
    }
    ASSERT_GT(selections.size(), 15u);

    // What is busy beside the selection: nothing, the selected space formatting, a block of
    // another drive formatting, a whole drive being wiped.
    enum Busy { kIdle, kSelectedSpace, kOtherBlock, kWholeDrive };
    std::set<std::vector<DWORD>> distinct;
    for (const Selection& selection : selections) {
        selection.select();
        for (Busy busy : {kIdle, kSelectedSpace, kOtherBlock, kWholeDrive}) {
            hvdv::IDevice* marked = nullptr;
            if (busy == kSelectedSpace && selection.flat >= 0)
                marked = SpaceOf(selection.row, selection.flat);
            const int otherRow = selection.row == 0 ? m_view->RowCount() - 1 : 0;
            if (busy == kOtherBlock && m_view->Row(otherRow)->FlatSpaceCount() > 0)
                marked = SpaceOf(otherRow, 0);
            if (busy == kWholeDrive)
                marked = m_view->Row(otherRow);
            if (busy != kIdle && marked == nullptr)
                continue;
            if (marked != nullptr)
                marked->OperationStart(busy == kWholeDrive ? hvdv::opcode::WipeDisk : hvdv::opcode::Format);
            const hvdv::ChildAnswer answers = m_view->CommandAnswers();
            EXPECT_EQ("", Differences(answers)) << selection.what << ", busy case " << busy;
            std::vector<DWORD> bits;
            for (DWORD group : {0x10000000u, 0x20000000u, 0x40000000u, 0x80000000u})
                bits.push_back(EnabledBits(answers, group));
            distinct.insert(bits);
            if (marked != nullptr)
                marked->OperationEnd();
        }
    }
    // The cases are not all alike: the table compares many different answers.
    EXPECT_GT(distinct.size(), 10u);
}

TEST_F(CommandAnswersTest, TheAnswersStayThoseOfTheLookWhenAWorkerEndsAfterIt)
{
    CDiskviewPartGui* block = SpaceOf(0, 0);
    ASSERT_NE(nullptr, block);
    ClickSpace(block);
    block->OperationStart(hvdv::opcode::Format);
    const hvdv::ChildAnswer busy = m_view->CommandAnswers();
    ASSERT_TRUE(busy(hvdv::mask::Cancel));
    ASSERT_FALSE(busy(hvdv::mask::Rescan));
    block->OperationEnd();
    // The map asked now is idle again; the answers taken before still say what was then.
    EXPECT_FALSE(m_view->IsCommandEnabled(hvdv::mask::Cancel));
    EXPECT_TRUE(m_view->IsCommandEnabled(hvdv::mask::Rescan));
    EXPECT_TRUE(busy(hvdv::mask::Cancel));
    EXPECT_FALSE(busy(hvdv::mask::Rescan));
}

TEST_F(CommandAnswersTest, AllMasksAreAnsweredFromOneGatheringOfEachSelectedEntrysFacts)
{
    CountingShell shell;
    const hvdv::CDiskMapShell::Scoped installed(shell);
    // A selected space of the basic drive, then the basic drive itself: one space's facts, or
    // one hard disk's, and the map's own look at the version facts.
    for (const Selection& c : SpaceThenDrive()) {
        c.select();
        shell.platformAsked = 0;
        const hvdv::ChildAnswer answers = m_view->CommandAnswers();
        int enabled = 0;
        for (DWORD mask : AllMasks())
            enabled += answers(mask) ? 1 : 0;
        EXPECT_GT(enabled, 2) << c.what;
        EXPECT_LE(shell.platformAsked, 3) << c.what;
    }
}

// The update check of "Rescan disks" asks the map for the rescan mask alone: each row answers
// it from its own facts, without gathering the selected space's or hard disk's facts.
TEST_F(CommandAnswersTest, TheRescanMaskAloneGathersNoSelectedEntrysFacts)
{
    CountingShell shell;
    const hvdv::CDiskMapShell::Scoped installed(shell);
    for (const Selection& c : SpaceThenDrive()) {
        c.select();
        shell.platformAsked = 0;
        EXPECT_TRUE(m_view->IsCommandEnabled(hvdv::mask::Rescan)) << c.what;
        EXPECT_EQ(0, shell.platformAsked) << c.what;
        // The full answers give the same and do gather them.
        EXPECT_TRUE(m_view->CommandAnswers()(hvdv::mask::Rescan)) << c.what;
        EXPECT_GT(shell.platformAsked, 0) << c.what;
    }
}

namespace {

// A basic disk still initialising beside a healthy one, each with a partition.
class InitialisingDiskAnswersTest : public CommandAnswersTest {
protected:
    const wchar_t* DiskSet() override
    {
        return L"disk number=1 type=basic capacity=20G state=2\n"
               L"partition start=1M size=5G fs=NTFS label=\"Init\" letter=I used=1G\n"
               L"disk number=2 type=basic capacity=20G\n"
               L"partition start=1M size=5G fs=NTFS label=\"Ready\" letter=R used=1G\n";
    }
};

} // namespace

// The engine writes nothing to a disk that is still initialising: its partition offers no
// format, wipe or resize, while the same partition on a healthy disk does; both can be deleted.
TEST_F(InitialisingDiskAnswersTest, APartitionOfADiskStillInitialisingOffersNothingThatWritesToIt)
{
    using namespace hvdv;
    struct Case {
        int disk;
        const wchar_t* label;
        bool writes;
    } cases[] = {{1, L"Init", false}, {2, L"Ready", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disk);
        CDiskviewPartGui* space = Labelled(c.disk, c.label);
        ASSERT_NE(nullptr, space);
        ClickSpace(space);
        ASSERT_TRUE(space->IsSelected());
        const hvdv::ChildAnswer answers = m_view->CommandAnswers();
        for (DWORD mask : {mask::Format, mask::WipePartition, mask::Resize})
            EXPECT_EQ(c.writes, answers(mask)) << std::hex << mask;
        EXPECT_TRUE(answers(mask::Delete));
        EXPECT_EQ("", Differences(answers));
    }
}
