// The whole-window DC (non-client area included) of a window, or the screen's for a null window,
// released at destruction. A failed GetWindowDC throws the resource exception.
#pragma once

#include "CDC.h"

class CWindowDC : public CDC
{
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};
