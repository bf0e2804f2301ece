/*
 * Makes a view whose window is a control of the class given, with the default style added in
 * PreCreateWindow; painting and printing go to the control's own window procedure through Default.
 */
#include "CCtrlView.h"

IMPLEMENT_DYNAMIC(CCtrlView, CView)

BEGIN_MESSAGE_MAP(CCtrlView, CView)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
END_MESSAGE_MAP()

CCtrlView::CCtrlView(LPCTSTR lpszClass, DWORD dwStyle) : m_strClass(lpszClass), m_dwDefaultStyle(dwStyle)
{
}

BOOL CCtrlView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.lpszClass = m_strClass.GetString();
    cs.style |= m_dwDefaultStyle;
    return CView::PreCreateWindow(cs);
}

void CCtrlView::OnDraw(CDC*)
{
    // The control draws itself.
}

void CCtrlView::OnPaint()
{
    Default();
}

void CCtrlView::OnPrintClient(CDC*, UINT)
{
    Default();
}
