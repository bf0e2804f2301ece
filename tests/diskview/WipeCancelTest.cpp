// Cancelling the wipe of unused room: whichever room is wiped and however the cancel is given,
// the wipe stops, the user is told once that it was cancelled, and the room stays as it was.
#include "CDiskviewBasic.h"
#include "CDiskviewGpt.h"
#include "DiskCommandMasks.h"
#include "HeldStep.h"
#include "MapViewFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

class WipeCancelTest : public MapViewTest {
protected:
    // A basic disk with room before its extended partition and free space inside it; a GPT disk
    // with room at its end.
    const wchar_t* DiskSet() override
    {
        return L"disk number=0 type=basic capacity=60G\n"
               L"partition start=1M size=10G fs=NTFS label=\"Boot\" letter=K used=1G\n"
               L"extended start=20G size=20G\n"
               L"logical start=20481M size=5G fs=NTFS label=\"Log\" letter=L used=1G\n"
               L"disk number=1 type=gpt capacity=40G\n"
               L"partition start=1M size=10G fs=NTFS label=\"G\" letter=G used=1G\n";
    }

public:
    CDiskviewBasic* Basic() { return dynamic_cast<CDiskviewBasic*>(RowOfDisk(0)); }
    CDiskviewGpt* Gpt() { return dynamic_cast<CDiskviewGpt*>(RowOfDisk(1)); }
};

TEST_F(WipeCancelTest, ACancelledWipeOfUnusedRoomIsReportedOnceAndChangesNothing)
{
    enum Route { kCancelCommand, kRowCode };
    struct Case {
        const char* name;
        std::function<CDiskviewPartGui*(WipeCancelTest&)> room;
        Route route;
    } cases[] = {
        {"unallocated room, cancel command", [](WipeCancelTest& t) { return t.Basic()->Unallocated(0); },
         kCancelCommand},
        {"unallocated room, cancel code", [](WipeCancelTest& t) { return t.Basic()->Unallocated(0); }, kRowCode},
        {"free space of the extended partition",
         [](WipeCancelTest& t) { return static_cast<CDiskviewPartGui*>(t.Basic()->Extended()->FreeSpace(0)); },
         kCancelCommand},
        {"room on a GPT disk", [](WipeCancelTest& t) { return t.Gpt()->Unallocated(0); }, kCancelCommand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaitAllIdle();
        Load(DiskSet());
        m_view->Rebuild();
        testsupport::PumpMessages();
        m_dialogs.Reset();
        NEalControl::ClearCallLog();
        CDiskviewPartGui* room = c.room(*this);
        ASSERT_NE(nullptr, room);
        const __int64 start = room->GetStart(), size = room->GetSize();
        ClickSpace(room);
        ASSERT_TRUE(room->IsSelected());
        m_dialogs.AnswerWipeMethod({0, true});
        {
            HeldStep held(L"ScourRegion", 2);
            m_view->Forward(hvdv::opcode::WipeRegion);
            ASSERT_TRUE(held.WaitHeld());
            EXPECT_TRUE(room->IsCommandEnabled(hvdv::mask::Cancel));
            if (c.route == kCancelCommand)
                m_view->CancelOperations();
            else
                m_view->Forward(hvdv::opcode::Cancel);
            held.Release();
            WaitAllIdle();
        }
        EXPECT_EQ(1, Calls(L"ScourRegion"));
        const std::vector<CScriptedDialogs::EngineError> errors = m_dialogs.EngineErrors();
        ASSERT_EQ(1u, errors.size());
        EXPECT_EQ(0, errors[0].type);
        EXPECT_EQ(CEal::eCancelled, errors[0].code);
        {
            std::lock_guard<std::mutex> hold(m_shell.lock);
            EXPECT_TRUE(m_shell.boxes.empty());
        }
        CDiskviewPartGui* after = c.room(*this);
        ASSERT_NE(nullptr, after);
        EXPECT_EQ(start, after->GetStart());
        EXPECT_EQ(size, after->GetSize());
        EXPECT_FALSE(after->IsBusySpace());
        EXPECT_FALSE(after->IsCancelRequested());
    }
}

// Cancel in the wipe-method dialog is the user's own answer: nothing is wiped and nothing more
// is said.
TEST_F(WipeCancelTest, CancellingTheMethodChoiceWipesNothingAndSaysNothing)
{
    CDiskviewPartGui* room = Basic()->Unallocated(0);
    ASSERT_NE(nullptr, room);
    ClickSpace(room);
    m_dialogs.AnswerWipeMethod({hvdv::WipeMethodAnswer::kCancelled, true});
    Send(hvdv::opcode::WipeRegion);
    EXPECT_EQ(1, m_dialogs.WipeMethodRequests());
    EXPECT_EQ(0, Calls(L"ScourRegion"));
    EXPECT_TRUE(m_dialogs.EngineErrors().empty());
    std::lock_guard<std::mutex> hold(m_shell.lock);
    EXPECT_TRUE(m_shell.boxes.empty());
}

} // namespace
