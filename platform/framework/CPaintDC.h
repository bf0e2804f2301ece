// The DC of one WM_PAINT: BeginPaint at construction, EndPaint at destruction. Construct it only in
// a WM_PAINT handler of the window's own thread; a failed BeginPaint throws the resource exception.
#pragma once

#include "CDC.h"

class CPaintDC : public CDC
{
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd;
};
