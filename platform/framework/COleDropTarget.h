// Makes a window an OLE drop target. Register answers FALSE, quietly, when the thread cannot do
// OLE drag and drop (a thread in the multithreaded apartment). During a drag the data object is
// wrapped in a COleDataObject and each OLE call becomes a virtual call with the point in the
// window's client coordinates; the defaults accept nothing. Drop asks OnDropEx first and falls back
// to OnDrop when OnDropEx answers -1. The window's thread only; revoked by Revoke or destruction.
#pragma once

#include "CCmdTarget.h"
#include "COleDataObject.h"
#include "CPoint.h"
#include "FrameworkOle.h"

#include <ole2.h>

class CWnd;

class COleDropTarget : public CCmdTarget
{
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget();
    ~COleDropTarget() override;

    BOOL Register(CWnd* pWnd);
    virtual void Revoke();
    BOOL IsRegistered() const { return m_hWnd != nullptr; }

    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

protected:
    // The interface OLE calls; it lives inside the object, which its owner deletes.
    class XDropTarget : public IDropTarget
    {
    public:
        explicit XDropTarget(COleDropTarget* pOwner) : m_pOwner(pOwner) {}
        STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
        STDMETHOD_(ULONG, AddRef)() override;
        STDMETHOD_(ULONG, Release)() override;
        STDMETHOD(DragEnter)(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
        STDMETHOD(DragOver)(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
        STDMETHOD(DragLeave)() override;
        STDMETHOD(Drop)(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;

    private:
        COleDropTarget* m_pOwner;
        LONG m_nRef = 0;
    };

    CPoint ClientPoint(POINTL pt) const;

    HWND m_hWnd = nullptr;
    COleDataObject m_dataObject;
    DROPEFFECT m_dropEffect = DROPEFFECT_NONE;
    XDropTarget m_xDropTarget;
    friend class XDropTarget;
};
