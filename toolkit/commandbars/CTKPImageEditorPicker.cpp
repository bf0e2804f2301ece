/*
 * Paints one colour cell of the button-image editor and reports clicks on it to its parent window.
 * The setters store the value and repaint, Paint draws the colour and the selection frame, and
 * WindowProc turns a left click into an NM_CLICK notification.
 */
#include "CTKPImageEditorPicker.h"
#include "CTKPImageEditorPicture.h"

namespace {
const COLORREF kQuarterGrey = 0xEBEBEB;
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
}  // namespace

void CTKPImageEditorPicker::SetColor(COLORREF colour)
{
    m_colour = colour;
    // The setters can be called before the control has a window; the new value is then shown at
    // the first paint.
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CTKPImageEditorPicker::SetSelected(BOOL selected)
{
    m_bSelected = selected;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

LRESULT CTKPImageEditorPicker::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN: {
        // The cell tells its parent of the click with NM_CLICK and its own control id, and
        // consumes the message so the base class never sees it.
        NMHDR notify = {};
        notify.hwndFrom = m_hWnd;
        notify.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
        notify.code = NM_CLICK;
        ::SendMessageW(::GetParent(m_hWnd), WM_NOTIFY, notify.idFrom, reinterpret_cast<LPARAM>(&notify));
        return 0;
    }
    default:
        return CTKPPaintedStatic::WindowProc(message, wParam, lParam);
    }
}

void CTKPImageEditorPicker::Paint(CDC* dc)
{
    CRect rect;
    GetClientRect(&rect);
    // The transparent colour is drawn as white with the top-left and bottom-right quarters grey.
    if (m_colour == CTKPImageEditorPicture::kTransparent) {
        dc->FillSolidRect(rect, kWhite);
        const CPoint middle = rect.CenterPoint();
        dc->FillSolidRect(CRect(rect.left, rect.top, middle.x, middle.y), kQuarterGrey);
        dc->FillSolidRect(CRect(middle.x, middle.y, rect.right, rect.bottom), kQuarterGrey);
    } else {
        dc->FillSolidRect(rect, m_colour);
    }
    // A selected cell gets three nested one-pixel rings (black, white, black). Any other cell gets
    // a single ring in the dark-shadow colour.
    if (m_bSelected) {
        dc->Draw3dRect(rect, kBlack, kBlack);
        rect.DeflateRect(1, 1);
        dc->Draw3dRect(rect, kWhite, kWhite);
        rect.DeflateRect(1, 1);
        dc->Draw3dRect(rect, kBlack, kBlack);
    } else {
        dc->Draw3dRect(rect, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_3DDKSHADOW));
    }
}
