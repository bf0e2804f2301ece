#pragma once
#include "Framework.h"

class CTKPTabManager;

// CTKPTabManagerNavigateButton: one button at the far end of a tab row (scroll left, scroll
// right, close). The manager owns its three buttons; the layout places each one and shrinks the
// header by its size. The press loop is modal: it runs while the host window holds the capture.
// User-interface thread only.
class CTKPTabManagerNavigateButton {
public:
    enum ShowMode { kShowNever = 0, kShowWhenNeeded = 1, kShowAlways = 2 };
    static constexpr int kWidth = 14;
    static constexpr int kHeight = 15;
    // A held button repeats its step this often.
    static constexpr DWORD kRepeatMs = 20;

    CTKPTabManagerNavigateButton(CTKPTabManager* manager, UINT id, int showMode, UINT tooltipId);
    virtual ~CTKPTabManagerNavigateButton() = default;
    CTKPTabManagerNavigateButton(const CTKPTabManagerNavigateButton&) = delete;
    CTKPTabManagerNavigateButton& operator=(const CTKPTabManagerNavigateButton&) = delete;

    UINT GetId() const { return m_id; }
    int GetShowMode() const { return m_showMode; }
    void SetShowMode(int mode) { m_showMode = mode; }
    CRect GetRect() const { return m_rect; }
    BOOL IsEnabled() const { return m_enabled; }
    BOOL IsPressed() const { return m_pressed; }
    BOOL IsHot() const { return m_hot; }
    const CString& GetTooltip() const { return m_tooltip; }
    void SetTooltip(const CString& tooltip) { m_tooltip = tooltip; }
    CTKPTabManager* GetTabManager() const { return m_manager; }

    // Places the button at the far end of `header` and moves that end past it; a button that is
    // not shown gets an empty rectangle and leaves the header as it is. `fullHeader` is the header
    // before any button was placed.
    virtual void Reposition(CRect& header, const CRect& fullHeader);
    // Whether the button takes room before the tabs are fitted (shrink layout).
    virtual BOOL TakesRoomBeforeFitting() const;
    // The face for the state (from the colour set), then the glyph.
    void Draw(CDC* dc);
    // The press loop; the click runs with repeat = TRUE every kRepeatMs while held, and once more
    // with repeat = FALSE on a release inside the button.
    void PerformClick(HWND window, CPoint point);
    // Updates the hot state for the mouse at `point`.
    void PerformMouseMove(HWND window, CPoint point);
    virtual void OnExecute(BOOL repeat) = 0;

protected:
    virtual void DrawEntry(CDC* dc, CRect rect) = 0;
    // Mode 1 shows the button when this holds (the manager's IsNavigateButtonVisible by default).
    virtual BOOL IsNeeded(const CRect& fullHeader) const;
    void SetEnabled(BOOL enabled) { m_enabled = enabled; }
    BOOL IsHorizontal() const;

private:
    BOOL RunPressLoop(HWND window, CPoint point);
    void SetPressed(BOOL pressed);

    UINT m_id;
    int m_showMode;
    int m_width = kWidth;
    int m_height = kHeight;
    CTKPTabManager* m_manager;
    CRect m_rect;
    BOOL m_enabled = TRUE;
    BOOL m_pressed = FALSE;
    BOOL m_hot = FALSE;
    CString m_tooltip;
};
