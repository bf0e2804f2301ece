#include "CListView.h"

IMPLEMENT_DYNCREATE(CListView, CCtrlView)

CListView::CListView() : CCtrlView(WC_LISTVIEWW, WS_CHILD | WS_VISIBLE | WS_BORDER)
{
}

BOOL CListView::PreCreateWindow(CREATESTRUCT& cs)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);
    return CCtrlView::PreCreateWindow(cs);
}

CListCtrl& CListView::GetListCtrl() const
{
    // The list control adds nothing to the window object, so its wrappers see the view's handle.
    static_assert(sizeof(CListCtrl) == sizeof(CWnd), "CListCtrl must stay a plain wrapper of CWnd");
    CWnd* window = const_cast<CListView*>(this);
    return *reinterpret_cast<CListCtrl*>(window);
}
