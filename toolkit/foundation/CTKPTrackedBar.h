#pragma once
#include "Framework.h"

// CTKPTrackedBar: what the mouse manager needs of a command bar while it is tracked (a menu bar
// or popup that is open): its window, the hold count that the manager raises and lowers, and the
// bar's own reactions. EndTracking must take the bar out of the managers' tracked lists (the
// close loops rely on it). Used on the thread that owns the bar.
class CTKPTrackedBar {
public:
    CTKPTrackedBar() = default;
    virtual ~CTKPTrackedBar() = default;
    CTKPTrackedBar(const CTKPTrackedBar&) = delete;
    CTKPTrackedBar& operator=(const CTKPTrackedBar&) = delete;

    virtual HWND GetTrackedWindow() const = 0;
    virtual void EndTracking() = 0;
    virtual void ClearSelection() = 0;
    // A mouse move outside every tracked bar, in this bar's client coordinates.
    virtual void OnMouseMove(UINT flags, CPoint point) = 0;
    // 1 when the screen point lies on the bar, 0 when not; -2 asks to be skipped.
    virtual int HitTestScreenPoint(int x, int y) = 0;

    int m_nHoldCount = 0;
};
