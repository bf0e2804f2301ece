/*
 * Keeps a vector of FORMATETC and STGMEDIUM pairs and serves them through the nested XDataObject,
 * whose reference counts go to the owning CCmdTarget. CacheData and CacheGlobalData fill the cache
 * with one entry per format and medium type, and Lookup picks the entry a request matches. GetData
 * hands out a copy of a global block or another reference to a stream. DoDragDrop, SetClipboard
 * and GetIDataObject all expose the same XDataObject, and Lookup reads the live cache, so a reader
 * still holding it sees media cached later.
 */
#include "COleDataSource.h"

#include "AfxGlobalMemory.h"
#include "CException.h"

#include <shlobj.h>
#include <cstring>

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)

namespace {

// The default drag feedback: the left (or right) button released drops, Escape cancels.
class CDefaultDropSource : public IDropSource
{
public:
    STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IDropSource)
        {
            *ppv = static_cast<IDropSource*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The counts are fixed because the object lives on the stack of DoDragDrop for the length of
    // the drag and is never freed through Release.
    STDMETHOD_(ULONG, AddRef)() override { return 2; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
    STDMETHOD(QueryContinueDrag)(BOOL fEscapePressed, DWORD grfKeyState) override
    {
        if (fEscapePressed)
            return DRAGDROP_S_CANCEL;
        if (!(grfKeyState & (MK_LBUTTON | MK_RBUTTON)))
            return DRAGDROP_S_DROP;
        return S_OK;
    }
    STDMETHOD(GiveFeedback)(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

} // namespace

COleDataSource::COleDataSource() : m_xDataObject(this)
{
}

COleDataSource::~COleDataSource()
{
    Empty();
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc)
{
    STGMEDIUM medium = {};
    medium.tymed = TYMED_HGLOBAL;
    // pUnkForRelease stays null, so ReleaseStgMedium frees the block with GlobalFree when the
    // entry is replaced or emptied.
    medium.hGlobal = hGlobal;
    CacheData(cfFormat, &medium, lpFormatEtc);
}

void COleDataSource::CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    CacheEntry entry;
    if (lpFormatEtc != nullptr)
        entry.formatEtc = *lpFormatEtc;
    else
        entry.formatEtc = {cfFormat, nullptr, DVASPECT_CONTENT, -1, lpStgMedium->tymed};
    entry.formatEtc.cfFormat = cfFormat;
    entry.medium = *lpStgMedium;
    // A later entry for the same format replaces the earlier one.
    for (CacheEntry& existing : m_cache)
    {
        // Replacement needs both the format and the medium type to be equal, so one format cached
        // as a global block and as a stream keeps two entries.
        if (existing.formatEtc.cfFormat == cfFormat && existing.formatEtc.tymed == entry.formatEtc.tymed)
        {
            ::ReleaseStgMedium(&existing.medium);
            existing = entry;
            return;
        }
    }
    m_cache.push_back(entry);
}

void COleDataSource::Empty()
{
    for (CacheEntry& entry : m_cache)
        ::ReleaseStgMedium(&entry.medium);
    m_cache.clear();
}

const COleDataSource::CacheEntry* COleDataSource::Lookup(const FORMATETC& formatEtc) const
{
    for (const CacheEntry& entry : m_cache)
    {
        // Medium types are compared as bit sets, so a request for TYMED_HGLOBAL | TYMED_ISTREAM
        // matches an entry holding TYMED_HGLOBAL. The aspect must be equal, the index is not
        // looked at, and the first match in caching order wins.
        if (entry.formatEtc.cfFormat == formatEtc.cfFormat && (entry.formatEtc.tymed & formatEtc.tymed)
            && entry.formatEtc.dwAspect == formatEtc.dwAspect)
            return &entry;
    }
    return nullptr;
}

LPDATAOBJECT COleDataSource::GetIDataObject(BOOL bAddRef)
{
    if (bAddRef)
        m_xDataObject.AddRef();
    return &m_xDataObject;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT)
{
    CDefaultDropSource dropSource;
    DWORD dwEffect = DROPEFFECT_NONE;
    const HRESULT hr = ::DoDragDrop(&m_xDataObject, &dropSource, dwEffects, &dwEffect);
    // Any result other than a drop, a cancel or a failure included, reports DROPEFFECT_NONE.
    return hr == DRAGDROP_S_DROP ? dwEffect : DROPEFFECT_NONE;
}

void COleDataSource::SetClipboard()
{
    const HRESULT hr = ::OleSetClipboard(&m_xDataObject);
    if (FAILED(hr))
        AfxThrowOleException(hr);
}

// OleFlushClipboard renders the offered data onto the clipboard and drops its reference to the
// data object, so the data outlives this object.
void PASCAL COleDataSource::FlushClipboard()
{
    ::OleFlushClipboard();
}

STDMETHODIMP COleDataSource::XDataObject::QueryInterface(REFIID riid, void** ppv)
{
    if (riid == IID_IUnknown || riid == IID_IDataObject)
    {
        *ppv = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) COleDataSource::XDataObject::AddRef()
{
    // Counts go to the owning CCmdTarget, so the interface and its owner live and die together.
    return m_pOwner->InternalAddRef();
}

STDMETHODIMP_(ULONG) COleDataSource::XDataObject::Release()
{
    return m_pOwner->InternalRelease();
}

STDMETHODIMP COleDataSource::XDataObject::GetData(FORMATETC* pFormatEtc, STGMEDIUM* pMedium)
{
    if (pFormatEtc == nullptr || pMedium == nullptr)
        return E_INVALIDARG;
    const CacheEntry* pEntry = m_pOwner->Lookup(*pFormatEtc);
    if (pEntry == nullptr)
        return DV_E_FORMATETC;
    *pMedium = {};
    pMedium->tymed = pEntry->medium.tymed;
    switch (pEntry->medium.tymed)
    {
    case TYMED_HGLOBAL:
        // Each call makes a fresh copy, so each receiver frees its own block while the cache keeps
        // the original.
        pMedium->hGlobal = AfxCopyGlobal(pEntry->medium.hGlobal);
        return pMedium->hGlobal != nullptr ? S_OK : E_OUTOFMEMORY;
    case TYMED_ISTREAM:
        pMedium->pstm = pEntry->medium.pstm;
        // The stream is shared, not copied; the added reference is the receiver's to release.
        pMedium->pstm->AddRef();
        return S_OK;
    default:
        // Entries of other medium types, such as GDI objects, are answered by QueryGetData and
        // listed, but not handed out here.
        return DV_E_TYMED;
    }
}

STDMETHODIMP COleDataSource::XDataObject::GetDataHere(FORMATETC*, STGMEDIUM*)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleDataSource::XDataObject::QueryGetData(FORMATETC* pFormatEtc)
{
    if (pFormatEtc == nullptr)
        return E_INVALIDARG;
    return m_pOwner->Lookup(*pFormatEtc) != nullptr ? S_OK : DV_E_FORMATETC;
}

STDMETHODIMP COleDataSource::XDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pFormatEtcOut)
{
    if (pFormatEtcOut != nullptr)
        pFormatEtcOut->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

STDMETHODIMP COleDataSource::XDataObject::SetData(FORMATETC*, STGMEDIUM*, BOOL)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleDataSource::XDataObject::EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum)
{
    if (ppEnum == nullptr)
        return E_INVALIDARG;
    *ppEnum = nullptr;
    if (dwDirection != DATADIR_GET)
        return E_NOTIMPL;
    std::vector<FORMATETC> formats;
    for (const CacheEntry& entry : m_pOwner->m_cache)
        formats.push_back(entry.formatEtc);
    // Lists the cached formats in caching order; an empty cache gives an enumerator of zero
    // formats.
    return ::SHCreateStdEnumFmtEtc(static_cast<UINT>(formats.size()), formats.data(), ppEnum);
}

STDMETHODIMP COleDataSource::XDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP COleDataSource::XDataObject::DUnadvise(DWORD)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP COleDataSource::XDataObject::EnumDAdvise(IEnumSTATDATA**)
{
    return OLE_E_ADVISENOTSUPPORTED;
}
