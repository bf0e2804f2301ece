// The format, resize and mirror dialogs, run modally and driven by scripts.
#include "CDialogSkin.h"
#include "CFormatChoices.h"
#include "CFormatDlg.h"
#include "CMirrorDlg.h"
#include "CResizeDlg.h"
#include "CountingShell.h"
#include "ResourceLoader.h"
#include "CTKHyperLink.h"
#include "FakeCursor.h"
#include "CTKPColorManager.h"
#include "DialogsTestSupport.h"
#include "MessageBoxRecorder.h"
#include "MessageBoxes.h"
#include "ModalDriver.h"
#include "ResourceLoader.h"
#include "ScriptedDialogTest.h"
#include "SystemHelpers.h"
#include "WindowProbe.h"
#include "QuonrsIds.h"
#include "InputMessages.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dialogtests;

namespace {

const LONGLONG kMiB = 1048576;
const LONGLONG kGiB = 1024 * kMiB;

class DialogTest : public ScriptedDialogTest { };

int Selected(HWND dialog, int id)
{
    return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
}

void Spin(HWND dialog, int id, int delta)
{
    NMUPDOWN change{};
    change.hdr.hwndFrom = GetDlgItem(dialog, id);
    change.hdr.idFrom = static_cast<UINT_PTR>(id);
    change.hdr.code = UDN_DELTAPOS;
    change.iDelta = delta;
    SendMessageW(dialog, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&change));
}

} // namespace

TEST_F(DialogTest, FormatOffersTheFileSystemsAndClusterSizesThatFit)
{
    const LONGLONG size = 2 * kGiB;
    CFormatDlg dialog;
    dialog.m_strLabel = L"DATA";
    dialog.m_llPartitionSize = size;
    CString chosenCluster;
    const INT_PTR result = RunModal(dialog, [&](HWND hWnd) {
        EXPECT_EQ(L"DATA", GetText(hWnd, IDC_FORMAT_VOLUME_LABEL));
        EXPECT_EQ((std::vector<std::wstring>{Text(IDS_NTFS), Text(IDS_FAT32),
                                             Text(IDS_FAT)}), ComboTexts(hWnd, IDC_FORMAT_FILE_SYSTEM));
        EXPECT_EQ(0, Selected(hWnd, IDC_FORMAT_FILE_SYSTEM));
        const CFormatChoices::ClusterList ntfs = CFormatChoices::ClusterSizes(CFormatChoices::kNtfs, size);
        EXPECT_EQ(Plain(ntfs.texts), ComboTexts(hWnd, IDC_FORMAT_CLUSTER_SIZE));
        EXPECT_EQ(ntfs.Selection(), Selected(hWnd, IDC_FORMAT_CLUSTER_SIZE));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hWnd, IDC_FORMAT_COMPRESS)));
        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(hWnd, IDC_FORMAT_QUICK));

        // FAT32: no compression, its own cluster sizes.
        testsupport::ChooseListEntry(hWnd, IDC_FORMAT_FILE_SYSTEM, CFormatChoices::kFat32);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hWnd, IDC_FORMAT_COMPRESS)));
        const CFormatChoices::ClusterList fat32 = CFormatChoices::ClusterSizes(CFormatChoices::kFat32, size);
        EXPECT_EQ(Plain(fat32.texts), ComboTexts(hWnd, IDC_FORMAT_CLUSTER_SIZE));
        EXPECT_EQ(fat32.Selection(), Selected(hWnd, IDC_FORMAT_CLUSTER_SIZE));
        testsupport::ChooseListEntry(hWnd, IDC_FORMAT_FILE_SYSTEM, CFormatChoices::kNtfs);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hWnd, IDC_FORMAT_COMPRESS)));
        testsupport::ChooseListEntry(hWnd, IDC_FORMAT_FILE_SYSTEM, CFormatChoices::kFat32);

        // The last cluster size and a new label.
        const int last = static_cast<int>(fat32.texts.size()) - 1;
        testsupport::ChooseListEntry(hWnd, IDC_FORMAT_CLUSTER_SIZE, last);
        chosenCluster = fat32.texts[last];
        SetText(hWnd, IDC_FORMAT_VOLUME_LABEL, L"BACKUP");
        CheckDlgButton(hWnd, IDC_FORMAT_QUICK, BST_UNCHECKED);
        Click(hWnd, IDOK);
    });
    ASSERT_EQ(IDOK, result);
    EXPECT_EQ(CString(L"BACKUP"), dialog.m_strLabel);
    EXPECT_EQ(CString(Text(IDS_FAT32).c_str()), dialog.m_strFileSystem);
    EXPECT_EQ(chosenCluster, dialog.m_strClusterText);
    EXPECT_EQ(CFormatChoices::ClusterSizeFromText(chosenCluster, -1), dialog.m_nClusterSize);
    EXPECT_NE(512, dialog.m_nClusterSize);
    EXPECT_EQ(0, dialog.m_nQuickFormat);
    EXPECT_EQ(0, dialog.m_nCompress);
    EXPECT_EQ(1, dialog.m_nThirdOption);
}

TEST_F(DialogTest, FormatOfALargePartitionOffersNtfsOnly)
{
    CFormatDlg dialog;
    dialog.m_llPartitionSize = 0x840000000LL;
    const INT_PTR result = RunModal(dialog, [&](HWND hWnd) {
        EXPECT_EQ((std::vector<std::wstring>{Text(IDS_NTFS)}), ComboTexts(hWnd, IDC_FORMAT_FILE_SYSTEM));
        Click(hWnd, IDOK);
    });
    ASSERT_EQ(IDOK, result);
    EXPECT_EQ(CString(Text(IDS_NTFS).c_str()), dialog.m_strFileSystem);
    const CFormatChoices::ClusterList ntfs = CFormatChoices::ClusterSizes(CFormatChoices::kNtfs, 0x840000000LL);
    EXPECT_EQ(CFormatChoices::ClusterSizeFromText(ntfs.defaultText, 512), dialog.m_nClusterSize);
}

// On 4096-byte sectors a 200 MiB volume takes no FAT32 cluster of a sector or more: FAT32 is
// not offered, and FAT, second in the list, gets FAT's cluster sizes and is what the OK gives.
TEST_F(DialogTest, FormatOffersNoFileSystemWithoutAClusterOfTheSector)
{
    const LONGLONG size = 200 * kMiB;
    CFormatDlg dialog;
    dialog.m_llPartitionSize = size;
    dialog.m_nSectorSize = 4096;
    const INT_PTR result = RunModal(dialog, [&](HWND hWnd) {
        EXPECT_EQ((std::vector<std::wstring>{Text(IDS_NTFS), Text(IDS_FAT)}), ComboTexts(hWnd, IDC_FORMAT_FILE_SYSTEM));
        testsupport::ChooseListEntry(hWnd, IDC_FORMAT_FILE_SYSTEM, 1);
        const CFormatChoices::ClusterList fat = CFormatChoices::ClusterSizes(CFormatChoices::kFat16, size, 4096);
        ASSERT_FALSE(fat.texts.empty());
        EXPECT_EQ(Plain(fat.texts), ComboTexts(hWnd, IDC_FORMAT_CLUSTER_SIZE));
        Click(hWnd, IDOK);
    });
    ASSERT_EQ(IDOK, result);
    EXPECT_EQ(CString(Text(IDS_FAT).c_str()), dialog.m_strFileSystem);
    EXPECT_GE(dialog.m_nClusterSize, 4096);
}

TEST_F(DialogTest, FormatTakesTheOnlyValidClusterSize)
{
    // Just under 4 GiB FAT16 accepts 64 KiB clusters only.
    const LONGLONG size = 0xFFE00000LL;
    const CFormatChoices::ClusterList fat16 = CFormatChoices::ClusterSizes(CFormatChoices::kFat16, size);
    ASSERT_EQ(1u, fat16.texts.size());
    CFormatDlg dialog;
    dialog.m_llPartitionSize = size;
    const INT_PTR result = RunModal(dialog, [&](HWND hWnd) {
        testsupport::ChooseListEntry(hWnd, IDC_FORMAT_FILE_SYSTEM, CFormatChoices::kFat16);
        EXPECT_EQ(1, static_cast<int>(SendDlgItemMessageW(hWnd, IDC_FORMAT_CLUSTER_SIZE, CB_GETCOUNT, 0, 0)));
        Click(hWnd, IDOK);
    });
    ASSERT_EQ(IDOK, result);
    EXPECT_EQ(CString(Text(IDS_FAT).c_str()), dialog.m_strFileSystem);
    EXPECT_EQ(65536, dialog.m_nClusterSize);
}

TEST_F(DialogTest, FormatPaintsTheStretchedBackgroundAndItsFrame)
{
    CFormatDlg dialog;
    dialog.m_llPartitionSize = kGiB;
    RunModal(dialog, [&](HWND hWnd) {
        testsupport::WindowProbe probe(hWnd);
        const SIZE bitmap = BitmapSize(m_resources.Module(), IDB_DIALOG_BACK);
        ASSERT_GT(probe.Width(), bitmap.cx);
        // The middle of the block that bitmap pixel (20, 30) is stretched to.
        const int x = (20 * probe.Width() + probe.Width() / 2) / bitmap.cx;
        const int y = (30 * probe.Height() + probe.Height() / 2) / bitmap.cy;
        EXPECT_EQ(BitmapPixel(m_resources.Module(), 292, 20, 30), probe.Pixel(x, y));
        COLORREF topLeft = 0;
        COLORREF bottomRight = 0;
        CDialogSkin::GetFrameColors(0, topLeft, bottomRight);
        EXPECT_EQ(topLeft, probe.Pixel(0, probe.Height() / 2));
        EXPECT_EQ(bottomRight, probe.Pixel(probe.Width() - 1, probe.Height() / 2));
        Click(hWnd, IDCANCEL);
    });
}

TEST_F(DialogTest, ResizeShowsItsLimitsAndSpinsWithinThem)
{
    CResizeDlg dialog;
    dialog.SetLimits(2 * kGiB, 3 * kGiB, 90 * kGiB, 100 * kGiB, 10 * kGiB, 1 * kGiB, 100 * kGiB);
    const LONGLONG step = dialog.m_state.m_step;
    const INT_PTR result = RunModal(dialog, [&](HWND hWnd) {
        EXPECT_EQ(std::wstring(FormatSizeText(1 * kGiB)), GetText(hWnd, IDC_RESIZE_SMALLEST_SIZE));
        EXPECT_EQ(std::wstring(FormatSizeText(15 * kGiB)), GetText(hWnd, IDC_RESIZE_LARGEST_SIZE));
        EXPECT_EQ(std::wstring(FormatSizeText(10 * kGiB)), GetText(hWnd, IDC_RESIZE_NEW_SIZE));
        EXPECT_EQ(std::wstring(FormatSizeText(10 * kGiB)), GetText(hWnd, IDC_RESIZE_START));
        EXPECT_EQ(Text(IDS_RESIZE_DESCRIPTION), GetText(hWnd, IDC_DESCRIPTION));
        Spin(hWnd, IDC_SIZE_SPIN, -1);
        EXPECT_EQ(10 * kGiB + step, dialog.m_state.m_size);
        EXPECT_EQ(std::wstring(FormatSizeText(10 * kGiB + step)), GetText(hWnd, IDC_RESIZE_NEW_SIZE));
        Spin(hWnd, IDC_RESIZE_START_SPIN, 100);
        EXPECT_EQ(8 * kGiB, dialog.m_state.m_start);
        EXPECT_EQ(std::wstring(FormatSizeText(8 * kGiB)), GetText(hWnd, IDC_RESIZE_START));
        // Restore the exact values the texts cannot carry, then confirm.
        dialog.m_state.m_size = 10 * kGiB;
        Click(hWnd, IDOK);
    });
    ASSERT_EQ(IDOK, result);
    EXPECT_EQ(8 * kGiB, dialog.m_state.m_start);
    EXPECT_EQ(10 * kGiB, dialog.m_state.m_size);
    EXPECT_EQ(0, dialog.m_nDefragRequested);
    EXPECT_TRUE(m_boxes.Types().empty());
}

// The start field holds the partition's start (from the disk's start, a logical drive's too),
// not the free space before it: a partition right behind
// another one shows its start there, and its label says so.
TEST_F(DialogTest, ResizeLabelsTheStartFieldAsTheStartPosition)
{
    CResizeDlg dialog;
    const LONGLONG start = 122981 * kMiB;   // right behind a 120 GB partition: nothing free before
    dialog.SetLimits(0, 0, 0, start, 150 * kGiB, kGiB, 2048 * kGiB);
    std::wstring label;
    ASSERT_EQ(IDCANCEL, RunModal(dialog, [&](HWND hWnd) {
        EXPECT_EQ(std::wstring(FormatSizeText(start)), GetText(hWnd, IDC_RESIZE_START));
        wchar_t text[64] = {};
        ::GetWindowTextW(::GetWindow(::GetDlgItem(hWnd, IDC_RESIZE_START), GW_HWNDPREV), text, 64);
        label = text;
        Click(hWnd, IDCANCEL);
    }));
    EXPECT_EQ(std::wstring::npos, label.find(L"ree space")) << testing::PrintToString(label);
    EXPECT_NE(std::wstring::npos, label.find(L"Start")) << testing::PrintToString(label);
    EXPECT_EQ(start, dialog.m_state.m_lowestStart);
}

TEST_F(DialogTest, ResizeKeepsAnUntouchedOddSizeExactly)
{
    // The texts are rounded; showing them must not turn into a resize by a few bytes.
    CResizeDlg dialog;
    dialog.SetLimits(kGiB, kGiB, 0, 5 * kGiB + 4096, 7 * kGiB + 123456789, kGiB, 100 * kGiB);
    ASSERT_EQ(IDOK, RunModal(dialog, [](HWND hWnd) { Click(hWnd, IDOK); }));
    EXPECT_EQ(7 * kGiB + 123456789, dialog.m_state.m_size);
    EXPECT_EQ(5 * kGiB + 4096, dialog.m_state.m_start);
}

// The largest, the smallest and the present size, typed back exactly as shown (with their unit
// or as the bare figure), are the exact values they were rounded from: the largest typed back
// leaves no sliver of the room free, the present size typed back changes nothing.
TEST_F(DialogTest, ResizeTakesTheLimitsAndTheSizeShownTypedBackAsTheirExactValues)
{
    // A partition of about 10.49 GB with its largest just above 10.72 GB, its smallest just above
    // 4.20 GB: none of them a whole hundredth of a GB.
    const LONGLONG start = kMiB, size = 10 * kGiB + 500 * kMiB + 4096, after = 241 * kMiB + 666 * 1024;
    const LONGLONG smallest = 4 * kGiB + 205 * kMiB + 512;
    const struct {
        const char* name;
        int field; // the text typed back
        bool bare; // without its unit
        LONGLONG expected;
    } cases[] = {
        {"the largest", IDC_RESIZE_LARGEST_SIZE, false, size + after},
        {"the largest, bare", IDC_RESIZE_LARGEST_SIZE, true, size + after},
        {"the smallest", IDC_RESIZE_SMALLEST_SIZE, false, smallest},
        {"the present size", IDC_RESIZE_NEW_SIZE, false, size},
        {"the present size, bare", IDC_RESIZE_NEW_SIZE, true, size},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.Clear();
        CResizeDlg dialog;
        dialog.SetLimits(0, after, 0, start, size, smallest, 100 * kGiB);
        std::wstring typed;
        const INT_PTR result = RunModal(dialog, [&](HWND hWnd) {
            typed = GetText(hWnd, c.field);
            if (c.bare)
                typed = typed.substr(0, typed.find(L' '));
            SetText(hWnd, IDC_RESIZE_NEW_SIZE, L"1");
            SetText(hWnd, IDC_RESIZE_NEW_SIZE, typed.c_str());
            Click(hWnd, IDOK);
        });
        EXPECT_EQ(IDOK, result) << testing::PrintToString(typed);
        EXPECT_EQ(0u, m_boxes.Count()) << testing::PrintToString(m_boxes.Texts());
        EXPECT_EQ(c.expected, dialog.m_state.m_size) << testing::PrintToString(typed);
        EXPECT_EQ(0, dialog.m_state.m_start - start);
    }
}

// A size above the maximum is refused with a box that names the range; the field keeps what
// was typed, so the next OK takes nothing the user did not type.
TEST_F(DialogTest, ResizeRefusesASizeAboveTheMaximumNamingTheRangeAndKeepsWhatWasTyped)
{
    CResizeDlg dialog;
    dialog.SetLimits(2 * kGiB, 3 * kGiB, 90 * kGiB, 100 * kGiB, 10 * kGiB, 1 * kGiB, 100 * kGiB);
    bool stayedOpen = false;
    const INT_PTR result = RunModal(dialog, [&](HWND hWnd) {
        SetText(hWnd, IDC_RESIZE_NEW_SIZE, FormatSizeText(40 * kGiB));
        EXPECT_EQ(40 * kGiB, dialog.m_state.m_size);
        Click(hWnd, IDOK);
        stayedOpen = IsWindowVisible(hWnd) != FALSE;
        ASSERT_EQ(1u, m_boxes.Count());
        EXPECT_EQ(static_cast<UINT>(MB_ICONHAND), m_boxes.Types()[0] & MB_ICONMASK);
        CString range;
        range.Format(MAKECSTRRESOURCE(IDS_PARTITION_SIZE_RANGE), static_cast<LPCWSTR>(FormatSizeText(kGiB)),
                     static_cast<LPCWSTR>(FormatSizeText(15 * kGiB)));
        EXPECT_EQ(std::wstring(range), m_boxes.Texts()[0]);
        EXPECT_EQ(40 * kGiB, dialog.m_state.m_size);
        EXPECT_EQ(std::wstring(FormatSizeText(40 * kGiB)), GetText(hWnd, IDC_RESIZE_NEW_SIZE));
        SetText(hWnd, IDC_RESIZE_NEW_SIZE, FormatSizeText(12 * kGiB));
        Click(hWnd, IDOK);
    });
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(IDOK, result);
    EXPECT_EQ(1u, m_boxes.Count());
    EXPECT_TRUE(dialog.m_state.IsValid());
}

// A start typed past the room is refused with the start's range: the size's range at such a
// start would be empty (and its upper end read as some exabytes).
TEST_F(DialogTest, ResizeRefusesAStartPastTheRoomNamingTheStartsRange)
{
    const struct {
        const char* name;
        LONGLONG start, size; // typed (relative to the region's base)
        LONGLONG low, high; // the start's range the box names
    } cases[] = {
        {"past the end of the room", 30 * kGiB, 10 * kGiB, 8 * kGiB, 13 * kGiB},
        {"leaving less than the smallest size", 22 * kGiB + kGiB / 2, 10 * kGiB, 8 * kGiB, 13 * kGiB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.Clear();
        CResizeDlg dialog;
        // Room from 8 GB to 23 GB, the partition at 10 GB, 1 GB to 100 GB.
        dialog.SetLimits(2 * kGiB, 3 * kGiB, 90 * kGiB, 100 * kGiB, 10 * kGiB, 1 * kGiB, 100 * kGiB);
        RunModal(dialog, [&](HWND hWnd) {
            SetText(hWnd, IDC_RESIZE_START, FormatSizeText(c.start));
            SetText(hWnd, IDC_RESIZE_NEW_SIZE, FormatSizeText(c.size));
            Click(hWnd, IDOK);
            Click(hWnd, IDCANCEL);
        });
        ASSERT_EQ(1u, m_boxes.Count());
        CString range;
        range.Format(MAKECSTRRESOURCE(IDS_RESIZE_START_RANGE), static_cast<LPCWSTR>(FormatSizeText(c.low)),
                     static_cast<LPCWSTR>(FormatSizeText(c.high)));
        EXPECT_EQ(std::wstring(range), m_boxes.Texts()[0]);
    }
}

// A size above the largest is refused as a size, whatever start was typed with it: the start's
// range for it would be empty.
TEST_F(DialogTest, ResizeRefusesASizeAboveTheLargestAsASizeWhateverTheStart)
{
    CResizeDlg dialog;
    dialog.SetLimits(2 * kGiB, 3 * kGiB, 90 * kGiB, 100 * kGiB, 10 * kGiB, 1 * kGiB, 100 * kGiB);
    RunModal(dialog, [&](HWND hWnd) {
        SetText(hWnd, IDC_RESIZE_START, FormatSizeText(40 * kGiB));
        SetText(hWnd, IDC_RESIZE_NEW_SIZE, FormatSizeText(40 * kGiB));
        Click(hWnd, IDOK);
        Click(hWnd, IDCANCEL);
    });
    ASSERT_EQ(1u, m_boxes.Count());
    CString range;
    range.Format(MAKECSTRRESOURCE(IDS_PARTITION_SIZE_RANGE), static_cast<LPCWSTR>(FormatSizeText(kGiB)),
                 static_cast<LPCWSTR>(FormatSizeText(15 * kGiB)));
    EXPECT_EQ(std::wstring(range), m_boxes.Texts()[0]);
}

namespace {

// A logical drive of a disk partitioned on cylinders: its extended partition starts on a
// cylinder (off every MiB boundary), the drive 63 sectors into its slot after 400 free cylinders,
// 1500 free cylinders after it.
const LONGLONG kCylinder = 255 * 63 * 512;
const LONGLONG kExtendedStart = 1305 * kCylinder;
const LONGLONG kFreeBefore = 400 * kCylinder;
const LONGLONG kDriveStart = kExtendedStart + kFreeBefore + 63 * 512;
const LONGLONG kDriveSize = 2000 * kCylinder - 63 * 512;
const LONGLONG kFreeAfter = 1500 * kCylinder;
const LONGLONG kRoomEnd = 3900 * kCylinder; // relative to the extended partition

// The MiB boundaries of the disk as the dialog's relative starts.
LONGLONG FirstBoundaryAtOrAfter(LONGLONG relative)
{
    return (kExtendedStart + relative + kMiB - 1) / kMiB * kMiB - kExtendedStart;
}
LONGLONG LastBoundaryAtOrBefore(LONGLONG relative)
{
    return (kExtendedStart + relative) / kMiB * kMiB - kExtendedStart;
}

void SetCylinderLimits(CResizeDlg& dialog)
{
    dialog.SetLimits(kFreeBefore, kFreeAfter, kExtendedStart, kDriveStart, kDriveSize, 4 * kGiB + 205 * kMiB,
                     1024 * kGiB);
}

} // namespace

// On a disk partitioned on cylinders the largest size shown is the one the engine makes: the
// drive moved to the first MiB boundary of its room. Typed without moving the start, it is
// refused naming the move and the starts that make room for it; either bound typed back is taken.
TEST_F(DialogTest, ResizeOnCylindersNamesTheMoveAndTakesTheBoundsTypedBack)
{
    const LONGLONG first = FirstBoundaryAtOrAfter(63 * 512);
    const LONGLONG largest = kRoomEnd - first;
    const LONGLONG here = kRoomEnd - (kDriveStart - kExtendedStart);
    const struct {
        const char* name;
        bool typeLargest; // else a size in whole MiB, 3 MiB less than the largest
        LONGLONG start; // typed; -1: left as it is
        UINT refusal;
    } cases[] = {
        {"the largest size shown, the start left", true, -1, IDS_RESIZE_MOVE_FOR_SIZE},
        {"a smaller size, a start past the last boundary that holds it", false, first + 5 * kMiB,
         IDS_RESIZE_START_RANGE},
    };
    for (const auto& c : cases) {
        for (const bool lowBound : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (lowBound ? ", low bound" : ", high bound"));
            m_boxes.Clear();
            CResizeDlg dialog;
            SetCylinderLimits(dialog);
            LONGLONG size = 0;
            std::wstring bound;
            const INT_PTR result = RunModal(dialog, [&](HWND hWnd) {
                const std::wstring shown = GetText(hWnd, IDC_RESIZE_LARGEST_SIZE);
                EXPECT_GE(largest, ParseSizeText(shown.c_str())) << testing::PrintToString(shown);
                EXPECT_LT(largest - kGiB / 100, ParseSizeText(shown.c_str())) << testing::PrintToString(shown);
                if (c.typeLargest)
                    SetText(hWnd, IDC_RESIZE_NEW_SIZE, shown.c_str());
                else
                    SetText(hWnd, IDC_RESIZE_NEW_SIZE, (std::to_wstring(largest / kMiB - 3) + L" MB").c_str());
                size = dialog.m_state.m_size;
                // The largest typed back is the largest itself.
                if (c.typeLargest)
                    EXPECT_EQ(largest, size);
                if (c.start >= 0)
                    SetText(hWnd, IDC_RESIZE_START, FormatSizeText(c.start));
                Click(hWnd, IDOK);
                ASSERT_EQ(1u, m_boxes.Count());
                // The box names the starts from the first boundary of the room to the last one
                // that leaves room for the size, told apart; the one start when they are one.
                CString low, high;
                const LONGLONG last = LastBoundaryAtOrBefore(kRoomEnd - size);
                FormatSizeRange(first, last, &low, &high);
                EXPECT_EQ(first == last, low == high);
                CString expected;
                if (first == last && c.refusal == IDS_RESIZE_MOVE_FOR_SIZE)
                    expected.Format(MAKECSTRRESOURCE(IDS_RESIZE_MOVE_TO_START),
                                    static_cast<LPCWSTR>(FormatSizeText(size)), static_cast<LPCWSTR>(low),
                                    static_cast<LPCWSTR>(FormatSizeWithin(here, 0, here)));
                else if (c.refusal == IDS_RESIZE_MOVE_FOR_SIZE)
                    expected.Format(MAKECSTRRESOURCE(IDS_RESIZE_MOVE_FOR_SIZE),
                                    static_cast<LPCWSTR>(FormatSizeText(size)), static_cast<LPCWSTR>(low),
                                    static_cast<LPCWSTR>(high), static_cast<LPCWSTR>(FormatSizeWithin(here, 0, here)));
                else
                    expected.Format(MAKECSTRRESOURCE(IDS_RESIZE_START_RANGE), static_cast<LPCWSTR>(low),
                                    static_cast<LPCWSTR>(high));
                EXPECT_EQ(std::wstring(expected), m_boxes.Texts()[0]);
                bound = static_cast<LPCWSTR>(lowBound ? low : high);
                SetText(hWnd, IDC_RESIZE_START, bound.c_str());
                Click(hWnd, IDOK);
            });
            EXPECT_EQ(IDOK, result);
            EXPECT_EQ(1u, m_boxes.Count()) << testing::PrintToString(m_boxes.Texts());
            EXPECT_EQ(size, dialog.m_state.m_size);
            EXPECT_EQ(ParseSizeText(bound.c_str()), dialog.m_state.m_start);
            // Where the engine puts it: on a MiB boundary of the disk, within the room.
            const LONGLONG placed = dialog.m_state.PlacedStart(dialog.m_state.m_start, size);
            EXPECT_EQ(0, (kExtendedStart + placed) % kMiB);
            EXPECT_LE(63 * 512, placed);
            EXPECT_GE(kRoomEnd, placed + size);
        }
    }
}

TEST_F(DialogTest, ResizeDefragLinkEndsTheDialogOnlyWhenAdviceIsTaken)
{
    struct Row
    {
        int adviceButton;
        INT_PTR expected;
        int requested;
    };
    const Row rows[] = {{IDOK, IDOK, 1}, {IDCANCEL, IDCANCEL, 0}};
    for (const Row& row : rows) {
        CResizeDlg dialog;
        dialog.SetLimits(0, kGiB, 0, 0, 10 * kGiB, kGiB, 100 * kGiB);
        const INT_PTR result = RunModal(dialog, [&](HWND hWnd) {
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hWnd, IDC_DEFRAGMENT_LINK)));
            OnNextDialog([&](HWND advice) { Click(advice, row.adviceButton); });
            SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(IDC_DEFRAGMENT_LINK, STN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(hWnd, IDC_DEFRAGMENT_LINK)));
            if (row.expected == IDCANCEL)
                Click(hWnd, IDCANCEL);
        });
        EXPECT_EQ(row.expected, result);
        EXPECT_EQ(row.requested, dialog.m_nDefragRequested);
    }

    CResizeDlg withoutLink;
    withoutLink.m_nLinkEnabled = 0;
    withoutLink.SetLimits(0, kGiB, 0, 0, 10 * kGiB, kGiB, 100 * kGiB);
    RunModal(withoutLink, [](HWND hWnd) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hWnd, IDC_DEFRAGMENT_LINK)));
        Click(hWnd, IDCANCEL);
    });
}

TEST_F(DialogTest, ResizeDefragLinkIsAHyperlinkThatLeavesTheClickToTheDialog)
{
    CountingShell shell;
    CResizeDlg dialog;
    dialog.SetLimits(0, kGiB, 0, 0, 10 * kGiB, kGiB, 100 * kGiB);
    bool adviceShown = false;
    RunModal(dialog, [&](HWND hWnd) {
        CTKHyperLink* link
            = dynamic_cast<CTKHyperLink*>(CWnd::FromHandlePermanent(GetDlgItem(hWnd, IDC_DEFRAGMENT_LINK)));
        ASSERT_NE(nullptr, link);
        LOGFONTW font = {};
        GetObjectW(reinterpret_cast<HFONT>(link->SendMessage(WM_GETFONT)), sizeof(font), &font);
        EXPECT_TRUE(font.lfUnderline);
        CPoint onText = link->TextRect().CenterPoint();
        CPoint screen = onText;
        link->ClientToScreen(&screen);
        // The link reads where the pointer is to tell a click on its text.
        testsupport::FakeCursor cursor;
        cursor.at = screen;
        OnNextDialog([&](HWND advice) {
            adviceShown = true;
            Click(advice, IDCANCEL);
        });
        link->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(onText.x, onText.y));
        link->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(onText.x, onText.y));
        EXPECT_TRUE(link->GetVisited());
        Click(hWnd, IDCANCEL);
    });
    EXPECT_TRUE(adviceShown);
    EXPECT_EQ(0, shell.opens);
    EXPECT_EQ(0, dialog.m_nDefragRequested);
}

namespace {

// Tab, as the dialog's loop hands it to the dialog manager, until the window has the focus;
// answers whether it came within the dialog's tab stops.
bool TabUntilFocused(HWND dialog, HWND window)
{
    for (int stop = 0; stop < 16; ++stop) {
        MSG tab = {::GetFocus(), WM_KEYDOWN, VK_TAB, 1};
        ::IsDialogMessageW(dialog, &tab);
        if (::GetFocus() == window)
            return true;
    }
    return false;
}

// A key pressed on the focused window, as the dialog's loop passes it on.
void PressKeyInDialog(HWND dialog, UINT key)
{
    MSG down = {::GetFocus(), WM_KEYDOWN, key, 1};
    if (!::IsDialogMessageW(dialog, &down)) {
        ::TranslateMessage(&down);
        ::DispatchMessageW(&down);
    }
}

} // namespace

// The defragment link is one of the dialog's tab stops, and Enter or Space on it follows it as
// a click does: the advice comes, and taking it ends the dialog.
TEST_F(DialogTest, ResizeDefragLinkIsReachedWithTabAndFollowedWithEnterOrSpace)
{
    struct Row {
        const char* name;
        UINT key;
    };
    const Row rows[] = {{"Enter", VK_RETURN}, {"Space", VK_SPACE}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CResizeDlg dialog;
        dialog.SetLimits(0, kGiB, 0, 0, 10 * kGiB, kGiB, 100 * kGiB);
        bool adviceShown = false;
        const INT_PTR result = RunModal(dialog, [&](HWND hWnd) {
            HWND link = GetDlgItem(hWnd, IDC_DEFRAGMENT_LINK);
            if (!TabUntilFocused(hWnd, link)) {
                ADD_FAILURE() << "Tab never reaches the link";
                Click(hWnd, IDCANCEL);
                return;
            }
            OnNextDialog([&](HWND advice) {
                adviceShown = true;
                Click(advice, IDOK);
            });
            PressKeyInDialog(hWnd, row.key);
        });
        EXPECT_TRUE(adviceShown);
        EXPECT_EQ(IDOK, result);
        EXPECT_EQ(1, dialog.m_nDefragRequested);
    }
}

TEST_F(DialogTest, MirrorListsTheCandidatesAndAnswersTheChosenDisk)
{
    std::vector<_DISK_INFO_ADV> disks(2);
    disks[0].nDiskNumber = 3;
    disks[0].llFree = kGiB;
    disks[1].nDiskNumber = 5;
    disks[1].llFree = 2 * kGiB;
    struct Row
    {
        int choose;
        int expected;
    };
    const Row rows[] = {{-1, 3}, {1, 5}};
    for (const Row& row : rows) {
        CMirrorDlg dialog;
        dialog.SetCandidateDisks(disks);
        const INT_PTR result = RunModal(dialog, [&](HWND hWnd) {
            EXPECT_EQ(Text(IDS_CHOOSE_MIRROR_DISK), GetText(hWnd, IDC_TITLE));
            wchar_t caption[128] = {};
            GetWindowTextW(hWnd, caption, 128);
            EXPECT_EQ(Text(IDS_ADD_MIRROR_CAPTION), std::wstring(caption));
            ASSERT_EQ(2, static_cast<int>(SendDlgItemMessageW(hWnd, IDC_MIRROR_DISKS, LB_GETCOUNT, 0, 0)));
            wchar_t line[128] = {};
            SendDlgItemMessageW(hWnd, IDC_MIRROR_DISKS, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(line));
            CString expected;
            expected.Format(MAKECSTRRESOURCE(IDS_DISK_LINE), 5, static_cast<LPCWSTR>(FormatSizeText(2 * kGiB)));
            EXPECT_EQ(std::wstring(expected), std::wstring(line));
            EXPECT_EQ(0, static_cast<int>(SendDlgItemMessageW(hWnd, IDC_MIRROR_DISKS, LB_GETCURSEL, 0, 0)));
            if (row.choose >= 0)
                testsupport::ChooseListEntry(hWnd, IDC_MIRROR_DISKS, row.choose);
            Click(hWnd, IDOK);
        });
        ASSERT_EQ(IDOK, result);
        EXPECT_EQ(row.expected, dialog.GetSelectedDisk());
    }
}
