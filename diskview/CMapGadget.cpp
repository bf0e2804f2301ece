#include "CMapGadget.h"
#include "CGadgetPaintBuffer.h"
#include "CScopeExit.h"
#include "CTKMemDC.h"
#include "DiskContextMenu.h"

namespace hvdv {

BEGIN_MESSAGE_MAP(CMapGadget, CWnd)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_KEYUP()
    ON_WM_KEYDOWN()
    ON_WM_DEADCHAR()
    ON_WM_SETCURSOR()
    ON_WM_ERASEBKGND()
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

void CMapGadget::NotifyGadget(CMapGadget* gadget, UINT command, bool post)
{
    if (!gadget)
        return;
    HWND hwnd = gadget->GetSafeHwnd();
    if (!hwnd || !::IsWindow(hwnd))
        return;
    if (post)
        ::PostMessageW(hwnd, WM_COMMAND, command, 0);
    else
        ::SendMessageW(hwnd, WM_COMMAND, command, 0);
}

BOOL CMapGadget::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (lParam == 0) {
        try {
            switch (LOWORD(wParam)) {
            case kCmdDetails: ShowDetails(); return TRUE;
            case kCmdDetailsAndLinks: RefreshDetails(); return TRUE;
            case kCmdRefresh: Refresh(); return TRUE;
            default: break;
            }
        } catch (...) {
            AfxTraceCaughtException(AFX_TRACE_WHERE);
            return TRUE;
        }
    }
    return CWnd::OnCommand(wParam, lParam);
}

UINT CMapGadget::ShowContextMenu(CPoint client)
{
    HMENU menu = LoadContextMenu();
    if (!menu)
        return 0;
    CPoint screen = client;
    ClientToScreen(&screen);
    CWnd* owner = GetMenuOwner();
    HWND target = owner ? owner->GetSafeHwnd() : nullptr;
    if (!target) {
        CWnd* main = AfxGetMainWnd();
        target = main ? main->GetSafeHwnd() : ::GetAncestor(GetSafeHwnd(), GA_ROOT);
    }
    const UINT command = TrackMapPopup(::GetSubMenu(menu, 0), GetSafeHwnd(), screen);
    ::DestroyMenu(menu);
    if (command && target) {
        OnMenuCommandChosen(command);
        ::PostMessageW(target, WM_COMMAND, command, 0);
    }
    return command;
}

void CMapGadget::SetCursorId(LPCWSTR cursor)
{
    m_cursor = cursor;
    if (HWND hwnd = GetSafeHwnd())
        ::PostMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

void CMapGadget::OnPaint()
{
    CPaintDC paint(this);
    OnPaintStarts();
    CRect client;
    GetClientRect(&client);
    // Only what the paint may reach is drawn: a row is often wider than the view shows of it.
    CRect area;
    if (!area.IntersectRect(&client, &paint.m_ps.rcPaint))
        return;
    // The picture reaches the screen in one copy, so the gadget never flickers: through the
    // map's shared memory DC, or one of its own when that is lent already.
    const CGadgetPaintBuffer shared(paint.GetSafeHdc(), area);
    if (shared.Dc()) {
        CDC mem;
        mem.Attach(shared.Dc());
        const CScopeExit lent([&mem] { mem.Detach(); });   // the DC stays the buffer's
        mem.FillSolidRect(&area, PaintBackColour());
        DrawClient(mem);
        return;
    }
    CTKMemDC mem(&paint, client);
    if (!mem.GetSafeHdc())
        return;
    mem.FillSolidRect(0, 0, client.Width(), client.Height(), PaintBackColour());
    DrawClient(mem);
}

void CMapGadget::OnPrintClient(CDC* dc, UINT)
{
    if (dc)
        DrawClient(*dc);
}

void CMapGadget::OnLButtonDblClk(UINT flags, CPoint point)
{
    OnLeftDouble(flags, point);
}

void CMapGadget::OnRButtonDblClk(UINT flags, CPoint point)
{
    OnRightDouble(flags, point);
}

void CMapGadget::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    OnKeyUpSlot(key, repeat, flags);
}

void CMapGadget::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    OnKeyDownSlot(key, repeat, flags);
}

void CMapGadget::OnDeadChar(UINT key, UINT repeat, UINT flags)
{
    OnDeadCharSlot(key, repeat, flags);
}

BOOL CMapGadget::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(::LoadCursorW(nullptr, m_cursor));
    return TRUE;
}

BOOL CMapGadget::OnEraseBkgnd(CDC*)
{
    return TRUE;   // the paint covers every pixel
}

void CMapGadget::OnNcPaint()
{
    // A row or a block has no border: the default handling would fetch a window DC for each of
    // a map's hundreds of windows to draw nothing.
    if (HasNonClientArea())
        Default();
}

bool CMapGadget::HasNonClientArea() const
{
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    return window.Size() != client.Size();
}

} // namespace hvdv
