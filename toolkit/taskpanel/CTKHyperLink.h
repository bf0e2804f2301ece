#pragma once
#include "Framework.h"

// CTKHyperLink: a static control shown as a link. A text control (SS_LEFT, SS_CENTER, SS_RIGHT)
// draws its text in the link, hover or visited colour with an underlined font, shows the hand
// cursor over the text only and opens its URL when the text is clicked; any other static style
// (icon, bitmap) counts as a link over its whole area. Dialogs subclass an existing static
// (DDX_Control) or create one; with m_bOpenOnClick cleared a click only marks the link visited
// and the dialog handles the click itself (the text control's STN_CLICKED still reaches the
// parent; a non-text control consumes it). A link with WS_TABSTOP is reached with Tab; focused,
// it shows in the hover colour, and Enter or Space follows it as a click does. User-interface
// thread.
class CTKHyperLink : public CStatic {
    DECLARE_DYNAMIC(CTKHyperLink)
public:
    // The shell and the user as the link reaches them: the system's unless a test installs its
    // own with ShellAccess::Scoped.
    class ShellAccess : public CReplaceable<ShellAccess> {
    public:
        virtual ~ShellAccess() = default;
        // ShellExecute with the verb "open" and no owner; answers the shell's result code.
        virtual INT_PTR OpenFile(LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int showCommand);
        virtual void Beep(UINT type) { ::MessageBeep(type); }
        virtual int ShowMessage(LPCWSTR text, UINT type);
    };
    CTKHyperLink();
    ~CTKHyperLink() override;

    virtual void SetURL(LPCTSTR url);
    virtual CString GetURL() const { return m_strURL; }
    virtual void SetColors(COLORREF link, COLORREF visited, COLORREF hover);
    virtual COLORREF GetLinkColor() const { return m_clrLink; }
    virtual COLORREF GetVisitedColor() const { return m_clrVisited; }
    virtual COLORREF GetHoverColor() const { return m_clrHover; }
    virtual void SetVisited(BOOL visited);
    virtual BOOL GetVisited() const { return m_bVisited; }
    virtual void SetLinkCursor(HCURSOR cursor) { m_hcurLink = cursor; }
    virtual HCURSOR GetLinkCursor() const { return m_hcurLink; }
    virtual void SetUnderline(BOOL underline);
    virtual BOOL GetUnderline() const { return m_bUnderline; }
    virtual void SetBackColor(COLORREF colour);
    // The background colour; button face (colour index 15) while it is the parent's (-1).
    virtual COLORREF GetBackColor() const;
    // Opens the file (the URL when null) with the shell; FALSE after reporting a failure.
    virtual BOOL GotoURL(LPCTSTR file = nullptr, int showCommand = SW_SHOW, LPCTSTR parameters = nullptr,
                         LPCTSTR directory = nullptr);
    virtual BOOL IsTextControl() const;
    virtual BOOL IsMouseOverText() const;
    virtual void ReportError(int code);
    virtual void Initialize();
    virtual void SetLinkFont();
    virtual BOOL CreateLinkFont(CFont& font, BOOL underline);

    // The colour the text is drawn in: hover before visited before link.
    COLORREF CurrentTextColor() const;
    BOOL IsHovering() const { return m_bHover; }
    // The string id that ReportError shows for a shell result code (kOtherErrorString: formatted).
    static UINT ErrorStringId(int code);
    // The text's rectangle in client coordinates, placed by the control's alignment.
    CRect TextRect() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL m_bOpenOnClick = TRUE;   // clear: a click only marks the link visited

    static constexpr UINT kOtherErrorString = 9370;
    static constexpr UINT kHandCursorResource = 9973;
    static constexpr UINT_PTR kHoverTimer = 1;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;

    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg HBRUSH CtlColor(CDC* dc, UINT ctlColor);
    afx_msg BOOL OnClicked();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    afx_msg void OnWindowPosChanged(WINDOWPOS* pos);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);
    DECLARE_MESSAGE_MAP()

private:
    BOOL PaintsItself() const;
    // Enter or Space on the focused link: followed as a click on its text follows it.
    void FollowFromKeyboard();
    void Redraw();

    BOOL m_bUnderline = TRUE;
    BOOL m_bHover = FALSE;
    BOOL m_bVisited = FALSE;
    BOOL m_bToolTipEnabled = TRUE;
    BOOL m_bNeedsInit = TRUE;
    CFont m_linkFont;
    CString m_strURL;
    CString m_strToolTip;
    HCURSOR m_hcurLink = nullptr;
    COLORREF m_clrLink = RGB(0, 0, 255);
    COLORREF m_clrHover = RGB(255, 0, 0);
    COLORREF m_clrVisited = RGB(128, 0, 128);
    COLORREF m_clrBack = static_cast<COLORREF>(-1);
    CToolTipCtrl m_toolTip;
};
