// Resize or Move in the main window on a FAT32 partition another system made past the most
// clusters the engine's FAT32 takes (200 GB of 32 KiB clusters): the dialog offers its size as
// the largest, whatever room follows it, as the engine grows it no further.
#include <gtest/gtest.h>
#include <string>
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskviewPartition.h"
#include "DiskCommandMasks.h"
#include "EngineCalls.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessagePump.h"
#include "NEalControl.h"
#include "QuonrsIds.h"
#include "SystemHelpers.h"

namespace {

// The shared FAT32 partition of a PC that starts two systems, with 300 GB free after it.
const wchar_t kDiskSet[] = L"disk number=1 type=basic capacity=500G\n"
                           L"partition start=1M size=200G fs=FAT32 label=Shared letter=S used=10G\n";

const DWORD kFlowTimeoutMs = 20000;
const ULONGLONG kGiB = 1ULL << 30;

std::wstring ItemText(HWND dialog, int id)
{
    wchar_t text[512] = {};
    ::GetDlgItemTextW(dialog, id, text, 512);
    return text;
}

CDiskviewPartition* Shared()
{
    for (CDiskviewPartGui* space : Spaces())
        if (auto* partition = dynamic_cast<CDiskviewPartition*>(space))
            if (partition->GetVolumeLabel() != nullptr && std::wstring(partition->GetVolumeLabel()) == L"Shared")
                return partition;
    return nullptr;
}

class FileSystemPastItsLimitTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMapOf(kDiskSet);
    }
};

} // namespace

TEST_F(FileSystemPastItsLimitTest, TheResizeDialogOffersNoGrowth)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    CDiskviewPartition* partition = Shared();
    ASSERT_NE(nullptr, partition);
    ASSERT_TRUE(MoveAndClickBlock(partition));
    ASSERT_TRUE(g_diskView->IsCommandEnabled(hvdv::mask::Resize));
    m_frame->PostMessage(WM_COMMAND, ID_PARTITION_RESIZE);
    HWND dialog = WaitForWorkerDialog();
    ASSERT_NE(nullptr, dialog);
    ASSERT_NE(nullptr, ::GetDlgItem(dialog, IDC_RESIZE_NEW_SIZE)) << "not the resize dialog";
    EXPECT_EQ(std::wstring(static_cast<LPCWSTR>(FormatSizeText(200 * kGiB))),
              ItemText(dialog, IDC_RESIZE_LARGEST_SIZE));
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDCANCEL)));
    EXPECT_TRUE(testsupport::PumpUntil([dialog] { return !::IsWindow(dialog); }, kFlowTimeoutMs));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(0, testsupport::EngineCalls(L"ResizePartition"));
}
