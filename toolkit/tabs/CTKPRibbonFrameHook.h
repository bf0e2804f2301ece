#pragma once
// CTKPRibbonFrameHook: the frame side of a ribbon that draws its frame's caption: the frame
// window, the active state the caption is drawn in, the frame's border thickness, the last frame
// size and whether the caption lies on desktop composition (glass), as CTKPDesktopComposition
// reports when the hook is attached and again whenever the desktop says composition changed.
// Without composition (the case under Wine) the frame gets a window region from the paint
// manager; with it the glass is extended over the ribbon's caption. It is the frame site through
// which the look shapes the frame. The ribbon bar owns it.
//
// Attached (when the ribbon takes it) it receives the frame's messages before the frame does,
// through the hook manager, and owns the frame's non-client area: the client area takes the whole
// top when the ribbon draws the caption, or starts below a caption band of the hook's own (with
// its own caption buttons) when it does not; it hit-tests and paints the borders and that band
// through the look, keeps the default procedure from painting the system caption, follows
// activation and keeps the window region in step with the frame's size. Destroying the hook (or
// the frame going first) gives the frame its own procedure and caption back.
// User-interface thread.
#include "CTKPHookManagerHookAble.h"
#include "CTKPOffice2007FrameSite.h"
#include <vector>

class CTKPRibbonBar;

class CTKPRibbonFrameHook : public TKPPaintThemes::CTKPOffice2007FrameSite, public CTKPHookManagerHookAble {
public:
    CTKPRibbonFrameHook(HWND frame, CTKPRibbonBar* ribbon);
    ~CTKPRibbonFrameHook() override;
    CTKPRibbonFrameHook(const CTKPRibbonFrameHook&) = delete;
    CTKPRibbonFrameHook& operator=(const CTKPRibbonFrameHook&) = delete;

    BOOL UsesOwnCaption() const;
    int GetCaptionHeight() const;
    // TRUE with the status bar's height when the frame's status bar draws in the theme.
    BOOL GetStatusBarHeight(int* height) const;
    using TKPPaintThemes::CTKPOffice2007FrameSite::GetStatusBarHeight;
    void RequestRefresh();
    void RecalcFrame();
    void UpdateFrameRegion(int width, int height, BOOL force);
    void RefreshFrameRegion(BOOL force);

    // Subclasses the frame and recalculates its non-client area; Detach undoes both.
    void Attach();
    void Detach();
    BOOL IsAttached() const { return m_bAttached; }

    // ---- frame site ----
    CWnd* GetSite() const override { return CWnd::FromHandle(m_hFrame); }
    int GetStatusBarHeight() const override;
    int GetFrameBorder() const override { return m_nTopBorder; }
    BOOL IsFrameActive() const override { return m_bActive; }
    BOOL IsCaptionDrawn() const override { return UsesOwnCaption(); }
    // The ribbon draws its caption buttons as controls of its own; the hook's own caption has
    // buttons of the hook.
    int GetCaptionButtonCount() const override;
    CaptionButton GetCaptionButton(int index) const override;

    // ---- the frame's messages ----
    int OnHookMessage(HWND hwnd, UINT message, WPARAM& wParam, LPARAM& lParam, LRESULT& result) override;

    // The client rectangle for a window rectangle (both in the same coordinates), off glass and
    // on it.
    CRect CalcClientRect(const CRect& window) const;
    CRect CalcComposedClientRect(const CRect& window) const;
    // The hit-test code of a screen point.
    int HitTest(CPoint screen) const;
    // Paints the borders (and the own caption band) into the frame's window DC.
    void PaintFrame();

    HWND GetFrame() const { return m_hFrame; }
    BOOL IsActive() const { return m_bActive; }
    void SetActive(BOOL active) { m_bActive = active; }
    int GetTopBorder() const { return m_nTopBorder; }
    BOOL IsDwmEnabled() const { return m_bDwmEnabled; }
    BOOL IsRefreshPending() const { return m_bRefreshPending; }
    // The rectangles of a maximised frame's region: the window less its border on each side.
    static CRect MaximizedRegionRect(int width, int height, int border);

    static constexpr UINT kRefreshMessage = WM_IDLEUPDATECMDUI;
    static constexpr UINT kStatusBarFrameMessage = 0x2854;
    static constexpr UINT kStatusBarId = 59393;
    static constexpr UINT kRecalcFlags = 0x37;
    // Along each edge of a sizable frame, this much from a corner sizes both ways.
    static constexpr int kCornerSize = 16;

protected:
    // The height of the own caption band below the top border: the look's frame caption.
    int OwnCaptionHeight() const;
    // The own caption's buttons in window coordinates, right to left, with their states.
    std::vector<CaptionButton> OwnCaptionButtons() const;
    int OwnCaptionButtonAt(CPoint screen) const;
    static int HitCodeOfCommand(UINT command);
    int BorderHitTest(const CRect& window, const CRect& client, CPoint point, BOOL sizable) const;
    int ClientHitTest(const CRect& window, CPoint point, BOOL sizable) const;
    // The frame's border thickness for its current styles.
    int CurrentBorder() const;
    // Runs the message through the rest of the frame's chain (the hook stands aside meanwhile).
    LRESULT ForwardToFrame(UINT message, WPARAM wParam, LPARAM lParam);
    void OnActivationChanged(BOOL active);
    int OnComposedFrameMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The desktop turned composition on or off: the frame moves between glass and the region.
    void OnCompositionChanged();
    void OnCaptionTextChanged();
    BOOL OnCaptionButtonMouse(UINT message, LPARAM lParam);
    void SetButtonState(int hot, int pressed);
    void RedrawRibbonCaption();
    BOOL HasFrameLook() const;

    HWND m_hFrame;
    CTKPRibbonBar* m_pRibbon;
    BOOL m_bActive = TRUE;
    CSize m_szFrame = CSize(0, 0);
    BOOL m_bRefreshPending = FALSE;
    int m_nTopBorder = 0;
    BOOL m_bDwmEnabled = FALSE;
    BOOL m_bInUpdate = FALSE;
    BOOL m_bAttached = FALSE;
    // The message being run through the rest of the chain (0: none).
    UINT m_nForwardedMessage = 0;
    // The own caption button under the mouse and the one held down (-1: none).
    int m_nHotButton = -1;
    int m_nPressedButton = -1;
};
