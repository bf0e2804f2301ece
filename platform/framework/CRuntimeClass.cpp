/*
 * Keeps the process-wide list of run-time class records in registration order and answers look-ups
 * and dynamic creation by class name. AfxClassInit appends under an exclusive lock, FromName walks
 * the list under a shared lock, and CreateObject calls a record's factory.
 */
#include "CRuntimeClass.h"

#include "CObject.h"
#include "CException.h"
#include "CString.h"

#include <cstring>
#include <new>

namespace {

// Constant-initialised so that registration during static construction needs no set-up order.
SRWLOCK g_classListLock = SRWLOCK_INIT;
// Head and tail, so an append needs no walk.
CRuntimeClass* g_pFirstClass = nullptr;
CRuntimeClass* g_pLastClass = nullptr;

} // namespace

void AFXAPI AfxClassInit(CRuntimeClass* pNewClass)
{
    // The duplicate test reads list state: a listed record either has a successor or is the tail.
    AcquireSRWLockExclusive(&g_classListLock);
    // A class is listed once: a second registration (a library's explicit registration call
    // after static construction) would cut the list behind it.
    if (pNewClass->m_pNextClass != nullptr || pNewClass == g_pLastClass)
    {
        ReleaseSRWLockExclusive(&g_classListLock);
        return;
    }
    // Keep registration order: later look-ups and tools list classes as the program declared them.
    pNewClass->m_pNextClass = nullptr;
    if (g_pLastClass != nullptr)
        g_pLastClass->m_pNextClass = pNewClass;
    else
        g_pFirstClass = pNewClass;
    g_pLastClass = pNewClass;
    ReleaseSRWLockExclusive(&g_classListLock);
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass)
{
    AfxClassInit(pNewClass);
}

CObject* CRuntimeClass::CreateObject()
{
    // A class without a factory cannot be made by name; the answer is null, not an exception.
    if (m_pfnCreateObject == nullptr)
        return nullptr;
    try
    {
        return (*m_pfnCreateObject)();
    }
    catch (const std::bad_alloc&)
    {
        // An allocation failure inside the factory comes out as the framework's memory exception.
        AfxThrowMemoryException();
    }
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // The walk starts at the class itself, so a class counts as derived from itself; it stops at a
    // record with no base.
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass)
    {
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    CRuntimeClass* pFound = nullptr;
    AcquireSRWLockShared(&g_classListLock);
    for (CRuntimeClass* p = g_pFirstClass; p != nullptr; p = p->m_pNextClass)
    {
        // Exact, case-sensitive comparison; the first match in registration order wins.
        if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0)
        {
            pFound = p;
            break;
        }
    }
    ReleaseSRWLockShared(&g_classListLock);
    return pFound;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCWSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    // Converted to a narrow string because the records hold narrow names.
    CStringA strName(lpszClassName);
    return FromName(strName.GetString());
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass != nullptr ? pClass->CreateObject() : nullptr;
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCWSTR lpszClassName)
{
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass != nullptr ? pClass->CreateObject() : nullptr;
}
