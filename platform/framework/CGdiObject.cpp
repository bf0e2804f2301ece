#include "CGdiObject.h"
#include "CWndThreadState.h"

HGDIOBJ AFXAPI AfxGetSafeGdiHandle(const CGdiObject* pObject);

IMPLEMENT_DYNAMIC(CGdiObject, CObject)

void AfxForgetGdiHandle(CGdiObject* pObject)
{
    pObject->m_hObject = nullptr;
}

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandleMake(HGDIOBJ hObject, CGdiObject* (*make)())
{
    return AfxGetWndThreadState()->m_gdiObjects.FromHandle(hObject, [make](HGDIOBJ h) {
        CGdiObject* p = make();
        p->m_hObject = h;
        return p;
    });
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return TypedFromHandle<CGdiObject>(hObject);
}

void PASCAL CGdiObject::DeleteTempMap()
{
    AfxGetWndThreadState()->m_gdiObjects.DeleteTemp();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (hObject == nullptr)
        return FALSE;
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    return ::DeleteObject(Detach());
}

// The null test on 'this' is made in another file, where the compiler cannot assume it away.
HGDIOBJ CGdiObject::GetSafeHandle() const
{
    return AfxGetSafeGdiHandle(this);
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    // Deleting a stock object later is harmless: GDI ignores it.
    return (m_hObject = ::GetStockObject(nIndex)) != nullptr;
}
