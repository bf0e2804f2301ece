// The creation hook that gives frame-work objects their windows: windows created inside each
// other's creation, failed creations, windows other code creates, and a thread that ends with
// the hook installed.
#include "CFrameworkTestHost.h"
#include "CWndThreadState.h"
#include "Framework.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using testsupport::CFrameworkTestHost;

namespace {

bool HookInstalled()
{
    return AfxGetWndThreadState()->m_hHookCbt != nullptr;
}

// A window the frame work subclassed answers its own query message.
bool HasFrameworkProc(HWND hWnd)
{
    return ::SendMessageW(hWnd, WM_QUERYAFXWNDPROC, 0, 0) == 1;
}

// A window of other code: attached to no object and left with its own procedure.
void ExpectForeign(HWND hWnd)
{
    ASSERT_TRUE(::IsWindow(hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    EXPECT_FALSE(HasFrameworkProc(hWnd));
}

HWND CreateForeignChild(HWND hWndParent)
{
    return ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | BS_AUTO3STATE, 0, 0, 12, 12, hWndParent, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
}

// A class whose window procedure is the frame work's own: its children are attached at their
// creation message, without the hook.
LPCWSTR OwnProcClass()
{
    static const LPCWSTR s_name = [] {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &AfxWndProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = L"CreationHookTestOwnProc";
        ::RegisterClassW(&wc);
        return wc.lpszClassName;
    }();
    return s_name;
}

// The classes a frame-work child is created with: the default one (subclassed by the hook) and
// one that runs AfxWndProc itself.
struct ClassCase {
    const char* name;
    LPCWSTR (*lpszClass)();
};
LPCWSTR DefaultClass() { return nullptr; }
const ClassCase kClasses[] = {{"default class", &DefaultClass}, {"class running AfxWndProc", &OwnProcClass}};

// ---- windows created inside another window's creation ----

enum class Nest { InNcCreate, InCreate };

class CNestingWnd : public CWnd
{
public:
    CNestingWnd(Nest where, LPCWSTR lpszInnerClass) : m_where(where), m_lpszInnerClass(lpszInnerClass) {}
    Nest m_where;
    LPCWSTR m_lpszInnerClass;
    CWnd m_inner;
    BOOL m_bInnerCreated = FALSE;
    HWND m_hWndForeign = nullptr;
    int m_nCreate = 0;

protected:
    void CreateChildren()
    {
        m_bInnerCreated = m_inner.Create(m_lpszInnerClass, L"", WS_VISIBLE, CRect(0, 0, 5, 5), this, 2);
        m_hWndForeign = CreateForeignChild(m_hWnd);
    }
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpcs)
    {
        if (m_where == Nest::InNcCreate)
            CreateChildren();
        return CWnd::OnNcCreate(lpcs);
    }
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        ++m_nCreate;
        if (m_where == Nest::InCreate)
            CreateChildren();
        return CWnd::OnCreate(lpcs);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNestingWnd, CWnd)
    ON_WM_NCCREATE()
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(CreationHookTest, WindowsCreatedInsideACreationGetTheirOwnObjects)
{
    CFrameworkTestHost host;
    for (Nest where : {Nest::InNcCreate, Nest::InCreate})
    for (const ClassCase& outerClass : kClasses)
        for (const ClassCase& innerClass : kClasses) {
            {
                SCOPED_TRACE(testing::Message()
                             << "nested in " << (where == Nest::InCreate ? "WM_CREATE" : "WM_NCCREATE") << ", outer "
                             << outerClass.name << ", inner " << innerClass.name);
                CNestingWnd outer(where, innerClass.lpszClass());
                ASSERT_TRUE(outer.Create(outerClass.lpszClass(), L"", WS_VISIBLE, CRect(0, 0, 50, 50), &host, 1));
                EXPECT_EQ(&outer, CWnd::FromHandlePermanent(outer.m_hWnd));
                EXPECT_EQ(1, outer.m_nCreate);
                ASSERT_TRUE(outer.m_bInnerCreated);
                EXPECT_EQ(&outer.m_inner, CWnd::FromHandlePermanent(outer.m_inner.m_hWnd));
                EXPECT_EQ(outer.m_hWnd, ::GetParent(outer.m_inner.m_hWnd));
                EXPECT_TRUE(HasFrameworkProc(outer.m_hWnd));
                EXPECT_TRUE(HasFrameworkProc(outer.m_inner.m_hWnd));
                ExpectForeign(outer.m_hWndForeign);
                EXPECT_EQ(nullptr, AfxGetWndThreadState()->m_pWndInit);
                EXPECT_EQ(nullptr, AfxGetWndThreadState()->m_pWndClassInit);
                EXPECT_FALSE(HookInstalled());
                outer.DestroyWindow();
            }
            EXPECT_FALSE(HookInstalled());
        }
}

// ---- failed creations ----

enum class Failure { NoSuchClass, NcCreateRefuses, CreateRefuses };

class CRefusingWnd : public CWnd
{
public:
    explicit CRefusingWnd(Failure how) : m_how(how) {}
    Failure m_how;

protected:
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpcs)
    {
        return m_how == Failure::NcCreateRefuses ? FALSE : CWnd::OnNcCreate(lpcs);
    }
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        return m_how == Failure::CreateRefuses ? -1 : CWnd::OnCreate(lpcs);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRefusingWnd, CWnd)
    ON_WM_NCCREATE()
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(CreationHookTest, AFailedCreationLeavesNothingArmedForTheNextWindow)
{
    CFrameworkTestHost host;
    for (Failure how : {Failure::NoSuchClass, Failure::NcCreateRefuses, Failure::CreateRefuses})
        for (const ClassCase& cls : kClasses) {
            {
                SCOPED_TRACE(testing::Message() << "failure " << static_cast<int>(how) << ", " << cls.name);
                CRefusingWnd refused(how);
                const LPCWSTR lpszClass
                    = how == Failure::NoSuchClass ? L"CreationHookTestNoSuchClass" : cls.lpszClass();
                EXPECT_FALSE(refused.CreateEx(0, lpszClass, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &host, 1));
                EXPECT_EQ(nullptr, refused.m_hWnd);
                EXPECT_EQ(nullptr, AfxGetWndThreadState()->m_pWndInit);
                EXPECT_EQ(nullptr, AfxGetWndThreadState()->m_pWndClassInit);

                // The next window of other code is its own (a plain control, and a window of the
                // class that runs AfxWndProc made without an object), and the next frame-work window
                // is the next object's.
                HWND hWndForeign = CreateForeignChild(host.m_hWnd);
                ExpectForeign(hWndForeign);
                ::DestroyWindow(hWndForeign);
                HWND hWndRaw = ::CreateWindowExW(0, OwnProcClass(), L"", WS_CHILD, 0, 0, 5, 5, host.m_hWnd, nullptr,
                                                 AfxGetInstanceHandle(), nullptr);
                ASSERT_NE(nullptr, hWndRaw);
                EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWndRaw));
                ::DestroyWindow(hWndRaw);
                CWnd next;
                ASSERT_TRUE(next.Create(cls.lpszClass(), L"", WS_VISIBLE, CRect(0, 0, 10, 10), &host, 2));
                EXPECT_EQ(&next, CWnd::FromHandlePermanent(next.m_hWnd));
                EXPECT_FALSE(HookInstalled());
                next.DestroyWindow();
            }
            EXPECT_FALSE(HookInstalled());
        }
}

// ---- a class that runs AfxWndProc ----

class CCreateProbeWnd : public CWnd
{
public:
    bool m_bHookAtNcCreate = true;
    HWND m_hWndAtNcCreate = nullptr;
    int m_nCreate = 0;

protected:
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpcs)
    {
        m_bHookAtNcCreate = HookInstalled();
        m_hWndAtNcCreate = m_hWnd;
        return CWnd::OnNcCreate(lpcs);
    }
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        ++m_nCreate;
        return CWnd::OnCreate(lpcs);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCreateProbeWnd, CWnd)
    ON_WM_NCCREATE()
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(CreationHookTest, AChildOfAClassRunningAfxWndProcIsAttachedWithoutTheHook)
{
    CFrameworkTestHost host;
    CCreateProbeWnd child;
    ASSERT_TRUE(child.Create(OwnProcClass(), L"", WS_VISIBLE, CRect(0, 0, 10, 10), &host, 3));
    EXPECT_EQ(child.m_hWnd, child.m_hWndAtNcCreate) << "attached before its first handler";
    EXPECT_FALSE(child.m_bHookAtNcCreate);
    EXPECT_EQ(1, child.m_nCreate);
    EXPECT_EQ(&child, CWnd::FromHandlePermanent(child.m_hWnd));
    EXPECT_EQ(3, ::GetDlgCtrlID(child.m_hWnd));

    // A top-level window of the class goes through the hook as before.
    CCreateProbeWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, OwnProcClass(), L"", WS_POPUP, 0, 0, 10, 10, host.m_hWnd, nullptr));
    EXPECT_EQ(popup.m_hWnd, popup.m_hWndAtNcCreate);
    EXPECT_TRUE(popup.m_bHookAtNcCreate);
    EXPECT_EQ(&popup, CWnd::FromHandlePermanent(popup.m_hWnd));
    popup.DestroyWindow();
    child.DestroyWindow();
    EXPECT_FALSE(HookInstalled());
}

// ---- windows of other code ----

TEST(CreationHookTest, WhileArmedOnlyTheNextWindowIsTheObjects)
{
    CFrameworkTestHost host;
    {
        CWnd armed;
        AfxHookWindowCreate(&armed);
        HWND hWndFirst = CreateForeignChild(host.m_hWnd);
        HWND hWndSecond = CreateForeignChild(host.m_hWnd);
        EXPECT_TRUE(AfxUnhookWindowCreate()) << "the object got its window";
        EXPECT_EQ(&armed, CWnd::FromHandlePermanent(hWndFirst));
        EXPECT_EQ(hWndFirst, armed.m_hWnd);
        EXPECT_TRUE(HasFrameworkProc(hWndFirst));
        ExpectForeign(hWndSecond);
        EXPECT_FALSE(HookInstalled());
        ::DestroyWindow(hWndSecond);
        armed.DestroyWindow();
    }
    EXPECT_FALSE(HookInstalled());
}

// ---- thread end ----

struct ThreadHook {
    HHOOK hHook = nullptr;
    bool bAttached = false;
};

// Creates a window, then arms the hook for an object that never gets a window and ends: the
// thread's state goes with the hook still installed.
DWORD WINAPI CreateAndEndArmed(LPVOID pParam)
{
    auto* p = static_cast<ThreadHook*>(pParam);
    static CWnd s_abandoned;
    {
        CWnd wnd;
        if (wnd.CreateEx(0, AfxDefaultChildWndClass(), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr))
        {
            p->bAttached = CWnd::FromHandlePermanent(wnd.m_hWnd) == &wnd;
            wnd.DestroyWindow();
        }
        AfxHookWindowCreate(&s_abandoned);
        p->hHook = AfxGetWndThreadState()->m_hHookCbt;
    }
    return 0;
}

TEST(CreationHookTest, AThreadThatEndsRemovesItsHook)
{
    ThreadHook result;
    HANDLE hThread = ::CreateThread(nullptr, 0, &CreateAndEndArmed, &result, 0, nullptr);
    ASSERT_NE(nullptr, hThread);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hThread, 10000));
    ::CloseHandle(hThread);
    EXPECT_TRUE(result.bAttached);
    ASSERT_NE(nullptr, result.hHook);
    EXPECT_FALSE(::UnhookWindowsHookEx(result.hHook)) << "the hook outlived its thread";

    // This thread's own creations are not affected.
    CFrameworkTestHost host;
    CWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 5, 5), &host, 1));
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(wnd.m_hWnd));
    EXPECT_FALSE(HookInstalled());
}

// Frame-work state is kept per fiber: a fiber's state ends when the fiber is deleted, while its
// thread goes on, so the hook's removal shows (a thread's end would remove it anyway).
struct FiberHook {
    LPVOID pMainFiber = nullptr;
    HHOOK hHook = nullptr;
};

void WINAPI CreateInFiber(LPVOID pParam)
{
    auto* p = static_cast<FiberHook*>(pParam);
    static CWnd s_abandoned;
    AfxHookWindowCreate(&s_abandoned);   // armed, never created: the hook stays
    p->hHook = AfxGetWndThreadState()->m_hHookCbt;
    ::SwitchToFiber(p->pMainFiber);
}

TEST(CreationHookTest, AStateThatEndsRemovesItsHook)
{
    const bool bWasFiber = ::IsThreadAFiber() != FALSE;
    FiberHook result;
    result.pMainFiber = bWasFiber ? ::GetCurrentFiber() : ::ConvertThreadToFiber(nullptr);
    ASSERT_NE(nullptr, result.pMainFiber);
    LPVOID pFiber = ::CreateFiber(0, &CreateInFiber, &result);
    ASSERT_NE(nullptr, pFiber);
    ::SwitchToFiber(pFiber);
    ASSERT_NE(nullptr, result.hHook);
    EXPECT_NE(result.hHook, AfxGetWndThreadState()->m_hHookCbt) << "the fiber has a state of its own";
    ::DeleteFiber(pFiber);
    EXPECT_FALSE(::UnhookWindowsHookEx(result.hHook)) << "the hook outlived its state";
    if (!bWasFiber)
        ::ConvertFiberToThread();
}

} // namespace
