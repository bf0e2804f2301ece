/*
 * Ties a CImageList to one image list handle: Create and Attach store a handle, Detach and
 * DeleteImageList give it up, and the destructor destroys whatever is still held. FromHandle
 * instead hands out a temporary wrapper from the calling thread's image-list map, which clears the
 * wrapper's handle through AfxForgetImageListHandle before deleting it, so the list itself
 * survives.
 */
#include "CImageList.h"
#include "CBitmap.h"
#include "CDC.h"
#include "CWndThreadState.h"
#include "FrameworkResources.h"

IMPLEMENT_DYNCREATE(CImageList, CObject)

void AfxForgetImageListHandle(CImageList* pImageList)
{
    // Called by the thread's map before it deletes a temporary wrapper, so that wrapper's
    // destructor finds no handle to destroy.
    pImageList->m_hImageList = nullptr;
}

CImageList::~CImageList()
{
    DeleteImageList();
}

CImageList* PASCAL CImageList::FromHandle(HIMAGELIST hImageList)
{
    return AfxGetWndThreadState()->m_imageLists.FromHandle(hImageList, [](HIMAGELIST h) {
        CImageList* pList = new CImageList;
        pList->m_hImageList = h;
        return pList;
    });
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    // A failed ImageList_Create or ImageList_LoadImageW passes null here, so Create reports FALSE
    // and the member is left as it was.
    if (hImageList == nullptr)
        return FALSE;
    m_hImageList = hImageList;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST hImageList = m_hImageList;
    m_hImageList = nullptr;
    return hImageList;
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Create(MAKEINTRESOURCEW(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    // Looks the bitmap up as resource type 2 among the loaded resource modules; when no module
    // holds it, nothing is loaded.
    HINSTANCE hInst = AfxFindResourceHandle(lpszBitmapID, MAKEINTRESOURCEW(2) /* RT_BITMAP */);
    if (hInst == nullptr)
        return FALSE;
    return Attach(ImageList_LoadImageW(hInst, lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP, LR_CREATEDIBSECTION));
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    // Detach clears the member before the destroy, so a second call finds null and returns FALSE.
    return ImageList_Destroy(Detach());
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    // GetSafeHandle answers null for a null wrapper pointer, so a null pbmMask adds the images
    // without a mask.
    return ImageList_Add(m_hImageList, static_cast<HBITMAP>(pbmImage->GetSafeHandle()),
                         static_cast<HBITMAP>(pbmMask->GetSafeHandle()));
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return ImageList_AddMasked(m_hImageList, static_cast<HBITMAP>(pbmImage->GetSafeHandle()), crMask);
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Replace(m_hImageList, nImage, static_cast<HBITMAP>(pbmImage->GetSafeHandle()),
                             static_cast<HBITMAP>(pbmMask->GetSafeHandle()));
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle);
}
