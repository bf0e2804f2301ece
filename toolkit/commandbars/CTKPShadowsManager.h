#pragma once
// CTKPShadowsManager: the drop shadows of popup bars (and, in some themes, of the control that
// opened them), made of separate shadow windows: one strip below and one to the right of the
// bar. Where layered windows exist and the display has enough colours the strips are 4 pixels of
// per-pixel alpha; otherwise 2 solid pixels of the button-shadow colour. Each shadow hooks its
// bar's window: it shows and hides with the bar and dies with it. One process-wide instance
// (GetShadowsManager); user-interface thread only.
#include "Framework.h"
#include "CTKPHookManagerHookAble.h"
#include <vector>

class CTKPCommandBar;
class CTKPControlPopup;

class CTKPShadowsManager {
public:
    static const int kAlphaThickness = 4;
    static const int kSolidThickness = 2;
    enum { kOrientationRight = 0, kOrientationBelow = 1 };
    static const int kOptionLight = 0x1;
    static const int kOptionKeepControlClear = 0x2;

    // One shadow strip window.
    class CShadowWnd : public CWnd, public CTKPHookManagerHookAble {
    public:
        CShadowWnd(CTKPShadowsManager* manager, BOOL vertical, int options, CTKPCommandBar* bar);
        ~CShadowWnd() override;
        BOOL Create(BOOL layered, HWND owner, const CRect& rect);
        int OnHookMessage(HWND hwnd, UINT message, WPARAM& wParam, LPARAM& lParam, LRESULT& result) override;
        void UpdateLayeredShadow(COLORREF color);
        CTKPCommandBar* GetBar() const { return m_pBar; }
        // The control whose own shadow this is (none for a bar's shadow).
        const CTKPControlPopup* GetControl() const { return m_pControl; }
        void SetControl(const CTKPControlPopup* control) { m_pControl = control; }
        BOOL IsBelow() const { return m_bVertical == kOrientationBelow; }
        void Detach() { m_pBar = nullptr; }

    protected:
        // The solid shadow's picture (layered shadows carry their pixels themselves).
        void Draw(CDC& dc);
        afx_msg void OnPaint();
        afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
        afx_msg LRESULT OnNcHitTest(CPoint point);
        afx_msg BOOL OnEraseBkgnd(CDC* dc);
        DECLARE_MESSAGE_MAP()

        CTKPShadowsManager* m_pManager;
        BOOL m_bVertical;
        int m_nOptions;
        CTKPCommandBar* m_pBar;
        const CTKPControlPopup* m_pControl = nullptr;
    };

    // Pixel of an alpha strip: alpha and the colour's scale in 1/20 (or 1/4 along the strip).
    struct CShadowPixel { BYTE alpha; int scaleNumerator; int scaleDenominator; };

    CTKPShadowsManager();
    ~CTKPShadowsManager();
    CTKPShadowsManager(const CTKPShadowsManager&) = delete;
    CTKPShadowsManager& operator=(const CTKPShadowsManager&) = delete;

    void SetShadow(CTKPCommandBar* bar, const CRect& exclude);
    void SetShadow(CTKPControlPopup* control);
    void RemoveShadow(CTKPCommandBar* bar);
    // Removes the shadows of a control (its popup closed, or they are made again).
    void RemoveShadow(const CTKPControlPopup* control);
    std::vector<CShadowWnd*> GetShadows(const CTKPControlPopup* control) const;
    BOOL IsAlphaShadow() const { return m_bAlphaShadow; }
    // Forces the solid form (as on systems without layered windows), or the alpha form where the
    // system can blend, for its own lifetime; then the form the manager had comes back.
    class ScopedAlphaShadow {
    public:
        ScopedAlphaShadow(CTKPShadowsManager& manager, BOOL alpha)
            : m_manager(manager), m_previous(manager.m_bAlphaShadow)
        {
            manager.m_bAlphaShadow = alpha && manager.m_pfnUpdateLayeredWindow != nullptr;
        }
        ~ScopedAlphaShadow() { m_manager.m_bAlphaShadow = m_previous; }
        ScopedAlphaShadow(const ScopedAlphaShadow&) = delete;
        ScopedAlphaShadow& operator=(const ScopedAlphaShadow&) = delete;

    private:
        CTKPShadowsManager& m_manager;
        BOOL m_previous;
    };
    int GetThickness() const { return m_bAlphaShadow ? kAlphaThickness : kSolidThickness; }
    std::vector<CShadowWnd*> GetShadows(const CTKPCommandBar* bar) const;

    // Pure geometry and colours (tests call them directly).
    static CRect StripRect(int orientation, const CRect& bar, int thickness);
    // Shortens a new strip where it meets an existing strip of the other orientation.
    static CRect ClipAgainst(int orientation, CRect strip, const CRect& other);
    // The alpha pixel at (along, across) of a strip of the given length: along counts from the
    // strip's start (0 .. length-1), across from the bar side (0 .. 3).
    static CShadowPixel AlphaPixel(int along, int across, int length, BOOL light);

    typedef BOOL(WINAPI* PFNUPDATELAYEREDWINDOW)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF,
                                                   BLENDFUNCTION*, DWORD);
    PFNUPDATELAYEREDWINDOW GetUpdateLayeredWindow() const { return m_pfnUpdateLayeredWindow; }

private:
    void CreateShadow(int orientation, const CRect& barRect, const CRect& exclude, CTKPCommandBar* bar,
                      int options, const CTKPControlPopup* control = nullptr);
    void RemoveShadowWnd(CShadowWnd* shadow);
    friend class CShadowWnd;

    std::vector<CShadowWnd*> m_shadows;
    PFNUPDATELAYEREDWINDOW m_pfnUpdateLayeredWindow = nullptr;
    BOOL m_bAlphaShadow = FALSE;
};

// The process-wide shadows manager.
CTKPShadowsManager* GetShadowsManager();
