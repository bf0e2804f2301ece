#include "CPartGadget.h"
#include "CCursorSource.h"
#include "CDriveGadget.h"
#include "CLibConfig.h"
#include "WindowThread.h"
#include <commctrl.h>

namespace hvdv {

namespace {

// Posted to the gadget by SetVeilLevel when called off the gadget's thread.
const UINT kMsgVeilLevel = WM_APP + 0x2184;

// A block is moved without repainting: the row repaints what changed. With nothing to redraw
// there is nothing to erase at once either: a part still waiting is erased with its paint
// (otherwise every move asks the window server for the block's update region).
const UINT kPlaceFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_SHOWWINDOW | SWP_DEFERERASE;

// The gadgets of one kind all draw with the same two fonts: made once for the process (a rescan
// builds a candidate object for every entry), never deleted while gadgets may use them.
HFONT MakeFont(int height, int weight, const wchar_t* face)
{
    return CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
                       CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
}

} // namespace

BEGIN_MESSAGE_MAP(CPartGadget, CMapGadget)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_SHOWWINDOW()
    ON_MESSAGE(WM_STYLECHANGED, OnStyleChangedMessage)
    ON_WM_DESTROY()
    ON_MESSAGE(kMsgVeilLevel, OnVeilLevel)
END_MESSAGE_MAP()

CPartGadget::CPartGadget()
{
    const CLibConfig* c = CLibConfig::Current();
    RegisterGadgetWindowClass(c->PartGadgetClass());
    m_backColour = c->SpaceBackColour();
    static const HFONT bold = MakeFont(14, FW_BOLD, c->PartBoldFace());
    static const HFONT normal = MakeFont(12, FW_NORMAL, c->PartNormalFace());
    m_boldFont = bold;
    m_normalFont = normal;
}

CPartGadget::~CPartGadget()
{
    if (m_toolTip && ::IsWindow(m_toolTip))
        ::DestroyWindow(m_toolTip);
}

CPartGadget::Placement CPartGadget::KnownPlacement() const
{
    ParentOrigin origin;
    return KnownPlacement(origin);
}

CPartGadget::Placement CPartGadget::KnownPlacement(ParentOrigin& origin) const
{
    const HWND hwnd = GetSafeHwnd();
    if (!hwnd)
        return Placement{};
    if (m_placementOf == hwnd)
        return m_placement;
    const HWND parent = ::GetParent(hwnd);
    if (parent != origin.parent) {
        origin.parent = parent;
        origin.origin = POINT{0, 0};
        ::ClientToScreen(parent, &origin.origin);
        origin.mirrored = (::GetWindowLongW(parent, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    }
    CRect now;
    ::GetWindowRect(hwnd, &now);
    if (origin.mirrored)
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&now), 2);
    else
        now.OffsetRect(-origin.origin.x, -origin.origin.y);
    m_placement.rect = now;
    m_placement.shown = IsShown();
    m_placementOf = hwnd;
    return m_placement;
}

void CPartGadget::OnWindowPosChanged(WINDOWPOS* pos)
{
    // Sent after every move, size change, show and hide of the window.
    m_placementOf = nullptr;
    CMapGadget::OnWindowPosChanged(pos);
}

void CPartGadget::OnShowWindow(BOOL show, UINT status)
{
    m_placementOf = nullptr;
    CMapGadget::OnShowWindow(show, status);
}

LRESULT CPartGadget::OnStyleChangedMessage(WPARAM, LPARAM)
{
    m_placementOf = nullptr;
    return Default();
}

void CPartGadget::OnDestroy()
{
    // A later window of this object may get the same handle value.
    m_placementOf = nullptr;
    CMapGadget::OnDestroy();
}

bool CPartGadget::NeedsMove(const CRect& rect, ParentOrigin& origin) const
{
    // A relayout that finds the block where it was (every rescan) touches nothing.
    const Placement now = KnownPlacement(origin);
    return now.rect != rect || !now.shown;
}

bool CPartGadget::NeedsMove(const CRect& rect) const
{
    ParentOrigin origin;
    return NeedsMove(rect, origin);
}

void CPartGadget::Place(CWnd* parent, const CRect& rect)
{
    if (GetSafeHwnd()) {
        if (!NeedsMove(rect))
            return;
        ::SetWindowPos(GetSafeHwnd(), nullptr, rect.left, rect.top, rect.Width(), rect.Height(), kPlaceFlags);
    } else {
        if (!parent || !parent->GetSafeHwnd())
            return;
        if (!CreateEx(0, CLibConfig::Current()->PartGadgetClass(), L"", WS_CHILD | WS_VISIBLE, rect, parent, 1))
            return;
    }
    UpdateToolRect();
}

void CPartGadget::PlaceAll(CWnd* parent, const std::vector<std::pair<CPartGadget*, CRect>>& blocks)
{
    std::vector<std::pair<CPartGadget*, CRect>> moves;
    ParentOrigin origin;   // the blocks of a row share their parent
    for (const auto& [block, rect] : blocks) {
        if (!block->GetSafeHwnd() || block->MovesAlone()) {
            block->Place(parent, rect);
            origin = ParentOrigin{};   // a window that moved may be the parent of the next
        } else if (block->NeedsMove(rect, origin))
            moves.emplace_back(block, rect);
    }
    if (moves.empty())
        return;
    HDWP batch = ::BeginDeferWindowPos(static_cast<int>(moves.size()));
    for (const auto& [block, rect] : moves)
        if (batch)
            batch = ::DeferWindowPos(batch, block->GetSafeHwnd(), nullptr, rect.left, rect.top, rect.Width(),
                                     rect.Height(), kPlaceFlags);
    // A batch the system refused (it is then freed) is placed window by window.
    if (!batch || !::EndDeferWindowPos(batch)) {
        for (const auto& [block, rect] : moves)
            block->Place(parent, rect);
        return;
    }
    for (const auto& move : moves)
        move.first->UpdateToolRect();
}

void CPartGadget::UpdateToolRect()
{
    if (m_toolTip && GetSafeHwnd()) {
        TOOLINFOW ti{};
        ti.cbSize = TTTOOLINFOW_V2_SIZE;   // common controls 5 refuse longer records
        ti.hwnd = GetSafeHwnd();
        ti.uId = kToolId;
        ::GetClientRect(GetSafeHwnd(), &ti.rect);
        ::SendMessageW(m_toolTip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
    }
}

void CPartGadget::Paint(CDC&)
{
    if (m_fade.FirstPaint() && GetSafeHwnd())
        SetTimer(kFadeTimer, kFadeInterval, nullptr);
}

bool CPartGadget::StartFade(int percent, int mode, int steps)
{
    if (!m_fade.StartFade(percent, mode, steps))
        return false;
    if (GetSafeHwnd())
        SetTimer(kFadeTimer, kFadeInterval, nullptr);
    return true;
}

void CPartGadget::SetVeilLevel(int level)
{
    HWND hwnd = GetSafeHwnd();
    // The fade state and its timer belong to the gadget's thread.
    if (!hvdv::OnWindowThread(hwnd)) {
        ::PostMessageW(hwnd, kMsgVeilLevel, static_cast<WPARAM>(level), 0);
        return;
    }
    OnVeilLevel(static_cast<WPARAM>(level), 0);
}

LRESULT CPartGadget::OnVeilLevel(WPARAM level, LPARAM)
{
    if (GetSafeHwnd() && m_fade.Running())
        KillTimer(kFadeTimer);
    m_fade.SetLevel(static_cast<int>(level));
    RequestRepaint(false);
    return 0;
}

void CPartGadget::RequestRepaint(bool erase)
{
    m_repaintNeeded.store(1);
    if (HWND hwnd = GetSafeHwnd())
        ::InvalidateRect(hwnd, nullptr, erase);
}

void CPartGadget::UpdateToolTip()
{
    if (m_toolTip && ::IsWindowVisible(m_toolTip))
        ::SendMessageW(m_toolTip, TTM_UPDATE, 0, 0);
}

void CPartGadget::CreateToolTip()
{
    m_toolTip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetSafeHwnd(),
                                  nullptr, AfxGetInstanceHandle(), nullptr);
    if (!m_toolTip)
        return;
    ::SendMessageW(m_toolTip, TTM_SETMAXTIPWIDTH, 0, 256);
    ::SendMessageW(m_toolTip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 10000);
    ::SendMessageW(m_toolTip, TTM_SETDELAYTIME, TTDT_INITIAL, 1000);
    TOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;   // common controls 5 refuse longer records
    ti.uFlags = TTF_SUBCLASS;
    ti.hwnd = GetSafeHwnd();
    ti.uId = kToolId;
    ti.lpszText = LPSTR_TEXTCALLBACKW;
    ::GetClientRect(GetSafeHwnd(), &ti.rect);
    ::SendMessageW(m_toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    ActivateToolTip(true);
}

void CPartGadget::ActivateToolTip(bool active)
{
    if (m_toolTip)
        ::SendMessageW(m_toolTip, TTM_ACTIVATE, active ? TRUE : FALSE, 0);
}

HWND CPartGadget::ToolTip()
{
    if (!m_toolTip && GetSafeHwnd())
        CreateToolTip();
    return m_toolTip;
}

void CPartGadget::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_toolTip && ToolTip()) {
        // The tooltip watches the block's messages from now on; it is handed the move that
        // made it, so its delay starts here.
        MSG move{GetSafeHwnd(), WM_MOUSEMOVE, flags, MAKELPARAM(point.x, point.y), ::GetMessageTime(), {}};
        move.pt = CCursorSource::Current().Position();
        ::SendMessageW(m_toolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
    }
    CMapGadget::OnMouseMove(flags, point);
}

int CPartGadget::OnCreate(LPCREATESTRUCT cs)
{
    // No kind of space shows its child button (ShowChildButton is false for all), so the block
    // makes no window for it: a hidden button of the themed class cost as much as the block's
    // own window, for every block of every rebuild.
    return CWnd::OnCreate(cs);
}

void CPartGadget::DrawSelf(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    try {
        PrintAt(dc, client);
        Paint(dc);
    } catch (...) {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
        // A failed paint leaves the block as it was last painted.
    }
}

COLORREF CPartGadget::PaintBackColour() const
{
    return CLibConfig::Current()->ViewBackColour();
}

void CPartGadget::OnTimer(UINT_PTR id)
{
    if (id != kFadeTimer)
        return;
    if (!m_fade.Tick())
        KillTimer(kFadeTimer);
    RequestRepaint(false);
    UpdateWindow();
}

void CPartGadget::OnLButtonDown(UINT flags, CPoint point)
{
    OnLeftDown(flags, point);
}

void CPartGadget::OnLButtonUp(UINT flags, CPoint point)
{
    ActivateToolTip(false);
    OnLeftUp(flags, point);
    ActivateToolTip(true);
}

void CPartGadget::OnRButtonDown(UINT flags, CPoint point)
{
    OnRightDown(flags, point);
}

void CPartGadget::OnRButtonUp(UINT flags, CPoint point)
{
    // The space selects itself and shows its details in the slot; the menu is shown here
    // only, once.
    ActivateToolTip(false);
    OnRightUp(flags, point);
    ShowContextMenu(point);
    ActivateToolTip(true);
}

void CPartGadget::OnMButtonUp(UINT, CPoint)
{
    ActivateToolTip(false);
    ActivateToolTip(true);
}

BOOL CPartGadget::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    NMHDR* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr && m_toolTip && hdr->hwndFrom == m_toolTip &&
        (hdr->code == TTN_NEEDTEXTW || hdr->code == TTN_NEEDTEXTA)) {
        UINT_PTR id = hdr->idFrom;
        if (hdr->code == TTN_NEEDTEXTW && (reinterpret_cast<NMTTDISPINFOW*>(hdr)->uFlags & TTF_IDISHWND))
            id = ::GetDlgCtrlID(reinterpret_cast<HWND>(id));
        if (id != kToolId)
            return FALSE;
        try {
            m_tipText = GetToolTipText();
        } catch (...) {
            AfxTraceCaughtException(AFX_TRACE_WHERE);
            m_tipText.clear();
        }
        if (m_tipText.empty())
            return FALSE;
        if (hdr->code == TTN_NEEDTEXTW) {
            reinterpret_cast<NMTTDISPINFOW*>(hdr)->lpszText = const_cast<wchar_t*>(m_tipText.c_str());
        } else {
            const int n = ::WideCharToMultiByte(CP_ACP, 0, m_tipText.c_str(), -1, nullptr, 0, nullptr, nullptr);
            m_tipTextA.assign(n > 0 ? n : 1, '\0');
            ::WideCharToMultiByte(CP_ACP, 0, m_tipText.c_str(), -1, &m_tipTextA[0], n, nullptr, nullptr);
            reinterpret_cast<NMTTDISPINFOA*>(hdr)->lpszText = &m_tipTextA[0];
        }
        ::SetWindowPos(m_toolTip, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (result)
            *result = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

BOOL CPartGadget::PreTranslateMessage(MSG* msg)
{
    // With TTF_SUBCLASS the tooltip sees the mouse itself; nothing to relay.
    return CWnd::PreTranslateMessage(msg);
}

} // namespace hvdv
