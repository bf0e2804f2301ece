// A part of a mirror starts its worker just as a volume operation run from the other part ends:
// that end clears the busy code of every part of the volume, this one's included, between the
// start and the first step of the new worker. The worker still runs the operation it was started
// with (the program stopped on a broken invariant when it read the cleared code instead).
#include "MapViewFixture.h"

#include "CDiskViewDrive.h"
#include "CDiskviewVolume.h"
#include "CWorkerThreads.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs an action once, on the starting thread, after the next worker thread is made and before
// it runs: the moment another thread's volume end can land on a worker that is starting.
class ActionAtThreadStart : public CWorkerThreads {
public:
    explicit ActionAtThreadStart(std::function<void()> action) : m_action(std::move(action)) { }

    HANDLE CreateSuspended(LPTHREAD_START_ROUTINE routine, LPVOID parameter, DWORD* threadId) override
    {
        HANDLE thread = CWorkerThreads::CreateSuspended(routine, parameter, threadId);
        if (std::function<void()> action = std::move(m_action)) {
            m_action = nullptr;
            action();
        }
        return thread;
    }

private:
    std::function<void()> m_action;
};

class StartedCodeTest : public MapViewTest {
protected:
    const wchar_t* DiskSet() override
    {
        return L"volume id=data type=mirrored fs=NTFS label=\"Data\" letter=V used=2G\n"
               L"disk number=1 type=dynamic capacity=40G\n"
               L"part volume=data start=1M size=10G\n"
               L"disk number=2 type=dynamic capacity=40G\n"
               L"part volume=data start=1M size=10G\n";
    }
};

TEST_F(StartedCodeTest, AWorkerRunsTheCodeItWasStartedWithWhenAVolumeEndClearsItsBusyCodeMeanwhile)
{
    static const struct {
        const char* name;
        hvdv::OperationCode code;
    } starts[] = {
        {"Format", hvdv::opcode::Format},
        {"Wipe Partition", hvdv::opcode::WipePartition},
    };
    CDiskviewVolume* half = First<CDiskviewVolume>(1);
    ASSERT_NE(nullptr, half);
    const DWORD unique = half->VolumeUnique();
    for (const auto& start : starts) {
        SCOPED_TRACE(start.name);
        m_dialogs.Reset();
        // Both flows ask first; the cancelled answer (an empty script) ends them there.
        ActionAtThreadStart endOfOtherPart([this, unique] { m_view->Host()->EndVolumeOperation(unique); });
        CWorkerThreads::Scoped installed(endOfOtherPart);
        ASSERT_TRUE(half->StartOperation(start.code));
        ASSERT_TRUE(WaitIdle(half));
        if (start.code == hvdv::opcode::Format)
            EXPECT_EQ(1u, m_dialogs.FormatRequests().size()) << "the started format asks for its settings";
        else
            EXPECT_EQ(1, m_dialogs.WipeMethodRequests()) << "the started wipe asks for its method";
        EXPECT_EQ(hvdv::opcode::Idle, half->GetOperationCode()) << "the worker's end leaves the part idle";
    }
}

} // namespace
