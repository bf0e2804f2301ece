/*
 * Implements the command-target base. Message-map and interface-map lookups search each map and
 * then its base map. Commands and update requests go to the first matching handler. An interlocked
 * reference count deletes the object at zero. Wait-cursor requests are passed on to the
 * application. The base class's own maps hold only an end entry, so every chain stops here.
 */
#include "CCmdTarget.h"
#include "CWinApp.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::CCmdTarget() : m_dwRef(1)
{
}

CCmdTarget::~CCmdTarget() = default;

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    // Only the terminating entry, with a null pfn, and no base map, so message searches end at
    // this class.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP messageMap = {nullptr, &entries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_INTERFACEMAP* PASCAL CCmdTarget::GetThisInterfaceMap()
{
    // Only the terminating entry, with a null piid, so interface searches end at this class.
    static const AFX_INTERFACEMAP_ENTRY entries[] = {{nullptr, nullptr}};
    static const AFX_INTERFACEMAP interfaceMap = {nullptr, &entries[0]};
    return &interfaceMap;
}

const AFX_INTERFACEMAP* CCmdTarget::GetInterfaceMap() const
{
    return GetThisInterfaceMap();
}

LPUNKNOWN CCmdTarget::GetInterface(const void* iid)
{
    const IID& rIID = *static_cast<const IID*>(iid);
    // For IUnknown, the first entry of the most derived map that has one is returned, whatever its
    // IID.
    const bool bUnknown = ::IsEqualIID(rIID, IID_IUnknown) != FALSE;
    for (const AFX_INTERFACEMAP* pMap = GetInterfaceMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr)
    {
        for (const AFX_INTERFACEMAP_ENTRY* pEntry = pMap->pEntry; pEntry->piid != nullptr; ++pEntry)
        {
            if (bUnknown || ::IsEqualIID(rIID, *pEntry->piid))
                return pEntry->pfnGet(this);
        }
    }
    return nullptr;
}

DWORD CCmdTarget::InternalQueryInterface(const void* iid, LPVOID* ppvObj)
{
    LPUNKNOWN pUnknown = GetInterface(iid);
    *ppvObj = pUnknown;
    // *ppvObj is written even on failure, so a caller that gets E_NOINTERFACE also gets null.
    if (pUnknown == nullptr)
        return static_cast<DWORD>(E_NOINTERFACE);
    // A found interface gets one reference for the caller.
    InternalAddRef();
    return static_cast<DWORD>(S_OK);
}

const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode, UINT nID)
{
    for (; lpEntry->pfn != nullptr; ++lpEntry)
    {
        if (lpEntry->pRegMsg != nullptr)
        {
            // Registered messages lie at 0xC000 and above. An entry for one matches on the stored
            // message value alone, ignoring code and id.
            if (nMsg >= 0xC000 && *lpEntry->pRegMsg == nMsg)
                return lpEntry;
            continue;
        }
        // Ids match within the entry's inclusive range; for example, an entry for 100 to 105 takes
        // id 103.
        if (lpEntry->nMessage == nMsg && lpEntry->nCode == nCode && nID >= lpEntry->nID && nID <= lpEntry->nLastID)
            return lpEntry;
    }
    return nullptr;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const
{
    // The most derived map is searched first, so a derived entry hides a base entry for the same
    // message, code and id.
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr)
    {
        if (const AFX_MSGMAP_ENTRY* lpEntry = AfxFindMessageEntry(pMap->lpEntries, nMessage, nCode, nID))
            return lpEntry;
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT nMsg = 0;
    UINT nLowCode = 0xFFFF;
    // An update request keeps low code 0xFFFF and, through the next step, message WM_COMMAND. Any
    // other code carries a message in its high word, where 0 means WM_COMMAND, and a notification
    // code in its low word.
    if (nCode != CN_UPDATE_COMMAND_UI)
    {
        nMsg = HIWORD(static_cast<UINT>(nCode));
        nLowCode = LOWORD(static_cast<UINT>(nCode));
    }
    if (nMsg == 0)
        nMsg = WM_COMMAND;

    const AFX_MSGMAP_ENTRY* lpEntry = FindMessageEntry(nMsg, nLowCode, nID);
    if (lpEntry == nullptr)
        return FALSE;
    if (pHandlerInfo != nullptr)
    {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pEntry = lpEntry;
        return TRUE;
    }
    // Passes the message, id and pExtra to the handler; for update requests pExtra is the CCmdUI
    // from DoUpdate.
    AFX_DISPATCH call = {nMsg, 0, 0, nID, pExtra, 0};
    return lpEntry->pfn(this, call);
}

DWORD CCmdTarget::InternalAddRef()
{
    return static_cast<DWORD>(InterlockedIncrement(&m_dwRef));
}

DWORD CCmdTarget::InternalRelease()
{
    // Only the release that reaches exactly 0 calls OnFinalRelease, after which the object must
    // not be touched.
    const LONG nRef = InterlockedDecrement(&m_dwRef);
    if (nRef == 0)
        OnFinalRelease();
    // Returns the local copy, because m_dwRef may belong to a deleted object by now.
    return static_cast<DWORD>(nRef);
}

void CCmdTarget::OnFinalRelease()
{
    // Deletes the object, so it must have come from new; derived classes can override this.
    delete this;
}

void CCmdTarget::BeginWaitCursor()
{
    // Each of these three calls does nothing without an application object. They pass 1 to begin,
    // -1 to end and 0 to restore.
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(0);
}
