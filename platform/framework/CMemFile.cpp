/*
 * Keeps a file's bytes in one heap block: m_nFileSize bytes of data inside an m_nBufferSize-byte
 * buffer, with m_nPosition free to sit beyond both. Write and SetLength enlarge the block through
 * GrowFile, which goes through the virtual Alloc and Realloc, and Read copies data out through
 * Memcpy. Attach and Detach move a buffer in and out, and m_bAutoDelete decides whether Close or
 * the destructor frees it.
 */
#include "CMemFile.h"

#include "CException.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(nullptr),
      m_bAutoDelete(TRUE)
{
}

// The members start in an empty state because Attach refuses to run while a buffer is held.
CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
    : m_nGrowBytes(0), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(nullptr),
      m_bAutoDelete(TRUE)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    // Derived allocators are gone by now; each derived destructor closes with its own Free.
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    if (m_lpBuffer != nullptr)
        AfxThrowNotSupportedException();
    m_nGrowBytes = nGrowBytes;
    m_nPosition = 0;
    m_nBufferSize = nBufferSize;
    // A growable buffer starts empty; a fixed one is the file's contents.
    m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
    m_lpBuffer = lpBuffer;
    // Only a growable buffer is owned. GrowFile may reallocate it, so the file must free it; a
    // fixed buffer stays the caller's.
    m_bAutoDelete = nGrowBytes != 0;
}

// m_bAutoDelete and m_nGrowBytes keep their values, so a later Write on a growable file allocates
// a fresh block.
BYTE* CMemFile::Detach()
{
    BYTE* lpBuffer = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nFileSize = 0;
    m_nBufferSize = 0;
    m_nPosition = 0;
    return lpBuffer;
}

BYTE* CMemFile::Alloc(SIZE_T nBytes)
{
    return static_cast<BYTE*>(std::malloc(nBytes));
}

BYTE* CMemFile::Realloc(BYTE* lpMem, SIZE_T nBytes)
{
    return static_cast<BYTE*>(std::realloc(lpMem, nBytes));
}

BYTE* CMemFile::Memcpy(BYTE* lpMemTarget, const BYTE* lpMemSource, SIZE_T nBytes)
{
    return static_cast<BYTE*>(std::memcpy(lpMemTarget, lpMemSource, nBytes));
}

void CMemFile::Free(BYTE* lpMem)
{
    std::free(lpMem);
}

// Rounds up in whole grow steps from the current size. Example: with a 1024-byte buffer, a
// 1024-byte step and 2500 bytes needed, the size goes to 2048 and then 3072.
void CMemFile::GrowFile(SIZE_T dwNewLen)
{
    if (dwNewLen <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    SIZE_T nNewBufferSize = m_nBufferSize;
    while (nNewBufferSize < dwNewLen)
    {
        SIZE_T nNext = nNewBufferSize + m_nGrowBytes;
        // A step that wraps around SIZE_T would shrink the block or loop forever, so it raises the
        // memory exception instead.
        if (nNext < nNewBufferSize)
            AfxThrowMemoryException();
        nNewBufferSize = nNext;
    }
    // If Realloc fails, m_lpBuffer is left unchanged, so the old data survives the exception.
    BYTE* lpNew = m_lpBuffer == nullptr ? Alloc(nNewBufferSize) : Realloc(m_lpBuffer, nNewBufferSize);
    if (lpNew == nullptr)
        AfxThrowMemoryException();
    m_lpBuffer = lpNew;
    m_nBufferSize = nNewBufferSize;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    // A position beyond the data (after a Seek) reads nothing rather than failing.
    if (nCount == 0 || m_nPosition >= m_nFileSize)
        return 0;
    SIZE_T nAvailable = m_nFileSize - m_nPosition;
    // Example: with a 100-byte file, position 90 and 30 bytes asked for, 10 bytes are copied and
    // the position ends at 100.
    UINT nRead = nCount < nAvailable ? nCount : static_cast<UINT>(nAvailable);
    Memcpy(static_cast<BYTE*>(lpBuf), m_lpBuffer + m_nPosition, nRead);
    m_nPosition += nRead;
    return nRead;
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    SIZE_T nEnd = m_nPosition + nCount;
    // If position plus count wraps around, the memory exception is raised before any growth.
    if (nEnd < m_nPosition)
        AfxThrowMemoryException();
    if (nEnd > m_nBufferSize)
        GrowFile(nEnd);
    // A write after a seek past the end leaves zeros in the gap, not old heap contents.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    Memcpy(m_lpBuffer + m_nPosition, static_cast<const BYTE*>(lpBuf), nCount);
    m_nPosition = nEnd;
    if (m_nPosition > m_nFileSize)
        m_nFileSize = m_nPosition;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG lBase = 0;
    switch (nFrom)
    {
    case begin: lBase = 0; break;
    case current: lBase = static_cast<LONGLONG>(m_nPosition); break;
    case end: lBase = static_cast<LONGLONG>(m_nFileSize); break;
    default: AfxThrowInvalidArgException();
    }
    LONGLONG lNewPos = lBase + lOff;
    // A negative result, or one above half the SIZE_T range, raises badSeek. A position beyond the
    // data is allowed, and a later Write fills the gap with zeros.
    if (lNewPos < 0 || lNewPos > static_cast<LONGLONG>(static_cast<SIZE_T>(-1) / 2))
        AfxThrowFileException(CFileException::badSeek);
    m_nPosition = static_cast<SIZE_T>(lNewPos);
    return m_nPosition;
}

// Growing zero-fills the added bytes. Shrinking only pulls the position back to the new end and
// keeps the buffer's size.
void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    if (dwNewLen > static_cast<SIZE_T>(-1) / 2)
        AfxThrowMemoryException();
    SIZE_T nNewLen = static_cast<SIZE_T>(dwNewLen);
    if (nNewLen > m_nBufferSize)
        GrowFile(nNewLen);
    if (nNewLen > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, nNewLen - m_nFileSize);
    if (nNewLen < m_nPosition)
        m_nPosition = nNewLen;
    m_nFileSize = nNewLen;
}

// Leaves an empty, non-growable file: a later Write raises the memory exception because
// m_nGrowBytes is zero.
void CMemFile::Close()
{
    m_nGrowBytes = 0;
    m_nPosition = 0;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = nullptr;
}
