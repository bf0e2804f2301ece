/*
 * Backs CMemFile's buffer with one global-memory block. The Alloc, Realloc and Free hooks replace
 * heap allocation, and the block stays locked while the file holds it. m_hGlobalMemory is the
 * handle these hooks share with Detach, SetHandle and Close. Detach hands out the unlocked block
 * and clears the buffer fields. SetHandle adopts a block only while the file holds none.
 */
#include "CSharedFile.h"

#include "CException.h"

IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes)
    : CMemFile(nGrowBytes), m_nAllocFlags(nAllocFlags), m_hGlobalMemory(nullptr), m_bAllowGrow(TRUE)
{
}

CSharedFile::~CSharedFile()
{
    Close();
}

BYTE* CSharedFile::Alloc(SIZE_T nBytes)
{
    HGLOBAL hMem = ::GlobalAlloc(m_nAllocFlags, nBytes);
    if (hMem == nullptr)
        return nullptr;
    auto* lpMem = static_cast<BYTE*>(::GlobalLock(hMem));
    if (lpMem == nullptr)
    {
        ::GlobalFree(hMem);
        return nullptr;
    }
    m_hGlobalMemory = hMem;
    return lpMem;
}

// The pointer argument is ignored and the block is found through m_hGlobalMemory. It is unlocked
// so GlobalReAlloc may move it, and the new handle is locked again.
BYTE* CSharedFile::Realloc(BYTE*, SIZE_T nBytes)
{
    if (!m_bAllowGrow)
        return nullptr;
    ::GlobalUnlock(m_hGlobalMemory);
    HGLOBAL hNew = ::GlobalReAlloc(m_hGlobalMemory, nBytes, GMEM_MOVEABLE);
    if (hNew == nullptr)
    {
        // The old block is still valid and still ours: keep it locked for the file.
        ::GlobalLock(m_hGlobalMemory);
        return nullptr;
    }
    m_hGlobalMemory = hNew;
    return static_cast<BYTE*>(::GlobalLock(hNew));
}

void CSharedFile::Free(BYTE*)
{
    if (m_hGlobalMemory != nullptr)
    {
        ::GlobalUnlock(m_hGlobalMemory);
        ::GlobalFree(m_hGlobalMemory);
    }
    m_hGlobalMemory = nullptr;
}

HGLOBAL CSharedFile::Detach()
{
    HGLOBAL hMem = m_hGlobalMemory;
    if (hMem != nullptr)
        ::GlobalUnlock(hMem);
    m_hGlobalMemory = nullptr;
    // Clearing the buffer pointer keeps Close, which the destructor runs, from freeing the block
    // the caller now owns.
    m_lpBuffer = nullptr;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    return hMem;
}

void CSharedFile::SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow)
{
    if (m_hGlobalMemory != nullptr || m_lpBuffer != nullptr)
        AfxThrowNotSupportedException();
    auto* lpMem = static_cast<BYTE*>(::GlobalLock(hGlobalMemory));
    if (lpMem == nullptr)
        AfxThrowMemoryException();
    m_hGlobalMemory = hGlobalMemory;
    m_lpBuffer = lpMem;
    m_nBufferSize = ::GlobalSize(hGlobalMemory);
    m_nFileSize = m_nBufferSize;
    m_nPosition = 0;
    m_bAllowGrow = bAllowGrow;
    m_bAutoDelete = TRUE;
    if (!bAllowGrow)
        m_nGrowBytes = 0;
}

void CSharedFile::Close()
{
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_hGlobalMemory = nullptr;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
}
