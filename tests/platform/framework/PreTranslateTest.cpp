// The pre-translate walk: from the message's window up to the main window, through permanent
// objects only, never into a window of another thread.
#include "CFrameworkTestHost.h"
#include "Framework.h"
#include "MessagePump.h"
#include <gtest/gtest.h>
#include <string>

using testsupport::CFrameworkTestHost;

namespace {

class CTranslatingWnd : public CWnd
{
public:
    explicit CTranslatingWnd(std::string* pLog, const char* pszName, BOOL bEat = FALSE)
        : m_pLog(pLog), m_pszName(pszName), m_bEat(bEat)
    {
    }
    BOOL PreTranslateMessage(MSG*) override
    {
        *m_pLog += m_pszName;
        *m_pLog += ";";
        return m_bEat;
    }

private:
    std::string* m_pLog;
    const char* m_pszName;
    BOOL m_bEat;
};

struct WalkCase
{
    const char* pszName;
    BOOL bMiddleEats;
    bool bStopAtMiddle;
    const char* pszLog;
    BOOL bResult;
};

const WalkCase kWalks[] = {
    {"up to the top", FALSE, false, "inner;middle;outer;", FALSE},
    {"a window that takes the message ends the walk", TRUE, false, "inner;middle;", TRUE},
    {"the stop window is the last one asked", FALSE, true, "inner;middle;", FALSE},
};

TEST(PreTranslateTest, WalkGoesUpThroughPermanentObjects)
{
    CFrameworkTestHost host;
    for (const WalkCase& c : kWalks)
    {
        std::string log;
        CTranslatingWnd outer(&log, "outer");
        CTranslatingWnd middle(&log, "middle", c.bMiddleEats);
        CTranslatingWnd inner(&log, "inner");
        ASSERT_TRUE(outer.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 100, 100), &host, 1));
        ASSERT_TRUE(middle.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 80, 80), &outer, 1));
        // A window without an object between them is passed over.
        HWND hWndPlain = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 60, 60, middle.m_hWnd,
                                           nullptr, nullptr, nullptr);
        ASSERT_TRUE(inner.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, hWndPlain, nullptr));

        MSG msg = {inner.m_hWnd, WM_KEYDOWN, VK_F1, 0, 0, {0, 0}};
        EXPECT_EQ(c.bResult, CWnd::WalkPreTranslateTree(c.bStopAtMiddle ? middle.m_hWnd : host.m_hWnd, &msg))
            << c.pszName;
        EXPECT_EQ(c.pszLog, log) << c.pszName;
        inner.DestroyWindow();
        ::DestroyWindow(hWndPlain);
    }
}

// A popup made on a worker thread, owned by a window of this thread.
struct WorkerPopup
{
    HWND hWndOwner = nullptr;
    std::string* pLog = nullptr;
    HANDLE hDone = nullptr;
    BOOL bResult = TRUE;
    std::string workerLog;
};

DWORD WINAPI RunWorkerPopup(LPVOID pParam)
{
    WorkerPopup* p = static_cast<WorkerPopup*>(pParam);
    {
        CTranslatingWnd popup(&p->workerLog, "worker");
        if (popup.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, p->hWndOwner, nullptr))
        {
            MSG msg = {popup.m_hWnd, WM_KEYDOWN, VK_F1, 0, 0, {0, 0}};
            // No main window on this thread: the walk runs to the last window of the thread.
            p->bResult = AfxPreTranslateMessage(&msg);
        }
        popup.DestroyWindow();
    }
    ::SetEvent(p->hDone);
    return 0;
}

TEST(PreTranslateTest, WalkNeverEntersAnotherThreadsWindows)
{
    CFrameworkTestHost host;
    std::string log;
    CTranslatingWnd owner(&log, "owner");
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, host.m_hWnd, nullptr));

    WorkerPopup worker;
    worker.hWndOwner = owner.m_hWnd;
    worker.hDone = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE hThread = ::CreateThread(nullptr, 0, &RunWorkerPopup, &worker, 0, nullptr);
    ASSERT_NE(nullptr, hThread);
    // Keep this thread's queue running: creating an owned window talks to the owner's thread.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return ::WaitForSingleObject(worker.hDone, 0) == WAIT_OBJECT_0; }));
    ::WaitForSingleObject(hThread, INFINITE);
    ::CloseHandle(hThread);
    ::CloseHandle(worker.hDone);

    EXPECT_EQ("worker;", worker.workerLog);
    EXPECT_EQ("", log);
    EXPECT_FALSE(worker.bResult);
}

} // namespace
