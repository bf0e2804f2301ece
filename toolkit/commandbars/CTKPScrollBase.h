#pragma once
// CTKPScrollBase: the toolkit's self-drawn scroll bar logic used by controls that scroll inside a
// bar (the gallery): geometry of arrows, track and thumb, hit testing of its parts, and the modal
// tracking loop that repeats line and page scrolls and drags the thumb. A subclass supplies the
// scroll-bar rectangle, the scroll information, the scroll notification, redrawing and the paint
// manager. User-interface thread only.
#include "Framework.h"

class CTKPPaintManager;

class CTKPScrollBase {
public:
    // Hit-test parts.
    enum { kHitNone = 0, kHitLineUp = 60, kHitLineDown = 61, kHitPageUp = 62, kHitPageDown = 63,
           kHitThumb = 64, kHitSplit = 65 };
    static const UINT_PTR kRepeatTimerId = 23345;
    static const int kDragWidenBars = 8;

    struct SCROLLBARPOSINFO {
        int cbSize;
        RECT rc;             // the bar; top/bottom (or left/right) are the track direction
        int pxTop, pxBottom, pxLeft, pxRight;   // along the track (top/bottom) and across it
        int pxUpArrow, pxDownArrow;
        int pxThumbTop, pxThumbBottom;
        int pxPopup;         // split position a subclass may set (0: none)
        int pxMin, pxMax;    // track start and end
        int cpxThumb;        // thumb size
        int cxy;             // bar length
        int nArrowSize;      // the style's arrow size
        int ht;              // current hot part
        bool fVert;
        SCROLLINFO si;
    };
    struct SCROLLBARTRACKINFO {
        int cbSize;
        int hitTest;
        bool bTrackThumb;
        UINT_PTR nTimer;
        int dpThumb;         // pointer offset inside the thumb
        int posOld, posNew;
        RECT rcTrack;
        HWND hwndTrack;
        bool bDirect;
    };

    CTKPScrollBase();
    virtual ~CTKPScrollBase();
    CTKPScrollBase(const CTKPScrollBase&) = delete;
    CTKPScrollBase& operator=(const CTKPScrollBase&) = delete;

    // ---- supplied by the subclass ----
    virtual BOOL IsScrollBarEnabled() const { return m_bScrollEnabled; }
    virtual CRect GetScrollBarRect() = 0;
    virtual void GetScrollInfo(SCROLLINFO* info) = 0;
    virtual void DoScroll(int code, int position) = 0;
    virtual void RedrawScrollBar() = 0;
    virtual CTKPPaintManager* GetScrollBarPaintManager() const = 0;
    virtual void CalcScrollBarInfo(LPRECT rect, SCROLLBARPOSINFO* info, SCROLLINFO* scrollInfo);

    int GetScrollBarStyle() const;
    void SetScrollBarStyle(int style) { m_nScrollBarStyle = style; }
    // The style for a paint manager's theme kind: 0 gives 2, 5 and 6 give 5, others 3.
    static int StyleForThemeKind(int kind);
    int HitTest(CPoint point) const;
    // Runs the tracking loop for a press at the point (client coordinates of the window).
    void PerformTrackInit(HWND window, CPoint point, SCROLLBARPOSINFO* info, BOOL direct);
    SCROLLBARPOSINFO& GetPosInfo() { return m_spi; }
    const SCROLLBARTRACKINFO* GetTrackInfo() const { return m_pSBTrack; }

    // Pure geometry (tests call it directly): the arrow size of the style and the scroll info.
    static void CalcGeometry(SCROLLBARPOSINFO& info, const SCROLLINFO& scrollInfo, int styleArrowSize);
    static int HitTestPosInfo(const SCROLLBARPOSINFO& info, CPoint point);
    // The position for a thumb dragged to the pixel offset from the track start.
    static int PositionFromOffset(const SCROLLBARPOSINFO& info, int offset);

protected:
    void TrackThumb(UINT message, CPoint point);
    void TrackBox(UINT message, CPoint point);
    void ContScroll();
    int ScrollCodeFor(int hitTest) const;
    void EndTracking();

    SCROLLBARPOSINFO m_spi;
    BOOL m_bScrollEnabled = TRUE;
    int m_nScrollBarStyle = 0;
    SCROLLBARTRACKINFO* m_pSBTrack = nullptr;
};
