// Accessibility of the ribbon's tab control: the control is a page-tab list whose children are
// the tabs (child id = tab index + 1).
#include "CTKPRibbonBar.h"
#include "CTKPRibbonControlTab.h"
#include "CTKPRibbonTab.h"
#include "CTKPPaintManager.h"

namespace {
const wchar_t kSwitchAction[] = L"Switch";

// A child must be a VT_I4 id or VT_EMPTY, which stands for the control itself; the callers that
// check this return E_INVALIDARG for any other type.
bool IsChildId(const VARIANT& child)
{
    return child.vt == VT_I4 || child.vt == VT_EMPTY;
}
}  // namespace

CTKPRibbonTab* CTKPRibbonControlTab::ChildTab(const VARIANT& child) const
{
    // Child 0 or VT_EMPTY is the control; child 3 names tab index 2, and ids past the last tab
    // give null through GetTab, so the caller falls back to the base control.
    if (child.vt != VT_I4 || child.lVal == CHILDID_SELF)
        return nullptr;
    return GetTab(child.lVal - 1);
}

HRESULT CTKPRibbonControlTab::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = GetTabCount();
    return S_OK;
}

HRESULT CTKPRibbonControlTab::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr || !IsChildId(child))
        return E_INVALIDARG;
    CTKPRibbonTab* tab = ChildTab(child);
    if (tab == nullptr)
        return CTKPControlPopup::get_accName(child, name);
    *name = ::SysAllocString(CTKPPaintManager::StripMnemonics(tab->GetCaption()));
    return S_OK;
}

HRESULT CTKPRibbonControlTab::get_accRole(VARIANT child, VARIANT* role)
{
    if (role == nullptr || !IsChildId(child))
        return E_INVALIDARG;
    role->vt = VT_I4;
    // Any id that names no tab, out-of-range ones included, gets the page-tab-list role.
    role->lVal = ChildTab(child) != nullptr ? kRolePageTab : kRolePageTabList;
    return S_OK;
}

long CTKPRibbonControlTab::GetChildState(long child) const
{
    if (child == CHILDID_SELF) {
        // The control reports invisible when either it or the ribbon is hidden.
        const BOOL hidden = !IsVisible() || (m_pRibbon != nullptr && !m_pRibbon->IsVisible());
        return kStateFocusable | (hidden ? kStateInvisible : 0);
    }
    CTKPRibbonTab* tab = GetTab(child - 1);
    if (tab == nullptr)
        return 0;
    // A tab is always selectable and focusable; the selected one adds the selected-focused bits
    // and a hidden one the invisible bit, while an out-of-range id gives 0.
    long state = kStateSelectableFocusable;
    if (tab == GetSelectedTab())
        state |= kStateSelectedFocused;
    if (!tab->IsVisible())
        state |= kStateInvisible;
    return state;
}

HRESULT CTKPRibbonControlTab::get_accState(VARIANT child, VARIANT* state)
{
    if (state == nullptr || !IsChildId(child))
        return E_INVALIDARG;
    state->vt = VT_I4;
    // VT_EMPTY is answered as the control itself.
    state->lVal = GetChildState(child.vt == VT_I4 ? child.lVal : CHILDID_SELF);
    return S_OK;
}

HRESULT CTKPRibbonControlTab::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (action == nullptr || !IsChildId(child))
        return E_INVALIDARG;
    if (ChildTab(child) == nullptr)
        return CTKPControlPopup::get_accDefaultAction(child, action);
    *action = ::SysAllocString(kSwitchAction);
    return S_OK;
}

HRESULT CTKPRibbonControlTab::accDoDefaultAction(VARIANT child)
{
    CTKPRibbonTab* tab = ChildTab(child);
    if (tab == nullptr)
        return CTKPControlPopup::accDoDefaultAction(child);
    // Selection goes through SelectTab so the ribbon can veto it; S_OK is returned either way.
    SelectTab(tab);
    return S_OK;
}

HRESULT CTKPRibbonControlTab::accSelect(long flags, VARIANT child)
{
    CTKPRibbonTab* tab = ChildTab(child);
    if (tab == nullptr)
        return CTKPControlPopup::accSelect(flags, child);
    // The selection flags are not read for a tab; it is selected just as by the default action.
    SelectTab(tab);
    return S_OK;
}

HRESULT CTKPRibbonControlTab::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    CTKPRibbonTab* tab = ChildTab(child);
    if (tab == nullptr)
        return CTKPControlPopup::accLocation(left, top, width, height, child);
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_POINTER;
    // Tab rectangles are in ribbon client coordinates and become screen coordinates only when the
    // ribbon has a window.
    CRect rect = tab->GetRect();
    if (m_pRibbon->GetSafeHwnd() != nullptr)
        m_pRibbon->ClientToScreen(&rect);
    *left = rect.left;
    *top = rect.top;
    *width = rect.Width();
    *height = rect.Height();
    return S_OK;
}

HRESULT CTKPRibbonControlTab::accHitTest(long left, long top, VARIANT* child)
{
    if (child == nullptr)
        return E_POINTER;
    CPoint point(left, top);
    // The screen point is turned into ribbon client coordinates for the tab hit test; a point off
    // every tab goes to the base control with the original screen values.
    if (m_pRibbon->GetSafeHwnd() != nullptr)
        m_pRibbon->ScreenToClient(&point);
    if (CTKPRibbonTab* tab = HitTestTab(point)) {
        child->vt = VT_I4;
        child->lVal = tab->GetIndex() + 1;
        return S_OK;
    }
    return CTKPControlPopup::accHitTest(left, top, child);
}
