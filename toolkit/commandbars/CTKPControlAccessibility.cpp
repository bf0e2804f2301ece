// CTKPControl: how a control shows itself to accessibility clients: its name, role and state,
// its place on the screen and its default action.
#include "CTKPControl.h"
#include "CTKPCommandBar.h"
#include "CTKPPaintManager.h"

namespace {
// Accessibility roles and states.
const long kRoleMenuItem = 12;
const long kRolePushButton = 43;
const long kRoleButtonMenu = 57;
const long kStateFocusable = 0x100000;
const long kStateSelected = 0x86;
const long kStateInvisible = 0x8000;
const long kStateUnavailable = 0x1;
const long kStateChecked = 0x10;
const long kStatePressed = 0x8;
const long kStateHasPopup = 0x40000000;
}

// The name is the caption passed through StripMnemonics, then a tab and the shortcut text when
// that is not empty. The tooltip is used only when the result is still empty, so a control with no
// caption but with a shortcut gets just the tab and the shortcut.
CString CTKPControl::GetAccessibleName() const
{
    CString name = CTKPPaintManager::StripMnemonics(GetCaption());
    CString shortcut = GetShortcutText();
    if (!shortcut.IsEmpty())
        name += L"\t" + shortcut;
    if (name.IsEmpty())
        name = GetTooltip();
    return name;
}

long CTKPControl::GetAccessibleRole() const
{
    // A control with no parent bar is treated as if it sat on a popup bar, so it reports the
    // menu-item role. On normal and ribbon bars, a control with a command bar of its own reports
    // the button-menu role, and any other control reports the push-button role.
    int barType = m_pParent != nullptr ? m_pParent->GetType() : CTKPCommandBar::kTypePopup;
    if (barType == CTKPCommandBar::kTypeNormal || barType == CTKPCommandBar::kTypeRibbon)
        return GetCommandBar() != nullptr ? kRoleButtonMenu : kRolePushButton;
    return kRoleMenuItem;
}

long CTKPControl::GetAccessibleState() const
{
    // Every control starts as focusable, and each flag below is ORed in on its own. A control
    // counts as invisible when either it or its parent bar is hidden.
    long state = kStateFocusable;
    if (m_nSelected != 0)
        state |= kStateSelected;
    if (!IsVisible() || (m_pParent != nullptr && !m_pParent->IsVisible()))
        state |= kStateInvisible;
    if (!GetEnabled())
        state |= kStateUnavailable;
    if (GetChecked())
        state |= kStateChecked;
    if (m_nPressed != 0)
        state |= kStatePressed;
    if (GetCommandBar() != nullptr)
        state |= kStateHasPopup;
    return state;
}

namespace {
// True only for the integer child id CHILDID_SELF. Each method below that takes a child id refuses
// any other id with E_INVALIDARG.
bool IsSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}
}

// m_rcControl is in the parent bar's client coordinates and is turned into screen coordinates
// through the bar window. Without a parent or a bar window the rectangle is all zeros, so
// accLocation reports zeros and accHitTest finds no point inside.
CRect CTKPControl::GetScreenRect() const
{
    CRect rect = m_rcControl;
    if (m_pParent == nullptr || m_pParent->GetSafeHwnd() == nullptr)
        return CRect(0, 0, 0, 0);
    m_pParent->ClientToScreen(&rect);
    return rect;
}

// The out pointer is cleared before the parent check, so a caller sees null together with S_FALSE
// when there is no parent bar.
HRESULT CTKPControl::get_accParent(IDispatch** parent)
{
    if (parent == nullptr)
        return E_POINTER;
    *parent = nullptr;
    if (m_pParent == nullptr)
        return S_FALSE;
    return m_pParent->GetAccessible()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(parent));
}

// The control's own command bar is its only child and is reported as child 1. get_accChild accepts
// that id alone.
HRESULT CTKPControl::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = const_cast<CTKPControl*>(this)->GetCommandBar() != nullptr ? 1 : 0;
    return S_OK;
}

HRESULT CTKPControl::get_accChild(VARIANT child, IDispatch** dispatch)
{
    if (dispatch == nullptr)
        return E_POINTER;
    *dispatch = nullptr;
    CTKPCommandBar* popup = GetCommandBar();
    if (child.vt != VT_I4 || child.lVal != 1 || popup == nullptr)
        return E_INVALIDARG;
    return popup->GetAccessible()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch));
}

HRESULT CTKPControl::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_POINTER;
    if (!IsSelf(child))
        return E_INVALIDARG;
    CRect rect = GetScreenRect();
    *left = rect.left;
    *top = rect.top;
    *width = rect.Width();
    *height = rect.Height();
    return S_OK;
}

HRESULT CTKPControl::accHitTest(long left, long top, VARIANT* child)
{
    if (child == nullptr)
        return E_POINTER;
    // The point is in screen coordinates. A hit reports the control itself; a miss leaves the
    // variant empty and returns S_FALSE.
    if (GetScreenRect().PtInRect(CPoint(left, top))) {
        child->vt = VT_I4;
        child->lVal = CHILDID_SELF;
        return S_OK;
    }
    child->vt = VT_EMPTY;
    return S_FALSE;
}

// The flags are ignored. The parent bar is put into keyboard tracking first, and then this control
// is selected by its index with the keyboard selection kind.
HRESULT CTKPControl::accSelect(long flags, VARIANT child)
{
    (void)flags;
    if (!IsSelf(child))
        return E_INVALIDARG;
    if (m_pParent == nullptr)
        return S_FALSE;
    m_pParent->SetTrackingMode(CTKPCommandBar::kTrackingKeyboard, FALSE, TRUE);
    m_pParent->SetSelected(m_nIndex, tkpSelectedKeyboard);
    return S_OK;
}

HRESULT CTKPControl::get_accName(VARIANT child, BSTR* name)
{
    if (!IsSelf(child))
        return E_INVALIDARG;
    *name = SysAllocString(GetAccessibleName());
    return S_OK;
}

HRESULT CTKPControl::get_accDescription(VARIANT child, BSTR* description)
{
    if (!IsSelf(child))
        return E_INVALIDARG;
    *description = SysAllocString(GetDescription());
    return S_OK;
}

HRESULT CTKPControl::get_accRole(VARIANT child, VARIANT* role)
{
    if (!IsSelf(child))
        return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = GetAccessibleRole();
    return S_OK;
}

HRESULT CTKPControl::get_accState(VARIANT child, VARIANT* state)
{
    if (!IsSelf(child))
        return E_INVALIDARG;
    state->vt = VT_I4;
    state->lVal = GetAccessibleState();
    return S_OK;
}

HRESULT CTKPControl::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (!IsSelf(child))
        return E_INVALIDARG;
    *action = SysAllocString(L"Click");
    return S_OK;
}

HRESULT CTKPControl::accDoDefaultAction(VARIANT child)
{
    if (!IsSelf(child))
        return E_INVALIDARG;
    // Runs OnClick with the keyboard flag TRUE and a zero point, so no mouse position is involved.
    OnClick(TRUE, CPoint(0, 0));
    return S_OK;
}
