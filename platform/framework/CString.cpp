/*
 * Wraps a std::wstring with the usual string-class interface. ANSI input is converted through the
 * ANSI code page, and a pointer that is really a resource id loads that string resource.
 * Substring, insert and delete calls clamp their indexes into range, while element access, buffer
 * and formatting calls throw through AfxThrowInvalidArgException on bad input and through
 * AfxThrowMemoryException when allocation fails. Formatting and assignment build into a temporary
 * and then swap it in, so a source that points into the same string stays valid.
 */
#include "CString.h"

#include "CException.h"
#include "FrameworkResources.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <new>
#include <oleauto.h>

namespace {

// Two passes: the first measures the UTF-16 length and the second converts. nLength counts bytes
// without a terminator, so no NUL is added. The result is empty for null input, a length of 0 or
// less, or a failed conversion.
std::wstring WideFromAnsi(LPCSTR lpch, int nLength)
{
    std::wstring result;
    if (lpch == nullptr || nLength <= 0)
        return result;
    int nWide = ::MultiByteToWideChar(CP_ACP, 0, lpch, nLength, nullptr, 0);
    if (nWide <= 0)
        return result;
    result.resize(nWide);
    ::MultiByteToWideChar(CP_ACP, 0, lpch, nLength, &result[0], nWide);
    return result;
}

// Clamps n into [0, nMax]: ClampIndex(-3, 5) is 0 and ClampIndex(9, 5) is 5.
int ClampIndex(int n, int nMax)
{
    return n < 0 ? 0 : (n > nMax ? nMax : n);
}

bool IsIn(WCHAR ch, LPCWSTR lpszSet)
{
    // NUL is excluded because wcschr finds the set's own terminator, which would make NUL a member
    // of every set.
    return lpszSet != nullptr && ch != L'\0' && std::wcschr(lpszSet, ch) != nullptr;
}

int Sign(int n)
{
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

} // namespace

CString::CString(LPCWSTR lpsz)
{
    // MAKEINTRESOURCE(id) stands for the string with that id, as callers of the usual interface expect.
    if (lpsz != nullptr && IS_INTRESOURCE(lpsz))
        LoadString(LOWORD(reinterpret_cast<UINT_PTR>(lpsz)));
    else if (lpsz != nullptr)
        m_str = lpsz;
}

// Copies by length, so the source needs no terminator; null or a length of 0 or less gives an
// empty string.
CString::CString(LPCWSTR lpch, int nLength)
{
    if (lpch != nullptr && nLength > 0)
        m_str.assign(lpch, nLength);
}

// The ANSI form also treats a small integer pointer as a string-resource id.
CString::CString(LPCSTR lpsz)
{
    if (lpsz != nullptr && IS_INTRESOURCE(lpsz))
        LoadString(LOWORD(reinterpret_cast<UINT_PTR>(lpsz)));
    else if (lpsz != nullptr)
        m_str = WideFromAnsi(lpsz, static_cast<int>(std::strlen(lpsz)));
}

CString::CString(LPCSTR lpch, int nLength) : m_str(WideFromAnsi(lpch, nLength))
{
}

CString::CString(const CStringA& stringSrc)
    : m_str(WideFromAnsi(stringSrc.GetString(), stringSrc.GetLength()))
{
}

CString::CString(WCHAR ch, int nRepeat)
{
    if (nRepeat > 0)
        m_str.assign(nRepeat, ch);
}

CString& CString::operator=(LPCWSTR lpsz)
{
    // The source may point into this string (s = s.GetString() + 2).
    CString copy(lpsz);
    m_str.swap(copy.m_str);
    return *this;
}

CString& CString::operator=(LPCSTR lpsz)
{
    *this = CString(lpsz);
    return *this;
}

CString& CString::operator=(WCHAR ch)
{
    m_str.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const CString& string)
{
    m_str += string.m_str;
    return *this;
}

CString& CString::operator+=(LPCWSTR lpsz)
{
    if (lpsz != nullptr)
        m_str += std::wstring(lpsz);
    return *this;
}

CString& CString::operator+=(LPCSTR lpsz)
{
    m_str += CString(lpsz).m_str;
    return *this;
}

CString& CString::operator+=(WCHAR ch)
{
    m_str += ch;
    return *this;
}

// An index equal to the length is accepted and returns the terminating L'\0'. SetAt rejects that
// index, so the terminator cannot be overwritten.
WCHAR CString::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex > GetLength())
        AfxThrowInvalidArgException();
    return m_str.c_str()[nIndex];
}

void CString::SetAt(int nIndex, WCHAR ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
    m_str[nIndex] = ch;
}

// A null argument compares as the empty string, and the result is reduced to -1, 0 or 1.
int CString::Compare(LPCWSTR lpsz) const
{
    return Sign(std::wcscmp(m_str.c_str(), lpsz != nullptr ? lpsz : L""));
}

int CString::CompareNoCase(LPCWSTR lpsz) const
{
    return Sign(_wcsicmp(m_str.c_str(), lpsz != nullptr ? lpsz : L""));
}

// CompareStringW returns 1, 2 or 3 for less, equal or greater, so subtracting 2 gives -1, 0 or 1.
// A length of -1 means both strings are NUL-terminated.
int CString::Collate(LPCWSTR lpsz) const
{
    return ::CompareStringW(LOCALE_USER_DEFAULT, 0, m_str.c_str(), -1, lpsz != nullptr ? lpsz : L"", -1) - 2;
}

int CString::CollateNoCase(LPCWSTR lpsz) const
{
    return ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, m_str.c_str(), -1,
                            lpsz != nullptr ? lpsz : L"", -1) - 2;
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

// The start is clamped first and the count against what remains after it: on "abcdef", Mid(4, 10)
// gives "ef" and Mid(-2, 3) gives "abc".
CString CString::Mid(int nFirst, int nCount) const
{
    nFirst = ClampIndex(nFirst, GetLength());
    nCount = ClampIndex(nCount, GetLength() - nFirst);
    return CString(m_str.c_str() + nFirst, nCount);
}

CString CString::Left(int nCount) const
{
    return CString(m_str.c_str(), ClampIndex(nCount, GetLength()));
}

CString CString::Right(int nCount) const
{
    nCount = ClampIndex(nCount, GetLength());
    // The count is clamped first, so Right(10) on "abc" returns "abc".
    return CString(m_str.c_str() + GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(LPCWSTR lpszCharSet) const
{
    return Left(static_cast<int>(std::wcsspn(m_str.c_str(), lpszCharSet != nullptr ? lpszCharSet : L"")));
}

// With a null set wcscspn finds no stop character and the whole string is returned; SpanIncluding
// returns an empty string in that case.
CString CString::SpanExcluding(LPCWSTR lpszCharSet) const
{
    return Left(static_cast<int>(std::wcscspn(m_str.c_str(), lpszCharSet != nullptr ? lpszCharSet : L"")));
}

// Skips the leading delimiters, returns the run up to the next delimiter and moves iStart past
// that delimiter. On "a,,b" with ",": the first call gives "a" and sets iStart to 2, the second
// gives "b" and sets it to 4, and the third returns empty with iStart set to -1.
CString CString::Tokenize(LPCWSTR pszTokens, int& iStart) const
{
    if (iStart < 0 || iStart >= GetLength())
    {
        iStart = -1;
        return CString();
    }
    LPCWSTR pszTokenSet = pszTokens != nullptr ? pszTokens : L"";
    LPCWSTR pszPlace = m_str.c_str() + iStart;
    pszPlace += std::wcsspn(pszPlace, pszTokenSet);
    if (*pszPlace == L'\0')
    {
        iStart = -1;
        return CString();
    }
    int nFrom = static_cast<int>(pszPlace - m_str.c_str());
    int nTokenLength = static_cast<int>(std::wcscspn(pszPlace, pszTokenSet));
    // The +1 steps over the delimiter that ended the token; at the end of the string there is none
    // to skip.
    iStart = nFrom + nTokenLength + (nFrom + nTokenLength < GetLength() ? 1 : 0);
    return CString(pszPlace, nTokenLength);
}

// Converts in place by character count, using the system's case rules rather than the C locale.
CString& CString::MakeUpper()
{
    if (!m_str.empty())
        ::CharUpperBuffW(&m_str[0], static_cast<DWORD>(m_str.size()));
    return *this;
}

CString& CString::MakeLower()
{
    if (!m_str.empty())
        ::CharLowerBuffW(&m_str[0], static_cast<DWORD>(m_str.size()));
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

int CString::Replace(WCHAR chOld, WCHAR chNew)
{
    int nCount = 0;
    for (WCHAR& ch : m_str)
    {
        if (ch == chOld)
        {
            ch = chNew;
            ++nCount;
        }
    }
    return nCount;
}

// Replaces non-overlapping matches from left to right: "aaa" with "aa" becoming "b" yields "ba"
// and a count of 1. A null new string deletes each match. The string is rebuilt in a separate
// buffer and swapped in only when something matched.
int CString::Replace(LPCWSTR lpszOld, LPCWSTR lpszNew)
{
    if (lpszOld == nullptr || *lpszOld == L'\0')
        return 0;
    const std::wstring strOld(lpszOld);
    const std::wstring strNew(lpszNew != nullptr ? lpszNew : L"");
    std::wstring result;
    int nCount = 0;
    size_t nFrom = 0;
    for (;;)
    {
        size_t nFound = m_str.find(strOld, nFrom);
        if (nFound == std::wstring::npos)
            break;
        result.append(m_str, nFrom, nFound - nFrom);
        result += strNew;
        nFrom = nFound + strOld.size();
        ++nCount;
    }
    if (nCount > 0)
    {
        result.append(m_str, nFrom, std::wstring::npos);
        m_str.swap(result);
    }
    return nCount;
}

// Returns how many characters were removed, as the difference in length.
int CString::Remove(WCHAR chRemove)
{
    size_t nBefore = m_str.size();
    m_str.erase(std::remove(m_str.begin(), m_str.end(), chRemove), m_str.end());
    return static_cast<int>(nBefore - m_str.size());
}

// The index is clamped, so Insert(99, ch) appends. Returns the new length.
int CString::Insert(int nIndex, WCHAR ch)
{
    m_str.insert(static_cast<size_t>(ClampIndex(nIndex, GetLength())), 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, LPCWSTR pstr)
{
    if (pstr != nullptr)
        m_str.insert(static_cast<size_t>(ClampIndex(nIndex, GetLength())), std::wstring(pstr));
    return GetLength();
}

// Both values are clamped: Delete(2, 100) on "abcdef" leaves "ab".
int CString::Delete(int nIndex, int nCount)
{
    nIndex = ClampIndex(nIndex, GetLength());
    nCount = ClampIndex(nCount, GetLength() - nIndex);
    m_str.erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
    return GetLength();
}

// Whitespace is decided by iswspace, and the set forms treat a null set as empty, so they remove
// nothing.
CString& CString::Trim()
{
    return TrimRight().TrimLeft();
}

CString& CString::Trim(WCHAR chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

CString& CString::Trim(LPCWSTR lpszTargets)
{
    return TrimRight(lpszTargets).TrimLeft(lpszTargets);
}

CString& CString::TrimLeft()
{
    size_t n = 0;
    while (n < m_str.size() && std::iswspace(m_str[n]))
        ++n;
    m_str.erase(0, n);
    return *this;
}

CString& CString::TrimLeft(WCHAR chTarget)
{
    size_t n = 0;
    while (n < m_str.size() && m_str[n] == chTarget)
        ++n;
    m_str.erase(0, n);
    return *this;
}

CString& CString::TrimLeft(LPCWSTR lpszTargets)
{
    size_t n = 0;
    while (n < m_str.size() && IsIn(m_str[n], lpszTargets))
        ++n;
    m_str.erase(0, n);
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = m_str.size();
    while (n > 0 && std::iswspace(m_str[n - 1]))
        --n;
    m_str.resize(n);
    return *this;
}

CString& CString::TrimRight(WCHAR chTarget)
{
    size_t n = m_str.size();
    while (n > 0 && m_str[n - 1] == chTarget)
        --n;
    m_str.resize(n);
    return *this;
}

CString& CString::TrimRight(LPCWSTR lpszTargets)
{
    size_t n = m_str.size();
    while (n > 0 && IsIn(m_str[n - 1], lpszTargets))
        --n;
    m_str.resize(n);
    return *this;
}

// A start at or past the end returns -1. The substring form allows a start equal to the length,
// where an empty substring is found: Find(L"", 3) on "abc" returns 3.
int CString::Find(WCHAR ch, int nStart) const
{
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    size_t n = m_str.find(ch, static_cast<size_t>(nStart));
    return n == std::wstring::npos ? -1 : static_cast<int>(n);
}

int CString::Find(LPCWSTR lpszSub, int nStart) const
{
    if (lpszSub == nullptr || nStart < 0 || nStart > GetLength())
        return -1;
    size_t n = m_str.find(lpszSub, static_cast<size_t>(nStart));
    return n == std::wstring::npos ? -1 : static_cast<int>(n);
}

int CString::ReverseFind(WCHAR ch) const
{
    size_t n = m_str.rfind(ch);
    return n == std::wstring::npos ? -1 : static_cast<int>(n);
}

// A null set and an empty set both return -1.
int CString::FindOneOf(LPCWSTR lpszCharSet) const
{
    if (lpszCharSet == nullptr)
        return -1;
    size_t n = m_str.find_first_of(lpszCharSet);
    return n == std::wstring::npos ? -1 : static_cast<int>(n);
}


// Formats into a temporary and swaps it in, so arguments may point into this string, as in
// s.Format(L"%s!", s.GetString()).
void CString::FormatV(LPCWSTR lpszFormat, va_list argList)
{
    CString strResult;
    strResult.AppendFormatV(lpszFormat, argList);
    m_str.swap(strResult.m_str);
}

void AFX_CDECL CString::AppendFormatArgs(LPCWSTR lpszFormat, ...)
{
    va_list argList;
    va_start(argList, lpszFormat);
    AppendFormatV(lpszFormat, argList);
    va_end(argList);
}

// A va_list can be consumed only once, so the measuring pass and the writing pass each get their
// own va_copy. _vscwprintf counts characters without the terminator, and the buffer adds one slot
// for it.
void CString::AppendFormatV(LPCWSTR lpszFormat, va_list argList)
{
    if (lpszFormat == nullptr)
        AfxThrowInvalidArgException();
    // msvcrt's own formatter, not mingw's C99 one: callers write %s for wide strings and %I64d.
    va_list argCount;
    va_copy(argCount, argList);
    int nLength = _vscwprintf(lpszFormat, argCount);
    va_end(argCount);
    if (nLength < 0)
        AfxThrowInvalidArgException();
    std::wstring buffer(static_cast<size_t>(nLength) + 1, L'\0');
    va_list argWrite;
    va_copy(argWrite, argList);
    int nWritten = _vsnwprintf(&buffer[0], buffer.size(), lpszFormat, argWrite);
    va_end(argWrite);
    if (nWritten < 0)
        AfxThrowInvalidArgException();
    m_str.append(buffer.c_str(), static_cast<size_t>(nWritten));
}

// With no module holding the id the string is emptied and FALSE is returned, the same as for a
// missing or empty resource.
BOOL CString::LoadString(UINT nID)
{
    HINSTANCE hInst = AfxFindStringResourceHandle(nID);
    if (hInst == nullptr)
    {
        Empty();
        return FALSE;
    }
    return LoadString(hInst, nID);
}

BOOL CString::LoadString(HINSTANCE hInstance, UINT nID)
{
    LPCWSTR lpch = nullptr;
    // The resource text is copied by the returned length, so it is not read up to a terminator.
    int nLength = AfxGetStringResource(hInstance, nID, &lpch);
    if (nLength <= 0)
    {
        Empty();
        return FALSE;
    }
    m_str.assign(lpch, static_cast<size_t>(nLength));
    return TRUE;
}

LPWSTR CString::GetBuffer()
{
    return GetBuffer(0);
}

LPWSTR CString::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength < 0)
        AfxThrowInvalidArgException();
    // The visible length grows to the buffer size until ReleaseBuffer fixes it; the terminator
    // slot past size() belongs to the string, so writers may put the final NUL there.
    if (static_cast<size_t>(nMinBufLength) > m_str.size())
        m_str.resize(static_cast<size_t>(nMinBufLength), L'\0');
    // On an empty string GetBuffer(0) returns a pointer to the terminator. The buffer only grows
    // here; shorter requests keep the current length.
    return &m_str[0];
}

// Sets the length exactly, growing with NULs or cutting, and returns the start.
LPWSTR CString::GetBufferSetLength(int nNewLength)
{
    if (nNewLength < 0)
        AfxThrowInvalidArgException();
    m_str.resize(static_cast<size_t>(nNewLength), L'\0');
    return &m_str[0];
}

// A negative length stops at the first NUL written: after GetBuffer(10) and writing "abc",
// ReleaseBuffer() leaves length 3. A length longer than the current one throws.
void CString::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = static_cast<int>(std::wcslen(m_str.c_str()));
    if (nNewLength > GetLength())
        AfxThrowInvalidArgException();
    m_str.resize(static_cast<size_t>(nNewLength));
}

// Reserves capacity only; the length stays the same.
void CString::Preallocate(int nLength)
{
    if (nLength > 0)
        m_str.reserve(static_cast<size_t>(nLength));
}

void CString::FreeExtra()
{
    m_str.shrink_to_fit();
}

// Can only shorten; a negative or longer length throws.
void CString::Truncate(int nNewLength)
{
    if (nNewLength < 0 || nNewLength > GetLength())
        AfxThrowInvalidArgException();
    m_str.resize(static_cast<size_t>(nNewLength));
}

// Copies by length, so embedded NULs are kept. The caller owns the returned BSTR and frees it with
// SysFreeString.
BSTR CString::AllocSysString() const
{
    BSTR bstr = ::SysAllocStringLen(m_str.c_str(), static_cast<UINT>(m_str.size()));
    if (bstr == nullptr)
        AfxThrowMemoryException();
    return bstr;
}

// Reallocates the caller's BSTR in place and returns the new value held in *pbstr.
BSTR CString::SetSysString(BSTR* pbstr) const
{
    if (!::SysReAllocStringLen(pbstr, m_str.c_str(), static_cast<UINT>(m_str.size())))
        AfxThrowMemoryException();
    return *pbstr;
}

CStringA CString::ToAnsi() const
{
    return CStringA(*this);
}

// Each operator copies its left operand and appends the right through operator+=, so a null
// pointer adds nothing.
CString operator+(const CString& string1, const CString& string2)
{
    CString result(string1);
    result += string2;
    return result;
}

CString operator+(const CString& string, LPCWSTR lpsz)
{
    CString result(string);
    result += lpsz;
    return result;
}

CString operator+(LPCWSTR lpsz, const CString& string)
{
    CString result(lpsz);
    result += string;
    return result;
}

CString operator+(const CString& string, WCHAR ch)
{
    CString result(string);
    result += ch;
    return result;
}

CString operator+(WCHAR ch, const CString& string)
{
    CString result(ch);
    result += string;
    return result;
}
