// A rescan reads the texts a used space's block and its report row share once: the look it
// makes with the record, and the records it hands the report list, are what the space gives
// for each on its own, in every state the texts depend on.
#include "CDiskviewPartition.h"
#include "IUnusedSpace.h"
#include "IUsedSpace.h"
#include "MapViewFixture.h"

#include <gtest/gtest.h>
#include <functional>
#include <set>
#include <typeinfo>
#include <string>
#include <vector>

namespace {

std::wstring Text(const CString& text)
{
    return static_cast<LPCWSTR>(text);
}

void ExpectSameLook(const hvdv::SpaceLook& a, const hvdv::SpaceLook& b, const std::string& where)
{
    EXPECT_EQ(a.line1, b.line1) << where;
    EXPECT_EQ(a.line2, b.line2) << where;
    EXPECT_EQ(a.line3, b.line3) << where;
    EXPECT_EQ(a.colour, b.colour) << where;
    EXPECT_EQ(a.hasUsageBar, b.hasUsageBar) << where;
    EXPECT_EQ(a.usage, b.usage) << where;
    EXPECT_EQ(a.selected, b.selected) << where;
    EXPECT_EQ(a.warning, b.warning) << where;
    EXPECT_EQ(a.dimmed, b.dimmed) << where;
    EXPECT_EQ(a.fadeLevel, b.fadeLevel) << where;
    EXPECT_EQ(a.volumeMark, b.volumeMark) << where;
    EXPECT_EQ(a.boldFont, b.boldFont) << where;
    EXPECT_EQ(a.normalFont, b.normalFont) << where;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a.strip[i], b.strip[i]) << where;
}

void ExpectSameRecord(const PartInfo& a, const PartInfo& b, const std::string& where)
{
    EXPECT_EQ(a.m_id, b.m_id) << where;
    EXPECT_EQ(Text(a.m_title), Text(b.m_title)) << where;
    EXPECT_EQ(Text(a.m_kindText), Text(b.m_kindText)) << where;
    EXPECT_EQ(Text(a.m_statusText), Text(b.m_statusText)) << where;
    EXPECT_EQ(Text(a.m_sizeText), Text(b.m_sizeText)) << where;
    EXPECT_EQ(Text(a.m_freeText), Text(b.m_freeText)) << where;
    EXPECT_EQ(a.m_size, b.m_size) << where;
    EXPECT_EQ(a.m_free, b.m_free) << where;
    EXPECT_EQ(Text(a.m_driveKindText), Text(b.m_driveKindText)) << where;
    EXPECT_EQ(Text(a.m_letterText), Text(b.m_letterText)) << where;
    EXPECT_EQ(Text(a.m_fileSystemText), Text(b.m_fileSystemText)) << where;
    EXPECT_EQ(Text(a.m_percentText), Text(b.m_percentText)) << where;
    EXPECT_EQ(Text(a.m_rolesText), Text(b.m_rolesText)) << where;
    EXPECT_EQ(a.m_colour, b.m_colour) << where;
    EXPECT_EQ(a.m_enabledCommands, b.m_enabledCommands) << where;
    EXPECT_EQ(a.m_multiPart, b.m_multiPart) << where;
    EXPECT_EQ(Text(a.m_volumeSizeText), Text(b.m_volumeSizeText)) << where;
    EXPECT_EQ(Text(a.m_volumeFreeText), Text(b.m_volumeFreeText)) << where;
}

class RescanRecordTest : public MapViewTest {
protected:
    // The spaces that hand a report row, in the order a rescan hands them.
    std::vector<CDiskviewPartGui*> ReportedSpaces()
    {
        std::vector<CDiskviewPartGui*> spaces;
        for (int r = 0; r < m_view->RowCount(); ++r) {
            CDiskViewDrive* row = m_view->Row(r);
            for (int i = 0; i < row->FlatSpaceCount(); ++i)
                if (CDiskviewPartGui* space = row->SpaceAt(i); space && row->HasReportRow(space))
                    spaces.push_back(space);
        }
        return spaces;
    }
};

TEST_F(RescanRecordTest, ALookMadeWithItsRecordIsTheSpacesOwnInEveryState)
{
    using Step = std::function<void(CDiskviewPartGui*)>;
    const Step nothing = [](CDiskviewPartGui*) {};
    const Step end = [](CDiskviewPartGui* s) { s->OperationEnd(); };
    struct State {
        const char* name;
        Step enter, leave;
    } states[] = {
        {"idle", nothing, nothing},
        {"formatting at 42 %",
         [](CDiskviewPartGui* s) {
             s->OperationStart(hvdv::opcode::Format);
             s->SetPercent(42);
         },
         end},
        {"cancelling",
         [](CDiskviewPartGui* s) {
             s->OperationStart(hvdv::opcode::Format);
             s->SetCancelRequest(true);
         },
         end},
        {"selected", [](CDiskviewPartGui* s) { s->HighlightOn(); }, [](CDiskviewPartGui* s) { s->HighlightOff(); }},
    };
    const std::vector<CDiskviewPartGui*> spaces = ReportedSpaces();
    ASSERT_GE(spaces.size(), 6u) << "primaries, a logical drive and volume parts";
    bool withRoles = false, volumePart = false;
    for (const State& state : states) {
        for (CDiskviewPartGui* space : spaces) {
            const std::string where = std::string(state.name) + ", " + CStringA(space->Line1()).GetString();
            state.enter(space);
            PartInfo record, alone;
            const hvdv::SpaceLook look = space->LookAndInfo(record);
            space->GetInfo(alone);
            ExpectSameLook(space->Look(), look, where);
            ExpectSameRecord(alone, record, where);
            // The look writes its lines itself: they are the space's own lines.
            const hvdv::SpaceLook own = space->Look();
            EXPECT_EQ(Text(space->Line1()), own.line1) << where;
            EXPECT_EQ(Text(space->Line2()), own.line2) << where;
            EXPECT_EQ(Text(space->Line3()), own.line3) << where;
            withRoles = withRoles || !record.m_rolesText.IsEmpty();
            volumePart = volumePart || look.volumeMark;
            state.leave(space);
            testsupport::PumpMessages();
        }
    }
    EXPECT_TRUE(withRoles) << "a line with roles was compared";
    EXPECT_TRUE(volumePart) << "a part of a volume over several disks was compared";
}

// A rescan makes every block's look in one look it reuses: each field must be the block's own,
// never left from the block before (a field left over would hide a change of this block).
TEST_F(RescanRecordTest, ALookReusedFromAnotherBlockIsTheBlocksOwn)
{
    std::vector<CDiskviewPartGui*> spaces;
    for (int r = 0; r < m_view->RowCount(); ++r)
        for (int i = 0; i < m_view->Row(r)->FlatSpaceCount(); ++i)
            if (CDiskviewPartGui* space = m_view->Row(r)->SpaceAt(i))
                spaces.push_back(space);
    ASSERT_GE(spaces.size(), 8u);
    bool afterVolumePart = false;
    for (CDiskviewPartGui* before : spaces) {
        // The block before selected, busy and with long texts: every field differs from a plain one.
        before->HighlightOn();
        before->OperationStart(hvdv::opcode::Format);
        before->SetPercent(42);
        hvdv::SpaceLook reused, reusedWithRecord;
        before->LookInto(reused);
        PartInfo ignored;
        before->LookAndInfoInto(reusedWithRecord, ignored);
        before->OperationEnd();
        before->HighlightOff();
        testsupport::PumpMessages();
        for (CDiskviewPartGui* space : spaces) {
            if (space == before)
                continue;
            const std::string where = CStringA(before->Line1()).GetString() + std::string(" then ") +
                                      CStringA(space->Line1()).GetString();
            hvdv::SpaceLook look = reused;
            space->LookInto(look);
            ExpectSameLook(space->Look(), look, where);
            PartInfo record, fresh;
            hvdv::SpaceLook lookWithRecord = reusedWithRecord;
            space->LookAndInfoInto(lookWithRecord, record);
            ExpectSameLook(space->LookAndInfo(fresh), lookWithRecord, where + " with its record");
            afterVolumePart = afterVolumePart || (reused.volumeMark && !look.volumeMark);
        }
    }
    EXPECT_TRUE(afterVolumePart) << "a block's look was made over a volume part's";
}

// The rescan asks each block whether it is a used or an unused space without dynamic_cast: the
// answer must be the cast's for every kind of block, the extended partition's among them.
TEST_F(RescanRecordTest, EveryBlockAnswersAsTheCastToUsedOrUnusedSpace)
{
    std::set<std::string> classes;
    for (int r = 0; r < m_view->RowCount(); ++r) {
        CDiskViewDrive* row = m_view->Row(r);
        std::vector<CDiskviewPartGui*> blocks;
        for (int i = 0; i < row->FlatSpaceCount(); ++i)
            blocks.push_back(row->SpaceAt(i));
        std::vector<std::vector<CDiskviewPartGui*>> lists;
        row->LayoutLists(lists);
        for (const auto& list : lists)
            blocks.insert(blocks.end(), list.begin(), list.end());
        for (CDiskviewPartGui* block : blocks) {
            ASSERT_NE(nullptr, block);
            classes.insert(typeid(*block).name());
            EXPECT_EQ(dynamic_cast<hvdv::IUsedSpace*>(block), block->AsUsedSpace()) << typeid(*block).name();
            EXPECT_EQ(dynamic_cast<hvdv::IUnusedSpace*>(block), block->AsUnusedSpace()) << typeid(*block).name();
        }
    }
    EXPECT_GE(classes.size(), 6u) << "primaries, logical drives, volume parts, regions, free space, extended";
}

// Every kind of row (dynamic disks, whose icon follows their state, among them) stays as it is
// when nothing changed: no row repaints and no GDI object is made.
TEST_F(RescanRecordTest, AnUnchangedRescanRepaintsNoRowAndMakesNoGdiObject)
{
    m_view->Rebuild();
    testsupport::PumpMessages();
    bool dynamicRow = false;
    for (int r = 0; r < m_view->RowCount(); ++r)
        dynamicRow = dynamicRow || m_view->Row(r)->RowKindOf() == hvdv::RowKind::Dynamic;
    ASSERT_TRUE(dynamicRow);
    std::vector<HBITMAP> icons;
    for (int r = 0; r < m_view->RowCount(); ++r)
        icons.push_back(m_view->Row(r)->Icon());
    m_view->Rebuild();
    for (int r = 0; r < m_view->RowCount(); ++r) {
        EXPECT_FALSE(m_view->Row(r)->LastRefreshRepainted()) << "row " << r;
        EXPECT_EQ(icons[r], m_view->Row(r)->Icon()) << "row " << r;
    }
}

TEST_F(RescanRecordTest, ARescanHandsTheRecordsTheSpacesGive)
{
    m_view->Rebuild();
    const std::vector<CDiskviewPartGui*> spaces = ReportedSpaces();
    ASSERT_EQ(spaces.size(), m_shell.reportRows.size());
    for (size_t i = 0; i < spaces.size(); ++i) {
        PartInfo alone;
        spaces[i]->GetInfo(alone);
        ExpectSameRecord(alone, m_shell.reportRows[i], CStringA(alone.m_title).GetString());
    }
}

} // namespace
