/*
 * Answers the standard accessibility queries for a command bar. The bar itself is CHILDID_SELF,
 * and each control is a child whose id is its control index plus one, so every per-child method
 * subtracts one before GetControlAt. Parent, Child and HitTest hand back other objects or ids.
 * Name, Role, State and Location describe either the bar or one control. Every method returns
 * E_POINTER for a null out pointer, and all per-child methods except Role return E_INVALIDARG for
 * an id that names no control.
 */
#include "CTKPCommandBarAccessibility.h"
#include "CTKPCommandBar.h"
#include "CTKPControl.h"
#include "CTKPControls.h"

using Bar = CTKPCommandBar;

namespace {
const long kRoleMenuBar = 2;
const long kRolePopupMenu = 11;
const long kRoleMenuItem = 12;
const long kRoleToolBar = 22;
const long kStateInvisible = 0x8000;
} // namespace

HRESULT CTKPCommandBarAccessibility::Parent(IDispatch** parent)
{
    if (!parent)
        return E_POINTER;
    *parent = nullptr;
    // A bar nested in another bar reports that bar's accessible object as its parent. A top-level
    // bar reports the standard object of its own window, or S_FALSE when it has no window.
    CTKPCommandBar* bar = m_bar.GetParentCommandBar();
    if (bar)
        return bar->GetAccessible()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(parent));
    void** out = reinterpret_cast<void**>(parent);
    return m_bar.m_hWnd ? m_bar.AccessibleObjectFromWindow(m_bar.m_hWnd, OBJID_WINDOW, IID_IDispatch, out)
                  : S_FALSE;
}

HRESULT CTKPCommandBarAccessibility::ChildCount(long* count)
{
    if (!count)
        return E_POINTER;
    *count = m_bar.GetControlCount();
    return S_OK;
}

HRESULT CTKPCommandBarAccessibility::Child(VARIANT child, IDispatch** dispatch)
{
    if (!dispatch)
        return E_POINTER;
    *dispatch = nullptr;
    // Child id 3 selects the control at index 2.
    CTKPControl* control = m_bar.GetControlAt(GetChildIdFromVariant(&child) - 1);
    if (!control)
        return E_INVALIDARG;
    return control->GetAccessible()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch));
}

HRESULT CTKPCommandBarAccessibility::Name(VARIANT child, BSTR* name)
{
    if (!name)
        return E_POINTER;
    const long id = GetChildIdFromVariant(&child);
    CTKPControl* control = m_bar.GetControlAt(id - 1);
    // The control lookup also runs for CHILDID_SELF, but its result is only used for a real child;
    // the bar's own name is its title.
    if (id != CHILDID_SELF && !control)
        return E_INVALIDARG;
    *name = SysAllocString(id == CHILDID_SELF ? static_cast<LPCWSTR>(m_bar.m_strTitle)
                                              : static_cast<LPCWSTR>(control->GetAccessibleName()));
    return S_OK;
}

HRESULT CTKPCommandBarAccessibility::Role(VARIANT child, VARIANT* role)
{
    if (!role)
        return E_POINTER;
    const long id = GetChildIdFromVariant(&child);
    role->vt = VT_I4;
    // Every child reports the menu-item role whatever the bar type. Only the bar itself varies:
    // menu bar, popup menu, or toolbar for any other type.
    if (id != CHILDID_SELF)
        role->lVal = kRoleMenuItem;
    else
        role->lVal = m_bar.m_barType == Bar::kTypeMenuBar ? kRoleMenuBar
                     : m_bar.m_barType == Bar::kTypePopup ? kRolePopupMenu
                                                          : kRoleToolBar;
    return S_OK;
}

HRESULT CTKPCommandBarAccessibility::State(VARIANT child, VARIANT* state)
{
    if (!state)
        return E_POINTER;
    const long kChildStates = 0x300000;
    const long kSelectedStates = 0x86;
    const long id = GetChildIdFromVariant(&child);
    state->vt = VT_I4;
    // The bar counts as invisible when it has no window or its window is hidden; a visible bar
    // reports no state bits.
    if (id == CHILDID_SELF) {
        state->lVal = (m_bar.m_hWnd && ::IsWindowVisible(m_bar.m_hWnd)) ? 0 : kStateInvisible;
        return S_OK;
    }
    if (!m_bar.GetControlAt(id - 1))
        return E_INVALIDARG;
    // Each existing child always carries kChildStates. The selected control, compared by its
    // 0-based index, also gets kSelectedStates.
    state->lVal = kChildStates | (id - 1 == m_bar.m_nSelected ? kSelectedStates : 0);
    return S_OK;
}

HRESULT CTKPCommandBarAccessibility::Location(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (!left || !top || !width || !height)
        return E_POINTER;
    const long id = GetChildIdFromVariant(&child);
    CRect rect;
    // The bar's rectangle comes from its window in screen coordinates. A control's rectangle is in
    // client coordinates and is converted, so both cases report screen positions.
    if (id == CHILDID_SELF) {
        ::GetWindowRect(m_bar.m_hWnd, &rect);
    } else {
        CTKPControl* control = m_bar.GetControlAt(id - 1);
        if (!control)
            return E_INVALIDARG;
        rect = control->GetRect();
        m_bar.ClientToScreen(&rect);
    }
    *left = rect.left;
    *top = rect.top;
    *width = rect.Width();
    *height = rect.Height();
    return S_OK;
}

HRESULT CTKPCommandBarAccessibility::HitTest(long left, long top, VARIANT* child)
{
    if (!child)
        return E_POINTER;
    CPoint point(left, top);
    // Callers pass screen coordinates, which the bar's hit test needs as client coordinates. A
    // miss answers CHILDID_SELF, and a hit on the control at index 4 answers 5.
    m_bar.ScreenToClient(&point);
    CTKPControl* control = m_bar.HitTestControl(point);
    child->vt = VT_I4;
    child->lVal = control ? control->GetIndex() + 1 : CHILDID_SELF;
    return S_OK;
}

