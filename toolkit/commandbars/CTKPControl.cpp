/*
 * Implements the base command-bar item: state setters, lookups that climb from the control to its
 * bar, its command bars and process-wide fallbacks, command execution and notification, measuring
 * and drawing through the paint manager, customise-mode dragging and resizing, copying and
 * saved-state exchange. Setters that change layout call MarkLayoutChanged, which asks the parent
 * bar for a delayed layout. Purely visual changes call RedrawParent, which repaints only the
 * control's rectangle. Enabled, checked, visible and icon values fall back to the attached action
 * when the control's own value says to follow it. OnExecute notifies the owner window first and
 * sends WM_COMMAND only when that notification is not handled.
 */
#include "CTKPControl.h"
#include "CTKPCommandBar.h"
#include "CTKPCommandBars.h"
#include "CTKPCommandBarsOptions.h"
#include "CTKPControlAction.h"
#include "CTKPControlPopup.h"
#include "CTKPControls.h"
#include "CTKPCustomizeDropSource.h"
#include "CTKPImageManager.h"
#include "CTKPImageManagerIconSet.h"
#include "CTKPKeyboardManager.h"
#include "CTKPMenuSoundPlayer.h"
#include "CTKPModalLoopGuard.h"
#include "CTKPMouseManager.h"
#include "CTKPPaintManager.h"
#include "CTKPPopupBar.h"
#include "CTKPPropExchange.h"
#include "CTKPResourceManager.h"

#include <algorithm>
#include <windowsx.h>

// VERSIONABLE_SCHEMA lets states written with older schemas load; ExchangeProperties reads the
// schema to skip values those states never carried.
IMPLEMENT_SERIAL(CTKPControl, CCmdTarget, VERSIONABLE_SCHEMA | 0x15)

namespace {
// Marks "no custom style" in m_buttonCustomStyle, matching its default of -1; a custom style of 0
// is a real value from schema 18 on.
const int kNoCustomStyle = -1;
// The one hide bit that takes part in comparing controls with their original copy.
const DWORD kHideBitCompared = 0x10;
}

void CTKPControl::CDocTemplateMap::Copy(const CDocTemplateMap& other)
{
    // Emptied first so the result holds exactly the other map's entries, not a merge of both.
    RemoveAll();
    POSITION pos = other.GetStartPosition();
    while (pos != nullptr) {
        UINT key = 0;
        BOOL value = FALSE;
        other.GetNextAssoc(pos, key, value);
        SetAt(key, value);
    }
}

BOOL CTKPControl::CDocTemplateMap::IsEqual(const CDocTemplateMap& other) const
{
    // With equal counts and unique keys, finding every key of this map in the other with the same
    // value proves both maps hold the same set.
    if (GetCount() != other.GetCount())
        return FALSE;
    POSITION pos = GetStartPosition();
    while (pos != nullptr) {
        UINT key = 0;
        BOOL value = FALSE;
        GetNextAssoc(pos, key, value);
        BOOL otherValue = FALSE;
        if (!other.Lookup(key, otherValue) || otherValue != value)
            return FALSE;
    }
    return TRUE;
}

CTKPControl::CTKPControl()
{
    m_rcRow.SetRectEmpty();
    m_rcControl.SetRectEmpty();
}

CTKPControl::~CTKPControl()
{
    // Detaches from the action so the action no longer lists a deleted control.
    if (m_pAction != nullptr)
        m_pAction->RemoveControl(this);
    m_pAction = nullptr;
}

// ---- context ----

CTKPCommandBars* CTKPControl::GetCommandBars() const
{
    // A bar's own lookup wins; a control without a bar still reaches the command bars through its
    // collection, and gets null when it has neither.
    if (m_pParent != nullptr)
        return m_pParent->FindCommandBars();
    return m_pControls != nullptr ? m_pControls->GetCommandBars() : nullptr;
}

CTKPPaintManager* CTKPControl::GetPaintManager() const
{
    // Resolution order is parent bar, then command bars, then the process-wide paint manager, so a
    // control measured before it is placed still gets one.
    if (m_pParent != nullptr)
        return m_pParent->GetPaintManager();
    CTKPCommandBars* commandBars = GetCommandBars();
    return commandBars != nullptr ? commandBars->GetPaintManager() : GetGlobalPaintManager();
}

CTKPImageManager* CTKPControl::GetImageManager() const
{
    if (m_pParent != nullptr)
        return m_pParent->GetImageManager();
    CTKPCommandBars* commandBars = GetCommandBars();
    // Without command bars the process-wide image manager instance is used, so this never returns
    // null from this fallback.
    return commandBars != nullptr ? commandBars->GetImageManager() : &ImageManagerInstance();
}

CWnd* CTKPControl::GetOwnerWindow() const
{
    return m_pParent != nullptr ? m_pParent->GetOwnerWindow() : nullptr;
}

void CTKPControl::MarkLayoutChanged()
{
    // Without a parent bar there is no layout to redo, so this is a no-op.
    if (m_pParent != nullptr)
        m_pParent->DelayLayout();
}

void CTKPControl::SetChanged()
{
    MarkLayoutChanged();
}

void CTKPControl::RedrawParent(BOOL animate)
{
    // Skips hidden controls and bars without a window; only the control's own rectangle is
    // repainted, not the whole bar.
    if (m_pParent != nullptr && IsVisible() && m_pParent->GetSafeHwnd() != nullptr)
        m_pParent->Redraw(&m_rcControl, animate);
}

// ---- state ----

void CTKPControl::SetBeginGroup(BOOL beginGroup)
{
    // Each setter returns early on an unchanged value so repeated calls cause no relayout or
    // redraw.
    if (m_bBeginGroup == beginGroup)
        return;
    m_bBeginGroup = beginGroup;
    MarkLayoutChanged();
}

void CTKPControl::SetEnabled(BOOL enabled)
{
    if (m_nEnabled == enabled)
        return;
    m_nEnabled = enabled;
    // Enabled state changes appearance only, so a redraw is enough and no relayout is requested.
    RedrawParent(FALSE);
}

BOOL CTKPControl::GetEnabled() const
{
    // -1 means "follow the action"; with no action attached the control counts as enabled.
    if (m_nEnabled == -1)
        return m_pAction != nullptr ? m_pAction->GetEnabled() : TRUE;
    return m_nEnabled != 0;
}

int CTKPControl::GetChecked() const
{
    // -1 defers to the action; without an action the raw -1 is returned unchanged.
    if (m_nChecked == -1 && m_pAction != nullptr)
        return m_pAction->GetChecked();
    return m_nChecked;
}

void CTKPControl::SetChecked(int checked)
{
    if (m_nChecked == checked)
        return;
    m_nChecked = checked;
    // Unlike SetEnabled, the checked change is redrawn with animation.
    RedrawParent(TRUE);
}

// Base controls have no input field, so focus changes are ignored; kinds hosting an edit override
// this.
void CTKPControl::SetFocused(BOOL focused)
{
    (void)focused;
}

void CTKPControl::SetVisible(BOOL visible)
{
    // Only the generic bit is toggled; bits set by layout or document-template filtering stay, so
    // SetVisible(TRUE) does not show a control those bits hide.
    DWORD flags = visible ? (m_dwHideFlags & ~tkpHideGeneric) : (m_dwHideFlags | tkpHideGeneric);
    if (flags == m_dwHideFlags)
        return;
    m_dwHideFlags = flags;
    MarkLayoutChanged();
}

BOOL CTKPControl::IsVisible(DWORD skipHideFlags) const
{
    // A hidden action hides every control that follows it, whatever its own flags say.
    if (m_pAction != nullptr && !m_pAction->IsVisible())
        return FALSE;
    // skipHideFlags masks bits the caller ignores: flags 0x02 (wrap) with skip 0x02 gives 0, so
    // the control counts as visible.
    return (m_dwHideFlags & ~skipHideFlags) == 0;
}

void CTKPControl::SetExpanded(int expanded)
{
    m_nExpanded = expanded;
    // Setting expanded to 0 also clears the expand hide bit; other values leave the hide flags
    // untouched.
    if (expanded == 0)
        m_dwHideFlags &= ~static_cast<DWORD>(tkpHideExpand);
}

void CTKPControl::SetStyle(int style)
{
    if (m_buttonStyle == style)
        return;
    m_buttonStyle = style;
    MarkLayoutChanged();
}

void CTKPControl::SetWidth(int width)
{
    if (m_nWidth == width)
        return;
    m_nWidth = width;
    MarkLayoutChanged();
}

void CTKPControl::SetHeight(int height)
{
    if (m_nHeight == height)
        return;
    m_nHeight = height;
    MarkLayoutChanged();
}

// Example: custom -1, style 0, fallback 0, and a bar whose default is 0 but shows text below
// icons, gives tkpButtonIconAboveCaption.
int CTKPControl::GetEffectiveStyle() const
{
    // Resolution order: the user's custom style, the control's style, the fallback style, then the
    // parent bar's default.
    if (m_buttonCustomStyle != kNoCustomStyle)
        return m_buttonCustomStyle;
    if (m_buttonStyle != 0)
        return m_buttonStyle;
    if (m_buttonFallbackStyle != 0)
        return m_buttonFallbackStyle;
    if (m_pParent == nullptr)
        return 0;
    const int barStyle = m_pParent->GetDefaultButtonStyle();
    if (barStyle == 0 && m_pParent->IsTextBelowIcons())
        return tkpButtonIconAboveCaption;
    return barStyle;
}

int CTKPControl::GetIconId() const
{
    // An explicit positive icon id wins. Next comes the action's icon id, or the action's command
    // id when it has none. Last is the control's own command id.
    if (m_nIconId > 0)
        return m_nIconId;
    if (m_pAction != nullptr)
        return m_pAction->GetIconId() > 0 ? m_pAction->GetIconId() : m_pAction->GetId();
    return m_nId;
}

CTKPImageManagerIcon* CTKPControl::GetImage(int width) const
{
    // A custom icon chosen in customise mode overrides every other icon id.
    int id = m_nCustomIconId != 0 ? m_nCustomIconId : GetIconId();
    CTKPImageManager* imageManager = GetImageManager();
    // Ids 0 and below name no image, so such controls draw without an icon.
    if (id <= 0 || imageManager == nullptr)
        return nullptr;
    CTKPImageManagerIconSet* set = imageManager->GetIconSet(static_cast<UINT>(id));
    return set != nullptr ? set->GetIcon(width) : nullptr;
}

BOOL CTKPControl::IsOnDwmCaption() const
{
    return IsRectOnDwmCaption(m_pParent, m_rcControl);
}

BOOL CTKPControl::IsRectOnDwmCaption(const CTKPCommandBar* bar, const CRect& rect)
{
    // Only ribbon bars draw a caption on glass; every other bar type answers FALSE.
    if (bar == nullptr || bar->GetType() != CTKPCommandBar::kTypeRibbon)
        return FALSE;
    const CRect caption = bar->GetDwmCaptionRect();
    CRect meets;
    return meets.IntersectRect(&rect, &caption);
}

BOOL CTKPControl::IsCaptionVisible() const
{
    // Every control on a popup bar shows its caption, even an empty one, before style is
    // considered.
    if (m_pParent != nullptr && m_pParent->GetType() == CTKPCommandBar::kTypePopup)
        return TRUE;
    if (GetCaption().IsEmpty())
        return FALSE;
    // An explicit or inherited style decides first; tkpButtonAutomatic (0) and any other value
    // fall through to the per-type rule.
    switch (GetEffectiveStyle()) {
    case tkpButtonCaption:
    case tkpButtonIconAndCaption:
    case tkpButtonIconAboveCaption:
        return TRUE;
    case tkpButtonIcon:
        return FALSE;
    default:
        break;
    }
    switch (m_controlType) {
    case tkpControlButton:
    case tkpControlButtonPopup:
    case tkpControlSplitButtonPopup:
        // Button kinds show the caption only when they have no image at the bar's icon width,
        // using 16 when the bar reports width 0.
        return GetImage(GetIconSize().cx > 0 ? GetIconSize().cx : 16) == nullptr;
    case tkpControlPopup:
    case tkpControlLabel:
    case tkpControlCheckBox:
    case tkpControlRadioButton:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CTKPControl::IsEqual(CTKPControl* other) const
{
    if (other == nullptr)
        return FALSE;
    // Compares the effective style (so inherited defaults count) and the resolved icon id.
    // Enabled, checked, tag, category and shortcut text are not compared. Of the hide flags only
    // the kHideBitCompared bit takes part.
    return GetEffectiveStyle() == other->GetEffectiveStyle() && m_controlType == other->m_controlType &&
           m_nId == other->m_nId && m_dwFlags == other->m_dwFlags && m_bBeginGroup == other->m_bBeginGroup &&
           GetIconId() == other->GetIconId() && m_strCaption == other->m_strCaption &&
           m_strTooltipText == other->m_strTooltipText && m_strDescriptionText == other->m_strDescriptionText &&
           m_strCustomCaption == other->m_strCustomCaption && m_buttonCustomStyle == other->m_buttonCustomStyle &&
           m_strParameter == other->m_strParameter &&
           (m_dwHideFlags & kHideBitCompared) == (other->m_dwHideFlags & kHideBitCompared) &&
           m_nWidth == other->m_nWidth;
}

BOOL CTKPControl::IsCustomizable() const
{
    CTKPCommandBars* commandBars = GetCommandBars();
    // Customise-all on the command bars overrides both the bar's setting and tkpFlagNoMovable.
    if (commandBars != nullptr && commandBars->IsCustomizeAll())
        return TRUE;
    return m_pParent != nullptr && m_pParent->IsCustomizable() && (m_dwFlags & tkpFlagNoMovable) == 0;
}

CSize CTKPControl::GetButtonSize() const
{
    return m_pParent != nullptr ? m_pParent->GetButtonSize() : CSize(0, 0);
}

CSize CTKPControl::GetIconSize() const
{
    return m_pParent != nullptr ? m_pParent->GetIconSize() : CSize(0, 0);
}

void CTKPControl::ResetCustomization()
{
    // Returns early when nothing is customised so no needless relayout is requested.
    if (m_nCustomIconId == 0 && m_strCustomCaption.IsEmpty() && m_buttonCustomStyle == kNoCustomStyle)
        return;
    m_nCustomIconId = 0;
    m_strCustomCaption.Empty();
    m_buttonCustomStyle = kNoCustomStyle;
    MarkLayoutChanged();
}

void CTKPControl::SetAction(CTKPControlAction* action)
{
    if (action == m_pAction)
        return;
    // The field holds the new action before the old one is told to drop the control and the new
    // one to add it, so any call back into the control during those steps sees the new action.
    CTKPControlAction* old = m_pAction;
    m_pAction = action;
    if (old != nullptr)
        old->RemoveControl(this);
    if (action != nullptr)
        action->AddControl(this);
}

void CTKPControl::OnActionChanged(int property)
{
    (void)property;
}

void CTKPControl::OnActionChanging(int property)
{
    (void)property;
}

// Base hooks do nothing; the BOOL and int ones answer FALSE or 0, meaning not handled.
void CTKPControl::OnRemoved() {}
void CTKPControl::OnIdleUpdate() {}
void CTKPControl::RestoreChildBars(CTKPCommandBars*) {}
void CTKPControl::OnStateLoaded() {}
void CTKPControl::OnCalcDynamicSize(DWORD) {}
void CTKPControl::OnClick(BOOL, CPoint) {}
void CTKPControl::OnLButtonUp(CPoint) {}
BOOL CTKPControl::OnRButtonDown(CPoint) { return FALSE; }
void CTKPControl::OnRButtonUp(CPoint) {}
void CTKPControl::OnMouseMove(CPoint) {}
BOOL CTKPControl::OnSetPopup(BOOL) { return FALSE; }
int CTKPControl::OnHookKeyDown(UINT, LPARAM) { return 0; }
BOOL CTKPControl::OnHookMouseWheel(UINT, short, CPoint) { return FALSE; }

BOOL CTKPControl::OnLButtonDblClk(CPoint point)
{
    // A double click is handled as a mouse click and reported as handled.
    OnClick(FALSE, point);
    return TRUE;
}

void CTKPControl::OnMouseHover()
{
    if (m_pParent == nullptr)
        return;
    // Hovering closes another control's open popup. If one was closed while a non-popup bar was
    // tracking popups, tracking is switched off so the bar stops acting as an open menu.
    BOOL closed = m_pParent->GetPopupedIndex() != -1 && m_pParent->SetPopuped(-1);
    if (closed && m_pParent->GetTrackingMode() == CTKPCommandBar::kTrackingPopup &&
        m_pParent->GetType() != CTKPCommandBar::kTypePopup)
        m_pParent->SetTrackingMode(CTKPCommandBar::kTrackingOff);
}

void CTKPControl::SetSelected(int selected)
{
    if (selected == m_nSelected)
        return;
    // A keyboard selection (2 or 3) of a different control closes the popup opened from another
    // index, so only the selected entry can show a popup.
    if (m_pParent != nullptr && (selected == 2 || selected == 3) && m_pParent->GetPopupedIndex() != -1 &&
        m_pParent->GetPopupedIndex() != m_nIndex)
        m_pParent->SetPopuped(-1);
    m_nSelected = selected;
    // The bar learns of every change; nonzero counts as selected whether by mouse or keyboard.
    if (m_pParent != nullptr)
        m_pParent->OnControlSelected(selected != 0, this);
    if (!GetEnabled()) {
        // A disabled control is repainted only when cleared or selected by keyboard, so hovering
        // over it with the mouse draws no highlight.
        if (selected == 0 || selected == 2 || selected == 3)
            RedrawParent(FALSE);
        return;
    }
    // Deselection redraws with animation, selection without.
    RedrawParent(selected == 0);
}

// ---- execution and notification ----

BOOL CTKPControl::OnUnderlineActivate()
{
    // An access key runs the command directly, with no press or click tracking.
    OnExecute();
    return TRUE;
}

namespace {
// Closes the popups of a finished command: a recursively opened root only ends its own tracking.
void ClosePopupsAfterCommand(CTKPCommandBar* root)
{
    if (root != nullptr && root->IsRecursivePopup())
        root->EndTracking();
    else
        GetThreadMouseManager()->CloseTrackedBars();
}
}

void CTKPControl::OnExecute()
{
    // The sound request comes first, before any popup closes or the command runs.
    MenuSoundPlayerInstance().RequestSound(CTKPMenuSoundPlayer::soundMenuCommand);
    BOOL onPopup = m_pParent != nullptr && m_pParent->GetType() == CTKPCommandBar::kTypePopup;
    // On a popup the item shows no pressed state; on a toolbar it stays pressed (2) while the
    // command runs and is reset further down.
    m_nPressed = onPopup ? 0 : 2;

    CTKPCommandBar* root = m_pParent != nullptr ? m_pParent->GetRootParentBar() : nullptr;
    // When the root bar carries a return slot, the bar was tracked to answer a command id, so the
    // id is stored and no WM_COMMAND is sent.
    if (root != nullptr && root->GetReturnCmdSlot() != nullptr) {
        UINT* slot = root->GetReturnCmdSlot();
        // Popups close before the id is written; the slot pointer is read beforehand so it does
        // not depend on the bar after closing.
        ClosePopupsAfterCommand(root);
        *slot = static_cast<UINT>(m_nId);
        return;
    }

    CTKPCommandBars* commandBars = GetCommandBars();
    if (commandBars != nullptr) {
        // Both the executed id and, on a popup bar, the id of the control that opened it are
        // recorded as used.
        commandBars->SetCommandUsed(m_nId);
        CTKPPopupBar* popup = onPopup && m_pParent->IsKindOf(RUNTIME_CLASS(CTKPPopupBar))
                                  ? static_cast<CTKPPopupBar*>(m_pParent)
                                  : nullptr;
        if (popup != nullptr && popup->GetControlPopup() != nullptr)
            commandBars->SetCommandUsed(popup->GetControlPopup()->GetID());
    }
    // The extra reference keeps the control alive while popups close and the command handler runs,
    // since either may remove it from its bar.
    InternalAddRef();
    if (m_bCloseSubMenuOnClick)
        ClosePopupsAfterCommand(root);
    // Id 0 sends no command and no notification.
    if (m_nId != 0) {
        CWnd* owner = GetOwnerWindow();
        if (!NotifySite(tkpNotifyExecute) && owner != nullptr && owner->GetSafeHwnd() != nullptr) {
            // Chosen with a key: the command runs once that key has left the queue, as after a
            // click, so that a dialog it opens never reads the key that chose it.
            if (GetThreadKeyboardManager()->IsHandlingKey())
                owner->PostMessage(WM_COMMAND, static_cast<WPARAM>(m_nId), 0);
            else
                owner->SendMessage(WM_COMMAND, static_cast<WPARAM>(m_nId), 0);
        }
        // The pressed state is reset and the bar repainted, except when the item sat on a popup
        // that closes on click: there it was never pressed and its popups were closed above.
        if (!(m_bCloseSubMenuOnClick && m_nPressed == 0)) {
            m_nPressed = 0;
            if (m_pParent != nullptr)
                m_pParent->ProcessDelayedUpdates();
            RedrawParent(FALSE);
        }
    }
    InternalRelease();
}

BOOL CTKPControl::NotifySite(UINT code)
{
    // A zeroed record; NotifySiteEx fills its header and control pointer.
    TKPNMCONTROL record = {};
    return NotifySiteEx(code, &record);
}

BOOL CTKPControl::NotifySiteEx(UINT code, TKPNMCONTROL* record)
{
    CWnd* owner = GetOwnerWindow();
    // No owner window or no record means nobody can be told, so the notification counts as not
    // handled.
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr || record == nullptr)
        return FALSE;
    record->hdr.hwndFrom = nullptr;
    record->hdr.idFrom = static_cast<UINT_PTR>(m_nId);
    record->hdr.code = code;
    record->pControl = this;
    // A nonzero reply to TKP_CBN_NOTIFY ends the routing as handled; otherwise the same record
    // goes through the owner's command routing.
    if (owner->SendMessage(TKP_CBN_NOTIFY, static_cast<WPARAM>(m_nId), reinterpret_cast<LPARAM>(record)) != 0)
        return TRUE;
    return RouteNotify(owner, code, record);
}

BOOL CTKPControl::RouteNotify(CWnd* owner, UINT code, TKPNMCONTROL* record)
{
    AFX_NOTIFY notify = {};
    LRESULT result = 0;
    notify.pResult = &result;
    notify.pNMHDR = &record->hdr;
    // MFC routes notifications through OnCmdMsg with WM_NOTIFY in the high word and the
    // notification code in the low word; the control's id is the sender id.
    return owner->OnCmdMsg(static_cast<UINT>(m_nId), MAKELONG(code, WM_NOTIFY), &notify, nullptr);
}

// ---- measuring and drawing ----

CSize CTKPControl::GetSize(CDC* dc)
{
    CTKPPaintManager* paintManager = GetPaintManager();
    // One paint-manager routine both measures (FALSE) and draws (TRUE), so size and drawing follow
    // the same layout; without a paint manager the size is 0 by 0.
    return paintManager != nullptr ? paintManager->DrawControl(dc, this, FALSE) : CSize(0, 0);
}

void CTKPControl::Draw(CDC* dc)
{
    CTKPPaintManager* paintManager = GetPaintManager();
    if (paintManager != nullptr)
        paintManager->DrawControl(dc, this, TRUE);
}

// ---- customisation ----

void CTKPControl::OnCustomizeMouseDown(CPoint point)
{
    CTKPCommandBars* commandBars = GetCommandBars();
    if (commandBars == nullptr)
        return;
    // A second press on the control already being dragged starts a resize when its kind allows it.
    if (commandBars->GetDragControl() == this && IsCustomizeResizeAllow()) {
        OnCustomizeResize(point);
        return;
    }
    commandBars->SetDragControl(this);
    CTKPCustomizeDropSource* dropSource = commandBars->GetDropSource();
    CTKPCommandBar* bar = m_pParent;
    if (dropSource == nullptr || bar == nullptr || m_pControls == nullptr)
        return;
    // Removal after the drag happens only if the control still sits on the same bar with a
    // collection, meaning the drop did not move it elsewhere.
    InternalAddRef();   // the drag may remove this control from its bar
    const int result = dropSource->DoDragDrop(this);
    if ((result == CTKPCustomizeDropSource::kDragNone || result == CTKPCustomizeDropSource::kDragMoved)
        && m_pParent == bar && m_pControls != nullptr)
        RemoveAfterDrag(commandBars);
    InternalRelease();
}

namespace {
// The resize frame: two-pixel inverted lines around a screen rectangle (drawing it twice erases it).
void InvertFrame(HDC dc, const CRect& rect)
{
    const int kLine = 2;
    // PATINVERT XORs the pixels, so the top and bottom strips span the full width. The side strips
    // start below the top strip and stop above the bottom one, so no corner is inverted twice and
    // cancelled.
    PatBlt(dc, rect.left, rect.top, rect.Width(), kLine, PATINVERT);
    PatBlt(dc, rect.left, rect.bottom - kLine, rect.Width(), kLine, PATINVERT);
    PatBlt(dc, rect.left, rect.top + kLine, kLine, rect.Height() - 2 * kLine, PATINVERT);
    PatBlt(dc, rect.right - kLine, rect.top + kLine, kLine, rect.Height() - 2 * kLine, PATINVERT);
}
}

int CTKPControl::TrackCustomizeResize(BOOL leftEdge)
{
    // Precondition: the parent bar exists; OnCustomizeResize checks it before calling.
    HWND bar = m_pParent->GetSafeHwnd();
    HCURSOR cursor = GetThreadResourceManager()->LoadCursor(kResizeCursorId);
    ::SetCapture(bar);
    ::SetCursor(cursor != nullptr ? cursor : ::LoadCursorW(nullptr, IDC_SIZEWE));
    const CRect start = GetScreenRect();
    CRect frame = start;
    HWND desktop = ::GetDesktopWindow();
    ::LockWindowUpdate(desktop);
    HDC dc = ::GetDCEx(desktop, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    InvertFrame(dc, frame);
    int width = -1;
    {
        CTKPModalLoopGuard guard(bar, bar);
        MSG message = {};
        while (guard.Pump(message)) {
            // Escape cancels and leaves width at -1; button up accepts the frame's current width.
            if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE)
                break;
            if (message.message == WM_LBUTTONUP) {
                width = frame.Width();
                break;
            }
            if (message.message != WM_MOUSEMOVE) {
                ::DispatchMessageW(&message);
                continue;
            }
            CPoint point(GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam));
            ::ClientToScreen(bar, &point);
            // The edge opposite the grabbed one stays fixed and the width never drops below the
            // control's minimum. Example: start 100..200 grabbed on the left edge, mouse at x 60,
            // minimum 0: wanted is 140, frame 60..200.
            const int wanted = std::max<int>(leftEdge ? start.right - point.x : point.x - start.left, GetCustomizeMinWidth());
            InvertFrame(dc, frame);
            frame = leftEdge ? CRect(start.right - wanted, start.top, start.right, start.bottom)
                             : CRect(start.left, start.top, start.left + wanted, start.bottom);
            InvertFrame(dc, frame);
        }
        // A last inversion erases the frame before capture and the DC are released.
        InvertFrame(dc, frame);
        guard.ReleaseCapture();
    }
    ::ReleaseDC(desktop, dc);
    ::LockWindowUpdate(nullptr);
    return width;
}

namespace {
const int kResizeEdgeReach = 3;
}

BOOL CTKPControl::IsOnCustomizeResizeEdge(CPoint point) const
{
    // Only controls that allow resizing qualify, and the point must lie within their vertical
    // span, bottom row excluded.
    if (!IsCustomizeResizeAllow() || point.y < m_rcControl.top || point.y >= m_rcControl.bottom)
        return FALSE;
    // Example: left 100 gives a hit for x from 97 through 103.
    return abs(point.x - m_rcControl.left) <= kResizeEdgeReach || abs(point.x - m_rcControl.right) <= kResizeEdgeReach;
}

void CTKPControl::UpdateCustomizeResizeCursor(CPoint point)
{
    if (!IsOnCustomizeResizeEdge(point))
        return;
    HCURSOR cursor = GetThreadResourceManager()->LoadCursor(kResizeCursorId);
    ::SetCursor(cursor != nullptr ? cursor : ::LoadCursorW(nullptr, IDC_SIZEWE));
}

void CTKPControl::OnCustomizeResize(CPoint point)
{
    if (m_pParent == nullptr || m_pParent->GetSafeHwnd() == nullptr)
        return;
    // When both edges are within reach (a very narrow control), the left edge is used.
    const BOOL leftEdge = abs(point.x - m_rcControl.left) <= kResizeEdgeReach;
    if (!leftEdge && abs(point.x - m_rcControl.right) > kResizeEdgeReach)
        return;
    int width = TrackCustomizeResize(leftEdge);
    if (width < 0)
        return;
    CTKPPaintManager* paintManager = GetPaintManager();
    // On a popup bar the stored width is the tracked width minus the gripper width the paint
    // manager reports for that bar.
    if (m_pParent->GetType() == CTKPCommandBar::kTypePopup && paintManager != nullptr)
        width -= paintManager->GetPopupBarGripperWidth(m_pParent);
    SetWidth(width);
}

void CTKPControl::OnCustomizeDragOver(CTKPControl* source, CPoint point, DROPEFFECT& effect)
{
    (void)source;
    (void)point;
    (void)effect;
    if (m_pParent == nullptr)
        return;
    // While something is dragged over the control, the bar closes its open popup and clears its
    // selection.
    m_pParent->SetPopuped(-1);
    m_pParent->SetSelected(-1);
}

BOOL CTKPControl::IsCustomizeDragOverAvail(CTKPCommandBar* bar, CPoint point, DROPEFFECT& effect)
{
    (void)bar;
    (void)point;
    (void)effect;
    return TRUE;
}

// ---- copying ----

void CTKPControl::Copy(CTKPControl* source, BOOL recursive)
{
    (void)recursive;
    // Copying from null or from itself is ignored.
    if (source == nullptr || source == this)
        return;
    m_nId = source->m_nId;
    // Goes through SetAction so the control registers with the source's action and leaves its
    // previous one.
    SetAction(source->m_pAction);
    m_nTag = source->m_nTag;
    m_dwFlags = source->m_dwFlags;
    m_controlType = source->m_controlType;
    m_strCaption = source->m_strCaption;
    m_strShortcutText = source->m_strShortcutText;
    m_strShortcutTextAuto = source->m_strShortcutTextAuto;
    m_strTooltipText = source->m_strTooltipText;
    m_strDescriptionText = source->m_strDescriptionText;
    m_strParameter = source->m_strParameter;
    m_nCustomIconId = source->m_nCustomIconId;
    m_nIconId = source->m_nIconId;
    m_nHelpId = source->m_nHelpId;
    m_bTemporary = source->m_bTemporary;
    m_strCustomCaption = source->m_strCustomCaption;
    m_strCategory = source->m_strCategory;
    m_dwHideFlags = source->m_dwHideFlags;
    m_bDefaultItem = source->m_bDefaultItem;
    m_nEnabled = source->m_nEnabled;
    m_nChecked = source->m_nChecked;
    m_buttonCustomStyle = source->m_buttonCustomStyle;
    m_buttonStyle = source->m_buttonStyle;
    // Example with a minimum of 50: source 30 gives 0, then 50 below; source 80 gives 80; source 0
    // stays 0. The minimum is that of this control's kind.
    m_nWidth = source->m_nWidth > GetCustomizeMinWidth() ? source->m_nWidth : 0;
    if (source->m_nWidth > 0 && m_nWidth < GetCustomizeMinWidth())
        m_nWidth = GetCustomizeMinWidth();
    // Index, parent, collection, rectangles, selection, pressed state, wrap, fallback style and
    // expanded are left as they were.
    m_nHeight = source->m_nHeight;
    m_bBeginGroup = source->m_bBeginGroup;
    m_bCloseSubMenuOnClick = source->m_bCloseSubMenuOnClick;
    m_nExecuteOnPressInterval = source->m_nExecuteOnPressInterval;
    m_mapDocTemplatesAssigned.Copy(source->m_mapDocTemplatesAssigned);
    m_mapDocTemplatesExcluded.Copy(source->m_mapDocTemplatesExcluded);
}

CTKPControl* CTKPControl::Clone(BOOL recursive)
{
    // CreateObject builds the most derived kind, so a clone keeps the source's class; Copy then
    // fills it.
    CObject* object = GetRuntimeClass()->CreateObject();
    CTKPControl* clone = object != nullptr && object->IsKindOf(RUNTIME_CLASS(CTKPControl))
                             ? static_cast<CTKPControl*>(object)
                             : nullptr;
    // An object of another class is discarded and a plain control is made instead.
    if (clone == nullptr) {
        delete object;
        clone = new CTKPControl();
    }
    clone->Copy(this, recursive);
    return clone;
}

// ---- saved properties ----

void CTKPControl::ExchangeProperties(CTKPPropExchange* px)
{
    // Schemas that first carried each group of values.
    const int kSchemaCategory = 2, kSchemaDocTemplates = 4, kSchemaCloseSubMenu = 7, kSchemaCustomStyle = 8,
              kSchemaHelpId = 17, kSchemaStyle = 18, kSchemaSizes = 19;
    // The schema of the state being read or written decides which groups below take part.
    const int schema = px->GetSchema();
    int type = m_controlType;
    // The type goes through a local so CheckLoadedIdentity can check a loaded value before it
    // replaces m_controlType.
    ExchangePropInt(px, L"Type", type, tkpControlButton);
    ExchangePropInt(px, L"Id", m_nId, -1);
    ExchangePropInt(px, L"IconId", m_nIconId, 0);
    ExchangePropBool(px, L"BeginGroup", m_bBeginGroup, FALSE);
    ExchangePropInt(px, L"Tag", m_nTag, 0);
    int flags = static_cast<int>(m_dwFlags);
    ExchangePropInt(px, L"Flags", flags, 0);
    m_dwFlags = static_cast<DWORD>(flags);
    int hideFlags = static_cast<int>(m_dwHideFlags);
    ExchangePropInt(px, L"HideFlags", hideFlags, 0);
    m_dwHideFlags = static_cast<DWORD>(hideFlags);
    ExchangePropString(px, L"Caption", m_strCaption, L"");
    ExchangePropString(px, L"ShortcutText", m_strShortcutText, L"");
    ExchangePropString(px, L"TooltipText", m_strTooltipText, L"");
    ExchangePropString(px, L"DescriptionText", m_strDescriptionText, L"");
    ExchangePropString(px, L"Parameter", m_strParameter, L"");
    ExchangePropInt(px, L"CustomIconId", m_nCustomIconId, 0);
    ExchangePropString(px, L"CustomCaption", m_strCustomCaption, L"");
    if (schema >= kSchemaCategory)
        ExchangePropString(px, L"Category", m_strCategory, L"");
    // Checked before the custom icon is exchanged, so an out-of-range id is rejected before it is
    // turned into a UINT key.
    if (px->IsLoading())
        CheckLoadedIdentity(type);
    // A custom icon carries its own image section only when one is set.
    if (m_nCustomIconId > 0)
        ExchangeCustomIcon(px);
    if (schema >= kSchemaDocTemplates) {
        // Loading always reads the maps; a writer that omits defaults writes a map only when it
        // has entries.
        if (px->IsLoading() || !px->OmitsDefaults() || m_mapDocTemplatesExcluded.GetCount() > 0)
            CTKPCommandBarsOptions::ExchangeCommandMap(px, L"DocTemplatesExcluded", m_mapDocTemplatesExcluded);
        if (px->IsLoading() || !px->OmitsDefaults() || m_mapDocTemplatesAssigned.GetCount() > 0)
            CTKPCommandBarsOptions::ExchangeCommandMap(px, L"DocTemplatesAssigned", m_mapDocTemplatesAssigned);
        ExchangePropBool(px, L"DefaultItem", m_bDefaultItem, FALSE);
    }
    if (schema >= kSchemaCloseSubMenu)
        ExchangePropBool(px, L"CloseSubMenuOnClick", m_bCloseSubMenuOnClick, TRUE);
    if (schema >= kSchemaCustomStyle) {
        // Written when the custom style differs from kNoCustomStyle; read back with kNoCustomStyle
        // when missing.
        ExchangePropInt(px, L"CustomStyle", m_buttonCustomStyle, kNoCustomStyle);
        // Older states wrote 0 for "no custom style".
        if (px->IsLoading() && schema < kSchemaStyle && m_buttonCustomStyle == 0)
            m_buttonCustomStyle = kNoCustomStyle;
    }
    if (schema >= kSchemaHelpId)
        ExchangePropInt(px, L"HelpId", m_nHelpId, 0);
    if (schema >= kSchemaStyle)
        ExchangePropInt(px, L"Style", m_buttonStyle, 0);
    if (schema >= kSchemaSizes) {
        ExchangePropInt(px, L"Width", m_nWidth, 0);
        ExchangePropInt(px, L"Height", m_nHeight, 0);
        ExchangePropInt(px, L"ExecuteOnPressInterval", m_nExecuteOnPressInterval, 0);
        // Loaded sizes are range-checked because the layout sums them.
        if (px->IsLoading()) {
            RequireSavedLength(m_nWidth);
            RequireSavedLength(m_nHeight);
        }
    }
}

void CTKPControl::RequireSavedLength(int length)
{
    // Accepts 0..32767; anything else throws a bad-schema archive exception.
    if (length < 0 || length > kMaxSavedLength)
        AfxThrowArchiveException(CArchiveException::badSchema);
}

// A loaded type must be the one this class makes (any popup kind for popup controls), and the
// custom icon id must be one an image set can carry: a state that says otherwise is damaged.
void CTKPControl::CheckLoadedIdentity(int type)
{
    // Computed from the type this object was made with, before the loaded type replaces it.
    // Example: a popup control made as a plain popup may load a split-button popup type.
    const BOOL popupKinds = IsKindOf(RUNTIME_CLASS(CTKPControlPopup)) && m_controlType >= CTKPControlPopup::kTypePopup &&
                            m_controlType <= CTKPControlPopup::kTypeSplitButtonPopup;
    const BOOL typeFits = type == m_controlType ||
                          (popupKinds && type >= CTKPControlPopup::kTypePopup && type <= CTKPControlPopup::kTypeSplitButtonPopup);
    if (!typeFits || m_nCustomIconId < 0 || m_nCustomIconId > kMaxCustomIconId)
        AfxThrowArchiveException(CArchiveException::badSchema);
    // Assigned only after every check passed.
    m_controlType = type;
}

void CTKPControl::ExchangeCustomIcon(CTKPPropExchange* px)
{
    CTKPPropExchange* section = px->GetSection(L"CustomIcon");
    // The guard releases the section on every exit, including an exception thrown by a damaged
    // icon.
    struct SectionRelease {
        CTKPPropExchange* section;
        ~SectionRelease() { ReleasePropExchangeSection(section); }
    } release = {section};   // also released when a damaged icon throws
    CTKPCommandBars* commandBars = px->IsLoading() ? GetCommandBars() : nullptr;
    // While loading, icons go into the command bars' loading image manager when there are command
    // bars; otherwise the control's usual image manager is used.
    CTKPImageManager* images = commandBars != nullptr ? commandBars->GetLoadingImageManager() : GetImageManager();
    if (section != nullptr && images != nullptr)
        images->ExchangeIconSet(static_cast<UINT>(m_nCustomIconId), section);
}
