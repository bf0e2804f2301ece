#pragma once
#include "CTKPControlButton.h"
#include "CTKPControlPopup.h"
#include "CTKPToolBar.h"

class CTKPPopupBar;

// CTKPDialogBar: a dockable, floatable and resizable toolbar that hosts one child window (a form,
// a tree, a list) below a caption strip. The strip shows the caption text as a control that can
// open a menu (9147) and a close button (9149). It keeps separate docked and floating client
// sizes (without margins and caption), resizes from its inner edge when docked and from every
// edge when floating, and never below kMinSize in either direction. The caption popup bar is
// made with the bar and released with it; the hosted window is not owned.
// User-interface thread only.
class CTKPDialogBar : public CTKPToolBar {
    DECLARE_DYNCREATE(CTKPDialogBar)
public:
    // The caption text; opens the caption popup bar when that has controls and is enabled.
    class CControlCaptionPopup : public CTKPControlPopup {
    public:
        CControlCaptionPopup();
        void Draw(CDC* dc) override;
        BOOL OnSetPopup(BOOL open) override;
        // Whether the arrow shows (and a click opens the popup).
        BOOL HasMenu() const;
    };

    CTKPDialogBar();
    ~CTKPDialogBar() override;

    BOOL IsSizable() const override { return m_bResizable; }
    CSize CalcDynamicLayout(int length, DWORD mode) override;
    CSize CalcDockingLayout(int length, DWORD mode, int width = 0) override;
    int HitTestScreenPoint(int x, int y) override;
    void ProcessDelayedUpdates(BOOL animate = FALSE, BOOL force = FALSE) override;
    void Copy(CTKPCommandBar* source, BOOL recursive = FALSE) override;
    void DrawCommandBar(CDC* dc, CRect clip) override;
    void Resize(CRect rect, int hitCode) override;

    void SetChild(CWnd* child);
    CWnd* GetChild() const { return CWnd::FromHandle(m_hChild); }
    void SetCaption(const CString& caption) { m_strCaption = caption; DelayLayout(); }
    CString GetCaption() const { return m_strCaption; }
    // The text the caption control shows: the caption, or the bar title without one.
    CString GetDisplayCaption() const { return m_strCaption.IsEmpty() ? m_strTitle : m_strCaption; }
    void SetDockedSize(CSize size) { m_szDocked = size; }
    CSize GetDockedSize() const { return m_szDocked; }
    void SetFloatingSize(CSize size) { m_szFloating = size; }
    CSize GetFloatingSize() const { return m_szFloating; }
    void SetClientMargins(CRect margins) { m_rcMargins = margins; }
    CRect GetClientMargins() const { return m_rcMargins; }
    void SetResizable(BOOL resizable) { m_bResizable = resizable; }
    void SetCaptionVisible(BOOL visible) { m_bCaptionVisible = visible; }
    BOOL IsCaptionVisible() const { return m_bCaptionVisible; }
    void EnableCaptionPopup(BOOL enable) { m_bCaptionPopup = enable; }
    BOOL IsCaptionPopupEnabled() const { return m_bCaptionPopup; }
    CTKPPopupBar* GetCaptionPopupBar() const { return m_pCaptionPopupBar; }
    // The keyboard focus lies in the bar (its caption is drawn active).
    BOOL IsActive() const { return m_bActive; }
    // Height of the caption strip including the top margin, as the last layout measured it.
    int GetCaptionHeight() const { return m_nCaptionHeight; }
    // 1 when the client point lies in the caption strip, -2 elsewhere.
    int HitTestCaption(CPoint point) const;

    // The resize code of a screen point on the edge of a bar at this place (0: none): floating
    // bars size from every edge, docked ones from the edge that faces the frame's client area.
    static int ResizeHitCode(const CRect& window, CPoint point, int position, BOOL wholeRow);
    // The client size a resize to the rectangle gives (margins and caption taken off), or (-1,-1)
    // when the rectangle is below the minimum size.
    CSize ClientSizeFor(const CRect& rect) const;

    static const int kMinSize = 50;
    static const int kMargin = 3;
    static const int kDefaultClientSize = 200;
    static const UINT kIdCaptionPopup = 9147;
    static const int kCaptionControlHeight = 16;

protected:
    CSize CalcSize(int length, DWORD mode, CSize client);
    void LayoutCaption(CSize size, int captionHeight);
    int MeasureCaptionHeight();
    void PlaceChild();
    CTKPControl* EnsureCaptionControl(UINT id);

    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT hitTest, CPoint point);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    CRect m_rcMargins = CRect(kMargin, kMargin, kMargin, kMargin);
    BOOL m_bCaptionVisible = TRUE;
    int m_nCaptionHeight = 0;
    BOOL m_bResizable = TRUE;
    BOOL m_bCaptionPopup = TRUE;
    CSize m_szDocked = CSize(kDefaultClientSize, kDefaultClientSize);
    CSize m_szFloating = CSize(kDefaultClientSize, kDefaultClientSize);
    HWND m_hChild = nullptr;
    CString m_strCaption;
    CTKPPopupBar* m_pCaptionPopupBar = nullptr;
    BOOL m_bActive = FALSE;
};
