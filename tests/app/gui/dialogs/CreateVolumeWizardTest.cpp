// The create-volume wizard, run modally and driven page by page.
#include "CCreateVolumePage1.h"
#include "CCreateVolumePage2.h"
#include "CCreateVolumePage3.h"
#include "CCreateVolumePage4.h"
#include "CCreateVolumePage5.h"
#include "CCreateVolumeSheet.h"
#include "DialogsTestSupport.h"
#include "MessagePump.h"
#include "ModalDriver.h"
#include "ScriptedDialogTest.h"
#include "CountingShell.h"
#include "CTKHyperLink.h"
#include "FakeCursor.h"
#include "ResourceLoader.h"
#include "QuonrsIds.h"
#include "InputMessages.h"

#include <gtest/gtest.h>

using namespace dialogtests;

namespace {

// Sizes are in bytes, and the disk page shows them in MB with two decimals, so 5 * kGiB appears as
// "5120.00" and 3 * kGiB as "3072.00".
const LONGLONG kMiB = 1048576;
const LONGLONG kGiB = 1024 * kMiB;
const int kNextButton = 0x3024;
const int kFinishButton = 0x3025;

// Every other field is value-initialised, so nChosen is 0 and the disk goes to the available list
// when SetDiskList splits the list.
_DISK_INFO_ADV Disk(int number, LONGLONG freeSpace)
{
    _DISK_INFO_ADV disk{};
    disk.nDiskNumber = number;
    disk.llFree = freeSpace;
    return disk;
}

// The sheet is declared, and so constructed, before the pages, but AddPage runs in the body, when
// all five pages exist. The order of the AddPage calls fixes the page indices 0 to 4.
struct VolumeWizard
{
    explicit VolumeWizard(UINT caption) : sheet(caption)
    {
        sheet.SetWizardMode();
        sheet.AddPage(&page1);
        sheet.AddPage(&page2);
        sheet.AddPage(&page3);
        sheet.AddPage(&page4);
        sheet.AddPage(&page5);
    }
    CCreateVolumeSheet sheet;
    CCreateVolumePage1 page1;
    CCreateVolumePage2 page2;
    CCreateVolumePage3 page3;
    CCreateVolumePage4 page4;
    CCreateVolumePage5 page5;
};

// The volume-size wizard on a volume that holds 5 GiB of disk 1, which has 3 GiB more, with the
// further disks it may grow onto.
struct VolumeSizeWizard {
    // Disk 1 is built as the volume's member: a 5 GiB share, 3 GiB free after it, and nChosen 1.
    // It is inserted at the front, so it stays first whatever disks the test passes. Only pages 1,
    // 2 and 5 are added, so the disk page is index 1 and the summary is index 2.
    // SetVolumeSizeMode1 gives the mode whose first page carries the extend title.
    explicit VolumeSizeWizard(std::vector<_DISK_INFO_ADV> others) : sheet(IDS_VOLUME_WIZARD)
    {
        sheet.SetWizardMode();
        sheet.SetVolumeSizeMode1();
        _DISK_INFO_ADV member = Disk(1, 3 * kGiB);
        member.llMemberSize = 5 * kGiB;
        member.nChosen = 1;
        others.insert(others.begin(), member);
        sheet.SetDiskList(others);
        sheet.AddPage(&page1);
        sheet.AddPage(&page2);
        sheet.AddPage(&page5);
    }
    CCreateVolumeSheet sheet;
    CCreateVolumePage1 page1;
    CCreateVolumePage2 page2;
    CCreateVolumePage5 page5;
};

// SetUp stops a test at once when the resource module did not load, because every Text and GetText
// comparison depends on it. TearDown calls ForgetScripts after each test.
class CreateVolumeWizardTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(nullptr, m_resources.Module()); }
    void TearDown() override { ForgetScripts(); }
    ResourceLibraryScope m_resources;
};

// Each wizard page is its own window, so the tests call this again after every Next instead of
// keeping an older handle.
HWND Page(HWND sheet)
{
    return PropSheet_GetCurrentPageHwnd(sheet);
}

// BM_CLICK is handled synchronously. The pump that follows lets messages posted by the click, such
// as the page change, run before the test reads anything.
void ClickButton(HWND window, int id)
{
    SendDlgItemMessageW(window, id, BM_CLICK, 0, 0);
    testsupport::PumpMessages();
}

// Also false when the control is missing. The wizard's Next and Finish buttons are children of the
// sheet, not of the page, so tests pass the sheet window for them.
bool Enabled(HWND window, int id)
{
    HWND control = GetDlgItem(window, id);
    return control && IsWindowEnabled(control);
}

// LB_GETCOUNT returns LB_ERR (-1) rather than 0 when the control is missing, so a wrong id shows
// up as -1 in the expectations.
int Count(HWND page, int id)
{
    return static_cast<int>(SendDlgItemMessageW(page, id, LB_GETCOUNT, 0, 0));
}



} // namespace

TEST(CreateVolumeTexts, PageOneTextsByKindAndMode)
{
    // Each row is a wizard caption and a mode, whether TextsFor knows the pair, and the title it
    // must give.
    struct Row
    {
        int caption;
        int mode;
        bool known;
        UINT title;
    };
    // The last row is the generic caption in mode 0, which TextsFor must refuse; its title is
    // never compared.
    const Row rows[] = {{IDS_NEW_SPANNED_VOLUME, 0, true, IDS_SPANNED_TITLE},
                        {IDS_NEW_STRIPED_VOLUME, 0, true, IDS_STRIPED_TITLE},
                        {IDS_NEW_MIRRORED_VOLUME, 0, true, IDS_MIRRORED_TITLE},
                        {IDS_NEW_RAID5_VOLUME, 0, true, IDS_RAID5_TITLE},
                        {IDS_VOLUME_WIZARD, 1, true, IDS_EXTEND_VOLUME_TITLE},
                        {IDS_VOLUME_WIZARD, 2, true, IDS_RESIZE_VOLUME_TITLE},
                        {IDS_VOLUME_WIZARD, 0, false, 0}};
    for (const Row& row : rows) {
        UINT ids[4] = {};
        // TextsFor fills four ids, and only the first one, the title, is compared here.
        EXPECT_EQ(row.known, CCreateVolumePage1::TextsFor(row.caption, row.mode, ids)) << row.caption;
        if (row.known) {
            EXPECT_EQ(row.title, ids[0]) << row.caption;
        }
    }
}

TEST(CreateVolumeTexts, DiskListSplitsMembersFromAvailableDisks)
{
    // SetDiskList sorts by nChosen: disks 1 and 3 go to m_available in their given order, and disk
    // 2 becomes the only member.
    CCreateVolumeSheet sheet(IDS_NEW_SPANNED_VOLUME);
    _DISK_INFO_ADV member = Disk(2, kGiB);
    member.nChosen = 1;
    sheet.SetDiskList({Disk(1, kGiB), member, Disk(3, kGiB)});
    ASSERT_EQ(2u, sheet.m_available.size());
    ASSERT_EQ(1u, sheet.GetMemberDisks().size());
    EXPECT_EQ(2, sheet.GetMemberDisks()[0].nDiskNumber);
    EXPECT_EQ(3, sheet.m_available[1].nDiskNumber);
}

TEST_F(CreateVolumeWizardTest, StripedVolumeOverTwoDisks)
{
    // The disks have 10 and 20 GiB free, and two drive letters are offered so that the letter page
    // has a second entry to choose.
    VolumeWizard wizard(IDS_NEW_STRIPED_VOLUME);
    wizard.sheet.SetDiskList({Disk(1, 10 * kGiB), Disk(2, 20 * kGiB)});
    wizard.page3.SetFreeLetters({L'K', L'L'});
    const INT_PTR result = RunModal(wizard.sheet, [&](HWND sheet) {
        testsupport::PumpMessages();
        EXPECT_EQ(Text(IDS_STRIPED_TITLE), GetText(Page(sheet), IDC_TITLE));
        EXPECT_EQ(Text(IDS_STRIPED_INTRO) + L"\n\n" + Text(IDS_STRIPED_DETAILS), GetText(Page(sheet), IDC_DESCRIPTION));
        ClickButton(sheet, kNextButton);

        HWND page = Page(sheet);
        EXPECT_EQ(2, Count(page, IDC_AVAILABLE_DISKS));
        EXPECT_EQ(0, Count(page, IDC_SELECTED_DISKS));
        EXPECT_EQ((std::vector<std::wstring>{std::wstring(CCreateVolumePage2::DiskLine(1, 10 * kGiB)),
                                             std::wstring(CCreateVolumePage2::DiskLine(2, 20 * kGiB))}),
                  ListTexts(page, IDC_AVAILABLE_DISKS));
        // With no disk selected, Next stays disabled until the first Add.
        EXPECT_FALSE(Enabled(sheet, kNextButton));
        ClickButton(page, IDC_ADD);
        ClickButton(page, IDC_ADD);
        EXPECT_EQ(0, Count(page, IDC_AVAILABLE_DISKS));
        EXPECT_EQ(2, Count(page, IDC_SELECTED_DISKS));
        // Two stripes, each held to the smaller disk's 10240 MB, give 20480 MB. Space to use
        // starts at that 10240 MB.
        EXPECT_EQ(L"20480.00", GetText(page, IDC_TOTAL_VOLUME_SIZE));
        EXPECT_EQ(L"10240.00", GetText(page, IDC_SPACE_TO_USE));
        // Every disk chosen: the largest the two take, not the nothing they leave.
        EXPECT_EQ(L"20480.00", GetText(page, IDC_LARGEST_AVAILABLE_SPACE));
        EXPECT_TRUE(Enabled(sheet, kNextButton));
        EXPECT_TRUE(Enabled(page, IDC_REMOVE_ALL_DISKS));

        // A typed member size is applied by Next without waiting for the timer.
        SetText(page, IDC_SPACE_TO_USE, L"5120");
        // 5120 MB on each of the two members gives m_llVolumeSize 10 GiB. Member 1 is disk 2, the
        // second one added: its share becomes 5 GiB and its free space 20 - 5 = 15 GiB.
        ClickButton(sheet, kNextButton);
        EXPECT_EQ(10 * kGiB, wizard.sheet.m_llVolumeSize);
        ASSERT_EQ(2u, wizard.sheet.GetMemberDisks().size());
        EXPECT_EQ(5 * kGiB, wizard.sheet.GetMemberDisks()[1].llMemberSize);
        EXPECT_EQ(15 * kGiB, wizard.sheet.GetMemberDisks()[1].llFree);

        page = Page(sheet);
        // CB_SETCURSEL sends no selection notification, so the 'L' at index 1 reaches the sheet
        // only when Next reads the combo box.
        SendDlgItemMessageW(page, IDC_DRIVE_LETTER, CB_SETCURSEL, 1, 0);
        ClickButton(sheet, kNextButton);
        EXPECT_EQ(L'L', wizard.sheet.m_cLetter);

        page = Page(sheet);
        EXPECT_EQ(Text(IDS_LABEL_LOCAL_DISK), GetText(page, IDC_PAGE_VOLUME_LABEL));
        EXPECT_EQ(2,
                  static_cast<int>(
                      SendDlgItemMessageW(page, IDC_PAGE_FILE_SYSTEM, CB_GETCOUNT, 0, 0))); // 10 GiB: NTFS, FAT32
        ClickButton(sheet, kNextButton);
        // The first file system in the list is left selected, and Next stores it.
        EXPECT_EQ(CString(Text(IDS_NTFS).c_str()), wizard.sheet.m_strFileSystem);

        page = Page(sheet);
        // The summary list must show exactly the lines SummaryLines builds. Its second line must
        // contain the formatted disk-number text for disk 1.
        EXPECT_EQ(Plain(CCreateVolumeSheet::SummaryLines(wizard.sheet)), ListTexts(page, IDC_SUMMARY));
        CString disks;
        disks.Format(MAKECSTRRESOURCE(IDS_SUMMARY_DISK_NUMBER), 1);
        EXPECT_NE(std::wstring::npos, ListTexts(page, IDC_SUMMARY)[1].find(std::wstring(disks)));
        ClickButton(sheet, kFinishButton);
    });
    // Finish ends the modal loop with ID_WIZFINISH. Both disks were used, so none is left
    // available.
    EXPECT_EQ(ID_WIZFINISH, result);
    EXPECT_EQ(10 * kGiB, static_cast<LONGLONG>(wizard.sheet.GetVolumeSize()));
    EXPECT_TRUE(wizard.sheet.m_available.empty());
}

TEST_F(CreateVolumeWizardTest, MirrorTakesTwoDisksAndRemoveAllStartsAgain)
{
    VolumeWizard wizard(IDS_NEW_MIRRORED_VOLUME);
    // Three equal 1 GiB disks: a mirror takes two of them, and the third must stay available.
    wizard.sheet.SetDiskList({Disk(1, kGiB), Disk(2, kGiB), Disk(3, kGiB)});
    const INT_PTR result = RunModal(wizard.sheet, [&](HWND sheet) {
        testsupport::PumpMessages();
        ClickButton(sheet, kNextButton);
        HWND page = Page(sheet);
        ClickButton(page, IDC_ADD);
        // After one disk Add is still enabled. After the second it is disabled, because a mirror
        // takes exactly two disks.
        EXPECT_TRUE(Enabled(page, IDC_ADD));
        ClickButton(page, IDC_ADD);
        EXPECT_FALSE(Enabled(page, IDC_ADD));
        EXPECT_TRUE(Enabled(sheet, kNextButton));
        EXPECT_EQ(L"1024.00", GetText(page, IDC_LARGEST_AVAILABLE_SPACE)); // a mirror holds one disk's room
        // Remove All returns both members, so all three disks are available again and Next goes
        // back to disabled.
        ClickButton(page, IDC_REMOVE_ALL_DISKS);
        EXPECT_EQ(3, Count(page, IDC_AVAILABLE_DISKS));
        EXPECT_EQ(0, Count(page, IDC_SELECTED_DISKS));
        EXPECT_FALSE(Enabled(sheet, kNextButton));
        ClickButton(sheet, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);
}

TEST_F(CreateVolumeWizardTest, DefragLinkEndsTheWizardWhenAdviceIsTaken)
{
    VolumeWizard wizard(IDS_NEW_SPANNED_VOLUME);
    wizard.sheet.SetDiskList({Disk(1, kGiB)});
    // m_nLinkEnabled 1 is set before RunModal so that the disk page creates the link enabled.
    wizard.page2.m_nLinkEnabled = 1;
    const INT_PTR result = RunModal(wizard.sheet, [&](HWND sheet) {
        testsupport::PumpMessages();
        ClickButton(sheet, kNextButton);
        HWND page = Page(sheet);
        EXPECT_TRUE(Enabled(page, IDC_DEFRAGMENT_LINK));
        // The script is queued before the click because the advice dialog runs modally inside the
        // click's handling. Its OK takes the advice, and the wizard then ends by itself, so the
        // lambda never presses Finish.
        OnNextDialog([](HWND advice) { Click(advice, IDOK); });
        // STN_CLICKED is sent straight to the page, skipping the link's own mouse handling. The
        // hyperlink test below covers the real click.
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_DEFRAGMENT_LINK, STN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_DEFRAGMENT_LINK)));
    });
    EXPECT_EQ(ID_WIZFINISH, result);
    EXPECT_EQ(1, wizard.page2.m_nDefragRequested);
}

namespace {

// Each line's item data holds its disk number, as the {2, 3, 1} expectation below relies on. Count
// is asked again on every pass.
std::vector<int> DiskNumbers(HWND page, int id)
{
    std::vector<int> numbers;
    for (int line = 0; line < Count(page, id); ++line)
        numbers.push_back(static_cast<int>(SendDlgItemMessageW(page, id, LB_GETITEMDATA, line, 0)));
    return numbers;
}

} // namespace

TEST_F(CreateVolumeWizardTest, RemoveGivesBackTheDiskOfTheChosenLine)
{
    // Disk numbers that are not the lines' positions, added out of their order.
    VolumeWizard wizard(IDS_NEW_SPANNED_VOLUME);
    // The available list starts in the order 3, 1, 2, and each disk's free space is its number in
    // GiB.
    wizard.sheet.SetDiskList({Disk(3, 3 * kGiB), Disk(1, kGiB), Disk(2, 2 * kGiB)});
    RunModal(wizard.sheet, [&](HWND sheet) {
        testsupport::PumpMessages();
        ClickButton(sheet, kNextButton);
        HWND page = Page(sheet);
        testsupport::ChooseListEntry(page, IDC_AVAILABLE_DISKS, 2);
        ClickButton(page, IDC_ADD);
        testsupport::ChooseListEntry(page, IDC_AVAILABLE_DISKS, 0);
        ClickButton(page, IDC_ADD);
        ClickButton(page, IDC_ADD);
        ASSERT_EQ((std::vector<int>{2, 3, 1}), DiskNumbers(page, IDC_SELECTED_DISKS));

        // Each line goes back with its own disk and free space, wherever it stands.
        struct Step
        {
            int line;
            int removed;
            std::vector<int> members;
        };
        const Step steps[] = {{1, 3, {2, 1}}, {1, 1, {2}}, {0, 2, {}}};
        for (const Step& step : steps) {
            testsupport::ChooseListEntry(page, IDC_SELECTED_DISKS, step.line);
            ClickButton(page, IDC_REMOVE_DISK);
            EXPECT_EQ(step.members, DiskNumbers(page, IDC_SELECTED_DISKS)) << step.removed;
            const std::vector<int> available = DiskNumbers(page, IDC_AVAILABLE_DISKS);
            ASSERT_FALSE(available.empty());
            EXPECT_EQ(step.removed, available.back());
            const std::wstring line = ListTexts(page, IDC_AVAILABLE_DISKS).back();
            // The returned line must carry that disk's own free space, removed * kGiB, not the
            // space of whichever disk held the position before.
            EXPECT_EQ(std::wstring(CCreateVolumePage2::DiskLine(step.removed, step.removed * kGiB)), line);
        }
        ClickButton(sheet, IDCANCEL);
    });
}

TEST_F(CreateVolumeWizardTest, DiskPageDefragLinkIsAHyperlinkThatLeavesTheClickToThePage)
{
    // Declared first, so the counting shell is installed for the whole run. Any shell open the
    // link made on its own would show in opens.
    CountingShell shell;
    VolumeWizard wizard(IDS_NEW_SPANNED_VOLUME);
    wizard.sheet.SetDiskList({Disk(1, kGiB)});
    wizard.page2.m_nLinkEnabled = 1;
    bool adviceShown = false;
    const INT_PTR result = RunModal(wizard.sheet, [&](HWND sheet) {
        testsupport::PumpMessages();
        ClickButton(sheet, kNextButton);
        HWND page = Page(sheet);
        CTKHyperLink* link
            = dynamic_cast<CTKHyperLink*>(CWnd::FromHandlePermanent(GetDlgItem(page, IDC_DEFRAGMENT_LINK)));
        ASSERT_NE(nullptr, link);
        EXPECT_TRUE(link->IsWindowEnabled());
        LOGFONTW font = {};
        GetObjectW(reinterpret_cast<HFONT>(link->SendMessage(WM_GETFONT)), sizeof(font), &font);
        EXPECT_TRUE(font.lfUnderline);
        // Clicked on its text as the user does: the advice comes, and taking it ends the wizard.
        CPoint onText = link->TextRect().CenterPoint();
        CPoint screen = onText;
        link->ClientToScreen(&screen);
        // The link reads where the pointer is to tell a click on its text.
        testsupport::FakeCursor cursor;
        cursor.at = screen;
        OnNextDialog([&](HWND advice) {
            adviceShown = true;
            Click(advice, IDOK);
        });
        // The messages are sent directly, not posted. By the time they return, the advice has run
        // and the wizard has finished.
        link->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(onText.x, onText.y));
        link->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(onText.x, onText.y));
    });
    EXPECT_TRUE(adviceShown);
    // No shell open: the link hands the click to the page instead of opening anything itself.
    EXPECT_EQ(0, shell.opens);
    EXPECT_EQ(ID_WIZFINISH, result);
    EXPECT_EQ(1, wizard.page2.m_nDefragRequested);
}

// The disk page's defragment link is reached with Tab and followed with Enter or Space.
TEST_F(CreateVolumeWizardTest, DiskPageDefragLinkIsReachedWithTabAndFollowedWithEnterOrSpace)
{
    // Each row names a key that must follow the focused link. A fresh wizard is built per row
    // because taking the advice ends the wizard.
    struct Row {
        const char* name;
        UINT key;
    };
    const Row rows[] = {{"Enter", VK_RETURN}, {"Space", VK_SPACE}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        VolumeWizard wizard(IDS_NEW_SPANNED_VOLUME);
        wizard.sheet.SetDiskList({Disk(1, kGiB)});
        wizard.page2.m_nLinkEnabled = 1;
        bool adviceShown = false;
        const INT_PTR result = RunModal(wizard.sheet, [&](HWND sheet) {
            testsupport::PumpMessages();
            ClickButton(sheet, kNextButton);
            HWND link = GetDlgItem(Page(sheet), IDC_DEFRAGMENT_LINK);
            bool reached = false;
            // Each Tab goes through IsDialogMessageW on the sheet, as the sheet's loop would pass
            // it. The loop stops at 24 stops so that a link Tab never reaches cannot loop forever.
            for (int stop = 0; stop < 24 && !reached; ++stop) {
                // The initialiser fills hwnd, message, wParam and lParam in that order, so lParam
                // 1 is a repeat count of one.
                MSG tab = {::GetFocus(), WM_KEYDOWN, VK_TAB, 1};
                ::IsDialogMessageW(sheet, &tab);
                reached = ::GetFocus() == link;
            }
            // Cancelling lets RunModal return, so a failure here does not leave the modal loop
            // waiting.
            if (!reached) {
                ADD_FAILURE() << "Tab never reaches the link";
                ClickButton(sheet, IDCANCEL);
                return;
            }
            OnNextDialog([&](HWND advice) {
                adviceShown = true;
                Click(advice, IDOK);
            });
            // The key goes first to the dialog manager, which may turn Enter into a command. Only
            // a key it does not take is translated and dispatched to the link, as a normal message
            // loop does.
            MSG down = {link, WM_KEYDOWN, row.key, 1};
            if (!::IsDialogMessageW(sheet, &down)) {
                ::TranslateMessage(&down);
                ::DispatchMessageW(&down);
            }
        });
        EXPECT_TRUE(adviceShown);
        EXPECT_EQ(ID_WIZFINISH, result);
        EXPECT_EQ(1, wizard.page2.m_nDefragRequested);
    }
}

TEST_F(CreateVolumeWizardTest, ExtendWizardShowsTheMembersRoomAndTotalsATypedSize)
{
    // Disk 2 is free.
    VolumeSizeWizard wizard({Disk(2, 2 * kGiB)});
    std::wstring caption, summary;
    RunModal(wizard.sheet, [&](HWND hSheet) {
        testsupport::PumpMessages();
        EXPECT_EQ(Text(IDS_EXTEND_VOLUME_TITLE), GetText(Page(hSheet), IDC_TITLE));
        ClickButton(hSheet, kNextButton);
        HWND page = Page(hSheet);
        // In extend mode the page opens with the volume's own disk 1 already selected. Total 5120
        // is its share, largest 3072 is its free space, and space to use starts at the share.
        ASSERT_EQ((std::vector<int>{1}), DiskNumbers(page, IDC_SELECTED_DISKS));
        EXPECT_EQ(L"5120.00", GetText(page, IDC_TOTAL_VOLUME_SIZE));
        EXPECT_EQ(L"3072.00", GetText(page, IDC_LARGEST_AVAILABLE_SPACE));
        EXPECT_EQ(L"5120.00", GetText(page, IDC_SPACE_TO_USE));
        // Typed and left alone: the total follows once the typing pause has passed.
        SetText(page, IDC_SPACE_TO_USE, L"6144");
        // The total updates only after the typing-pause timer, so the test pumps for up to 3000
        // ms. 6144 - 5120 = 1024 MB more share leaves 3072 - 1024 = 2048 MB free.
        testsupport::PumpUntil([&] { return GetText(page, IDC_TOTAL_VOLUME_SIZE) == L"6144.00"; }, 3000);
        EXPECT_EQ(L"6144.00", GetText(page, IDC_TOTAL_VOLUME_SIZE));
        EXPECT_EQ(L"2048.00", GetText(page, IDC_LARGEST_AVAILABLE_SPACE));
        // A second disk adds its room to the volume.
        testsupport::ChooseListEntry(page, IDC_AVAILABLE_DISKS, 0);
        ClickButton(page, IDC_ADD);
        EXPECT_EQ(L"2048.00",
                  GetText(page, IDC_LARGEST_AVAILABLE_SPACE)); // the added disk, selected, offers all it has
        // 1024 MB typed for disk 2 adds to disk 1's 6144 MB, giving a total of 7168 MB.
        SetText(page, IDC_SPACE_TO_USE, L"1024");
        testsupport::PumpUntil([&] { return GetText(page, IDC_TOTAL_VOLUME_SIZE) == L"7168.00"; }, 3000);
        EXPECT_EQ(L"7168.00", GetText(page, IDC_TOTAL_VOLUME_SIZE));
        ClickButton(hSheet, kNextButton);
        // The buffer is sized for GetWindowTextW, then cut to the length it returns.
        caption.resize(256);
        caption.resize(GetWindowTextW(hSheet, &caption[0], 256));
        HWND last = Page(hSheet);
        // The first summary line and the text of every child window of the last page are gathered,
        // so that the wording checks below cover the whole page.
        summary = ListTexts(last, IDC_SUMMARY).at(0);
        for (HWND child = GetWindow(last, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t text[256] = {};
            GetWindowTextW(child, text, 256);
            summary += L"\n" + std::wstring(text);
        }
        ClickButton(hSheet, IDCANCEL);
    });
    // The extend wizard speaks of the volume it changes, not of a new one.
    EXPECT_EQ(std::wstring::npos, caption.find(L"New")) << testing::PrintToString(caption);
    EXPECT_EQ(std::wstring::npos, summary.find(L"New")) << testing::PrintToString(summary);
    EXPECT_EQ(std::wstring::npos, summary.find(L"create")) << testing::PrintToString(summary);
}

TEST_F(CreateVolumeWizardTest, TheVolumeSizeWizardsReadASizeWithAUnitInThatUnit)
{
    // The field shows MB: a bare number is MB, a number with a unit is read in its unit.
    struct Case {
        const wchar_t* typed;
        const wchar_t* total;
    } cases[] = {{L"6 GB", L"6144.00"}, {L"6000", L"6000.00"}, {L"7168 MB", L"7168.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.typed)));
        // Only the member disk of VolumeSizeWizard is present, and each case gets a new wizard so
        // that no earlier typing remains.
        VolumeSizeWizard wizard({});
        std::wstring total;
        RunModal(wizard.sheet, [&](HWND hSheet) {
            testsupport::PumpMessages();
            ClickButton(hSheet, kNextButton);
            HWND page = Page(hSheet);
            SetText(page, IDC_SPACE_TO_USE, c.typed);
            testsupport::PumpUntil([&] { return GetText(page, IDC_TOTAL_VOLUME_SIZE) == c.total; }, 3000);
            total = GetText(page, IDC_TOTAL_VOLUME_SIZE);
            ClickButton(hSheet, IDCANCEL);
        });
        EXPECT_EQ(c.total, total);
    }
}

namespace {

// A volume-size wizard in either mode over the volume's member disks (word 0 set) and others.
struct SizeWizard {
    // Mode 1 or mode 2 is chosen by extend. The same disks are given both to SetDiskList and to
    // m_candidates. With pages 1, 2 and 5 only, the disk page has index 1 and the summary index 2.
    SizeWizard(bool extend, const std::vector<_DISK_INFO_ADV>& disks) : sheet(IDS_VOLUME_WIZARD)
    {
        sheet.SetWizardMode();
        if (extend)
            sheet.SetVolumeSizeMode1();
        else
            sheet.SetVolumeSizeMode2();
        sheet.SetDiskList(disks);
        sheet.m_candidates = disks;
        sheet.AddPage(&page1);
        sheet.AddPage(&page2);
        sheet.AddPage(&page5);
    }
    CCreateVolumeSheet sheet;
    CCreateVolumePage1 page1;
    CCreateVolumePage2 page2;
    CCreateVolumePage5 page5;
};

// A member disk: share is its member size and room is its free space beyond the share.
_DISK_INFO_ADV Share(int number, LONGLONG share, LONGLONG room)
{
    _DISK_INFO_ADV disk = Disk(number, room);
    disk.llMemberSize = share;
    disk.nChosen = 1;
    return disk;
}

// The base fixture records message boxes in m_boxes.
class VolumeSizePageTest : public ScriptedDialogTest { };

// PSM_HWNDTOINDEX turns the current page's window into its index: 1 is the disk page and 2 the
// summary here.
int PageIndex(HWND sheet)
{
    return static_cast<int>(SendMessageW(sheet, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(Page(sheet)), 0));
}

} // namespace

// The size typed on the disk page is taken when the member can take it (Resize Volume makes a
// volume larger too) and refused in words naming the range when it cannot, never put back: the
// field keeps what was typed and the page stays. The figures shown typed back are taken.
TEST_F(VolumeSizePageTest, ASizeTypedIsTakenOrRefusedNamingItsRange)
{
    // Disk 1: a share of 20480 MB with 14878.06 MB free after it; disk 2: 1 GB, no room.
    const LONGLONG room = 14878 * kMiB + 63 * 1024;
    const struct {
        const char* name;
        bool extend;
        int member; // the line chosen in the members' list
        const wchar_t* typed;
        const wchar_t* total; // taken: the total after it; null: refused
        UINT refusal;
    } cases[] = {
        {"Resize, larger", false, 0, L"30000", L"31024.00", 0},
        {"Resize, all it may take", false, 0, L"35358.06", L"36382.06", 0},
        {"Resize, past the room", false, 0, L"40000", nullptr, IDS_VOLUME_SHARE_RANGE},
        {"Extend, the room typed as the space used", true, 0, L"14878.06", nullptr, IDS_VOLUME_SHARE_RANGE},
        {"Resize, a share that cannot change", false, 1, L"2000", nullptr, IDS_VOLUME_SHARE_FIXED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves every case, so the recorded boxes are cleared before each one.
        m_boxes.Clear();
        SizeWizard wizard(c.extend, {Share(1, 20480 * kMiB, room), Share(2, kGiB, 0)});
        std::wstring total, field;
        int index = -1;
        RunModal(wizard.sheet, [&](HWND hSheet) {
            testsupport::PumpMessages();
            ClickButton(hSheet, kNextButton);
            HWND page = Page(hSheet);
            testsupport::ChooseListEntry(page, IDC_SELECTED_DISKS, c.member);
            SetText(page, IDC_SPACE_TO_USE, c.typed);
            // Only taken sizes are waited on. Refused ones press Next at once, and that press must
            // show the refusal.
            if (c.total)
                testsupport::PumpUntil([&] { return GetText(page, IDC_TOTAL_VOLUME_SIZE) == c.total; }, 3000);
            ClickButton(hSheet, kNextButton);
            index = PageIndex(hSheet);
            total = GetText(page, IDC_TOTAL_VOLUME_SIZE);
            field = GetText(page, IDC_SPACE_TO_USE);
            ClickButton(hSheet, IDCANCEL);
        });
        if (c.total) {
            EXPECT_EQ(c.total, total);
            EXPECT_EQ(2, index);
            EXPECT_EQ(0u, m_boxes.Count()) << testing::PrintToString(m_boxes.Texts());
            continue;
        }
        // A refused size leaves the total at 20480 + 1024 = 21504 MB, exactly one box with the
        // hand icon, and the typed text in the field.
        EXPECT_EQ(1, index); // still on the disk page
        EXPECT_EQ(L"21504.00", total);
        EXPECT_EQ(c.typed, field);
        ASSERT_EQ(1u, m_boxes.Count());
        EXPECT_EQ(static_cast<UINT>(MB_ICONHAND), m_boxes.Types()[0] & MB_ICONMASK);
        CString expected;
        // Every range refusal names disk 1 and the range 20480.00 to 35358.06, in either mode. The
        // fixed refusal names disk 2 and its 1024.00 MB.
        if (c.refusal == IDS_VOLUME_SHARE_RANGE)
            expected.Format(MAKECSTRRESOURCE(IDS_VOLUME_SHARE_RANGE), 1, L"20480.00", L"35358.06");
        else
            expected.Format(MAKECSTRRESOURCE(IDS_VOLUME_SHARE_FIXED), 2, L"1024.00");
        EXPECT_EQ(std::wstring(expected), m_boxes.Texts()[0]);
    }
}

// In the volume-size wizards the two sizes say what they hold (the volume's space on the disk,
// the free space left there), and the total follows the arrows as it follows a typed size.
TEST_F(VolumeSizePageTest, TheSizesSayWhatTheyHoldAndTheTotalFollowsTheArrows)
{
    // Extend mode with a single member disk: a 5 GiB share and 3 GiB free after it.
    SizeWizard wizard(true, {Share(1, 5 * kGiB, 3 * kGiB)});
    std::wstring shareLabel, roomLabel, total, afterKey, afterArrow;
    RunModal(wizard.sheet, [&](HWND hSheet) {
        testsupport::PumpMessages();
        ClickButton(hSheet, kNextButton);
        HWND page = Page(hSheet);
        shareLabel = GetText(page, IDC_VOLUME_SHARE_LABEL);
        roomLabel = GetText(page, IDC_VOLUME_ROOM_LABEL);
        // The Up key in the field, as the arrows' own keys.
        HWND edit = GetDlgItem(page, IDC_SPACE_TO_USE);
        SetFocus(edit);
        // The key is posted to the focused edit. The test then pumps until the total leaves
        // 5120.00, which the Up key should make 5121.00, one MB more.
        testsupport::PostKey(edit, VK_UP);
        testsupport::PumpUntil([&] { return GetText(page, IDC_TOTAL_VOLUME_SIZE) != L"5120.00"; }, 3000);
        afterKey = GetText(page, IDC_TOTAL_VOLUME_SIZE);
        // A click on the upper arrow.
        HWND spin = GetDlgItem(page, IDC_SPACE_TO_USE_SPIN);
        RECT r{};
        GetClientRect(spin, &r);
        // A quarter of the height is in the upper half of the spin control, on its up arrow, so
        // the total should move one more MB, to 5122.00.
        testsupport::PostClick(spin, POINT{(r.right - r.left) / 2, (r.bottom - r.top) / 4});
        testsupport::PumpUntil([&] { return GetText(page, IDC_TOTAL_VOLUME_SIZE) != afterKey; }, 3000);
        afterArrow = GetText(page, IDC_TOTAL_VOLUME_SIZE);
        ClickButton(hSheet, IDCANCEL);
    });
    EXPECT_EQ(Text(IDS_VOLUME_SHARE_LABEL), shareLabel);
    EXPECT_EQ(Text(IDS_VOLUME_ROOM_LABEL), roomLabel);
    EXPECT_EQ(L"5121.00", afterKey);
    EXPECT_EQ(L"5122.00", afterArrow);
}

// After the defragmentation asked for from the disk page the wizard opens again on that page
// with the sizes chosen before it; the link hands them over when it ends the wizard.
TEST_F(VolumeSizePageTest, TheWizardKeepsTheSizesChosenAcrossTheDefragmentation)
{
    const std::vector<_DISK_INFO_ADV> disks = {Share(1, 5 * kGiB, 3 * kGiB), Disk(2, 2 * kGiB)};
    std::vector<_DISK_INFO_ADV> handed;
    {
        // The first wizard lives in its own block, so it is destroyed before the second wizard is
        // built over the same disks.
        SizeWizard wizard(false, disks);
        wizard.page2.m_nLinkEnabled = 1;
        const INT_PTR result = RunModal(wizard.sheet, [&](HWND hSheet) {
            testsupport::PumpMessages();
            ClickButton(hSheet, kNextButton);
            HWND page = Page(hSheet);
            SetText(page, IDC_SPACE_TO_USE, L"6000");
            // The link is clicked right after typing, with no wait for the timer. The 6000 MB must
            // still reach the members the sheet hands over.
            OnNextDialog([](HWND advice) { Click(advice, IDOK); });
            SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_DEFRAGMENT_LINK, STN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_DEFRAGMENT_LINK)));
        });
        EXPECT_EQ(ID_WIZFINISH, result);
        EXPECT_EQ(1, wizard.page2.m_nDefragRequested);
        handed = wizard.sheet.GetMemberDisks();
    }
    // Only disk 1 is a member; disk 2 was never added.
    ASSERT_EQ(1u, handed.size());
    EXPECT_EQ(6000 * kMiB, handed[0].llMemberSize);

    SizeWizard again(false, disks);
    // The handed members replace the chosen list, and SetActivePage makes the sheet open on the
    // disk page. Index 1 and a total of 6000.00 show that the sizes came back.
    again.sheet.m_chosen = handed;
    again.sheet.SetActivePage(&again.page2);
    int index = -1;
    std::wstring total;
    RunModal(again.sheet, [&](HWND hSheet) {
        testsupport::PumpMessages();
        index = PageIndex(hSheet);
        total = GetText(Page(hSheet), IDC_TOTAL_VOLUME_SIZE);
        ClickButton(hSheet, IDCANCEL);
    });
    EXPECT_EQ(1, index);
    EXPECT_EQ(L"6000.00", total);
}
