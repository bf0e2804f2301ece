#pragma once
// The window half of every space: a child window of its drive row (or, for logical drives and
// free spaces, of the extended partition's window), created lazily when the row places the
// block. It owns a tooltip, two fonts, a check-box button and the fade of the block's white
// veil, and turns window messages into calls of the space's virtual operations. The tooltip
// window is made when the pointer first moves over the block (or when it is asked for): a map
// of a thousand blocks does not pay for a thousand tooltips it may never show.
//
// Spaces that were never placed (reconciliation candidates, probes) have no window.
// Threads: window messages and Place on the user-interface thread. SetVeilLevel and
// RequestRepaint may be called from worker threads: they only store and post.
#include "CFadeAnimation.h"
#include "CMapGadget.h"
#include <atomic>
#include <string>
#include <utility>
#include <vector>

namespace hvdv {

class CPartGadget : public CMapGadget {
public:
    enum { kFadeTimer = 2184, kFadeInterval = 20, kToolId = 1 };

    CPartGadget();
    ~CPartGadget() override;

    // ---- the space's operations, numbered by their slots. The slots both gadgets share are
    // CMapGadget's and come first in the table of virtual functions: the numbers, not the
    // declaration order, give the slot order ----
    // 1: moves the window to the rectangle (in the parent's client coordinates) without
    // repainting; creates it there on first use.
    virtual void Place(CWnd* parent, const CRect& rect);
    // Places a row's blocks as Place would, the moves of blocks that have a window in one
    // batch (one DeferWindowPos pass); blocks that lay out children of their own when they move
    // (MovesAlone) and blocks without a window are placed one by one.
    static void PlaceAll(CWnd* parent, const std::vector<std::pair<CPartGadget*, CRect>>& blocks);
    virtual bool MovesAlone() const { return false; }
    // 2: the block's own paint; the base starts the first fade.
    virtual void Paint(CDC& dc);
    // 3 LoadContextMenu, 4 GetMenuOwner: see CMapGadget
    virtual std::wstring GetToolTipText() { return std::wstring(); }  // 5
    // 6 ShowDetails, 7 RefreshDetails, 8 Refresh: see CMapGadget
    virtual void OnLeftDown(UINT flags, CPoint point) { (void)flags; (void)point; }     // 9
    virtual void OnLeftUp(UINT flags, CPoint point) { (void)flags; (void)point; }       // 10
    virtual void OnRightDown(UINT flags, CPoint point) { (void)flags; (void)point; }    // 11
    virtual void OnRightUp(UINT flags, CPoint point) { (void)flags; (void)point; }      // 12
    // 13 OnRightDouble, 14 OnLeftDouble, 15 OnKeyUpSlot, 16 OnKeyDownSlot, 17 OnDeadCharSlot:
    // see CMapGadget, which also offers NotifyGadget, ShowContextMenu and the cursor.
    virtual bool HasNoWindow() const { return GetSafeHwnd() == nullptr; }  // 18
    // The block's own visible style (a hidden host window does not hide it from printing).
    bool IsShown() const { return GetSafeHwnd() && (::GetWindowLongW(GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE); }
    // Where the window lies in its parent's client area, and IsShown. A rescan asks for every
    // block twice: read from the window once, then kept until the window moves, changes its
    // size (WM_WINDOWPOSCHANGED), shows or hides (WM_SHOWWINDOW: a child of a hidden window
    // only changes its style), changes its style or is destroyed.
    struct Placement {
        CRect rect;
        bool shown = false;
    };
    Placement KnownPlacement() const;
    virtual bool GadgetTest() { return true; }                        // 19

    // Draws the block into dc at r (the row prints every block into its own memory DC;
    // the gadget's own paint uses its client rectangle). The space fills it in.
    virtual void PrintAt(CDC& dc, const CRect& r) { (void)dc; (void)r; }

    // Fade of the veil towards (100 - percent) x 2.55 (see CFadeAnimation); the timer runs
    // on the gadget's own thread. Answers whether a fade started.
    bool StartFade(int percent, int mode, int steps);
    // The veil's resting strength (70 highlighted, 100 normal). Any thread.
    void SetVeilLevel(int level);
    int VeilLevel() const { return m_fade.Level(); }
    const CFadeAnimation& Fade() const { return m_fade; }

    // Marks the block for its own repaint and invalidates it. Any thread.
    void RequestRepaint(bool erase = false);
    bool RepaintNeeded() const { return m_repaintNeeded.load() != 0; }

    // Sends TTM_UPDATE when the tooltip is shown.
    void UpdateToolTip();
    // The block's tooltip, made on first use; null without a window.
    HWND ToolTip();

    HFONT BoldFont() const { return m_boldFont; }
    HFONT NormalFont() const { return m_normalFont; }
    COLORREF BackColour() const { return m_backColour; }

    BOOL PreTranslateMessage(MSG* msg) override;

    CPartGadget(const CPartGadget&) = delete;
    CPartGadget& operator=(const CPartGadget&) = delete;

protected:
    void DrawClient(CDC& dc) override { DrawSelf(dc); }
    COLORREF PaintBackColour() const override;
    void OnPaintStarts() override { m_repaintNeeded.store(0); }

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnMButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg LRESULT OnVeilLevel(WPARAM level, LPARAM);
    afx_msg void OnWindowPosChanged(WINDOWPOS* pos);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg LRESULT OnStyleChangedMessage(WPARAM which, LPARAM styles);
    afx_msg void OnDestroy();
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    DECLARE_MESSAGE_MAP()

private:
    void CreateToolTip();
    // Where a parent's client area lies on the screen, asked once for the blocks of a row.
    struct ParentOrigin {
        HWND parent = nullptr;
        POINT origin{};
        bool mirrored = false;   // right-to-left layout: its points are mapped one by one
    };
    // Whether Place would move or show the existing window; origin is the last parent seen.
    bool NeedsMove(const CRect& rect, ParentOrigin& origin) const;
    // KnownPlacement, read with the origin of the last parent seen.
    Placement KnownPlacement(ParentOrigin& origin) const;
    bool NeedsMove(const CRect& rect) const;
    // The tooltip's tool follows the block's client area.
    void UpdateToolRect();
    void ActivateToolTip(bool active);
    void DrawSelf(CDC& dc);

    HWND m_toolTip = nullptr;
    std::wstring m_tipText;
    std::string m_tipTextA;
    COLORREF m_backColour = 0;
    HFONT m_boldFont = nullptr;
    HFONT m_normalFont = nullptr;
    CFadeAnimation m_fade;
    std::atomic<int> m_repaintNeeded{0};
    mutable Placement m_placement;
    mutable HWND m_placementOf = nullptr;   // the window m_placement was read from; null: not read
};

} // namespace hvdv
