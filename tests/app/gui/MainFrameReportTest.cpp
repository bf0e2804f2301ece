#include "MainFrameTestSupport.h"

using namespace mainframetest;

TEST_F(MainFrameTest, PartitionDetailsSkipEmptyTextsAndUseTheVolumeSize)
{
    PartInfo info;
    info.m_title = L"Data (D)";
    info.m_fileSystemText = L"NTFS";
    info.m_sizeText = L"10.00 GB";
    info.m_volumeSizeText = L"30.00 GB";
    info.m_multiPart = 1;
    info.m_freeText = L"";
    info.m_statusText = L"Healthy";
    info.m_size = 10ll << 30;
    info.m_free = 4ll << 30;
    info.m_colour = 0xFF00FF00;
    m_frame->ShowPartitionDetails(info);
    const auto details = Captions(m_frame->DetailsGroup());
    ASSERT_GE(details.size(), 4u);
    EXPECT_EQ(L"Data (D)", details[0]);
    EXPECT_EQ(Formatted(IDS_DETAILS_FILE_SYSTEM, L"NTFS"), details[1]);
    EXPECT_EQ(Formatted(IDS_DETAILS_SIZE, L"30.00 GB"), details[2]);
    EXPECT_EQ(Formatted(IDS_DETAILS_STATUS, L"Healthy"), details[3]);
    EXPECT_TRUE(m_frame->DetailsGroup()->GetAt(0)->IsBold());

    info.m_multiPart = 0;
    m_frame->ShowPartitionDetails(info);
    EXPECT_EQ(Formatted(IDS_DETAILS_SIZE, L"10.00 GB"), Captions(m_frame->DetailsGroup())[2]);
}

TEST_F(MainFrameTest, ReportRowsMatchByIdAndVolume)
{
    CReportView* report = g_reportView;
    ASSERT_NE(nullptr, report);
    PartInfo single;
    single.m_id = 0x00010005;
    single.m_title = L"single";
    PartInfo part;
    part.m_id = 0x00020007;
    part.m_multiPart = 1;
    part.m_volumeUnique = 0x00030000;
    part.m_title = L"volume";
    report->AddRowIfMissing(single);
    report->AddRowIfMissing(part);
    PartInfo otherPart = part;
    otherPart.m_id = 0x00030009; // another part of the same volume: no second row
    report->AddRowIfMissing(otherPart);
    EXPECT_EQ(2, report->GetListCtrl().GetItemCount());

    // Updates take exact ids only.
    PartInfo renamed = part;
    renamed.m_title = L"renamed";
    report->UpdateRowsById(0x00030009, renamed);
    EXPECT_STREQ(L"volume", report->GetListCtrl().GetItemText(report->FindRow(part.m_id), 1));
    report->UpdateRowsById(part.m_id, renamed);
    EXPECT_STREQ(L"renamed", report->GetListCtrl().GetItemText(report->FindRow(part.m_id), 1));

    report->SelectRowByKey({0x00030001, part.m_volumeUnique}); // another part of the volume
    EXPECT_EQ(report->FindRow(part.m_id), report->GetListCtrl().GetSelectionMark());
    report->SelectRowByKey(0x7FFF0000); // nobody's: the selection goes
    EXPECT_EQ(-1, report->GetListCtrl().GetSelectionMark());
    EXPECT_EQ(0, report->GetListCtrl().GetSelectedCount());

    report->RemoveRowByKey(single.m_id);
    EXPECT_EQ(1, report->GetListCtrl().GetItemCount());
    EXPECT_EQ(-1, report->FindRow(single.m_id));
}

TEST_F(MainFrameTest, SizeColumnsSortByMiBWhateverTheUnitTexts)
{
    CReportView* report = g_reportView;
    ASSERT_NE(nullptr, report);
    PartInfo large;
    large.m_id = 0x00010001;
    large.m_size = 2048ll << 20;
    large.m_sizeText = L"2.00 GB"; // before "1536 MB" as text or as a number read from the text
    PartInfo small;
    small.m_id = 0x00010002;
    small.m_size = 1536ll << 20;
    small.m_sizeText = L"1536 MB";
    report->AddRowIfMissing(large);
    report->AddRowIfMissing(small);
    report->SetSortColumn(6, TRUE);
    report->SortByCurrentColumn();
    EXPECT_EQ(0, report->FindRow(small.m_id));
    EXPECT_EQ(1, report->FindRow(large.m_id));
    report->SetSortColumn(6, FALSE);
    report->SortByCurrentColumn();
    EXPECT_EQ(0, report->FindRow(large.m_id));
    EXPECT_EQ(1, report->FindRow(small.m_id));
}

TEST_F(MainFrameTest, DiskAndPartitionDetailsWithTheirCharts)
{
    hvdv::DriveInfo drive;
    drive.m_title = L"Disk 7";
    drive.m_sizeText = L""; // an empty size text leaves its line out
    drive.m_kindText = L"Basic";
    drive.m_statusText = L"Online";
    drive.m_size = 1000;
    drive.m_free = 250;
    m_frame->ShowDiskDetails(drive);
    const std::vector<std::wstring> diskLines
        = {L"Disk 7", Formatted(IDS_DETAILS_TYPE, L"Basic"), Formatted(IDS_DETAILS_STATUS, L"Online"), L"", L" "};
    auto lines = Captions(m_frame->DetailsGroup());
    ASSERT_EQ(diskLines.size() + 1, lines.size()); // and the chart
    lines.pop_back();
    EXPECT_EQ(diskLines, lines);
    EXPECT_TRUE(m_frame->DetailsGroup()->GetAt(0)->IsBold());
    EXPECT_EQ((std::vector<Slice>{{750.0f, 0x7FA52A2A, 0xFFF5F5F5}, {1.0f, 0xFF3882B4, 0xFFFFFFFF}}),
              ChartSlices(*m_frame));

    // With its size text the drive gets the size line; a drive of no size gets no chart.
    drive.m_sizeText = L"1000 bytes";
    drive.m_size = 0;
    m_frame->ShowDiskDetails(drive);
    EXPECT_EQ((std::vector<std::wstring>{L"Disk 7", Formatted(IDS_DETAILS_DRIVE_SIZE, L"1000 bytes"),
                                         Formatted(IDS_DETAILS_TYPE, L"Basic"),
                                         Formatted(IDS_DETAILS_STATUS, L"Online"), L""}),
              Captions(m_frame->DetailsGroup()));

    PartInfo part;
    part.m_title = L"Data (D)";
    part.m_size = 400;
    part.m_free = 100;
    part.m_colour = 0xFF00AA00;
    m_frame->ShowPartitionDetails(part);
    // The used share in the partition's colour and the free share in brown, as the partition's
    // properties dialog shows them.
    EXPECT_EQ((std::vector<Slice>{{300.0f, 0xFF00AA00, 0xFFF5F5F5}, {1.0f, 0xFFA52A2A, 0xFFF5F5F5}}),
              ChartSlices(*m_frame));
    // Every text empty: the name, the blank line and the chart only.
    EXPECT_EQ(3, m_frame->DetailsGroup()->GetItemCount());
}

TEST_F(MainFrameTest, ColumnsAreFittedOnAFirstStartAndRestoredOnLaterOnes)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HalvarMainFrameTest");
    m_app.SetRegistryKey(kPlacementTestKey);
    LoadMap(); // no placement saved yet: a first start, the columns are fitted
    ASSERT_NE(nullptr, g_childFrame);
    CListCtrl& list = g_reportView->GetListCtrl();
    const int kColumns = 9;
    std::vector<int> fitted;
    for (int column = 0; column < kColumns; ++column)
        fitted.push_back(list.GetColumnWidth(column));

    // A later start: the placement exists and the saved widths come back.
    std::vector<int> saved;
    for (int column = 0; column < kColumns; ++column) {
        saved.push_back(40 + column);
        list.SetColumnWidth(column, saved.back());
    }
    g_reportView->SaveColumnWidths();
    m_app.WriteProfileString(L"Settings", L"Placement", L"0,1,0,0,0,0,10,10,700,500");
    for (int column = 0; column < kColumns; ++column)
        list.SetColumnWidth(column, 10);
    g_childFrame->RestoreColumns();
    std::vector<int> restored;
    for (int column = 0; column < kColumns; ++column)
        restored.push_back(list.GetColumnWidth(column));
    EXPECT_EQ(saved, restored);

    // Without a placement it is a first start again: fitted, whatever was saved.
    m_app.WriteProfileString(L"Settings", L"Placement", L"");
    g_childFrame->RestoreColumns();
    std::vector<int> again;
    for (int column = 0; column < kColumns; ++column)
        again.push_back(list.GetColumnWidth(column));
    EXPECT_EQ(fitted, again);
    EXPECT_NE(saved, again);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HalvarMainFrameTest");
}

// Widths saved before the list had its last columns (an older version's text): the columns the
// text names get their widths, the others keep the widths they are made with, never 0.
TEST_F(MainFrameTest, ColumnsTheSavedWidthsDoNotNameKeepTheirOwnWidths)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HalvarMainFrameTest");
    m_app.SetRegistryKey(kPlacementTestKey);
    m_app.WriteProfileString(L"Settings", L"Placement", L"0,1,0,0,0,0,10,10,700,500");
    m_app.WriteProfileString(L"Settings", L"Column Info", L"41,42,43,");
    LoadMap();
    ASSERT_NE(nullptr, g_reportView);
    CListCtrl& list = g_reportView->GetListCtrl();
    const int kColumns = 9;
    for (int column = 0; column < kColumns; ++column) {
        if (column < 3)
            EXPECT_EQ(41 + column, list.GetColumnWidth(column)) << column;
        else
            EXPECT_GT(list.GetColumnWidth(column), 0) << column;
    }
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\HalvarMainFrameTest");
}

TEST_F(MainFrameTest, APartOfAVolumeSortsByTheWholeVolumesSizeItShows)
{
    CReportView* report = g_reportView;
    ASSERT_NE(nullptr, report);
    // A 200 GB spanned volume whose part on this disk is 60 GB, beside 80 GB and 100 GB partitions.
    PartInfo span;
    span.m_id = 0x00030001;
    span.m_multiPart = 1;
    span.m_volumeUnique = 0x00030000;
    span.m_size = 60ll << 30;
    span.m_free = 10ll << 30;
    span.m_volumeSize = 200ll << 30;
    span.m_volumeFree = 150ll << 30;
    span.m_volumeSizeText = L"200.00 GB";
    span.m_volumeFreeText = L"150.00 GB";
    PartInfo eighty;
    eighty.m_id = 0x00010001;
    eighty.m_size = 80ll << 30;
    eighty.m_free = 20ll << 30;
    PartInfo hundred;
    hundred.m_id = 0x00010002;
    hundred.m_size = 100ll << 30;
    hundred.m_free = 30ll << 30;
    for (const PartInfo* info : {&span, &eighty, &hundred})
        report->AddRowIfMissing(*info);
    for (int column : {6, 7}) {
        report->SetSortColumn(column, TRUE);
        report->SortByCurrentColumn();
        EXPECT_EQ(0, report->FindRow(eighty.m_id)) << column;
        EXPECT_EQ(1, report->FindRow(hundred.m_id)) << column;
        EXPECT_EQ(2, report->FindRow(span.m_id)) << column;
    }
}

TEST_F(MainFrameTest, TheDetailsTitleIsBoldAndUnderlinedItsLinesAreNot)
{
    PartInfo part;
    part.m_title = L"Data (D)";
    part.m_fileSystemText = L"NTFS";
    m_frame->ShowPartitionDetails(part);
    CTKPTaskPanelGroup* details = m_frame->DetailsGroup();
    ASSERT_LE(2, details->GetItemCount());
    struct Row {
        int item;
        LONG weight;
        BYTE underline;
    };
    const Row rows[] = {{0, FW_BOLD, TRUE}, {1, FW_NORMAL, FALSE}};
    for (const Row& row : rows) {
        CFont* font = details->GetAt(row.item)->GetItemFont();
        ASSERT_NE(nullptr, font) << row.item;
        LOGFONTW face = {};
        ASSERT_NE(0, ::GetObjectW(font->GetSafeHandle(), sizeof(face), &face)) << row.item;
        EXPECT_EQ(row.weight, face.lfWeight) << row.item;
        EXPECT_EQ(row.underline, face.lfUnderline) << row.item;
    }
}
