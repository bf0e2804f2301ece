/*
 * Implements the toolkit's toolbar command bar: it fills its control list from a toolbar resource
 * (letting the site window supply or shape each control), creates its window floating or docked,
 * and lays out the controls. Layout adds a chevron (expand button) when controls wrap out, and a
 * caption close button while floating; the dock context owned by the bar carries drags, resizes
 * and docking toggles. m_pControls, m_bVisible and m_dwFlags are shared by layout, mouse handling,
 * tool tips and reset. LoadToolBar must run before Reset can rebuild from the original snapshot.
 * The chevron's popup is built fresh on each opening and can hold an add-or-remove-buttons list
 * that toggles each control's user-hidden flag.
 */
#include "CTKPToolBar.h"
#include "CMiniFrameWnd.h"
#include "CCursorSource.h"

#include "CTKPCommandBars.h"
#include "CTKPCommandBarsOptions.h"
#include "CTKPControl.h"
#include "CTKPControlAction.h"
#include "CTKPControls.h"
#include "CTKPDockBar.h"
#include "CTKPDockContext.h"
#include "CTKPImageManager.h"
#include "CTKPPaintManager.h"
#include "CTKPKeyboardManager.h"
#include "CTKPMouseManager.h"
#include "CTKPPopupToolBar.h"
#include "CTKPPropExchange.h"
#include "CTKPShortcutManager.h"
#include "CTKPSpecialControlGlyphs.h"
#include "CTKPToolTipContext.h"

// The schema is versionable, so archives written with older schemas still load; ExchangeProperties
// reads a property only from the schema that introduced it.
IMPLEMENT_SERIAL(CTKPToolBar, CTKPCommandBar, VERSIONABLE_SCHEMA | 0x15)

BEGIN_MESSAGE_MAP(CTKPToolBar, CTKPCommandBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_SETFOCUS()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEACTIVATE()
    ON_WM_NCACTIVATE()
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
    ON_WM_NCCREATE()
END_MESSAGE_MAP()

const TCHAR* const CTKPToolBar::kClassName = _T("TKPToolBar");

namespace {
// Floating and docked styles differ only in WS_POPUP versus WS_CHILD; Create swaps exactly these
// bits when an existing window changes mode.
const DWORD kFloatingStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | 0x100;
const DWORD kDockedStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | 0x100;
// Sent to the site by SetVisible with the bar pointer in wParam and the new visibility in lParam.
const UINT kMsgVisibleChanged = 0x2855;
// Mask over m_dwFlags: any set bit lets a press on the empty bar start a drag and shows the move
// cursor over the gripper.
const DWORD kDockOrFloat = 0x1F;
// HasHiddenControls counts a control only when its hide flags equal this value exactly.
const DWORD kHiddenByWrap = tkpHideWrap;
const DWORD kFloatingLayout = 0x46;   // commit, MRU width, horizontal
// First floating position when the dock context has no remembered one, that is when
// m_ptMRUFloatPos is (0,0).
const CPoint kDefaultFloatPoint(100, 100);
// The resource header is four WORDs: version, width, height and the id count, followed by the ids.
const int kResourceHeaderWords = 4;
}

// The dock context is owned by the bar and deleted in the destructor.
CTKPToolBar::CTKPToolBar()
{
    m_dwFlags = kDefaultFlags;
    m_pDockContext = new CTKPDockContext(this);
}

CTKPToolBar::~CTKPToolBar()
{
    delete m_pDockContext;
}

// The dock bar drops its entry for this bar before the base class tears the bar down.
void CTKPToolBar::DestroyBar()
{
    if (m_pDockBar != nullptr)
        m_pDockBar->RemoveCommandBar(this);
    CTKPCommandBar::DestroyBar();
}

// ---- resource ----

BOOL CTKPToolBar::ParseToolBarResource(const BYTE* data, DWORD size, TKPToolBarResource& resource)
{
    // At least the 8-byte header is needed; on any failure FALSE is returned and resource is left
    // unchanged.
    if (data == nullptr || size < kResourceHeaderWords * sizeof(WORD))
        return FALSE;
    const WORD* words = reinterpret_cast<const WORD*>(data);
    // Example: a 14-byte resource holds 7 words, so 3 id slots; a count of 3 passes the check
    // below, a count of 4 fails. The earlier size check keeps the subtraction from going below
    // zero.
    const DWORD count = words[3];
    // The header's count is believed only as far as the resource holds the ids.
    if ((size / sizeof(WORD)) - kResourceHeaderWords < count)
        return FALSE;
    resource.version = words[0];
    resource.width = words[1];
    resource.height = words[2];
    resource.ids.assign(words + kResourceHeaderWords, words + kResourceHeaderWords + count);
    return TRUE;
}

// An id of 0 adds no control; it marks the next added control as beginning a group, so runs of
// zeros act as one separator and a trailing zero is dropped. The site is asked only when it has a
// window.
BOOL CTKPToolBar::SetButtons(const UINT* ids, int count)
{
    CWnd* site = GetSiteWindow();
    const BOOL ask = site != nullptr && site->GetSafeHwnd() != nullptr;
    BOOL beginGroup = FALSE;
    for (int i = 0; i < count; ++i) {
        if (ids[i] == 0) {
            beginGroup = TRUE;
            continue;
        }
        // The site may supply the control, or say which kind and style to make.
        TKPCREATECONTROLSTRUCT request;
        request.nId = static_cast<int>(ids[i]);
        request.pControl = nullptr;
        request.pCommandBar = this;
        request.hMenu = nullptr;
        // The new control is appended, so its index is the current count.
        request.nIndex = m_pControls->GetCount();
        request.strCaption = m_strTitle;
        request.controlType = tkpControlButton;
        request.buttonStyle = 0;
        // A nonzero answer means the site filled in the request: either a ready control or a type
        // and style to use.
        const BOOL answered = ask && site->SendMessage(TKP_CBN_CREATECONTROL, 0, reinterpret_cast<LPARAM>(&request)) != 0;
        CTKPControl* control = nullptr;
        if (answered && request.pControl != nullptr) {
            control = m_pControls->AddControl(request.pControl, request.pControl->GetID(), request.pControl->GetCaptionRaw());
        } else {
            // Without an answer every id becomes a plain button; a style is applied only when the
            // site gave a nonzero one.
            const int type = answered ? request.controlType : static_cast<int>(tkpControlButton);
            control = m_pControls->Add(type, static_cast<int>(ids[i]));
            if (control != nullptr && answered && request.buttonStyle != 0)
                control->SetStyle(request.buttonStyle);
        }
        // A control that could not be added is skipped before the group mark is cleared, so the
        // mark passes on to the next control.
        if (control == nullptr)
            continue;
        if (beginGroup)
            control->SetBeginGroup(TRUE);
        beginGroup = FALSE;
        // The created notice goes out whenever the site has a window, even if it did not answer
        // the create request, with pControl now pointing at the control made.
        request.pControl = control;
        if (ask)
            site->SendMessage(TKP_CBN_CONTROLCREATED, 0, reinterpret_cast<LPARAM>(&request));
    }
    // Always TRUE, whatever controls failed.
    return TRUE;
}

// The controls are cleared before the resource is looked up, so a missing or malformed resource
// leaves the bar empty and returns FALSE, with m_nBarID already set.
BOOL CTKPToolBar::LoadToolBar(UINT resourceId, BOOL loadImages)
{
    m_nBarID = resourceId;
    m_pControls->RemoveAll();
    HMODULE module = AfxGetResourceHandle();
    HRSRC info = ::FindResourceW(module, MAKEINTRESOURCEW(resourceId), MAKEINTRESOURCEW(kResourceType));
    HGLOBAL handle = info != nullptr ? ::LoadResource(module, info) : nullptr;
    const BYTE* data = handle != nullptr ? static_cast<const BYTE*>(::LockResource(handle)) : nullptr;
    TKPToolBarResource resource;
    if (data == nullptr || !ParseToolBarResource(data, ::SizeofResource(module, info), resource))
        return FALSE;
    SetButtons(resource.ids.data(), static_cast<int>(resource.ids.size()));
    BOOL result = TRUE;
    // Separators carry no image, so they are left out and the image ids line up with the buttons.
    // The result is FALSE without an image manager or without any button id.
    if (loadImages) {
        std::vector<UINT> imageIds;
        for (UINT id : resource.ids) {
            if (id != 0)
                imageIds.push_back(id);
        }
        CTKPImageManager* images = GetImageManager();
        result = images != nullptr && !imageIds.empty() &&
                 images->SetIconsFromResourceId(resourceId, imageIds.data(), static_cast<int>(imageIds.size()),
                                                resource.width, resource.height);
    }
    const int kStandardIcon = 16;
    // Only a non-standard size is stored: a 24 by 24 resource sets m_szIcons to (24,24), while
    // width 16 or 0 keeps the current size.
    if (resource.width != kStandardIcon && resource.width != 0)
        m_szIcons = CSize(resource.width, resource.height);
    // The full id list, separators included, is kept as the initial layout.
    m_initialIds = resource.ids;
    // Snapshots the loaded controls as the originals; Reset and FillButtonList work from this
    // snapshot.
    m_pControls->CreateOriginalControls();
    return result;
}

// ---- window ----

void CTKPToolBar::RegisterWindowClass() const
{
    // Registration happens once: when the class already exists, GetClassInfoW succeeds and nothing
    // changes. CS_DBLCLKS is what makes Windows deliver the double clicks OnLButtonDblClk handles.
    WNDCLASSW wc = {};
    if (GetClassInfoW(AfxGetInstanceHandle(), kClassName, &wc))
        return;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    RegisterClassW(&wc);
}

// Tab in a bar hosted in a window, outside customize mode, moves to the parent's next tab stop, or
// the previous one with Shift held; every other key goes to the base class.
int CTKPToolBar::HandleKeyDown(UINT key, LPARAM flags)
{
    if (key != VK_TAB || m_hWnd == nullptr || !IsHostedInWindow() || IsCustomizeMode())
        return CTKPCommandBar::HandleKeyDown(key, flags);
    const BOOL previous = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const HWND parent = ::GetParent(m_hWnd);
    const HWND next = parent != nullptr ? ::GetNextDlgTabItem(parent, m_hWnd, previous) : nullptr;
    // Tracking is turned off before the focus moves away, so the bar stops tracking the keyboard.
    SetTrackingMode(kTrackingOff);
    // With no other tab stop the focus stays put, but the key is still reported as handled.
    if (next != nullptr && next != m_hWnd)
        ::SetFocus(next);
    return kKeyHandled;
}

// The first call creates the window; later calls only switch an existing window between floating
// and docked styles.
BOOL CTKPToolBar::Create(CWnd* site, BOOL floating)
{
    if (m_hWnd == nullptr) {
        RegisterWindowClass();
        CTKPCommandBars* commandBars = FindCommandBars();
        const DWORD exStyle = commandBars != nullptr && commandBars->IsLayoutRTL() ? WS_EX_LAYOUTRTL : 0;
        // The window starts with zero size at the remembered floating point; layout sizes it
        // afterwards.
        const CPoint at = m_pDockContext->m_ptMRUFloatPos != CPoint(0, 0) ? m_pDockContext->m_ptMRUFloatPos
                                                                           : kDefaultFloatPoint;
        if (!CreateEx(exStyle, kClassName, m_strTitle, floating ? kFloatingStyle : kDockedStyle, CRect(at, at),
                      site, 0))
            return FALSE;
        // SW_SHOWNA shows the bar without activating it.
        ShowWindow(m_bVisible ? SW_SHOWNA : SW_HIDE);
        return TRUE;
    }
    // A floating bar is taken off its parent and owned by the site, so it stays above the site as
    // a top-level popup.
    if (floating) {
        ::SetParent(m_hWnd, nullptr);
        ModifyStyle(WS_CHILD, WS_POPUP | 0x100);
        ::SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(site != nullptr ? site->GetSafeHwnd() : nullptr));
    } else {
        ModifyStyle(WS_POPUP, WS_CHILD);
    }
    return TRUE;
}

// Falls back to a normal type and top position without a parent bar, and to the system button-text
// colour without a paint manager.
void CTKPToolBar::CControlButtonHide::Draw(CDC* dc)
{
    CTKPPaintManager* paintManager = GetPaintManager();
    CTKPCommandBar* bar = GetParent();
    const int type = bar != nullptr ? bar->GetType() : CTKPCommandBar::kTypeNormal;
    const int position = bar != nullptr ? bar->GetPosition() : CTKPCommandBar::kPositionTop;
    COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    if (paintManager != nullptr) {
        paintManager->DrawRectangle(dc, GetRect(), GetSelected(), GetPressed(), GetEnabled(), FALSE, FALSE, type,
                                    position);
        text = paintManager->GetRectangleTextColor(GetSelected(), GetPressed(), GetEnabled(), FALSE, FALSE, type,
                                                   position);
    }
    CTKPSpecialControlGlyphs::DrawClose(dc, GetRect(), text);
}

// The close button hides its bar rather than destroying it.
void CTKPToolBar::CControlButtonHide::OnExecute()
{
    if (CTKPCommandBar* bar = GetParent())
        bar->SetVisible(FALSE);
}

// The negations compare truth values, so show = 2 with m_bVisible = 1 counts as no change and
// returns at once.
void CTKPToolBar::SetVisible(BOOL show)
{
    if (!show == !m_bVisible)
        return;
    // Tracking ends before the bar hides.
    if (!show)
        SetTrackingMode(kTrackingOff);
    m_bVisible = show;
    if (m_hWnd != nullptr)
        ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    CTKPCommandBars* commandBars = FindCommandBars();
    if (commandBars != nullptr) {
        // The frame is laid out again so the other bars take up or give back the bar's room.
        commandBars->RecalcFrameLayout(TRUE);
        CWnd* site = commandBars->GetSite();
        if (site != nullptr && site->GetSafeHwnd() != nullptr)
            site->SendMessage(kMsgVisibleChanged, reinterpret_cast<WPARAM>(this), show);
        if (!show && m_bTemporary) {
            // The command bars drop their reference; callers holding their own one (a press in
            // progress, a layout being applied) keep the object until they let go.
            InternalAddRef();
            // Hiding a temporary bar also removes it from the command bars.
            commandBars->Remove(this);
            InternalRelease();
        }
    }
}

// The table follows position order top, bottom, left, right, floating; e.g. position 2 tests
// kFlagDockLeft. A position outside 0..kPositionFloating answers FALSE.
BOOL CTKPToolBar::IsDockingAllowed(int position)
{
    static const DWORD kSideFlags[] = {kFlagDockTop, kFlagDockBottom, kFlagDockLeft, kFlagDockRight, kFlagFloat};
    return position >= 0 && position <= kPositionFloating && (m_dwFlags & kSideFlags[position]) != 0;
}

// ---- layout ----

CTKPControl* CTKPToolBar::EnsureNestedButton(UINT id, int type)
{
    // Looks the button up by id and creates it only when absent; the flags are set only on
    // creation.
    CTKPControl* control = m_pControls->FindControl(0, static_cast<int>(id), FALSE, FALSE);
    if (control == nullptr) {
        if (id == kIdExpandButton) {
            control = new CControlButtonExpand();
            m_pControls->AddControl(control, static_cast<int>(id), L"", -1, TRUE);
        } else if (id == kIdHideButton) {
            control = new CControlButtonHide();
            m_pControls->AddControl(control, static_cast<int>(id), L"", -1, TRUE);
        } else {
            control = m_pControls->Add(type, static_cast<int>(id), L"", -1, TRUE);
        }
        // The chevron sits at the bar's end, so its popup hugs its right edge; the close button
        // is for the mouse only, never a keyboard stop.
        const DWORD placed = id == kIdExpandButton ? tkpFlagPopupRightAlign
            : id == kIdHideButton                  ? tkpFlagSkipFocus
                                                   : 0;
        // Nested buttons are updated by hand and cannot be moved by customization.
        if (control != nullptr)
            control->SetFlags(tkpFlagManualUpdate | tkpFlagNoMovable | placed);
    }
    return control;
}

CTKPControl* CTKPToolBar::GetExpandButton() const
{
    return m_pControls->FindControl(0, static_cast<int>(kIdExpandButton), FALSE, FALSE);
}

// Example: a control hidden by wrapping and also by the user has flags beyond kHiddenByWrap and is
// not counted.
BOOL CTKPToolBar::HasHiddenControls() const
{
    for (int i = 0; i < m_pControls->GetCount(); ++i) {
        if (m_pControls->GetControlAt(i)->GetHideFlags() == kHiddenByWrap)
            return TRUE;
    }
    return FALSE;
}

CSize CTKPToolBar::LayoutControls(int length, DWORD mode, CRect borders)
{
    // Without a window the DC is the screen's, so a bar can be measured before it exists; the
    // control font is selected for measuring and the old one restored afterwards.
    CClientDC dc(m_hWnd != nullptr ? this : nullptr);
    CFont* old = dc.SelectObject(GetPaintManager()->GetControlFont(this, FALSE));
    const CSize size = m_pControls->CalcDynamicSize(&dc, length, mode, borders);
    dc.SelectObject(old);
    return size;
}

// Lays out the controls as menu rows with no height limit, using the left border as the indent.
CSize CTKPToolBar::LayoutAsMenu(CRect borders)
{
    CClientDC dc(m_hWnd != nullptr ? this : nullptr);
    CFont* old = dc.SelectObject(GetPaintManager()->GetControlFont(this, FALSE));
    const int kNoHeightLimit = 0;
    CSize size = m_pControls->CalcPopupSize(&dc, kNoHeightLimit, borders.left);
    dc.SelectObject(old);
    // The rows are laid out from the top; the bar's borders (and caption) come above them.
    m_pControls->MoveLaidOutRowsDown(borders.top);
    // The borders are added on both sides, so the size is the whole window, not just the rows.
    size.cx += borders.left + borders.right;
    size.cy += borders.top + borders.bottom;
    return size;
}

CSize CTKPToolBar::CalcDockingLayout(int length, DWORD mode, int width)
{
    (void)width;
    // A docked bar never shows the close button.
    if (CTKPControl* close = m_pControls->FindControl(0, static_cast<int>(kIdHideButton), FALSE, FALSE))
        close->SetVisible(FALSE);
    CRect borders = GetBorders();
    if (IsGripperVisible()) {
        // The gripper's reservation comes before the first control.
        const CSize gripper = GetPaintManager()->DrawFloatingBarCaption(nullptr, this, FALSE);
        borders.left += gripper.cx;
        borders.top += gripper.cy;
    }
    // Without a chevron, the plain layout is the answer.
    if (!m_bShowExpandButton)
        return LayoutControls(length, mode, borders);
    // The chevron is made if needed and kept hidden until placeExpand puts it at the end.
    CTKPControl* expand = EnsureNestedButton(kIdExpandButton, tkpControlButtonPopup);
    if (expand != nullptr)
        expand->SetVisible(FALSE);
    // Horizontal unless only the vertical dock bit is set.
    const BOOL horizontal = (mode & tkpLayoutHorzDock) != 0 || (mode & tkpLayoutVertDock) == 0;
    // The reserved borders add the chevron's length along the bar's main axis, so the controls
    // leave room for it.
    CRect reserved = borders;
    (horizontal ? reserved.right : reserved.bottom) += kExpandButtonLength;
    // Places the chevron at the far end inside the borders; e.g. horizontal with size.cx 200 and
    // borders.right 2, it spans x from 198 minus kExpandButtonLength to 198.
    auto placeExpand = [&](CSize size) {
        if (expand == nullptr)
            return;
        expand->SetVisible(TRUE);
        expand->SetRect(horizontal ? CRect(size.cx - borders.right - kExpandButtonLength, borders.top,
                                           size.cx - borders.right, size.cy - borders.bottom)
                                   : CRect(borders.left, size.cy - borders.bottom - kExpandButtonLength,
                                           size.cx - borders.right, size.cy - borders.bottom));
    };
    CSize size;
    // The add-or-remove-buttons list keeps the chevron at the end of the bar at all times.
    if (IsExpandButtonAlways(FALSE)) {
        size = LayoutControls(length, mode, reserved);
        // The chevron is placed only when the layout is committed, not while it is only measured.
        if ((mode & tkpLayoutCommit) != 0) {
            placeExpand(size);
            ProcessDelayedUpdates();
        }
        return size;
    }
    // When committing, the layout is first tried without reserving room; only if some control
    // wrapped out is it redone with room for the chevron.
    if ((mode & tkpLayoutCommit) != 0) {
        size = LayoutControls(length, mode, borders);
        if (HasHiddenControls()) {
            size = LayoutControls(length, mode, reserved);
            placeExpand(size);
        }
        ProcessDelayedUpdates();
        return size;
    }
    // When only measuring, a bar with more than one visible control is at least as long as a
    // one-control layout plus the chevron; e.g. a minimal length of 30 gives at least 30 +
    // kExpandButtonLength.
    size = LayoutControls(length, mode, borders);
    const CSize minimal = LayoutControls(1, mode, borders);
    if (m_pControls->GetVisibleCount() > 1) {
        LONG& along = horizontal ? size.cx : size.cy;
        along = std::max<LONG>(along, (horizontal ? minimal.cx : minimal.cy) + kExpandButtonLength);
    }
    return size;
}

// Uses the options' flag; without command bars the caller's default decides: FALSE when docked,
// TRUE when floating.
BOOL CTKPToolBar::IsExpandButtonAlways(BOOL withoutCommandBars) const
{
    CTKPCommandBars* commandBars = FindCommandBars();
    return commandBars != nullptr ? commandBars->GetCommandBarsOptions()->bShowExpandButtonAlways : withoutCommandBars;
}

// The top border grows by the caption height plus 1 so the controls sit below the caption.
CSize CTKPToolBar::CalcDynamicLayout(int length, DWORD mode)
{
    CRect borders = GetBorders();
    const CSize caption = GetPaintManager()->DrawFloatingBarCaption(nullptr, this, FALSE);
    borders.top += caption.cy + 1;
    // A chevron is created only with command bars; otherwise an existing one is found and kept
    // hidden.
    CTKPControl* expand = m_bShowExpandButton && FindCommandBars() != nullptr
                              ? EnsureNestedButton(kIdExpandButton, tkpControlButtonPopup)
                              : GetExpandButton();
    if (expand != nullptr)
        expand->SetVisible(FALSE);
    CTKPControl* close = m_bShowCloseButton ? EnsureNestedButton(kIdHideButton, tkpControlButton) : nullptr;
    if (close != nullptr)
        close->SetVisible(FALSE);
    // Any non-positive length falls back to the remembered floating width.
    const int width = length > 0 ? length : (m_nMRUWidth != 32767 ? m_nMRUWidth : 32767);
    // A menu floated as a bar keeps its rows.
    const CSize size = GetType() == kTypePopup ? LayoutAsMenu(borders) : LayoutControls(width, mode, borders);
    const int side = std::max<int>(caption.cy, 1);
    const int kCloseInset = 3;
    // A square of caption height in the top-right corner, inset 3; e.g. size.cx 150 and caption.cy
    // 14 give (133,3,147,17).
    CRect square(size.cx - kCloseInset - side, kCloseInset, size.cx - kCloseInset, kCloseInset + side);
    if (close != nullptr) {
        close->SetRect(square);
        close->SetVisible(TRUE);
        // The square moves one side's width left for the chevron: (119,3,133,17) in the example.
        square.OffsetRect(-side, 0);
    }
    // With the add-or-remove-buttons list the chevron sits left of the close button, room given.
    if (expand != nullptr && m_bShowExpandButton && IsExpandButtonAlways(TRUE) && square.left >= kCloseInset) {
        expand->SetRect(square);
        expand->SetVisible(TRUE);
    }
    return size;
}

// The flag makes re-entry through the messages sent during frame layout or SetWindowPos return at
// once. Docked bars are sized by the frame's layout, visible floating bars by their own dynamic
// layout, and hidden floating bars are only invalidated.
void CTKPToolBar::OnRecalcLayout()
{
    if (m_bInRecalcLayout || m_hWnd == nullptr)
        return;
    m_bInRecalcLayout = TRUE;
    CTKPCommandBars* commandBars = FindCommandBars();
    if (!IsFloating()) {
        if (commandBars != nullptr)
            commandBars->RecalcFrameLayout(FALSE);
    } else if (m_bVisible) {
        const CSize size = CalcDynamicLayout(-1, kFloatingLayout);
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Invalidate(FALSE);
    m_bInRecalcLayout = FALSE;
}

LRESULT CTKPToolBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    AFX_SIZEPARENTPARAMS* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (!m_bVisible || layout == nullptr)
        return 0;
    // Docked layout is always horizontal here, with stretching and wrap-hiding taken from the
    // bar's flags.
    DWORD mode = tkpLayoutHorzDock | 0x2;
    if ((m_dwFlags & kFlagStretch) != 0)
        mode |= tkpLayoutStretch;
    if ((m_dwFlags & kFlagHideWrap) != 0)
        mode |= tkpLayoutHideWrap;
    // Only the frame's positioning pass carries a deferred-position handle; the measuring pass
    // does not, so the layout is committed only then.
    if (layout->hDWP != nullptr)
        mode |= tkpLayoutCommit;
    const CRect available(layout->rect);
    CSize size = CalcDockingLayout(available.Width(), mode);
    // The bar never takes more than the rectangle left to it.
    size.cx = std::min<LONG>(size.cx, available.Width());
    size.cy = std::min<LONG>(size.cy, available.Height());
    const CRect rect(available.left, available.top, available.left + size.cx, available.top + size.cy);
    // The bar takes its height off the top of the remaining rectangle; e.g. available
    // (0,0,800,600) and size (800,26) give rect (0,0,800,26) and leave the top at 26.
    layout->rect.top += size.cy;
    layout->sizeTotal.cy += size.cy;
    AfxRepositionWindow(layout, m_hWnd, &rect);
    return 0;
}

// rect is in screen coordinates; for a child window it is converted to the parent's client
// coordinates before moving.
void CTKPToolBar::Resize(CRect rect, int hitCode)
{
    (void)hitCode;
    if (m_hWnd == nullptr)
        return;
    CRect target = rect;
    if ((GetStyle() & WS_CHILD) != 0 && GetParent() != nullptr)
        GetParent()->ScreenToClient(&target);
    SetWindowPos(nullptr, target.left, target.top, target.Width(), target.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    Invalidate(FALSE);
}

// ---- reset, copy, state ----

BOOL CTKPToolBar::IsCustomized()
{
    // A hidden bar is never counted as customized.
    return m_bVisible && m_pControls->IsChanged();
}

BOOL CTKPToolBar::ConfirmReset() const
{
    CString text;
    const UINT kResetQuestion = 9173;
    text.LoadString(kResetQuestion);
    CString message;
    // Without the string resource the message is just the bar's title.
    message.Format(text.IsEmpty() ? L"%s" : static_cast<LPCWSTR>(text), static_cast<LPCWSTR>(m_strTitle));
    // Cancel is the default: Enter pressed on the question keeps what the user made.
    return AfxMessageBox(message, MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) == IDOK;
}

BOOL CTKPToolBar::Reset(BOOL confirm)
{
    // Reset needs the bar to allow it, to have come from a resource, and to be visible; otherwise
    // nothing changes and FALSE is returned.
    if (!m_bResetAllowed || m_nBarID == 0 || !m_bVisible)
        return FALSE;
    if (confirm && !ConfirmReset())
        return FALSE;
    CTKPControls* original = m_pControls->GetOriginalControls();
    // A copy of the original snapshot is preferred; the copy gets its own snapshot so a later
    // reset still works. Without one, the resource is reloaded without images.
    if (original != nullptr) {
        CTKPControls* copy = original->Duplicate(TRUE);
        copy->CreateOriginalControls();
        SetControls(copy);
    } else {
        LoadToolBar(m_nBarID, FALSE);
    }
    const UINT kMsgBarReset = 0x2864;
    CWnd* site = GetSiteWindow();
    if (site != nullptr && site->GetSafeHwnd() != nullptr)
        site->SendMessage(kMsgBarReset, reinterpret_cast<WPARAM>(this));
    // Pending updates run before the new controls are laid out.
    ProcessDelayedUpdates();
    OnRecalcLayout();
    return TRUE;
}

void CTKPToolBar::Copy(CTKPCommandBar* source, BOOL recursive)
{
    // The base class copies the common state; the toolbar flags are copied only from another
    // toolbar.
    CTKPCommandBar::Copy(source, recursive);
    if (source->IsKindOf(RUNTIME_CLASS(CTKPToolBar))) {
        CTKPToolBar* toolBar = static_cast<CTKPToolBar*>(source);
        m_bResetAllowed = toolBar->m_bResetAllowed;
        m_bTemporary = toolBar->m_bTemporary;
        m_bShowCloseButton = toolBar->m_bShowCloseButton;
        m_bBuiltIn = toolBar->m_bBuiltIn;
        m_bCustomizeDialogPresent = toolBar->m_bCustomizeDialogPresent;
    }
}

CTKPCommandBar* CTKPToolBar::Clone(BOOL recursive)
{
    // CreateObject makes an object of this bar's actual runtime class, so a clone keeps a derived
    // bar's class.
    CTKPToolBar* bar = static_cast<CTKPToolBar*>(GetRuntimeClass()->CreateObject());
    bar->Copy(this, recursive);
    return bar;
}

void CTKPToolBar::ExchangeProperties(CTKPPropExchange* px)
{
    CTKPCommandBar::ExchangeProperties(px);
    const int kSchemaCloseable = 7, kSchemaContextMenu = 8, kSchemaCustomizeDialog = 17;
    const int schema = px->GetSchema();
    // Each property is exchanged only from the schema that introduced it; e.g. a schema 7 archive
    // holds Closeable but neither ContextMenuPresent nor CustomizeDialogPresent.
    BOOL tearOff = FALSE, contextMenu = TRUE;
    ExchangePropBool(px, L"BuiltIn", m_bBuiltIn, TRUE);
    ExchangePropBool(px, L"TearOff", tearOff, FALSE);
    if (schema >= kSchemaCloseable)
        ExchangePropBool(px, L"Closeable", m_bShowCloseButton, TRUE);
    if (schema >= kSchemaContextMenu)
        ExchangePropBool(px, L"ContextMenuPresent", contextMenu, TRUE);
    if (schema >= kSchemaCustomizeDialog)
        ExchangePropBool(px, L"CustomizeDialogPresent", m_bCustomizeDialogPresent, TRUE);
}

// ---- mouse ----

BOOL CTKPToolBar::IsOverGripper(CPoint point) const
{
    // Only docked bars with a visible gripper have one; horizontal positions test x against the
    // gripper width plus 3, vertical positions test y against its height plus 3.
    if (GetPosition() > kPositionRight || !IsGripperVisible())
        return FALSE;
    const CSize gripper = GetPaintManager()->DrawFloatingBarCaption(nullptr, const_cast<CTKPToolBar*>(this), FALSE);
    return GetPosition() <= kPositionBottom ? point.x < gripper.cx + 3 : point.y < gripper.cy + 3;
}

void CTKPToolBar::OnLButtonDown(UINT flags, CPoint point)
{
    // A click brings a floating bar to the top without activating it.
    if (IsFloating())
        ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (HitTestControl(point) != nullptr) {
        CTKPCommandBar::OnLButtonDown(flags, point);
        return;
    }
    CTKPCommandBars* commandBars = FindCommandBars();
    if (commandBars != nullptr)
        commandBars->ClosePopups();
    // A press on empty bar area starts a drag only when the bar may dock or float.
    if ((m_dwFlags & kDockOrFloat) != 0) {
        ClientToScreen(&point);
        m_pDockContext->StartDrag(point);
    }
}

void CTKPToolBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (HitTestControl(point) != nullptr) {
        CTKPCommandBar::OnLButtonDblClk(flags, point);
        return;
    }
    // A docked bar floats on a double click only when the options ask for it.
    CTKPCommandBars* commandBars = FindCommandBars();
    if (!IsFloating() && commandBars != nullptr && !commandBars->GetCommandBarsOptions()->bDblClickFloat)
        return;
    // Switches between floating and docked through the dock context.
    m_pDockContext->ToggleDocking();
}

void CTKPToolBar::OnRButtonDown(UINT flags, CPoint point)
{
    if (IsCustomizeMode()) {
        CTKPCommandBar::OnRButtonDown(flags, point);
        return;
    }
    // A control may take the right click itself; otherwise tracking and selection are cleared
    // before the context menu.
    CTKPControl* control = HitTestControl(point);
    if (control != nullptr && control->OnRButtonDown(point))
        return;
    SetTrackingMode(kTrackingOff);
    SetSelected(-1);
    Invalidate(FALSE);
    CTKPCommandBars* commandBars = FindCommandBars();
    if (commandBars == nullptr)
        return;
    ClientToScreen(&point);
    // The context menu is shown at the press point in screen coordinates.
    commandBars->ContextMenu(0, point);
}

void CTKPToolBar::OnSetFocus(CWnd* oldWindow)
{
    CTKPCommandBar::OnSetFocus(oldWindow);
    // Getting the focus starts keyboard tracking only when no tracking is running.
    if (GetTrackingMode() != kTrackingOff)
        return;
    SetTrackingMode(kTrackingKeyboard, TRUE, TRUE);
    // Leaving the bar gives the focus back to the window that had it.
    const HWND previous = oldWindow != nullptr ? oldWindow->GetSafeHwnd() : nullptr;
    // The earlier window is recorded only when none is stored yet, or the stored one is the bar
    // itself.
    if (previous != nullptr && previous != m_hWnd && (m_hFocusWnd == nullptr || m_hFocusWnd == m_hWnd))
        m_hFocusWnd = previous;
}

LRESULT CTKPToolBar::OnNcHitTest(CPoint point)
{
    // Floating bars other than popups answer the sizing edges within kFloatEdge of the window
    // edge. Top and bottom are tested first, so a point in a corner gives HTTOP or HTBOTTOM.
    if (IsFloating() && GetType() != kTypePopup) {
        CRect window;
        GetWindowRect(&window);
        if (point.y < window.top + kFloatEdge)
            return HTTOP;
        if (point.y >= window.bottom - kFloatEdge)
            return HTBOTTOM;
        if (point.x < window.left + kFloatEdge)
            return HTLEFT;
        if (point.x >= window.right - kFloatEdge)
            return HTRIGHT;
    }
    return CTKPCommandBar::OnNcHitTest(point);
}

void CTKPToolBar::OnNcLButtonDown(UINT hitTest, CPoint point)
{
    // Any sizing code from HTLEFT to HTBOTTOMRIGHT on a floating bar starts a resize through the
    // dock context, after closing open popups.
    if (IsFloating() && hitTest >= HTLEFT && hitTest <= HTBOTTOMRIGHT) {
        ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (CTKPCommandBars* commandBars = FindCommandBars())
            commandBars->ClosePopups();
        m_pDockContext->StartResize(static_cast<int>(hitTest), point);
        return;
    }
    CTKPCommandBar::OnNcLButtonDown(hitTest, point);
}

BOOL CTKPToolBar::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    // The cursor position comes from CCursorSource and is turned into client coordinates before
    // the gripper test.
    CPoint point = CCursorSource::Current().Position();
    ScreenToClient(&point);
    if (hitTest == HTCLIENT && (m_dwFlags & kDockOrFloat) != 0 && IsOverGripper(point)) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
        return TRUE;
    }
    return CWnd::OnSetCursor(wnd, hitTest, message);
}

int CTKPToolBar::OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message)
{
    // A floating bar, customize mode, or focus inside a mini frame of the active application keeps
    // the click from activating the bar.
    if (IsFloating() || IsCustomizeMode() || (IsTopParentActive() && IsFocusInMiniFrame()))
        return MA_NOACTIVATE;
    return CWnd::OnMouseActivate(desktop, hitTest, message);
}

// A click on the bar must not pull the focus out of a floating tool frame the user types in.
BOOL CTKPToolBar::IsFocusInMiniFrame()
{
    // Walks up from the focus window through its parents; only windows with a permanent MFC object
    // can match.
    for (HWND window = ::GetFocus(); window != nullptr; window = ::GetAncestor(window, GA_PARENT)) {
        CWnd* wnd = CWnd::FromHandlePermanent(window);
        if (wnd != nullptr && wnd->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
            return TRUE;
    }
    return FALSE;
}

BOOL CTKPToolBar::OnNcActivate(BOOL active)
{
    // The bar never draws itself as an active window.
    if (active)
        return FALSE;
    return CWnd::OnNcActivate(active);
}

// ---- tool tips ----

CString CTKPToolBar::TipFor(CTKPControl* control) const
{
    CString tip = control->GetTooltip();
    // A button without a tip of its own (a command dragged from a menu category) is named by its
    // caption, as a menu shows it, without the mnemonic marker.
    if (tip.IsEmpty() && GetType() != kTypePopup)
        tip = CTKPPaintManager::StripMnemonics(control->GetCaption());
    // The shortcut is added only when the options ask for it and there is a tip to add it to.
    CTKPCommandBars* commandBars = FindCommandBars();
    if (tip.IsEmpty() || commandBars == nullptr || !commandBars->GetCommandBarsOptions()->bToolBarAccelTips)
        return tip;
    CString shortcut = control->GetShortcutText();
    // Without shortcut text of its own, the control's id is looked up among the default
    // accelerators.
    if (shortcut.IsEmpty() && commandBars->GetShortcutManager() != nullptr)
        commandBars->GetShortcutManager()->FindDefaultAccelerator(control->GetID(), shortcut);
    // Example: tip "Save" with shortcut "Ctrl+S" becomes "Save (Ctrl+S)".
    if (!shortcut.IsEmpty())
        tip += L" (" + shortcut + L")";
    return tip;
}

INT_PTR CTKPToolBar::OnToolHitTest(CPoint point, TOOLINFO* toolInfo) const
{
    const INT_PTR kNoTip = -1;
    const DWORD kTipInMenus = 0x40;
    CTKPCommandBars* commandBars = FindCommandBars();
    const BOOL popupType = GetType() == kTypePopup;
    // No tip shows while a popup is tracked from a non-popup bar, while a keyboard hook is
    // counted, while the mouse manager locks input for the bar, or when the options turn screen
    // tips off.
    if ((m_bTracking == kTrackingPopup && !popupType) || GetThreadKeyboardManager()->GetHookCounter() > 0 ||
        GetThreadMouseManager()->IsInputLockedFor(this) ||
        (commandBars != nullptr && !commandBars->GetCommandBarsOptions()->bToolBarScreenTips))
        return kNoTip;
    // A pressed control also blocks all tips.
    for (int i = 0; i < m_pControls->GetCount(); ++i) {
        if (m_pControls->GetControlAt(i)->GetPressed() != 0)
            return kNoTip;
    }
    CTKPControl* control = HitTestControl(point);
    const BOOL menuTips = commandBars != nullptr && commandBars->GetCommandBarsOptions()->bShowPopupBarToolTips;
    // On a popup bar a tip shows only with the popup tips option or the control's own flag bit.
    if (control == nullptr || (popupType && !menuTips && (control->GetFlags() & kTipInMenus) == 0))
        return kNoTip;
    const CString tip = TipFor(control);
    if (tip.IsEmpty())
        return kNoTip;
    if (toolInfo != nullptr) {
        const UINT_PTR id = static_cast<UINT_PTR>(control->GetID());
        // An extended tool info also gets the description and the image manager; a plain one gets
        // only the tip.
        if (IsExtendedToolInfo(toolInfo))
            FillToolInfoEx(static_cast<TKP_TOOLINFO_EX*>(toolInfo), m_hWnd, id, control->GetRect(), 0, tip, tip,
                           control->GetDescription(), GetImageManager(), nullptr);
        else
            FillToolInfo(toolInfo, m_hWnd, id, control->GetRect(), 0, tip);
    }
    // The control id serves as the tool id, so each control is its own tool.
    return control->GetID();
}

// ---- floating status ----

BOOL CTKPToolBar::IsTopParentActive() const
{
    // Active means the root owner is in the foreground, or its last active popup is.
    HWND top = ::GetAncestor(m_hWnd, GA_ROOTOWNER);
    HWND foreground = ::GetForegroundWindow();
    return top != nullptr && (foreground == top || ::GetLastActivePopup(top) == foreground);
}

LRESULT CTKPToolBar::OnFloatStatus(WPARAM wParam, LPARAM)
{
    const DWORD kBar100Style = 0x100;
    // The answer to FS_SYNCACTIVE depends only on the kBar100Style bit, and it is given even by
    // docked or hidden bars.
    const LRESULT synced = (wParam & FS_SYNCACTIVE) != 0 && (GetStyle() & kBar100Style) != 0 ? 1 : 0;
    if (!IsFloating() || !m_bVisible)
        return synced;
    const UINT kQuiet = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    CTKPCommandBars* commandBars = FindCommandBars();
    // Floating bars go with their frame: hidden while it is inactive, back when it is active.
    const BOOL followFrame = commandBars == nullptr || commandBars->GetCommandBarsOptions()->bSyncFloatingBars;
    // On deactivation the bar hides only when the activation left its own application window.
    if (followFrame && (wParam & FS_DEACTIVATE) != 0 && !IsTopParentActive())
        SetWindowPos(nullptr, 0, 0, 0, 0, kQuiet | SWP_HIDEWINDOW);
    if (followFrame && (wParam & FS_ACTIVATE) != 0) {
        HWND foreground = ::GetForegroundWindow();
        // On activation the bar comes back only when the foreground window is visible and not
        // minimized.
        if (foreground != nullptr && ::IsWindowVisible(foreground) && !::IsIconic(foreground))
            SetWindowPos(nullptr, 0, 0, 0, 0, kQuiet | SWP_SHOWWINDOW);
    }
    if ((wParam & FS_SHOW) != 0)
        SetWindowPos(nullptr, 0, 0, 0, 0, kQuiet | SWP_SHOWWINDOW);
    if ((wParam & FS_HIDE) != 0)
        SetWindowPos(nullptr, 0, 0, 0, 0, kQuiet | SWP_HIDEWINDOW);
    // FS_ENABLE wins when both enable bits are set.
    if ((wParam & (FS_ENABLE | FS_DISABLE)) != 0)
        EnableWindow((wParam & FS_ENABLE) != 0);
    return synced;
}

BOOL CTKPToolBar::OnNcCreate(LPCREATESTRUCT createStruct)
{
    if (!CTKPCommandBar::OnNcCreate(createStruct))
        return FALSE;
    const DWORD kBar100Style = 0x100;
    // Only windows with the kBar100Style bit take part in floating-status syncing.
    if ((GetStyle() & kBar100Style) == 0)
        return TRUE;
    // A new bar starts in the active state of its frame.
    HWND top = ::GetAncestor(m_hWnd, GA_ROOTOWNER);
    HWND foreground = ::GetForegroundWindow();
    // The bar is active when its root owner is in the foreground, or when the foreground window is
    // the owner's last active popup and answers FS_SYNCACTIVE with nonzero.
    BOOL active = top != nullptr && foreground == top;
    if (!active && top != nullptr && foreground != nullptr && ::GetLastActivePopup(top) == foreground)
        active = ::SendMessageW(foreground, WM_FLOATSTATUS, FS_SYNCACTIVE, 0) != 0;
    SendMessage(WM_FLOATSTATUS, active ? FS_ACTIVATE : FS_DEACTIVATE);
    return TRUE;
}

// ---- expand popup and the add-or-remove-buttons list ----

CTKPToolBar::CControlButtonExpand::CControlButtonExpand()
{
    // The chevron is a popup button, so pressing it opens a command bar.
    m_controlType = kTypeButtonPopup;
}

BOOL CTKPToolBar::CControlButtonExpand::OnSetPopup(BOOL open)
{
    // A fresh popup is built each time the chevron opens; closing only goes to the base class.
    CTKPToolBar* bar = dynamic_cast<CTKPToolBar*>(GetParent());
    if (open && bar != nullptr) {
        // The site may supply a popup of its own; otherwise a popup toolbar is made.
        TKPCREATEBARSTRUCT request;
        request.pCommandBar = nullptr;
        request.bPopup = TRUE;
        request.nPosition = bar->GetPosition();
        request.strTitle = bar->GetTitle();
        request.nBarId = bar->GetBarID();
        CWnd* site = bar->GetSiteWindow();
        CTKPCommandBar* popup = nullptr;
        if (site != nullptr && site->GetSafeHwnd() != nullptr &&
            site->SendMessage(TKP_CBN_CREATEBAR, 0, reinterpret_cast<LPARAM>(&request)) != 0)
            popup = request.pCommandBar;
        if (popup == nullptr)
            popup = CTKPPopupToolBar::CreatePopupToolBar(bar->FindCommandBars());
        bar->FillExpandPopup(popup);
        SetCommandBar(popup);
        // The creation reference is given up once the control has the popup.
        popup->InternalRelease();
    }
    return CTKPControlPopup::OnSetPopup(open);
}

CTKPToolBar::CControlButtonCustomize::~CControlButtonCustomize()
{
    // The target control was add-referenced in SetTarget and is released here.
    if (m_pTarget != nullptr)
        m_pTarget->InternalRelease();
}

void CTKPToolBar::CControlButtonCustomize::SetTarget(CTKPToolBar* bar, CTKPControl* control)
{
    m_pBar = bar;
    // The new control is add-referenced before the old one is released, so setting the same
    // control again never drops its last reference.
    if (control != nullptr)
        control->InternalAddRef();
    if (m_pTarget != nullptr)
        m_pTarget->InternalRelease();
    m_pTarget = control;
}

void CTKPToolBar::CControlButtonCustomize::OnExecute()
{
    if (m_pBar == nullptr)
        return;
    CTKPCommandBars* commandBars = m_pBar->FindCommandBars();
    // The reset entry closes the popups, then asks before resetting.
    if (GetID() == static_cast<int>(kIdResetEntry)) {
        if (commandBars != nullptr)
            commandBars->ClosePopups();
        m_pBar->Reset(TRUE);
        return;
    }
    if (m_pTarget == nullptr)
        return;
    // The user shows or hides the control; the entry follows.
    const DWORD hidden = m_pTarget->GetHideFlags() ^ kHideByUser;
    m_pTarget->SetHideFlags(hidden);
    SetChecked((hidden & kHideByUser) == 0 ? 1 : 0);
    m_pBar->DelayLayout();
    m_pBar->OnRecalcLayout();
}

void CTKPToolBar::FillButtonList(CTKPControls* list)
{
    const DWORD kNotListed = 0xC1;
    CTKPCommandBars* commandBars = FindCommandBars();
    // Listed controls exclude the chevron and close button, invisible actions, flags in
    // kNotListed, non-customizable controls and commands the command bars hide.
    auto listed = [&](CTKPControl* control) {
        const int id = control->GetID();
        return id != static_cast<int>(kIdExpandButton) && id != static_cast<int>(kIdHideButton) &&
               (control->GetAction() == nullptr || control->GetAction()->IsVisible()) &&
               (control->GetHideFlags() & kNotListed) == 0 && control->IsCustomizable() &&
               (commandBars == nullptr || !commandBars->IsCommandHidden(id));
    };
    // An initial control the user removed comes back, hidden, so that it can be switched on.
    CTKPControls* original = m_pControls->GetOriginalControls();
    for (int i = 0; original != nullptr && i < original->GetCount(); ++i) {
        CTKPControl* initial = original->GetControlAt(i);
        if (initial->IsTemporary() || m_pControls->FindControl(0, initial->GetID(), FALSE, FALSE) != nullptr)
            continue;
        // The restored control goes back at its original index, capped at the current count; e.g.
        // index 5 on a bar with 3 controls inserts at 3.
        CTKPControl* back = m_pControls->AddClone(initial, std::min(i, m_pControls->GetCount()), FALSE);
        if (back != nullptr)
            back->SetHideFlags(back->GetHideFlags() | kHideByUser);
    }
    for (int i = 0; i < m_pControls->GetCount(); ++i) {
        CTKPControl* control = m_pControls->GetControlAt(i);
        if (control->IsTemporary() || !listed(control))
            continue;
        CControlButtonCustomize* entry = new CControlButtonCustomize();
        list->AddControl(entry, 0, control->GetCaption(), -1, TRUE);
        entry->SetIconId(control->GetIconId());
        entry->SetTarget(this, control);
        // Each entry is checked while its control is not hidden by the user, and it mirrors the
        // control's group start.
        entry->SetChecked((control->GetHideFlags() & kHideByUser) == 0 ? 1 : 0);
        entry->SetBeginGroup(control->GetBeginGroup());
        entry->SetFlags(entry->GetFlags() | tkpFlagManualUpdate);
    }
    // The reset entry comes last, in a group of its own, with no target.
    CControlButtonCustomize* reset = new CControlButtonCustomize();
    list->AddControl(reset, static_cast<int>(kIdResetEntry), L"", -1, TRUE);
    reset->SetTarget(this, nullptr);
    reset->SetBeginGroup(TRUE);
}

void CTKPToolBar::FillExpandPopup(CTKPCommandBar* popup)
{
    CTKPCommandBars* commandBars = FindCommandBars();
    if (popup == nullptr || commandBars == nullptr)
        return;
    commandBars->FillExpandPopup(this, popup);
    // The add-or-remove list is added only when the chevron always shows or customizing is
    // available.
    if (!commandBars->GetCommandBarsOptions()->bShowExpandButtonAlways && !commandBars->IsCustomizeAvail())
        return;
    CTKPControls* controls = popup->GetControls();
    // The list begins a group only when the command bars already put controls in the popup.
    const BOOL others = controls->GetCount() > 0;
    CTKPControl* addRemove = controls->Add(tkpControlPopup, static_cast<int>(kIdAddRemoveList), L"", -1, TRUE);
    if (addRemove == nullptr)
        return;
    addRemove->SetBeginGroup(others);
    CTKPPopupBar* list = CTKPPopupBar::CreatePopupBar(commandBars);
    static_cast<CTKPControlPopup*>(addRemove)->SetCommandBar(list);
    list->InternalRelease();
    commandBars->FillToolbarsPopup(this, list);
}
