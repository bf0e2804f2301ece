/*
 * The toolkit's own tooltip window. It keeps a list of tools keyed by owner window and id, filled
 * through the common-controls tooltip messages handled in WindowProc. From each relayed mouse
 * message it works out which tool is under the cursor, then either starts the show timer, shows
 * the tip at once or hides it. ShowTool fetches the text, which may come from the owner through
 * TTN_GETDISPINFO, measures the tip and places it below the cursor or the anchor, inside the
 * monitor work area. While a tip is shown, a thread mouse hook shared by all instances through two
 * globals relays moves over other windows. Painting runs through Draw, whose virtual hooks derived
 * looks override.
 */
#include "CTKPToolTipContextToolTip.h"
#include "CCursorSource.h"
#include "CTKMemDC.h"
#include "CTKPColorManager.h"
#include "CTKPImageManagerIcon.h"
#include "CTKPMonitorHelper.h"
#include "CTKPToolTipContext.h"
#include "TKWindowHelpers.h"

#include <algorithm>
#include <vector>

namespace {

// Drop shadow is a class style, so tips with and without a shadow need separately registered
// classes.
const wchar_t kShadowClass[] = L"TKPToolTipContextToolTip";
const wchar_t kFlatClass[] = L"TKPToolTipContextToolTipFlat";
// Used when the cursor shape cannot be read.
const int kCursorHeightFallback = 21;
// Added only when the tip has a title: width and height in MeasureTip. kTitleGap is the space Draw
// leaves below the title row.
const int kTitleExtraWidth = 25;
const int kTitleExtraHeight = 20;
const int kTitleGap = 10;
const int kIconGap = 4;
// Icons at most this wide sit in the title row when there is a title; wider ones go beside the
// body.
const int kSmallIconLimit = 16;

// The one shown toolkit tip whose thread mouse hook follows the mouse (one per process).
HHOOK g_tipHook = nullptr;
// The tip the hook relays to. It is set and cleared together with g_tipHook, and a later ShowTool
// takes the hook over instead of installing a second one.
CTKPToolTipContextToolTip* g_hookedTip = nullptr;

// GetKeyState is negative while the button is down, as of the last message this thread read.
bool AnyMouseButtonDown()
{
    return GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0 || GetKeyState(VK_MBUTTON) < 0;
}

// The buttons held as the message reports them: a client mouse message carries them in wParam;
// a press is answered for the tool it lands on, so it counts as none held.
bool ButtonsHeldIn(const MSG& msg)
{
    if (msg.message == WM_LBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN)
        return false;
    // Non-client mouse messages and the wheel message fall outside this test and use the keyboard
    // state instead.
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST && msg.message != WM_MOUSEWHEEL)
        return (msg.wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0;
    return AnyMouseButtonDown();
}

// Client mouse messages plus the non-client range from move through middle double-click;
// RelayEvent ignores anything else.
bool IsMouseMessage(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

}  // namespace

CTKPToolTipContextToolTip::CTKPToolTipContextToolTip(CTKPToolTipContext* context) : m_pContext(context)
{
}

CTKPToolTipContextToolTip::~CTKPToolTipContextToolTip()
{
    // Drops the reference held on the icon.
    SetIcon(nullptr);
    // Unhooks if the hook still points here, so the hook procedure never reaches a freed tip.
    if (g_hookedTip == this) {
        UnhookWindowsHookEx(g_tipHook);
        g_tipHook = nullptr;
        g_hookedTip = nullptr;
    }
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CTKPToolTipContextToolTip::CreateTip(HWND topOwner, DWORD style, BOOL dropShadow)
{
    // The class is registered before each creation, and a failed registration fails the creation.
    // The window starts with zero size; ShowTool sizes and places it.
    const UINT classStyle = CS_SAVEBITS | CS_OWNDC | (dropShadow ? CS_DROPSHADOW : 0);
    const wchar_t* className = dropShadow ? kShadowClass : kFlatClass;
    if (!RegisterToolkitWindowClass(nullptr, className, classStyle))
        return FALSE;
    return CreateEx(WS_EX_TOOLWINDOW, className, L"", WS_POPUP | style, 0, 0, 0, 0, topOwner, nullptr);
}

const CTKPToolTipContextToolTip::TOOLITEM* CTKPToolTipContextToolTip::FindTool(const ToolKey& key) const
{
    // A null window never matches, so the empty key that stands for "no tool" finds nothing. The
    // pointer returned is good only until m_tools changes.
    if (key.hwnd == nullptr)
        return nullptr;
    for (const TOOLITEM& tool : m_tools) {
        if (tool.hwnd == key.hwnd && tool.uId == key.uId)
            return &tool;
    }
    return nullptr;
}

CTKPToolTipContextToolTip::TOOLITEM* CTKPToolTipContextToolTip::FindTool(const ToolKey& key)
{
    return const_cast<TOOLITEM*>(static_cast<const CTKPToolTipContextToolTip*>(this)->FindTool(key));
}

void CTKPToolTipContextToolTip::AddTool(const TOOLINFOW* info)
{
    if (info == nullptr)
        return;
    // Text is copied only when it is a real string. A callback or a resource id leaves it empty,
    // and resource strings are not loaded.
    TOOLITEM item;
    item.bTextCallback = info->lpszText == LPSTR_TEXTCALLBACKW;
    if (!item.bTextCallback && info->lpszText != nullptr && !IS_INTRESOURCE(info->lpszText))
        item.text = info->lpszText;
    item.uFlags = info->uFlags;
    item.hwnd = info->hwnd;
    item.uId = info->uId;
    item.rect = info->rect;
    // Records shorter than the second version do not hold lParam.
    if (info->cbSize >= TTTOOLINFOW_V2_SIZE)
        item.lParam = info->lParam;
    // Only extended records carry an anchor.
    if (IsExtendedToolInfo(info)) {
        const TKP_TOOLTIP_EXTRA* extra = static_cast<const TKP_TOOLINFO_EX*>(info)->pExtra;
        if (extra != nullptr)
            item.anchor = extra->rcAnchor;
    }
    // A second add with the same window and id replaces the entry, so the list holds one item per
    // key.
    if (TOOLITEM* existing = FindTool(ToolKey{item.hwnd, item.uId}))
        *existing = item;
    else
        m_tools.push_back(item);
}

void CTKPToolTipContextToolTip::DeleteTool(const TOOLINFOW* info)
{
    if (info == nullptr)
        return;
    // Every state that names the tool is cleared before the item is erased, so no key outlives its
    // item: a shown tip hides, a remembered click is forgotten and a pending show is cancelled.
    const ToolKey key = {info->hwnd, info->uId};
    if (key == m_shownTool)
        HideTip();
    if (key == m_clickedTool)
        m_clickedTool = ToolKey{nullptr, 0};
    if (key == m_pendingTool) {
        ::KillTimer(m_hWnd, kShowTimerId);
        m_pendingTool = ToolKey{nullptr, 0};
    }
    m_tools.erase(std::remove_if(m_tools.begin(), m_tools.end(),
                                 [&](const TOOLITEM& t) { return t.hwnd == key.hwnd && t.uId == key.uId; }),
                  m_tools.end());
}

void CTKPToolTipContextToolTip::UpdateTipText(const TOOLINFOW* info)
{
    if (info == nullptr)
        return;
    // Unknown tools are ignored. A callback or a resource id clears the stored text.
    if (TOOLITEM* tool = FindTool(ToolKey{info->hwnd, info->uId})) {
        tool->bTextCallback = info->lpszText == LPSTR_TEXTCALLBACKW;
        tool->text = tool->bTextCallback || IS_INTRESOURCE(info->lpszText) ? CString() : CString(info->lpszText);
    }
}

void CTKPToolTipContextToolTip::Activate(BOOL active)
{
    m_bActive = active;
    // Activation only lets relays through again; it does not show anything.
    if (active)
        return;
    if (m_pendingTool.hwnd != nullptr) {
        ::KillTimer(m_hWnd, kShowTimerId);
        m_pendingTool = ToolKey{nullptr, 0};
    }
    HideTip();
}

CTKPToolTipContextToolTip::ToolKey CTKPToolTipContextToolTip::ToolFromPoint(POINT screen, bool buttonsHeld) const
{
    // A drag or a held press never counts as hovering a tool.
    if (buttonsHeld)
        return ToolKey{nullptr, 0};
    const HWND under = ::WindowFromPoint(screen);
    // The first match in list order wins.
    for (const TOOLITEM& tool : m_tools) {
        // Here uId is a window handle, and the whole window rectangle in screen coordinates is the
        // tool.
        if (tool.uFlags & TTF_IDISHWND) {
            RECT rect;
            if (::GetWindowRect(reinterpret_cast<HWND>(tool.uId), &rect) && PtInRect(&rect, screen))
                return ToolKey{tool.hwnd, tool.uId};
            continue;
        }
        POINT client = screen;
        ::ScreenToClient(tool.hwnd, &client);
        // The rectangle is in the client coordinates of tool.hwnd. The point must also be over
        // that window itself, or over a direct child that answers 1. So a sibling or popup
        // covering the rectangle hides the tool, for example a point at client (10,5) inside
        // (0,0,50,20) that lies under another window.
        if (!PtInRect(&tool.rect, client))
            continue;
        const bool partOfTool = under == tool.hwnd ||
                                (under != nullptr && ::GetParent(under) == tool.hwnd &&
                                 ::SendMessageW(under, TKP_WM_ISTOOLPART, 0, 0) == 1);
        if (partOfTool)
            return ToolKey{tool.hwnd, tool.uId};
    }
    return ToolKey{nullptr, 0};
}

void CTKPToolTipContextToolTip::RelayEvent(const MSG& msg)
{
    if (!m_bActive || !IsMouseMessage(msg.message))
        return;
    ToolKey key = ToolFromPoint(msg.pt, ButtonsHeldIn(msg));
    // A press remembers the tool it lands on and hides the tip, so the tip does not pop up again
    // over a tool the user just clicked.
    if (msg.message == WM_LBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN) {
        m_clickedTool = key;
        HideTip();
        return;
    }
    // The mouse left the tool waiting on the timer, so its show is cancelled.
    if (m_pendingTool.hwnd != nullptr && !(m_pendingTool == key)) {
        ::KillTimer(m_hWnd, kShowTimerId);
        m_pendingTool = ToolKey{nullptr, 0};
    }
    // A clicked tool stays quiet until another tool's tip has been shown.
    if (key.hwnd != nullptr && key == m_clickedTool)
        key = ToolKey{nullptr, 0};
    if (key.hwnd != nullptr && key == m_shownTool)
        return;
    // DWORD subtraction stays right across tick wraparound. Example with a reshow time of 200: a
    // tip hidden at 1000 and a new tool entered at 1150 shows at once (150 < 200); entered at
    // 1300, it waits for the initial delay. Re-entering the same pending tool does not restart the
    // timer.
    if (key.hwnd != nullptr && Now() - m_dwLastShowHide >= m_nReshowTime) {
        if (!(m_pendingTool == key)) {
            m_pendingTool = key;
            ::SetTimer(m_hWnd, kShowTimerId, m_nInitialDelay, nullptr);
        }
        return;
    }
    // Reached within the reshow time, or with no tool under the cursor (which includes the
    // suppressed clicked tool).
    if (key.hwnd != nullptr)
        ShowTool(key);
    else
        HideTip();
}

void CTKPToolTipContextToolTip::OnShowTimer()
{
    ::KillTimer(m_hWnd, kShowTimerId);
    const ToolKey key = m_pendingTool;
    m_pendingTool = ToolKey{nullptr, 0};
    POINT cursor = CCursorSource::Current().Position();
    // The cursor may have left without a relayed message, so the tool is checked again against the
    // current position and buttons.
    if (key.hwnd != nullptr && ToolFromPoint(cursor, AnyMouseButtonDown()) == key)
        ShowTool(key);
}

CString CTKPToolTipContextToolTip::GetToolText(const TOOLITEM& tool)
{
    if (!tool.bTextCallback)
        return tool.text;
    NMTTDISPINFOW info = {};
    info.hdr.hwndFrom = m_hWnd;
    info.hdr.idFrom = tool.uId;
    info.hdr.code = TTN_GETDISPINFOW;
    info.uFlags = tool.uFlags;
    info.lParam = tool.lParam;
    // For a popup window, GetParent returns the owner, so the question goes there when the tool's
    // window is gone.
    HWND target = ::IsWindow(tool.hwnd) ? tool.hwnd : ::GetParent(m_hWnd);
    // The count tells the context, through IsAnswering, that the tip is inside this send and must
    // not be destroyed yet; the owner may reenter while answering.
    ++m_nAnswering;
    ::SendMessageW(target, WM_NOTIFY, tool.uId, reinterpret_cast<LPARAM>(&info));
    --m_nAnswering;
    // A resource id in lpszText is not loaded; the szText buffer is used instead.
    if (info.lpszText != nullptr && !IS_INTRESOURCE(info.lpszText))
        return CString(info.lpszText);
    return CString(info.szText);
}

CSize CTKPToolTipContextToolTip::MeasureTip(CDC& dc)
{
    const CRect& margins = m_pContext->GetMargin();
    int maxWidth = m_pContext->GetMaxTipWidth();
    // -1 means no limit beyond the screen width.
    if (maxWidth == -1)
        maxWidth = GetSystemMetrics(SM_CXSCREEN);
    // The 6 is the 3-pixel frame that Draw leaves on each side.
    const int limit = maxWidth - margins.left - margins.right - 6;
    const CSize body = m_strShownText.IsEmpty() ? CSize(0, 0) : MeasureBody(dc, m_strShownText, limit);
    const CRect text(0, 0, body.cx, body.cy);
    CRect title(0, 0, limit, 0);
    HGDIOBJ old = SelectObject(dc.m_hDC, m_pContext->GetBoldFont().m_hObject);
    if (!m_strTitle.IsEmpty())
        DrawTextW(dc.m_hDC, m_strTitle, -1, &title, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc.m_hDC, old);
    const int iconWidth = m_pIcon != nullptr ? m_pIcon->GetWidth() : 0;
    const int iconHeight = m_pIcon != nullptr ? m_pIcon->GetHeight() : 0;
    const bool iconInTitle = m_pIcon != nullptr && !m_strTitle.IsEmpty() && iconWidth <= kSmallIconLimit;
    int cx = text.Width();
    int cy = text.Height();
    if (m_pIcon != nullptr && !iconInTitle) {
        cx += iconWidth + kIconGap;
        cy = std::max(cy, iconHeight);
    }
    // Example: body 100x15, title 80x16, 16x16 icon in the title, zero margins. Title width is
    // 100, cx = max(100,100)+25 = 125, cy = 15+16+20 = 51, so the result is 131x57.
    if (!m_strTitle.IsEmpty()) {
        const int titleWidth = title.Width() + (iconInTitle ? iconWidth + kIconGap : 0);
        cx = std::max(cx, titleWidth) + kTitleExtraWidth;
        cy += std::max(static_cast<int>(title.Height()), iconInTitle ? iconHeight : 0) + kTitleExtraHeight;
    }
    // An empty tip measures 0x0, and ShowTool then shows nothing.
    if (cx <= 0 || cy <= 0)
        return CSize(0, 0);
    return CSize(cx + margins.left + margins.right + 6, cy + margins.top + margins.bottom + 6);
}

// Taken from the lowest row of the cursor's shape below its hot spot.
int CTKPToolTipContextToolTip::CursorHeightBelowHotSpot()
{
    ICONINFO info = {};
    HCURSOR cursor = GetCursor();
    if (cursor == nullptr || !GetIconInfo(cursor, &info))
        return kCursorHeightFallback;
    BITMAP bm = {};
    int result = kCursorHeightFallback;
    // GetIconInfo creates both bitmaps; they are deleted below on every path that got them.
    if (GetObjectW(info.hbmMask, sizeof(bm), &bm) != 0 && bm.bmWidth > 0 && bm.bmHeight > 0) {
        const bool monochrome = info.hbmColor == nullptr;
        // A monochrome cursor stacks its AND mask over its XOR mask in one bitmap twice as tall.
        // So the shape height is half, and the XOR row for y is read at y + height.
        const int height = monochrome ? bm.bmHeight / 2 : bm.bmHeight;
        BITMAPINFO header = {};
        // A negative height asks for top-down rows, so y = 0 is the top row.
        header.bmiHeader = {sizeof(BITMAPINFOHEADER), bm.bmWidth, -bm.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        std::vector<DWORD> pixels(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
        HDC screen = ::GetDC(nullptr);
        const int rows = GetDIBits(screen, info.hbmMask, 0, bm.bmHeight, pixels.data(), &header, DIB_RGB_COLORS);
        ::ReleaseDC(nullptr, screen);
        if (rows == bm.bmHeight) {
            int lowest = -1;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < bm.bmWidth; ++x) {
                    // A pixel counts as drawn where the AND mask is 0 or the XOR mask is set.
                    const bool andVisible = (pixels[y * bm.bmWidth + x] & 0xFFFFFF) == 0;
                    const bool xorSet = monochrome && (pixels[(y + height) * bm.bmWidth + x] & 0xFFFFFF) != 0;
                    if (andVisible || xorSet)
                        lowest = y;
                }
            }
            if (lowest >= 0)
                result = lowest + 1 - static_cast<int>(info.yHotspot);
        }
    }
    if (info.hbmMask != nullptr)
        DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr)
        DeleteObject(info.hbmColor);
    return result;
}

CRect CTKPToolTipContextToolTip::PlaceTip(const TOOLITEM& tool, CSize size) const
{
    POINT cursor = CCursorSource::Current().Position();
    CPoint topLeft;
    // The anchor is already in screen coordinates; the tip lines up with the tool's left edge,
    // just below the anchor.
    if (!IsRectEmpty(&tool.anchor)) {
        POINT toolLeft = {tool.rect.left, tool.rect.top};
        ::ClientToScreen(tool.hwnd, &toolLeft);
        topLeft = CPoint(toolLeft.x, tool.anchor.bottom);
    } else {
        topLeft = CPoint(cursor.x, cursor.y + CursorHeightBelowHotSpot());
        // For a right-to-left owner, the tip extends to the left of the cursor.
        if (GetWindowLongW(tool.hwnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL)
            topLeft.x -= size.cx;
    }
    CRect rect(topLeft, size);
    const RECT work = GetMonitorHelper().GetWorkAreaFromPoint(cursor);
    // Keeps 4 pixels from the right edge of the work area, then lets the left edge win. Example:
    // right edge 1920 and a tip 200 wide at x 1800, so right is 2000; it moves by -84 to left
    // 1716.
    if (rect.right > work.right - 4)
        rect.OffsetRect(work.right - 4 - rect.right, 0);
    if (rect.left < work.left)
        rect.OffsetRect(work.left - rect.left, 0);
    // If too low, the tip flips above the cursor, with its bottom 3 pixels above it.
    if (rect.bottom > work.bottom - 4)
        rect.OffsetRect(0, cursor.y - 3 - rect.bottom);
    return rect;
}

void CTKPToolTipContextToolTip::ShowTool(const ToolKey& key)
{
    const TOOLITEM* tool = FindTool(key);
    if (tool == nullptr)
        return;
    m_strShownText = GetToolText(*tool);
    // The owner may change the context's style while it answers, which lets this tip go.
    if (m_bRetired)
        return;
    // The owner may add or remove tools while it answers, which moves the list: look again.
    tool = FindTool(key);
    if (tool == nullptr)
        return;
    if (!(m_pContext->GetToolTipStyle() & TTS_NOPREFIX))
        m_strShownText = StripMnemonics(m_strShownText);
    // Measured with the tip window's own DC.
    HDC screen = ::GetDC(m_hWnd);
    CDC dc;
    dc.Attach(screen);
    const CSize size = MeasureTip(dc);
    dc.Detach();
    ::ReleaseDC(m_hWnd, screen);
    if (size.cx == 0 || size.cy == 0)
        return;
    const CRect rect = PlaceTip(*tool, size);
    m_shownTool = key;
    // Showing a tip ends the silence of an earlier clicked tool.
    m_clickedTool = ToolKey{nullptr, 0};
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, rect.left, rect.top, rect.Width(), rect.Height(),
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate();
    // The hook is installed only once; later shows only point it at this tip.
    if (g_tipHook == nullptr)
        g_tipHook = SetWindowsHookExW(WH_MOUSE, &TipMouseHook, nullptr, GetCurrentThreadId());
    g_hookedTip = this;
    m_dwLastShowHide = Now();
}

void CTKPToolTipContextToolTip::Retire()
{
    m_bRetired = TRUE;
    // Later relays are ignored, so the retired tip stays hidden.
    m_bActive = FALSE;
    HideTip();
}

void CTKPToolTipContextToolTip::HideTip()
{
    // The pending show and the hook are dropped even when the window is already hidden.
    if (m_pendingTool.hwnd != nullptr) {
        ::KillTimer(m_hWnd, kShowTimerId);
        m_pendingTool = ToolKey{nullptr, 0};
    }
    if (g_hookedTip == this) {
        UnhookWindowsHookEx(g_tipHook);
        g_tipHook = nullptr;
        g_hookedTip = nullptr;
    }
    if (m_hWnd == nullptr || !IsWindowVisible())
        return;
    ShowWindow(SW_HIDE);
    m_shownTool = ToolKey{nullptr, 0};
    // Only a real hide restarts the reshow window.
    m_dwLastShowHide = Now();
}

LRESULT CALLBACK CTKPToolTipContextToolTip::TipMouseHook(int code, WPARAM wParam, LPARAM lParam)
{
    const MOUSEHOOKSTRUCT* record = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    if (code == HC_ACTION && record != nullptr && g_hookedTip != nullptr) {
        try {
            const TOOLITEM* shown = g_hookedTip->GetShownTool();
            // Moves over the shown tool's own window or the tip itself are left to normal
            // relaying. Any other window relays a button-free move, which finds no tool there and
            // hides the tip.
            if (shown != nullptr && record->hwnd != shown->hwnd && record->hwnd != g_hookedTip->m_hWnd) {
                MSG msg = {record->hwnd, WM_MOUSEMOVE, 0, 0, static_cast<DWORD>(GetMessageTime()), record->pt};
                g_hookedTip->RelayEvent(msg);
            }
        } catch (...) {
            AfxTraceCaughtException(AFX_TRACE_WHERE);
        }
    }
    return CallNextHookEx(g_tipHook, code, wParam, lParam);
}

void CTKPToolTipContextToolTip::DrawBackground(CDC& dc, const CRect& rect)
{
    dc.FillSolidRect(rect, m_pContext->GetTipBkColor());
    // Window style bit 0x1000 paints the top and left edges in the button-face colour; the bottom
    // and right edges are always black.
    const COLORREF topLeft = (GetStyle() & 0x1000) ? ColorManagerInstance().ColorByIndex(COLOR_BTNFACE) : RGB(0, 0, 0);
    dc.FillSolidRect(rect.left, rect.top, rect.Width(), 1, topLeft);
    dc.FillSolidRect(rect.left, rect.top, 1, rect.Height(), topLeft);
    dc.FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, RGB(0, 0, 0));
    dc.FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), RGB(0, 0, 0));
}

COLORREF CTKPToolTipContextToolTip::GetTextColor() const
{
    return ColorManagerInstance().ColorByIndex(COLOR_INFOTEXT);
}

void CTKPToolTipContextToolTip::SetIcon(CTKPImageManagerIcon* icon)
{
    // A colour or theme refresh may drop the icon from its manager while the tip still shows it.
    if (icon != nullptr)
        icon->InternalAddRef();
    if (m_pIcon != nullptr)
        m_pIcon->InternalRelease();
    m_pIcon = icon;
}

void CTKPToolTipContextToolTip::Draw(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    DrawBackground(dc, client);
    dc.SetTextColor(GetEffectiveTextColor());
    dc.SetBkMode(TRANSPARENT);
    const CRect& margins = m_pContext->GetMargin();
    // The layout matches MeasureTip: a 3-pixel frame plus the context's margins.
    CRect inner(client.left + margins.left + 3, client.top + margins.top + 3, client.right - margins.right - 3,
                client.bottom - margins.bottom - 3);
    const TOOLITEM* tool = GetShownTool();
    const UINT rtl = tool != nullptr && (GetWindowLongW(tool->hwnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL)
                         ? DT_RIGHT | DT_RTLREADING
                         : 0;
    const int iconWidth = m_pIcon != nullptr ? m_pIcon->GetWidth() : 0;
    const bool iconInTitle = m_pIcon != nullptr && !m_strTitle.IsEmpty() && iconWidth <= kSmallIconLimit;
    HGDIOBJ old = SelectObject(dc.m_hDC, m_pContext->GetBoldFont().m_hObject);
    if (!m_strTitle.IsEmpty()) {
        CRect title = inner;
        if (iconInTitle) {
            m_pIcon->Draw(&dc, title.TopLeft());
            title.left += iconWidth + kIconGap;
        }
        DrawTextW(dc.m_hDC, m_strTitle, -1, &title, DT_SINGLELINE | DT_NOPREFIX | rtl);
        CRect measured = title;
        // The title is measured again so the body starts below the taller of the title text and
        // the icon, plus kTitleGap.
        DrawTextW(dc.m_hDC, m_strTitle, -1, &measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        inner.top += std::max(static_cast<int>(measured.Height()), iconInTitle ? m_pIcon->GetHeight() : 0) + kTitleGap;
    }
    SelectObject(dc.m_hDC, old);
    // An icon not in the title sits at the body's top left, and the text moves right.
    if (m_pIcon != nullptr && !iconInTitle) {
        m_pIcon->Draw(&dc, inner.TopLeft());
        inner.left += iconWidth + kIconGap;
    }
    DrawBody(dc, m_strShownText, inner, rtl);
}

CSize CTKPToolTipContextToolTip::MeasureBody(CDC& dc, const CString& text, int limit)
{
    // With DT_WORDBREAK, DT_CALCRECT wraps within the limit width and returns the height. The
    // returned width may be narrower than the limit.
    CRect rect(0, 0, limit, 0);
    HGDIOBJ old = SelectObject(dc.m_hDC, m_pContext->GetNormalFont().m_hObject);
    DrawTextW(dc.m_hDC, text, -1, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc.m_hDC, old);
    return rect.Size();
}

void CTKPToolTipContextToolTip::DrawBody(CDC& dc, const CString& text, CRect& rect, UINT rtlFlags)
{
    HGDIOBJ old = SelectObject(dc.m_hDC, m_pContext->GetNormalFont().m_hObject);
    DrawTextW(dc.m_hDC, text, -1, &rect, DT_WORDBREAK | DT_NOPREFIX | rtlFlags);
    SelectObject(dc.m_hDC, old);
}

COLORREF CTKPToolTipContextToolTip::GetEffectiveTextColor() const
{
    const COLORREF contextText = m_pContext->GetTipTextColor();
    return contextText != static_cast<COLORREF>(-1) ? contextText : GetTextColor();
}

LRESULT CTKPToolTipContextToolTip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TTM_ADDTOOLW: AddTool(reinterpret_cast<const TOOLINFOW*>(lParam)); return TRUE;
    case TTM_DELTOOLW: DeleteTool(reinterpret_cast<const TOOLINFOW*>(lParam)); return 0;
    case TTM_ACTIVATE: Activate(static_cast<BOOL>(wParam)); return 0;
    case TTM_RELAYEVENT:
        if (lParam != 0)
            RelayEvent(*reinterpret_cast<const MSG*>(lParam));
        return 0;
    // Only the text is kept; the title icon in wParam is ignored.
    case TTM_SETTITLEW: m_strTitle = lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L""; return TRUE;
    case TTM_UPDATETIPTEXTW: UpdateTipText(reinterpret_cast<const TOOLINFOW*>(lParam)); return 0;
    // Only the low word of the reshow and initial delays is kept; auto-pop is ignored, so a tip
    // stays until something hides it.
    case TTM_SETDELAYTIME:
        if (wParam == TTDT_RESHOW)
            m_nReshowTime = LOWORD(lParam);
        else if (wParam == TTDT_INITIAL)
            m_nInitialDelay = LOWORD(lParam);
        return 0;
    case TTM_SETMAXTIPWIDTH:
    case TTM_SETMARGIN:
    case TTM_SETTIPBKCOLOR:
    case TTM_SETTIPTEXTCOLOR:
        return 0;   // the tip reads these from its context
    case TKP_TTM_SETICON: SetIcon(reinterpret_cast<CTKPImageManagerIcon*>(lParam)); return 0;
    // The mouse reaching the tip itself hides it.
    case WM_MOUSEMOVE: HideTip(); return 0;
    case WM_TIMER:
        if (wParam == kShowTimerId) {
            OnShowTimer();
            return 0;
        }
        break;
    // WM_PAINT fills the whole client area through a memory DC, so erasing first would only
    // flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = ::BeginPaint(m_hWnd, &ps);
        CDC target;
        target.Attach(hdc);
        CRect client;
        GetClientRect(&client);
        {
            CTKMemDC memory(&target, client);
            Draw(memory);
        }
        target.Detach();
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: {
        CDC dc;
        dc.Attach(reinterpret_cast<HDC>(wParam));
        Draw(dc);
        dc.Detach();
        return 0;
    }
    // Hiding on destroy removes the hook while the window still exists.
    case WM_DESTROY: HideTip(); break;
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
