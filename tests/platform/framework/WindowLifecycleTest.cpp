// Creation, failure containment, temporary wrappers and painting of frame-work windows.
#include "CFrameworkTestHost.h"
#include "CWndThreadState.h"
#include "Framework.h"
#include "MessagePump.h"
#include "WindowProbe.h"
#include <gtest/gtest.h>
#include <stdexcept>

using testsupport::CFrameworkTestHost;

namespace {

// ---- a system class subclassed at creation ----

class CListWnd : public CWnd
{
public:
    int m_nNcCreate = 0;
    int m_nCreate = 0;
    // The list view's header handle as seen while OnCreate runs.
    HWND m_hWndHeaderAtCreate = nullptr;

protected:
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpcs)
    {
        ++m_nNcCreate;
        return CWnd::OnNcCreate(lpcs);
    }
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        ++m_nCreate;
        const int nResult = CWnd::OnCreate(lpcs);
        // The list control's own creation ran inside the base call.
        m_hWndHeaderAtCreate = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
        return nResult;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListWnd, CWnd)
    ON_WM_NCCREATE()
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(WindowLifecycleTest, CreateHandlersRunForASubclassedListView)
{
    // The list view class must be registered through the common controls before CreateEx can use
    // it.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&icc));
    CFrameworkTestHost host;
    CListWnd list;
    // Creating a system class through CreateEx must still route WM_NCCREATE and WM_CREATE through
    // the message map, each exactly once.
    ASSERT_TRUE(list.CreateEx(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 100), &host, 7));

    EXPECT_EQ(1, list.m_nNcCreate);
    EXPECT_EQ(1, list.m_nCreate);
    EXPECT_NE(nullptr, list.m_hWndHeaderAtCreate);
    // The object is registered as the permanent wrapper of its own handle.
    EXPECT_EQ(&list, CWnd::FromHandlePermanent(list.m_hWnd));

    // Messages without an entry still reach the list control.
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 50;
    column.pszText = const_cast<LPWSTR>(L"Size");
    // LVM_INSERTCOLUMNW returns the new column's index, 0 here; the header's count of 1 shows the
    // message reached the list control.
    EXPECT_EQ(0, list.SendMessage(LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column)));
    EXPECT_EQ(1, Header_GetItemCount(list.m_hWndHeaderAtCreate));
}

TEST(WindowLifecycleTest, DefaultChildClassTakesDoubleClicks)
{
    CFrameworkTestHost host;
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 10, 10), &host, 1));
    // The framework's default child class includes CS_DBLCLKS.
    EXPECT_TRUE(::GetClassLongW(child.m_hWnd, GCL_STYLE) & CS_DBLCLKS);
}

// ---- exceptions stay inside the window procedure ----

enum class Throw { FrameworkException, StandardException, Anything };

class CThrowingWnd : public CWnd
{
public:
    static Throw s_what;
    static bool s_throwInCreate;
    int m_nAfter = 0;

    static void Raise()
    {
        // Raises one of three kinds: a framework exception, a standard exception, or a non-class
        // value.
        switch (s_what)
        {
        case Throw::FrameworkException:
            AfxThrowResourceException();
        case Throw::StandardException:
            throw std::runtime_error("handler failed");
        case Throw::Anything:
            throw 42;
        }
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (s_throwInCreate)
            Raise();
        return CWnd::OnCreate(lpcs);
    }
    afx_msg LRESULT OnThrow(WPARAM, LPARAM)
    {
        Raise();
        return 5;
    }
    afx_msg LRESULT OnAfter(WPARAM, LPARAM)
    {
        ++m_nAfter;
        return 42;
    }
    DECLARE_MESSAGE_MAP()
};

// Shared by every instance, so each test sets them before creating its window.
Throw CThrowingWnd::s_what = Throw::Anything;
bool CThrowingWnd::s_throwInCreate = false;

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_APP + 1, OnThrow)
    ON_MESSAGE(WM_APP + 2, OnAfter)
END_MESSAGE_MAP()

const Throw kThrows[] = {Throw::FrameworkException, Throw::StandardException, Throw::Anything};

TEST(WindowLifecycleTest, ExceptionInCreateFailsTheCreation)
{
    CFrameworkTestHost host;
    for (Throw what : kThrows)
    {
        CThrowingWnd::s_what = what;
        CThrowingWnd::s_throwInCreate = true;
        CThrowingWnd wnd;
        // Every kind of exception thrown in OnCreate makes Create return FALSE, leaves m_hWnd null
        // and leaves no child under host.
        EXPECT_FALSE(wnd.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 10, 10), &host, 1)) << static_cast<int>(what);
        EXPECT_EQ(nullptr, wnd.m_hWnd);
        EXPECT_EQ(nullptr, ::GetWindow(host.m_hWnd, GW_CHILD));
    }
    // Reset so windows created later by other tests are not made to fail.
    CThrowingWnd::s_throwInCreate = false;
}

TEST(WindowLifecycleTest, ExceptionInAHandlerDoesNotLeaveTheWindowProcedure)
{
    CFrameworkTestHost host;
    for (Throw what : kThrows)
    {
        CThrowingWnd::s_what = what;
        CThrowingWnd wnd;
        ASSERT_TRUE(wnd.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 10, 10), &host, 1));
        // A handler that throws gives a result of 0 instead of its 5.
        EXPECT_EQ(0, wnd.SendMessage(WM_APP + 1)) << static_cast<int>(what);
        // Posted too: the exception must not unwind through DispatchMessage either.
        wnd.PostMessage(WM_APP + 1);
        testsupport::PumpMessages();
        // The window still works after the exceptions: the next handler runs once on each fresh
        // window and returns 42.
        EXPECT_EQ(42, wnd.SendMessage(WM_APP + 2));
        EXPECT_EQ(1, wnd.m_nAfter);
    }
}

class CFailingPaintWnd : public CWnd
{
public:
    int m_nPaints = 0;

protected:
    afx_msg void OnPaint()
    {
        ++m_nPaints;
        // Throws before any CPaintDC is made, so the handler never begins or ends painting itself.
        throw std::runtime_error("paint failed before BeginPaint");
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFailingPaintWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(WindowLifecycleTest, FailedPaintValidatesTheWindow)
{
    // Shown: only a visible window has an update region.
    CFrameworkTestHost host(200, 100, WS_POPUP | WS_VISIBLE);
    CFailingPaintWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 50, 50), &host, 1));
    wnd.Invalidate();
    ASSERT_TRUE(::GetUpdateRect(wnd.m_hWnd, nullptr, FALSE));
    wnd.UpdateWindow();
    // UpdateWindow sends WM_PAINT directly, so the handler has run once by the time it returns.
    EXPECT_EQ(1, wnd.m_nPaints);
    // Otherwise WM_PAINT would come back for ever.
    EXPECT_FALSE(::GetUpdateRect(wnd.m_hWnd, nullptr, FALSE));
}

// ---- temporary wrappers ----

TEST(WindowLifecycleTest, TemporaryWrappersAreFreedAtIdle)
{
    CFrameworkTestHost host;
    HWND hWndPlain = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, host.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hWndPlain);
    CWndThreadState* pState = AfxGetWndThreadState();
    CWinThread thread;
    // Idle processing first frees any temporaries left by earlier code, so the counts below start
    // at zero.
    thread.OnIdle(0);   // start from an empty map
    ASSERT_EQ(0u, pState->m_windows.TemporaryCount());

    // A window with no object gets a temporary wrapper; a second lookup returns the same wrapper.
    CWnd* pTemp = CWnd::FromHandle(hWndPlain);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(hWndPlain, pTemp->m_hWnd);
    EXPECT_EQ(pTemp, CWnd::FromHandle(hWndPlain));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWndPlain));
    EXPECT_EQ(&host, CWnd::FromHandle(host.m_hWnd));   // a permanent object is never wrapped
    // Wrapping a DC handle adds one temporary to the separate DC map.
    CDC* pDC = CDC::FromHandle(::GetDC(hWndPlain));
    ASSERT_NE(nullptr, pDC);
    EXPECT_EQ(1u, pState->m_windows.TemporaryCount());
    EXPECT_EQ(1u, pState->m_dcs.TemporaryCount());
    ::ReleaseDC(hWndPlain, pDC->m_hDC);

    // Idle processing frees both temporary wrappers.
    thread.OnIdle(0);
    EXPECT_EQ(0u, pState->m_windows.TemporaryCount());
    EXPECT_EQ(0u, pState->m_dcs.TemporaryCount());
    // The window itself is untouched by freeing its wrapper.
    EXPECT_TRUE(::IsWindow(hWndPlain));
    ::DestroyWindow(hWndPlain);
}

// A temporary wrapper that reports its deletion.
class CCountedTemporary : public CWnd
{
public:
    explicit CCountedTemporary(LONG* pDeleted) : m_pDeleted(pDeleted) {}
    // The counter is incremented atomically because it is shared with another thread.
    ~CCountedTemporary() override { ::InterlockedIncrement(m_pDeleted); }

private:
    LONG* m_pDeleted;
};

struct ThreadTemporaries
{
    LONG nDeleted = 0;
    // Stays -1 unless the thread reaches its end and records the count.
    LONG nDeletedBeforeExit = -1;
};

DWORD WINAPI MakeTemporariesAndExit(LPVOID pParam)
{
    ThreadTemporaries* p = static_cast<ThreadTemporaries*>(pParam);
    // Handles are never looked at by the map: any value stands for a window of this thread.
    for (UINT_PTR h = 0x1000; h < 0x1003; ++h)
    {
        // The factory runs for each handle the map does not know, here three, 0x1000 to 0x1002, so
        // three wrappers are made.
        AfxGetWndThreadState()->m_windows.FromHandle(reinterpret_cast<HWND>(h), [p](HWND hWnd) {
            CWnd* pWnd = new CCountedTemporary(&p->nDeleted);
            pWnd->m_hWnd = hWnd;
            return pWnd;
        });
    }
    // Recorded just before the thread returns: no wrapper has been deleted yet.
    p->nDeletedBeforeExit = p->nDeleted;
    return 0;
}

TEST(WindowLifecycleTest, TemporaryWrappersAreFreedAtThreadExit)
{
    ThreadTemporaries temporaries;
    HANDLE hThread = ::CreateThread(nullptr, 0, &MakeTemporariesAndExit, &temporaries, 0, nullptr);
    ASSERT_NE(nullptr, hThread);
    ::WaitForSingleObject(hThread, INFINITE);
    ::CloseHandle(hThread);
    EXPECT_EQ(0, temporaries.nDeletedBeforeExit);
    // All three wrappers are deleted when their thread ends.
    EXPECT_EQ(3, temporaries.nDeleted);
}

// ---- painting ----

class CPaintedWnd : public CWnd
{
public:
    void Draw(CDC& dc)
    {
        CRect rect;
        GetClientRect(&rect);
        dc.FillSolidRect(&rect, RGB(255, 255, 255));
        // FillSolidRect with x, y, cx, cy fills the square from 10 to 30, so pixel (15, 15) lies
        // inside it.
        dc.FillSolidRect(10, 10, 20, 20, RGB(200, 30, 40));
        CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
        CPen* pOldPen = dc.SelectObject(&pen);
        // The line runs along y = 40 from x = 0 to 50, so pixel (20, 40) lies on it.
        dc.MoveTo(0, 40);
        dc.LineTo(50, 40);
        dc.SelectObject(pOldPen);
    }

protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        Draw(dc);
    }
    afx_msg void OnPrintClient(CDC* pDC, UINT) { Draw(*pDC); }
    // Returning TRUE skips background erasing; OnPaint fills the whole client area white itself.
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintedWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

TEST(WindowLifecycleTest, PaintedPixelsReadBack)
{
    CFrameworkTestHost host;
    CPaintedWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 60, 60), &host, 1));
    // Pumping delivers the WM_PAINT that draws the window before its pixels are read.
    testsupport::PumpMessages();

    testsupport::WindowProbe probe(wnd.m_hWnd);
    EXPECT_EQ(RGB(200, 30, 40), probe.Pixel(15, 15));
    EXPECT_EQ(RGB(255, 255, 255), probe.Pixel(5, 5));
    EXPECT_EQ(RGB(0, 0, 255), probe.Pixel(20, 40));
}

// ---- destroying a thread's main window ends its loop ----

TEST(WindowLifecycleTest, DestroyingTheMainWindowPostsQuit)
{
    class CQuitThread : public CWinThread
    {
    };
    CQuitThread thread;
    auto* pMain = new CFrameworkTestHost;
    thread.m_pMainWnd = pMain;
    // Run makes the thread current; destroying the main window from inside the loop ends it.
    pMain->PostMessage(WM_CLOSE);
    const int nResult = thread.Run();
    EXPECT_EQ(0, nResult);
    // Run returns 0, clears the thread's main window pointer, and the object's handle is null
    // after destruction.
    EXPECT_EQ(nullptr, thread.m_pMainWnd);
    EXPECT_EQ(nullptr, pMain->m_hWnd);
    // The object is still alive after Run, as reading m_hWnd above requires, and is freed here.
    delete pMain;
}

} // namespace

namespace {

// ---- attaching and subclassing windows made elsewhere ----

class CSubclassedButton : public CButton
{
public:
    int m_nPreSubclass = 0;
    int m_nPings = 0;

    // SubclassDlgItem calls this exactly once.
    void PreSubclassWindow() override { ++m_nPreSubclass; }

protected:
    afx_msg LRESULT OnPing(WPARAM, LPARAM)
    {
        ++m_nPings;
        // Default passes BM_GETCHECK on to the button's original procedure, which returns the
        // checked state.
        return Default();   // the button's own procedure answers the rest
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSubclassedButton, CButton)
    ON_MESSAGE(BM_GETCHECK, OnPing)
END_MESSAGE_MAP()

TEST(WindowLifecycleTest, SubclassAndUnsubclassAnExistingControl)
{
    CFrameworkTestHost host;
    // The control id 1091 is what SubclassDlgItem uses to find the button under host.
    HWND hWndButton = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 20, 20, host.m_hWnd,
                                        reinterpret_cast<HMENU>(1091), nullptr, nullptr);
    ASSERT_NE(nullptr, hWndButton);
    // Saved to check that UnsubclassWindow puts the original procedure back.
    const LONG_PTR originalProc = ::GetWindowLongPtrW(hWndButton, GWLP_WNDPROC);
    ::SendMessageW(hWndButton, BM_SETCHECK, BST_CHECKED, 0);

    CSubclassedButton button;
    ASSERT_TRUE(button.SubclassDlgItem(1091, &host));
    EXPECT_EQ(1, button.m_nPreSubclass);
    EXPECT_EQ(&button, CWnd::FromHandlePermanent(hWndButton));
    EXPECT_EQ(BST_CHECKED, button.GetCheck());   // through the map, then the button's own procedure
    EXPECT_EQ(1, button.m_nPings);

    EXPECT_EQ(hWndButton, button.UnsubclassWindow());
    // UnsubclassWindow restores the saved procedure and removes the permanent map entry.
    EXPECT_EQ(originalProc, ::GetWindowLongPtrW(hWndButton, GWLP_WNDPROC));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWndButton));
    EXPECT_EQ(BST_CHECKED, ::SendMessageW(hWndButton, BM_GETCHECK, 0, 0));
    // After unsubclassing, BM_GETCHECK goes straight to the button, so the count stays 1.
    EXPECT_EQ(1, button.m_nPings);
    ::DestroyWindow(hWndButton);
}

TEST(WindowLifecycleTest, AttachWithoutSubclassingOnlyNamesTheWindow)
{
    CFrameworkTestHost host;
    HWND hWndStatic = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 20, 20, host.m_hWnd, nullptr, nullptr, nullptr);
    CWnd wnd;
    ASSERT_TRUE(wnd.Attach(hWndStatic));
    EXPECT_EQ(&wnd, CWnd::FromHandle(hWndStatic));
    // Attach maps the handle to the object but leaves the window procedure other than AfxWndProc.
    EXPECT_NE(reinterpret_cast<LONG_PTR>(&AfxWndProc), ::GetWindowLongPtrW(hWndStatic, GWLP_WNDPROC));
    EXPECT_EQ(hWndStatic, wnd.Detach());
    EXPECT_TRUE(::IsWindow(hWndStatic));   // detached: the object's end leaves the window alone
    ::DestroyWindow(hWndStatic);
}

} // namespace
