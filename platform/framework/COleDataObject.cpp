/*
 * Wraps one IDataObject pointer, owning its reference or not, together with one format enumerator.
 * Attach releases whatever was held before, and Detach hands the pointer back without releasing
 * it. Queries and fetches build their FORMATETC through MakeFormatEtc. GetGlobalData copies the
 * block so the returned medium can be freed at once, and GetFileData builds on that copy.
 */
#include "COleDataObject.h"

#include "AfxGlobalMemory.h"
#include "CSharedFile.h"

#include <cstring>

namespace {
// A given FORMATETC is copied with only its clipboard format replaced, so its media types stay.
// Without one, the content aspect, every index (-1) and the asked media are used.
FORMATETC MakeFormatEtc(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc, DWORD tymed)
{
    if (lpFormatEtc != nullptr)
    {
        FORMATETC result = *lpFormatEtc;
        result.cfFormat = cfFormat;
        return result;
    }
    FORMATETC result = {cfFormat, nullptr, DVASPECT_CONTENT, -1, tymed};
    return result;
}
} // namespace

COleDataObject::COleDataObject() = default;

COleDataObject::~COleDataObject()
{
    Release();
}

void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease)
{
    Release();
    m_lpDataObject = lpDataObject;
    m_bAutoRelease = bAutoRelease;
}

LPDATAOBJECT COleDataObject::Detach()
{
    // The enumerator came from the attached object, so it is dropped along with it.
    if (m_lpEnumerator != nullptr)
    {
        m_lpEnumerator->Release();
        m_lpEnumerator = nullptr;
    }
    LPDATAOBJECT lpDataObject = m_lpDataObject;
    m_lpDataObject = nullptr;
    return lpDataObject;
}

void COleDataObject::Release()
{
    LPDATAOBJECT lpDataObject = Detach();
    // A pointer attached with bAutoRelease FALSE is only forgotten; its reference stays with
    // whoever attached it.
    if (lpDataObject != nullptr && m_bAutoRelease)
        lpDataObject->Release();
}

BOOL COleDataObject::AttachClipboard()
{
    LPDATAOBJECT lpDataObject = nullptr;
    if (FAILED(::OleGetClipboard(&lpDataObject)) || lpDataObject == nullptr)
        return FALSE;
    // OleGetClipboard handed over a reference, so it is attached to be released by Release or the
    // destructor.
    Attach(lpDataObject, TRUE);
    return TRUE;
}

LPDATAOBJECT COleDataObject::GetIDataObject(BOOL bAddRef)
{
    if (m_lpDataObject != nullptr && bAddRef)
        m_lpDataObject->AddRef();
    return m_lpDataObject;
}

void COleDataObject::BeginEnumFormats()
{
    if (m_lpEnumerator != nullptr)
    {
        m_lpEnumerator->Release();
        m_lpEnumerator = nullptr;
    }
    if (m_lpDataObject != nullptr)
        m_lpDataObject->EnumFormatEtc(DATADIR_GET, &m_lpEnumerator);
}

BOOL COleDataObject::GetNextFormat(LPFORMATETC lpFormatEtc)
{
    if (m_lpEnumerator == nullptr)
        return FALSE;
    ULONG fetched = 0;
    // Yields one format per call and FALSE once the list is exhausted or BeginEnumFormats made no
    // enumerator.
    return m_lpEnumerator->Next(1, lpFormatEtc, &fetched) == S_OK && fetched == 1;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == nullptr)
        return FALSE;
    FORMATETC formatEtc = MakeFormatEtc(cfFormat, lpFormatEtc, TYMED_HGLOBAL | TYMED_ISTREAM | TYMED_GDI);
    // Only S_OK counts as available; any other answer, S_FALSE included, gives FALSE.
    return m_lpDataObject->QueryGetData(&formatEtc) == S_OK;
}

BOOL COleDataObject::GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == nullptr)
        return FALSE;
    FORMATETC formatEtc = MakeFormatEtc(cfFormat, lpFormatEtc, TYMED_HGLOBAL | TYMED_ISTREAM | TYMED_GDI);
    return SUCCEEDED(m_lpDataObject->GetData(&formatEtc, lpStgMedium));
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == nullptr)
        return nullptr;
    FORMATETC formatEtc = MakeFormatEtc(cfFormat, lpFormatEtc, TYMED_HGLOBAL);
    // This is forced even when the caller's FORMATETC asked for other media, because only a global
    // block is copied below.
    formatEtc.tymed = TYMED_HGLOBAL;
    STGMEDIUM medium = {};
    if (FAILED(m_lpDataObject->GetData(&formatEtc, &medium)))
        return nullptr;
    HGLOBAL hResult = nullptr;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal != nullptr)
        hResult = AfxCopyGlobal(medium.hGlobal);
    ::ReleaseStgMedium(&medium);
    return hResult;
}

CFile* COleDataObject::GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    HGLOBAL hGlobal = GetGlobalData(cfFormat, lpFormatEtc);
    if (hGlobal == nullptr)
        return nullptr;
    auto* pFile = new CSharedFile(GMEM_MOVEABLE);
    pFile->SetHandle(hGlobal, FALSE);
    return pFile;
}
