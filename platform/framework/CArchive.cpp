/*
 * Implements the archive's buffered byte stream and, on top of it, the tagged format for counts,
 * strings, classes and objects. All bytes pass through one buffer of at least 128 bytes: loading
 * refills it from the file through FillUpTo, storing empties it through FlushStoreBuffer, and a
 * transfer of a buffer's size or more bypasses it. Classes and objects share one index sequence
 * counted by NextMapIndex. Storing records each of them in m_storeMap; loading appends each to
 * m_loadArray, whose slot 0 stands for null, so an index read back selects the matching slot.
 */
#include "CArchive.h"
#include "CScopeExit.h"
#include "CFrameworkTrace.h"

#include "CException.h"
#include "CFile.h"

#include <cstring>
#include <new>

namespace {

// Tags of the reference stream: a WORD with bit 0x8000 names a known class, 0xFFFF a new class and
// 0 null. The WORD 0x7FFF announces a DWORD tag whose class bit is 0x80000000.
const WORD wNullTag = 0;
const WORD wNewClassTag = 0xFFFF;
const WORD wClassTag = 0x8000;
const DWORD dwBigClassTag = 0x80000000;
const WORD wBigObjectTag = 0x7FFF;
// NextMapIndex refuses to go past this, which keeps every index below 0x3FFFFFFE and clear of the
// big tag's class bit.
const UINT nMaxMapCount = 0x3FFFFFFE;
// A class name read back must be shorter than this. It also sizes the name buffer in
// CRuntimeClass::Load.
const UINT nMaxClassNameLength = 64;

} // namespace

// A buffer below 128 bytes is raised to 128 when the archive allocates it, but refused when the
// caller supplies the memory, since that block cannot be enlarged. m_nMapCount starts at 1 because
// index 0 means null.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_nMode(nMode), m_pFile(pFile), m_lpBufStart(nullptr), m_lpBufCur(nullptr), m_lpBufMax(nullptr),
      m_nBufSize(nBufSize < 128 ? 128u : static_cast<UINT>(nBufSize)), m_bUserBuf(lpBuf != nullptr),
      m_nObjectSchema(static_cast<UINT>(-1)), m_nMapCount(1)
{
    if (pFile == nullptr)
        AfxThrowInvalidArgException();
    if (lpBuf != nullptr && nBufSize < 128)
        AfxThrowInvalidArgException();
    m_lpBufStart = m_bUserBuf ? static_cast<BYTE*>(lpBuf) : new BYTE[m_nBufSize];
    m_lpBufCur = m_lpBufStart;
    // Loading: the buffer holds no data yet. Storing: the whole buffer is free.
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
    // This placeholder fills slot 0, so slot i matches the i-th index that NextMapIndex hands out
    // while loading.
    m_loadArray.push_back(LoadEntry{nullptr, FALSE, 0});
    m_strFileName = pFile->GetFilePath();
}

// Close can throw from the file's flush, and a destructor must not throw, so the exception is
// traced and dropped. A buffer supplied by the caller is left to the caller.
CArchive::~CArchive()
{
    if (m_pFile != nullptr && !(m_nMode & bNoFlushOnDelete))
    {
        try
        {
            Close();
        }
        catch (...)
        {
            AfxTraceCaughtException(AFX_TRACE_WHERE);
        }
    }
    if (!m_bUserBuf)
        delete[] m_lpBufStart;
}

UINT CArchive::GetObjectSchema()
{
    // Readable once per object, as callers expect; later reads answer "unknown".
    UINT nResult = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return nResult;
}

// Guards every loading entry point: a closed or aborted archive, which has no file, raises
// genericException, and a storing archive raises writeOnly.
void CArchive::CheckLoading()
{
    if (m_pFile == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    if (!IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
}

void CArchive::CheckStoring()
{
    if (m_pFile == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    if (!IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
}

// Makes at least nWanted bytes available, capped at the buffer's size, and answers how many are
// available; fewer come back only at end of file. Unread bytes are first moved to the front so the
// whole free tail can take file data. Each file read asks for all the free room, so it may bring
// in more than was wanted. Example with a 4096-byte buffer: 10 unread bytes at offset 4000 and
// nWanted 100 move the 10 bytes to offset 0 and ask the file for 4086 bytes.
UINT CArchive::FillUpTo(UINT nWanted)
{
    if (nWanted > m_nBufSize)
        nWanted = m_nBufSize;
    UINT nHave = Available();
    if (nHave >= nWanted)
        return nHave;
    if (m_lpBufCur != m_lpBufStart)
    {
        std::memmove(m_lpBufStart, m_lpBufCur, nHave);
        m_lpBufCur = m_lpBufStart;
        m_lpBufMax = m_lpBufStart + nHave;
    }
    while (nHave < nWanted)
    {
        UINT nRead = m_pFile->Read(m_lpBufMax, m_nBufSize - nHave);
        if (nRead == 0)
            break;
        nHave += nRead;
        m_lpBufMax += nRead;
    }
    return nHave;
}

// The count includes the bytes already buffered: with 6 unread bytes, FillBuffer(10) needs 16. A
// total larger than the buffer raises endOfFile even when the file holds that much.
void CArchive::FillBuffer(UINT nAdditionalBytesNeeded)
{
    CheckLoading();
    UINT nWanted = Available() + nAdditionalBytesNeeded;
    if (nWanted > m_nBufSize || FillUpTo(nWanted) < nWanted)
        AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
}

// Answers fewer than nMax bytes only at end of file, and never raises for a short read. Buffered
// bytes are served first. Once the buffer is empty, a remainder of at least the buffer's size is
// read straight from the file and a smaller one refills the buffer. Example with a 4096-byte
// buffer holding 100 bytes: a Read of 5000 copies the 100, then reads 4900 directly.
UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    BYTE* lpDest = static_cast<BYTE*>(lpBuf);
    UINT nDone = 0;
    while (nDone < nMax)
    {
        if (Available() == 0)
        {
            UINT nLeft = nMax - nDone;
            // Large reads go straight to the caller's memory.
            if (nLeft >= m_nBufSize)
            {
                UINT nRead = m_pFile->Read(lpDest + nDone, nLeft);
                if (nRead == 0)
                    break;
                nDone += nRead;
                continue;
            }
            // A refill that brings nothing means end of file.
            if (FillUpTo(nLeft) == 0)
                break;
        }
        // Copies the smaller of what is buffered and what is still wanted.
        UINT nCopy = Available() < nMax - nDone ? Available() : nMax - nDone;
        std::memcpy(lpDest + nDone, m_lpBufCur, nCopy);
        m_lpBufCur += nCopy;
        nDone += nCopy;
    }
    return nDone;
}

void CArchive::EnsureRead(void* lpBuf, UINT nCount)
{
    if (Read(lpBuf, nCount) != nCount)
        AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
}

// Leaves the read position unchanged. At most the buffer's size can be looked at, and a larger
// request, or one the file cannot satisfy, answers FALSE.
BOOL CArchive::Peek(void* lpBuf, UINT nCount)
{
    CheckLoading();
    if (nCount > m_nBufSize || FillUpTo(nCount) < nCount)
        return FALSE;
    std::memcpy(lpBuf, m_lpBufCur, nCount);
    return TRUE;
}

// Writes the bytes stored so far and makes the whole buffer free again. While storing, m_lpBufMax
// stays at the buffer's end.
void CArchive::FlushStoreBuffer()
{
    UINT nUsed = static_cast<UINT>(m_lpBufCur - m_lpBufStart);
    m_lpBufCur = m_lpBufStart;
    if (nUsed != 0)
        m_pFile->Write(m_lpBufStart, nUsed);
}

// Bytes that fit stay in the buffer. Otherwise the buffer is emptied first, which keeps the file's
// byte order, and a block of at least the buffer's size then goes straight to the file. Example
// with a 4096-byte buffer holding 4000 bytes: writing 200 flushes the 4000 and buffers the 200,
// while writing 5000 flushes the 4000 and writes the 5000 directly.
void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    const BYTE* lpSource = static_cast<const BYTE*>(lpBuf);
    UINT nFree = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
    if (nMax <= nFree)
    {
        std::memcpy(m_lpBufCur, lpSource, nMax);
        m_lpBufCur += nMax;
        return;
    }
    FlushStoreBuffer();
    if (nMax >= m_nBufSize)
    {
        m_pFile->Write(lpSource, nMax);
        return;
    }
    std::memcpy(m_lpBufCur, lpSource, nMax);
    m_lpBufCur += nMax;
}

// Does nothing once the archive is closed or aborted. When storing, it pushes out the archive's
// buffer and then the file's own buffers.
void CArchive::Flush()
{
    if (m_pFile == nullptr)
        return;
    if (IsStoring())
    {
        FlushStoreBuffer();
        m_pFile->Flush();
    }
    else if (Available() != 0)
    {
        // Hand the unread bytes back so the file position is where loading stopped.
        m_pFile->Seek(-static_cast<LONGLONG>(Available()), CFile::current);
        // Emptied so the next read refills from the rewound position. Example: with 300 unread
        // bytes the file moves back 300.
        m_lpBufCur = m_lpBufMax = m_lpBufStart;
    }
}

// Without a file, any later read or write raises genericException and the destructor flushes
// nothing. Abort does the same but skips the flush.
void CArchive::Close()
{
    Flush();
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    m_pFile = nullptr;
}

// A bool is stored as a four-byte LONG, and any nonzero value reads back as true.
CArchive& CArchive::operator>>(bool& b)
{
    LONG l;
    ReadValue(l);
    b = l != 0;
    return *this;
}

// Example: 70000 is written as 0xFFFF followed by the DWORD 70000. The value 0xFFFF itself also
// takes the long form, because as a short form it would read back as the marker.
void CArchive::WriteCount(DWORD_PTR dwCount)
{
    if (dwCount < 0xFFFF)
    {
        *this << static_cast<WORD>(dwCount);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
    *this << static_cast<DWORD>(dwCount);
}

DWORD_PTR CArchive::ReadCount()
{
    WORD wCount;
    *this >> wCount;
    if (wCount != 0xFFFF)
        return wCount;
    DWORD dwCount;
    *this >> dwCount;
    return dwCount;
}

// Indexes run 1, 2, 3 in the order classes and objects are first met. Storing and loading count
// them the same way, which lets a stored index select a loaded slot.
UINT CArchive::NextMapIndex()
{
    if (m_nMapCount >= nMaxMapCount)
        AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
    return m_nMapCount++;
}

// Example: class index 2 becomes the WORD 0x8002 and object index 2 becomes 0x0002. From 0x7FFF
// on, the WORD 0x7FFF is followed by a DWORD, so class index 40000 becomes 0x7FFF and then
// 0x80009C40.
void CArchive::WriteMapTag(DWORD nIndex, BOOL bClass)
{
    if (nIndex < wBigObjectTag)
    {
        *this << static_cast<WORD>((bClass ? wClassTag : 0) | nIndex);
        return;
    }
    *this << wBigObjectTag;
    *this << static_cast<DWORD>((bClass ? dwBigClassTag : 0) | nIndex);
}

// The first write of a class stores 0xFFFF and its name, and each later write stores only its
// index. The index is taken after the name is written; ReadClass likewise takes it after loading
// the name.
void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    CheckStoring();
    if (pClassRef == nullptr)
        AfxThrowInvalidArgException();
    auto it = m_storeMap.find(pClassRef);
    if (it != m_storeMap.end())
    {
        WriteMapTag(it->second, TRUE);
        return;
    }
    *this << wNewClassTag;
    pClassRef->Store(*this);
    m_storeMap[pClassRef] = NextMapIndex();
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    CheckLoading();
    WORD wTag;
    *this >> wTag;
    DWORD obTag;
    // Turns the tag into a DWORD so short and long tags decode alike: 0x8003 becomes 0x80000003,
    // and 0x0005 stays 5.
    if (wTag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = (static_cast<DWORD>(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

    CRuntimeClass* pClassRef;
    UINT nSchema;
    // New class: it is resolved by name, checked against its own schema and then given the next
    // slot.
    if (wTag == wNewClassTag)
    {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (pClassRef == nullptr)
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        // A class that does not accept other schemas must find its own.
        if ((pClassRef->m_wSchema & VERSIONABLE_SCHEMA) == 0 && (pClassRef->m_wSchema & 0xFFFF) != nSchema)
            AfxThrowArchiveException(CArchiveException::badSchema, m_strFileName);
        NextMapIndex();
        m_loadArray.push_back(LoadEntry{pClassRef, TRUE, nSchema});
    }
    else if (obTag & dwBigClassTag)
    {
        DWORD nIndex = obTag & ~dwBigClassTag;
        if (nIndex == 0 || nIndex >= m_loadArray.size() || !m_loadArray[nIndex].bClass)
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        pClassRef = static_cast<CRuntimeClass*>(m_loadArray[nIndex].pItem);
        nSchema = m_loadArray[nIndex].nSchema;
    }
    else
    {
        // The tag is an object reference or null. Only a caller that passes pObTag, such as
        // ReadObject, can accept one here.
        if (pObTag == nullptr)
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        *pObTag = obTag;
        return nullptr;
    }

    // Both new and known classes must derive from the requested class.
    if (pClassRefRequested != nullptr && !pClassRef->IsDerivedFrom(pClassRefRequested))
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    // Without pSchema, the schema is kept for the object's Serialize to fetch through
    // GetObjectSchema.
    if (pSchema != nullptr)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    if (pObTag != nullptr)
        *pObTag = obTag;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef);
}

// Writes null as 0, an object already written as its index, and a new object as its class tag
// followed by its Serialize data.
void CArchive::WriteObject(const CObject* pOb)
{
    CheckStoring();
    if (pOb == nullptr)
    {
        *this << wNullTag;
        return;
    }
    auto it = m_storeMap.find(pOb);
    if (it != m_storeMap.end())
    {
        WriteMapTag(it->second, FALSE);
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    // Mapped before its data so that references back to it from inside resolve.
    m_storeMap[pOb] = NextMapIndex();
    const_cast<CObject*>(pOb)->Serialize(*this);
}

// A zero tag answers null. An object index answers the object already loaded at that slot, with
// its kind checked. A class tag answers a newly created object.
CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
    if (pClassRef == nullptr)
    {
        if (obTag == 0)
            return nullptr;
        if (obTag >= m_loadArray.size() || m_loadArray[obTag].bClass || m_loadArray[obTag].pItem == nullptr)
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        auto* pOb = static_cast<CObject*>(m_loadArray[obTag].pItem);
        if (pClassRefRequested != nullptr && !pOb->IsKindOf(pClassRefRequested))
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        return pOb;
    }

    // A class without a creation function cannot be loaded as an object.
    if (pClassRef->m_pfnCreateObject == nullptr)
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    CObject* pOb = pClassRef->CreateObject();
    if (pOb == nullptr)
        AfxThrowMemoryException();
    // If the index count or Serialize throws, the guard deletes the new object and blanks its
    // slot, so a later reference to it raises badIndex rather than reaching freed memory. The size
    // check covers a throw that comes before the push.
    size_t nSlot = m_loadArray.size();
    // A half-read object is useless; nothing else refers to it yet except the map.
    CScopeExit dropHalfRead([this, nSlot, pOb] {
        if (nSlot < m_loadArray.size())
            m_loadArray[nSlot].pItem = nullptr;
        delete pOb;
    });
    NextMapIndex();
    m_loadArray.push_back(LoadEntry{pOb, FALSE, 0});
    // Handed to the object's Serialize through GetObjectSchema.
    m_nObjectSchema = nSchema;
    pOb->Serialize(*this);
    dropHalfRead.Dismiss();
    return pOb;
}

// Takes an index on both sides, so the call belongs at the same place in the storing and loading
// paths to keep the indexes in step.
void CArchive::MapObject(const CObject* pOb)
{
    if (IsStoring())
    {
        if (pOb != nullptr && m_storeMap.find(pOb) == m_storeMap.end())
            m_storeMap[pOb] = NextMapIndex();
        return;
    }
    NextMapIndex();
    m_loadArray.push_back(LoadEntry{const_cast<CObject*>(pOb), FALSE, 0});
}

// The schema is written as a WORD, then the name's length, then the name as single-byte characters
// without a terminator.
void CRuntimeClass::Store(CArchive& ar) const
{
    WORD nLen = static_cast<WORD>(std::strlen(m_lpszClassName));
    ar << static_cast<WORD>(m_wSchema);
    ar << nLen;
    ar.Write(m_lpszClassName, nLen);
}

// Answers null for an overlong name or for one that FromName does not know, and ReadClass turns
// either case into badClass.
CRuntimeClass* PASCAL CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum)
{
    WORD wSchema;
    WORD nLen;
    ar >> wSchema;
    ar >> nLen;
    // Longer names are not ours: the data is damaged or from something else.
    if (nLen >= nMaxClassNameLength)
        return nullptr;
    char szClassName[nMaxClassNameLength + 1];
    ar.EnsureRead(szClassName, nLen);
    szClassName[nLen] = '\0';
    if (pwSchemaNum != nullptr)
        *pwSchemaNum = wSchema;
    return FromName(szClassName);
}

namespace {

// Reads the length prefix of a stored string and whether its characters are UTF-16.
DWORD ReadStringLength(CArchive& ar, bool& bWide)
{
    bWide = false;
    BYTE byLength;
    ar >> byLength;
    // A length below 255 is one byte, and 0xFF leads to a WORD. The WORD 0xFFFE is the UTF-16
    // marker, after which the length starts over, while 0xFFFF leads to a DWORD. Example: a
    // 300-character UTF-16 string starts FF, FE FF, FF, 2C 01, followed by 600 bytes.
    if (byLength < 0xFF)
        return byLength;
    WORD wLength;
    ar >> wLength;
    if (wLength == 0xFFFE)
    {
        bWide = true;
        ar >> byLength;
        if (byLength < 0xFF)
            return byLength;
        ar >> wLength;
    }
    if (wLength < 0xFFFE)
        return wLength;
    // A second marker after the first one is rejected, and so is an all-ones DWORD.
    if (wLength == 0xFFFE)
        AfxThrowArchiveException(CArchiveException::genericException);
    DWORD dwLength;
    ar >> dwLength;
    if (dwLength == 0xFFFFFFFF)
        AfxThrowArchiveException(CArchiveException::genericException);
    return dwLength;
}

// Mirrors the reader: 254 takes one byte, 255 takes FF and a WORD, and 65534 or more takes FF,
// FFFF and a DWORD. 65534 cannot use the WORD form, because it would read back as the marker.
void WriteStringLength(CArchive& ar, DWORD dwLength)
{
    if (dwLength < 0xFF)
    {
        ar << static_cast<BYTE>(dwLength);
        return;
    }
    ar << static_cast<BYTE>(0xFF);
    if (dwLength < 0xFFFE)
    {
        ar << static_cast<WORD>(dwLength);
        return;
    }
    ar << static_cast<WORD>(0xFFFF);
    ar << dwLength;
}

} // namespace

// Always writes UTF-16 with the marker, even for text that fits one byte per character. The reader
// also accepts unmarked single-byte strings.
CArchive& AFXAPI operator<<(CArchive& ar, const CString& string)
{
    ar << static_cast<BYTE>(0xFF);
    ar << static_cast<WORD>(0xFFFE);
    WriteStringLength(ar, static_cast<DWORD>(string.GetLength()));
    ar.Write(string.GetString(), static_cast<UINT>(string.GetLength()) * sizeof(WCHAR));
    return ar;
}

// Both pointer forms convert through CString, so any text is stored as UTF-16.
CArchive& AFXAPI operator<<(CArchive& ar, LPCWSTR lpsz)
{
    return ar << CString(lpsz);
}

CArchive& AFXAPI operator<<(CArchive& ar, LPCSTR lpsz)
{
    return ar << CString(lpsz);
}

CArchive& AFXAPI operator>>(CArchive& ar, CString& string)
{
    bool bWide;
    DWORD dwLength = ReadStringLength(ar, bWide);
    // Read in pieces: a damaged length must end in endOfFile, not in a huge allocation.
    const DWORD nChunk = 0x8000;
    // Example: a damaged length of 0x7FFFFFFF with 100 bytes left grows the string by at most
    // 0x8000 characters before EnsureRead raises endOfFile.
    if (bWide)
    {
        CString strResult;
        DWORD dwDone = 0;
        while (dwDone < dwLength)
        {
            DWORD nPart = dwLength - dwDone < nChunk ? dwLength - dwDone : nChunk;
            LPWSTR p = strResult.GetBufferSetLength(static_cast<int>(dwDone + nPart));
            ar.EnsureRead(p + dwDone, nPart * sizeof(WCHAR));
            dwDone += nPart;
        }
        string = std::move(strResult);
        return ar;
    }
    CStringA strNarrow;
    DWORD dwDone = 0;
    while (dwDone < dwLength)
    {
        DWORD nPart = dwLength - dwDone < nChunk ? dwLength - dwDone : nChunk;
        LPSTR p = strNarrow.GetBuffer(static_cast<int>(dwDone + nPart));
        ar.EnsureRead(p + dwDone, nPart);
        dwDone += nPart;
    }
    // Single-byte text is widened through CString's constructor, taking exactly dwLength
    // characters.
    string = CString(strNarrow.GetString(), static_cast<int>(dwLength));
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CObject* pOb)
{
    ar.WriteObject(pOb);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, CObject*& pOb)
{
    pOb = ar.ReadObject(nullptr);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, const CObject*& pOb)
{
    pOb = ar.ReadObject(nullptr);
    return ar;
}

// Stored as their raw bytes in memory order: 8 bytes for SIZE and POINT, 16 for RECT.
CArchive& AFXAPI operator<<(CArchive& ar, SIZE size)
{
    ar.Write(&size, sizeof(size));
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, POINT point)
{
    ar.Write(&point, sizeof(point));
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, const RECT& rect)
{
    ar.Write(&rect, sizeof(rect));
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, SIZE& size)
{
    ar.EnsureRead(&size, sizeof(size));
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, POINT& point)
{
    ar.EnsureRead(&point, sizeof(point));
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, RECT& rect)
{
    ar.EnsureRead(&rect, sizeof(rect));
    return ar;
}
