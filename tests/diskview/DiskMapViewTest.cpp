// The disk map as a user sees it: the view over the simulated engine in a host window, driven
// with mouse messages, checked by selection, hit tests, command masks, tooltips and pixels.
#include "CEalBridge.h"
#include "DiskCommandMasks.h"
#include "DiskContextMenu.h"
#include "DiskMapTexts.h"
#include "HeldStep.h"
#include "InputMessages.h"
#include "MapViewFixture.h"
#include "WindowProbe.h"
#include "QuonrsIds.h"

#include <commctrl.h>
#include <functional>
#include <mutex>
#include <vector>

namespace {

std::wstring ClassOf(HWND hwnd)
{
    wchar_t name[64] = {};
    ::GetClassNameW(hwnd, name, 64);
    return name;
}

// The block rectangle of a space in its row's client coordinates.
CRect BlockRect(CDiskViewDrive* row, CDiskviewPartGui* space)
{
    CRect r;
    space->GetWindowRect(&r);
    row->ScreenToClient(&r);
    return r;
}

// The map fixture, its first row being the basic disk.
class DiskMapViewTest : public MapViewTest {
protected:
    CDiskviewBasic* Basic() { return dynamic_cast<CDiskviewBasic*>(m_view->Row(0)); }
};

} // namespace

TEST_F(DiskMapViewTest, OneRowWindowPerDriveAndOneBlockPerSpace)
{
    ASSERT_EQ(4, m_view->RowCount());
    EXPECT_EQ(g_diskView, m_view);
    EXPECT_EQ(L"HvDiskView", ClassOf(m_view->GetSafeHwnd()));
    const int height = hvdv::CLibConfig::Current()->RowHeight();
    EXPECT_EQ(82, height);
    for (int i = 0; i < m_view->RowCount(); ++i) {
        SCOPED_TRACE(i);
        CDiskViewDrive* row = m_view->Row(i);
        ASSERT_NE(nullptr, row->GetSafeHwnd());
        EXPECT_EQ(L"HvDiskGadget", ClassOf(row->GetSafeHwnd()));
        CRect r;
        row->GetWindowRect(&r);
        m_view->ScreenToClient(&r);
        EXPECT_EQ(i * height, r.top);     // stacked without gaps
        EXPECT_EQ(height, r.Height());
    }
    CDiskviewBasic* basic = Basic();
    ASSERT_NE(nullptr, basic);
    EXPECT_EQ(3, basic->PrimaryCount());
    EXPECT_EQ(1, basic->LogicalCount());
    // Three primaries, the regions between them, the logical and the free space.
    EXPECT_EQ(basic->PrimaryCount() + basic->UnallocatedCount() + 2, basic->SpaceCount());
    for (int i = 0; i < basic->FlatSpaceCount(); ++i) {
        CDiskviewPartGui* space = basic->SpaceAt(i);
        ASSERT_NE(nullptr, space->GetSafeHwnd()) << i;
        EXPECT_EQ(L"HvPartGadget", ClassOf(space->GetSafeHwnd()));
        EXPECT_TRUE(space->IsShown());
    }
    // The logical drive lies inside the extended partition's window.
    EXPECT_EQ(basic->Extended()->GetSafeHwnd(), ::GetParent(basic->Extended()->Logical(0)->GetSafeHwnd()));
}

TEST_F(DiskMapViewTest, BlocksSitWhereTheLayoutPutsThemAndHitTestsFindThem)
{
    // The first drive of the built-in set in a 900-pixel row: the 110-pixel header, then the
    // blocks in disk order between the row's margins (2 at the top and sides, 4 at the bottom),
    // the extended partition twice as wide for its logical drive and free space.
    // The view's client area 900 pixels wide: its window adds the focus band round it.
    CRect viewWindow, viewClient;
    m_view->GetWindowRect(&viewWindow);
    m_view->GetClientRect(&viewClient);
    m_view->SetWindowPos(nullptr, 0, 0, 900 + viewWindow.Width() - viewClient.Width(), viewWindow.Height(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    testsupport::PumpMessages();
    CDiskviewBasic* basic = Basic();
    CRect client;
    basic->GetClientRect(&client);
    ASSERT_EQ(CRect(0, 0, 900, 82), client);
    const struct {
        CDiskviewPartGui* space;
        CRect rect;
    } kBlocks[] = {
        {basic->Primary(0), CRect(111, 2, 196, 78)},     {basic->Unallocated(0), CRect(196, 2, 281, 78)},
        {basic->Primary(1), CRect(281, 2, 366, 78)},     {basic->Unallocated(1), CRect(366, 2, 451, 78)},
        {basic->Primary(2), CRect(451, 2, 536, 78)},     {basic->Unallocated(2), CRect(536, 2, 621, 78)},
        {basic->Extended(), CRect(621, 2, 815, 78)},     {basic->Unallocated(3), CRect(815, 2, 898, 78)},
    };
    ASSERT_EQ(basic->PrimaryCount() + basic->UnallocatedCount() + 1, static_cast<int>(std::size(kBlocks)));
    for (const auto& block : kBlocks) {
        SCOPED_TRACE(block.rect.left);
        ASSERT_NE(nullptr, block.space);
        EXPECT_EQ(block.rect, BlockRect(basic, block.space));
        EXPECT_EQ(block.space->GetSafeHwnd(), ::ChildWindowFromPoint(basic->GetSafeHwnd(), block.rect.CenterPoint()));
    }
    // The header is the row's own.
    EXPECT_EQ(basic->GetSafeHwnd(), ::ChildWindowFromPoint(basic->GetSafeHwnd(), CPoint(40, 40)));
}

TEST_F(DiskMapViewTest, ClicksSelectOneSpaceAndTheMasksFollow)
{
    CDiskviewBasic* basic = Basic();
    CDiskviewPrimary* primary = basic->Primary(0);
    CDiskviewUnallocated* region = basic->Unallocated(0);
    ClickSpace(primary);
    EXPECT_TRUE(primary->IsSelected());
    EXPECT_FALSE(region->IsSelected());
    EXPECT_EQ(hvdv::CFadeAnimation::kHighlightLevel, primary->VeilLevel());
    EXPECT_TRUE(m_view->IsCommandEnabled(hvdv::mask::Format));
    EXPECT_TRUE(m_view->IsCommandEnabled(hvdv::mask::Delete));
    EXPECT_FALSE(m_view->IsCommandEnabled(hvdv::mask::NewPartition));
    EXPECT_TRUE(m_view->IsCommandEnabled(hvdv::mask::Rescan));
    EXPECT_NE(0u, primary->CollectCommandMask() & hvdv::mask::Format);

    ClickSpace(region);
    EXPECT_FALSE(primary->IsSelected());
    EXPECT_EQ(hvdv::CFadeAnimation::kNormalLevel, primary->VeilLevel());
    EXPECT_TRUE(region->IsSelected());
    EXPECT_TRUE(m_view->IsCommandEnabled(hvdv::mask::NewPartition));
    EXPECT_TRUE(m_view->IsCommandEnabled(hvdv::mask::WipeRegion));
    EXPECT_FALSE(m_view->IsCommandEnabled(hvdv::mask::Format));

    // A click on the header selects the drive; its spaces lose the selection.
    Click(basic, CPoint(40, 40));
    EXPECT_TRUE(basic->IsSelected());
    EXPECT_FALSE(region->IsSelected());
    EXPECT_TRUE(m_view->IsCommandEnabled(hvdv::mask::DriveProperties));
    EXPECT_FALSE(m_view->IsCommandEnabled(hvdv::mask::NewPartition));
}

TEST_F(DiskMapViewTest, TooltipTextComesFromTheSpaceOnRequest)
{
    CDiskviewPrimary* primary = Basic()->Primary(0);
    ASSERT_NE(nullptr, primary->ToolTip());
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = primary->ToolTip();
    info.hdr.idFrom = hvdv::CPartGadget::kToolId;
    info.hdr.code = TTN_NEEDTEXTW;
    ::SendMessageW(primary->GetSafeHwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(nullptr, info.lpszText);
    EXPECT_STREQ(L"A (P)\r\n10.00 GB NTFS\r\nHealthy (Primary partition)", info.lpszText);

    CDiskviewUnallocated* region = Basic()->Unallocated(0);
    NMTTDISPINFOW other{};
    other.hdr.hwndFrom = region->ToolTip();
    other.hdr.idFrom = hvdv::CPartGadget::kToolId;
    other.hdr.code = TTN_NEEDTEXTW;
    ::SendMessageW(region->GetSafeHwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&other));
    ASSERT_NE(nullptr, other.lpszText);
    // Unused spaces show "Free space" and the size, whatever their first line says.
    EXPECT_EQ(std::wstring(L"Free space\n") + static_cast<LPCWSTR>(region->SizeText()), other.lpszText);

    // The extended partition gives its size and the room its logical drives leave.
    CDiskviewExtended* extended = Basic()->Extended();
    ASSERT_NE(nullptr, extended);
    EXPECT_EQ(L"Extended partition\r\n30.00 GB\r\nFree space: 19.99 GB", extended->GetToolTipText());
}

TEST_F(DiskMapViewTest, PaintedRowShowsUsageBarsAndARedStateWhileBusy)
{
    CDiskviewBasic* basic = Basic();
    CDiskviewPrimary* primary = basic->Primary(0);   // 1 GB of 10 GB used
    const CRect block = BlockRect(basic, primary);
    const RECT bar = hvdv::UsageBarRect(block, hvdv::CSpaceBlockPainter::Metrics());
    // The block's first paint of its own fades its veil in from 170 to the normal 100; the
    // pixels are read once it has settled.
    EXPECT_EQ(hvdv::CFadeAnimation::kStartLevel, primary->VeilLevel());
    testsupport::WindowProbe first(primary->GetSafeHwnd());
    EXPECT_TRUE(primary->Fade().Running());
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !primary->Fade().Running(); }, 5000));
    EXPECT_EQ(hvdv::CFadeAnimation::kNormalLevel, primary->VeilLevel());
    {
        testsupport::WindowProbe probe(basic->GetSafeHwnd());
        // The used part under the block's veil (alpha 100 of white).
        const COLORREF used = hvdv::ArgbToColorref(hvdv::CLibConfig::Current()->UsedBarColour());
        const COLORREF seen = probe.Pixel(bar.left + 2, (bar.top + bar.bottom) / 2);
        auto veiled = [](int c) { return c + (255 - c) * 100 / 255; };
        EXPECT_NEAR(veiled(GetRValue(used)), GetRValue(seen), 3);
        EXPECT_NEAR(veiled(GetGValue(used)), GetGValue(seen), 3);
        // The bar's empty part is lighter than the used part.
        const COLORREF empty = probe.Pixel(bar.right - 3, (bar.top + bar.bottom) / 2);
        EXPECT_GT(GetGValue(empty), GetGValue(seen));
    }
    // Red text (anti-aliased edges included): strong red, little green and blue.
    auto redPixelsInState = [&]() {
        testsupport::WindowProbe probe(basic->GetSafeHwnd());
        int n = 0;
        for (int y = 60; y < 76; ++y)
            for (int x = 8; x < 100; ++x) {
                const COLORREF c = probe.Pixel(x, y);
                n += GetRValue(c) > 150 && GetGValue(c) < 110 && GetBValue(c) < 110;
            }
        return n;
    };
    EXPECT_EQ(0, redPixelsInState());
    basic->OperationStart(hvdv::opcode::WipeDisk);
    EXPECT_GT(redPixelsInState(), 10);
    basic->OperationEnd();
    EXPECT_EQ(0, redPixelsInState());
}

TEST_F(DiskMapViewTest, ASecondOperationOnABusyDriveIsRefusedOnlyWhereTheSelectionIs)
{
    CDiskviewBasic* basic = Basic();
    CDiskviewPrimary* busy = basic->Primary(1);
    ClickSpace(basic->Primary(0));
    busy->OperationStart(hvdv::opcode::Format);
    m_view->FormatPartition();
    ASSERT_EQ(1u, m_shell.boxes.size());
    EXPECT_EQ(364u, m_shell.boxes[0].id);
    EXPECT_EQ(static_cast<UINT>(MB_ICONWARNING), m_shell.boxes[0].flags);
    EXPECT_FALSE(basic->IsThreadActive());

    // Cancel always reaches the rows; it sets the cancel request of the selected space.
    ClickSpace(busy);
    m_view->CancelOperations();
    EXPECT_TRUE(busy->IsCancelRequested());
    EXPECT_EQ(0, busy->ContinueAnswer());
    busy->OperationEnd();

    // Without a busy space the same command starts the row's worker and shows nothing.
    m_shell.boxes.clear();
    m_view->FormatPartition();
    EXPECT_TRUE(WaitIdle(basic));
    EXPECT_TRUE(m_shell.boxes.empty());
}

TEST_F(DiskMapViewTest, ARebuildKeepsRowsSpacesAndSelection)
{
    CDiskviewBasic* basic = Basic();
    CDiskviewPrimary* primary = basic->Primary(2);
    const HWND window = primary->GetSafeHwnd();
    ClickSpace(primary);
    std::vector<CDiskViewDrive*> before;
    for (int i = 0; i < m_view->RowCount(); ++i)
        before.push_back(m_view->Row(i));
    m_view->Rebuild();
    testsupport::PumpMessages();
    ASSERT_EQ(static_cast<int>(before.size()), m_view->RowCount());
    for (int i = 0; i < m_view->RowCount(); ++i)
        EXPECT_EQ(before[i], m_view->Row(i));
    EXPECT_EQ(primary, Basic()->Primary(2));
    EXPECT_EQ(window, primary->GetSafeHwnd());
    EXPECT_TRUE(primary->IsSelected());
}

TEST_F(DiskMapViewTest, ContextMenuOfTheSelectionHasTheSpaceItemsAndTheirStates)
{
    ClickSpace(Basic()->Primary(0));
    HMENU menu = m_view->LoadContextMenu();
    ASSERT_NE(nullptr, menu);
    HMENU popup = ::GetSubMenu(menu, 0);
    EXPECT_EQ(0u, ::GetMenuState(popup, ID_PARTITION_FORMAT, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_NE(static_cast<UINT>(-1), ::GetMenuState(popup, ID_PARTITION_DELETE, MF_BYCOMMAND)); // delete is there
    EXPECT_EQ(static_cast<UINT>(-1), ::GetMenuState(popup, ID_NEW_PARTITION, MF_BYCOMMAND));    // no new partition
    ::DestroyMenu(menu);

    ClickSpace(Basic()->Unallocated(0));
    menu = m_view->LoadContextMenu();
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(0u, ::GetMenuState(::GetSubMenu(menu, 0), ID_NEW_PARTITION, MF_BYCOMMAND) & MF_GRAYED);
    ::DestroyMenu(menu);
}

TEST_F(DiskMapViewTest, ScrollingMovesTheRows)
{
    m_view->MoveWindow(0, 0, 300, 120);
    testsupport::PumpMessages();
    EXPECT_GE(m_view->GetScrollSize().cx, m_view->GetContentWidth());
    EXPECT_EQ(4 * 82, m_view->GetScrollSize().cy);
    m_view->ScrollTo(CPoint(40, 82));
    CRect r;
    m_view->Row(1)->GetWindowRect(&r);
    m_view->ScreenToClient(&r);
    EXPECT_EQ(-40, r.left);
    EXPECT_EQ(0, r.top);
    // Never beyond the scroll size: the last row ends at the client area's bottom.
    m_view->ScrollTo(CPoint(100000, 100000));
    CRect client;
    m_view->GetClientRect(&client);
    EXPECT_LE(m_view->GetScrollPosition().y, 4 * 82 - client.Height());
}

TEST_F(DiskMapViewTest, DeleteAsksFirstAndTheRowFollowsTheEngine)
{
    CDiskviewBasic* basic = Basic();
    CDiskviewPrimary* fat = basic->Primary(2);   // FAT32, no system role
    ClickSpace(fat);
    m_shell.answer = IDCANCEL;
    m_view->DeletePartition();
    ASSERT_TRUE(WaitIdle(basic));
    ASSERT_EQ(1u, m_shell.boxes.size());
    // The question names what goes (a composed text, id 0).
    EXPECT_NE(std::wstring::npos, m_shell.boxes[0].text.find(L"delete the partition"))
        << testing::PrintToString(m_shell.boxes[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONEXCLAMATION), m_shell.boxes[0].flags);
    EXPECT_EQ(3, basic->PrimaryCount());

    m_shell.answer = IDOK;
    m_view->DeletePartition();
    ASSERT_TRUE(WaitIdle(basic));
    testsupport::PumpMessages();
    EXPECT_EQ(2, basic->PrimaryCount());
    // The freed room is a region of the map now, placed and shown.
    for (int i = 0; i < basic->UnallocatedCount(); ++i)
        EXPECT_TRUE(basic->Unallocated(i)->IsShown());
}

// The question names the extended partition's disk and size, and no logical drive: it holds none.
TEST_F(DiskMapViewTest, TheLoneFreeSpaceOfAnEmptyExtendedPartitionDeletesThePartitionAfterItsQuestion)
{
    CDiskviewBasic* basic = Basic();
    ClickSpace(basic->Extended()->Logical(0));
    m_view->DeletePartition();
    // Every worker the delete started has let go, not only the row's.
    ASSERT_TRUE(WaitAllIdle());
    ASSERT_TRUE(basic->HasExtended());
    ASSERT_EQ(0, basic->Extended()->LogicalCount());
    ASSERT_EQ(1, basic->Extended()->FreeSpaceCount());
    EXPECT_TRUE(m_view->IsCommandEnabled(hvdv::mask::Rescan));

    const std::wstring question = L"The extended partition on Disk " + std::to_wstring(basic->GetNumber()) + L" ("
        + std::wstring(m_shell.SizeText(basic->Extended()->GetSize()))
        + L") holds no logical drives; its room becomes unallocated.\n\nDo you want to delete the extended partition?";
    ClickSpace(basic->Extended()->FreeSpace(0));
    EXPECT_TRUE(m_view->IsCommandEnabled(hvdv::mask::Delete));
    m_shell.boxes.clear();
    m_view->DeletePartition();
    ASSERT_TRUE(WaitIdle(basic));
    testsupport::PumpMessages();
    ASSERT_EQ(1u, m_shell.boxes.size());
    EXPECT_EQ(question, m_shell.boxes[0].text);
    EXPECT_FALSE(basic->HasExtended());
}

TEST_F(DiskMapViewTest, SetActiveMovesTheMarkToTheSelectedPrimary)
{
    CDiskviewBasic* basic = Basic();
    ClickSpace(basic->Primary(0));
    m_view->SetActivePartition();
    ASSERT_TRUE(WaitIdle(basic));
    ClickSpace(basic->Primary(1));
    m_view->SetActivePartition();
    ASSERT_TRUE(WaitIdle(basic));
    EXPECT_FALSE(basic->Primary(0)->IsMarkedAsActivePartition());
    EXPECT_TRUE(basic->Primary(1)->IsMarkedAsActivePartition());
    EXPECT_EQ(0x8, basic->Primary(1)->Roles() & 0x8);
    EXPECT_EQ(0, basic->Primary(0)->Roles() & 0x8);
}

TEST_F(DiskMapViewTest, ArrowKeysMoveTheSelectionAlongTheRowAndBetweenDrives)
{
    CDiskviewBasic* basic = Basic();
    ClickSpace(basic->Primary(0));
    auto key = [this](UINT vk) {
        testsupport::PostKey(m_view->GetSafeHwnd(), vk);
        testsupport::PumpMessages();
    };
    // Primary 0 starts at 1 MB; the region after it comes next on the disk.
    key(VK_RIGHT);
    EXPECT_FALSE(basic->Primary(0)->IsSelected());
    EXPECT_TRUE(basic->Unallocated(0)->IsSelected());
    key(VK_RIGHT);
    EXPECT_TRUE(basic->Primary(1)->IsSelected());
    key(VK_LEFT);
    EXPECT_TRUE(basic->Unallocated(0)->IsSelected());
    key(VK_DOWN);
    EXPECT_TRUE(m_view->Row(1)->IsSelected());
    EXPECT_FALSE(basic->HasSelectedSpace(static_cast<DWORD>(-1)));
    key(VK_UP);
    EXPECT_TRUE(basic->IsSelected());
    EXPECT_EQ(static_cast<UINT>(DLGC_WANTARROWS), ::SendMessageW(m_view->GetSafeHwnd(), WM_GETDLGCODE, 0, 0));
}

TEST_F(DiskMapViewTest, ABusyBlockShowsItsProgressInItsStatusLine)
{
    CDiskviewBasic* basic = Basic();
    CDiskviewPrimary* primary = basic->Primary(1);
    primary->SetVeilLevel(hvdv::CFadeAnimation::kNormalLevel);   // as after the first fade
    EXPECT_EQ(L"Healthy (Primary partition)", std::wstring(primary->Line3()));
    primary->OperationStart(hvdv::opcode::Format);
    primary->SetPercent(42);
    EXPECT_EQ(L"Formatting: 42%", std::wstring(primary->Line3()));
    EXPECT_TRUE(primary->LineWarning());
    const CRect block = BlockRect(basic, primary);
    const RECT text = hvdv::TextRect(block, hvdv::CSpaceBlockPainter::Metrics());
    const POINT line3 = hvdv::TextLineOrigin(text, 3);
    auto reddish = [&]() {
        testsupport::WindowProbe probe(basic->GetSafeHwnd());
        int n = 0;
        for (int y = line3.y; y < line3.y + 12; ++y)
            for (int x = line3.x; x < text.right; ++x) {
                const COLORREF c = probe.Pixel(x, y);
                n += GetRValue(c) > 200 && GetGValue(c) < 170 && GetBValue(c) < 170;
            }
        return n;
    };
    EXPECT_GT(reddish(), 10);
    primary->OperationEnd();
    EXPECT_EQ(0, reddish());
}

TEST_F(DiskMapViewTest, TheRowFactoryMakesOneRowKindPerEngineKind)
{
    struct Case {
        int kind;
        hvdv::RowKind row;
        bool made;
    } cases[] = {{14, hvdv::RowKind::Raw, true},      {15, hvdv::RowKind::Basic, true},
                 {16, hvdv::RowKind::Gpt, true},      {17, hvdv::RowKind::Dynamic, true},
                 {18, hvdv::RowKind::DynamicGpt, true},  {19, hvdv::RowKind::Optical, true},
                 {20, hvdv::RowKind::Optical, true},  {21, hvdv::RowKind::Raw, false},
                 {22, hvdv::RowKind::Raw, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CDiskViewDrive* row = m_view->MakeRow(c.kind, 40);
        EXPECT_EQ(c.made, row != nullptr);
        if (row) {
            EXPECT_EQ(c.row, row->RowKindOf());
            EXPECT_EQ(40, row->GetNumber());
            delete row;
        }
    }
    EXPECT_EQ(22, m_view->DriveKind(99));   // past the enumeration: unknown
}

TEST_F(DiskMapViewTest, AWholeDiskWipeShowsItsPercentAndACancelKeepsItsCode)
{
    CDiskviewBasic* basic = Basic();
    Click(basic, CPoint(40, 40));
    basic->OperationStart(hvdv::opcode::WipeDisk);
    basic->SetLastRepaintTick(::GetTickCount() - 1000);
    EXPECT_EQ(1, basic->ScourUserCallback(2, 4, 3, 10, 0, 6, 0, 0));   // (2 + 3) of 20
    EXPECT_EQ(25, basic->GetPercent());
    EXPECT_EQ(L"Wiping: 25%", std::wstring(basic->StateText()));
    EXPECT_TRUE(m_view->IsCommandEnabled(hvdv::mask::Cancel));

    // A cancel handed to the busy row marks it and leaves the running code alone.
    basic->StartOperation(hvdv::opcode::Cancel);
    EXPECT_TRUE(basic->IsCancelRequested());
    EXPECT_EQ(7, basic->GetOperationCode());
    EXPECT_EQ(0, basic->ScourUserCallback(2, 4, 3, 10, 0, 6, 0, 0));
    basic->OperationEnd();
    EXPECT_FALSE(basic->IsCancelRequested());
}

TEST_F(DiskMapViewTest, APartOfASpannedVolumeMakesTheWholeVolumeBusy)
{
    auto* first = dynamic_cast<CDiskviewDynamic*>(m_view->Row(1));
    auto* second = dynamic_cast<CDiskviewDynamic*>(m_view->Row(2));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    CDiskviewVolume* spanPart = nullptr;
    for (int v = 0; v < first->VolumeCount(); ++v)
        if (first->Volume(v)->IsPolyVolume())
            spanPart = first->Volume(v);
    ASSERT_NE(nullptr, spanPart);
    ASSERT_EQ(1, second->VolumeCount());
    CDiskviewVolume* other = second->Volume(0);
    EXPECT_EQ(spanPart->VolumeUnique(), other->VolumeUnique());
    EXPECT_TRUE(spanPart->Look().volumeMark);

    spanPart->OperationStart(hvdv::opcode::Format);
    EXPECT_TRUE(spanPart->IsBusySpace());
    EXPECT_TRUE(other->IsBusySpace());
    EXPECT_EQ(14, other->GetOperationCode());
    // The simple volume on the same disk stays idle.
    for (int v = 0; v < first->VolumeCount(); ++v) {
        if (first->Volume(v) != spanPart) {
            EXPECT_FALSE(first->Volume(v)->IsBusySpace());
        }
    }
    spanPart->OperationEnd();
    EXPECT_FALSE(spanPart->IsBusySpace());
    EXPECT_FALSE(other->IsBusySpace());
}

namespace {

// The step of each operation at which the engine is held.
const int kHeldStep = 2;

} // namespace

TEST_F(DiskMapViewTest, CancelStopsTheEngineOperationHeldMidwayAndLeavesTheDriveFree)
{
    // Each operation starts from the menu's command with the dialogs answering; the engine is
    // held inside the operation named, the map cancels it, and the engine says so once.
    const __int64 kGiB = 1LL << 30;
    struct Case {
        const wchar_t* operation;
        std::function<void(CScriptedDialogs&, CDiskviewPartition*, CDiskView*)> start;
        __int64 sizeAfter;   // added to the size before: the check runs after a resize
    } cases[] = {
        {L"Format",
         [](CScriptedDialogs& d, CDiskviewPartition*, CDiskView* view) {
             hvdv::FormatAnswer a;
             a.ok = true;
             a.label = L"New";
             a.fileSystem = L"NTFS";
             a.quick = 0;
             d.AnswerFormat(a);
             view->FormatPartition();
         },
         0},
        {L"Defrag",
         [](CScriptedDialogs& d, CDiskviewPartition* s, CDiskView* view) {
             hvdv::ResizeAnswer a;
             a.ok = true;
             a.defragmentFirst = true;
             a.start = s->GetStart();
             a.size = s->GetSize();
             d.AnswerResize(a);   // the second showing of the dialog is cancelled
             view->ResizePartition();
         },
         0},
        {L"CheckDisk",
         [kGiB](CScriptedDialogs& d, CDiskviewPartition* s, CDiskView* view) {
             hvdv::ResizeAnswer a;
             a.ok = true;
             a.start = s->GetStart();
             a.size = s->GetSize() + kGiB;
             d.AnswerResize(a);
             view->ResizePartition();
         },
         kGiB},
    };
    CScriptedDialogs dialogs;
    CDiskviewBasic* basic = Basic();
    CDiskviewPrimary* fat = basic->Primary(2);   // FAT32 "C", no system role, free room after it
    ClickSpace(fat);
    ASSERT_TRUE(fat->IsSelected());
    m_shell.answer = IDYES;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.operation)));
        dialogs.Reset();
        const __int64 sizeBefore = fat->GetSize();
        HeldStep latch(c.operation, kHeldStep);
        c.start(dialogs, fat, m_view);
        // The operation reports progress to the map while it runs, so the UI thread pumps.
        ASSERT_TRUE(latch.WaitHeld());
        EXPECT_TRUE(fat->IsBusySpace());
        EXPECT_EQ(1, NEalControl::Counters().operationsRunning);
        // A format is handed from the row's worker to the partition's: the cancel is offered once
        // the row's has let go.
        if (c.sizeAfter == 0)
            EXPECT_TRUE(testsupport::PumpUntil([this] { return m_view->IsCommandEnabled(hvdv::mask::Cancel); }, 10000));

        m_view->CancelOperations();
        EXPECT_TRUE(fat->IsCancelRequested());
        latch.Release();
        for (int i = 0; i < m_view->RowCount(); ++i)
            ASSERT_TRUE(WaitIdle(m_view->Row(i)));
        ASSERT_TRUE(WaitIdle(fat));
        testsupport::PumpMessages();
        NEalControl::SetStepHook(nullptr, nullptr);

        // The engine stopped at the held step and said so, once.
        ASSERT_FALSE(latch.Steps().empty());
        EXPECT_EQ(kHeldStep, latch.Steps().back());
        std::vector<long> engineResults;
        for (const CScriptedDialogs::EngineError& e : dialogs.EngineErrors())
            if (e.type == CEal::eResult)
                engineResults.push_back(e.code);
        EXPECT_EQ(std::vector<long>{CEal::eCancelled}, engineResults);
        EXPECT_EQ(0, NEalControl::Counters().operationsRunning);
        EXPECT_FALSE(fat->IsBusySpace());
        EXPECT_FALSE(fat->IsCancelRequested());
        EXPECT_FALSE(basic->IsAnySpaceBusy());
        EXPECT_FALSE(m_view->IsCommandEnabled(hvdv::mask::Cancel));

        // The layout the engine finds afresh is the one before (a resize whose check was
        // cancelled keeps its new size).
        m_view->Rebuild();
        testsupport::PumpMessages();
        ASSERT_EQ(3, basic->PrimaryCount());
        EXPECT_EQ(fat, basic->Primary(2));
        ASSERT_NE(nullptr, fat->GetFileSystemType());
        EXPECT_STREQ(L"FAT32", fat->GetFileSystemType());
        EXPECT_EQ(sizeBefore + c.sizeAfter, fat->GetSize());
        ClickSpace(fat);
    }

    // The next operation on the drive is accepted and the engine carries it out.
    m_shell.boxes.clear();
    m_shell.answer = IDOK;
    m_view->DeletePartition();
    ASSERT_TRUE(WaitIdle(basic));
    testsupport::PumpMessages();
    ASSERT_EQ(1u, m_shell.boxes.size());
    // The confirmation (a question that names the partition), not the busy refusal.
    EXPECT_NE(std::wstring::npos, m_shell.boxes[0].text.find(L"delete the partition"))
        << testing::PrintToString(m_shell.boxes[0].text);
    EXPECT_EQ(2, basic->PrimaryCount());
}
