// The list view: a view over SysListView32 whose own notifications come back to it reflected by
// its parent, and whose header notifications reach its map before the list's own handling.
#include "CFrameworkTestHost.h"
#include "Framework.h"
#include "MessageRecorder.h"
#include <gtest/gtest.h>
#include <iterator>
#include <string>

using testsupport::CFrameworkTestHost;

namespace {

class CReportListView : public CListView
{
public:
    std::string m_log;
    BOOL m_bTakeHeaderClick = FALSE;

    void PostNcDestroy() override {}   // the tests own the object

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        m_log += "create;";
        return CListView::OnCreate(lpcs);
    }
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT*)
    {
        const NMLISTVIEW* pInfo = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
        if (pInfo->uChanged & LVIF_STATE)
            m_log += "changed" + std::to_string(pInfo->iItem) + ";";
    }
    afx_msg void OnColumnClick(NMHDR*, LRESULT*) { m_log += "column;"; }
    afx_msg BOOL OnHeaderClick(UINT, NMHDR*, LRESULT*)
    {
        m_log += "header;";
        return m_bTakeHeaderClick;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReportListView, CListView)
    ON_WM_CREATE()
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnClick)
    ON_NOTIFY_EX(HDN_ITEMCLICKW, 0, OnHeaderClick)
END_MESSAGE_MAP()

class CListViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 300, 200), &m_host, 1));
        ASSERT_TRUE(m_view.Create(nullptr, L"", WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &m_parent,
                                  AFX_IDW_PANE_FIRST));
        LVCOLUMNW column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 80;
        column.pszText = const_cast<LPWSTR>(L"Drive");
        ListView_InsertColumn(m_view.m_hWnd, 0, &column);
        LVITEMW item = {};
        item.mask = LVIF_TEXT;
        item.pszText = const_cast<LPWSTR>(L"Disk 0");
        ListView_InsertItem(m_view.m_hWnd, &item);
        m_view.m_log.clear();
    }

    CFrameworkTestHost m_host;
    CWnd m_parent;   // stands for the splitter: reflects like any window
    CReportListView m_view;
};

TEST_F(CListViewTest, CreateHandlerRunsAndTheClassIsTheListControl)
{
    CReportListView view;
    ASSERT_TRUE(view.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 50, 50), &m_parent, 2));
    EXPECT_EQ("create;", view.m_log);
    WCHAR szClass[32] = {};
    ::GetClassNameW(view.m_hWnd, szClass, 32);
    EXPECT_STREQ(WC_LISTVIEWW, szClass);
    EXPECT_TRUE(view.GetExStyle() & WS_EX_CLIENTEDGE);   // the view's border became a client edge
    EXPECT_FALSE(view.GetStyle() & WS_BORDER);
}

// The list tells its parent through its own procedure; the parent reflects it to the view.
const testsupport::ExpectedMessage kSelectItem[] = {
    {LVM_SETITEMSTATE, testsupport::kSent},
    {WM_NOTIFY, testsupport::kSent | testsupport::kParent | testsupport::kDefProc | testsupport::kCode, 0, 0,
     static_cast<int>(LVN_ITEMCHANGING)},
    {WM_NOTIFY, testsupport::kSent | testsupport::kParent | testsupport::kDefProc | testsupport::kCode, 0, 0,
     static_cast<int>(LVN_ITEMCHANGED)},
};

TEST_F(CListViewTest, ListNotificationsComeBackReflected)
{
    testsupport::MessageRecorder recorder(m_view.m_hWnd);
    recorder.RecordOnly({LVM_SETITEMSTATE, WM_NOTIFY});
    ListView_SetItemState(m_view.m_hWnd, 0, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(recorder.Matches(kSelectItem));
    EXPECT_EQ("changed0;", m_view.m_log);
}

// Taken by the view's map, a header click ends there.
const testsupport::ExpectedMessage kHeaderClickTaken[] = {
    {WM_NOTIFY, testsupport::kSent | testsupport::kCode, 0, 0, static_cast<int>(HDN_ITEMCLICKW)},
};
// Declined, the list's own procedure turns it into LVN_COLUMNCLICK to the parent, which reflects
// it back to the view; the list may pass the header's notification on to the parent as well.
const testsupport::ExpectedMessage kHeaderClickDeclined[] = {
    {WM_NOTIFY, testsupport::kSent | testsupport::kCode, 0, 0, static_cast<int>(HDN_ITEMCLICKW)},
    {WM_NOTIFY, testsupport::kSent | testsupport::kParent | testsupport::kDefProc | testsupport::kCode, 0, 0,
     static_cast<int>(LVN_COLUMNCLICK)},
    {WM_NOTIFY,
     testsupport::kSent | testsupport::kParent | testsupport::kDefProc | testsupport::kCode | testsupport::kOptional,
     0, 0, static_cast<int>(HDN_ITEMCLICKW)},
};

TEST_F(CListViewTest, HeaderNotificationsReachTheViewMapFirst)
{
    HWND hWndHeader = ListView_GetHeader(m_view.m_hWnd);
    ASSERT_NE(nullptr, hWndHeader);
    struct Case
    {
        BOOL bTake;
        const testsupport::ExpectedMessage* pSequence;
        size_t nLength;
        const char* pszLog;
    };
    const Case cases[] = {
        {TRUE, kHeaderClickTaken, std::size(kHeaderClickTaken), "header;"},
        {FALSE, kHeaderClickDeclined, std::size(kHeaderClickDeclined), "header;column;"},
    };
    for (const Case& c : cases)
    {
        m_view.m_log.clear();
        m_view.m_bTakeHeaderClick = c.bTake;
        testsupport::MessageRecorder recorder(m_view.m_hWnd);
        recorder.RecordOnly({WM_NOTIFY});
        NMHEADERW header = {};
        header.hdr.hwndFrom = hWndHeader;
        header.hdr.idFrom = 0;
        header.hdr.code = HDN_ITEMCLICKW;
        header.iItem = 0;
        m_view.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
        EXPECT_TRUE(recorder.Matches(c.pSequence, c.nLength)) << c.bTake;
        EXPECT_EQ(c.pszLog, m_view.m_log);
    }
}

} // namespace
