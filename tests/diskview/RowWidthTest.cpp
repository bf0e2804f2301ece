// Rows are as wide as the widest content: a row built after a wide one starts at that width, so
// a build lays its blocks out once instead of once more when the rows are widened.
#include "CDiskviewBasic.h"
#include "CDiskviewGpt.h"
#include "DiskCommandMasks.h"
#include "MapViewFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Counts how often the row laid out blocks because its window changed size.
class CountingGptRow : public CDiskviewGpt {
public:
    using CDiskviewGpt::CDiskviewGpt;
    void PlaceSpaces(UINT type, int cx, int cy) override
    {
        if (SpaceCount() > 0)
            ++relayouts;
        CDiskviewGpt::PlaceSpaces(type, cx, cy);
    }
    int relayouts = 0;
};

class CountingView : public CDiskView {
public:
    CDiskViewDrive* MakeRow(int kind, int number) override
    {
        if (kind == hvdv::eGptDrive)
            return new CountingGptRow(number, Host());
        return CDiskView::MakeRow(kind, number);
    }
};

class RowWidthTest : public MapViewTest {
protected:
    // Three GPT disks of twelve partitions with gaps: wider than the 900-pixel view.
    const wchar_t* DiskSet() override
    {
        static std::wstring set;
        set.clear();
        for (int d = 0; d < 3; ++d) {
            set += L"disk number=" + std::to_wstring(d) + L" type=gpt capacity=100G\n";
            for (int p = 0; p < 12; ++p)
                set += L"partition start=" + std::to_wstring(1 + p * 8) + L"G size=4G fs=NTFS used=1G\n";
        }
        return set.c_str();
    }
    CDiskView* MakeView() override { return new CountingView; }
};

TEST_F(RowWidthTest, RowsAfterTheFirstAreBuiltAtTheirFinalWidth)
{
    ASSERT_EQ(3, m_view->RowCount());
    CRect client;
    m_view->GetClientRect(&client);
    ASSERT_GT(m_view->GetContentWidth(), client.Width()) << "the set must be wider than the view";
    std::vector<int> relayouts;
    for (int i = 0; i < m_view->RowCount(); ++i) {
        auto* row = dynamic_cast<CountingGptRow*>(m_view->Row(i));
        ASSERT_NE(nullptr, row);
        CRect r;
        row->GetClientRect(&r);
        EXPECT_EQ(m_view->GetContentWidth(), r.Width()) << "row " << i;
        relayouts.push_back(row->relayouts);
    }
    // The first row learns the width only from its own spaces and is widened once.
    EXPECT_EQ((std::vector<int>{1, 0, 0}), relayouts);
}

class CrowdedRowTest : public MapViewTest {
protected:
    // One GPT disk of twelve partitions with gaps between them: wider than the 900-pixel view.
    const wchar_t* DiskSet() override
    {
        static std::wstring set;
        set = L"disk number=0 type=gpt capacity=100G\n";
        for (int p = 0; p < 12; ++p)
            set += L"partition start=" + std::to_wstring(1 + p * 8) + L"G size=4G fs=NTFS used=1G\n";
        return set.c_str();
    }
};

TEST_F(CrowdedRowTest, ANewBlockOnACrowdedRowWidensTheRowsAtOnce)
{
    CDiskViewDrive* row = RowOfDisk(0);
    ASSERT_NE(nullptr, row);
    CRect client;
    m_view->GetClientRect(&client);
    ASSERT_GT(m_view->GetContentWidth(), client.Width()) << "the set must be wider than the view";
    const int spacesBefore = row->SpaceCount();
    // The partitions come first, then the regions: the gap of 4 G after the first partition.
    CDiskviewPartGui* gap = row->SpaceAt(13);
    ASSERT_NE(nullptr, dynamic_cast<CDiskviewUnallocated*>(gap));
    ClickSpace(gap);
    hvdv::NewPartitionAnswer answer;
    answer.finished = true;
    answer.type = hvdv::NewPartitionType::Primary;
    answer.size = 1LL << 30;
    answer.noLetter = true;
    m_dialogs.AnswerNewPartition(answer);

    Send(hvdv::opcode::NewPartition);

    row = RowOfDisk(0);
    ASSERT_EQ(spacesBefore + 1, row->SpaceCount());
    const int content = m_view->GetContentWidth();
    EXPECT_EQ(content, m_view->GetTotalSize().cx) << "scroll width";
    CRect rowRect;
    row->GetClientRect(&rowRect);
    EXPECT_EQ(content, rowRect.Width());
    // No block is squeezed below the minimum width.
    const int minimum = hvdv::CLibConfig::Current()->MinBlockWidth();
    for (int i = 0; i < row->FlatSpaceCount(); ++i) {
        CDiskviewPartGui* space = row->SpaceAt(i);
        ASSERT_NE(nullptr, space);
        CRect r;
        space->GetWindowRect(&r);
        EXPECT_GE(r.Width(), minimum - 1) << "block " << i;
    }
}

} // namespace

namespace {

class ResizedViewTest : public MapViewTest {};

TEST_F(ResizedViewTest, AfterTheViewGrowsEveryRowAndBlockIsLaidOutAgain)
{
    const CRect grown(0, 0, 1400, 700);
    m_host->MoveWindow(grown);
    m_view->MoveWindow(grown);
    testsupport::PumpMessages();
    CRect client;
    m_view->GetClientRect(&client);
    const int height = hvdv::CLibConfig::Current()->RowHeight();
    for (int i = 0; i < m_view->RowCount(); ++i) {
        SCOPED_TRACE(i);
        CDiskViewDrive* row = m_view->Row(i);
        CRect r;
        row->GetWindowRect(&r);
        m_view->ScreenToClient(&r);
        EXPECT_EQ(i * height, r.top);
        EXPECT_EQ(height, r.Height());
        EXPECT_EQ(std::max(client.Width(), m_view->GetContentWidth()), r.Width());
        // Every block lies inside its row, and a logical drive inside its extended partition.
        CRect rowScreen;
        row->GetWindowRect(&rowScreen);
        for (int s = 0; s < row->FlatSpaceCount(); ++s) {
            CDiskviewPartGui* space = row->SpaceAt(s);
            if (!space || !space->IsShown())
                continue;
            CRect b;
            space->GetWindowRect(&b);
            CRect inside;
            EXPECT_TRUE(inside.IntersectRect(&b, &rowScreen) && inside == b) << "block " << s;
        }
        if (auto* basic = dynamic_cast<CDiskviewBasic*>(row); basic && basic->HasExtended()) {
            CRect ext;
            basic->Extended()->GetWindowRect(&ext);
            EXPECT_GT(ext.right, rowScreen.left + client.Width() / 2) << "the extended block follows the wider row";
            for (int l = 0; l < basic->LogicalCount(); ++l) {
                CRect b;
                static_cast<CDiskviewPartGui*>(basic->Extended()->Logical(l))->GetWindowRect(&b);
                CRect inside;
                EXPECT_TRUE(inside.IntersectRect(&b, &ext) && inside == b) << "logical " << l;
            }
        }
    }
}

} // namespace
