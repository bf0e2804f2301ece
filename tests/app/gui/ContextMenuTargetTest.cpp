// A command picked from a block's or a list row's context menu in the main window acts on the
// block the menu was opened for, even when a worker (a creation that selects what it made) moves
// the map's selection while the menu is open.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "CAppOperationDialogs.h"
#include "CDiskMapDialogs.h"
#include "CDiskView.h"
#include "CDiskViewDrive.h"
#include "CDiskviewPartGui.h"
#include "CReportView.h"
#include "MainWindowFixture.h"
#include "MapBlocks.h"
#include "MapPopups.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "ModalScript.h"
#include "NEalControl.h"
#include "QuonrsIds.h"
#include "ResourceLoader.h"

namespace {

const wchar_t kDiskSet[] = L"disk number=0 type=basic capacity=100G\n"
                           L"partition start=1M size=20G fs=NTFS label=Left letter=L used=1G\n"
                           L"partition start=30G size=20G fs=NTFS label=Right letter=R used=1G\n";

const DWORD kFlowTimeoutMs = 20000;

CDiskviewPartGui* BlockOf(const wchar_t* label)
{
    for (CDiskviewPartGui* space : Spaces())
        if (space->GetVolumeLabel() != nullptr && std::wstring(space->GetVolumeLabel()) == label)
            return space;
    return nullptr;
}

// A worker's selection of the entry, as a creation makes it: sent to the map's thread.
DWORD WINAPI SelectAsAWorker(LPVOID id)
{
    g_diskView->Host()->SelectEntryFromWorker(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(id)));
    return 0;
}

class ContextMenuTargetTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMapOf(kDiskSet);
    }
};

} // namespace

// The block's menu and the list row's menu alike, each opened on Left.
TEST_F(ContextMenuTargetTest, TheCommandActsOnTheBlockTheMenuWasOpenedForWhenAWorkerMovedTheSelection)
{
    struct Menu {
        const char* name;
        std::function<void(CDiskviewPartGui*)> open;
    };
    const Menu menus[] = {
        {"the block's menu, a right click",
         [](CDiskviewPartGui* block) {
             CRect client;
             block->GetClientRect(&client);
             PostPointAndClick(block->GetSafeHwnd(), client.CenterPoint(), testsupport::MouseButton::Right);
         }},
        {"the list row's menu, the menu key",
         [](CDiskviewPartGui*) {
             ClickReportRow(L"Left (L)");
             // A context menu asked for without a mouse position, as the menu key asks.
             g_reportView->PostMessageW(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(g_reportView->GetSafeHwnd()),
                                        static_cast<LPARAM>(-1));
         }},
    };
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    CDiskviewPartGui* left = BlockOf(L"Left");
    CDiskviewPartGui* right = BlockOf(L"Right");
    ASSERT_NE(nullptr, left);
    ASSERT_NE(nullptr, right);
    for (const Menu& menu : menus) {
        SCOPED_TRACE(menu.name);
        testsupport::MessageBoxRecorder boxes(IDCANCEL);
        HANDLE worker = nullptr;
        testsupport::ModalScript script;
        script.OnAbort(CloseMapPopups);
        script.Then("the menu offers Delete", [] {
            HWND popup = nullptr;
            return MapPopupCommand(ID_PARTITION_DELETE, &popup) != nullptr;
        });
        script.Then("a worker selects the other block", [&worker, right] {
            worker = ::CreateThread(nullptr, 0, &SelectAsAWorker, reinterpret_cast<LPVOID>(UINT_PTR(right->GetId())), 0,
                                    nullptr);
            return worker != nullptr;
        });
        script.Then("the other block is selected",
                    [left, right] { return right->IsSelected() && !left->IsSelected(); });
        script.Then("Delete is picked", [] { return PickMapPopupCommand(ID_PARTITION_DELETE); });
        script.Start();
        menu.open(left);
        testsupport::PumpUntil([&script] { return script.Finished() && VisibleMapPopups().empty(); }, kFlowTimeoutMs);
        script.Stop();
        ASSERT_EQ("", script.TimedOut());
        ASSERT_NE(nullptr, worker);
        const DWORD ended = ::WaitForSingleObject(worker, kFlowTimeoutMs);
        ::CloseHandle(worker);
        ASSERT_EQ(WAIT_OBJECT_0, ended);

        ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs));
        ASSERT_TRUE(WaitIdle());
        const std::vector<std::wstring> texts = boxes.Texts();
        ASSERT_EQ(1u, texts.size());
        EXPECT_NE(std::wstring::npos, texts[0].find(L"Left (L)")) << testing::PrintToString(texts[0]);
        EXPECT_EQ(std::wstring::npos, texts[0].find(L"Right (R)")) << testing::PrintToString(texts[0]);
        // The selection is the block the command acted on.
        EXPECT_TRUE(left->IsSelected());
        EXPECT_FALSE(right->IsSelected());
    }
}

namespace {

// Opens Left's menu, lets `meanwhile` run while it is open and picks Delete; pumps until the
// popups are gone.
void PickDeleteOnLeftWhile(const char* what, std::function<bool()> meanwhile)
{
    CDiskviewPartGui* left = BlockOf(L"Left");
    ASSERT_NE(nullptr, left);
    testsupport::ModalScript script;
    script.OnAbort(CloseMapPopups);
    script.Then("the block's menu offers Delete", [] {
        HWND popup = nullptr;
        return MapPopupCommand(ID_PARTITION_DELETE, &popup) != nullptr;
    });
    script.Then(what, meanwhile);
    script.Then("Delete is picked", [] { return PickMapPopupCommand(ID_PARTITION_DELETE); });
    script.Start();
    CRect client;
    left->GetClientRect(&client);
    PostPointAndClick(left->GetSafeHwnd(), client.CenterPoint(), testsupport::MouseButton::Right);
    testsupport::PumpUntil([&script] { return script.Finished() && VisibleMapPopups().empty(); }, kFlowTimeoutMs);
    script.Stop();
    ASSERT_EQ("", script.TimedOut());
    testsupport::PumpMessages();
}

// Delete from the menu bar on Right, selected by a click; answers the texts of every box so far
// once one names Right (or the wait ends).
std::vector<std::wstring> DeleteRightFromTheMenuBar(CMainFrame* frame, testsupport::MessageBoxRecorder& boxes)
{
    CDiskviewPartGui* right = BlockOf(L"Right");
    EXPECT_NE(nullptr, right);
    if (right == nullptr)
        return {};
    ClickBlock(right);
    EXPECT_TRUE(right->IsSelected());
    frame->PostMessageW(WM_COMMAND, ID_PARTITION_DELETE, 0);
    testsupport::PumpUntil(
        [&boxes] {
            for (const std::wstring& text : boxes.Texts())
                if (text.find(L"Right (R)") != std::wstring::npos)
                    return true;
            return false;
        },
        kFlowTimeoutMs);
    EXPECT_TRUE(WaitIdle());
    return boxes.Texts();
}

} // namespace

// The menu's block is selected again before the command is asked whether it is enabled: a
// worker that moved the selection to room where Delete is not offered does not drop the
// command, and the command's kept block never takes over the next Delete from the menu bar.
TEST_F(ContextMenuTargetTest, ACommandWhoseSelectionMovedRunsOnItsBlockAndTheNextOneOnTheNewSelection)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDCANCEL);
    CDiskviewPartGui* room = nullptr;
    for (CDiskviewPartGui* space : Spaces())
        if (dynamic_cast<CDiskviewPartition*>(space) == nullptr && room == nullptr)
            room = space;
    ASSERT_NE(nullptr, room);
    HANDLE worker = nullptr;
    PickDeleteOnLeftWhile("a worker selects the room", [&worker, room] {
        if (worker == nullptr)
            worker = ::CreateThread(nullptr, 0, &SelectAsAWorker, reinterpret_cast<LPVOID>(UINT_PTR(room->GetId())), 0,
                                    nullptr);
        return worker != nullptr && room->IsSelected();
    });
    ASSERT_NE(nullptr, worker);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(worker, kFlowTimeoutMs));
    ::CloseHandle(worker);
    ASSERT_TRUE(WaitIdle());

    const std::vector<std::wstring> texts = DeleteRightFromTheMenuBar(m_frame, boxes);
    ASSERT_EQ(2u, texts.size()) << testing::PrintToString(texts);
    EXPECT_NE(std::wstring::npos, texts[0].find(L"Left (L)")) << testing::PrintToString(texts[0]);
    EXPECT_NE(std::wstring::npos, texts[1].find(L"Right (R)")) << testing::PrintToString(texts[1]);
    EXPECT_EQ(std::wstring::npos, texts[1].find(L"Left (L)")) << testing::PrintToString(texts[1]);
}

// A command that its block no longer takes (an operation started on it while the menu was
// open) is refused with a box that says why; its kept block expires with it, so the next Delete
// from the menu bar asks about the block selected then.
TEST_F(ContextMenuTargetTest, ACommandRefusedForItsBlockSaysWhyAndNeverLandsOnAnotherBlock)
{
    CAppOperationDialogs dialogs;
    hvdv::CDiskMapDialogs::Scoped scope(dialogs);
    testsupport::MessageBoxRecorder boxes(IDCANCEL);
    CDiskviewPartGui* left = BlockOf(L"Left");
    ASSERT_NE(nullptr, left);
    PickDeleteOnLeftWhile("an operation starts on the block", [left] {
        left->OperationStart(hvdv::opcode::Format);
        return true;
    });
    ASSERT_TRUE(testsupport::PumpUntil([&boxes] { return boxes.Count() > 0; }, kFlowTimeoutMs));
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ(std::wstring(CString(MAKECSTRRESOURCE(IDS_MENU_TARGET_REFUSED))), boxes.Texts()[0]);
    left->OperationEnd();
    ASSERT_TRUE(WaitIdle());
    EXPECT_NE(nullptr, BlockOf(L"Left"));

    const std::vector<std::wstring> texts = DeleteRightFromTheMenuBar(m_frame, boxes);
    ASSERT_EQ(2u, texts.size()) << testing::PrintToString(texts);
    EXPECT_NE(std::wstring::npos, texts[1].find(L"Right (R)")) << testing::PrintToString(texts[1]);
    EXPECT_EQ(std::wstring::npos, texts[1].find(L"Left (L)")) << testing::PrintToString(texts[1]);
}
