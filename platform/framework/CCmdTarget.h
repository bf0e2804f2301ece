// Base of every object that takes commands: a message map searched by OnCmdMsg, a reference count
// for objects shared by reference, and the application's wait cursor.
//
// OnCmdMsg(id, code, extra, handlerInfo) finds the first entry for (message, code, id) in this
// object's map chain. With handlerInfo it only reports the handler (a probe never runs it); command
// updates use that to enable a command exactly when a handler exists. Objects derived from it are
// used on the thread that made them; the reference count is interlocked so a release may come from
// another thread.
#pragma once

#include "CObject.h"
#include "FrameworkInterfaceMap.h"
#include "FrameworkMessageMap.h"

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget();
    ~CCmdTarget() override;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Reference count: starts at 1; the release that takes it to 0 calls OnFinalRelease, which
    // deletes the object, so objects held by reference must be made with new.
    DWORD InternalAddRef();
    DWORD InternalRelease();
    DWORD ExternalAddRef() { return InternalAddRef(); }
    DWORD ExternalRelease() { return InternalRelease(); }

    // COM: the interface of the map chain with that IID (IUnknown: the first listed), or null;
    // GetInterface adds no reference, the QueryInterface forms do.
    LPUNKNOWN GetInterface(const void* iid);
    DWORD InternalQueryInterface(const void* iid, LPVOID* ppvObj);
    DWORD ExternalQueryInterface(const void* iid, LPVOID* ppvObj) { return InternalQueryInterface(iid, ppvObj); }
    virtual void OnFinalRelease();
    LONG GetRefCount() const { return m_dwRef; }

    // Wait cursor of the application (user-interface thread only).
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // The first map entry of this object's chain that matches, or null.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;

protected:
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    static const AFX_INTERFACEMAP* PASCAL GetThisInterfaceMap();
    virtual const AFX_INTERFACEMAP* GetInterfaceMap() const;

    volatile LONG m_dwRef;
};

// The first entry of one table that matches (message, code, id); registered messages match through
// their variable. Null when the table has none.
const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode, UINT nID);
