#pragma once
#include "CTKListViewBase.h"

// CTKListView: the toolkit's report list view (dynamically creatable): paints through the list
// base with the highlighted sort column, colours cells by custom draw, routes its header's
// notifications to the list base, and saves the column widths when it is destroyed with
// auto-save on. User-interface thread.
class CTKListView : public CTKListViewBase {
    DECLARE_DYNCREATE(CTKListView)
public:
    CTKListView() = default;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg void OnCustomDraw(NMHDR* notify, LRESULT* result);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg void OnSettingChange(UINT flags, LPCTSTR section);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
