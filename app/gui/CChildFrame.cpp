#include "CChildFrame.h"

#include "CDiskView.h"
#include "CReportView.h"
#include "CShellLayout.h"
#include "CTrellisApp.h"
#include "CWorkerGraveyard.h"
#include "ShellRules.h"

#include <algorithm>

CChildFrame* g_childFrame = nullptr;

namespace {

const int kReportRow = 0;
const int kDiskMapRow = 1;
const DWORD kSplitterTheme = 2;
// Posted to the frame when the report list's rows changed.
const UINT kMsgRecalcRows = WM_APP + 0x275;

} // namespace

IMPLEMENT_DYNCREATE(CChildFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(kMsgRecalcRows, OnRecalcRowsMessage)
END_MESSAGE_MAP()

CChildFrame::CChildFrame() : m_pDiskView(nullptr)
{
    g_childFrame = this;
}

CChildFrame::~CChildFrame()
{
    // The map's own worker may still run a multi-disk volume operation (closing was confirmed
    // during one): the map is freed once that thread has let go of it.
    CWorkerGraveyard::Bury(m_pDiskView);
    m_pDiskView = nullptr;
    if (g_childFrame == this)
        g_childFrame = nullptr;
}

void CChildFrame::PostNcDestroy()
{
    CFrameWnd::PostNcDestroy();
}

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    cs.style &= ~WS_BORDER;
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr);
    return TRUE;
}

int CChildFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CFrameWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

BOOL CChildFrame::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

BOOL CChildFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (!m_wndSplitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    const CSize half(lpcs->cx, lpcs->cy / 2);
    if (!m_wndSplitter.CreateView(kReportRow, 0, RUNTIME_CLASS(CReportView), half, pContext))
        return FALSE;
    // The disk map is not made by run-time class: it is the model's one view and the frame owns it.
    m_pDiskView = new CDiskView;
    if (!m_pDiskView->CreateView(&m_wndSplitter, CRect(0, 0, half.cx, half.cy),
                                 m_wndSplitter.IdFromRowCol(kDiskMapRow, 0)))
        return FALSE;
    m_wndSplitter.ShowTopBorder(FALSE, 0);
    m_wndSplitter.SetSplitterStyle(kSplitterTheme);
    m_wndSplitter.SetRowInfo(kReportRow, 0, 0);
    m_wndSplitter.SetRowInfo(kDiskMapRow, 0, 0);
    return TRUE;
}

CReportView* CChildFrame::ReportView() const
{
    if (m_wndSplitter.GetSafeHwnd() == nullptr)
        return nullptr;
    return dynamic_cast<CReportView*>(m_wndSplitter.GetPane(kReportRow, 0));
}

CDiskView* CChildFrame::DiskView() const
{
    return m_pDiskView != nullptr && m_pDiskView->GetSafeHwnd() != nullptr ? m_pDiskView : nullptr;
}

void CChildFrame::RecalcRows()
{
    CReportView* report = ReportView();
    CDiskView* map = DiskView();
    if (report == nullptr || map == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    // The map's rows clipped to the frame's height: the height the map would show if it had the
    // whole frame, as it has at the first layout. Clipped to the map's present pane instead, a
    // layout made again would find the map fitting the share it was given before.
    const int mapWanted = std::min<int>(map->GetScrollSize().cy, client.Height());
    const int listWanted = report->GetWantedSize().cy;
    const auto heights = shell::SplitRowHeights(client.Height(), mapWanted, listWanted);
    int reportNow = 0, minimum = 0;
    m_wndSplitter.GetRowInfo(kReportRow, reportNow, minimum);
    // A list already at its height is left alone (the map has the rest of the splitter, laid
    // out with the frame's size): laying the rows out again repaints both panes.
    if (reportNow == heights.first)
        return;
    m_wndSplitter.SetRowInfo(kReportRow, heights.first, 0);
    m_wndSplitter.SetRowInfo(kDiskMapRow, heights.second, 0);
    m_wndSplitter.RecalcLayout();
}

void CChildFrame::ListRowsChanged()
{
    if (!m_bRowsFollow || m_bRecalcPosted || GetSafeHwnd() == nullptr)
        return;
    m_bRecalcPosted = PostMessage(kMsgRecalcRows) != FALSE;
}

LRESULT CChildFrame::OnRecalcRowsMessage(WPARAM, LPARAM)
{
    m_bRecalcPosted = false;
    if (m_bUserHeight)
        KeepUserHeight();
    else
        RecalcRows();
    return 0;
}

void CChildFrame::KeepUserHeight()
{
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    const int height = ListHeight();
    const int kept = shell::UserListHeightWithin(height, client.Height());
    if (kept == height)
        return;
    m_wndSplitter.SetRowInfo(kReportRow, kept, 0);
    m_wndSplitter.RecalcLayout();
}

void CChildFrame::CRowSplitter::StopTracking(BOOL bAccept)
{
    const bool dragged = m_bTracking && bAccept;
    CTKSplitterWndEx::StopTracking(bAccept);
    if (dragged)
        m_frame.m_bUserHeight = true;
}

void CChildFrame::RestoreColumns()
{
    CReportView* report = ReportView();
    if (report == nullptr)
        return;
    const CString placement = AfxGetApp()->GetProfileString(L"Settings", L"Placement", L"");
    if (!placement.IsEmpty()) {
        report->RestoreColumnWidths();
        return;
    }
    int width = 0;
    int minimum = 0;
    m_wndSplitter.GetColumnInfo(0, width, minimum);
    report->FitColumns(width);
}

void CChildFrame::RestoreLayout()
{
    // The columns first: their widths decide whether the list needs a horizontal scroll bar,
    // which the list's wanted height holds.
    RestoreColumns();
    // The list's height as the user left it at the last close, else as its rows want it.
    const int saved = CShellLayout::Load().listHeight;
    if (saved >= 0) {
        SetListHeight(saved);
        KeepUserHeight();
    } else {
        RecalcRows();
    }
    m_bRowsFollow = true;
}

int CChildFrame::ListHeight() const
{
    int height = 0, minimum = 0;
    if (m_wndSplitter.GetSafeHwnd() != nullptr)
        m_wndSplitter.GetRowInfo(kReportRow, height, minimum);
    return height;
}

void CChildFrame::SetListHeight(int height)
{
    if (m_wndSplitter.GetSafeHwnd() == nullptr)
        return;
    m_bUserHeight = true;
    m_wndSplitter.SetRowInfo(kReportRow, height, 0);
    m_wndSplitter.RecalcLayout();
}
