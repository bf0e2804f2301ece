/*
 * Duplicates a global memory block byte for byte into a new movable block.
 */
#include "AfxGlobalMemory.h"

#include <cstring>

HGLOBAL AFXAPI AfxCopyGlobal(HGLOBAL hSource)
{
    // The copy takes the whole size GlobalSize reports, which can exceed what was first requested.
    const SIZE_T size = ::GlobalSize(hSource);
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (hCopy == nullptr)
        return nullptr;
    const void* pSource = ::GlobalLock(hSource);
    void* pTarget = ::GlobalLock(hCopy);
    if (pSource != nullptr && pTarget != nullptr)
        std::memcpy(pTarget, pSource, size);
    ::GlobalUnlock(hCopy);
    ::GlobalUnlock(hSource);
    return hCopy;
}
