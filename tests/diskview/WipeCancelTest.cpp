// Cancelling the wipe of unused room: whichever room is wiped and however the cancel is given,
// the wipe stops, the user is told once that it was cancelled, and the room stays as it was.
#include "CDiskviewBasic.h"
#include "CDiskviewDynamic.h"
#include "CDiskviewVolume.h"
#include "CDiskviewGpt.h"
#include "DiskCommandMasks.h"
#include "HeldStep.h"
#include "MapViewFixture.h"
#include "QuonrsIds.h"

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

// A spanned volume over two dynamic disks: one part on each row. The wipe runs on the worker of
// the part it was started from; the user may select the volume's other part meanwhile (or the
// list may), and the cancel must still reach the worker that runs the wipe. What the wipe had
// overwritten by then, the start of the volume with its file system, stays overwritten.
class SpannedWipeCancelTest : public MapViewTest {
protected:
    const wchar_t* DiskSet() override
    {
        return L"volume id=v type=spanned fs=NTFS label=\"Span\" letter=S used=2G\n"
               L"disk number=0 type=dynamic capacity=40G\n"
               L"part volume=v start=1M size=10G\n"
               L"disk number=1 type=dynamic capacity=40G\n"
               L"part volume=v start=1M size=10G\n";
    }

public:
    CDiskviewVolume* PartOn(int disk)
    {
        auto* row = dynamic_cast<CDiskviewDynamic*>(RowOfDisk(disk));
        return row && row->VolumeCount() > 0 ? row->Volume(0) : nullptr;
    }
};

TEST_F(SpannedWipeCancelTest, ACancelReachesTheWipeWhicheverPartIsSelected)
{
    enum Route { kCancelCommand, kRowCode };
    struct Case {
        const char* name;
        int startedOn;    // the disk whose part was selected when the wipe began
        int selectedOn;   // the disk whose part is selected when the user cancels
        Route route;
    } cases[] = {
        {"started and cancelled on the first part, cancel command", 0, 0, kCancelCommand},
        {"started on the first part, cancelled on the second, cancel command", 0, 1, kCancelCommand},
        {"started on the second part, cancelled on the first, cancel command", 1, 0, kCancelCommand},
        {"started on the second part, cancelled on the first, cancel code", 1, 0, kRowCode},
        {"started on the first part, cancelled on the second, cancel code", 0, 1, kRowCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        m_dialogs.Reset();
        NEalControl::ClearCallLog();
        CDiskviewVolume* started = PartOn(c.startedOn);
        ASSERT_NE(nullptr, started);
        ASSERT_STREQ(L"NTFS", started->FileSystemName());
        ClickSpace(started);
        ASSERT_TRUE(started->IsSelected());
        m_dialogs.AnswerWipeMethod({0, true});
        {
            HeldStep held(L"ScourPartition", 2);
            m_view->Forward(hvdv::opcode::WipePartition);
            ASSERT_TRUE(held.WaitHeld());
            CDiskviewVolume* selected = PartOn(c.selectedOn);
            ASSERT_NE(nullptr, selected);
            if (selected != started)
                ClickSpace(selected);
            ASSERT_TRUE(selected->IsSelected());
            EXPECT_TRUE(selected->IsCommandEnabled(hvdv::mask::Cancel));
            if (c.route == kCancelCommand)
                m_view->CancelOperations();
            else
                m_view->Forward(hvdv::opcode::Cancel);
            held.Release();
            WaitAllIdle();
        }
        EXPECT_EQ(1, Calls(L"ScourPartition"));
        // The wipe had overwritten the volume's start: the one box says its file system is gone.
        EXPECT_TRUE(m_dialogs.EngineErrors().empty());
        {
            std::lock_guard<std::mutex> hold(m_shell.lock);
            ASSERT_EQ(1u, m_shell.boxes.size());
            EXPECT_EQ(0u, m_shell.boxes[0].text.find(static_cast<LPCWSTR>(m_shell.LoadText(IDS_RESULT_CANCELLED))))
                << testing::PrintToString(m_shell.boxes[0].text);
            EXPECT_NE(std::wstring::npos, m_shell.boxes[0].text.find(L"Span (S)"))
                << testing::PrintToString(m_shell.boxes[0].text);
            m_shell.boxes.clear();
        }
        for (int disk = 0; disk < 2; ++disk) {
            CDiskviewVolume* part = PartOn(disk);
            ASSERT_NE(nullptr, part);
            EXPECT_STREQ(L"", part->FileSystemName()) << "disk " << disk;
            EXPECT_FALSE(part->IsBusySpace()) << "disk " << disk;
            EXPECT_FALSE(part->IsCancelRequested()) << "disk " << disk;
        }
    }
}

} // namespace
