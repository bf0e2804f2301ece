/*
 * Hosts toolbars as bands of a common-controls rebar. AddToolBar detaches a bar from its dock bar,
 * reparents its window into the rebar and appends a band sized to it, whose band id is the bar id.
 * GetToolBar maps a band back to its toolbar through the band's child window, and FindBand and
 * RemoveToolBar build on it. In the frame's layout pass, OnSizeParent refreshes band heights and
 * claims the rebar's height from the top of the client area.
 */
#include "CTKPReBar.h"

#include "CTKPDockBar.h"
#include "CTKPToolBar.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(CTKPReBar, CWnd)

BEGIN_MESSAGE_MAP(CTKPReBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

BOOL CTKPReBar::Create(CWnd* parent, DWORD style, UINT id)
{
    // The rebar and bar window classes must be registered before CreateEx, or creation fails.
    INITCOMMONCONTROLSEX classes = {sizeof(classes), ICC_COOL_CLASSES | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&classes);
    if (!CreateEx(0, REBARCLASSNAMEW, L"", style, CRect(0, 0, 0, 0), parent, id))
        return FALSE;
    // An empty bar info sets no image list.
    REBARINFO info = {sizeof(info)};
    SendMessage(RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(&info));
    // First in the frame's layout pass, so the bands stand above the dock bars.
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

void CTKPReBar::UpdateBands()
{
    // The band count is read again on each pass.
    for (int i = 0; i < GetBandCount(); ++i) {
        CTKPToolBar* bar = GetToolBar(i);
        if (bar == nullptr)
            continue;
        // The bar lays its controls out for a long row; the band follows its height.
        const CSize size = bar->CalcDockingLayout(kMeasureLength, kMeasureMode);
        REBARBANDINFOW band = {};
        band.cbSize = sizeof(band);
        band.fMask = RBBIM_CHILDSIZE;
        // Bands whose info cannot be read, or whose minimum height already matches, get no update
        // message.
        if (!SendMessage(RB_GETBANDINFOW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&band)) ||
            band.cyMinChild == static_cast<UINT>(size.cy))
            continue;
        band.cyMinChild = size.cy;
        SendMessage(RB_SETBANDINFOW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&band));
    }
}

int CTKPReBar::GetBandCount() const
{
    // Zero before the window exists, so band loops do nothing then.
    return m_hWnd != nullptr ? static_cast<int>(::SendMessageW(m_hWnd, RB_GETBANDCOUNT, 0, 0)) : 0;
}

BOOL CTKPReBar::AddToolBar(CTKPToolBar* bar, DWORD bandStyle)
{
    if (m_hWnd == nullptr || bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return FALSE;
    // Measured at a very long length, so the width is a single row and the height becomes the
    // band's minimum.
    const CSize size = bar->CalcDockingLayout(kMeasureLength, kMeasureMode);
    if (CTKPDockBar* dockBar = bar->GetDockBar())
        dockBar->RemoveCommandBar(bar);
    bar->SetFlags(0, bar->GetFlags());
    bar->ShowGripper(FALSE);
    // The bar becomes a child window so it can live inside the rebar's client area.
    bar->ModifyStyle(WS_POPUP, WS_CHILD);
    ::SetParent(bar->GetSafeHwnd(), m_hWnd);
    bar->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    REBARBANDINFOW band = {};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE;
    band.fStyle = bandStyle;
    band.hwndChild = bar->GetSafeHwnd();
    // A zero minimum width lets the band shrink below the bar's measured width.
    band.cxMinChild = 0;
    band.cyMinChild = size.cy;
    band.cx = size.cx;
    // Index -1 appends the band at the end.
    if (!SendMessage(RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band)))
        return FALSE;
    REBARBANDINFOW id = {};
    id.cbSize = sizeof(id);
    id.fMask = RBBIM_ID;
    id.wID = bar->GetBarID();
    // The new band is the last one, so its index is the count minus one. A failure here still
    // answers TRUE.
    SendMessage(RB_SETBANDINFOW, static_cast<WPARAM>(GetBandCount() - 1), reinterpret_cast<LPARAM>(&id));
    return TRUE;
}

CTKPToolBar* CTKPReBar::GetToolBar(int index) const
{
    if (index < 0 || index >= GetBandCount())
        return nullptr;
    REBARBANDINFOW band = {};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_SIZE;
    if (!::SendMessageW(m_hWnd, RB_GETBANDINFOW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&band)))
        return nullptr;
    // Only windows with a permanent CWnd that is a CTKPToolBar map back; any other child gives
    // null.
    return dynamic_cast<CTKPToolBar*>(CWnd::FromHandlePermanent(band.hwndChild));
}

int CTKPReBar::FindBand(const CTKPToolBar* bar) const
{
    // When a bar sits in two bands, the later band is found.
    for (int i = GetBandCount() - 1; i >= 0; --i) {
        if (GetToolBar(i) == bar)
            return i;
    }
    return -1;
}

BOOL CTKPReBar::RemoveToolBar(const CTKPToolBar* bar)
{
    const int index = FindBand(bar);
    // A missing bar (-1) sends no delete message.
    return index >= 0 && SendMessage(RB_DELETEBAND, static_cast<WPARAM>(index)) != 0;
}

LRESULT CTKPReBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    AFX_SIZEPARENTPARAMS* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // A hidden rebar claims no space.
    if (layout == nullptr || !IsWindowVisible())
        return 0;
    // Heights are refreshed first, so the height read next reflects the new band sizes. A bar
    // height of 52 with the layout top at 0 places the rebar at 0..52, and the rest of the layout
    // starts at 52.
    UpdateBands();
    const CRect available(layout->rect);
    const int height = static_cast<int>(SendMessage(RB_GETBARHEIGHT));
    const CRect rect(available.left, available.top, available.right, available.top + height);
    layout->rect.top += height;
    layout->sizeTotal.cy += height;
    AfxRepositionWindow(layout, m_hWnd, &rect);
    return 0;
}
