/*
 * Connects the list view's window messages to the list base. Header notifications go to
 * OnHeaderNotify before the base view sees them. Custom draw and painting go through the base's
 * colouring and PaintList. The font, colours and saved widths follow creation, setting changes and
 * destruction.
 */
#include "CTKListView.h"

IMPLEMENT_DYNCREATE(CTKListView, CTKListViewBase)

BEGIN_MESSAGE_MAP(CTKListView, CTKListViewBase)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_CREATE()
    ON_WM_SETTINGCHANGE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CTKListView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* notify = reinterpret_cast<NMHDR*>(lParam);
    HWND header = ListView_GetHeader(m_hWnd);
    // Only notifications from the list's own header are offered to the list base; all others go
    // straight to the base view.
    if (notify != nullptr && header != nullptr && notify->hwndFrom == header) {
        LRESULT answer = 0;
        // When the list base answers TRUE, its result stands and the base view never sees the
        // notification.
        if (OnHeaderNotify(wParam, notify, &answer)) {
            *pResult = answer;
            return TRUE;
        }
    }
    return CTKListViewBase::OnNotify(wParam, lParam, pResult);
}

void CTKListView::OnCustomDraw(NMHDR* notify, LRESULT* result)
{
    CTKListBase::OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(notify), result);
}

BOOL CTKListView::OnEraseBkgnd(CDC* dc)
{
    (void)dc;
    return TRUE;   // the paint fills the background
}

void CTKListView::OnPaint()
{
    PaintList();
}

int CTKListView::OnCreate(LPCREATESTRUCT createStruct)
{
    if (CTKListViewBase::OnCreate(createStruct) == -1)
        return -1;
    ApplyListFont();
    return 0;
}

void CTKListView::OnSettingChange(UINT flags, LPCTSTR section)
{
    CTKListViewBase::OnSettingChange(flags, section);
    // Colours are refreshed after the base handler has run, so new system colours are picked up.
    RefreshColors();
}

void CTKListView::OnDestroy()
{
    // The widths are saved before the base handler runs, while the header still exists.
    if (m_bAutoSave)
        SaveColumnWidths();
    CTKListViewBase::OnDestroy();
}
