// Message-map dispatch: entry lookup along the class chain, id ranges, reflection to the child's
// own object, and handlers of a window class that is not the first base of its object.
#include "CFrameworkTestHost.h"
#include "Framework.h"
#include <gtest/gtest.h>
#include <string>

using testsupport::CFrameworkTestHost;

namespace {

// ---- lookup along the chain ----

class CBaseTarget : public CCmdTarget
{
public:
    // Each handler appends its tag and a semicolon, so a test compares the whole string to see
    // which handlers ran and in what order. A new target starts with an empty log.
    std::string m_log;

protected:
    void OnBase100() { m_log += "base100;"; }
    void OnBase101() { m_log += "base101;"; }
    // The range handler receives the id, so one handler can record which id arrived; for example,
    // 205 logs "range205;".
    void OnRange(UINT nID) { m_log += "range" + std::to_string(nID) + ";"; }
    DECLARE_MESSAGE_MAP()
};

// The base map holds single entries for 100 and 101 and the range 200..210. The cases treat both
// ends as inside, so 200 and 210 are handled while 199 and 211 are not.
BEGIN_MESSAGE_MAP(CBaseTarget, CCmdTarget)
    ON_COMMAND(100, OnBase100)
    ON_COMMAND(101, OnBase101)
    ON_COMMAND_RANGE(200, 210, OnRange)
END_MESSAGE_MAP()

class CDerivedTarget : public CBaseTarget
{
protected:
    void OnDerived100() { m_log += "derived100;"; }
    // The BOOL answer of an _EX range handler decides whether the command counts as handled. Only
    // 300 is accepted, so 301 still runs and logs "ex301;", yet OnCmdMsg returns FALSE.
    BOOL OnDerivedEx(UINT nID) { m_log += "ex" + std::to_string(nID) + ";"; return nID == 300; }
    DECLARE_MESSAGE_MAP()
};

// This map is chained to CBaseTarget's. Command 100 reaches OnDerived100 and never OnBase100, and
// ids with no entry here, such as 101 or 200, fall through to the base map.
BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
    ON_COMMAND(100, OnDerived100)
    ON_COMMAND_EX_RANGE(300, 301, OnDerivedEx)
END_MESSAGE_MAP()

struct CommandCase
{
    // The id sent, the expected OnCmdMsg result, and the exact log expected afterwards. The log is
    // empty when no handler ran.
    UINT nID;
    BOOL bHandled;
    const char* pszLog;
};

const CommandCase kCommandLookup[] = {
    {100, TRUE, "derived100;"},   // derived entry overrides the base's
    {101, TRUE, "base101;"},      // base entry reached through the chain
    {200, TRUE, "range200;"},     // first id of a range
    {210, TRUE, "range210;"},     // last id of a range
    {199, FALSE, ""},             // just outside
    {211, FALSE, ""},
    {300, TRUE, "ex300;"},        // _EX handler accepts
    {301, FALSE, "ex301;"},       // _EX handler declines: not handled
};

TEST(MessageMapTest, CommandLookupFollowsTheClassChain)
{
    for (const CommandCase& c : kCommandLookup)
    {
        // A fresh target per case keeps logs from running into each other between cases.
        CDerivedTarget target;
        // With both the extra pointer and the handler info null, this is a real dispatch, so the
        // handler runs.
        EXPECT_EQ(c.bHandled, target.OnCmdMsg(c.nID, CN_COMMAND, nullptr, nullptr)) << c.nID;
        EXPECT_EQ(c.pszLog, target.m_log) << c.nID;
    }
}

TEST(MessageMapTest, HandlerProbeFindsWithoutRunning)
{
    CDerivedTarget target;
    // The info starts zeroed so the test can see what OnCmdMsg fills in.
    AFX_CMDHANDLERINFO info = {nullptr, nullptr};
    // Given a handler info, OnCmdMsg is expected to report the handler, meaning its target and its
    // entry for id 100, without calling it. That is why the log stays empty afterwards.
    EXPECT_TRUE(target.OnCmdMsg(100, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(&target, info.pTarget);
    ASSERT_NE(nullptr, info.pEntry);
    EXPECT_EQ(100u, info.pEntry->nID);
    EXPECT_EQ("", target.m_log);

    // The info is reset before probing an id with no entry. The target must stay null when nothing
    // is found.
    info = {nullptr, nullptr};
    EXPECT_FALSE(target.OnCmdMsg(150, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(nullptr, info.pTarget);
}

// ---- a window class that is the second base of its object ----

struct CEngineHalf
{
    // The virtual destructor and the data give this first base real size. The test then asserts
    // that the CWnd part of CSpaceObject sits at a different address from the whole object.
    virtual ~CEngineHalf() = default;
    // Known values that the test checks after dispatch. A handler that wrote through the address
    // of the whole object instead of its CGadgetWnd part would land in this array.
    int m_engineData[6] = {1, 2, 3, 4, 5, 6};
};

class CGadgetWnd : public CWnd
{
public:
    int m_cx = 0;
    int m_commands = 0;

protected:
    afx_msg void OnSize(UINT, int cx, int) { m_cx = cx; }
    afx_msg void OnInternal() { ++m_commands; }
    DECLARE_MESSAGE_MAP()
};

// The size and command entries live in the second base's map. Reaching them from CSpaceObject
// requires a this pointer adjusted to the CGadgetWnd part.
BEGIN_MESSAGE_MAP(CGadgetWnd, CWnd)
    ON_WM_SIZE()
    ON_COMMAND(2049, OnInternal)
END_MESSAGE_MAP()

class CSpaceObject : public CEngineHalf, public CGadgetWnd
{
public:
    int m_clicks = 0;

protected:
    afx_msg void OnLButtonUp(UINT, CPoint) { ++m_clicks; }
    DECLARE_MESSAGE_MAP()
};

// Chained to CGadgetWnd's map, so WM_LBUTTONUP is found here while WM_SIZE and command 2049 come
// from the base map.
BEGIN_MESSAGE_MAP(CSpaceObject, CGadgetWnd)
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

TEST(MessageMapTest, HandlersOfASecondBaseSeeTheirOwnObject)
{
    CFrameworkTestHost host;
    CSpaceObject space;
    ASSERT_TRUE(space.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 50, 20), &host, 1));
    // This is a precondition: if the CWnd part started at the object's own address, the test would
    // not exercise the adjustment at all.
    ASSERT_NE(static_cast<void*>(static_cast<CWnd*>(&space)), static_cast<void*>(&space));

    // Resizing to width 77 should send WM_SIZE, and the test expects OnSize to record a cx of 77.
    space.MoveWindow(0, 0, 77, 20);
    // This is a WM_COMMAND with id 2049 and lParam 0, a plain command rather than a control
    // notification.
    space.SendMessage(WM_COMMAND, 2049);
    space.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));

    EXPECT_EQ(77, space.m_cx);
    EXPECT_EQ(1, space.m_commands);
    EXPECT_EQ(1, space.m_clicks);
    const int kUntouched[6] = {1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(kUntouched[i], space.m_engineData[i]);
}

// ---- reflection ----

class CReflectingChild : public CWnd
{
public:
    // Returned by the two _EX handlers. Per the reflection cases, TRUE keeps the notification at
    // the child and FALSE lets the parent's own entry run as well.
    BOOL m_bConsume = FALSE;   // answer of the _EX handlers
    std::string m_log;
    // The test compares this brush's handle with the result of the parent's WM_CTLCOLORSTATIC when
    // colours reflect to the child.
    CBrush m_brush{RGB(1, 2, 3)};

protected:
    // This plain reflect handler sets the result to 7, which becomes SendMessage's return value,
    // and the parent's NM_CLICK handler never runs.
    afx_msg void OnClickReflect(NMHDR*, LRESULT* pResult) { m_log += "click;"; *pResult = 7; }
    afx_msg BOOL OnDblClkReflect(NMHDR*, LRESULT*) { m_log += "dblclk;"; return m_bConsume; }
    afx_msg BOOL OnClickedReflect() { m_log += "clicked;"; return m_bConsume; }
    afx_msg HBRUSH CtlColor(CDC*, UINT) { m_log += "color;"; return m_brush; }
    DECLARE_MESSAGE_MAP()
};

// Reflected entries for NM_CLICK, NM_DBLCLK, STN_CLICKED and control colour. There are no ids,
// because reflection reaches the child's own object.
BEGIN_MESSAGE_MAP(CReflectingChild, CWnd)
    ON_NOTIFY_REFLECT(NM_CLICK, OnClickReflect)
    ON_NOTIFY_REFLECT_EX(NM_DBLCLK, OnDblClkReflect)
    ON_CONTROL_REFLECT_EX(STN_CLICKED, OnClickedReflect)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CNotifiedParent : public CWnd
{
public:
    std::string m_log;
    // Chooses between returning the parent's own brush and calling CWnd::OnCtlColor.
    BOOL m_bOwnColors = FALSE;
    CBrush m_brush{RGB(9, 9, 9)};

protected:
    afx_msg void OnClick(NMHDR*, LRESULT*) { m_log += "click;"; }
    // Sets the result to 3, which shows up only in the case where the child's _EX handler passes
    // the double click on.
    afx_msg void OnDblClk(NMHDR*, LRESULT* pResult) { m_log += "dblclk;"; *pResult = 3; }
    afx_msg void OnClicked() { m_log += "clicked;"; }
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        m_log += "color;";
        if (m_bOwnColors)
            return m_brush;
        // Reflection of the colour message happens through this base handler. In that case the
        // test expects the child's CtlColor to run and its brush to be the result.
        return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    DECLARE_MESSAGE_MAP()
};

// The parent's entries are keyed on control id 5, the id the child is created with.
BEGIN_MESSAGE_MAP(CNotifiedParent, CWnd)
    ON_NOTIFY(NM_CLICK, 5, OnClick)
    ON_NOTIFY(NM_DBLCLK, 5, OnDblClk)
    ON_CONTROL(STN_CLICKED, 5, OnClicked)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

enum class Sent { Notify, Command };

// One sent notification: its name, its kind, its code, what the child's _EX handler answers, both
// expected logs, and SendMessage's result.
struct ReflectionCase
{
    const char* pszName;
    Sent sent;
    UINT nCode;
    BOOL bChildConsumes;
    const char* pszChildLog;
    const char* pszParentLog;
    LRESULT lExpected;
};

// Example: with a double click and no consuming, the child logs, then the parent logs and sets
// *pResult to 3, so SendMessage returns 3. With consuming, only the child logs and the result
// stays 0.
const ReflectionCase kReflection[] = {
    {"plain reflect consumes", Sent::Notify, NM_CLICK, FALSE, "click;", "", 7},
    {"_EX reflect consumes", Sent::Notify, NM_DBLCLK, TRUE, "dblclk;", "", 0},
    {"_EX reflect passes on", Sent::Notify, NM_DBLCLK, FALSE, "dblclk;", "dblclk;", 3},
    {"control _EX consumes", Sent::Command, STN_CLICKED, TRUE, "clicked;", "", 1},
    {"control _EX passes on", Sent::Command, STN_CLICKED, FALSE, "clicked;", "clicked;", 1},
};

TEST(MessageMapTest, ReflectedNotificationsConsumedOrPassedOn)
{
    CFrameworkTestHost host;
    for (const ReflectionCase& c : kReflection)
    {
        // A new parent and child per case, so logs and results never carry over.
        CNotifiedParent parent;
        ASSERT_TRUE(parent.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 100, 100), &host, 1));
        CReflectingChild child;
        ASSERT_TRUE(child.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 5));
        child.m_bConsume = c.bChildConsumes;

        LRESULT lResult = 0;
        if (c.sent == Sent::Notify)
        {
            // The header names the child's window, id 5 and the code, as a control's WM_NOTIFY
            // would.
            NMHDR nmhdr = {child.m_hWnd, 5, static_cast<UINT>(c.nCode)};
            lResult = parent.SendMessage(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&nmhdr));
        }
        else
        {
            // Low word 5 and high word the notification code, with the child's handle in lParam:
            // the shape of a control's WM_COMMAND notification.
            lResult = parent.SendMessage(WM_COMMAND, MAKEWPARAM(5, c.nCode), reinterpret_cast<LPARAM>(child.m_hWnd));
        }
        EXPECT_EQ(c.pszChildLog, child.m_log) << c.pszName;
        EXPECT_EQ(c.pszParentLog, parent.m_log) << c.pszName;
        EXPECT_EQ(c.lExpected, lResult) << c.pszName;
    }
}

TEST(MessageMapTest, ControlColoursReflectOnlyThroughTheBaseHandler)
{
    CFrameworkTestHost host;
    // Runs once with the parent using the base handler and once with the parent answering from its
    // own brush.
    for (BOOL bOwnColors : {FALSE, TRUE})
    {
        CNotifiedParent parent;
        parent.m_bOwnColors = bOwnColors;
        ASSERT_TRUE(parent.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 100, 100), &host, 1));
        CReflectingChild child;
        ASSERT_TRUE(child.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 5));

        CClientDC dc(&child);
        // The child's DC goes in wParam and the child's handle in lParam, as a static control
        // sends it.
        const LRESULT lResult = parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                                   reinterpret_cast<LPARAM>(child.m_hWnd));
        // The parent's handler runs in both passes; whether the child is asked depends only on the
        // base call.
        EXPECT_EQ("color;", parent.m_log);
        if (bOwnColors)
        {
            // The parent returned its own brush without calling the base, so the child's CtlColor
            // never ran.
            EXPECT_EQ("", child.m_log);
            EXPECT_EQ(reinterpret_cast<LRESULT>(static_cast<HBRUSH>(parent.m_brush)), lResult);
        }
        else
        {
            EXPECT_EQ("color;", child.m_log);
            EXPECT_EQ(reinterpret_cast<LRESULT>(static_cast<HBRUSH>(child.m_brush)), lResult);
        }
    }
}

// ---- registered messages and plain messages ----

UINT g_registeredMessage = ::RegisterWindowMessageW(L"FrameworkTestRegisteredMessage");

class CMessageWnd : public CWnd
{
protected:
    // Returns wParam + lParam; sending 2 and 3 gives 5.
    afx_msg LRESULT OnRegistered(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam + lParam); }
    // Returns twice wParam; sending 4 gives 8.
    afx_msg LRESULT OnUser(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam * 2); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMessageWnd, CWnd)
    ON_REGISTERED_MESSAGE(g_registeredMessage, OnRegistered)
    ON_MESSAGE(WM_APP + 7, OnUser)
END_MESSAGE_MAP()

TEST(MessageMapTest, RegisteredAndUserMessagesReachTheirHandlers)
{
    CFrameworkTestHost host;
    CMessageWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, L"", 0, CRect(0, 0, 10, 10), &host, 1));
    EXPECT_EQ(5, wnd.SendMessage(g_registeredMessage, 2, 3));
    EXPECT_EQ(8, wnd.SendMessage(WM_APP + 7, 4, 0));
    // No entry for WM_APP + 8, so the message reaches the default procedure, which the test
    // expects to return 0.
    EXPECT_EQ(0, wnd.SendMessage(WM_APP + 8, 4, 0));   // no entry: the default procedure
}

} // namespace

namespace {

// A class may declare a map with no entries; everything goes to its base's.
class CEmptyMapTarget : public CBaseTarget
{
    // A map with no entries of its own; lookup goes straight on to CBaseTarget's map.
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEmptyMapTarget, CBaseTarget)
END_MESSAGE_MAP()

TEST(MessageMapTest, EmptyMapPassesEverythingToTheBase)
{
    CEmptyMapTarget target;
    // Command 100 is handled by CBaseTarget's entry, so the log is "base100;".
    EXPECT_TRUE(target.OnCmdMsg(100, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ("base100;", target.m_log);
}

} // namespace
