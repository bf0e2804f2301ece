#include "CTKPAccessible.h"

CTKPAccessible::CTKPAccessible()
{
    if (m_user32.AttachOrLoad(L"user32.dll"))
        m_user32.GetProcAddress(&m_notifyWinEvent, "NotifyWinEvent");
}

HRESULT CTKPAccessible::get_accParent(IDispatch**) { return E_NOTIMPL; }
HRESULT CTKPAccessible::get_accChildCount(long*) { return E_NOTIMPL; }
HRESULT CTKPAccessible::get_accChild(VARIANT, IDispatch**) { return E_NOTIMPL; }
HRESULT CTKPAccessible::get_accName(VARIANT, BSTR*) { return E_NOTIMPL; }
HRESULT CTKPAccessible::get_accValue(VARIANT, BSTR*) { return E_NOTIMPL; }
HRESULT CTKPAccessible::get_accDescription(VARIANT, BSTR*) { return E_NOTIMPL; }
HRESULT CTKPAccessible::get_accRole(VARIANT, VARIANT*) { return E_NOTIMPL; }
HRESULT CTKPAccessible::get_accState(VARIANT, VARIANT*) { return E_NOTIMPL; }
HRESULT CTKPAccessible::get_accHelp(VARIANT, BSTR*) { return E_NOTIMPL; }
HRESULT CTKPAccessible::get_accHelpTopic(BSTR*, VARIANT, long*) { return E_NOTIMPL; }
HRESULT CTKPAccessible::get_accKeyboardShortcut(VARIANT, BSTR*) { return E_NOTIMPL; }
HRESULT CTKPAccessible::get_accFocus(VARIANT*) { return S_FALSE; }
HRESULT CTKPAccessible::get_accSelection(VARIANT*) { return S_FALSE; }
HRESULT CTKPAccessible::get_accDefaultAction(VARIANT, BSTR*) { return E_NOTIMPL; }
HRESULT CTKPAccessible::accSelect(long, VARIANT) { return E_NOTIMPL; }
HRESULT CTKPAccessible::accLocation(long*, long*, long*, long*, VARIANT) { return E_NOTIMPL; }
HRESULT CTKPAccessible::accNavigate(long, VARIANT, VARIANT*) { return E_NOTIMPL; }
HRESULT CTKPAccessible::accHitTest(long, long, VARIANT*) { return E_NOTIMPL; }
HRESULT CTKPAccessible::accDoDefaultAction(VARIANT) { return E_NOTIMPL; }
HRESULT CTKPAccessible::put_accName(VARIANT, BSTR) { return E_NOTIMPL; }
HRESULT CTKPAccessible::put_accValue(VARIANT, BSTR) { return E_NOTIMPL; }

BOOL CTKPAccessible::NotifyWinEvent(DWORD event, HWND hwnd, LONG objectId, LONG childId)
{
    if (m_notifyWinEvent == nullptr)
        return FALSE;
    m_notifyWinEvent(event, hwnd, objectId, childId);
    return TRUE;
}

bool CTKPAccessible::LoadOleAcc()
{
    if (m_oleacc.Handle() == nullptr && m_oleacc.AttachOrLoad(L"oleacc.dll")) {
        m_oleacc.GetProcAddress(&m_lresultFromObject, "LresultFromObject");
        m_oleacc.GetProcAddress(&m_accessibleObjectFromWindow, "AccessibleObjectFromWindow");
    }
    return m_oleacc.Handle() != nullptr;
}

HRESULT CTKPAccessible::AccessibleObjectFromWindow(HWND hwnd, DWORD objectId, REFIID iid, void** object)
{
    if (!LoadOleAcc() || m_accessibleObjectFromWindow == nullptr)
        return E_FAIL;
    return m_accessibleObjectFromWindow(hwnd, objectId, iid, object);
}

LRESULT CTKPAccessible::LresultFromObject(REFIID iid, WPARAM wParam, IUnknown* object)
{
    if (!LoadOleAcc() || m_lresultFromObject == nullptr)
        return E_FAIL;
    return m_lresultFromObject(iid, wParam, object);
}

long GetChildIdFromVariant(const VARIANT* variant)
{
    if (variant == nullptr)
        return -1;
    switch (V_VT(variant)) {
    case VT_EMPTY:
        return 0;
    case VT_I2:
        return V_I2(variant);
    case VT_I4:
        return V_I4(variant);
    case VT_I2 | VT_BYREF:
        return V_I2REF(variant) ? *V_I2REF(variant) : -1;
    case VT_I4 | VT_BYREF:
        return V_I4REF(variant) ? *V_I4REF(variant) : -1;
    case VT_VARIANT | VT_BYREF:
        return V_VARIANTREF(variant) ? GetChildIdFromVariant(V_VARIANTREF(variant)) : -1;
    default:
        return -1;
    }
}
