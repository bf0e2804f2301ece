/*
 * Implements the dialog bar: its caption control, its layout, drawing, edge resizing and focus
 * tracking. CalcDockingLayout and CalcDynamicLayout both call CalcSize, passing the docked or the
 * floating client size. CalcSize measures the caption strip, stores m_nCaptionHeight and places
 * the caption controls. PlaceChild later reads that height to fit the hosted window below the
 * strip on each WM_SIZE. Resizing goes from OnNcHitTest to OnNcLButtonDown, which starts the dock
 * context's resize; Resize turns a window rectangle back into a client size.
 */
#include "CTKPDialogBar.h"

#include "CTKPCommandBars.h"
#include "CTKPControls.h"
#include "CTKPDockBar.h"
#include "CTKPDockContext.h"
#include "CTKPPaintManager.h"
#include "CTKPPopupBar.h"
#include "CTKPSpecialControlGlyphs.h"

#include <algorithm>

IMPLEMENT_SERIAL(CTKPDialogBar, CTKPToolBar, VERSIONABLE_SCHEMA | 0x15)

BEGIN_MESSAGE_MAP(CTKPDialogBar, CTKPToolBar)
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
const DWORD kCaptionPopupFlags = 30;
const DWORD kHideButtonFlags = 26;
const int kCaptionPopupPlacement = 3;   // below the caption, right-aligned to it
const int kFloatingLength = 32000;
const int kFallbackCaptionHeight = 22;
const int kCloseButtonWidth = 16;
const int kCaptionTextLeft = 2;
const int kCaptionTextRightWithArrow = 15;
const int kCaptionTextRightPlain = 2;
}

// ---- nested controls ----

CTKPDialogBar::CControlCaptionPopup::CControlCaptionPopup()
{
    m_controlType = kTypePopup;
}

BOOL CTKPDialogBar::CControlCaptionPopup::HasMenu() const
{
    // The menu flag is read from the owning dialog bar, so this control placed on any other bar
    // never has a menu.
    const CTKPDialogBar* bar = dynamic_cast<const CTKPDialogBar*>(GetParent());
    return bar != nullptr && bar->IsCaptionPopupEnabled() && m_pCommandBar != nullptr &&
           m_pCommandBar->GetControlCount() > 0;
}

BOOL CTKPDialogBar::CControlCaptionPopup::OnSetPopup(BOOL open)
{
    // Opening is a no-op when there is nothing to show.
    if (open && !HasMenu())
        return FALSE;
    return CTKPControlPopup::OnSetPopup(open);
}

void CTKPDialogBar::CControlCaptionPopup::Draw(CDC* dc)
{
    CTKPPaintManager* paintManager = GetPaintManager();
    const CRect rect = GetRect();
    const BOOL menu = HasMenu();
    COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    // Without a paint manager the text uses the system button colour, no background is drawn and
    // the font already in the DC stays.
    if (paintManager != nullptr) {
        text = paintManager->GetColor(COLOR_BTNTEXT);
        // Only a caption with a menu gets a button-like background, drawn for its selected,
        // pressed and enabled states with the bar's type and position.
        if (menu) {
            CTKPCommandBar* bar = GetParent();
            const int type = bar != nullptr ? bar->GetType() : CTKPCommandBar::kTypeNormal;
            const int position = bar != nullptr ? bar->GetPosition() : CTKPCommandBar::kPositionTop;
            paintManager->DrawRectangle(dc, rect, GetSelected(), GetPressed(), GetEnabled(), FALSE, m_bPopup, type,
                                        position);
            text = paintManager->GetRectangleTextColor(GetSelected(), GetPressed(), GetEnabled(), FALSE, m_bPopup,
                                                        type, position);
        }
    }
    CFont* old = paintManager != nullptr ? dc->SelectObject(&paintManager->GetSmallCaptionFont().Font()) : nullptr;
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(text);
    // The text stops 15 pixels from the right when the drop arrow needs room, and 2 pixels
    // otherwise.
    CRect textRect(rect.left + kCaptionTextLeft, rect.top,
                   rect.right - (menu ? kCaptionTextRightWithArrow : kCaptionTextRightPlain), rect.bottom);
    const CString caption = GetCaption();
    dc->DrawText(caption, textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (old != nullptr)
        dc->SelectObject(old);
    if (!menu)
        return;
    const int middle = rect.CenterPoint().y;
    // The arrow points down, 8 pixels wide and 4 high. For a control with right = 100 and centre y
    // = 10, its points are (87,8), (95,8) and (91,12).
    const POINT arrow[3] = {{rect.right - 13, middle - 2}, {rect.right - 5, middle - 2}, {rect.right - 9, middle + 2}};
    CBrush brush(text);
    CPen pen(PS_SOLID, 1, text);
    CBrush* oldBrush = dc->SelectObject(&brush);
    CPen* oldPen = dc->SelectObject(&pen);
    dc->Polygon(arrow, 3);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

// ---- construction ----

CTKPDialogBar::CTKPDialogBar()
{
    // The caption popup bar lives as long as the dialog bar. The caption control only refers to
    // it, and the destructor releases it.
    m_pCaptionPopupBar = CTKPPopupBar::CreatePopupBar(nullptr);
    m_pCaptionPopupBar->SetPlacementFlags(kCaptionPopupPlacement);
    m_bCustomizable = FALSE;
    m_bShowExpandButton = FALSE;
}

CTKPDialogBar::~CTKPDialogBar()
{
    if (m_pCaptionPopupBar != nullptr)
        m_pCaptionPopupBar->InternalRelease();
}

void CTKPDialogBar::SetChild(CWnd* child)
{
    // A null child clears the hosted window. Before the bar's own window exists, this call neither
    // reparents nor places the child.
    m_hChild = child != nullptr ? child->GetSafeHwnd() : nullptr;
    if (m_hChild != nullptr && m_hWnd != nullptr && ::GetParent(m_hChild) != m_hWnd)
        ::SetParent(m_hChild, m_hWnd);
    PlaceChild();
}

void CTKPDialogBar::Copy(CTKPCommandBar* source, BOOL recursive)
{
    // The base copies the toolbar state. The dialog-bar fields follow only from another dialog
    // bar. The hosted window, the popup bar, the caption height and the active flag are not
    // copied.
    CTKPToolBar::Copy(source, recursive);
    const CTKPDialogBar* bar = dynamic_cast<const CTKPDialogBar*>(source);
    if (bar == nullptr)
        return;
    m_rcMargins = bar->m_rcMargins;
    m_bCaptionVisible = bar->m_bCaptionVisible;
    m_bResizable = bar->m_bResizable;
    m_bCaptionPopup = bar->m_bCaptionPopup;
    m_szDocked = bar->m_szDocked;
    m_szFloating = bar->m_szFloating;
    m_strCaption = bar->m_strCaption;
}

// ---- layout ----

int CTKPDialogBar::MeasureCaptionHeight()
{
    // The themes draw a dialog bar's caption strip as its gripper.
    CTKPPaintManager* paintManager = GetPaintManager();
    // The gripper call gets no DC and is used only for its size; its height becomes the strip
    // height.
    return paintManager != nullptr ? paintManager->DrawDialogBarGripper(nullptr, this, FALSE).cy
                                   : kFallbackCaptionHeight;
}

CTKPControl* CTKPDialogBar::EnsureCaptionControl(UINT id)
{
    // Looking up by id first lets each layout reuse the control made the first time. Only a
    // missing control is created and appended.
    CTKPControl* control = m_pControls->FindControl(0, static_cast<int>(id), FALSE, FALSE);
    if (control != nullptr)
        return control;
    if (id == kIdCaptionPopup) {
        CControlCaptionPopup* caption = new CControlCaptionPopup();
        caption->SetCommandBar(m_pCaptionPopupBar);
        control = caption;
        control->SetFlags(kCaptionPopupFlags);
    } else {
        control = new CControlButtonHide();
        control->SetFlags(kHideButtonFlags);
    }
    control->SetID(static_cast<int>(id));
    control->SetTemporary(TRUE);
    m_pControls->InsertControl(control, -1);
    return control;
}

void CTKPDialogBar::LayoutCaption(CSize size, int captionHeight)
{
    // Centres the 16-pixel controls in the strip. With a top margin of 3 and a strip of 22, top =
    // 3 + 11 - 8 = 6.
    const int top = m_rcMargins.top + captionHeight / 2 - kCaptionControlHeight / 2;
    int right = size.cx - m_rcMargins.right;
    // When the close button is off, none is created, but one made earlier is found and hidden.
    CTKPControl* close = m_bShowCloseButton ? EnsureCaptionControl(kIdHideButton)
                                            : m_pControls->FindControl(0, static_cast<int>(kIdHideButton), FALSE, FALSE);
    if (close != nullptr) {
        close->SetVisible(m_bShowCloseButton);
        if (m_bShowCloseButton) {
            // The close button takes the rightmost 16 pixels, and the caption control's right edge
            // moves left by that much.
            close->SetRect(CRect(right - kCloseButtonWidth, top, right, top + kCaptionControlHeight));
            right -= kCloseButtonWidth;
        }
    }
    CTKPControl* caption = EnsureCaptionControl(kIdCaptionPopup);
    caption->SetCaption(GetDisplayCaption());
    caption->SetVisible(TRUE);
    // The caption text starts after the strip's gripper.
    CTKPPaintManager* paintManager = GetPaintManager();
    const int indent = paintManager != nullptr ? paintManager->DrawDialogBarGripper(nullptr, this, FALSE).cx : 0;
    const int left = m_rcMargins.left + indent;
    // The max keeps the caption rectangle from getting a negative width when the indent and the
    // close button fill the strip.
    caption->SetRect(CRect(left, top, std::max<int>(left, right), top + kCaptionControlHeight));
}

CSize CTKPDialogBar::CalcSize(int length, DWORD mode, CSize client)
{
    // The client size plus margins. With the default 200x200 client and 3-pixel margins this gives
    // 206x206. A 22-pixel caption then makes the height 228 and m_nCaptionHeight 25.
    CSize size(client.cx + m_rcMargins.left + m_rcMargins.right, client.cy + m_rcMargins.top + m_rcMargins.bottom);
    // With the caption hidden, the height is 0 and both caption controls are hidden. Neither the
    // stretch nor the length cap applies then.
    if (!m_bCaptionVisible) {
        m_nCaptionHeight = 0;
        for (UINT id : {kIdCaptionPopup, kIdHideButton}) {
            if (CTKPControl* control = m_pControls->FindControl(0, static_cast<int>(id), FALSE, FALSE))
                control->SetVisible(FALSE);
        }
        return size;
    }
    const int captionHeight = MeasureCaptionHeight();
    m_nCaptionHeight = m_rcMargins.top + captionHeight;
    size.cy += captionHeight;
    // In stretch mode the side along the dock direction grows to at least the given length.
    if ((mode & tkpLayoutStretch) != 0) {
        LONG& along = (mode & tkpLayoutVertDock) != 0 ? size.cy : size.cx;
        along = std::max<LONG>(along, length);
    }
    // A positive length then caps one side, chosen by a mode bit. A length of 0 or less leaves
    // both sides as they are.
    LONG& capped = (mode & 0x02) != 0 ? size.cx : size.cy;
    if (length > 0)
        capped = std::min<LONG>(capped, length);
    // The caption controls are placed on every measure, whether or not the layout commits.
    LayoutCaption(size, captionHeight);
    return size;
}

CSize CTKPDialogBar::CalcDockingLayout(int length, DWORD mode, int width)
{
    (void)width;
    // The width argument is ignored; the docked layout always starts from m_szDocked.
    return CalcSize(length, mode, m_szDocked);
}

CSize CTKPDialogBar::CalcDynamicLayout(int length, DWORD mode)
{
    (void)length;
    // The requested length is replaced by 32000, so the cap in CalcSize only acts on sizes above
    // 32000 pixels.
    return CalcSize(kFloatingLength, mode, m_szFloating);
}

void CTKPDialogBar::PlaceChild()
{
    if (m_hChild == nullptr || m_hWnd == nullptr || !::IsWindow(m_hChild))
        return;
    CRect client;
    GetClientRect(&client);
    // m_nCaptionHeight already includes the top margin, so the child starts at that height. With
    // the defaults it sits at (3, 25), 200 by 200 in a 206x228 client.
    const int top = m_rcMargins.top + (m_bCaptionVisible ? m_nCaptionHeight - m_rcMargins.top : 0);
    // Clamped at 0, so a bar smaller than its margins gives the child zero size rather than a
    // negative one.
    const int width = std::max<int>(0, client.Width() - m_rcMargins.left - m_rcMargins.right);
    const int height = std::max<int>(0, client.Height() - top - m_rcMargins.bottom);
    ::SetWindowPos(m_hChild, nullptr, m_rcMargins.left, top, width, height, SWP_NOACTIVATE | SWP_NOZORDER);
    ::InvalidateRect(m_hChild, nullptr, TRUE);
}

void CTKPDialogBar::OnSize(UINT type, int cx, int cy)
{
    CTKPToolBar::OnSize(type, cx, cy);
    // The child is refitted after the base has handled the new size.
    PlaceChild();
}

// ---- drawing ----

void CTKPDialogBar::DrawCommandBar(CDC* dc, CRect clip)
{
    CTKPPaintManager* paintManager = GetPaintManager();
    if (paintManager == nullptr)
        return;
    // The background is filled first, then the caption strip when it shows, then the controls are
    // drawn on top with a transparent background.
    paintManager->FillCommandBar(dc, this);
    if (m_bCaptionVisible)
        paintManager->DrawDialogBarGripper(dc, this, TRUE);
    dc->SetBkMode(TRANSPARENT);
    DrawControls(dc, clip);
}

// ---- hit tests and resizing ----

int CTKPDialogBar::HitTestCaption(CPoint point) const
{
    const int kCaption = 1, kElsewhere = -2;
    // Points above the window (negative y) also count as elsewhere.
    return point.y >= 0 && point.y < m_nCaptionHeight ? kCaption : kElsewhere;
}

int CTKPDialogBar::HitTestScreenPoint(int x, int y)
{
    // A base result of 0 stays 0. Any other result is replaced by the caption test, 1 or -2.
    if (CTKPCommandBar::HitTestScreenPoint(x, y) == 0)
        return 0;
    CPoint point(x, y);
    ScreenToClient(&point);
    return HitTestCaption(point);
}

int CTKPDialogBar::ResizeHitCode(const CRect& window, CPoint point, int position, BOOL wholeRow)
{
    CRect inner = window;
    // The resize band is the kMargin (3) pixels just inside the window rectangle.
    inner.DeflateRect(kMargin, kMargin);
    const BOOL left = point.x < inner.left, right = point.x >= inner.right;
    const BOOL above = point.y < inner.top, below = point.y >= inner.bottom;
    // A floating bar sizes from every edge. Corners come first, and the side bands count only
    // between the top and bottom bands.
    if (position == kPositionFloating) {
        if (above)
            return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (below)
            return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        return left ? HTLEFT : right ? HTRIGHT : 0;
    }
    const BOOL verticalDock = position == kPositionLeft || position == kPositionRight;
    // A docked bar sizes from the edges facing the frame's client area. A bottom bar uses its top
    // edge; others use the bottom and right edges, or the left edge when docked right. A whole-row
    // bar loses the edge that runs along its row: a horizontal one cannot size right, a vertical
    // one cannot size down.
    if (position == kPositionBottom && above)
        return HTTOP;
    if (position != kPositionBottom && below && !(wholeRow && verticalDock))
        return HTBOTTOM;
    if (position != kPositionRight && right && !(wholeRow && !verticalDock))
        return HTRIGHT;
    if (position == kPositionRight && left)
        return HTLEFT;
    return 0;
}

LRESULT CTKPDialogBar::OnNcHitTest(CPoint point)
{
    if (m_bResizable) {
        CRect window;
        GetWindowRect(&window);
        // The stretch flag marks the bar as taking a whole row.
        const int code = ResizeHitCode(window, point, GetPosition(), (m_dwFlags & kFlagStretch) != 0);
        if (code != 0)
            return code;
    }
    return CTKPCommandBar::OnNcHitTest(point);
}

void CTKPDialogBar::OnNcLButtonDown(UINT hitTest, CPoint point)
{
    // HTLEFT to HTBOTTOMRIGHT are the window sizing codes; any other hit goes to the toolbar's
    // usual handling.
    if (m_bResizable && hitTest >= HTLEFT && hitTest <= HTBOTTOMRIGHT) {
        if (CTKPCommandBars* commandBars = FindCommandBars())
            commandBars->ClosePopups();
        m_pDockContext->StartResize(static_cast<int>(hitTest), point);
        return;
    }
    CTKPToolBar::OnNcLButtonDown(hitTest, point);
}

CSize CTKPDialogBar::ClientSizeFor(const CRect& rect) const
{
    // Below 50 pixels either way, the result is (-1,-1) and Resize ignores the rectangle.
    if (rect.Width() < kMinSize || rect.Height() < kMinSize)
        return CSize(-1, -1);
    // Only the part of the strip below the top margin is taken off. For a 250x300 rectangle with a
    // 25-pixel caption height and 3-pixel margins, the client is 244 by 272.
    const int caption = m_bCaptionVisible ? m_nCaptionHeight - m_rcMargins.top : 0;
    return CSize(std::max<int>(0, rect.Width() - m_rcMargins.left - m_rcMargins.right),
                 std::max<int>(0, rect.Height() - m_rcMargins.top - m_rcMargins.bottom - caption));
}

void CTKPDialogBar::Resize(CRect rect, int hitCode)
{
    const CSize client = ClientSizeFor(rect);
    if (client.cx < 0)
        return;
    // A floating bar stores the new client size, commits its layout and moves its own window to
    // the rectangle.
    if (IsFloating()) {
        m_szFloating = client;
        CalcDynamicLayout(-1, tkpLayoutCommit);
        if (m_hWnd != nullptr) {
            SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            Invalidate(FALSE);
        }
        return;
    }
    // A docked bar changes only the side being dragged: HTLEFT and HTRIGHT set the width, and any
    // other code sets the height. The frame layout then places it.
    if (hitCode == HTLEFT || hitCode == HTRIGHT)
        m_szDocked.cx = client.cx;
    else
        m_szDocked.cy = client.cy;
    if (CTKPCommandBars* commandBars = FindCommandBars())
        commandBars->RecalcFrameLayout(FALSE);
}

// ---- focus ----

void CTKPDialogBar::ProcessDelayedUpdates(BOOL animate, BOOL force)
{
    HWND focus = ::GetFocus();
    BOOL active = FALSE;
    // The bar counts as active when the focus is the bar, one of its descendants, or a window
    // owned by either.
    if (m_hWnd != nullptr && focus != nullptr) {
        HWND owner = ::GetWindow(focus, GW_OWNER);
        active = focus == m_hWnd || ::IsChild(m_hWnd, focus) ||
                 (owner != nullptr && (owner == m_hWnd || ::IsChild(m_hWnd, owner)));
    }
    // The bar repaints only when the active state changes.
    if (active != m_bActive) {
        m_bActive = active;
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
    }
    CTKPToolBar::ProcessDelayedUpdates(animate, force);
}
