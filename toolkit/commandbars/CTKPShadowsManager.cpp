/*
 * Draws drop shadows for popup bars as separate topmost strip windows, one below and one to the
 * right of each bar. SetShadow works out the bar's screen rectangle and options, and CreateShadow
 * places each strip. It shortens the strip where it meets a strip of the other orientation, cuts
 * holes over other shadowed bars and the opening control, then hooks the bar's window. Through
 * that hook each strip shows and hides with its bar, and on the bar's WM_DESTROY RemoveShadowWnd
 * unlinks, unhooks, destroys and deletes the strip. In alpha mode the pixels come from AlphaPixel
 * and are pushed with UpdateLayeredWindow; otherwise OnPaint fills the strip solid.
 */
#include "CTKPShadowsManager.h"
#include "CTKPColorManager.h"
#include "CTKPCommandBar.h"
#include "CTKPCommandBars.h"
#include "CTKPControlPopup.h"
#include "CTKPHookManager.h"
#include "CTKPPaintManager.h"
#include <algorithm>

namespace {
const TCHAR kShadowClassName[] = _T("TKPShadow");
const int kStripRampBase = 15;
const int kCornerScale = 20;
const int kLightCornerFactor = 3;
const int kDarkCornerFactor = 6;

// A failed query of the system's drop-shadow setting counts as off.
bool SystemDropShadowOn()
{
    BOOL on = FALSE;
    return SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &on, 0) && on;
}
} // namespace

// The function-local static is made on the first call and destroyed at process exit.
CTKPShadowsManager* GetShadowsManager()
{
    static CTKPShadowsManager manager;
    return &manager;
}

CTKPShadowsManager::CTKPShadowsManager()
{
    // UpdateLayeredWindow is looked up at run time, so the solid form is used where user32 does
    // not export it.
    HMODULE user32 = GetModuleHandleW(L"USER32");
    if (user32)
        m_pfnUpdateLayeredWindow =
            reinterpret_cast<PFNUPDATELAYEREDWINDOW>(reinterpret_cast<void*>(GetProcAddress(user32, "UpdateLayeredWindow")));
    // Alpha shadows need both the blending call and a display that is not in low-colour mode.
    m_bAlphaShadow = m_pfnUpdateLayeredWindow != nullptr && !CTKPColorManager::IsLowColorDisplay();
}

CTKPShadowsManager::~CTKPShadowsManager()
{
    // Windows are gone at process exit; only the objects are freed.
    for (CShadowWnd* shadow : m_shadows) {
        // With the bar pointer cleared, any paint during destruction uses the system colour
        // instead of the bar's paint manager.
        shadow->Detach();
        if (::IsWindow(shadow->GetSafeHwnd()))
            shadow->DestroyWindow();
        delete shadow;
    }
    m_shadows.clear();
}

// Both strips are offset by the thickness t. With a bar (0,0,100,50) and t 4, the strip below is
// (4,50,104,54) and covers the outer corner, while the right strip is (100,4,104,50) and stops at
// the bar's bottom, so the two only touch.
CRect CTKPShadowsManager::StripRect(int orientation, const CRect& bar, int t)
{
    if (orientation == kOrientationBelow)
        return CRect(bar.left + t, bar.bottom, bar.right + t, bar.bottom + t);
    return CRect(bar.right, bar.top + t, bar.right + t, bar.bottom);
}

CRect CTKPShadowsManager::ClipAgainst(int orientation, CRect strip, const CRect& other)
{
    // The other rectangle is inflated by one pixel so a strip that merely touches it still counts
    // as meeting; a strip that misses it comes back unchanged.
    CRect touching = other;
    touching.InflateRect(1, 1);
    CRect meet;
    if (!meet.IntersectRect(strip, touching))
        return strip;
    // Which end is cut depends on which side of the strip's centre the other rectangle starts. A
    // below strip (4,50,104,54) meeting a rectangle whose left is 60, beyond the centre 54, is cut
    // to right 60; one starting before the centre moves the strip's left to the other's right
    // edge.
    if (orientation == kOrientationBelow) {
        // A strip below meets a right-hand strip at one of its ends.
        if (other.left >= strip.CenterPoint().x)
            strip.right = std::min(strip.right, other.left);
        else
            strip.left = std::max(strip.left, other.right);
    } else {
        if (other.top >= strip.CenterPoint().y)
            strip.bottom = std::min(strip.bottom, other.top);
        else
            strip.top = std::max(strip.top, other.bottom);
    }
    return strip;
}

// Within 4 pixels of either end the corner ramp b*i*j applies, with the colour scaled by i*j/20;
// elsewhere alpha is 15*q*j with the colour scaled by j/4. Dark, mid-strip, next to the bar (j 4):
// alpha 15*2*4 = 120, and light gives 60. A dark corner pixel at i 4, j 4 gets 6*16 = 96 with
// scale 16/20.
CTKPShadowsManager::CShadowPixel CTKPShadowsManager::AlphaPixel(int along, int across, int length, BOOL light)
{
    const int q = light ? 1 : 2;
    const int b = light ? kLightCornerFactor : kDarkCornerFactor;
    const int j = kAlphaThickness - across;               // 1 at the outer edge .. 4 at the bar
    const int fromStart = along + 1;
    const int fromEnd = length - along;
    // i is the 1-based distance from the nearer end: along 0 and along length-1 both give 1.
    const int i = std::min(fromStart, fromEnd);
    if (i <= kAlphaThickness) {
        const int alpha = b * i * j;
        return { static_cast<BYTE>(alpha), i * j, kCornerScale };
    }
    return { static_cast<BYTE>(kStripRampBase * q * j), j, kAlphaThickness };
}

// The result is a copy, so callers may remove the listed strips while iterating it.
std::vector<CTKPShadowsManager::CShadowWnd*> CTKPShadowsManager::GetShadows(const CTKPCommandBar* bar) const
{
    std::vector<CShadowWnd*> result;
    for (CShadowWnd* shadow : m_shadows)
        if (shadow->GetBar() == bar)
            result.push_back(shadow);
    return result;
}

void CTKPShadowsManager::SetShadow(CTKPCommandBar* bar, const CRect& exclude)
{
    // Bars without a window or in customize mode get no shadow.
    if (!bar || !bar->GetSafeHwnd() || bar->IsCustomizeMode())
        return;
    const int options = bar->GetPaintManager()->m_shadowOptions;
    // The light option shows shadows on its own; the dark form needs both alpha blending and the
    // system's drop-shadow setting.
    if (!(options & kOptionLight) && (!m_bAlphaShadow || !SystemDropShadowOn()))
        return;
    CRect rect;
    bar->GetWindowRect(&rect);
    // The below strip is made first and the right strip is then clipped against it; with
    // StripRect's offsets the two only touch, so neither is shortened.
    CreateShadow(kOrientationBelow, rect, exclude, bar, options);
    CreateShadow(kOrientationRight, rect, exclude, bar, options);
}

void CTKPShadowsManager::SetShadow(CTKPControlPopup* control)
{
    CTKPCommandBar* bar = control ? control->GetParent() : nullptr;
    if (!bar || !bar->GetSafeHwnd() || bar->IsCustomizeMode())
        return;
    const int options = bar->GetPaintManager()->m_shadowOptions;
    // A control gets its own shadow only when both the light and the keep-clear options are set.
    if ((options & (kOptionLight | kOptionKeepControlClear)) != (kOptionLight | kOptionKeepControlClear))
        return;
    RemoveShadow(control);   // made again when the popup moves
    CRect rect = control->GetRect();
    // The control's rectangle is in the bar's client coordinates; strips are placed in screen
    // coordinates.
    bar->ClientToScreen(&rect);
    // An empty exclude rectangle intersects no strip, so it cuts nothing.
    CreateShadow(kOrientationBelow, rect, CRect(0, 0, 0, 0), bar, options, control);
    CreateShadow(kOrientationRight, rect, CRect(0, 0, 0, 0), bar, options, control);
}

std::vector<CTKPShadowsManager::CShadowWnd*> CTKPShadowsManager::GetShadows(const CTKPControlPopup* control) const
{
    std::vector<CShadowWnd*> result;
    for (CShadowWnd* shadow : m_shadows)
        if (control != nullptr && shadow->GetControl() == control)
            result.push_back(shadow);
    return result;
}

void CTKPShadowsManager::RemoveShadow(const CTKPControlPopup* control)
{
    for (CShadowWnd* shadow : GetShadows(control))
        RemoveShadowWnd(shadow);
}

void CTKPShadowsManager::CreateShadow(int orientation, const CRect& barRect, const CRect& exclude,
                                      CTKPCommandBar* bar, int options, const CTKPControlPopup* control)
{
    CTKPPaintManager* paintManager = bar->GetPaintManager();
    // The paint manager can turn shadows off entirely, whatever the options.
    if (!paintManager->m_showShadows)
        return;
    // The thickness is read at creation time: 4 in alpha mode, 2 in solid mode.
    const int t = GetThickness();
    CRect strip = StripRect(orientation, barRect, t);
    for (CShadowWnd* other : m_shadows) {
        // Only strips of the other orientation that still have a window can shorten the new one.
        if (other->IsBelow() == (orientation == kOrientationBelow) || !::IsWindow(other->GetSafeHwnd()))
            continue;
        CRect otherRect;
        other->GetWindowRect(&otherRect);
        strip = ClipAgainst(orientation, strip, otherRect);
    }
    // A strip clipped to nothing gets no window.
    if (strip.IsRectEmpty())
        return;
    // The orientation is stored as the window's vertical flag, which IsBelow compares with
    // kOrientationBelow.
    auto* shadow = new CShadowWnd(this, orientation, options, bar);
    shadow->SetControl(control);
    CWnd* site = bar->GetSiteWindow();
    // The strip is owned by the bar's site window, or by none; if creation fails the object is
    // deleted and nothing is recorded.
    if (!shadow->Create(m_bAlphaShadow, site ? site->GetSafeHwnd() : nullptr, strip)) {
        delete shadow;
        return;
    }
    // Cut out what lies under the opening control and under bars that already cast shadows.
    HRGN region = CreateRectRgn(0, 0, strip.Width(), strip.Height());
    auto cut = [&](CRect covered) {
        CRect overlap;
        if (!overlap.IntersectRect(covered, strip))
            return;
        // Holes are made in window coordinates, so the overlap is shifted by the strip's screen
        // origin.
        overlap.OffsetRect(-strip.left, -strip.top);
        HRGN hole = CreateRectRgnIndirect(&overlap);
        CombineRgn(region, region, hole, RGN_DIFF);
        DeleteObject(hole);
    };
    if (options & kOptionKeepControlClear)
        cut(exclude);
    // Each strip of another bar adds that bar's whole window rectangle as a hole; a bar with two
    // strips is cut twice, to the same effect.
    for (CShadowWnd* other : m_shadows) {
        CTKPCommandBar* otherBar = other->GetBar();
        if (otherBar && otherBar != bar && otherBar->GetSafeHwnd()) {
            CRect covered;
            otherBar->GetWindowRect(&covered);
            cut(covered);
        }
    }
    SetWindowRgn(shadow->GetSafeHwnd(), region, FALSE);   // the window owns the region now
    // The strip is recorded only once its window and region exist, so strips made later clip
    // against it and cut around its bar.
    m_shadows.push_back(shadow);
    // A layered strip shows nothing until its pixels are pushed in the paint manager's shadow
    // colour.
    if (m_bAlphaShadow)
        shadow->UpdateLayeredShadow(paintManager->m_shadowColor);
    ::SetWindowPos(shadow->GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0,
                   SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    // Hooking the bar's window lets the strip follow the bar's WM_SHOWWINDOW and remove itself on
    // the bar's WM_DESTROY.
    HookManagerInstance().AddHook(bar->GetSafeHwnd(), shadow);
}

// The strip leaves the list first, the hook is removed only while the bar's window still exists,
// and the object is deleted last, after its window is hidden and destroyed.
void CTKPShadowsManager::RemoveShadowWnd(CShadowWnd* shadow)
{
    m_shadows.erase(std::remove(m_shadows.begin(), m_shadows.end(), shadow), m_shadows.end());
    if (CTKPCommandBar* bar = shadow->GetBar())
        if (::IsWindow(bar->GetSafeHwnd()))
            HookManagerInstance().RemoveHook(bar->GetSafeHwnd(), shadow);
    shadow->Detach();
    if (::IsWindow(shadow->GetSafeHwnd())) {
        ::ShowWindow(shadow->GetSafeHwnd(), SW_HIDE);
        shadow->DestroyWindow();
    }
    delete shadow;
}

void CTKPShadowsManager::RemoveShadow(CTKPCommandBar* bar)
{
    for (CShadowWnd* shadow : GetShadows(bar))
        RemoveShadowWnd(shadow);
}

// ---- shadow window ----

BEGIN_MESSAGE_MAP(CTKPShadowsManager::CShadowWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_NCHITTEST()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

CTKPShadowsManager::CShadowWnd::CShadowWnd(CTKPShadowsManager* manager, BOOL vertical, int options,
                                           CTKPCommandBar* bar)
    : m_pManager(manager), m_bVertical(vertical), m_nOptions(options), m_pBar(bar)
{
}

CTKPShadowsManager::CShadowWnd::~CShadowWnd() = default;

BOOL CTKPShadowsManager::CShadowWnd::Create(BOOL layered, HWND owner, const CRect& rect)
{
    WNDCLASSW wc = {};
    // The window class is registered once per module instance and reused; CS_SAVEBITS lets the
    // system restore what lies under a strip when it hides.
    if (!GetClassInfoW(AfxGetInstanceHandle(), kShadowClassName, &wc)) {
        wc.style = CS_SAVEBITS | CS_OWNDC;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kShadowClassName;
        RegisterClassW(&wc);
    }
    // The tool-window style keeps strips off the taskbar; WS_EX_LAYERED is set only in alpha mode,
    // where UpdateLayeredWindow supplies the picture.
    const DWORD exStyle = WS_EX_TOOLWINDOW | (layered ? WS_EX_LAYERED : 0);
    return CreateEx(exStyle, kShadowClassName, L"", WS_POPUP, rect, CWnd::FromHandle(owner), 0);
}

LRESULT CTKPShadowsManager::CShadowWnd::OnNcHitTest(CPoint)
{
    // Mouse input passes through the strip to the window below.
    return HTTRANSPARENT;
}

BOOL CTKPShadowsManager::CShadowWnd::OnEraseBkgnd(CDC*)
{
    // Draw fills the whole client area, so no separate erase is needed.
    return TRUE;
}

void CTKPShadowsManager::CShadowWnd::Draw(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    // A detached strip has no bar and falls back to the system's button-shadow colour.
    CTKPPaintManager* paintManager = m_pBar ? m_pBar->GetPaintManager() : nullptr;
    dc.FillSolidRect(client, paintManager ? paintManager->GetColor(COLOR_BTNSHADOW) : GetSysColor(COLOR_BTNSHADOW));
}

void CTKPShadowsManager::CShadowWnd::OnPaint()
{
    CPaintDC dc(this);
    Draw(dc);
}

LRESULT CTKPShadowsManager::CShadowWnd::OnPrintClient(WPARAM wParam, LPARAM)
{
    // WM_PRINTCLIENT carries the target device context in wParam; the same solid picture is drawn
    // into it.
    Draw(*CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

// Builds a 32-bit premultiplied-alpha bitmap of the strip's size and hands it to
// UpdateLayeredWindow at the strip's screen position.
void CTKPShadowsManager::CShadowWnd::UpdateLayeredShadow(COLORREF color)
{
    CRect rect;
    GetWindowRect(&rect);
    const int width = rect.Width();
    const int height = rect.Height();
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;   // bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC screen = ::GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap) {
        DWORD* pixels = static_cast<DWORD*>(bits);
        const BOOL light = (m_nOptions & kOptionLight) != 0;
        const bool below = IsBelow() != FALSE;
        const int length = below ? width : height;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // A positive biHeight makes buffer row 0 the bottom of the picture; row counts
                // from the top, which for a below strip is the bar side.
                const int row = height - 1 - y;   // bottom-up rows
                const int along = below ? x : row;
                const int across = below ? row : x;
                // For a below strip, along follows x and across follows the row from the top. For
                // a right strip, along is the row and across is x from the left, the bar side.
                // across is capped at 3 for AlphaPixel's ramp.
                const CShadowPixel p = AlphaPixel(along, std::min(across, kAlphaThickness - 1), length, light);
                auto scale = [&](int channel) {
                    // The colour is premultiplied as AC_SRC_ALPHA requires: a channel of 255 at a
                    // dark mid-strip pixel next to the bar becomes 255*4/4*120/255 = 120.
                    return static_cast<DWORD>(channel * p.scaleNumerator / p.scaleDenominator * p.alpha / 255);
                };
                pixels[y * width + x] = (static_cast<DWORD>(p.alpha) << 24) | (scale(GetRValue(color)) << 16) |
                                        (scale(GetGValue(color)) << 8) | scale(GetBValue(color));
            }
        }
        HGDIOBJ old = SelectObject(memory, bitmap);
        POINT origin = { rect.left, rect.top };
        SIZE size = { width, height };
        POINT source = { 0, 0 };
        BLENDFUNCTION blend = { AC_SRC_OVER, 0, 255, AC_SRC_ALPHA };
        // The layered call is made only when user32 exported it.
        if (m_pManager->GetUpdateLayeredWindow())
            m_pManager->GetUpdateLayeredWindow()(m_hWnd, screen, &origin, &size, memory, &source, 0, &blend, ULW_ALPHA);
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
}

int CTKPShadowsManager::CShadowWnd::OnHookMessage(HWND, UINT message, WPARAM& wParam, LPARAM&, LRESULT&)
{
    // The bar's WM_SHOWWINDOW, whose wParam is nonzero when showing, shows or hides the strip with
    // it and keeps it in the topmost band.
    if (message == WM_SHOWWINDOW && m_hWnd) {
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0,
                       SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | (wParam ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    } else if (message == WM_DESTROY) {
        m_pManager->RemoveShadowWnd(this);   // deletes this object: nothing may follow
        return kNotHandled;
    }
    return kNotHandled;
}
