// Base of the views: a child window that draws through OnDraw, gets its first update through
// WM_INITIALUPDATE (only when its creator sends one) and deletes itself after its window is gone.
// This program has no documents: GetDocument is always null. Frames route commands to their
// active view; a view's own OnCmdMsg is its map.
#pragma once

#include "CWnd.h"

class CDocument;

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    virtual void OnInitialUpdate();
    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnPrepareDC(CDC* pDC, void* pInfo = nullptr);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

protected:
    afx_msg void OnPaint();
    afx_msg void OnPrintClient(CDC* pDC, UINT nFlags);
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);
    // A click in a view makes it the frame's active view, so commands route to the pane clicked.
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);

    CDocument* m_pDocument;

    DECLARE_MESSAGE_MAP()
};
