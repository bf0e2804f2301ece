// Buffered binary stream over a CFile for saving and loading objects. One direction per archive.
// Loading never reads past the data: a short read of a value raises CArchiveException::endOfFile,
// an unknown or unexpected class badClass, a reference to nothing stored badIndex. Read() itself
// answers the number of bytes it got. Objects and classes written once are written as references
// afterwards (the map is per archive). Not thread-safe.
//
// Formats: a count is a WORD, or 0xFFFF and a DWORD; a string is an optional UTF-16 marker (0xFF,
// 0xFFFE), a length (BYTE, or 0xFF + WORD, or 0xFF + 0xFFFF + DWORD) and the characters; a new class
// is 0xFFFF, its schema WORD, the name's length WORD and the ANSI name; a known class is 0x8000 | index;
// an object is its class reference followed by its own Serialize data, or its index, or 0 for null.
#pragma once

#include "CObject.h"
#include "CString.h"

#include <map>
#include <vector>

class CFile;

class CArchive
{
public:
    enum Mode
    {
        store = 0,
        load = 1,
        bNoFlushOnDelete = 2,
        bNoByteSwap = 4
    };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    // Flushes a storing archive unless bNoFlushOnDelete or Abort/Close ran before; never throws.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    BOOL IsBufferEmpty() const { return m_lpBufCur == m_lpBufMax; }
    CFile* GetFile() const { return m_pFile; }

    // The schema of the object being loaded (valid inside Serialize of a versionable class).
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    UINT Read(void* lpBuf, UINT nMax);
    // Reads exactly nCount bytes or raises endOfFile.
    void EnsureRead(void* lpBuf, UINT nCount);
    void Write(const void* lpBuf, UINT nMax);
    // Copies the next nCount bytes without consuming them; FALSE when fewer remain.
    BOOL Peek(void* lpBuf, UINT nCount);

    void Flush();
    void Close();
    void Abort();

    CArchive& operator<<(BYTE by) { return WriteValue(by); }
    CArchive& operator<<(WORD w) { return WriteValue(w); }
    CArchive& operator<<(LONG l) { return WriteValue(l); }
    CArchive& operator<<(DWORD dw) { return WriteValue(dw); }
    CArchive& operator<<(float f) { return WriteValue(f); }
    CArchive& operator<<(double d) { return WriteValue(d); }
    CArchive& operator<<(LONGLONG n) { return WriteValue(n); }
    CArchive& operator<<(ULONGLONG n) { return WriteValue(n); }
    CArchive& operator<<(int i) { return WriteValue(static_cast<LONG>(i)); }
    CArchive& operator<<(unsigned int u) { return WriteValue(static_cast<DWORD>(u)); }
    CArchive& operator<<(short w) { return WriteValue(static_cast<WORD>(w)); }
    CArchive& operator<<(char ch) { return WriteValue(static_cast<BYTE>(ch)); }
    CArchive& operator<<(signed char ch) { return WriteValue(static_cast<BYTE>(ch)); }
    CArchive& operator<<(wchar_t ch) { return WriteValue(static_cast<WORD>(ch)); }
    CArchive& operator<<(bool b) { return WriteValue(static_cast<LONG>(b ? 1 : 0)); }

    CArchive& operator>>(BYTE& by) { return ReadValue(by); }
    CArchive& operator>>(WORD& w) { return ReadValue(w); }
    CArchive& operator>>(LONG& l) { return ReadValue(l); }
    CArchive& operator>>(DWORD& dw) { return ReadValue(dw); }
    CArchive& operator>>(float& f) { return ReadValue(f); }
    CArchive& operator>>(double& d) { return ReadValue(d); }
    CArchive& operator>>(LONGLONG& n) { return ReadValue(n); }
    CArchive& operator>>(ULONGLONG& n) { return ReadValue(n); }
    CArchive& operator>>(int& i) { return ReadAs<LONG>(i); }
    CArchive& operator>>(unsigned int& u) { return ReadAs<DWORD>(u); }
    CArchive& operator>>(short& w) { return ReadAs<WORD>(w); }
    CArchive& operator>>(char& ch) { return ReadAs<BYTE>(ch); }
    CArchive& operator>>(signed char& ch) { return ReadAs<BYTE>(ch); }
    CArchive& operator>>(wchar_t& ch) { return ReadAs<WORD>(ch); }
    CArchive& operator>>(bool& b);

    // Compact count: a WORD below 0xFFFF, otherwise 0xFFFF and a DWORD.
    void WriteCount(DWORD_PTR dwCount);
    DWORD_PTR ReadCount();

    // Class references. ReadClass answers the class (checked against pClassRefRequested when given)
    // and its stored schema; for an object reference it answers null and the tag in *pObTag.
    void WriteClass(const CRuntimeClass* pClassRef);
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                             DWORD* pObTag = nullptr);
    void SerializeClass(const CRuntimeClass* pClassRef);

    void WriteObject(const CObject* pOb);
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    // Enters an object into the map without writing it, so later references to it resolve.
    void MapObject(const CObject* pOb);

    // Makes at least nAdditionalBytesNeeded more bytes available in the load buffer or raises endOfFile.
    void FillBuffer(UINT nAdditionalBytesNeeded);

    CString m_strFileName;

protected:
    template <class T>
    CArchive& WriteValue(T value)
    {
        Write(&value, sizeof(value));
        return *this;
    }
    template <class T>
    CArchive& ReadValue(T& value)
    {
        EnsureRead(&value, sizeof(value));
        return *this;
    }
    template <class TStored, class T>
    CArchive& ReadAs(T& value)
    {
        TStored stored;
        ReadValue(stored);
        value = static_cast<T>(stored);
        return *this;
    }

    void CheckLoading();
    void CheckStoring();
    UINT Available() const { return static_cast<UINT>(m_lpBufMax - m_lpBufCur); }
    UINT FillUpTo(UINT nWanted);
    void FlushStoreBuffer();
    void WriteMapTag(DWORD nIndex, BOOL bClass);
    UINT NextMapIndex();

    struct LoadEntry
    {
        void* pItem;
        BOOL bClass;
        UINT nSchema;
    };

    UINT m_nMode;
    CFile* m_pFile;
    BYTE* m_lpBufStart;
    BYTE* m_lpBufCur;
    BYTE* m_lpBufMax;
    UINT m_nBufSize;
    BOOL m_bUserBuf;
    UINT m_nObjectSchema;
    UINT m_nMapCount;
    std::map<const void*, UINT> m_storeMap;
    std::vector<LoadEntry> m_loadArray;
};

CArchive& AFXAPI operator<<(CArchive& ar, const CString& string);
CArchive& AFXAPI operator>>(CArchive& ar, CString& string);
// Keeps string literals from binding to operator<<(bool).
CArchive& AFXAPI operator<<(CArchive& ar, LPCWSTR lpsz);
CArchive& AFXAPI operator<<(CArchive& ar, LPCSTR lpsz);
CArchive& AFXAPI operator<<(CArchive& ar, const CObject* pOb);
CArchive& AFXAPI operator>>(CArchive& ar, CObject*& pOb);
CArchive& AFXAPI operator>>(CArchive& ar, const CObject*& pOb);
CArchive& AFXAPI operator<<(CArchive& ar, SIZE size);
CArchive& AFXAPI operator<<(CArchive& ar, POINT point);
CArchive& AFXAPI operator<<(CArchive& ar, const RECT& rect);
CArchive& AFXAPI operator>>(CArchive& ar, SIZE& size);
CArchive& AFXAPI operator>>(CArchive& ar, POINT& point);
CArchive& AFXAPI operator>>(CArchive& ar, RECT& rect);
