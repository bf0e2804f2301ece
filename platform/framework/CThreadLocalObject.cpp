#include "CThreadLocalObject.h"
#include "AfxProcessEnd.h"
#include "CFrameworkTrace.h"

#include "CException.h"

#include <new>
#include <vector>

namespace {

// The objects of one thread, indexed by slot - 1.
struct ThreadSlots
{
    std::vector<CNoTrackObject*> objects;
};

volatile LONG g_nLastSlot = 0;
INIT_ONCE g_flsInitOnce = INIT_ONCE_STATIC_INIT;
DWORD g_flsIndex = FLS_OUT_OF_INDEXES;

void DeleteSlots(ThreadSlots* pSlots)
{
    // Newest first: a later object may refer to an earlier one while it is destroyed.
    for (size_t n = pSlots->objects.size(); n > 0; --n)
    {
        CNoTrackObject* pObject = pSlots->objects[n - 1];
        pSlots->objects[n - 1] = nullptr;
        try
        {
            delete pObject;
        }
        catch (...)
        {
            // A destructor that throws must not end the thread's clean-up.
            AfxTraceCaughtException(AFX_TRACE_WHERE);
        }
    }
    delete pSlots;
}

void WINAPI OnThreadExit(PVOID lpFlsData)
{
    // The thread that ends the process keeps its objects (see the header): their destructors
    // would run after the static objects they use were destroyed.
    if (lpFlsData != nullptr && !AfxIsProcessEnding())
        DeleteSlots(static_cast<ThreadSlots*>(lpFlsData));
}

BOOL CALLBACK InitFls(PINIT_ONCE, PVOID, PVOID*)
{
    g_flsIndex = ::FlsAlloc(&OnThreadExit);
    return g_flsIndex != FLS_OUT_OF_INDEXES;
}

DWORD GetFlsIndex()
{
    if (!::InitOnceExecuteOnce(&g_flsInitOnce, &InitFls, nullptr, nullptr))
        AfxThrowMemoryException();
    return g_flsIndex;
}

} // namespace

int CThreadLocalObject::GetSlot()
{
    LONG nSlot = InterlockedCompareExchange(&m_nSlot, 0, 0);
    if (nSlot != 0)
        return nSlot;
    // Two threads may race for the first use: the loser's number is simply never used.
    LONG nNew = InterlockedIncrement(&g_nLastSlot);
    nSlot = InterlockedCompareExchange(&m_nSlot, nNew, 0);
    return nSlot != 0 ? nSlot : nNew;
}

CNoTrackObject* CThreadLocalObject::GetDataNA()
{
    DWORD dwIndex = GetFlsIndex();
    auto* pSlots = static_cast<ThreadSlots*>(::FlsGetValue(dwIndex));
    size_t nSlot = static_cast<size_t>(GetSlot());
    if (pSlots == nullptr || nSlot > pSlots->objects.size())
        return nullptr;
    return pSlots->objects[nSlot - 1];
}

CNoTrackObject* CThreadLocalObject::GetData(CNoTrackObject* (AFXAPI* pfnCreateObject)())
{
    CNoTrackObject* pObject = GetDataNA();
    if (pObject != nullptr)
        return pObject;
    DWORD dwIndex = GetFlsIndex();
    size_t nSlot = static_cast<size_t>(GetSlot());
    try
    {
        auto* pSlots = static_cast<ThreadSlots*>(::FlsGetValue(dwIndex));
        if (pSlots == nullptr)
        {
            pSlots = new ThreadSlots;
            if (!::FlsSetValue(dwIndex, pSlots))
            {
                delete pSlots;
                AfxThrowMemoryException();
            }
        }
        if (pSlots->objects.size() < nSlot)
            pSlots->objects.resize(nSlot, nullptr);
        pObject = (*pfnCreateObject)();
        // The factory may itself have used other slots and grown the table.
        pSlots = static_cast<ThreadSlots*>(::FlsGetValue(dwIndex));
        pSlots->objects[nSlot - 1] = pObject;
    }
    catch (const std::bad_alloc&)
    {
        AfxThrowMemoryException();
    }
    if (pObject == nullptr)
        AfxThrowMemoryException();
    return pObject;
}
