// A command given as an operation ends: after the operation's OnEnd the worker's thread still
// holds its row or space for a moment. A command given then is refused with its reason, never
// dropped, and the commands' answers read busy until the thread lets go; then the side panel's
// links are built afresh and the command starts again.
#include "CDiskviewBasic.h"
#include "CWorkerThreads.h"
#include "DiskCommandMasks.h"
#include "HeldStep.h"
#include "MapViewFixture.h"
#include "QuonrsIds.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Holds the named worker thread at the close of its own handle, the last step before it lets go
// of its object, until released. Made once and never freed: a thread may still be in Close when
// a test has put the process's own thread service back.
class HeldThreadClose : public CWorkerThreads {
public:
    static HeldThreadClose& Instance()
    {
        static HeldThreadClose* const held = new HeldThreadClose;
        return *held;
    }

    void Hold(DWORD threadId)
    {
        ::ResetEvent(m_reached);
        ::ResetEvent(m_release);
        m_target.store(threadId);
    }
    bool WaitReached()
    {
        return testsupport::PumpUntil([this] { return ::WaitForSingleObject(m_reached, 0) == WAIT_OBJECT_0; }, 10000);
    }
    void Release()
    {
        m_target.store(0);
        ::SetEvent(m_release);
    }

    BOOL Close(HANDLE thread) override
    {
        if (::GetCurrentThreadId() == m_target.load()) {
            ::SetEvent(m_reached);
            ::WaitForSingleObject(m_release, 20000);
        }
        return CWorkerThreads::Close(thread);
    }

private:
    HeldThreadClose() = default;

    HANDLE m_reached = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE m_release = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<DWORD> m_target{0};
};

// Installs the held close for its scope and lets a held thread go when the scope is left.
class HeldThreadCloseScope {
public:
    ~HeldThreadCloseScope() { HeldThreadClose::Instance().Release(); }

private:
    CWorkerThreads::Scoped m_installed{HeldThreadClose::Instance()};
};

class OperationEndTest : public MapViewTest {
protected:
    const wchar_t* DiskSet() override
    {
        return L"disk number=0 type=basic capacity=60G\n"
               L"partition start=1M size=10G fs=NTFS label=\"Boot\" letter=K used=1G\n"
               L"disk number=1 type=gpt capacity=40G\n"
               L"partition start=1M size=10G fs=NTFS label=\"G\" letter=G used=1G\n"
               L"disk number=2 type=raw capacity=20G\n";
    }

public:
    using MapViewTest::ClickHeader;
    using MapViewTest::ClickSpace;

    std::vector<UINT> BoxIds()
    {
        std::lock_guard<std::mutex> hold(m_shell.lock);
        std::vector<UINT> ids;
        for (const RecordingMapShell::Box& box : m_shell.boxes)
            ids.push_back(box.id);
        return ids;
    }
    void ClearBoxes()
    {
        std::lock_guard<std::mutex> hold(m_shell.lock);
        m_shell.boxes.clear();
    }
};

TEST_F(OperationEndTest, ACommandAsTheWorkerLetsGoIsRefusedWithItsReasonAndStartsOnceItHas)
{
    struct Case {
        const char* name;
        // Selects the target and answers the worker that runs the operation.
        std::function<CWorker*(OperationEndTest&)> select;
        hvdv::OperationCode code;
        const wchar_t* engineOperation;
    } cases[] = {
        // A raw disk: a stopped wipe takes a table from any other, and the map rebuilds its row.
        {"a disk wiped by its row's worker",
         [](OperationEndTest& t) {
             CDiskViewDrive* row = t.RowOfDisk(2);
             t.ClickHeader(row);
             return static_cast<CWorker*>(row);
         },
         hvdv::opcode::WipeDisk, L"ScourDisk"},
        {"unallocated room wiped by its own worker",
         [](OperationEndTest& t) {
             CDiskviewPartGui* room = dynamic_cast<CDiskviewBasic*>(t.RowOfDisk(0))->Unallocated(0);
             t.ClickSpace(room);
             return static_cast<CWorker*>(room);
         },
         hvdv::opcode::WipeRegion, L"ScourRegion"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        m_dialogs.Reset();
        NEalControl::ClearCallLog();
        m_dialogs.AnswerWipeMethod({0, true});
        HeldThreadCloseScope closes;
        {
            HeldStep held(c.engineOperation, 0);
            CWorker* worker = c.select(*this);
            m_view->Forward(c.code);
            ASSERT_TRUE(held.WaitHeld());
            HeldThreadClose::Instance().Hold(worker->GetThreadId());
            // Cancelled, the wipe changes no layout: the map keeps the row and the space.
            m_view->CancelOperations();
            held.Release();
            ASSERT_TRUE(HeldThreadClose::Instance().WaitReached());
        }
        // The operation has ended (OnEnd ran and its notices are handled); the thread still holds
        // its object.
        testsupport::PumpMessages();
        EXPECT_FALSE(m_view->IsCommandEnabled(hvdv::mask::Rescan)) << "the map reads idle";
        ClearBoxes();
        m_view->Forward(c.code);
        EXPECT_EQ(std::vector<UINT>{IDS_DRIVE_BUSY}, BoxIds()) << "the command was not refused with its reason";

        std::vector<bool> rescanOfferedAtLinks;
        m_shell.linksProbe = [&] { rescanOfferedAtLinks.push_back(m_view->IsCommandEnabled(hvdv::mask::Rescan)); };
        HeldThreadClose::Instance().Release();
        // Idle once every worker has let go and the map has shown it.
        EXPECT_TRUE(testsupport::PumpUntil([this] { return m_view->IsCommandEnabled(hvdv::mask::Rescan); }, 10000));
        EXPECT_TRUE(WaitAllIdle());
        m_shell.linksProbe = nullptr;
        ASSERT_FALSE(rescanOfferedAtLinks.empty()) << "the links were not built afresh once the worker let go";
        EXPECT_TRUE(rescanOfferedAtLinks.back());
        EXPECT_EQ(1, Calls(c.engineOperation));

        // Now the same command starts.
        ClearBoxes();
        m_dialogs.AnswerWipeMethod({0, true});
        c.select(*this);
        m_view->Forward(c.code);
        EXPECT_TRUE(WaitAllIdle());
        EXPECT_EQ(2, Calls(c.engineOperation));
        EXPECT_TRUE(BoxIds().empty());
    }
}

} // namespace
