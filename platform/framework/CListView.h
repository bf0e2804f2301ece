// A view over a list-view control (SysListView32), created in report-friendly default style.
// Notifications of the list's header reach the view's map first (the view is the header's
// parent); whatever the map does not take goes to the list control's own handling.
#pragma once

#include "CCtrlView.h"
#include "CListCtrl.h"

class CListView : public CCtrlView
{
    DECLARE_DYNCREATE(CListView)
public:
    CListView();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The list's image list of the given kind (LVSIL_NORMAL, LVSIL_SMALL, LVSIL_STATE).
    HIMAGELIST GetImageList(int nImageList) const { return ListView_GetImageList(m_hWnd, nImageList); }
    // The view's own window as a list control: the control's wrappers act on the window handle
    // only, so the view is used through them directly.
    CListCtrl& GetListCtrl() const;
};
