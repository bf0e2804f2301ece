#pragma once
// CTKPControlCustom: hosts a child window of the application (a progress bar, a slider, any dialog
// control) in a command bar as if it were a control (control type 7). The control places, shows,
// hides and enables the window; while the window is hidden (a vertical bar with option 2, a stale
// handle) it draws and behaves as a button.
//
// Only windows that the application registered for hosting (RegisterHostWindow) are ever
// re-parented: a saved "ControlId" names a dialog id, and the lookup by that id skips every
// window that was not registered, so a profile cannot pull another child of the frame (the report
// list, say) into a bar. A window is hosted by one control at a time: a copy keeps the id but not
// the window; it takes the window over on its next layout once no other control holds it.
// User-interface thread only.
#include "CTKPControlButton.h"
#include "CTKPHookManagerHookAble.h"

class CTKPControlCustom : public CTKPControlButton, public CTKPHookManagerHookAble {
    DECLARE_DYNCREATE(CTKPControlCustom)
public:
    // What a vertically docked bar does with the control.
    enum { kVerticalHide = 0, kVerticalKeep = 1, kVerticalButton = 2 };
    // Hide flag of a control taken out of a vertical bar.
    static constexpr DWORD kHideVertical = 0x04;
    static constexpr int kSchemaControlId = 6;

    CTKPControlCustom();
    ~CTKPControlCustom() override;

    // Attaches the window (the control hosts it from its next layout) with its size; answers FALSE
    // for a window that was not registered or that another control already hosts.
    BOOL SetControl(HWND window);
    HWND GetControl() const { return m_hwndControl; }
    void SetSize(CSize size) { m_szControl = size; }
    void SetBorders(CRect borders) { m_rcBorders = borders; }
    CRect GetBorders() const { return m_rcBorders; }
    void SetVerticalOptions(int options) { m_verticalOptions = options; }
    int GetVerticalOptions() const { return m_verticalOptions; }
    BOOL IsWindowMode() const { return m_bWindowMode; }
    int GetControlId() const { return m_nControlId; }
    void SetControlId(int id) { m_nControlId = id; }

    // Windows the application lets custom controls host (by handle). Registration ends with the
    // window's destruction or UnregisterHostWindow.
    static void RegisterHostWindow(HWND window);
    static void UnregisterHostWindow(HWND window);
    static BOOL IsHostWindowRegistered(HWND window);
    // The control hosting a window, or none.
    static CTKPControlCustom* FindHost(HWND window);

    CSize GetSize(CDC* dc) override;
    void SetRect(CRect rect) override;
    void Draw(CDC* dc) override;
    void OnClick(BOOL keyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    void SetEnabled(BOOL enabled) override;
    void SetHideFlags(DWORD hideFlags) override;
    void OnCalcDynamicSize(DWORD layoutFlags) override;
    void OnActionChanged(int property) override;
    BOOL IsWindowHosted() const override { return HasLiveWindow(); }
    void ExchangeProperties(CTKPPropExchange* px) override;
    void Copy(CTKPControl* source, BOOL recursive = FALSE) override;
    BOOL IsCustomizeDragOverAvail(CTKPCommandBar* bar, CPoint point, DROPEFFECT& effect) override;

    int OnHookMessage(HWND hwnd, UINT message, WPARAM& wParam, LPARAM& lParam, LRESULT& result) override;

protected:
    BOOL HasLiveWindow() const;
    BOOL IsWindowShown() const;
    // Shows or hides the window by the window mode and the control's visibility.
    void ApplyVisibility();
    // A registered window with the control id in the site frame or one of the command bars that
    // no other control hosts; none otherwise.
    HWND FindRegisteredWindowById() const;
    void Attach(HWND window);
    void Detach();

    HWND m_hwndControl = nullptr;
    CRect m_rcBorders;
    CSize m_szControl;
    int m_verticalOptions = kVerticalHide;
    BOOL m_bWindowMode = TRUE;
    int m_nControlId = 0;
};
