#pragma once
#include "Framework.h"

class CTKPImageManagerIcon;
class CTKPStatusBar;

// CTKPStatusBarPane: one pane of the toolkit's status bar: its indicator id (0 for free text),
// width, frame-work pane style, text (pending while it could not be shown), tool tip, font,
// colours, image, alignment and layout indexes. Reference counted; owned by its status bar,
// which keeps the width in step with the text, font and image (the setters live there).
// User-interface thread only.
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
    // Alignment of the text (with the image, when both fit) in the pane.
    enum Alignment { alignLeft = 0, alignCenter = 1, alignRight = 2 };

    // The font the pane is measured and drawn in: its own, else the bar's (null before the bar
    // has a window).
    CFont* GetTextFont() const;
    // The pane's image in its natural size from the bar's image manager; null without one.
    CTKPImageManagerIcon* GetIcon() const;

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
    // Empty (no handle) while the pane uses the bar's font.
    CFont m_font;
    // Index into the command bars' image manager; -1 for none.
    int m_nIconIndex = -1;
    int m_nAlignment = alignLeft;
    // A disabled pane normally shows no text; with this set it shows it grey.
    BOOL m_bShowDisabledText = FALSE;
    // A window shown in the pane (not owned unless m_bAutoDeleteWnd).
    HWND m_hWndPane = nullptr;
    BOOL m_bAutoDeleteWnd = FALSE;
};
