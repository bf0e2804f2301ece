#pragma once
#include <windows.h>
#include <oleacc.h>
#include "CTKPModuleHandle.h"

class CCmdTarget;

// CTKPAccessible: the accessibility mix-in of bars, controls and task-panel items. Its virtual
// IAccessible operations answer E_NOTIMPL (S_FALSE for focus and selection) until a derived class
// answers them; GetAccessibleTarget names the command target whose COM reference count serves the
// object. The system calls (NotifyWinEvent in user32, oleacc's LresultFromObject and
// AccessibleObjectFromWindow) are looked up at run time, so systems without them still run.
// Used on the user-interface thread of the owning window.
class CTKPAccessible {
public:
    CTKPAccessible();
    virtual ~CTKPAccessible() = default;
    CTKPAccessible(const CTKPAccessible&) = delete;
    CTKPAccessible& operator=(const CTKPAccessible&) = delete;

    virtual HRESULT get_accParent(IDispatch** parent);
    virtual HRESULT get_accChildCount(long* count);
    virtual HRESULT get_accChild(VARIANT child, IDispatch** dispatch);
    virtual HRESULT get_accName(VARIANT child, BSTR* name);
    virtual HRESULT get_accValue(VARIANT child, BSTR* value);
    virtual HRESULT get_accDescription(VARIANT child, BSTR* description);
    virtual HRESULT get_accRole(VARIANT child, VARIANT* role);
    virtual HRESULT get_accState(VARIANT child, VARIANT* state);
    virtual HRESULT get_accHelp(VARIANT child, BSTR* help);
    virtual HRESULT get_accHelpTopic(BSTR* helpFile, VARIANT child, long* topic);
    virtual HRESULT get_accKeyboardShortcut(VARIANT child, BSTR* shortcut);
    virtual HRESULT get_accFocus(VARIANT* child);
    virtual HRESULT get_accSelection(VARIANT* children);
    virtual HRESULT get_accDefaultAction(VARIANT child, BSTR* action);
    virtual HRESULT accSelect(long flags, VARIANT child);
    virtual HRESULT accLocation(long* left, long* top, long* width, long* height, VARIANT child);
    virtual HRESULT accNavigate(long direction, VARIANT start, VARIANT* end);
    virtual HRESULT accHitTest(long left, long top, VARIANT* child);
    virtual HRESULT accDoDefaultAction(VARIANT child);
    virtual HRESULT put_accName(VARIANT child, BSTR name);
    virtual HRESULT put_accValue(VARIANT child, BSTR value);
    // The command target behind the COM object; none in the mix-in itself.
    virtual CCmdTarget* GetAccessibleTarget() { return nullptr; }

    // The COM face of the mix-in: reference counting goes to the command target (none: the
    // object lives as long as its owner), IAccessible calls go to the virtual operations above.
    class XAccessible : public IAccessible {
    public:
        explicit XAccessible(CTKPAccessible* owner) : m_owner(owner) {}
        STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;
        STDMETHODIMP GetTypeInfoCount(UINT* count) override;
        STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
        STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
        STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                            EXCEPINFO* exception, UINT* argError) override;
        STDMETHODIMP get_accParent(IDispatch** parent) override;
        STDMETHODIMP get_accChildCount(long* count) override;
        STDMETHODIMP get_accChild(VARIANT child, IDispatch** dispatch) override;
        STDMETHODIMP get_accName(VARIANT child, BSTR* name) override;
        STDMETHODIMP get_accValue(VARIANT child, BSTR* value) override;
        STDMETHODIMP get_accDescription(VARIANT child, BSTR* description) override;
        STDMETHODIMP get_accRole(VARIANT child, VARIANT* role) override;
        STDMETHODIMP get_accState(VARIANT child, VARIANT* state) override;
        STDMETHODIMP get_accHelp(VARIANT child, BSTR* help) override;
        STDMETHODIMP get_accHelpTopic(BSTR* helpFile, VARIANT child, long* topic) override;
        STDMETHODIMP get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
        STDMETHODIMP get_accFocus(VARIANT* child) override;
        STDMETHODIMP get_accSelection(VARIANT* children) override;
        STDMETHODIMP get_accDefaultAction(VARIANT child, BSTR* action) override;
        STDMETHODIMP accSelect(long flags, VARIANT child) override;
        STDMETHODIMP accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
        STDMETHODIMP accNavigate(long direction, VARIANT start, VARIANT* end) override;
        STDMETHODIMP accHitTest(long left, long top, VARIANT* child) override;
        STDMETHODIMP accDoDefaultAction(VARIANT child) override;
        STDMETHODIMP put_accName(VARIANT child, BSTR name) override;
        STDMETHODIMP put_accValue(VARIANT child, BSTR value) override;

    private:
        CTKPAccessible* m_owner;
    };

    IAccessible* GetAccessible() { return &m_xAccessible; }

    // Raises an accessibility event when the system has the call; 0 otherwise.
    BOOL NotifyWinEvent(DWORD event, HWND hwnd, LONG objectId, LONG childId);
    HRESULT AccessibleObjectFromWindow(HWND hwnd, DWORD objectId, REFIID iid, void** object);
    LRESULT LresultFromObject(REFIID iid, WPARAM wParam, IUnknown* object);

private:
    bool LoadOleAcc();

    typedef void(WINAPI* NotifyWinEventFn)(DWORD, HWND, LONG, LONG);
    typedef LRESULT(WINAPI* LresultFromObjectFn)(REFIID, WPARAM, LPUNKNOWN);
    typedef HRESULT(WINAPI* AccessibleObjectFromWindowFn)(HWND, DWORD, REFIID, void**);

    NotifyWinEventFn m_notifyWinEvent = nullptr;
    LresultFromObjectFn m_lresultFromObject = nullptr;
    AccessibleObjectFromWindowFn m_accessibleObjectFromWindow = nullptr;
    CTKPModuleHandle m_user32;
    CTKPModuleHandle m_oleacc;
    XAccessible m_xAccessible{this};
};

// The child id a VARIANT names: VT_EMPTY 0, VT_I2 and VT_I4 (also by reference) their value,
// a VARIANT by reference is followed; anything else, and a null reference, -1.
long GetChildIdFromVariant(const VARIANT* variant);
