/*
 * Owner-drawn list of command-bar controls for the customize sheet, in which each item's data is a
 * CTKPControl pointer and the command bars' paint manager measures and draws each item. WindowProc
 * sends painting through an off-screen buffer and starts a drag from a button press. StartDrag
 * hands the control to the command bars' drop source, which runs the drag until it ends.
 * SetCommandBars must be called before items are measured or drawn; without a paint manager the
 * list falls back to plain list-box behaviour.
 */
#include "CTKPCustomizeCommandsListBox.h"
#include "CTKPBufferDC.h"
#include "CTKPCommandBar.h"
#include "CTKPCommandBars.h"
#include "CTKPControl.h"
#include "CTKPControls.h"
#include "CTKPCustomizeDropSource.h"
#include "CTKPPaintManager.h"
#include <windowsx.h>

int CTKPCustomizeCommandsListBox::AddControl(CTKPControl* control)
{
    // The pointer goes in as the item's value, and GetControl reads it back as item data.
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(control)));
}

CTKPControl* CTKPCustomizeCommandsListBox::GetControl(int index) const
{
    // LB_ERR comes back for an index outside the list, which GetControl turns into null.
    const LRESULT data = SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index));
    return data == LB_ERR ? nullptr : reinterpret_cast<CTKPControl*>(data);
}

void CTKPCustomizeCommandsListBox::MeasureItem(LPMEASUREITEMSTRUCT measureItem)
{
    // Without a paint manager the item height is left at the value the list box was given.
    CTKPPaintManager* paint = m_pCommandBars != nullptr ? m_pCommandBars->GetPaintManager() : nullptr;
    if (paint == nullptr)
        return;
    CClientDC dc(this);
    // With a null control and a FALSE last-but-one flag, DrawListBoxControl is used only to get an
    // item's size; its cy becomes the fixed item height.
    measureItem->itemHeight = static_cast<UINT>(
        paint->DrawListBoxControl(&dc, nullptr, CRect(), FALSE, FALSE, m_pCommandBars).cy);
}

void CTKPCustomizeCommandsListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    CTKPPaintManager* paint = m_pCommandBars != nullptr ? m_pCommandBars->GetPaintManager() : nullptr;
    CTKPControl* control = reinterpret_cast<CTKPControl*>(drawItem->itemData);
    // An itemID of -1 happens for focus drawing in an empty list, so nothing is drawn for it.
    if (paint == nullptr || drawItem->itemID == static_cast<UINT>(-1) || control == nullptr)
        return;
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    paint->DrawListBoxControl(dc, control, CRect(drawItem->rcItem), (drawItem->itemState & ODS_SELECTED) != 0, TRUE,
                              m_pCommandBars);
}

LRESULT CTKPCustomizeCommandsListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // When a drag has run, the message is swallowed, so the default list box does no selection
    // tracking or capture of its own afterwards.
    case WM_LBUTTONDOWN:
        if (StartDrag(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))))
            return 0;
        break;
    case WM_PAINT:
        // A non-zero wParam is a device context chosen by the caller, so that call paints straight
        // into it by the default path instead of being buffered again.
        if (wParam == 0 && m_pCommandBars != nullptr && m_pCommandBars->GetPaintManager() != nullptr) {
            PaintBuffered();
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        if (m_pCommandBars != nullptr && m_pCommandBars->GetPaintManager() != nullptr) {
            CRect client;
            GetClientRect(&client);
            FillBackground(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), client);
            // Returning TRUE reports the background as erased, so the default erase does not run
            // after it.
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}

void CTKPCustomizeCommandsListBox::FillBackground(CDC* dc, const CRect& rect)
{
    // The caller must have checked that the paint manager exists; a null control with the draw
    // flag set paints only the background of the rect.
    m_pCommandBars->GetPaintManager()->DrawListBoxControl(dc, nullptr, rect, FALSE, TRUE, m_pCommandBars);
}

// The background and the items are drawn off screen and shown in one copy: no flicker while a
// drag repaints the list.
void CTKPCustomizeCommandsListBox::PaintBuffered()
{
    PAINTSTRUCT paint = {};
    HDC target = ::BeginPaint(m_hWnd, &paint);
    CRect client;
    GetClientRect(&client);
    {
        CTKPBufferDC buffer(target, client);
        FillBackground(&buffer, client);
        // The default painting is given the buffer's context through wParam, so the items are
        // drawn over the background already in the buffer.
        CListBox::WindowProc(WM_PAINT, reinterpret_cast<WPARAM>(buffer.GetSafeHdc()), 0);
    }
    ::EndPaint(m_hWnd, &paint);
}

BOOL CTKPCustomizeCommandsListBox::StartDrag(CPoint point)
{
    const DWORD hit = static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y)));
    const int item = LOWORD(hit);
    // LB_ITEMFROMPOINT sets the high word when the point is outside the client area; that press
    // gets normal list-box handling.
    if (!m_bDragging || m_pCommandBars == nullptr || HIWORD(hit) != 0 || m_pCommandBars->GetDropSource() == nullptr)
        return FALSE;
    CTKPControl* control = GetControl(item);
    if (control == nullptr)
        return FALSE;
    m_pCommandBars->SetDragControl(nullptr);
    // Selecting from code sends no LBN_SELCHANGE, so the notification is posted to the parent by
    // hand.
    SetCurSel(item);
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), LBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(m_hWnd));
    // The default button-down handling is skipped, so focus has to be taken here.
    SetFocus();
    // An empty new menu is dragged as a fresh copy each time: every drop makes a menu of its own.
    CTKPCommandBar* popup = control->GetCommandBar();
    const BOOL fresh = popup != nullptr && popup->GetControlCount() == 0;
    CTKPControl* dragged = fresh ? control->Clone(TRUE) : control;
    m_pCommandBars->GetDropSource()->DoDragDrop(dragged, TRUE);
    // DoDragDrop has finished with the clone by now; this drops the reference the clone was
    // created with.
    if (fresh)
        dragged->InternalRelease();
    return TRUE;
}
