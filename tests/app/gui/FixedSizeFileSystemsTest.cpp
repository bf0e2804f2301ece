// Resize or Move in the main window on partitions whose file system the engine cannot make
// smaller: an exFAT card partition and another system's partition that Windows cannot read
// (RAW). The dialog offers their size as the smallest, says why in place of its description,
// offers no defragmentation, and refuses a smaller size saying why; the engine is never asked to
// shrink them. An NTFS partition beside them keeps the dialog as it was.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskviewPartGui.h"
#include "CDiskviewPartition.h"
#include "DiskCommandMasks.h"
#include "EngineCalls.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "NEalControl.h"
#include "QuonrsIds.h"
#include "SystemHelpers.h"

namespace {

const wchar_t kDiskSet[] = L"disk number=1 type=basic capacity=64G bus=13 caption=\"SD card\"\n"
                           L"partition start=1M size=60G fs=exFAT label=Card letter=E used=10G\n"
                           L"disk number=2 type=basic capacity=500G\n"
                           L"partition start=1M size=150G fs=RAW\n"
                           L"partition start=160G size=100G fs=NTFS label=Data letter=D used=10G\n";

const DWORD kFlowTimeoutMs = 20000;
const ULONGLONG kGiB = 1ULL << 30;

CDiskviewPartition* PartitionOf(const wchar_t* fileSystem)
{
    for (CDiskviewPartGui* space : Spaces())
        if (auto* partition = dynamic_cast<CDiskviewPartition*>(space))
            if (partition->FileSystemName() == fileSystem)
                return partition;
    return nullptr;
}

std::wstring ItemText(HWND dialog, int id)
{
    wchar_t text[512] = {};
    ::GetDlgItemTextW(dialog, id, text, 512);
    return text;
}

void Press(HWND dialog, int id)
{
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

class FixedSizeFileSystemsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMapOf(kDiskSet);
    }
};

} // namespace

TEST_F(FixedSizeFileSystemsTest, TheResizeDialogSaysWhyTheFileSystemKeepsItsSizeAndOffersNoDefragmentation)
{
    struct Case {
        const wchar_t* fileSystem;
        ULONGLONG size;
        const wchar_t* description; // null: the dialog's own
        const wchar_t* refusal; // the box on OK with 11 GB typed; null: none, the size is taken
    } cases[] = {
        {L"exFAT", 60 * kGiB,
         L"Only NTFS, FAT and FAT32 partitions can be made smaller. This one holds exFAT: it can only be moved or "
         L"made larger.",
         L"The partition holds exFAT, which cannot be made smaller: its size must stay at least %s."},
        {L"RAW", 150 * kGiB,
         L"Only NTFS, FAT and FAT32 partitions can be made smaller. This one holds RAW: it can only be moved or made "
         L"larger.",
         L"The partition holds RAW, which cannot be made smaller: its size must stay at least %s."},
        {L"NTFS", 100 * kGiB, nullptr, nullptr},
    };
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.fileSystem)));
        testsupport::MessageBoxRecorder boxes(IDNO); // the resize question, for the NTFS partition
        NEalControl::ClearCallLog();
        CDiskviewPartition* partition = PartitionOf(c.fileSystem);
        ASSERT_NE(nullptr, partition);
        ASSERT_TRUE(MoveAndClickBlock(partition));
        ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::Resize));
        m_frame->PostMessage(WM_COMMAND, ID_PARTITION_RESIZE);
        HWND dialog = WaitForWorkerDialog();
        ASSERT_NE(nullptr, dialog);
        ASSERT_NE(nullptr, ::GetDlgItem(dialog, IDC_RESIZE_NEW_SIZE)) << "not the resize dialog";

        const std::wstring sizeText = static_cast<LPCWSTR>(FormatSizeText(c.size));
        const HWND link = ::GetDlgItem(dialog, IDC_DEFRAGMENT_LINK);
        if (c.description != nullptr) {
            EXPECT_EQ(c.description, ItemText(dialog, IDC_DESCRIPTION));
            EXPECT_EQ(sizeText, ItemText(dialog, IDC_RESIZE_SMALLEST_SIZE));
            EXPECT_FALSE(::IsWindowVisible(link)) << "a defragment link is offered";
        } else {
            CString own;
            own.LoadString(IDS_RESIZE_DESCRIPTION);
            EXPECT_EQ(std::wstring(own), ItemText(dialog, IDC_DESCRIPTION));
            EXPECT_TRUE(::IsWindowVisible(link) && ::IsWindowEnabled(link));
        }

        ::SetDlgItemTextW(dialog, IDC_RESIZE_NEW_SIZE, FormatSizeText(11 * kGiB));
        Press(dialog, IDOK);
        ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs));
        const std::vector<testsupport::RecordedBox> shown = boxes.Boxes();
        ASSERT_EQ(1u, shown.size());
        if (c.refusal != nullptr) {
            CString refusal;
            refusal.Format(c.refusal, sizeText.c_str());
            EXPECT_EQ(std::wstring(refusal), shown[0].text);
            EXPECT_EQ(static_cast<UINT>(MB_ICONHAND), shown[0].type & MB_ICONMASK);
            // The dialog stays for another size, or for Cancel.
            EXPECT_TRUE(::IsWindow(dialog));
            Press(dialog, IDCANCEL);
        } else {
            // Taken: the question before the resize, answered No.
            EXPECT_EQ(static_cast<UINT>(MB_YESNO), shown[0].type & MB_TYPEMASK);
        }
        EXPECT_TRUE(testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }, kFlowTimeoutMs));
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(0, testsupport::EngineCalls(L"ResizePartition"));
        EXPECT_EQ(c.size, static_cast<ULONGLONG>(PartitionOf(c.fileSystem)->GetSize()));
    }
}
