/*
 * Implements the base view. Painting and WM_PRINTCLIENT both run OnPrepareDC, then OnDraw.
 * WM_INITIALUPDATE is forwarded to OnInitialUpdate, and a mouse click makes the view its frame's
 * active one. PreCreateWindow turns a plain border into a client edge, and PostNcDestroy frees the
 * object once its window is destroyed.
 */
#include "CView.h"
#include "CPaintDC.h"
#include "CFrameWnd.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CView::CView() : m_pDocument(nullptr)
{
}

CView::~CView() = default;

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    // A caller-chosen class is kept; only a missing one gets the shared default class.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxDefaultFrameOrViewClass();
    // A view's border is drawn as a sunken client edge.
    if (cs.style & WS_BORDER)
    {
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
        cs.style &= ~WS_BORDER;
    }
    return TRUE;
}

void CView::PostNcDestroy()
{
    // Views are always made with new (by a splitter or a frame) and end with their window.
    delete this;
}

void CView::OnInitialUpdate()
{
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnPrepareDC(CDC*, void*)
{
}

void CView::OnActivateView(BOOL, CView*, CView*)
{
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnPrintClient(CDC* pDC, UINT)
{
    // Saving and restoring undoes whatever OnPrepareDC and OnDraw changed in a DC that belongs to
    // the caller and is used again after this returns.
    const int nSaved = pDC->SaveDC();
    OnPrepareDC(pDC);
    OnDraw(pDC);
    pDC->RestoreDC(nSaved);
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    CFrameWnd* pFrame = GetParentFrame();
    // The view is set active only when it is not already, so repeated clicks do not re-run the
    // activation.
    if (pFrame != nullptr && pFrame->GetActiveView() != this)
        pFrame->SetActiveView(this);
    return CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
}
