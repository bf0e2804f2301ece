// Owner-draw messages reach the control's own object first, and the check list box built on that.
#include "CFrameworkTestHost.h"
#include "Framework.h"
#include "InputMessages.h"
#include "MessagePump.h"
#include "MessageRecorder.h"
#include "WindowProbe.h"
#include <gtest/gtest.h>
#include <vector>

using testsupport::CFrameworkTestHost;

namespace {

// A parent that records the owner-draw messages its own handlers see.
class COwnerParent : public CFrameworkTestHost
{
public:
    // The control ids in the order the parent's own draw handler saw them. The tests compare whole
    // vectors, so order and duplicates count.
    std::vector<UINT> m_drawnIds;
    std::vector<UINT> m_measuredIds;

    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT)
    {
        m_drawnIds.push_back(static_cast<UINT>(nIDCtl));
    }
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasure)
    {
        // Records the id of each measure request the parent answers itself.
        m_measuredIds.push_back(static_cast<UINT>(nIDCtl));
        // A height of 30 marks a measurement answered by the parent, unlike the list's 21.
        lpMeasure->itemHeight = 30;
    }
    DECLARE_MESSAGE_MAP()
};

// Chained to CFrameworkTestHost, so everything else the host handles still reaches it.
BEGIN_MESSAGE_MAP(COwnerParent, CFrameworkTestHost)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

class CCountingListBox : public CListBox
{
public:
    int m_nDrawn = 0;
    int m_nMeasured = 0;
    // Counts the draws that reach the list's own object rather than the parent.
    void DrawItem(LPDRAWITEMSTRUCT) override { ++m_nDrawn; }
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasure) override
    {
        ++m_nMeasured;
        // A height of 21 identifies a measurement done by the list's own object.
        lpMeasure->itemHeight = 21;
    }
};

// Builds a zeroed DRAWITEMSTRUCT for item 0 with a full redraw. hwndItem and CtlID say which
// control it is for, and the caller sends it as WM_DRAWITEM with the same id in wParam.
DRAWITEMSTRUCT DrawFor(HWND hWnd, UINT nID, UINT nType)
{
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = nType;
    dis.CtlID = nID;
    dis.itemID = 0;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = hWnd;
    return dis;
}

TEST(OwnerDrawTest, DrawAndMeasureGoToTheControlsObjectBeforeTheParent)
{
    COwnerParent parent;
    CCountingListBox list;
    // A fixed owner-draw list with id 11 under the recording parent.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                            CRect(0, 0, 100, 100), &parent, 11));
    // A raw control without an object of its own: the parent draws it.
    HWND hRaw = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 110, 50, 20,
                                  parent.m_hWnd, reinterpret_cast<HMENU>(12), nullptr, nullptr);
    ASSERT_NE(nullptr, hRaw);
    // Lets the messages caused by creation be handled before the counts are read.
    testsupport::PumpMessages();
    // Creating the fixed owner-draw list measured its items through its own object.
    EXPECT_EQ(1, list.m_nMeasured);
    // Item 0 has the height set by CCountingListBox::MeasureItem.
    EXPECT_EQ(21, list.GetItemHeight(0));

    // Counters are reset so that only the draws and measures sent below are counted.
    parent.m_drawnIds.clear();
    parent.m_measuredIds.clear();
    list.m_nDrawn = 0;

    // The window and id a draw is for, how many draws the list should count, and the ids the
    // parent should record.
    struct Case { HWND hWnd; UINT nID; int nListDraws; std::vector<UINT> parentDraws; };
    const Case cases[] = {
        {list.m_hWnd, 11, 1, {}},
        {hRaw, 12, 0, {12}},
    };
    for (const Case& c : cases)
    {
        parent.m_drawnIds.clear();
        list.m_nDrawn = 0;
        // Both cases use the same control type, so only the window handle and the id differ
        // between them.
        DRAWITEMSTRUCT dis = DrawFor(c.hWnd, c.nID, ODT_BUTTON);
        parent.SendMessage(WM_DRAWITEM, c.nID, reinterpret_cast<LPARAM>(&dis));
        EXPECT_EQ(c.nListDraws, list.m_nDrawn) << c.nID;
        EXPECT_EQ(c.parentDraws, parent.m_drawnIds) << c.nID;
    }

    // Measuring finds the control by its id; an unknown id stays with the parent.
    MEASUREITEMSTRUCT mis = {ODT_LISTBOX, 11, 0, 0, 0, 0};
    // Id 11 is the list's, so the list answers with 21 and the parent's handler is never called.
    parent.SendMessage(WM_MEASUREITEM, 11, reinterpret_cast<LPARAM>(&mis));
    EXPECT_EQ(21u, mis.itemHeight);
    EXPECT_TRUE(parent.m_measuredIds.empty());
    MEASUREITEMSTRUCT other = {ODT_LISTBOX, 99, 0, 0, 0, 0};
    // No control has id 99, so the parent measures it and writes 30.
    parent.SendMessage(WM_MEASUREITEM, 99, reinterpret_cast<LPARAM>(&other));
    EXPECT_EQ(30u, other.itemHeight);
    EXPECT_EQ(std::vector<UINT>{99}, parent.m_measuredIds);
    ::DestroyWindow(hRaw);
}

const int kListId = 21;

class CheckListBoxTest : public ::testing::Test
{
protected:
    // Three strings give items 0 to 2, each unchecked. The pump lets creation and measuring finish
    // before a test starts.
    void SetUp() override
    {
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS
                                      | LBS_NOTIFY,
                                  CRect(10, 10, 210, 150), &m_parent, kListId));
        for (const wchar_t* text : {L"System", L"Data", L"Backup"})
            m_list.AddString(text);
        testsupport::PumpMessages();
    }
    // The centre of item nIndex's check box in list client coordinates, taken from the item
    // rectangle through CheckRect.
    CPoint CheckCentre(int nIndex) const
    {
        CRect rcItem;
        m_list.GetItemRect(nIndex, &rcItem);
        return m_list.CheckRect(rcItem).CenterPoint();
    }
    // Posts the click and then pumps, so the list has handled it and told its parent before Click
    // returns.
    void Click(CPoint pt)
    {
        testsupport::PostClick(m_list.GetSafeHwnd(), pt);
        testsupport::PumpMessages();
    }
    // Declared before the list, so the parent is built first and destroyed after the list.
    COwnerParent m_parent;
    CCheckListBox m_list;
};

TEST_F(CheckListBoxTest, ChecksAreSetAndReadPerItem)
{
    struct Case { int nIndex; int nSet; int nExpected; };
    // The cases run in order on one list. The last one sets 3 on item 1, which already holds 2
    // from an earlier case, and expects 2 to remain.
    const Case cases[] = {{0, 1, 1}, {1, 2, 2}, {2, 0, 0}, {0, 0, 0}, {1, 3, 2} /* out of range ignored */};
    for (const Case& c : cases)
    {
        m_list.SetCheck(c.nIndex, c.nSet);
        EXPECT_EQ(c.nExpected, m_list.GetCheck(c.nIndex)) << c.nIndex << " " << c.nSet;
    }
    EXPECT_EQ(2, m_list.GetCheck(1));
    EXPECT_EQ(0, m_list.GetCheck(2));
    EXPECT_TRUE(m_list.IsEnabled(1));
    // Disabling changes only the enabled flag; the check is read again afterwards.
    m_list.Enable(1, FALSE);
    EXPECT_FALSE(m_list.IsEnabled(1));
    EXPECT_EQ(2, m_list.GetCheck(1)) << "disabling keeps the check";
    m_list.Enable(1);
    EXPECT_TRUE(m_list.IsEnabled(1));
    EXPECT_TRUE(m_parent.m_drawnIds.empty()) << "the list draws itself";
}

TEST_F(CheckListBoxTest, ItemDataStaysTheCallersAlongsideTheCheck)
{
    // The order of the calls must not matter: data before the check, after it, and data alone.
    m_list.SetItemData(0, 700);
    m_list.SetCheck(0, 1);
    m_list.SetCheck(1, 2);
    m_list.SetItemData(1, 701);
    m_list.SetItemData(2, 702);
    struct Case { int nIndex; DWORD_PTR dwData; int nCheck; };
    const Case cases[] = {{0, 700, 1}, {1, 701, 2}, {2, 702, 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.dwData, m_list.GetItemData(c.nIndex)) << c.nIndex;
        EXPECT_EQ(c.nCheck, m_list.GetCheck(c.nIndex)) << c.nIndex;
    }
    // Deleting an item shifts the others with their data and checks.
    m_list.DeleteString(0);
    EXPECT_EQ(701u, m_list.GetItemData(0));
    EXPECT_EQ(2, m_list.GetCheck(0));
    EXPECT_EQ(702u, m_list.GetItemData(1));
    EXPECT_EQ(0, m_list.GetCheck(1));
}

using testsupport::kCode;
using testsupport::kDefProc;
using testsupport::kParent;
using testsupport::kSent;


// A click on a box: the list tells its parent of the changed check itself, before the list box's
// own handling selects the item. The first click also focuses the list.
const testsupport::ExpectedMessage kClickOnTheBox[] = {
    {WM_COMMAND, kSent | kParent | kDefProc | kCode | testsupport::kOptional, 0, 0, LBN_SETFOCUS},
    {WM_COMMAND, kSent | kParent | kCode | testsupport::kWParam, MAKEWPARAM(kListId, CLBN_CHKCHANGE), 0, CLBN_CHKCHANGE},
    {WM_COMMAND, kSent | kParent | kDefProc | kCode, 0, 0, LBN_SELCHANGE},
};
// A click on the text, or on the box of a disabled item, is the list box's own: it selects.
const testsupport::ExpectedMessage kClickOnTheText[] = {
    {WM_COMMAND, kSent | kParent | kDefProc | kCode | testsupport::kOptional, 0, 0, LBN_SETFOCUS},
    {WM_COMMAND, kSent | kParent | kDefProc | kCode, 0, 0, LBN_SELCHANGE},
};
// The space bar toggles the caret item's check and selects nothing.
const testsupport::ExpectedMessage kSpaceOnTheCaretItem[] = {
    {WM_COMMAND, kSent | kParent | kCode | testsupport::kWParam, MAKEWPARAM(kListId, CLBN_CHKCHANGE), 0, CLBN_CHKCHANGE},
};

TEST_F(CheckListBoxTest, ClickOnTheBoxTogglesAndTellsTheParent)
{
    struct Case { UINT nStyle; std::vector<int> states; };
    // The check after each click on item 1's box, starting from 0. The auto box goes 1, 0, 1, the
    // three-state box goes 1, 2, 0, and a plain check box keeps 0 while CLBN_CHKCHANGE is still
    // sent.
    const Case cases[] = {
        {BS_AUTOCHECKBOX, {1, 0, 1}},
        {BS_AUTO3STATE, {1, 2, 0}},
        {BS_CHECKBOX, {0, 0, 0}},   // the parent decides
    };
    testsupport::MessageRecorder recorder(m_list.m_hWnd);
    // Only WM_COMMAND is recorded, so the comparisons see nothing but the notifications to the
    // parent.
    recorder.RecordOnly({WM_COMMAND});
    for (const Case& c : cases)
    {
        m_list.SetCheckStyle(c.nStyle);
        // Item 1 starts clear for each style.
        m_list.SetCheck(1, 0);
        for (size_t i = 0; i < c.states.size(); ++i)
        {
            // Cleared before each click, so every click must match the whole box sequence on its
            // own.
            recorder.Clear();
            Click(CheckCentre(1));
            EXPECT_EQ(c.states[i], m_list.GetCheck(1)) << c.nStyle << " click " << i;
            EXPECT_TRUE(recorder.Matches(kClickOnTheBox)) << c.nStyle << " click " << i;
        }
        EXPECT_EQ(0, m_list.GetCheck(0));
        EXPECT_EQ(0, m_list.GetCheck(2));
    }
}

TEST_F(CheckListBoxTest, ClickOnTheTextSelectsWithoutToggling)
{
    testsupport::MessageRecorder recorder(m_list.m_hWnd);
    recorder.RecordOnly({WM_COMMAND});
    CRect rcItem;
    m_list.GetItemRect(2, &rcItem);
    // A point 100 pixels into the item lies on the text rather than the box, so item 2 is selected
    // and its check stays 0.
    Click(CPoint(rcItem.left + 100, rcItem.CenterPoint().y));
    EXPECT_EQ(0, m_list.GetCheck(2));
    EXPECT_EQ(2, m_list.GetCurSel());
    EXPECT_TRUE(recorder.Matches(kClickOnTheText));
}

TEST_F(CheckListBoxTest, DisabledItemIgnoresClicksAndSpaceTogglesTheCaretItem)
{
    testsupport::MessageRecorder recorder(m_list.m_hWnd);
    recorder.RecordOnly({WM_COMMAND});
    // Disabling item 0 makes a click on its box behave as a click on the text: item 0 is selected
    // and its check stays 0.
    m_list.Enable(0, FALSE);
    Click(CheckCentre(0));
    EXPECT_EQ(0, m_list.GetCheck(0));
    EXPECT_TRUE(recorder.Matches(kClickOnTheText));

    m_list.SetCurSel(2);
    recorder.Clear();
    // The caret is on item 2 after SetCurSel, so space takes its check from 0 to 1 and only
    // CLBN_CHKCHANGE is sent.
    m_list.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(1, m_list.GetCheck(2));
    EXPECT_TRUE(recorder.Matches(kSpaceOnTheCaretItem));
}

TEST_F(CheckListBoxTest, CheckedBoxPaintsDifferentlyFromAClearOne)
{
    m_list.SetCheck(0, 1);
    testsupport::PumpMessages();
    CRect rcItem;
    m_list.GetItemRect(0, &rcItem);
    const CRect rcCheck = m_list.CheckRect(rcItem);
    // Reads the box pixels 2 pixels inside each edge, leaving out the box border, so that only the
    // inside is compared.
    auto boxPixels = [&](int nIndex) {
        CRect rc;
        m_list.GetItemRect(nIndex, &rc);
        const CRect box = m_list.CheckRect(rc);
        testsupport::WindowProbe probe(m_list.m_hWnd);
        std::vector<COLORREF> pixels;
        for (int y = box.top + 2; y < box.bottom - 2; ++y)
            for (int x = box.left + 2; x < box.right - 2; ++x)
                pixels.push_back(probe.Pixel(x, y));
        return pixels;
    };
    const std::vector<COLORREF> checked = boxPixels(0);
    const std::vector<COLORREF> clear = boxPixels(1);
    ASSERT_FALSE(checked.empty());
    // A box wider than 8 pixels leaves pixels inside the 2-pixel inset on both sides.
    EXPECT_GT(rcCheck.Width(), 8);
    EXPECT_NE(checked, clear);
    m_list.SetCheck(0, 0);
    // Clearing the check must make item 0's box look exactly like item 1's clear box.
    EXPECT_EQ(clear, boxPixels(0)) << "clearing the check paints the clear box again";
}

} // namespace
