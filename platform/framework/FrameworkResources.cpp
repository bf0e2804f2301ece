/*
 * Holds one process-wide module state and resolves handles from it, falling back from the resource
 * handle to the instance handle to the executable. Handles are read and written with interlocked
 * operations, and each resource-handle change bumps a serial after the handle is stored. String
 * look-up reads a string-table block in place, and the find functions try the resource handle
 * first, then the executable.
 */
#include "FrameworkResources.h"

namespace {

AFX_MODULE_STATE g_moduleState = {nullptr, nullptr, nullptr, nullptr};
LONG volatile g_resourceSerial = 0;

HINSTANCE ReadHandle(HINSTANCE* pHandle)
{
    // A compare-exchange of null with null reads the pointer atomically: it writes only when the
    // value is already null, so it never changes it.
    return static_cast<HINSTANCE>(InterlockedCompareExchangePointer(
        reinterpret_cast<PVOID volatile*>(pHandle), nullptr, nullptr));
}

void WriteHandle(HINSTANCE* pHandle, HINSTANCE hValue)
{
    InterlockedExchangePointer(reinterpret_cast<PVOID volatile*>(pHandle), hValue);
}

} // namespace

AFX_MODULE_STATE* AFXAPI AfxGetModuleState()
{
    return &g_moduleState;
}

HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    HINSTANCE hInstance = ReadHandle(&g_moduleState.m_hCurrentInstanceHandle);
    return hInstance != nullptr ? hInstance : ::GetModuleHandleW(nullptr);
}

void AFXAPI AfxSetInstanceHandle(HINSTANCE hInstance)
{
    WriteHandle(&g_moduleState.m_hCurrentInstanceHandle, hInstance);
}

HINSTANCE AFXAPI AfxGetResourceHandle()
{
    HINSTANCE hResource = ReadHandle(&g_moduleState.m_hCurrentResourceHandle);
    return hResource != nullptr ? hResource : AfxGetInstanceHandle();
}

void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource)
{
    // The handle first: a reader that sees the new count sees the new handle.
    WriteHandle(&g_moduleState.m_hCurrentResourceHandle, hInstResource);
    InterlockedIncrement(&g_resourceSerial);
}

LONG AFXAPI AfxGetResourceHandleSerial()
{
    return InterlockedCompareExchange(&g_resourceSerial, 0, 0);
}

LPCTSTR AFXAPI AfxGetAppName()
{
    return g_moduleState.m_lpszCurrentAppName;
}

// Example: nID 35 reads block 3 ((35 >> 4) + 1) of resource type 6, then skips 3 entries (35 &
// 0x0F) to reach its own.
int AFXAPI AfxGetStringResource(HINSTANCE hInstance, UINT nID, LPCWSTR* ppch)
{
    *ppch = nullptr;
    // Strings live in blocks of 16, each a sequence of length-prefixed UTF-16 strings.
    HRSRC hRes = ::FindResourceW(hInstance, MAKEINTRESOURCEW((nID >> 4) + 1), MAKEINTRESOURCEW(6));
    if (hRes == nullptr)
        return 0;
    HGLOBAL hData = ::LoadResource(hInstance, hRes);
    DWORD nSize = ::SizeofResource(hInstance, hRes);
    const WCHAR* p = hData != nullptr ? static_cast<const WCHAR*>(::LockResource(hData)) : nullptr;
    if (p == nullptr)
        return 0;
    // A damaged table must not make us read past the resource.
    const WCHAR* pEnd = p + nSize / sizeof(WCHAR);
    for (UINT n = 0; n < (nID & 0x0F); ++n)
    {
        if (p >= pEnd)
            return 0;
        // Each entry is a length word followed by that many characters, so an empty entry advances
        // by one word.
        p += 1 + *p;
    }
    // Besides the bounds checks, a zero length counts as missing, so an empty string answers 0
    // just like an absent one.
    if (p >= pEnd || *p == 0 || p + 1 + *p > pEnd)
        return 0;
    *ppch = p + 1;
    return *p;
}

HINSTANCE AFXAPI AfxFindStringResourceHandle(UINT nID)
{
    LPCWSTR lpch;
    HINSTANCE hResource = AfxGetResourceHandle();
    if (AfxGetStringResource(hResource, nID, &lpch) > 0)
        return hResource;
    HINSTANCE hExe = ::GetModuleHandleW(nullptr);
    // The executable is not searched again when it is already the resource handle.
    if (hExe != hResource && AfxGetStringResource(hExe, nID, &lpch) > 0)
        return hExe;
    return nullptr;
}

HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType)
{
    HINSTANCE hResource = AfxGetResourceHandle();
    if (::FindResourceW(hResource, lpszName, lpszType) != nullptr)
        return hResource;
    HINSTANCE hExe = ::GetModuleHandleW(nullptr);
    if (hExe != hResource && ::FindResourceW(hExe, lpszName, lpszType) != nullptr)
        return hExe;
    return nullptr;
}
