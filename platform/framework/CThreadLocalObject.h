// One slot of per-thread storage. Each thread that asks gets its own CNoTrackObject, made on first
// use by the given factory and deleted when the thread ends. This works on every thread, including
// raw CreateThread threads: the clean-up runs from a fiber-local-storage callback, which Windows
// calls at thread exit whatever started the thread. Objects of the thread that ends the process are
// not deleted. The slot object itself is meant to be static. The frame work is linked into the
// executable: a DLL linking it would have to outlive every thread that used its slots, because the
// clean-up callback lives in its code.
#pragma once

#include "CNoTrackObject.h"

class CThreadLocalObject
{
public:
    CThreadLocalObject() = default;
    ~CThreadLocalObject() = default;
    CThreadLocalObject(const CThreadLocalObject&) = delete;
    CThreadLocalObject& operator=(const CThreadLocalObject&) = delete;

    // The calling thread's object, created with pfnCreateObject when missing. A failed creation
    // raises the memory exception.
    CNoTrackObject* GetData(CNoTrackObject* (AFXAPI* pfnCreateObject)());
    // The calling thread's object, or null when it has none yet.
    CNoTrackObject* GetDataNA();

private:
    int GetSlot();

    volatile LONG m_nSlot = 0;   // 1-based once assigned; constant-initialised for static objects
};

// Typed access: CThreadLocal<CMyState> g_state; g_state->m_value = ...;
template <class TYPE>
class CThreadLocal : public CThreadLocalObject
{
public:
    TYPE* GetData() { return static_cast<TYPE*>(CThreadLocalObject::GetData(&CreateObject)); }
    TYPE* GetDataNA() { return static_cast<TYPE*>(CThreadLocalObject::GetDataNA()); }
    operator TYPE*() { return GetData(); }
    TYPE* operator->() { return GetData(); }

    static CNoTrackObject* AFXAPI CreateObject() { return new TYPE; }
};

#define THREAD_LOCAL(class_name, ident_name) CThreadLocal<class_name> ident_name;
#define EXTERN_THREAD_LOCAL(class_name, ident_name) extern CThreadLocal<class_name> ident_name;
