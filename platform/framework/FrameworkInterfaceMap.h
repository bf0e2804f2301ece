// COM interfaces of command targets: nested objects (BEGIN_INTERFACE_PART) listed in an interface
// map that QueryInterface searches along the class chain, the way message maps are searched. The
// nested object finds its outer object with METHOD_PROLOGUE and normally hands AddRef, Release
// and QueryInterface to the outer object's External* operations. No aggregation.
#pragma once

#include "FrameworkDefs.h"
#include <cstdint>
#include <objbase.h>

class CCmdTarget;

struct AFX_INTERFACEMAP_ENTRY
{
    const IID* piid;                       // null ends the table
    LPUNKNOWN (*pfnGet)(CCmdTarget* pTarget);
};

struct AFX_INTERFACEMAP
{
    const AFX_INTERFACEMAP* (PASCAL* pfnGetBaseMap)();
    const AFX_INTERFACEMAP_ENTRY* pEntry;
};

// Offset of a member inside its class, for classes that are not standard layout (offsetof is
// only conditionally supported there).
template <class Outer, class Member>
inline size_t AfxMemberOffset(Member Outer::*pm)
{
    const uintptr_t base = 0x10000;
    Outer* p = reinterpret_cast<Outer*>(base);
    return reinterpret_cast<uintptr_t>(&(p->*pm)) - base;
}

#define DECLARE_INTERFACE_MAP() \
protected: \
    static const AFX_INTERFACEMAP* PASCAL GetThisInterfaceMap(); \
    const AFX_INTERFACEMAP* GetInterfaceMap() const override;

#define BEGIN_INTERFACE_MAP(theClass, theBase) \
    const AFX_INTERFACEMAP* theClass::GetInterfaceMap() const { return GetThisInterfaceMap(); } \
    const AFX_INTERFACEMAP* PASCAL theClass::GetThisInterfaceMap() \
    { \
        typedef theBase TheBaseClass; \
        static const AFX_INTERFACEMAP_ENTRY _interfaceEntries[] = {

#define INTERFACE_PART(theClass, iid, localClass) \
            {&iid, [](CCmdTarget* p) -> LPUNKNOWN { return &static_cast<theClass*>(p)->m_x##localClass; }},

#define END_INTERFACE_MAP() \
            {nullptr, nullptr} \
        }; \
        static const AFX_INTERFACEMAP interfaceMap = {&TheBaseClass::GetThisInterfaceMap, &_interfaceEntries[0]}; \
        return &interfaceMap; \
    }

#define BEGIN_INTERFACE_PART(localClass, baseClass) \
    class X##localClass : public baseClass \
    { \
    public: \
        STDMETHOD_(ULONG, AddRef)() override; \
        STDMETHOD_(ULONG, Release)() override; \
        STDMETHOD(QueryInterface)(REFIID iid, LPVOID* ppvObj) override;

#define END_INTERFACE_PART(localClass) \
    } m_x##localClass; \
    friend class X##localClass;

// Inside a method of nested object X<localClass>: pThis is the outer object.
#define METHOD_PROLOGUE(theClass, localClass) \
    theClass* pThis = reinterpret_cast<theClass*>(reinterpret_cast<BYTE*>(this) - \
                                                  AfxMemberOffset(&theClass::m_x##localClass)); \
    (void)pThis;
