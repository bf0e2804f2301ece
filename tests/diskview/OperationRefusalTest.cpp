#include "OperationFlowFixture.h"

using namespace operationflowtest;

// The user asks to format a volume whose files are open: the box says it cannot be formatted,
// and indeed nothing is formatted: the engine reports the failure, the map and the report list
// show the volume as before, also after a rescan. The volume without open files formats.
TEST_F(InUseFormatTest, AVolumeInUseIsToldAndLeftAsItWas)
{
    struct Case {
        const char* name;
        const wchar_t* label;
        std::vector<UINT> boxes;
        std::vector<long> engineErrors;
        const wchar_t* fileSystemAfter;
    } cases[] = {
        {"files open", L"Open", {kFormatQuestion, IDS_FORMAT_VOLUME_IN_USE}, {CEal::eBusy}, L"NTFS"},
        {"no files open", L"Idle", {kFormatQuestion}, {}, L"FAT32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDiskviewPartition* space = Space(0, c.label);
        ASSERT_NE(nullptr, space);
        const DWORD id = space->GetId();
        const __int64 usedBefore = space->GetUsedBytes();
        const PartInfo* row = ReportRow(id);
        ASSERT_NE(nullptr, row);
        const PartInfo before = *row;
        ClickSpace(space);
        ClearBoxes();
        m_dialogs.Reset();
        m_dialogs.AnswerFormat(FormatTo(L"FAT32", 1, L"Fresh"));
        Send(hvdv::opcode::Format);
        m_view->Rebuild();
        WaitAllIdle();

        EXPECT_EQ(c.boxes, BoxIds());
        std::vector<long> errors;
        for (const CScriptedDialogs::EngineError& e : m_dialogs.EngineErrors())
            errors.push_back(e.code);
        EXPECT_EQ(c.engineErrors, errors);
        space = Space(0, c.engineErrors.empty() ? L"Fresh" : c.label);
        ASSERT_NE(nullptr, space);
        EXPECT_STREQ(c.fileSystemAfter, space->GetFileSystemType());
        row = ReportRow(id);
        ASSERT_NE(nullptr, row);
        if (!c.engineErrors.empty()) {
            EXPECT_EQ(usedBefore, space->GetUsedBytes());
            EXPECT_EQ(before.m_title, row->m_title);
            EXPECT_EQ(before.m_fileSystemText, row->m_fileSystemText);
            EXPECT_EQ(before.m_free, row->m_free);
            EXPECT_EQ(before.m_freeText, row->m_freeText);
            EXPECT_EQ(before.m_percentText, row->m_percentText);
        } else {
            EXPECT_NE(usedBefore, space->GetUsedBytes());
            EXPECT_NE(before.m_free, row->m_free);
        }
    }
}

// A switch the engine refuses (the active partition cannot become a logical drive) is told
// once, leaves the partition where it was, and its report row and details show it idle again.
TEST_F(SwitchAndCancelTest, ARefusedSwitchToLogicalLeavesThePartitionIdleInTheReport)
{
    CDiskviewPartition* active = Space(0, L"Act");
    ASSERT_NE(nullptr, active);
    const DWORD id = active->GetId();
    PartInfo idle;
    active->GetInfo(idle);
    ClickSpace(active);
    // While the refusal is on screen the report row shows the partition busy.
    bool busyShown = false;
    m_dialogs.WhileErrorShown([this, id, &idle, &busyShown] {
        const DWORD start = ::GetTickCount();
        while (!busyShown && ::GetTickCount() - start < 5000) {
            const PartInfo now = LastUpdate(id);
            busyShown = now.m_id == id && now.m_statusText != idle.m_statusText;
            if (!busyShown)
                ::WaitForSingleObject(m_shell.rowUpdated, 500);
        }
    });
    Send(hvdv::opcode::PrimaryToLogical);
    m_dialogs.WhileErrorShown(nullptr);
    EXPECT_TRUE(busyShown);
    EXPECT_EQ(std::vector<long>{CEal::eBusy}, EngineErrorCodes());
    ASSERT_NE(nullptr, Space(0, L"Act"));
    EXPECT_EQ(id, Space(0, L"Act")->GetId());
    EXPECT_EQ(2, Basic(0)->PrimaryCount());
    EXPECT_FALSE(Space(0, L"Act")->IsBusySpace());
    const PartInfo shown = LastUpdate(id);
    EXPECT_EQ(id, shown.m_id);
    EXPECT_EQ(std::wstring(idle.m_statusText), std::wstring(shown.m_statusText));
    PartInfo details;
    {
        std::lock_guard<std::mutex> hold(m_shell.lock);
        details = m_shell.shownDetails;
    }
    EXPECT_EQ(id, details.m_id);
    EXPECT_EQ(std::wstring(idle.m_statusText), std::wstring(details.m_statusText));
    // The second primary joins the extended partition.
    ClickSpace(Space(0, L"Other"));
    Send(hvdv::opcode::PrimaryToLogical);
    EXPECT_EQ(1, Basic(0)->PrimaryCount());
    ASSERT_NE(nullptr, Basic(0)->Extended());
    EXPECT_EQ(2, Basic(0)->Extended()->LogicalCount());
}

// Cancelling the wipe of unallocated room stops it with one report of the cancel, and the room
// is there as before.
TEST_F(SwitchAndCancelTest, ACancelledRegionWipeIsReportedOnceAsCancelled)
{
    CDiskviewUnallocated* region = First<CDiskviewUnallocated>(0);
    ASSERT_NE(nullptr, region);
    const __int64 size = region->GetSize();
    ClickSpace(region);
    m_dialogs.AnswerWipeMethod({0, true});
    {
        HeldStep latch(L"ScourRegion", 2);
        m_view->Forward(hvdv::opcode::WipeRegion);
        ASSERT_TRUE(latch.WaitHeld());
        m_view->CancelOperations();
        latch.Release();
        WaitAllIdle();
    }
    EXPECT_EQ(std::vector<long>{CEal::eCancelled}, EngineErrorCodes());
    EXPECT_TRUE(BoxIds().empty());
    ASSERT_NE(nullptr, First<CDiskviewUnallocated>(0));
    EXPECT_EQ(size, First<CDiskviewUnallocated>(0)->GetSize());
    EXPECT_FALSE(First<CDiskviewUnallocated>(0)->IsBusyNow());
}

// A delete the engine refuses leaves the partition where it was, and neither its block on the
// screen nor its report row still says it is busy once the refusal has been told.
TEST_F(RefusedDeleteTest, ARefusedDeleteLeavesTheBlockAndTheReportRowIdle)
{
    m_host->ShowWindow(SW_SHOWNOACTIVATE);
    m_host->UpdateWindow();
    ASSERT_TRUE(WaitUntilFadesEnd());
    struct Case {
        const char* name;
        std::function<CDiskviewPartGui*(RefusedDeleteTest&)> block; // the block that is deleted
        std::function<CDiskviewPartGui*(RefusedDeleteTest&)> click; // the block the user selects
        bool inject; // refused by an injected fault
        // The screen is probed where the block shows its state itself (an extended partition
        // lies under its free space here).
        bool screen;
    } cases[] = {
        {"the system partition",
         [](RefusedDeleteTest& t) { return static_cast<CDiskviewPartGui*>(t.Space(0, L"Sys")); },
         [](RefusedDeleteTest& t) { return static_cast<CDiskviewPartGui*>(t.Space(0, L"Sys")); }, false, true},
        {"the empty extended partition",
         [](RefusedDeleteTest& t) { return static_cast<CDiskviewPartGui*>(t.Basic(0)->Extended()); },
         [](RefusedDeleteTest& t) { return static_cast<CDiskviewPartGui*>(t.Basic(0)->Extended()->FreeSpace(0)); },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        ASSERT_TRUE(WaitUntilFadesEnd());
        m_dialogs.Reset();
        ClearBoxes();
        CDiskviewPartGui* block = c.block(*this);
        ASSERT_NE(nullptr, block);
        const DWORD id = block->GetId();
        PartInfo idle;
        block->GetInfo(idle);
        // The details panel shows the space the user clicked.
        PartInfo clickedIdle;
        c.click(*this)->GetInfo(clickedIdle);
        ClickSpace(c.click(*this));
        ASSERT_TRUE(WaitUntilFadesEnd());
        const std::vector<COLORREF> before = Shown(block);
        if (c.inject)
            NEalControl::InjectFailure(L"DeletePartition", CEal::eBusy, 0);
        // While the refusal is on screen the block and the report row show the delete.
        bool busyRow = false, busyBlock = !c.screen;
        m_dialogs.WhileErrorShown([this, block, id, &idle, &before, &busyRow, &busyBlock] {
            testsupport::PumpUntil(
                [&] {
                    const PartInfo now = LastUpdate(id);
                    busyRow = busyRow || (now.m_id == id && now.m_statusText != idle.m_statusText);
                    busyBlock = busyBlock || Differences(before, Shown(block)) > 10;
                    return busyRow && busyBlock;
                },
                5000);
        });
        Send(hvdv::opcode::Delete);
        m_dialogs.WhileErrorShown(nullptr);
        EXPECT_TRUE(busyRow);
        EXPECT_TRUE(busyBlock);
        ASSERT_EQ(1u, m_dialogs.EngineErrors().size());
        EXPECT_EQ(block, c.block(*this)) << "the partition stays, the same block";
        EXPECT_FALSE(block->IsBusySpace());
        EXPECT_TRUE(m_shell.removedRows.empty());
        ASSERT_TRUE(WaitUntilFadesEnd());
        testsupport::PumpMessages();
        // The screen shows the block as it is now: painting it afresh changes nothing there.
        if (c.screen) {
            const std::vector<COLORREF> shownAfter = Shown(block);
            block->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            testsupport::PumpMessages();
            EXPECT_EQ(0, Differences(Shown(block), shownAfter));
        }
        const PartInfo shown = LastUpdate(id);
        EXPECT_EQ(id, shown.m_id);
        EXPECT_EQ(std::wstring(idle.m_statusText), std::wstring(shown.m_statusText));
        PartInfo details;
        {
            std::lock_guard<std::mutex> hold(m_shell.lock);
            details = m_shell.shownDetails;
        }
        EXPECT_EQ(clickedIdle.m_id, details.m_id);
        EXPECT_EQ(std::wstring(clickedIdle.m_statusText), std::wstring(details.m_statusText));
    }
}
