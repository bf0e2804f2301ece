#pragma once
// CTKPRibbonFrameHook: the frame side of a ribbon that draws its frame's caption: the frame
// window, the active state the caption is drawn in, the frame's border thickness, the last frame
// size and whether the caption lies on desktop composition (glass). Without composition (the
// case under Wine) the frame gets a window region from the paint manager; the composited paths
// only run where the system reports composition. It is the frame site through which the look
// shapes the frame. The ribbon bar owns it. User-interface thread.
#include "CTKPOffice2007FrameSite.h"

class CTKPRibbonBar;

class CTKPRibbonFrameHook : public TKPPaintThemes::CTKPOffice2007FrameSite {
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

    // ---- frame site ----
    CWnd* GetSite() const override { return CWnd::FromHandle(m_hFrame); }
    int GetStatusBarHeight() const override;
    int GetFrameBorder() const override { return m_nTopBorder; }
    BOOL IsFrameActive() const override { return m_bActive; }
    BOOL IsCaptionDrawn() const override { return UsesOwnCaption(); }
    // The ribbon draws the caption buttons as controls of its own.
    int GetCaptionButtonCount() const override { return 0; }
    CaptionButton GetCaptionButton(int) const override { return CaptionButton(); }

    HWND GetFrame() const { return m_hFrame; }
    BOOL IsActive() const { return m_bActive; }
    void SetActive(BOOL active) { m_bActive = active; }
    int GetTopBorder() const { return m_nTopBorder; }
    BOOL IsDwmEnabled() const { return m_bDwmEnabled; }
    BOOL IsRefreshPending() const { return m_bRefreshPending; }
    // The rectangles of a maximised frame's region: the window less its border on each side.
    static CRect MaximizedRegionRect(int width, int height, int border);

    static constexpr UINT kRefreshMessage = 0x0363;     // the frame's idle command update
    static constexpr UINT kStatusBarFrameMessage = 0x2854;
    static constexpr UINT kStatusBarId = 59393;
    static constexpr UINT kRecalcFlags = 0x37;

protected:
    HWND m_hFrame;
    CTKPRibbonBar* m_pRibbon;
    BOOL m_bActive = TRUE;
    CSize m_szFrame = CSize(0, 0);
    BOOL m_bRefreshPending = FALSE;
    int m_nTopBorder = 0;
    BOOL m_bDwmEnabled = FALSE;
    BOOL m_bInUpdate = FALSE;
};
