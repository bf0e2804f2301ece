// A row that cannot be built (the process is out of window classes or memory) ends the rebuild:
// the view reports it once, keeps every row it had, and the next rebuild works from there.
#include "CException.h"
#include "CFrameworkTrace.h"
#include "MapViewFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class FailingRowView : public CDiskView {
public:
    CDiskViewDrive* MakeRow(int kind, int number) override
    {
        if (number == failingNumber)
            AfxThrowResourceException();
        return CDiskView::MakeRow(kind, number);
    }
    int failingNumber = -1;
};

class RecordedTrace : public CFrameworkTrace {
public:
    void Write(LPCWSTR text) override { lines.push_back(text); }
    std::vector<std::wstring> lines;

private:
    Scoped m_installed{*this};
};

class RowBuildFailureTest : public MapViewTest {
protected:
    CDiskView* MakeView() override { return new FailingRowView; }
    FailingRowView& View() { return *static_cast<FailingRowView*>(m_view); }
    std::vector<CDiskViewDrive*> Rows()
    {
        std::vector<CDiskViewDrive*> rows;
        for (int i = 0; i < m_view->RowCount(); ++i)
            rows.push_back(m_view->Row(i));
        return rows;
    }
};

TEST_F(RowBuildFailureTest, AFailedRowEndsTheRebuildReportedAndEveryRowStays)
{
    const std::vector<CDiskViewDrive*> before = Rows();
    ASSERT_EQ(4u, before.size());
    const int secondDrive = before[1]->GetNumber();

    RecordedTrace trace;
    // Every drive gets a fresh candidate on each rebuild, so the second drive's fails here.
    View().failingNumber = secondDrive;
    CEal::Rescan(1);
    m_view->Rebuild();
    testsupport::PumpMessages();
    ASSERT_EQ(1u, trace.lines.size());
    EXPECT_NE(std::wstring::npos, trace.lines[0].find(L"Rebuild")) << trace.lines[0];
    EXPECT_NE(std::wstring::npos, trace.lines[0].find(L"a frame-work exception")) << trace.lines[0];
    EXPECT_EQ(before, Rows()) << "a row was lost, destroyed or moved by the failed rebuild";

    View().failingNumber = -1;
    m_view->Rebuild();
    testsupport::PumpMessages();
    EXPECT_EQ(1u, trace.lines.size());
    EXPECT_EQ(before, Rows());
}

} // namespace
