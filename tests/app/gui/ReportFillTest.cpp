/*
 * Tests drive CReportView's row list directly and through the shell's clear, add and sort refill
 * path. They check the item count after each change and that FindRow's walk over the rows gives
 * the same answer as HasRow for a fixed set of probe keys. Refill tests also check that a refill
 * with unchanged rows leaves the list unrepainted with its selection kept, and that a partial
 * refill keeps untouched records in sorted order. All tests run on MainWindowFixture through
 * g_reportView, m_shell and m_frame, and one races a worker thread against the view's own thread
 * while pumping messages.
 */
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "CDiskView.h"
#include "CReportView.h"
#include "MainWindowFixture.h"
#include "ShellRules.h"
#include "DiskCommandMasks.h"

namespace {

// A zero volumeUnique leaves m_multiPart 0 and m_volumeUnique 0; any other value sets m_multiPart
// to 1 and stores the volume. For example, Record(0x00020007, 0x00030000) gives m_multiPart 1 and
// m_volumeUnique 0x00030000. The title is always "row", so records built here differ only by id
// and volume.
PartInfo Record(DWORD id, DWORD volumeUnique = 0)
{
    PartInfo info;
    info.m_id = id;
    info.m_multiPart = volumeUnique != 0 ? 1 : 0;
    info.m_volumeUnique = volumeUnique;
    info.m_title = L"row";
    return info;
}

// Keys a step is checked with: exact ids, parts of volumes, plain ids in a volume's range, and
// keys nobody holds.
const hvdv::ReportRowKey kProbeKeys[] = {{0x00010005},
                                         {0x00020007},
                                         {0x00030001, 0x00030000},
                                         {0x00030009, 0x00030000},
                                         {0x00030009},
                                         {0x00040002},
                                         {0x00040007},
                                         {0x00040000},
                                         {0x00040009, 0x00040000},
                                         {0x00050003, 0x00050000},
                                         {0x00050000},
                                         {0x7FFF0000},
                                         {0x00060006, 0x00060000}};

// Whether the report's quick answer agrees with walking its rows for every probe key.
void ExpectIndexAgreesWithRows(const CReportView& report, const char* step)
{
    // FindRow is read as a row index, negative when absent. HasRow must match it for each of the
    // thirteen probe keys, and a one-element key is a plain id with no volume.
    for (const hvdv::ReportRowKey& key : kProbeKeys)
        EXPECT_EQ(report.FindRow(key) >= 0, report.HasRow(key))
            << step << ": id " << std::hex << key.id << " volume " << key.volume;
}

} // namespace

using ReportFillTest = MainWindowFixture;

TEST_F(ReportFillTest, AddingARowAsksTheSameQuestionAsWalkingTheRows)
{
    CReportView* report = g_reportView;
    ASSERT_NE(nullptr, report);
    // The expected row count is the list's total after the step, so the steps build on one another
    // and must run in this order.
    struct Step {
        const char* name;
        void (*apply)(CReportView&);
        int rows;
    };
    // The counts expect one row per volume. Another part of volume 3 keeps 2 rows, and a repeated
    // id adds nothing. After 0x00020007 moves to volume 5, a new part of volume 3 makes 3 rows.
    const Step steps[] = {
        {"single row", [](CReportView& r) { r.AddRowIfMissing(Record(0x00010005)); }, 1},
        {"part of volume 3", [](CReportView& r) { r.AddRowIfMissing(Record(0x00020007, 0x00030000)); }, 2},
        {"another part of volume 3", [](CReportView& r) { r.AddRowIfMissing(Record(0x00030009, 0x00030000)); }, 2},
        {"same id again", [](CReportView& r) { r.AddRowIfMissing(Record(0x00010005)); }, 2},
        {"update moves the part to volume 5",
         [](CReportView& r) { r.UpdateRowsById(0x00020007, Record(0x00020007, 0x00050000)); }, 2},
        {"volume 3 is free again", [](CReportView& r) { r.AddRowIfMissing(Record(0x00030001, 0x00030000)); }, 3},
        {"update makes the part a single row", [](CReportView& r) { r.UpdateRowsById(0x00020007, Record(0x00020007)); },
         3},
        {"a plain id in the volume's range removes nothing", [](CReportView& r) { r.RemoveRowByKey(0x00030009); }, 3},
        {"remove by a volume's part",
         [](CReportView& r) {
             // The key carries volume 3, whose row was added with id 0x00030001, yet the count
             // still drops from 3 to 2. The plain id 0x00030009 in the step before removed
             // nothing.
             r.RemoveRowByKey({0x00030009, 0x00030000});
         },
         2},
        {"remove the single row", [](CReportView& r) { r.RemoveRowByKey(0x00010005); }, 1},
        {"added back", [](CReportView& r) { r.AddRowIfMissing(Record(0x00010005)); }, 2},
        {"sorted", [](CReportView& r) { r.SortByCurrentColumn(); }, 2},
        {"all deleted", [](CReportView& r) { r.DeleteAllRows(); }, 0},
        {"filled again", [](CReportView& r) { r.AddRowIfMissing(Record(0x00040002, 0x00040000)); }, 1},
        {"a plain row whose id lies in volume 4's range", [](CReportView& r) { r.AddRowIfMissing(Record(0x00040007)); },
         2},
        {"a plain row whose id is volume 4's number", [](CReportView& r) { r.AddRowIfMissing(Record(0x00040000)); }, 3},
    };
    // Checking the probes after every step catches a step that changes the rows but leaves
    // HasRow's answer behind.
    for (const Step& step : steps) {
        step.apply(*report);
        EXPECT_EQ(step.rows, report->GetListCtrl().GetItemCount()) << step.name;
        ExpectIndexAgreesWithRows(*report, step.name);
    }
}

TEST_F(ReportFillTest, ARebuildThroughTheShellHoldsEachRowOnce)
{
    // LoadMap fills the report, and its row count is kept as the reference for a full load.
    LoadMap();
    CReportView* report = g_reportView;
    ASSERT_NE(nullptr, report);
    const int rows = report->GetListCtrl().GetItemCount();
    ASSERT_GT(rows, 0);

    // The map's rebuild: cleared, filled row by row, then sorted; the list holds what was added.
    m_shell.ClearReport();
    // The second and third records share volume 3, so the third is refused and the sort leaves 2
    // rows.
    m_shell.AddReportRowIfMissing(Record(0x00010005));
    m_shell.AddReportRowIfMissing(Record(0x00020007, 0x00030000));
    m_shell.AddReportRowIfMissing(Record(0x00030009, 0x00030000));
    m_shell.SortReport();
    EXPECT_EQ(2, report->GetListCtrl().GetItemCount());

    // A whole load gives the same rows as before, each once.
    m_frame->LoadDiskView();
    // Loading again must give the count seen after LoadMap, not that plus the two rows added by
    // hand.
    EXPECT_EQ(rows, report->GetListCtrl().GetItemCount());
}

// The map's workers add, update and remove rows while the view's own thread fills and reads
// the list: each change must come out whole, whichever thread asked for it.
TEST_F(ReportFillTest, RowsChangedFromAWorkerAndTheViewsThreadStayCounted)
{
    CReportView* report = g_reportView;
    ASSERT_NE(nullptr, report);
    // The list starts empty, so the final checks see only rows this test added.
    report->DeleteAllRows();
    // The worker uses ids 0x01000000 to 0x0100018F and this thread uses the 0x02000000 range, so
    // the two sets never collide.
    const int kRounds = 400;
    // The worker reads this through a pointer to the stack frame. The frame outlives the worker
    // because the loop below runs until the thread has exited.
    struct Shared {
        CReportView* report;
        int rounds;
    } shared{report, kRounds};
    HANDLE worker = ::CreateThread(
        nullptr, 0,
        [](LPVOID p) WINAPI -> DWORD {
            Shared& s = *static_cast<Shared*>(p);
            for (int i = 0; i < s.rounds; ++i) {
                const DWORD id = 0x01000000u + static_cast<DWORD>(i);
                // Every third id gets a volume, and the update turns it back into a plain row
                // under the same id. Even i then removes it, so only odd ids should survive.
                s.report->AddRowIfMissing(Record(id, i % 3 == 0 ? 0x00700000u + static_cast<DWORD>(i) : 0));
                s.report->UpdateRowsById(id, Record(id));
                if (i % 2 == 0)
                    s.report->RemoveRowByKey(id);
            }
            return 0;
        },
        &shared, 0, nullptr);
    ASSERT_NE(nullptr, worker);
    // The worker is polled with a zero timeout. Each turn changes this thread's own id range,
    // reads the worker's range, then handles messages queued to this thread so its windows keep
    // running.
    for (int i = 0; ::WaitForSingleObject(worker, 0) == WAIT_TIMEOUT; ++i) {
        // Taking i modulo kRounds repeats ids across turns, which exercises AddRowIfMissing on ids
        // already present.
        const DWORD id = 0x02000000u + static_cast<DWORD>(i % kRounds);
        report->AddRowIfMissing(Record(id, i % 5 == 0 ? 0x00800000u + static_cast<DWORD>(i % kRounds) : 0));
        // The result is ignored; the call only puts a read against the worker's writes.
        report->HasRow(0x01000000u + static_cast<DWORD>(i % kRounds));
        if (i % 3 == 0)
            report->RemoveRowByKey(id);
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    ::CloseHandle(worker);

    // The worker's odd ids stay, its even ones went.
    for (DWORD i : {1u, 3u, 199u, 399u})
        EXPECT_GE(report->FindRow(0x01000000u + i), 0) << i;
    // Even ids were removed right after being added and updated.
    for (DWORD i : {0u, 2u, 198u, 398u})
        EXPECT_LT(report->FindRow(0x01000000u + i), 0) << i;
    // Every id of both ranges must agree between the walk and HasRow; ASSERT stops at the first
    // mismatch.
    for (int i = 0; i < kRounds; ++i) {
        const DWORD id = 0x01000000u + static_cast<DWORD>(i);
        ASSERT_EQ(report->FindRow(id) >= 0, report->HasRow(id)) << std::hex << id;
        const DWORD own = 0x02000000u + static_cast<DWORD>(i);
        ASSERT_EQ(report->FindRow(own) >= 0, report->HasRow(own)) << std::hex << own;
    }
    // The view is emptied so later tests do not see these rows.
    report->DeleteAllRows();
    EXPECT_EQ(0, report->GetListCtrl().GetItemCount());
}

namespace {

// This is a plain row, without a volume, with a given title and a fixed size text.
PartInfo Titled(DWORD id, const wchar_t* title)
{
    PartInfo info = Record(id);
    info.m_title = title;
    info.m_sizeText = L"1.00 GB";
    return info;
}

// Returns -1 when no row is selected.
int SelectedRow(CReportView& report)
{
    return report.GetListCtrl().GetNextItem(-1, LVNI_SELECTED);
}

// A negative row or a missing record gives an empty string.
std::wstring TitleOfRow(CReportView& report, int row)
{
    const PartInfo* info = row >= 0 ? report.RowRecord(row) : nullptr;
    return info != nullptr ? std::wstring(static_cast<LPCWSTR>(info->m_title)) : std::wstring();
}

} // namespace

// A rebuild hands every row over again. Rows the list holds already, in whatever order, leave
// the list, its selection and its picture alone; any difference refills it as before.
// Each record has its row, holding the same record and showing its title.
void ExpectRowsShown(CReportView& report, const std::vector<PartInfo>& rows, const char* step)
{
    // Every handed row must be found by its id and hold an equal record, with its title shown in
    // column 1. The ASSERT returns from this helper early when a row is missing.
    for (const PartInfo& row : rows) {
        const int at = report.FindRow(row.m_id);
        ASSERT_GE(at, 0) << step;
        EXPECT_TRUE(shell::SameReportRecord(row, *report.RowRecord(at))) << step;
        EXPECT_EQ(std::wstring(static_cast<LPCWSTR>(row.m_title)),
                  std::wstring(static_cast<LPCWSTR>(report.GetListCtrl().GetItemText(at, 1))))
            << step;
    }
}

TEST_F(ReportFillTest, ARefillWithTheRowsTheListHoldsLeavesItAlone)
{
    LoadMap();
    CReportView* report = g_reportView;
    ASSERT_NE(nullptr, report);
    // GetUpdateRect below only tells whether the list was redrawn if the window is visible.
    ASSERT_TRUE(report->IsWindowVisible());
    const std::vector<PartInfo> base = {Titled(0x00010001, L"a"), Titled(0x00010002, L"b"),
                                        Titled(0x00010003, L"c")};
    struct Case {
        const char* name;
        std::vector<PartInfo> rows;
        bool refilled;
        int count;
    };
    std::vector<PartInfo> reordered = {base[2], base[0], base[1]};
    std::vector<PartInfo> retitled = base;
    retitled[2].m_title = L"c2";
    // The command mask changes no shown text, yet the case still expects a refill, since records
    // must compare equal.
    std::vector<PartInfo> commands = base;
    commands[0].m_enabledCommands = hvdv::mask::ExtendVolume;
    std::vector<PartInfo> more = base;
    more.push_back(Titled(0x00010004, L"d"));
    const std::vector<PartInfo> fewer = {base[0], base[1]};
    const Case cases[] = {
        {"the same rows", base, false, 3},
        {"the same rows in another order", reordered, false, 3},
        {"a title changed", retitled, true, 3},
        {"a field no column shows changed", commands, true, 3},
        {"a row more", more, true, 4},
        {"a row fewer", fewer, true, 2},
    };
    // Each case starts from the base rows with "b" selected. It repaints so that no update region
    // is pending, then refills with the case's rows.
    for (const Case& test : cases) {
        m_shell.ClearReport();
        for (const PartInfo& row : base)
            m_shell.AddReportRowIfMissing(row);
        m_shell.SortReport();
        const int selected = report->FindRow(0x00010002);
        ASSERT_GE(selected, 0) << test.name;
        report->GetListCtrl().SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        report->UpdateWindow();
        ASSERT_FALSE(::GetUpdateRect(report->GetSafeHwnd(), nullptr, FALSE)) << test.name;

        m_shell.ClearReport();
        for (const PartInfo& row : test.rows)
            m_shell.AddReportRowIfMissing(row);
        m_shell.SortReport();

        EXPECT_EQ(test.count, report->GetListCtrl().GetItemCount()) << test.name;
        // A pending update region after the refill is taken as the sign that the list was
        // refilled.
        EXPECT_EQ(test.refilled, ::GetUpdateRect(report->GetSafeHwnd(), nullptr, FALSE) != FALSE) << test.name;
        ExpectRowsShown(*report, test.rows, test.name);
        // Selection is only expected to survive when the list was left alone.
        if (!test.refilled)
            EXPECT_EQ(L"b", TitleOfRow(*report, SelectedRow(*report))) << test.name;
        ExpectIndexAgreesWithRows(*report, test.name);
    }
}

// A refill points at the list's own record of each row it finds there unchanged. When such a
// record changes or goes before the refill ends, the refill keeps the row as it was handed
// over and the list is refilled with the handed rows.
TEST_F(ReportFillTest, ARowThatChangesOrGoesDuringARefillComesBackAsTheRefillHadIt)
{
    LoadMap();
    CReportView* report = g_reportView;
    ASSERT_NE(nullptr, report);
    const std::vector<PartInfo> base = {Titled(0x00010001, L"a"), Titled(0x00010002, L"b"),
                                        Titled(0x00010003, L"c")};
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
    };
    const Case cases[] = {
        {"updated", [report] { report->UpdateRowsById(0x00010002, Titled(0x00010002, L"b2")); }},
        {"removed", [report] { report->RemoveRowByKey(0x00010002); }},
    };
    for (const Case& test : cases) {
        m_shell.ClearReport();
        for (const PartInfo& row : base)
            m_shell.AddReportRowIfMissing(row);
        m_shell.SortReport();
        ASSERT_EQ(3, report->GetListCtrl().GetItemCount()) << test.name;

        m_shell.ClearReport();
        for (const PartInfo& row : base)
            m_shell.AddReportRowIfMissing(row);
        // The change happens after the rows are handed over but before SortReport ends the refill.
        // The list must still show the three base records with title "b".
        test.meanwhile();
        m_shell.SortReport();

        EXPECT_EQ(3, report->GetListCtrl().GetItemCount()) << test.name;
        ExpectRowsShown(*report, base, test.name);
        ExpectIndexAgreesWithRows(*report, test.name);
    }
}

// A refill that changed some rows changes only those: the rows the list held as they were
// handed keep their records and their selection, and the list ends with the handed rows in the
// order a sort of them gives, whichever column it is sorted by and in which direction.
TEST_F(ReportFillTest, ARefillThatChangesSomeRowsKeepsTheOthersAndTheirSelection)
{
    LoadMap();
    CReportView* report = g_reportView;
    ASSERT_NE(nullptr, report);
    const int kRows = 16;
    const DWORD kSelectedId = 0x00010005;
    std::vector<PartInfo> base;
    // For i from 0, titles step by two characters from 'b' while sizes fall from 100 MiB. For
    // example, i = 0 gives 100 << 20 = 104857600. A title sort and a size sort therefore give
    // opposite orders.
    for (int i = 0; i < kRows; ++i) {
        // Titles and sizes in opposite orders; ids from 1.
        const wchar_t title[] = {static_cast<wchar_t>(L'b' + 2 * i), L'\0'};
        PartInfo row = Titled(0x00010001 + static_cast<DWORD>(i), title);
        row.m_size = row.m_volumeSize = (100LL - i) << 20;
        base.push_back(row);
    }
    PartInfo added = Titled(0x00010040, L"k");   // between "j" and "l"
    added.m_size = added.m_volumeSize = 95LL << 20;
    std::vector<PartInfo> more = base;
    more.push_back(added);
    std::vector<PartInfo> retitled = base;
    // Title "a" moves the tenth row to the top of a title sort.
    retitled[9].m_title = L"a";
    std::vector<PartInfo> fewer = base;
    // Removes id 0x00010008.
    fewer.erase(fewer.begin() + 7);
    const int kTitleColumn = 1;
    const int kSizeColumn = 6;
    struct Case {
        const char* name;
        const std::vector<PartInfo>* rows;
        int column;
        bool ascending;
    };
    const Case cases[] = {
        {"a row more, by title", &more, kTitleColumn, true},
        {"a row more, by title downwards", &more, kTitleColumn, false},
        {"a row more, by size", &more, kSizeColumn, true},
        {"a title changed", &retitled, kTitleColumn, true},
        {"a row fewer", &fewer, kTitleColumn, false},
        {"a row more, by a column every row shows alike", &more, 0, true},
    };
    for (const Case& test : cases) {
        // The second argument is 1 for ascending and 0 for descending.
        report->SetSortColumn(test.column, test.ascending ? 1 : 0);
        m_shell.ClearReport();
        for (const PartInfo& row : base)
            m_shell.AddReportRowIfMissing(row);
        m_shell.SortReport();
        // This sorts by the chosen column after the shell's sort, so the selected row's index
        // matches that column's order.
        report->SortByCurrentColumn();
        const int selected = report->FindRow(kSelectedId);
        ASSERT_GE(selected, 0) << test.name;
        report->GetListCtrl().SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // This record pointer is compared after the refill to show the unchanged row kept its
        // record instead of a copy.
        const PartInfo* held = report->RowRecord(selected);

        m_shell.ClearReport();
        for (const PartInfo& row : *test.rows)
            m_shell.AddReportRowIfMissing(row);
        m_shell.SortReport();

        const int count = report->GetListCtrl().GetItemCount();
        ASSERT_EQ(static_cast<int>(test.rows->size()), count) << test.name;
        ExpectRowsShown(*report, *test.rows, test.name);
        EXPECT_EQ(kSelectedId, report->RowRecord(SelectedRow(*report))->m_id) << test.name;
        EXPECT_EQ(held, report->RowRecord(report->FindRow(kSelectedId))) << test.name;
        ExpectIndexAgreesWithRows(*report, test.name);
        // In the order a sort of the same rows gives.
        std::vector<DWORD> order;
        for (int row = 0; row < count; ++row)
            order.push_back(report->RowRecord(row)->m_id);
        report->SortByCurrentColumn();
        for (int row = 0; row < count; ++row)
            EXPECT_EQ(order[row], report->RowRecord(row)->m_id) << test.name << ": row " << row;
    }
}
