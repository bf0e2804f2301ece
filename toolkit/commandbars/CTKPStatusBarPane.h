#pragma once
#include "Framework.h"

class CTKPStatusBar;

// CTKPStatusBarPane: one pane of the toolkit's status bar: its indicator id (0 for free text),
// width, frame-work pane style, text (pending while it could not be shown), tool tip, colours and
// layout indexes. Reference counted; owned by its status bar. User-interface thread only.
class CTKPStatusBarPane : public CCmdTarget {
public:
    CTKPStatusBarPane() = default;
    // A pane that owns its hosted window hides and destroys it with itself.
    ~CTKPStatusBarPane() override
    {
        if (m_hWndPane != nullptr && m_bAutoDeleteWnd && ::IsWindow(m_hWndPane)) {
            ::ShowWindow(m_hWndPane, SW_HIDE);
            ::DestroyWindow(m_hWndPane);
        }
    }

    static const DWORD kPendingText = 0x0001;

    UINT m_nID = 0;
    int m_cxText = 0;
    UINT m_nStyle = 0;
    DWORD m_dwState = 0;
    CString m_strText;
    CString m_strToolTip;
    BOOL m_bVisible = TRUE;
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrBackground = static_cast<COLORREF>(-1);
    int m_nIndex = -1;
    int m_nVisibleIndex = -1;
    CTKPStatusBar* m_pStatusBar = nullptr;
    CRect m_rcMargins = CRect(2, 1, 2, 1);
    int m_nIconIndex = -1;
    // A window shown in the pane (not owned unless m_bAutoDeleteWnd).
    HWND m_hWndPane = nullptr;
    BOOL m_bAutoDeleteWnd = FALSE;
};
