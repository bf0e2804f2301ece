#pragma once
// CTKPCommandBarAccessibility: the accessibility answers of a command bar, split off the bar's
// window class: role by bar type (menu bar, popup menu, toolbar), the controls as 1-based
// children, their names, states and screen locations, and hit tests. It works on the bar it is
// made for and lives for one call; the bar's IAccessible operations forward here.
#include "Framework.h"
#include <oleacc.h>

class CTKPCommandBar;

class CTKPCommandBarAccessibility {
public:
    explicit CTKPCommandBarAccessibility(CTKPCommandBar& bar) : m_bar(bar) {}
    CTKPCommandBarAccessibility(const CTKPCommandBarAccessibility&) = delete;
    CTKPCommandBarAccessibility& operator=(const CTKPCommandBarAccessibility&) = delete;

    HRESULT Parent(IDispatch** parent);
    HRESULT ChildCount(long* count);
    HRESULT Child(VARIANT child, IDispatch** dispatch);
    HRESULT Name(VARIANT child, BSTR* name);
    HRESULT Role(VARIANT child, VARIANT* role);
    HRESULT State(VARIANT child, VARIANT* state);
    HRESULT Location(long* left, long* top, long* width, long* height, VARIANT child);
    HRESULT HitTest(long left, long top, VARIANT* child);

private:
    CTKPCommandBar& m_bar;
};
