/*
 * Gives bars and controls an IAccessible. The XAccessible object embedded in each CTKPAccessible
 * forwards every IAccessible call to the owner's virtual operations, which answer E_NOTIMPL or
 * S_FALSE until a derived class overrides them, and it takes its COM reference count from the
 * command target that GetAccessibleTarget names. NotifyWinEvent and oleacc's two calls go through
 * function pointers looked up at run time: user32 in the constructor, oleacc on first use through
 * LoadOleAcc. GetChildIdFromVariant turns the child argument of these calls into a number.
 */
#include "CTKPAccessible.h"
#include "Framework.h"

// If user32 or its export cannot be had, m_notifyWinEvent stays null and NotifyWinEvent answers
// FALSE.
CTKPAccessible::CTKPAccessible()
{
    if (m_user32.AttachOrLoad(L"user32.dll"))
        m_user32.GetProcAddress(&m_notifyWinEvent, "NotifyWinEvent");
}

// Default answers for an object that supports none of the operations; a derived class overrides
// those it supports.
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
// Focus and selection answer S_FALSE rather than E_NOTIMPL and leave the VARIANT as it was passed.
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

// The system call returns nothing, so TRUE only means the call was made.
BOOL CTKPAccessible::NotifyWinEvent(DWORD event, HWND hwnd, LONG objectId, LONG childId)
{
    if (m_notifyWinEvent == nullptr)
        return FALSE;
    m_notifyWinEvent(event, hwnd, objectId, childId);
    return TRUE;
}

// Loads oleacc once: a later call with the handle already set skips the lookups. A loaded module
// does not prove its exports are there, so callers also test each pointer.
bool CTKPAccessible::LoadOleAcc()
{
    if (m_oleacc.Handle() == nullptr && m_oleacc.AttachOrLoad(L"oleacc.dll")) {
        m_oleacc.GetProcAddress(&m_lresultFromObject, "LresultFromObject");
        m_oleacc.GetProcAddress(&m_accessibleObjectFromWindow, "AccessibleObjectFromWindow");
    }
    return m_oleacc.Handle() != nullptr;
}

// E_FAIL when oleacc or its export is missing.
HRESULT CTKPAccessible::AccessibleObjectFromWindow(HWND hwnd, DWORD objectId, REFIID iid, void** object)
{
    if (!LoadOleAcc() || m_accessibleObjectFromWindow == nullptr)
        return E_FAIL;
    return m_accessibleObjectFromWindow(hwnd, objectId, iid, object);
}

// Without oleacc or the export, the HRESULT E_FAIL comes back as the LRESULT.
LRESULT CTKPAccessible::LresultFromObject(REFIID iid, WPARAM wParam, IUnknown* object)
{
    if (!LoadOleAcc() || m_lresultFromObject == nullptr)
        return E_FAIL;
    return m_lresultFromObject(iid, wParam, object);
}

// For example, VT_I4 holding 3 gives 3, VT_EMPTY gives 0, a VT_VARIANT by reference to a VT_I2 of
// 2 gives 2, and VT_BSTR gives -1; a null VARIANT pointer also gives -1.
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

typedef CTKPAccessible::XAccessible XAcc;

STDMETHODIMP XAcc::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    // IUnknown, IDispatch and IAccessible all answer the same pointer, since the one object
    // implements all three; the reference is added before returning.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) XAcc::AddRef()
{
    // With no command target nothing is counted and 1 comes back; the object's lifetime is then
    // its owner's, as it is a member of that owner.
    CCmdTarget* target = m_owner->GetAccessibleTarget();
    return target != nullptr ? target->ExternalAddRef() : 1;
}

STDMETHODIMP_(ULONG) XAcc::Release()
{
    CCmdTarget* target = m_owner->GetAccessibleTarget();
    return target != nullptr ? target->ExternalRelease() : 1;
}

// No late binding or type information: every IDispatch method answers E_NOTIMPL.
STDMETHODIMP XAcc::GetTypeInfoCount(UINT*) { return E_NOTIMPL; }
STDMETHODIMP XAcc::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
STDMETHODIMP XAcc::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
STDMETHODIMP XAcc::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) { return E_NOTIMPL; }

// Each IAccessible call goes to the owner's virtual, so a derived class's override answers, with
// arguments and result passed through unchanged.
STDMETHODIMP XAcc::get_accParent(IDispatch** parent) { return m_owner->get_accParent(parent); }
STDMETHODIMP XAcc::get_accChildCount(long* count) { return m_owner->get_accChildCount(count); }
STDMETHODIMP XAcc::get_accChild(VARIANT child, IDispatch** dispatch) { return m_owner->get_accChild(child, dispatch); }
STDMETHODIMP XAcc::get_accName(VARIANT child, BSTR* name) { return m_owner->get_accName(child, name); }
STDMETHODIMP XAcc::get_accValue(VARIANT child, BSTR* value) { return m_owner->get_accValue(child, value); }
STDMETHODIMP XAcc::get_accDescription(VARIANT child, BSTR* description)
{
    return m_owner->get_accDescription(child, description);
}
STDMETHODIMP XAcc::get_accRole(VARIANT child, VARIANT* role) { return m_owner->get_accRole(child, role); }
STDMETHODIMP XAcc::get_accState(VARIANT child, VARIANT* state) { return m_owner->get_accState(child, state); }
STDMETHODIMP XAcc::get_accHelp(VARIANT child, BSTR* help) { return m_owner->get_accHelp(child, help); }
STDMETHODIMP XAcc::get_accHelpTopic(BSTR* helpFile, VARIANT child, long* topic)
{
    return m_owner->get_accHelpTopic(helpFile, child, topic);
}
STDMETHODIMP XAcc::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    return m_owner->get_accKeyboardShortcut(child, shortcut);
}
STDMETHODIMP XAcc::get_accFocus(VARIANT* child) { return m_owner->get_accFocus(child); }
STDMETHODIMP XAcc::get_accSelection(VARIANT* children) { return m_owner->get_accSelection(children); }
STDMETHODIMP XAcc::get_accDefaultAction(VARIANT child, BSTR* action)
{
    return m_owner->get_accDefaultAction(child, action);
}
STDMETHODIMP XAcc::accSelect(long flags, VARIANT child) { return m_owner->accSelect(flags, child); }
STDMETHODIMP XAcc::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    return m_owner->accLocation(left, top, width, height, child);
}
STDMETHODIMP XAcc::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    return m_owner->accNavigate(direction, start, end);
}
STDMETHODIMP XAcc::accHitTest(long left, long top, VARIANT* child) { return m_owner->accHitTest(left, top, child); }
STDMETHODIMP XAcc::accDoDefaultAction(VARIANT child) { return m_owner->accDoDefaultAction(child); }
STDMETHODIMP XAcc::put_accName(VARIANT child, BSTR name) { return m_owner->put_accName(child, name); }
STDMETHODIMP XAcc::put_accValue(VARIANT child, BSTR value) { return m_owner->put_accValue(child, value); }
