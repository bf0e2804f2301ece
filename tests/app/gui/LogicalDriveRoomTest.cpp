// A primary partition becomes a logical drive only where the sector before it is free for the
// boot record a logical drive needs: on an old PC whose partitions follow each other, Convert to
// Logical Drive is not offered on the partition that begins where the one before it ends, and,
// reached anyway, the engine's refusal says why and nothing changes.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "DiskCommandMasks.h"
#include "EngineCalls.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "NEalControl.h"

namespace {

// WinXP (C) ends exactly where DATA (D) begins; Spare (E) has a GiB free before it.
const wchar_t kOldPc[] = L"disk number=1 type=basic capacity=80G\n"
                         L"partition start=32256 size=21474804224 fs=NTFS label=WinXP letter=C active=1\n"
                         L"partition start=20G size=20G fs=FAT32 label=DATA letter=D used=4G\n"
                         L"partition start=41G size=10G fs=NTFS label=Spare letter=E used=1G\n";

CDiskviewPartGui* BlockLabelled(const wchar_t* label)
{
    for (CDiskviewPartGui* space : Spaces()) {
        auto* part = dynamic_cast<CDiskviewPartition*>(space);
        if (part != nullptr && part->GetVolumeLabel() != nullptr && std::wstring(part->GetVolumeLabel()) == label)
            return space;
    }
    return nullptr;
}

class LogicalDriveRoomTest : public MainWindowFixture { };

} // namespace

TEST_F(LogicalDriveRoomTest, ConvertToLogicalIsOfferedOnlyWithRoomForTheBootRecord)
{
    LoadMapOf(kOldPc);
    struct Row {
        const wchar_t* label;
        bool offered;
    } rows[] = {
        {L"WinXP", false}, // at the first sector a partition takes
        {L"DATA", false}, // where WinXP ends
        {L"Spare", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.label)));
        CDiskviewPartGui* block = BlockLabelled(row.label);
        ASSERT_NE(nullptr, block);
        ClickBlock(block);
        testsupport::PumpMessages();
        EXPECT_EQ(row.offered, g_diskView->IsCommandEnabled(hvdv::mask::PrimaryToLogical));
    }
}

TEST_F(LogicalDriveRoomTest, ConvertToLogicalReachedAnywaySaysWhyItIsRefused)
{
    LoadMapOf(kOldPc);
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    CDiskviewPartGui* data = BlockLabelled(L"DATA");
    ASSERT_NE(nullptr, data);
    const DWORD id = data->GetId();
    ClickBlock(data);
    testsupport::PumpMessages();
    testsupport::MessageBoxRecorder boxes(IDOK);
    NEalControl::ClearCallLog();
    g_diskView->ConvertPrimaryToLogical();
    ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, 20000));
    ASSERT_TRUE(WaitIdle());
    const std::vector<std::wstring> texts = boxes.Texts();
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(0u,
              texts[0].find(L"DATA (D) on Disk 1 begins where the space before it ends: there is no room before "
                            L"it for the boot record a logical drive needs"))
        << testing::PrintToString(texts[0]);
    EXPECT_EQ(1, testsupport::EngineCalls(L"SwitchLogicalPrimary"));
    CDiskviewPartGui* after = BlockLabelled(L"DATA");
    ASSERT_NE(nullptr, after);
    EXPECT_EQ(id, after->GetId());
    EXPECT_EQ(hvdv::eBasicPrimary, after->GetType());
}
