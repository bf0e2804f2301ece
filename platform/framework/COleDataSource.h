// Offers data to OLE drag and drop or the OLE clipboard: a cache of formats (each owning its medium)
// behind an IDataObject. The object is reference counted through CCmdTarget: make it with new; OLE
// holds references while it drags or keeps the clipboard, and the last release deletes it.
// DoDragDrop runs the drag on the calling (UI) thread and answers the effect, DROPEFFECT_NONE when
// the drag was cancelled.
#pragma once

#include "CCmdTarget.h"
#include "CRect.h"
#include "FrameworkOle.h"

#include <ole2.h>
#include <vector>

class COleDataSource : public CCmdTarget
{
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource();
    ~COleDataSource() override;

    // Takes ownership of the block.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = nullptr);
    // Takes ownership of the medium.
    void CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr);
    void Empty();

    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = nullptr);
    // Puts the object on the OLE clipboard (which then holds a reference).
    void SetClipboard();
    static void PASCAL FlushClipboard();

    LPDATAOBJECT GetIDataObject(BOOL bAddRef);

protected:
    struct CacheEntry
    {
        FORMATETC formatEtc;
        STGMEDIUM medium;
    };
    const CacheEntry* Lookup(const FORMATETC& formatEtc) const;

    class XDataObject : public IDataObject
    {
    public:
        explicit XDataObject(COleDataSource* pOwner) : m_pOwner(pOwner) {}
        STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
        STDMETHOD_(ULONG, AddRef)() override;
        STDMETHOD_(ULONG, Release)() override;
        STDMETHOD(GetData)(FORMATETC* pFormatEtc, STGMEDIUM* pMedium) override;
        STDMETHOD(GetDataHere)(FORMATETC* pFormatEtc, STGMEDIUM* pMedium) override;
        STDMETHOD(QueryGetData)(FORMATETC* pFormatEtc) override;
        STDMETHOD(GetCanonicalFormatEtc)(FORMATETC* pFormatEtcIn, FORMATETC* pFormatEtcOut) override;
        STDMETHOD(SetData)(FORMATETC* pFormatEtc, STGMEDIUM* pMedium, BOOL fRelease) override;
        STDMETHOD(EnumFormatEtc)(DWORD dwDirection, IEnumFORMATETC** ppEnum) override;
        STDMETHOD(DAdvise)(FORMATETC* pFormatEtc, DWORD advf, IAdviseSink* pAdvSink, DWORD* pdwConnection) override;
        STDMETHOD(DUnadvise)(DWORD dwConnection) override;
        STDMETHOD(EnumDAdvise)(IEnumSTATDATA** ppEnum) override;

    private:
        COleDataSource* m_pOwner;
    };

    std::vector<CacheEntry> m_cache;
    XDataObject m_xDataObject;
};
