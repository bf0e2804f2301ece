// Owner of one GDI object handle (pen, brush, font, bitmap, region). The object is deleted with the
// wrapper unless it was detached. FromHandle gives a temporary wrapper that does not own the handle
// and lives until the thread's next idle. Wrappers may be created and deleted on any thread.
#pragma once

#include "CObject.h"

class CGdiObject : public CObject
{
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    static CGdiObject* PASCAL FromHandle(HGDIOBJ hObject);
    static void PASCAL DeleteTempMap();

    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();

    // Null for a null wrapper pointer as well (callers write pObject->GetSafeHandle()).
    HGDIOBJ GetSafeHandle() const;
    operator HGDIOBJ() const { return m_hObject; }

    int GetObject(int nCount, LPVOID lpObject) const { return ::GetObjectW(m_hObject, nCount, lpObject); }
    UINT GetObjectType() const { return ::GetObjectType(m_hObject); }
    BOOL CreateStockObject(int nIndex);
    BOOL UnrealizeObject() { return ::UnrealizeObject(m_hObject); }

    HGDIOBJ m_hObject = nullptr;

protected:
    // A temporary wrapper of the derived type, registered in the calling thread's map.
    template <class T>
    static T* TypedFromHandle(HGDIOBJ hObject)
    {
        return static_cast<T*>(FromHandleMake(hObject, [] { return static_cast<CGdiObject*>(new T); }));
    }
    static CGdiObject* FromHandleMake(HGDIOBJ hObject, CGdiObject* (*make)());
};
