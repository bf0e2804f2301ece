// Command targets beyond plain dispatch: reference counts, the reflected update request of the
// command bars, command updates of menu items, and the broadcast to descendants.
#include "CFrameworkTestHost.h"
#include "Framework.h"
#include <gtest/gtest.h>
#include <string>

using testsupport::CFrameworkTestHost;

namespace {

// Counts calls to OnFinalRelease through an int the caller owns, then lets the base class finish
// the release.
class CCountedTarget : public CCmdTarget
{
public:
    explicit CCountedTarget(int* pFinalReleases) : m_pFinalReleases(pFinalReleases) {}
    void OnFinalRelease() override
    {
        ++*m_pFinalReleases;
        CCmdTarget::OnFinalRelease();
    }

private:
    int* m_pFinalReleases;
};

TEST(CommandTargetTest, LastReleaseEndsTheObject)
{
    int nFinalReleases = 0;
    CCountedTarget* pTarget = new CCountedTarget(&nFinalReleases);
    // A new command target starts with one reference.
    EXPECT_EQ(1, pTarget->GetRefCount());
    EXPECT_EQ(2u, pTarget->InternalAddRef());
    EXPECT_EQ(1u, pTarget->InternalRelease());
    // Dropping back to one reference does not reach the final release.
    EXPECT_EQ(0, nFinalReleases);
    EXPECT_EQ(0u, pTarget->ExternalRelease());   // deletes the object
    EXPECT_EQ(1, nFinalReleases);
}

// ---- the command bars' reflected update request and notification records ----

class CBarControl : public CWnd
{
public:
    // Records, in order, which handlers ran.
    std::string m_log;

protected:
    afx_msg void OnUpdateSelf(CCmdUI* pCmdUI)
    {
        m_log += "self-update;";
        pCmdUI->Enable(FALSE);
    }
    afx_msg void OnCustomDraw(NMHDR*, LRESULT* pResult)
    {
        m_log += "notify;";
        *pResult = CDRF_NOTIFYITEMDRAW;
    }
    DECLARE_MESSAGE_MAP()
};

// The reflected entry lets the control answer its own update request. ON_NOTIFY routes custom draw
// only from control id 9.
BEGIN_MESSAGE_MAP(CBarControl, CWnd)
    ON_UPDATE_COMMAND_UI_REFLECT(OnUpdateSelf)
    ON_NOTIFY(NM_CUSTOMDRAW, 9, OnCustomDraw)
END_MESSAGE_MAP()

class CRecordingCmdUI : public CCmdUI
{
public:
    // Enable only records its argument, so m_nEnabled stays -1 when no handler called it.
    void Enable(BOOL bOn) override
    {
        m_nEnabled = bOn ? 1 : 0;
        // Also sets m_bEnableChanged, so code that checks whether a handler chose a state sees
        // that one did.
        m_bEnableChanged = TRUE;
    }
    int m_nEnabled = -1;
};

TEST(CommandTargetTest, ReflectedUpdateCodeReachesTheControlItself)
{
    CBarControl bar;
    CRecordingCmdUI ui;
    ui.m_nID = 0;
    // Pins the reflected update code, 0xFFFF in the low word and WM_REFLECT_BASE + WM_COMMAND in
    // the high word, before it is passed as the code below.
    EXPECT_EQ(0xBD11FFFFu, static_cast<UINT>(MAKELONG(0xFFFF, WM_REFLECT_BASE + WM_COMMAND)));
    EXPECT_TRUE(bar.OnCmdMsg(0, static_cast<int>(0xBD11FFFF), &ui, nullptr));
    EXPECT_EQ(0, ui.m_nEnabled);
    EXPECT_EQ("self-update;", bar.m_log);
    // The plain update request of id 0 is not the reflected one.
    EXPECT_FALSE(bar.OnCmdMsg(0, CN_UPDATE_COMMAND_UI, &ui, nullptr));
}

TEST(CommandTargetTest, NotificationRecordRoutedByCode)
{
    CBarControl bar;
    // The header names control id 9 and code NM_CUSTOMDRAW. The AFX_NOTIFY record carries the
    // header and the place where the handler writes its result.
    NMHDR nmhdr = {nullptr, 9, static_cast<UINT>(NM_CUSTOMDRAW)};
    LRESULT lResult = 0;
    AFX_NOTIFY notify = {&lResult, &nmhdr};
    // The code puts the notify code in the low word and WM_NOTIFY in the high word. A different id
    // (10) or a different code (NM_CLICK) finds no entry.
    EXPECT_TRUE(bar.OnCmdMsg(9, MAKELONG(NM_CUSTOMDRAW, WM_NOTIFY), &notify, nullptr));
    EXPECT_EQ(CDRF_NOTIFYITEMDRAW, lResult);
    EXPECT_FALSE(bar.OnCmdMsg(10, MAKELONG(NM_CUSTOMDRAW, WM_NOTIFY), &notify, nullptr));
    EXPECT_FALSE(bar.OnCmdMsg(9, MAKELONG(NM_CLICK, WM_NOTIFY), &notify, nullptr));
}

// ---- command updates of menu items ----

class CMenuTarget : public CCmdTarget
{
protected:
    afx_msg void OnUpdateOff(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    afx_msg void OnCommand() {}
    DECLARE_MESSAGE_MAP()
};

// Id 501 has only an update handler that disables it. Id 502 has an update handler that checks it
// and a command handler. Id 503 has no handler at all.
BEGIN_MESSAGE_MAP(CMenuTarget, CCmdTarget)
    ON_UPDATE_COMMAND_UI(501, OnUpdateOff)
    ON_UPDATE_COMMAND_UI(502, OnUpdateChecked)
    ON_COMMAND(502, OnCommand)
END_MESSAGE_MAP()

TEST(CommandTargetTest, MenuItemsFollowTheirUpdateHandlers)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 501, L"Off");
    menu.AppendMenu(MF_STRING, 502, L"Checked");
    menu.AppendMenu(MF_STRING, 503, L"No handler");

    CMenuTarget target;
    CCmdUI ui;
    ui.m_pMenu = &menu;
    ui.m_nIndexMax = static_cast<UINT>(menu.GetMenuItemCount());
    // Sets the index and id of each item in turn before asking the target for its update.
    for (ui.m_nIndex = 0; ui.m_nIndex < ui.m_nIndexMax; ++ui.m_nIndex)
    {
        ui.m_nID = menu.GetMenuItemID(static_cast<int>(ui.m_nIndex));
        ui.DoUpdate(&target, TRUE);
    }
    EXPECT_TRUE(menu.GetMenuState(501, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(menu.GetMenuState(502, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(menu.GetMenuState(502, MF_BYCOMMAND) & MF_CHECKED);
    // Id 503 has no handler, so the TRUE passed to DoUpdate grays it.
    EXPECT_TRUE(menu.GetMenuState(503, MF_BYCOMMAND) & MF_GRAYED);
}

// ---- broadcast to descendants ----

class CCountingWnd : public CWnd
{
public:
    int m_nPings = 0;

protected:
    afx_msg LRESULT OnPing(WPARAM, LPARAM)
    {
        ++m_nPings;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingWnd, CWnd)
    ON_MESSAGE(WM_APP + 3, OnPing)
END_MESSAGE_MAP()

LRESULT CALLBACK PlainCountingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The counter's address is put in GWLP_USERDATA by the test after creation.
    if (message == WM_APP + 3)
        ++*reinterpret_cast<int*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// Expected ping counts for one broadcast: the framework child, its framework grandchild, and a
// plain window that has no framework object.
struct BroadcastCase
{
    const char* pszName;
    BOOL bDeep;
    BOOL bOnlyPerm;
    int nChild;
    int nGrandChild;
    int nPlain;
};

// Only a deep broadcast reaches the grandchild. The permanent-only flag skips the plain window
// because no framework object is attached to it.
const BroadcastCase kBroadcasts[] = {
    {"deep, every window", TRUE, FALSE, 1, 1, 1},
    {"deep, permanent objects only", TRUE, TRUE, 1, 1, 0},
    {"children only", FALSE, FALSE, 1, 0, 1},
};

TEST(CommandTargetTest, SendMessageToDescendants)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &PlainCountingProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"FrameworkPlainCountingWnd";
    ::RegisterClassW(&wc);

    CFrameworkTestHost host;
    for (const BroadcastCase& c : kBroadcasts)
    {
        // Each case makes fresh windows, so every count starts at zero; the objects end with the
        // loop body.
        CWnd top;
        ASSERT_TRUE(top.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 100, 100), &host, 1));
        CCountingWnd child;
        CCountingWnd grandChild;
        ASSERT_TRUE(child.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 50, 50), &top, 1));
        ASSERT_TRUE(grandChild.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 20, 20), &child, 1));
        int nPlain = 0;
        // The window has WS_CHILD without WS_VISIBLE; it is still a child of top.
        HWND hWndPlain = ::CreateWindowExW(0, L"FrameworkPlainCountingWnd", L"", WS_CHILD, 60, 0, 10, 10,
                                           top.m_hWnd, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ::SetWindowLongPtrW(hWndPlain, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&nPlain));

        top.SendMessageToDescendants(WM_APP + 3, 0, 0, c.bDeep, c.bOnlyPerm);
        EXPECT_EQ(c.nChild, child.m_nPings) << c.pszName;
        EXPECT_EQ(c.nGrandChild, grandChild.m_nPings) << c.pszName;
        EXPECT_EQ(c.nPlain, nPlain) << c.pszName;
        ::DestroyWindow(hWndPlain);
    }
}

} // namespace
