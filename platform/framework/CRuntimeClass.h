// Run-time class record: name, size, schema, factory and base of one CObject-derived class.
// Records are static data initialised at compile time; the IMPLEMENT_* macros register them in the
// process-wide class list during static construction, in the order the translation units run.
// The list is read under a lock, so look-ups by name are safe from any thread.
#pragma once

#include "FrameworkDefs.h"

class CObject;
class CArchive;

// Schema flag: objects of this class accept any stored schema and read it with GetObjectSchema.
#define VERSIONABLE_SCHEMA (0x80000000)

struct CRuntimeClass
{
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                       // 0xFFFF for classes that cannot be serialised
    CObject* (PASCAL* m_pfnCreateObject)(); // null for classes that cannot be created dynamically
    CRuntimeClass* m_pBaseClass;
    CRuntimeClass* m_pNextClass;          // link of the registered-class list

    CObject* CreateObject();
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // Look-up in the registered classes by exact (case-sensitive) name; null when unknown.
    static CRuntimeClass* PASCAL FromName(LPCSTR lpszClassName);
    static CRuntimeClass* PASCAL FromName(LPCWSTR lpszClassName);
    static CObject* PASCAL CreateObject(LPCSTR lpszClassName);
    static CObject* PASCAL CreateObject(LPCWSTR lpszClassName);

    // Archive form of a class reference: the schema word, the name length and the ANSI name.
    void Store(CArchive& ar) const;
    static CRuntimeClass* PASCAL Load(CArchive& ar, UINT* pwSchemaNum);
};

// Registers a class record at static construction.
struct AFX_CLASSINIT
{
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};

// Adds a class record to the list; a record already listed stays where it is.
void AFXAPI AfxClassInit(CRuntimeClass* pNewClass);

// The frame work's classes that can be made by class name. A class registers itself only when
// its object file is linked, which a program naming nothing of it does not do; the program
// calls this at start so that every one of them is found by name.
void AFXAPI AfxRegisterFrameworkClasses();
