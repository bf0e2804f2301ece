// The new-partition wizard, run modally and driven page by page.
#include "CFormatChoices.h"
#include "CFormatDlg.h"
#include "CNewPartPage1.h"
#include "CNewPartPage2.h"
#include "CNewPartPage3.h"
#include "CNewPartPage4.h"
#include "CNewPartPage5.h"
#include "CNewPartitionSheet.h"
#include "CWarningPage.h"
#include "DialogsTestSupport.h"
#include "MessageBoxRecorder.h"
#include "MessageBoxes.h"
#include "MessagePump.h"
#include "ModalDriver.h"
#include "ResourceLoader.h"
#include "ScriptedDialogTest.h"
#include "SystemHelpers.h"
#include "QuonrsIds.h"
#include "InputMessages.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace dialogtests;

namespace {

// Sizes in bytes, so 1536 * kMiB is the 1536 MB shown in the summary.
const LONGLONG kMiB = 1048576;
const LONGLONG kGiB = 1024 * kMiB;
// Control ids of the sheet's Back, Next and Finish buttons, which Press clicks and Enabled looks
// up with GetDlgItem.
const int kBackButton = 0x3023;
const int kNextButton = 0x3024;
const int kFinishButton = 0x3025;

// The sheet with its pages as the drive rows build it.
struct Wizard
{
    // Pages are added in this order: page1, then the warning page only for rescue, then pages 2 to
    // 5; without rescue the type page is index 1, size and letter 2, format 3 and the summary 4,
    // and rescue moves each of these one index later.
    explicit Wizard(bool rescue = false) : sheet(IDS_NEW_PARTITION_WIZARD), page1(0)
    {
        sheet.SetWizardMode();
        sheet.AddPage(&page1);
        if (rescue)
            sheet.AddPage(&warning);
        sheet.AddPage(&page2);
        sheet.AddPage(&page3);
        sheet.AddPage(&page4);
        sheet.AddPage(&page5);
    }
    CNewPartitionSheet sheet;
    CNewPartPage1 page1;
    CWarningPage warning;
    CNewPartPage2 page2;
    CNewPartPage3 page3;
    CNewPartPage4 page4;
    CNewPartPage5 page5;
};

// Takes its m_boxes from ScriptedDialogTest, which the tests below use to count and read message
// boxes.
class NewPartitionWizardTest : public ScriptedDialogTest { };

HWND CurrentPage(HWND sheet)
{
    return PropSheet_GetCurrentPageHwnd(sheet);
}

// The index counts every page still in the sheet, so it moves when the warning page is present or
// when a page has been removed.
int CurrentIndex(HWND sheet)
{
    return static_cast<int>(PropSheet_HwndToIndex(sheet, CurrentPage(sheet)));
}

// Clicks a wizard button as the user does (the button reports BN_CLICKED to the sheet).
void Press(HWND sheet, int button)
{
    // Any button other than Back, Next or Finish, such as PSBTN_CANCEL or the -1 used below,
    // clicks IDCANCEL.
    int id = IDCANCEL;
    switch (button) {
    case PSBTN_BACK:
        id = kBackButton;
        break;
    case PSBTN_NEXT:
        id = kNextButton;
        break;
    case PSBTN_FINISH:
        id = kFinishButton;
        break;
    default:
        break;
    }
    SendDlgItemMessageW(sheet, id, BM_CLICK, 0, 0);
    // Pumping after the click lets the page change and its button updates settle before the caller
    // checks anything.
    testsupport::PumpMessages();
}

bool Enabled(HWND sheet, int id)
{
    HWND button = GetDlgItem(sheet, id);
    // A missing, hidden or disabled button all count as not enabled.
    return button && IsWindowVisible(button) && IsWindowEnabled(button);
}




void ClickRadio(HWND page, int id)
{
    // BM_CLICK checks the radio and notifies the page as a user's click would; the pump lets the
    // page update its controls before the next check.
    SendDlgItemMessageW(page, id, BM_CLICK, 0, 0);
    testsupport::PumpMessages();
}

} // namespace

TEST(NewPartitionSummary, LinesFollowTheTypeLetterAndFormat)
{
    ResourceLibraryScope resources;
    ASSERT_NE(nullptr, resources.Module());
    // Each expected line is the label's text, one space, then the value.
    auto line = [](UINT label, const std::wstring& value) { return Text(label) + L" " + value; };

    CNewPartitionSheet sheet(IDS_NEW_PARTITION_WIZARD);
    sheet.m_nType = 2;
    // The extra 5 bytes are dropped from the shown size: 1536 MiB plus 5 bytes reads 1536 MB.
    sheet.m_llSize = 1536 * kMiB + 5;
    sheet.m_cLetter = L'H';
    sheet.m_strFileSystem = L"NTFS";
    sheet.m_nClusterSize = 4096;
    sheet.m_strLabel = L"DATA";
    sheet.m_nQuickFormat = 1;
    sheet.m_nCompress = 0;
    // Type 2 gives nine lines, with the logical-drive text on both type lines, and a cluster size
    // of 4096 reads as IDS_CLUSTER_DEFAULT rather than as a number.
    EXPECT_EQ((std::vector<std::wstring>{
                  line(IDS_SUMMARY_NEW_PARTITION, Text(IDS_TYPE_LOGICAL_DRIVE)),
                  line(IDS_SUMMARY_PARTITION_TYPE, Text(IDS_TYPE_LOGICAL_DRIVE)), line(IDS_SUMMARY_SIZE, L"1536 MB"),
                  line(IDS_SUMMARY_DRIVE_LETTER, L"H"), line(IDS_SUMMARY_FILE_SYSTEM, L"NTFS"),
                  line(IDS_SUMMARY_CLUSTER_SIZE, Text(IDS_CLUSTER_DEFAULT)), line(IDS_SUMMARY_VOLUME_LABEL, L"DATA"),
                  line(IDS_SUMMARY_QUICK_FORMAT, Text(IDS_YES)), line(IDS_SUMMARY_COMPRESSION, Text(IDS_NO))}),
              Plain(CNewPartitionSheet::SummaryLines(sheet)));

    // Extended: neither letter nor format lines.
    sheet.m_nType = 1;
    EXPECT_EQ((std::vector<std::wstring>{line(IDS_SUMMARY_NEW_PARTITION, Text(IDS_TYPE_EXTENDED_PARTITION)),
                                         line(IDS_SUMMARY_PARTITION_TYPE, Text(IDS_TYPE_EXTENDED_PARTITION)),
                                         line(IDS_SUMMARY_SIZE, L"1536 MB")}),
              Plain(CNewPartitionSheet::SummaryLines(sheet)));

    // Format asked, but the file system was lost on the way back: no blank format lines.
    sheet.m_nType = 0;
    sheet.m_strFileSystem.Empty();
    // Type 0 with an empty file system leaves four lines, the two type lines, the size and the
    // letter, with no format lines.
    EXPECT_EQ(4u, CNewPartitionSheet::SummaryLines(sheet).size());
    sheet.m_strFileSystem = L"NTFS";

    // No letter, no format.
    sheet.m_nType = 0;
    sheet.m_nNoLetter = 1;
    sheet.m_nFormat = 0;
    // No letter and no format leave only the two type lines and the size.
    EXPECT_EQ(3u, CNewPartitionSheet::SummaryLines(sheet).size());

    EXPECT_EQ(Text(IDS_CLUSTER_64K), std::wstring(CNewPartitionSheet::SummaryClusterText(65536)));
    // 65536 maps to IDS_CLUSTER_64K, and 0 gives an empty text.
    EXPECT_TRUE(CNewPartitionSheet::SummaryClusterText(0).IsEmpty());
}

TEST(NewPartitionSize, StepsStayWithinTheLimits)
{
    struct Row
    {
        LONGLONG size;
        int delta;
        LONGLONG expected;
    };
    // A delta of -1 adds the step of 100 and +1 subtracts it; for example 10 GiB - 50 plus 100
    // exceeds 10 GiB and is capped there, kGiB + 50 minus 100 falls below kGiB and becomes kGiB,
    // and 20 GiB minus 100 is still above the maximum, so it also becomes the minimum kGiB.
    const Row rows[] = {
        {5 * kGiB, -1, 5 * kGiB + 100},
        {10 * kGiB - 50, -1, 10 * kGiB},       // capped at the maximum
        {5 * kGiB, 1, 5 * kGiB - 100},
        {kGiB + 50, 1, kGiB},                  // below the minimum: the minimum
        {20 * kGiB, 1, kGiB},                  // above the maximum after the step: the minimum too
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.expected, CNewPartPage3::StepSize(row.size, row.delta, 100, kGiB, 10 * kGiB)) << row.size;

    ResourceLibraryScope resources;   // the size texts
    CNewPartPage3 page;
    page.SetSizeRange(kGiB, 10 * kGiB, 10 * kGiB);
    // 10 GiB is 10737418240 bytes, and 2% of it is 214748364.8, which rounds to 214748365.
    EXPECT_EQ(214748365, page.m_llStep);   // 2 % of 10 GiB, rounded
}

TEST_F(NewPartitionWizardTest, ExtendedPartitionSkipsLetterAndFormat)
{
    Wizard wizard;
    // The third argument 0 leaves the logical-drive radio disabled, as checked on the type page
    // below.
    wizard.page2.SetAllowedTypes(1, 1, 0);
    wizard.page3.SetSizeRange(kGiB, 10 * kGiB, 10 * kGiB);
    wizard.page3.SetFreeLetters({L'F', L'G'});
    const INT_PTR result = RunModal(wizard.sheet, [&](HWND sheet) {
        testsupport::PumpMessages();
        EXPECT_TRUE(Enabled(sheet, kNextButton));
        Press(sheet, PSBTN_NEXT);

        HWND page = CurrentPage(sheet);
        EXPECT_EQ(1, CurrentIndex(sheet));
        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(page, IDC_PRIMARY_PARTITION));
        EXPECT_EQ(Text(IDS_PRIMARY_DESCRIPTION), GetText(page, IDC_PARTITION_TYPE_DESCRIPTION));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_LOGICAL_DRIVE)));
        EXPECT_TRUE(Enabled(sheet, kBackButton));
        ClickRadio(page, IDC_EXTENDED_PARTITION);
        EXPECT_EQ(Text(IDS_EXTENDED_DESCRIPTION), GetText(page, IDC_PARTITION_TYPE_DESCRIPTION));
        Press(sheet, PSBTN_NEXT);
        EXPECT_EQ(1, wizard.sheet.m_nType);
        // Choosing extended removes the format page from the sheet, leaving four pages.
        EXPECT_EQ(4, wizard.sheet.GetPageCount());   // the format page is gone

        page = CurrentPage(sheet);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_DRIVE_LETTER)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_ASSIGN_DRIVE_LETTER)));
        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(page, IDC_NO_DRIVE_LETTER));
        // The size field starts at the third SetSizeRange value, 10 GiB here.
        EXPECT_EQ(std::wstring(FormatSizeText(10 * kGiB)), GetText(page, IDC_PARTITION_SIZE));
        Press(sheet, PSBTN_NEXT);
        EXPECT_EQ(10 * kGiB, wizard.sheet.m_llSize);
        EXPECT_EQ(1, wizard.sheet.m_nNoLetter);

        page = CurrentPage(sheet);
        EXPECT_EQ(Plain(CNewPartitionSheet::SummaryLines(wizard.sheet)), ListTexts(page, IDC_SUMMARY));
        // Three lines for an extended partition: the two type lines and the size.
        EXPECT_EQ(3u, ListTexts(page, IDC_SUMMARY).size());
        EXPECT_TRUE(Enabled(sheet, kFinishButton));
        Press(sheet, PSBTN_FINISH);
    });
    EXPECT_EQ(ID_WIZFINISH, result);
    EXPECT_EQ(0, wizard.sheet.m_cLetter);
}

// After Next has removed the format page for an extended partition, going back and choosing
// primary does not bring it back, so two Nexts lead from the type page to the summary, and
// finishing leaves no format and no file system.
TEST_F(NewPartitionWizardTest, ExtendedThenBackToPrimaryFinishesWithoutAFormat)
{
    Wizard wizard;
    wizard.page2.SetAllowedTypes(1, 1, 0);
    wizard.page3.SetSizeRange(kGiB, 10 * kGiB, 10 * kGiB);
    wizard.page3.SetFreeLetters({L'F', L'G'});
    const INT_PTR result = RunModal(wizard.sheet, [&](HWND sheet) {
        testsupport::PumpMessages();
        Press(sheet, PSBTN_NEXT);
        ClickRadio(CurrentPage(sheet), IDC_EXTENDED_PARTITION);
        Press(sheet, PSBTN_NEXT);
        Press(sheet, PSBTN_BACK);
        ASSERT_EQ(1, CurrentIndex(sheet));
        ClickRadio(CurrentPage(sheet), IDC_PRIMARY_PARTITION);
        Press(sheet, PSBTN_NEXT);
        Press(sheet, PSBTN_NEXT);
        // The format page stayed gone: the summary has no file-system line at all.
        const std::vector<std::wstring> lines = ListTexts(CurrentPage(sheet), IDC_SUMMARY);
        EXPECT_EQ(Plain(CNewPartitionSheet::SummaryLines(wizard.sheet)), lines);
        for (const std::wstring& line : lines)
            EXPECT_NE(0u, line.find(Text(IDS_SUMMARY_FILE_SYSTEM))) << testing::PrintToString(line);
        Press(sheet, PSBTN_FINISH);
    });
    EXPECT_EQ(ID_WIZFINISH, result);
    EXPECT_EQ(0, wizard.sheet.m_nType);
    EXPECT_EQ(0, wizard.sheet.m_nFormat);
    EXPECT_TRUE(wizard.sheet.m_strFileSystem.IsEmpty());
}

TEST_F(NewPartitionWizardTest, PrimaryPartitionWithLetterAndFormat)
{
    Wizard wizard;
    wizard.page2.SetAllowedTypes(1, 0, 1);
    wizard.page3.SetSizeRange(kGiB, 3 * kGiB, 2 * kGiB);
    wizard.page3.SetFreeLetters({L'F', L'G'});
    const INT_PTR result = RunModal(wizard.sheet, [&](HWND sheet) {
        testsupport::PumpMessages();
        Press(sheet, PSBTN_NEXT);
        Press(sheet, PSBTN_NEXT);   // primary
        EXPECT_EQ(0, wizard.sheet.m_nType);

        // Size and letter: a size above the maximum is refused, naming the limits.
        HWND page = CurrentPage(sheet);
        EXPECT_EQ((std::vector<std::wstring>{L"F", L"G"}), ComboTexts(page, IDC_DRIVE_LETTER));
        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(page, IDC_ASSIGN_DRIVE_LETTER));
        // 5 GiB is above the 3 GiB maximum, so Next shows one box naming both limits and the
        // wizard stays on the size page, index 2.
        SetText(page, IDC_PARTITION_SIZE, FormatSizeText(5 * kGiB));
        Press(sheet, PSBTN_NEXT);
        ASSERT_EQ(1u, m_boxes.Count());
        EXPECT_EQ(L"The size must lie between " + std::wstring(FormatSizeText(kGiB)) + L" and "
                      + std::wstring(FormatSizeText(3 * kGiB)) + L".",
                  m_boxes.Texts()[0]);
        EXPECT_EQ(2, CurrentIndex(sheet));
        SetText(page, IDC_PARTITION_SIZE, FormatSizeText(2 * kGiB));
        // CB_SETCURSEL sends no selection notification, so the G found in m_cLetter after Next
        // shows that the page reads the combo's selection when it is left.
        SendDlgItemMessageW(page, IDC_DRIVE_LETTER, CB_SETCURSEL, 1, 0);
        Press(sheet, PSBTN_NEXT);
        EXPECT_EQ(2 * kGiB, wizard.sheet.m_llSize);
        EXPECT_EQ(L'G', wizard.sheet.m_cLetter);
        EXPECT_EQ(0, wizard.sheet.m_nNoLetter);

        // Format: a 2 GiB partition is offered all three file systems.
        page = CurrentPage(sheet);
        EXPECT_EQ(3, CurrentIndex(sheet));
        // A 2 GiB partition is offered NTFS, FAT32 and FAT in that order, with NTFS first and its
        // cluster sizes listed first.
        EXPECT_EQ((std::vector<std::wstring>{Text(IDS_NTFS), Text(IDS_FAT32),
                                             Text(IDS_FAT)}), ComboTexts(page, IDC_PAGE_FILE_SYSTEM));
        const CFormatChoices::ClusterList ntfs = CFormatChoices::ClusterSizes(CFormatChoices::kNtfs, 2 * kGiB);
        EXPECT_EQ(Plain(ntfs.texts), ComboTexts(page, IDC_PAGE_CLUSTER_SIZE));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_PAGE_COMPRESS)));
        testsupport::ChooseListEntry(page, IDC_PAGE_FILE_SYSTEM, 1);
        // Choosing FAT32 (index 1) disables compression and swaps the cluster list for FAT32's
        // list.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_PAGE_COMPRESS)));
        const CFormatChoices::ClusterList fat32 = CFormatChoices::ClusterSizes(CFormatChoices::kFat32, 2 * kGiB);
        EXPECT_EQ(Plain(fat32.texts), ComboTexts(page, IDC_PAGE_CLUSTER_SIZE));
        ClickRadio(page, IDC_DO_NOT_FORMAT);
        // Do not format disables the file-system combo, and choosing format with settings enables
        // it again.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_PAGE_FILE_SYSTEM)));
        ClickRadio(page, IDC_FORMAT_WITH_SETTINGS);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_PAGE_FILE_SYSTEM)));
        SetText(page, IDC_PAGE_VOLUME_LABEL, L"DATA");
        Press(sheet, PSBTN_NEXT);
        EXPECT_EQ(CString(Text(IDS_FAT32).c_str()), wizard.sheet.m_strFileSystem);
        // The cluster size stored is the one that the FAT32 list's default text converts to.
        EXPECT_EQ(CFormatChoices::ClusterSizeFromText(fat32.defaultText, 4096), wizard.sheet.m_nClusterSize);
        EXPECT_EQ(CString(L"DATA"), wizard.sheet.m_strLabel);
        EXPECT_EQ(1, wizard.sheet.m_nFormat);

        page = CurrentPage(sheet);
        // Nine lines, because the partition has a letter and a format.
        EXPECT_EQ(9u, ListTexts(page, IDC_SUMMARY).size());
        // Back empties the summary; Next fills it again.
        Press(sheet, PSBTN_BACK);
        EXPECT_EQ(3, CurrentIndex(sheet));
        Press(sheet, PSBTN_NEXT);
        EXPECT_EQ(9u, ListTexts(CurrentPage(sheet), IDC_SUMMARY).size());
        Press(sheet, PSBTN_FINISH);
    });
    EXPECT_EQ(ID_WIZFINISH, result);
}

// The largest and the smallest size the size page shows, typed back as shown, are the exact
// limits they were rounded from (no sliver of a few MB left), also where the exact size lies just
// below (or above) a figure rounded to two decimals.
TEST_F(NewPartitionWizardTest, TheLargestAndSmallestSizesShownAreTakenWhenTypedBack)
{
    // Each case is run twice, once typing back the largest size shown and once the smallest; the
    // minimum and maximum are chosen so that the figure shown is rounded away from the exact byte
    // count, and the page must still store the exact limit.
    const struct {
        const char* name;
        LONGLONG minimum, maximum;
    } cases[] = {
        {"a largest size a little below 105 GB", 8 * kMiB, 105 * kGiB - 3 * kMiB},
        {"a smallest size a little above 4.20 GB", 4 * kGiB + 205 * kMiB, 36 * kGiB + 573 * kMiB},
        {"a largest size a MiB below 2 TB", kMiB, 2048 * kGiB - kMiB},
    };
    for (const auto& c : cases) {
        for (const int field : {IDC_PARTITION_LARGEST_SIZE, IDC_PARTITION_SMALLEST_SIZE}) {
            SCOPED_TRACE(testing::Message()
                         << c.name << (field == IDC_PARTITION_LARGEST_SIZE ? ", largest" : ", smallest"));
            // Boxes are cleared for each run, so the no-box check covers only this run.
            m_boxes.Clear();
            Wizard wizard;
            wizard.page2.SetAllowedTypes(1, 0, 0);
            wizard.page3.SetSizeRange(c.minimum, c.maximum, c.maximum);
            wizard.page3.SetFreeLetters({L'F'});
            std::wstring shown;
            RunModal(wizard.sheet, [&](HWND sheet) {
                testsupport::PumpMessages();
                Press(sheet, PSBTN_NEXT);
                Press(sheet, PSBTN_NEXT); // primary
                HWND page = CurrentPage(sheet);
                shown = GetText(page, field);
                SetText(page, IDC_PARTITION_SIZE, shown.c_str());
                Press(sheet, PSBTN_NEXT);
                EXPECT_EQ(3, CurrentIndex(sheet));
                // -1 is not a wizard button, so Press clicks Cancel; the size was already stored
                // by the Next before it.
                Press(sheet, -1); // Cancel
            });
            EXPECT_EQ(0u, m_boxes.Count()) << testing::PrintToString(m_boxes.Texts());
            // Typing back the largest figure must give the exact maximum, and the smallest figure
            // the exact minimum.
            const LONGLONG exact = field == IDC_PARTITION_LARGEST_SIZE ? c.maximum : c.minimum;
            EXPECT_EQ(exact, wizard.sheet.m_llSize) << testing::PrintToString(shown);
        }
    }
}

TEST_F(NewPartitionWizardTest, FormatPageListsTheFormatDialogsTexts)
{
    // For 2 GiB and 512 MiB, the format dialog's file-system list and each file system's cluster
    // list are read first, and the wizard's format page for a partition of the same size must list
    // exactly the same texts.
    for (const LONGLONG size : {2 * kGiB, 512 * kMiB}) {
        SCOPED_TRACE(size);
        // The format dialog's file systems, and its cluster sizes for each of them.
        std::vector<std::wstring> dialogSystems;
        std::vector<std::vector<std::wstring>> dialogClusters;
        CFormatDlg dialog;
        dialog.m_llPartitionSize = size;
        const INT_PTR dialogResult = RunModal(dialog, [&](HWND hWnd) {
            dialogSystems = ComboTexts(hWnd, IDC_FORMAT_FILE_SYSTEM);
            for (int i = 0; i < static_cast<int>(dialogSystems.size()); ++i) {
                testsupport::ChooseListEntry(hWnd, IDC_FORMAT_FILE_SYSTEM, i);
                dialogClusters.push_back(ComboTexts(hWnd, IDC_FORMAT_CLUSTER_SIZE));
            }
            Click(hWnd, IDCANCEL);
        });
        ASSERT_EQ(IDCANCEL, dialogResult);
        // Both sizes are expected to offer three file systems.
        ASSERT_EQ(3u, dialogClusters.size());
        // 4096 bytes is listed with its list text, never with the summaries' one.
        for (const std::vector<std::wstring>& clusters : dialogClusters)
            EXPECT_EQ(0, std::count(clusters.begin(), clusters.end(), Text(IDS_CLUSTER_DEFAULT)));
        // The first file system's list names 4096 bytes once, with IDS_CLUSTER_4096.
        EXPECT_EQ(1, std::count(dialogClusters[0].begin(), dialogClusters[0].end(), Text(IDS_CLUSTER_4096)));

        // The wizard's format page for a partition of the same size.
        Wizard wizard;
        wizard.page2.SetAllowedTypes(1, 0, 0);
        // Minimum, maximum and starting size are all the same, so the third Next takes that size
        // without any typing.
        wizard.page3.SetSizeRange(size, size, size);
        wizard.page3.SetFreeLetters({L'F'});
        std::vector<std::wstring> wizardSystems;
        std::vector<std::vector<std::wstring>> wizardClusters;
        const INT_PTR wizardResult = RunModal(wizard.sheet, [&](HWND sheet) {
            testsupport::PumpMessages();
            Press(sheet, PSBTN_NEXT);
            Press(sheet, PSBTN_NEXT);   // primary
            Press(sheet, PSBTN_NEXT);   // size and letter
            ASSERT_EQ(3, CurrentIndex(sheet));
            HWND page = CurrentPage(sheet);
            wizardSystems = ComboTexts(page, IDC_PAGE_FILE_SYSTEM);
            for (int i = 0; i < static_cast<int>(wizardSystems.size()); ++i) {
                testsupport::ChooseListEntry(page, IDC_PAGE_FILE_SYSTEM, i);
                wizardClusters.push_back(ComboTexts(page, IDC_PAGE_CLUSTER_SIZE));
            }
            // PSBTN_CANCEL has no case in Press, so it clicks IDCANCEL.
            Press(sheet, PSBTN_CANCEL);
        });
        EXPECT_EQ(IDCANCEL, wizardResult);
        EXPECT_EQ(dialogSystems, wizardSystems);
        EXPECT_EQ(dialogClusters, wizardClusters);
    }
}

// With rescue the warning page sits at index 1; with no SetAllowedTypes call the type page offers
// no type, says the table is full, disables Next and keeps Back, and cancelling leaves m_nType at
// -1.
TEST_F(NewPartitionWizardTest, NoAllowedTypeExplainsWhyAndRescueAddsTheWarningPage)
{
    Wizard wizard(true);
    wizard.page3.SetSizeRange(kGiB, 3 * kGiB, 2 * kGiB);
    const INT_PTR result = RunModal(wizard.sheet, [&](HWND sheet) {
        testsupport::PumpMessages();
        Press(sheet, PSBTN_NEXT);
        HWND page = CurrentPage(sheet);
        EXPECT_EQ(Text(IDS_RESCUE_NO_DISK_SERVICE), GetText(page, IDC_DISK_SERVICE_FIRST_TEXT));
        EXPECT_EQ(Text(IDS_RESCUE_DISK_SERVICE_SILENT), GetText(page, IDC_DISK_SERVICE_SECOND_TEXT));
        // The warning page does not change the buttons: Next stays as the introduction page left
        // it.
        EXPECT_TRUE(Enabled(sheet, kNextButton));   // left as the introduction set them
        Press(sheet, PSBTN_NEXT);
        page = CurrentPage(sheet);
        EXPECT_EQ(Text(IDS_PARTITION_TABLE_FULL), GetText(page, IDC_PARTITION_TYPE_DESCRIPTION));
        EXPECT_FALSE(Enabled(sheet, kNextButton));
        EXPECT_TRUE(Enabled(sheet, kBackButton));
        Press(sheet, PSBTN_CANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(-1, wizard.sheet.m_nType);
}

TEST(NewPartitionTexts, TheTypeDescriptionsAndTheSummaryHoldForMbrAndGptDisks)
{
    ResourceLibraryScope resources;
    ASSERT_NE(nullptr, resources.Module());
    // The wizard shows the same descriptions on GPT disks: no active mark there, and the limit of
    // four entries is the MBR table's.
    for (UINT id : {IDS_PRIMARY_DESCRIPTION, IDS_EXTENDED_DESCRIPTION, IDS_LOGICAL_DESCRIPTION}) {
        const std::wstring text = Text(id);
        EXPECT_EQ(std::wstring::npos, text.find(L"active")) << text;
        if (text.find(L"four") != std::wstring::npos)
            EXPECT_NE(std::wstring::npos, text.find(L"MBR")) << text;
    }
    // The summary's first two lines carry the same type text: their labels say different things.
    CNewPartitionSheet sheet(IDS_NEW_PARTITION_WIZARD);
    sheet.m_nType = 0;
    sheet.m_llSize = kGiB;
    const std::vector<std::wstring> lines = Plain(CNewPartitionSheet::SummaryLines(sheet));
    ASSERT_GE(lines.size(), 2u);
    int typeLabels = 0;
    for (size_t i = 0; i < 2; ++i) {
        // The label is the text before the first colon; a line without a colon is taken whole.
        std::wstring label = lines[i].substr(0, lines[i].find(L':'));
        std::transform(label.begin(), label.end(), label.begin(), ::towlower);
        if (label.find(L"type") != std::wstring::npos)
            ++typeLabels;
    }
    // Exactly one of the first two labels contains "type", so the two lines that carry the same
    // type text are told apart by their labels.
    EXPECT_EQ(1, typeLabels) << testing::PrintToString(lines);
}
