/*
 * Bridges OLE drag and drop to virtual handlers on the window's thread. Register checks the window
 * and the thread's apartment, then hands the embedded XDropTarget to RegisterDragDrop; Revoke
 * undoes this and clears m_dataObject. During a drag, DragEnter and DragOver ask OnDragScroll
 * first and fall back to OnDragEnter or OnDragOver. They clip the answer with FilterEffect and
 * keep it in m_dropEffect, which Drop then uses as its default effect. DragLeave and Drop release
 * m_dataObject, and each of the four drag calls answers S_OK and traces any exception instead of
 * letting it out.
 */
#include "COleDropTarget.h"
#include "CFrameworkTrace.h"

#include "CException.h"
#include "CWnd.h"

IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

namespace {
// The effect the target chose, limited to what the source allows; scrolling passes through.
DROPEFFECT FilterEffect(DROPEFFECT chosen, DROPEFFECT allowed)
{
    // Example: chosen = COPY | SCROLL and allowed = COPY | MOVE. The SCROLL bit is set aside, COPY
    // & allowed equals COPY, so COPY | SCROLL comes back.
    const DROPEFFECT scroll = chosen & DROPEFFECT_SCROLL;
    chosen &= ~DROPEFFECT_SCROLL;
    // Any bit the source does not allow refuses the whole choice. Chosen MOVE (2) against allowed
    // COPY (1) gives 2 & 1 = 0, not 2, so only NONE plus the scroll bit is left.
    if ((chosen & allowed) == chosen)
        return chosen | scroll;
    return DROPEFFECT_NONE | scroll;
}
} // namespace

// The embedded interface gets this object as its owner so each OLE call can reach the virtual
// handlers.
COleDropTarget::COleDropTarget() : m_xDropTarget(this)
{
}

COleDropTarget::~COleDropTarget()
{
    // Revoking here stops OLE from calling into the embedded interface once the object is gone.
    Revoke();
}

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    // Refuses a null window, a window with no handle, or an object that is already registered; one
    // object serves one window at a time.
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr || m_hWnd != nullptr)
        return FALSE;
    // Drag and drop needs a single-threaded apartment with OLE; a thread in the multithreaded
    // apartment is refused here already (not every OLE implementation refuses it itself).
    APTTYPE aptType = APTTYPE_MTA;
    APTTYPEQUALIFIER aptQualifier = APTTYPEQUALIFIER_NONE;
    // Failing to read the apartment type counts as a refusal too.
    if (FAILED(::CoGetApartmentType(&aptType, &aptQualifier)) || (aptType != APTTYPE_STA && aptType != APTTYPE_MAINSTA))
        return FALSE;
    if (FAILED(::RegisterDragDrop(pWnd->GetSafeHwnd(), &m_xDropTarget)))
        return FALSE;
    // m_hWnd is set only after OLE accepted the registration, so IsRegistered and Revoke see only
    // successful registrations.
    m_hWnd = pWnd->GetSafeHwnd();
    return TRUE;
}

void COleDropTarget::Revoke()
{
    // On an unregistered object this does nothing, so an explicit Revoke followed by the
    // destructor's call is harmless.
    if (m_hWnd == nullptr)
        return;
    ::RevokeDragDrop(m_hWnd);
    m_hWnd = nullptr;
    m_dataObject.Release();
}

// The default handlers accept nothing; a derived class overrides the ones it needs.
DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}

DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint)
{
    // -1 tells Drop that OnDropEx was not overridden, so Drop falls back to OnDrop.
    return static_cast<DROPEFFECT>(-1);
}

void COleDropTarget::OnDragLeave(CWnd*)
{
}

DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

CPoint COleDropTarget::ClientPoint(POINTL pt) const
{
    // OLE passes screen coordinates; the handlers receive client coordinates of the registered
    // window.
    POINT point = {pt.x, pt.y};
    ::ScreenToClient(m_hWnd, &point);
    return CPoint(point.x, point.y);
}

STDMETHODIMP COleDropTarget::XDropTarget::QueryInterface(REFIID riid, void** ppv)
{
    // Only IUnknown and IDropTarget are answered, and both are this same embedded object.
    if (riid == IID_IUnknown || riid == IID_IDropTarget)
    {
        *ppv = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) COleDropTarget::XDropTarget::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_nRef));
}

STDMETHODIMP_(ULONG) COleDropTarget::XDropTarget::Release()
{
    // The count is kept but nothing is ever freed here, because the interface lives inside its
    // COleDropTarget.
    return static_cast<ULONG>(::InterlockedDecrement(&m_nRef));
}

// OLE calls arrive on the window's thread from inside the drag loop: nothing may escape them.
STDMETHODIMP COleDropTarget::XDropTarget::DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect)
{
    COleDropTarget* p = m_pOwner;
    // The allowed effects are read before *pdwEffect is reset to NONE, so an exception below
    // leaves the answer NONE.
    const DROPEFFECT allowed = *pdwEffect;
    *pdwEffect = DROPEFFECT_NONE;
    try
    {
        CWnd* pWnd = CWnd::FromHandle(p->m_hWnd);
        // The data object is wrapped here and reused by each following DragOver until DragLeave or
        // Drop releases it.
        p->m_dataObject.Attach(pDataObj, FALSE);
        const CPoint point = p->ClientPoint(pt);
        // OnDragEnter is asked only when OnDragScroll did not set the SCROLL bit.
        DROPEFFECT effect = p->OnDragScroll(pWnd, grfKeyState, point);
        if (!(effect & DROPEFFECT_SCROLL))
            effect = p->OnDragEnter(pWnd, &p->m_dataObject, grfKeyState, point);
        // The filtered effect is remembered for Drop.
        p->m_dropEffect = FilterEffect(effect, allowed);
        *pdwEffect = p->m_dropEffect;
    }
    catch (...)
    {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
    return S_OK;
}

STDMETHODIMP COleDropTarget::XDropTarget::DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect)
{
    COleDropTarget* p = m_pOwner;
    const DROPEFFECT allowed = *pdwEffect;
    *pdwEffect = DROPEFFECT_NONE;
    try
    {
        CWnd* pWnd = CWnd::FromHandle(p->m_hWnd);
        const CPoint point = p->ClientPoint(pt);
        // Same order as in DragEnter, using the data object wrapped there.
        DROPEFFECT effect = p->OnDragScroll(pWnd, grfKeyState, point);
        if (!(effect & DROPEFFECT_SCROLL))
            effect = p->OnDragOver(pWnd, &p->m_dataObject, grfKeyState, point);
        p->m_dropEffect = FilterEffect(effect, allowed);
        *pdwEffect = p->m_dropEffect;
    }
    catch (...)
    {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
    return S_OK;
}

STDMETHODIMP COleDropTarget::XDropTarget::DragLeave()
{
    COleDropTarget* p = m_pOwner;
    try
    {
        p->OnDragLeave(CWnd::FromHandle(p->m_hWnd));
    }
    catch (...)
    {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
    // Released outside the try, so the wrapper is cleared even when OnDragLeave throws.
    p->m_dataObject.Release();
    return S_OK;
}

STDMETHODIMP COleDropTarget::XDropTarget::Drop(IDataObject* pDataObj, DWORD, POINTL pt, DWORD* pdwEffect)
{
    COleDropTarget* p = m_pOwner;
    const DROPEFFECT allowed = *pdwEffect;
    *pdwEffect = DROPEFFECT_NONE;
    try
    {
        CWnd* pWnd = CWnd::FromHandle(p->m_hWnd);
        // OLE hands the data object to Drop directly, so it is attached again here.
        p->m_dataObject.Attach(pDataObj, FALSE);
        const CPoint point = p->ClientPoint(pt);
        // The default is the effect from the last DragEnter or DragOver, with the scroll bit
        // removed.
        const DROPEFFECT dropDefault = p->m_dropEffect & ~DROPEFFECT_SCROLL;
        DROPEFFECT effect = p->OnDropEx(pWnd, &p->m_dataObject, dropDefault, allowed, point);
        // Example: a class that overrides only OnDrop gets -1 from OnDropEx. OnDrop returning TRUE
        // then yields dropDefault, and FALSE yields NONE.
        if (effect == static_cast<DROPEFFECT>(-1))
            effect = p->OnDrop(pWnd, &p->m_dataObject, dropDefault, point) ? dropDefault : DROPEFFECT_NONE;
        *pdwEffect = FilterEffect(effect, allowed);
    }
    catch (...)
    {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
    // This cleanup runs after the try, so the next drag starts with no data object and no
    // remembered effect.
    p->m_dataObject.Release();
    p->m_dropEffect = DROPEFFECT_NONE;
    return S_OK;
}
