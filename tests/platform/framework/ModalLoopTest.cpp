// RunModalLoop: kicks its window while the queue is empty, never runs the application's idle,
// ends on EndModalLoop and leaves a WM_QUIT for the outer loop.
#include "CFrameworkTestHost.h"
#include "Framework.h"
#include "MessageRecorder.h"
#include <gtest/gtest.h>

using testsupport::CFrameworkTestHost;

namespace {

class CIdleCountingApp : public CWinApp
{
public:
    CIdleCountingApp() : CWinApp(L"Modal Test") {}
    BOOL OnIdle(LONG lCount) override
    {
        ++m_nIdle;
        return CWinApp::OnIdle(lCount);
    }
    int m_nIdle = 0;
};

enum class Ending { EndModalLoop, Quit };

class CModalWnd : public CWnd
{
public:
    Ending m_ending = Ending::EndModalLoop;

protected:
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM lCount)
    {
        // Ask for more kicks only on the first one; ending from a timer proves the loop waits.
        return lCount == 0;
    }
    afx_msg void OnTimer(UINT_PTR)
    {
        KillTimer(1);
        if (m_ending == Ending::EndModalLoop)
            EndModalLoop(7);
        else
            ::PostQuitMessage(3);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CModalWnd, CWnd)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_WM_TIMER()
END_MESSAGE_MAP()

struct ModalCase
{
    const char* pszName;
    Ending ending;
    int nResult;
    bool bQuitLeftInQueue;
};

const ModalCase kModal[] = {
    {"ended by the window", Ending::EndModalLoop, 7, false},
    {"quit reaches the loop", Ending::Quit, -1, true},
};

// The window is kicked while the queue is empty, with a growing count, until it asks for no more;
// then the loop waits for the queue (here the timer that ends it).
const testsupport::ExpectedMessage kModalRun[] = {
    {WM_KICKIDLE, testsupport::kSent | testsupport::kLParam, 0, 0},
    {WM_KICKIDLE, testsupport::kSent | testsupport::kLParam, 0, 1},
    {WM_TIMER, testsupport::kPosted},
};

TEST(ModalLoopTest, KicksTheWindowAndNeverRunsTheApplicationsIdle)
{
    CIdleCountingApp app;
    CFrameworkTestHost host;
    for (const ModalCase& c : kModal)
    {
        CModalWnd wnd;
        wnd.m_ending = c.ending;
        ASSERT_TRUE(wnd.Create(nullptr, L"", 0, CRect(0, 0, 10, 10), &host, 1));
        testsupport::MessageRecorder recorder(wnd.m_hWnd);
        recorder.RecordOnly({WM_KICKIDLE, WM_TIMER});
        wnd.SetTimer(1, 20);
        EXPECT_EQ(c.nResult, wnd.RunModalLoop()) << c.pszName;
        EXPECT_TRUE(recorder.Matches(kModalRun)) << c.pszName;
        EXPECT_EQ(0u, wnd.m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) << c.pszName;
        MSG msg;
        const bool bQuit = ::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
        EXPECT_EQ(c.bQuitLeftInQueue, bQuit) << c.pszName;
        if (bQuit)
        {
            EXPECT_EQ(3u, msg.wParam);
        }
    }
    EXPECT_EQ(0, app.m_nIdle);
}

} // namespace
