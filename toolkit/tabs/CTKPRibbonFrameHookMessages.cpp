// CTKPRibbonFrameHook: the frame's messages: non-client size, hit testing, painting, activation,
// the own caption's buttons and keeping the region and layout in step with the frame.
#include "CTKPRibbonFrameHook.h"
#include "CTKPHookManager.h"
#include "CTKPDesktopComposition.h"
#include "CTKPRibbonBar.h"
#include "CTKPRibbonTheme.h"

#include <algorithm>

namespace {
// Tells the default procedure not to repaint the non-client area for an activation change.
const LPARAM kNoDefaultRepaint = -1;
// The own caption's buttons sit this far inside the caption band.
const int kCaptionButtonInset = 1;
// Sent by the themed default procedure of newer systems to draw the system's caption and frame
// (for a new title, for instance); the hook paints them itself.
const UINT kThemedCaptionDrawMessage = 0x00AE;
const UINT kThemedFrameDrawMessage = 0x00AF;

DWORD FrameStyle(HWND frame)
{
    return static_cast<DWORD>(::GetWindowLongW(frame, GWL_STYLE));
}

CPoint PointOf(LPARAM lParam)
{
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}
}  // namespace

// ---- geometry ----

CRect CTKPRibbonFrameHook::CalcClientRect(const CRect& window) const
{
    const int border = CurrentBorder();
    CRect client(window.left + border, window.top, window.right - border, window.bottom - border);
    // Without the ribbon's caption the band of the hook's own caption lies above the client.
    if (UsesOwnCaption())
        client.top += OwnCaptionHeight() + border;
    client.bottom = std::max(client.top, client.bottom);
    client.right = std::max(client.left, client.right);
    return client;
}

// On glass the system keeps only the side and bottom borders; a maximised frame, which reaches
// past the screen by its border, keeps the top one too.
CRect CTKPRibbonFrameHook::CalcComposedClientRect(const CRect& window) const
{
    const int border = CurrentBorder();
    const int top = (FrameStyle(m_hFrame) & WS_MAXIMIZE) != 0 ? border : 0;
    CRect client(window.left + border, window.top + top, window.right - border, window.bottom - border);
    client.bottom = std::max(client.top, client.bottom);
    client.right = std::max(client.left, client.right);
    return client;
}

int CTKPRibbonFrameHook::HitCodeOfCommand(UINT command)
{
    if (command == SC_CLOSE)
        return HTCLOSE;
    return command == SC_MINIMIZE ? HTMINBUTTON : HTMAXBUTTON;
}

std::vector<TKPPaintThemes::CTKPOffice2007FrameSite::CaptionButton> CTKPRibbonFrameHook::OwnCaptionButtons() const
{
    std::vector<CaptionButton> buttons;
    if (!m_bAttached || !::IsWindow(m_hFrame) || !UsesOwnCaption() || m_pRibbon == nullptr)
        return buttons;
    const DWORD style = FrameStyle(m_hFrame);
    const DWORD exStyle = static_cast<DWORD>(::GetWindowLongW(m_hFrame, GWL_EXSTYLE));
    if ((style & WS_SYSMENU) == 0)
        return buttons;
    CRect window;
    ::GetWindowRect(m_hFrame, &window);
    const int border = CurrentBorder();
    const int size = std::max(0, OwnCaptionHeight() - 2 * kCaptionButtonInset);
    const int top = border + kCaptionButtonInset;
    int right = window.Width() - border - kCaptionButtonInset;
    const BOOL minMax = (exStyle & WS_EX_TOOLWINDOW) == 0 && (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
    HMENU systemMenu = ::GetSystemMenu(m_hFrame, FALSE);
    const BOOL closeEnabled = systemMenu == nullptr ||
                              (::GetMenuState(systemMenu, SC_CLOSE, MF_BYCOMMAND) & (MF_DISABLED | MF_GRAYED)) == 0;
    struct Shown { UINT command; BOOL enabled; };
    std::vector<Shown> shown = {{SC_CLOSE, closeEnabled}};
    if (minMax) {
        shown.push_back({(style & WS_MAXIMIZE) != 0 ? static_cast<UINT>(SC_RESTORE) : static_cast<UINT>(SC_MAXIMIZE),
                         (style & WS_MAXIMIZEBOX) != 0});
        shown.push_back({SC_MINIMIZE, (style & WS_MINIMIZEBOX) != 0});
    }
    for (const Shown& entry : shown) {
        CaptionButton button;
        button.rect = CRect(right - size, top, right, top + size);
        button.command = entry.command;
        button.enabled = entry.enabled;
        const int index = static_cast<int>(buttons.size());
        button.hot = index == m_nHotButton;
        button.pressed = index == m_nPressedButton;
        buttons.push_back(button);
        right -= size;
    }
    return buttons;
}

int CTKPRibbonFrameHook::GetCaptionButtonCount() const
{
    return static_cast<int>(OwnCaptionButtons().size());
}

TKPPaintThemes::CTKPOffice2007FrameSite::CaptionButton CTKPRibbonFrameHook::GetCaptionButton(int index) const
{
    const std::vector<CaptionButton> buttons = OwnCaptionButtons();
    return index >= 0 && index < static_cast<int>(buttons.size()) ? buttons[static_cast<size_t>(index)]
                                                                   : CaptionButton();
}

int CTKPRibbonFrameHook::OwnCaptionButtonAt(CPoint screen) const
{
    CRect window;
    ::GetWindowRect(m_hFrame, &window);
    const CPoint point(screen.x - window.left, screen.y - window.top);
    const std::vector<CaptionButton> buttons = OwnCaptionButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].rect.PtInRect(point))
            return static_cast<int>(i);
    }
    return -1;
}

// ---- hit testing ----

int CTKPRibbonFrameHook::HitTest(CPoint screen) const
{
    CRect window, client;
    ::GetWindowRect(m_hFrame, &window);
    if (!window.PtInRect(screen))
        return HTNOWHERE;
    ::GetClientRect(m_hFrame, &client);
    ::MapWindowPoints(m_hFrame, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const DWORD style = FrameStyle(m_hFrame);
    const BOOL sizable = (style & WS_THICKFRAME) != 0 && (style & (WS_MAXIMIZE | WS_MINIMIZE)) == 0;
    if (client.PtInRect(screen))
        return ClientHitTest(window, screen, sizable);
    const int border = CurrentBorder();
    const BOOL inCaptionBand = screen.y < client.top && screen.x >= client.left && screen.x < client.right &&
                               screen.y >= window.top + border;
    if (!inCaptionBand)
        return BorderHitTest(window, client, screen, sizable);
    const int button = OwnCaptionButtonAt(screen);
    if (button >= 0)
        return HitCodeOfCommand(GetCaptionButton(button).command);
    const int icon = ::GetSystemMetrics(SM_CXSMICON);
    if ((style & WS_SYSMENU) != 0 && screen.x < client.left + icon + border)
        return HTSYSMENU;
    return HTCAPTION;
}

int CTKPRibbonFrameHook::BorderHitTest(const CRect& window, const CRect& client, CPoint point, BOOL sizable) const
{
    if (!sizable)
        return HTBORDER;
    const BOOL nearTop = point.y < window.top + kCornerSize;
    const BOOL nearBottom = point.y >= window.bottom - kCornerSize;
    const BOOL nearLeft = point.x < window.left + kCornerSize;
    const BOOL nearRight = point.x >= window.right - kCornerSize;
    if (point.x < client.left)
        return nearTop ? HTTOPLEFT : nearBottom ? HTBOTTOMLEFT : HTLEFT;
    if (point.x >= client.right)
        return nearTop ? HTTOPRIGHT : nearBottom ? HTBOTTOMRIGHT : HTRIGHT;
    if (point.y >= client.bottom)
        return nearLeft ? HTBOTTOMLEFT : nearRight ? HTBOTTOMRIGHT : HTBOTTOM;
    return nearLeft ? HTTOPLEFT : nearRight ? HTTOPRIGHT : HTTOP;
}

// Inside the client area only the ribbon's caption row belongs to the frame: it moves and sizes
// the frame like a caption.
int CTKPRibbonFrameHook::ClientHitTest(const CRect& window, CPoint point, BOOL sizable) const
{
    if (m_pRibbon == nullptr || m_pRibbon->GetSafeHwnd() == nullptr || !m_pRibbon->IsWindowVisible() ||
        UsesOwnCaption())
        return HTCLIENT;
    CPoint local = point;
    m_pRibbon->ScreenToClient(&local);
    CRect ribbonClient;
    m_pRibbon->GetClientRect(&ribbonClient);
    if (!ribbonClient.PtInRect(local))
        return HTCLIENT;
    const int code = m_pRibbon->HitTestCaption(local);
    if (code == HTNOWHERE)
        return HTCLIENT;
    if (code == HTTOP && sizable) {
        if (point.x < window.left + kCornerSize)
            return HTTOPLEFT;
        if (point.x >= window.right - kCornerSize)
            return HTTOPRIGHT;
    }
    return code;
}

// ---- painting ----

BOOL CTKPRibbonFrameHook::HasFrameLook() const
{
    return m_pRibbon != nullptr && dynamic_cast<TKPPaintThemes::CTKPOffice2007Theme*>(m_pRibbon->GetPaintManager());
}

void CTKPRibbonFrameHook::PaintFrame()
{
    if (!m_bAttached || !::IsWindow(m_hFrame) || !::IsWindowVisible(m_hFrame) || ::IsIconic(m_hFrame) ||
        !HasFrameLook())
        return;
    auto* look = static_cast<TKPPaintThemes::CTKPOffice2007Theme*>(m_pRibbon->GetPaintManager());
    HDC windowDc = ::GetWindowDC(m_hFrame);
    if (windowDc == nullptr)
        return;
    CRect window, client;
    ::GetWindowRect(m_hFrame, &window);
    ::GetClientRect(m_hFrame, &client);
    ::MapWindowPoints(m_hFrame, nullptr, reinterpret_cast<POINT*>(&client), 2);
    client.OffsetRect(-window.TopLeft());
    // The client area is the frame's and its children's to paint.
    ::ExcludeClipRect(windowDc, client.left, client.top, client.right, client.bottom);
    CDC* dc = CDC::FromHandle(windowDc);
    look->DrawFrame(dc, this);
    ::ReleaseDC(m_hFrame, windowDc);
}

void CTKPRibbonFrameHook::RedrawRibbonCaption()
{
    if (m_pRibbon == nullptr || m_pRibbon->GetSafeHwnd() == nullptr || UsesOwnCaption())
        return;
    // Through the bar: it paints from a cached picture that must be redrawn too.
    const CRect caption = m_pRibbon->GetCaptionRect();
    m_pRibbon->Redraw(&caption);
    m_pRibbon->UpdateWindow();
}

void CTKPRibbonFrameHook::SetButtonState(int hot, int pressed)
{
    if (hot == m_nHotButton && pressed == m_nPressedButton)
        return;
    m_nHotButton = hot;
    m_nPressedButton = pressed;
    PaintFrame();
}

// ---- messages ----

LRESULT CTKPRibbonFrameHook::ForwardToFrame(UINT message, WPARAM wParam, LPARAM lParam)
{
    const UINT previous = m_nForwardedMessage;
    m_nForwardedMessage = message;
    const LRESULT result = ::SendMessageW(m_hFrame, message, wParam, lParam);
    m_nForwardedMessage = previous;
    return result;
}

void CTKPRibbonFrameHook::OnActivationChanged(BOOL active)
{
    m_bActive = active;
    PaintFrame();
    RedrawRibbonCaption();
}

void CTKPRibbonFrameHook::OnCaptionTextChanged()
{
    PaintFrame();
    if (m_pRibbon != nullptr && m_pRibbon->GetSafeHwnd() != nullptr && !UsesOwnCaption()) {
        // The title's width decides where it stands.
        m_pRibbon->OnRecalcLayout();
        RedrawRibbonCaption();
    }
}

// The own caption's buttons: pressed on a button-down, followed with the mouse captured, carried
// out when released over the button they were pressed on.
BOOL CTKPRibbonFrameHook::OnCaptionButtonMouse(UINT message, LPARAM lParam)
{
    switch (message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
        const int button = OwnCaptionButtonAt(PointOf(lParam));
        if (button < 0)
            return FALSE;
        if (GetCaptionButton(button).enabled) {
            SetButtonState(button, button);
            ::SetCapture(m_hFrame);
        }
        return TRUE;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
        if (m_nPressedButton < 0)
            return FALSE;
        CPoint screen = PointOf(lParam);
        ::ClientToScreen(m_hFrame, &screen);
        const int over = OwnCaptionButtonAt(screen);
        const int pressed = m_nPressedButton;
        if (message == WM_MOUSEMOVE) {
            SetButtonState(over == pressed ? pressed : -1, pressed);
            return TRUE;
        }
        const UINT command = GetCaptionButton(pressed).command;
        SetButtonState(-1, -1);
        ::ReleaseCapture();
        if (over == pressed)
            ::PostMessageW(m_hFrame, WM_SYSCOMMAND, command, 0);
        return TRUE;
    }
    case WM_CAPTURECHANGED:
        if (m_nPressedButton >= 0 && reinterpret_cast<HWND>(lParam) != m_hFrame)
            SetButtonState(-1, -1);
        return FALSE;
    case WM_NCMOUSEMOVE: {
        if (m_nPressedButton >= 0)
            return FALSE;
        SetButtonState(OwnCaptionButtonAt(PointOf(lParam)), -1);
        TRACKMOUSEEVENT track = {sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_NONCLIENT, m_hFrame, 0};
        ::TrackMouseEvent(&track);
        return FALSE;
    }
    case WM_NCMOUSELEAVE:
        if (m_nPressedButton < 0)
            SetButtonState(-1, -1);
        return FALSE;
    default:
        return FALSE;
    }
}

// On glass the system draws the frame and its caption buttons: it has the first word on every
// message (its caption buttons hover, press and hit-test through it). When the ribbon supplies
// the caption the client area reaches up to the frame's top, so the system draws no caption of
// its own under the ribbon's; the hook hit-tests what the system leaves, keeps the glass extended
// over the ribbon's caption as the frame's size changes, follows activation (the ribbon draws its
// caption text active or inactive) and runs a pending refresh.
int CTKPRibbonFrameHook::OnComposedFrameMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_DESTROY) {
        // The frame's own destruction runs whatever the system would answer; the hook leaves its
        // window alone from now on.
        m_bAttached = FALSE;
        HookManagerInstance().RemoveHookAble(this);
        return kNotHandled;
    }
    LRESULT systemResult = 0;
    if (CTKPDesktopComposition::Current().DefWindowProc(m_hFrame, message, wParam, lParam, &systemResult) == S_OK) {
        result = systemResult;
        return kHandled;
    }
    switch (message) {
    case WM_NCCALCSIZE: {
        if (::IsIconic(m_hFrame) || UsesOwnCaption())
            return kNotHandled;
        RECT* rect
            = wParam != 0 ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
        *rect = CalcComposedClientRect(CRect(*rect));
        result = 0;
        return kHandled;
    }
    case WM_NCHITTEST:
        if (::IsIconic(m_hFrame) || UsesOwnCaption())
            return kNotHandled;
        result = HitTest(PointOf(lParam));
        return kHandled;
    case WM_WINDOWPOSCHANGED:
        RefreshFrameRegion(FALSE);
        break;
    case WM_NCACTIVATE:
        m_bActive = wParam != 0;
        RedrawRibbonCaption();
        break;
    case kRefreshMessage:
        if (m_bRefreshPending)
            RecalcFrame();
        break;
    default:
        break;
    }
    return kNotHandled;
}

int CTKPRibbonFrameHook::OnHookMessage(HWND hwnd, UINT message, WPARAM& wParam, LPARAM& lParam, LRESULT& result)
{
    if (hwnd != m_hFrame || !m_bAttached || message == m_nForwardedMessage)
        return kNotHandled;
    if (message == WM_DWMCOMPOSITIONCHANGED) {
        OnCompositionChanged();
        return kNotHandled;
    }
    if (m_bDwmEnabled)
        return OnComposedFrameMessage(message, wParam, lParam, result);
    switch (message) {
    case WM_NCCALCSIZE: {
        if (::IsIconic(m_hFrame))
            return kNotHandled;
        m_nTopBorder = CurrentBorder();
        RECT* rect = wParam != 0 ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
        *rect = CalcClientRect(CRect(*rect));
        result = 0;
        return kHandled;
    }
    case WM_NCHITTEST:
        if (::IsIconic(m_hFrame))
            return kNotHandled;
        result = HitTest(PointOf(lParam));
        return kHandled;
    case WM_NCPAINT:
        if (::IsIconic(m_hFrame) || !HasFrameLook())
            return kNotHandled;
        PaintFrame();
        result = 0;
        return kHandled;
    case WM_NCACTIVATE:
        // A minimised frame keeps the system's drawing.
        result = ForwardToFrame(message, wParam, ::IsIconic(m_hFrame) ? lParam : kNoDefaultRepaint);
        OnActivationChanged(wParam != 0);
        return kHandled;
    case WM_SETTEXT:
    case WM_SETICON:
        // The default procedure repaints the system's caption: paint ours over it at once.
        result = ForwardToFrame(message, wParam, lParam);
        OnCaptionTextChanged();
        return kHandled;
    case kThemedCaptionDrawMessage:
    case kThemedFrameDrawMessage:
        if (::IsIconic(m_hFrame) || !HasFrameLook())
            return kNotHandled;
        result = 0;
        return kHandled;
    case WM_WINDOWPOSCHANGED:
        RefreshFrameRegion(FALSE);
        return kNotHandled;
    case WM_STYLECHANGED:
        if (wParam == static_cast<WPARAM>(GWL_STYLE) || wParam == static_cast<WPARAM>(GWL_EXSTYLE))
            RecalcFrame();
        return kNotHandled;
    case kRefreshMessage:
        if (m_bRefreshPending)
            RecalcFrame();
        return kNotHandled;
    case WM_DESTROY:
        // The frame goes first: leave its window alone from now on.
        m_bAttached = FALSE;
        m_nHotButton = m_nPressedButton = -1;
        HookManagerInstance().RemoveHookAble(this);
        return kNotHandled;
    default:
        break;
    }
    if (OnCaptionButtonMouse(message, lParam)) {
        result = 0;
        return kHandled;
    }
    return kNotHandled;
}
