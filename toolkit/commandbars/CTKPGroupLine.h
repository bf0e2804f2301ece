#pragma once
// CTKPGroupLine: a captioned separator of the customize pages: the window text, then an etched
// line from 6 pixels after the text to the other edge at the vertical middle. Right-aligned with
// WS_EX_RTLREADING. User-interface thread only.
#include "Framework.h"
#include "CStatic.h"

class CTKPGroupLine : public CStatic {
public:
    static constexpr int kLineGap = 6;

    CTKPGroupLine() = default;
    CTKPGroupLine(const CTKPGroupLine&) = delete;
    CTKPGroupLine& operator=(const CTKPGroupLine&) = delete;

    // Draws the caption and the line into the rectangle.
    static void Draw(HDC dc, const RECT& rect, const CString& text, HFONT font, BOOL rightToLeft);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc);
};
