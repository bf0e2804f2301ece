#pragma once
#include "Framework.h"

class CDC;

namespace hvdv {

// What a drive row offers its view: layout of its spaces, painting and texts, in slot order.
// Called on the user-interface thread.
class IDrive {
public:
    virtual ~IDrive() = default;
    // Places the row's spaces inside the given rectangle (dynamic rows: their own layout).
    virtual void LayoutBasicRow(const RECT& area) = 0;
    virtual void PaintBackground(CDC& dc, const RECT& rect) = 0;
    virtual void PaintHeader(CDC& dc, const RECT& rect) = 0;
    virtual void PaintSpaces(CDC& dc) = 0;
    virtual void DrawFocus(CDC& dc, const RECT& rect) = 0;
    virtual int SpaceCount() = 0;
    virtual bool HasFocus() = 0;
    virtual bool ShowChildButton() = 0;
    virtual int IconId() = 0;
    virtual CString KindText() = 0;
    virtual CString StateText() = 0;
    virtual CString StateDetailText() = 0;
    virtual CString TitleText() = 0;
    virtual __int64 SizeBytes() = 0;
    virtual CString SizeText() = 0;
    virtual bool IsBusy() = 0;
};

} // namespace hvdv
