#pragma once
#include "Framework.h"

class CTKPToolBar;

// CTKPDockContext: moves one toolbar with the mouse: dragging re-docks it or floats it, a double
// click toggles between the last docked and the last floating place, dragging a floating bar's
// edge resizes it. The drag runs in a modal capture loop on the user-interface thread, with the
// keyboard manager suspended; it ends on button up, Esc, lost capture or WM_QUIT (re-posted).
// Owned by its toolbar.
class CTKPDockContext {
public:
    explicit CTKPDockContext(CTKPToolBar* bar);
    virtual ~CTKPDockContext() = default;
    CTKPDockContext(const CTKPDockContext&) = delete;
    CTKPDockContext& operator=(const CTKPDockContext&) = delete;

    virtual void StartDrag(CPoint point);
    virtual void StartResize(int hitCode, CPoint point);
    virtual BOOL ToggleDocking();
    virtual BOOL Track();

    // One step of a drag to the screen point (also driven directly by tests).
    void Move(CPoint point);
    void ResizeFloating(CPoint point);
    void ResizeFree(CPoint point);

    // The rectangle moved just enough to contain the point.
    static CRect AdjustRectToPoint(const CRect& rect, CPoint point);
    // The rectangle moved so that at least kScreenMargin pixels of it stay in the work area.
    static CRect KeepOnScreen(const CRect& rect, const CRect& workArea);
    static const int kScreenMargin = 10;
    static const int kModeMove = 1;

    CRect m_rectMRUDockPos;        // last docked rectangle, dock-bar coordinates
    int m_uMRUDockPosition = 0;    // last dock bar (0 top, 1 bottom, 2 left, 3 right)
    CPoint m_ptMRUFloatPos;        // last floating position, screen
    CRect m_rectDragStart;
    CRect m_rectDragFrame;
    int m_nMode = 0;
    CPoint m_ptLast;

private:
    BOOL MayDockAt(int position) const;
    BOOL MayFloat() const;
    void FloatAt(CPoint point);
    void ProcessPendingFrameLayout();
    void TrackTo(CPoint point);

    CTKPToolBar* m_pBar;
};
