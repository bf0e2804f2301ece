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
#include "CMapGadget.h"

namespace hvdv {

class CDriveGadget : public CMapGadget {
public:
    CDriveGadget();
    ~CDriveGadget() override;

    // Creates the row window as a visible child of the view (the registered class
    // "HvDiskGadget", which asks for double clicks).
    BOOL CreateRow(CWnd* parent, const RECT& rect, UINT id);

    // ---- the row's operations, numbered by their slots. The slots both gadgets share are
    // CMapGadget's and come first in the table of virtual functions: the numbers, not the
    // declaration order, give the slot order ----
    virtual bool IsSelected() = 0;                                   // 1
    virtual void ReloadIcon() {}                                     // 2
    // 3 LoadContextMenu, 4 GetMenuOwner: see CMapGadget
    virtual void Paint(CDC& dc, const CRect& client) { (void)dc; (void)client; }  // 5
    // 6 ShowDetails, 7 RefreshDetails: see CMapGadget
    void Refresh() override = 0; // 8: command 2050
    virtual void PlaceSpaces(UINT type, int cx, int cy) { (void)type; (void)cx; (void)cy; }  // 9
    virtual void Reserved10() {}                                     // 10
    virtual void Reserved11() {}                                     // 11
    virtual void OnLeftUp(UINT flags, CPoint point) { (void)flags; (void)point; }        // 12
    virtual void OnRightUp(UINT flags, CPoint point) { (void)flags; (void)point; }       // 13
    // 14 OnRightDouble, 15 OnLeftDouble, 16 OnKeyUpSlot, 17 OnKeyDownSlot, 18 OnDeadCharSlot:
    // see CMapGadget, which also offers NotifyGadget, ShowContextMenu and the cursor.

    HFONT BoldFont() const { return m_boldFont; }
    HFONT NormalFont() const { return m_normalFont; }
    HBITMAP Icon() const { return m_icon; }
    // Replaces the row's icon (the old one is deleted).
    void SetIcon(HBITMAP icon);
    // Null until the window exists.
    HANDLE Event() const { return m_event; }

    // Draws the whole row into dc (the client rectangle); used by WM_PAINT through a memory
    // DC and by WM_PRINTCLIENT directly.
    void Draw(CDC& dc);

    CDriveGadget(const CDriveGadget&) = delete;
    CDriveGadget& operator=(const CDriveGadget&) = delete;

protected:
    void DrawClient(CDC& dc) override { Draw(dc); }
    // A gap the blocks leave at the end of a row shows the row's background.
    COLORREF PaintBackColour() const override;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    static void RegisterClassOnce();

    HANDLE m_event = nullptr;       // manual-reset, created signalled with the window; the row's own use
    HBITMAP m_icon = nullptr;
    HFONT m_boldFont = nullptr;
    HFONT m_normalFont = nullptr;
    bool m_inLayout = false;
};

// Registers a gadget window class (style CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, arrow cursor,
// button-face brush) unless it exists; a failed registration throws the frame work's resource
// exception.
void RegisterGadgetWindowClass(const wchar_t* name);

} // namespace hvdv
