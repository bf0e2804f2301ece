/*
 * Creates GDI bitmaps by handing each new handle to the inherited Attach, and reads the dimension
 * stored with a bitmap.
 */
#include "CBitmap.h"
#include "CDC.h"
#include "FrameworkResources.h"

IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    // Looks for the module that holds the bitmap resource; when none has it, no load is tried and
    // the call fails.
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, MAKEINTRESOURCEW(2) /* RT_BITMAP */);
    if (hInst == nullptr)
        return FALSE;
    return Attach(::LoadBitmapW(hInst, lpszResourceName));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

CSize CBitmap::GetBitmapDimension() const
{
    // Zeroed first, so a failed query returns an empty size.
    SIZE size = {0, 0};
    ::GetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), &size);
    return size;
}
