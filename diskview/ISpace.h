#pragma once
#include "Framework.h"

class CDC;

namespace hvdv {

// What a space block offers its row: painting, texts and colours, in slot order.
// Called on the user-interface thread.
class ISpace {
public:
    virtual ~ISpace() = default;
    virtual bool HasFocus() = 0;
    virtual bool ShowChildButton() = 0;
    virtual bool IsSelected() = 0;
    virtual CString CaptionText() = 0;
    virtual void PaintFrame(CDC& dc, const RECT& rect) = 0;
    virtual void PaintBackgroundGradient(CDC& dc, const RECT& rect) = 0;
    virtual void PaintBackgroundFlat(CDC& dc, const RECT& rect) = 0;
    virtual void PaintVeil(CDC& dc, const RECT& rect) = 0;
    virtual void PaintUsageBarFlat(CDC& dc, const RECT& rect) = 0;
    virtual void PaintUsageBarGradient(CDC& dc, const RECT& rect) = 0;
    virtual void PaintTexts(CDC& dc, const RECT& rect) = 0;
    virtual void DrawFocus(CDC& dc, const RECT& rect) = 0;
    virtual bool HasUsageBar() = 0;
    virtual DWORD Colour() = 0;                     // ARGB
    virtual int BitmapId1() = 0;
    virtual int BitmapId2() = 0;
    virtual int BitmapId3() = 0;
    virtual bool IsDimmed() = 0;
    virtual __int64 UsedSize() = 0;                 // used bytes
};

} // namespace hvdv
