// The client-area DC of a window (or of the screen for a null window), released at destruction.
// A failed GetDC throws the resource exception.
#pragma once

#include "CDC.h"

class CClientDC : public CDC
{
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};
