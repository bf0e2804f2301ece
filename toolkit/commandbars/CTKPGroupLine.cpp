/*
 * Paints a static control as its caption followed by a two-pixel etched line, over the background
 * brush its parent supplies. WM_PAINT and WM_PRINTCLIENT both go through Paint, which hands the
 * text, font and reading direction to the static Draw routine; Draw works on any device context.
 */
#include "CTKPGroupLine.h"

void CTKPGroupLine::Draw(HDC dc, const RECT& rect, const CString& text, HFONT font, BOOL rightToLeft)
{
    HGDIOBJ oldFont = font != nullptr ? ::SelectObject(dc, font) : nullptr;
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    CRect textRect(rect);
    const UINT format = DT_SINGLELINE | DT_VCENTER | (rightToLeft ? DT_RIGHT | DT_RTLREADING : 0);
    ::DrawTextW(dc, text, text.GetLength(), &textRect, format);
    SIZE extent = {};
    if (!text.IsEmpty())
        ::GetTextExtentPoint32W(dc, text, text.GetLength(), &extent);
    // Without text there is no gap and the line starts at the edge. Example: rect 0..200 by 0..20
    // with text 50 wide gives a line from 56 to 200 on rows 10 and 11, or from 0 to 144
    // right-to-left.
    const int gap = text.IsEmpty() ? 0 : kLineGap;
    const int middle = (rect.top + rect.bottom) / 2;
    const int from = rightToLeft ? rect.left : rect.left + extent.cx + gap;
    const int to = rightToLeft ? rect.right - extent.cx - gap : rect.right;
    // The line is skipped when the text leaves no room for it.
    if (to > from) {
        RECT shadow = { from, middle, to, middle + 1 };
        RECT light = { from, middle + 1, to, middle + 2 };
        ::FillRect(dc, &shadow, ::GetSysColorBrush(COLOR_BTNSHADOW));
        ::FillRect(dc, &light, ::GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    }
    if (oldFont != nullptr)
        ::SelectObject(dc, oldFont);
}

void CTKPGroupLine::Paint(HDC dc)
{
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    // The parent's static background first: the caption is drawn transparent over it.
    HWND parent = ::GetParent(m_hWnd);
    // The button face colour is used when there is no parent or the parent returns no brush.
    HBRUSH background = parent != nullptr ? reinterpret_cast<HBRUSH>(::SendMessageW(
        parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_hWnd))) : nullptr;
    ::FillRect(dc, &client, background != nullptr ? background : ::GetSysColorBrush(COLOR_BTNFACE));
    CString text;
    GetWindowText(text);
    const HFONT font = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
    Draw(dc, client, text, font, (::GetWindowLongW(m_hWnd, GWL_EXSTYLE) & WS_EX_RTLREADING) != 0);
}

LRESULT CTKPGroupLine::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint = {};
        HDC dc = ::BeginPaint(m_hWnd, &paint);
        Paint(dc);
        ::EndPaint(m_hWnd, &paint);
        return 0;
    }
    // Draws into the caller's context, so a printed copy of the window matches its screen look.
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    default:
        return CStatic::WindowProc(message, wParam, lParam);
    }
}
