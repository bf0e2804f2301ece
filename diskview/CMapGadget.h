#pragma once
// What the two window halves of the disk map (a drive row, a space block) share: painting
// through a memory DC (WM_PAINT; the map's shared one, CGadgetPaintBuffer) or straight into the
// caller's DC (WM_PRINTCLIENT), no background erase (the paint covers every pixel) and no
// non-client paint while the window has no frame, the cursor the object asks for, keyboard and
// double-click input handed to the object's slots, the context menu, and the internal commands
// worker threads send or post (NotifyGadget).
// Threads: window messages on the user-interface thread; NotifyGadget and SetCursorId may be
// called from any thread (they only send or post).
#include "Framework.h"

namespace hvdv {

class CMapGadget : public CWnd {
public:
    // Internal commands.
    enum { kCmdDetails = 2048, kCmdDetailsAndLinks = 2049, kCmdRefresh = 2050 };

    CMapGadget() = default;
    ~CMapGadget() override = default;

    // Sends (post false) or posts command 2048, 2049 or 2050 to the gadget's window; nothing
    // without a window.
    static void NotifyGadget(CMapGadget* gadget, UINT command, bool post);

    // The internal commands' slots: 2048, 2049 and 2050.
    virtual void ShowDetails() { }
    virtual void RefreshDetails() { }
    virtual void Refresh() { }

    virtual HMENU LoadContextMenu() { return nullptr; }   // the whole menu; its first popup is shown
    virtual CWnd* GetMenuOwner() { return nullptr; }
    // A command was picked from this gadget's menu, just before it is posted: the gadget keeps
    // itself as the command's target.
    virtual void OnMenuCommandChosen(UINT command) { (void)command; }
    // Shows the context menu that LoadContextMenu gives at the client point; answers the
    // chosen command, posted to the menu owner (or the main window).
    UINT ShowContextMenu(CPoint client);

    // The cursor shown over the gadget (IDC_WAIT while busy); WM_SETCURSOR is posted so the
    // change shows at once. Any thread.
    void SetCursorId(LPCWSTR cursor);
    LPCWSTR CursorId() const { return m_cursor; }

    virtual void OnRightDouble(UINT flags, CPoint point) { (void)flags; (void)point; }
    virtual void OnLeftDouble(UINT flags, CPoint point) { (void)flags; (void)point; }
    virtual void OnKeyUpSlot(UINT key, UINT repeat, UINT flags) { (void)key; (void)repeat; (void)flags; }
    virtual void OnKeyDownSlot(UINT key, UINT repeat, UINT flags) { (void)key; (void)repeat; (void)flags; }
    virtual void OnDeadCharSlot(UINT key, UINT repeat, UINT flags) { (void)key; (void)repeat; (void)flags; }

    CMapGadget(const CMapGadget&) = delete;
    CMapGadget& operator=(const CMapGadget&) = delete;

protected:
    // Draws the whole client area into dc (a memory DC already filled with BackColour, or the
    // DC of WM_PRINTCLIENT).
    virtual void DrawClient(CDC& dc) = 0;
    // What shows where the drawing leaves a gap.
    virtual COLORREF PaintBackColour() const = 0;
    // Called at the start of every WM_PAINT, before the client area is known to be empty.
    virtual void OnPaintStarts() {}

    // The internal commands (sent or posted without a control) run their slots; a failing slot
    // is logged and stays out of the window procedure.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnPaint();
    afx_msg void OnPrintClient(CDC* dc, UINT flags);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnDeadChar(UINT key, UINT repeat, UINT flags);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnNcPaint();
    DECLARE_MESSAGE_MAP()

private:
    // Whether the window has a frame or bars around its client area.
    bool HasNonClientArea() const;

    LPCWSTR m_cursor = IDC_ARROW;
};

} // namespace hvdv
