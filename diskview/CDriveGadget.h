#pragma once
// The window half of a drive row: a child window of the disk view that owns the row's fonts,
// icon and check-box button, turns window messages into calls of the row's virtual
// operations, and receives the three internal commands by which worker threads ask the row
// to update itself (2048 details, 2049 details and links, 2050 reconcile and lay out).
//
// The window is created by the disk view; everything else here is usable without it (the
// model builds rows, reconciles them and throws candidates away before any window exists).
// Threads: window messages on the user-interface thread; NotifyGadget may be called from any
// thread (worker threads post, or send when they must wait for the answer).
#include "Framework.h"

namespace hvdv {

class CDriveGadget : public CWnd {
public:
    // Internal commands.
    enum { kCmdDetails = 2048, kCmdDetailsAndLinks = 2049, kCmdRefresh = 2050 };

    CDriveGadget();
    ~CDriveGadget() override;

    // Creates the row window as a visible child of the view (the registered class
    // "HvDiskGadget", which asks for double clicks).
    BOOL CreateRow(CWnd* parent, const RECT& rect, UINT id);

    // ---- the row's operations, in slot order ----
    virtual bool IsSelected() = 0;                                   // 1
    virtual void ReloadIcon() {}                                     // 2
    virtual HMENU LoadContextMenu() { return nullptr; }              // 3: the whole menu; its first popup is shown
    virtual CWnd* GetMenuOwner() { return nullptr; }                 // 4
    virtual void Paint(CDC& dc, const CRect& client) { (void)dc; (void)client; }  // 5
    virtual void ShowDetails() {}                                    // 6: command 2048
    virtual void RefreshDetails() {}                                 // 7: command 2049
    virtual void Refresh() = 0;                                      // 8: command 2050
    virtual void PlaceSpaces(UINT type, int cx, int cy) { (void)type; (void)cx; (void)cy; }  // 9
    virtual void Reserved10() {}                                     // 10
    virtual void Reserved11() {}                                     // 11
    virtual void OnLeftUp(UINT flags, CPoint point) { (void)flags; (void)point; }        // 12
    virtual void OnRightUp(UINT flags, CPoint point) { (void)flags; (void)point; }       // 13
    virtual void OnRightDouble(UINT flags, CPoint point) { (void)flags; (void)point; }   // 14
    virtual void OnLeftDouble(UINT flags, CPoint point) { (void)flags; (void)point; }    // 15
    virtual void OnKeyUpSlot(UINT key, UINT repeat, UINT flags) { (void)key; (void)repeat; (void)flags; }    // 16
    virtual void OnKeyDownSlot(UINT key, UINT repeat, UINT flags) { (void)key; (void)repeat; (void)flags; }  // 17
    virtual void OnDeadCharSlot(UINT key, UINT repeat, UINT flags) { (void)key; (void)repeat; (void)flags; } // 18

    // Sends (post false) or posts command 2048, 2049 or 2050 to the gadget's window; nothing
    // without a window.
    static void NotifyGadget(CDriveGadget* gadget, UINT command, bool post);

    // Shows the context menu that LoadContextMenu gives at the client point; answers the
    // chosen command, which has been routed to the menu owner (or the main window).
    UINT ShowContextMenu(CPoint client);

    HFONT BoldFont() const { return m_boldFont; }
    HFONT NormalFont() const { return m_normalFont; }
    HBITMAP Icon() const { return m_icon; }
    // Replaces the row's icon (the old one is deleted).
    void SetIcon(HBITMAP icon);
    HWND ChildButton() const { return m_button; }
    // The cursor shown over the row (IDC_WAIT while busy); WM_SETCURSOR is posted so the
    // change shows at once. Any thread.
    void SetCursorId(LPCWSTR cursor);
    LPCWSTR CursorId() const { return m_cursor; }
    // Null until the window exists.
    HANDLE Event() const { return m_event; }

    // Draws the whole row into dc (the client rectangle); used by WM_PAINT through a memory
    // DC and by WM_PRINTCLIENT directly.
    void Draw(CDC& dc);

    CDriveGadget(const CDriveGadget&) = delete;
    CDriveGadget& operator=(const CDriveGadget&) = delete;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnPaint();
    afx_msg void OnPrintClient(CDC* dc, UINT flags);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnDeadChar(UINT key, UINT repeat, UINT flags);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    static void RegisterClassOnce();

    HANDLE m_event = nullptr;       // manual-reset, created signalled with the window; the row's own use
    HBITMAP m_icon = nullptr;
    HFONT m_boldFont = nullptr;
    HFONT m_normalFont = nullptr;
    HWND m_button = nullptr;
    LPCWSTR m_cursor = IDC_ARROW;
    bool m_inLayout = false;
};

// Registers a gadget window class (style CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, arrow cursor,
// button-face brush) unless it exists; a failed registration throws the frame work's resource
// exception.
void RegisterGadgetWindowClass(const wchar_t* name);

} // namespace hvdv
