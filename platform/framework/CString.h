// UTF-16 string with the frame-work interface. Each CString owns its characters (no sharing), so
// copies may be handed to other threads freely; one object must not be used by two threads at once.
// Pass (LPCTSTR)str or str.GetString() to printf-style functions: the object itself is not a pointer.
#pragma once

#include "FrameworkDefs.h"

#include <cstdarg>
#include <string>
#include <type_traits>

class CStringA;

class CString
{
public:
    CString() = default;
    CString(const CString& stringSrc) = default;
    CString(CString&& stringSrc) noexcept = default;
    CString(LPCWSTR lpsz);                  // null gives an empty string; MAKEINTRESOURCE(id) loads string id
    CString(LPCWSTR lpch, int nLength);
    CString(LPCSTR lpsz);                   // converted from the ANSI code page
    CString(LPCSTR lpch, int nLength);
    CString(const CStringA& stringSrc);
    explicit CString(WCHAR ch, int nRepeat = 1);
    ~CString() = default;

    CString& operator=(const CString& stringSrc) = default;
    CString& operator=(CString&& stringSrc) noexcept = default;
    CString& operator=(LPCWSTR lpsz);
    CString& operator=(LPCSTR lpsz);
    CString& operator=(WCHAR ch);

    CString& operator+=(const CString& string);
    CString& operator+=(LPCWSTR lpsz);
    CString& operator+=(LPCSTR lpsz);
    CString& operator+=(WCHAR ch);

    int GetLength() const { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    LPCWSTR GetString() const { return m_str.c_str(); }
    operator LPCWSTR() const { return m_str.c_str(); }
    WCHAR GetAt(int nIndex) const;
    void SetAt(int nIndex, WCHAR ch);
    // A template so that any integer index beats the built-in subscript through operator LPCWSTR.
    template <typename TIndex>
    WCHAR operator[](TIndex nIndex) const { return GetAt(static_cast<int>(nIndex)); }

    // Comparison: ordinal (Compare), ordinal ignoring case (CompareNoCase), locale (Collate...).
    int Compare(LPCWSTR lpsz) const;
    int CompareNoCase(LPCWSTR lpsz) const;
    int Collate(LPCWSTR lpsz) const;
    int CollateNoCase(LPCWSTR lpsz) const;

    // Extraction; out-of-range arguments are clamped, never rejected.
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCWSTR lpszCharSet) const;
    CString SpanExcluding(LPCWSTR lpszCharSet) const;
    CString Tokenize(LPCWSTR pszTokens, int& iStart) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // Editing; each returns the number of changes or the new length as the usual interface does.
    int Replace(WCHAR chOld, WCHAR chNew);
    int Replace(LPCWSTR lpszOld, LPCWSTR lpszNew);
    int Remove(WCHAR chRemove);
    int Insert(int nIndex, WCHAR ch);
    int Insert(int nIndex, LPCWSTR pstr);
    int Delete(int nIndex, int nCount = 1);

    CString& Trim();
    CString& Trim(WCHAR chTarget);
    CString& Trim(LPCWSTR lpszTargets);
    CString& TrimLeft();
    CString& TrimLeft(WCHAR chTarget);
    CString& TrimLeft(LPCWSTR lpszTargets);
    CString& TrimRight();
    CString& TrimRight(WCHAR chTarget);
    CString& TrimRight(LPCWSTR lpszTargets);

    // Searching; -1 when not found.
    int Find(WCHAR ch, int nStart = 0) const;
    int Find(LPCWSTR lpszSub, int nStart = 0) const;
    int ReverseFind(WCHAR ch) const;
    int FindOneOf(LPCWSTR lpszCharSet) const;

    // printf-style formatting with the Windows C runtime's rules: %s takes a wide string, %hs a
    // narrow one, %I64d a 64-bit integer. The arguments are checked at compile time: an object
    // (a CString itself) would reach the formatter as a pointer to a copy, so it is refused.
    template <class... TArgs>
    void Format(LPCWSTR lpszFormat, const TArgs&... args)
    {
        CheckFormatArgs<TArgs...>();
        // Built aside: the format or an argument may point into this string.
        CString strResult;
        strResult.AppendFormatArgs(lpszFormat, args...);
        m_str.swap(strResult.m_str);
    }
    template <class... TArgs>
    void Format(UINT nFormatID, const TArgs&... args)
    {
        CheckFormatArgs<TArgs...>();
        CString strFormat;
        strFormat.LoadString(nFormatID);
        CString strResult;
        strResult.AppendFormatArgs(strFormat.GetString(), args...);
        m_str.swap(strResult.m_str);
    }
    template <class... TArgs>
    void AppendFormat(LPCWSTR lpszFormat, const TArgs&... args)
    {
        CheckFormatArgs<TArgs...>();
        AppendFormatArgs(lpszFormat, args...);
    }
    void FormatV(LPCWSTR lpszFormat, va_list argList);
    void AppendFormatV(LPCWSTR lpszFormat, va_list argList);

    // Loads a string resource: from the resource handle first, then from the executable.
    // A missing id empties the string and answers FALSE.
    BOOL LoadString(UINT nID);
    BOOL LoadString(HINSTANCE hInstance, UINT nID);

    // Direct buffer access. GetBuffer returns room for at least nMinBufLength characters plus the
    // terminator, holding the current text; ReleaseBuffer(-1) takes the length from the terminator.
    LPWSTR GetBuffer();
    LPWSTR GetBuffer(int nMinBufLength);
    LPWSTR GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);
    void ReleaseBufferSetLength(int nNewLength) { ReleaseBuffer(nNewLength); }
    void Preallocate(int nLength);
    void FreeExtra();
    void Truncate(int nNewLength);
    int GetAllocLength() const { return static_cast<int>(m_str.capacity()); }

    BSTR AllocSysString() const;
    BSTR SetSysString(BSTR* pbstr) const;

    // Narrow copy in the ANSI code page (for interfaces that only take narrow text).
    CStringA ToAnsi() const;

    friend CString operator+(const CString& string1, const CString& string2);
    friend CString operator+(const CString& string, LPCWSTR lpsz);
    friend CString operator+(LPCWSTR lpsz, const CString& string);
    friend CString operator+(const CString& string, WCHAR ch);
    friend CString operator+(WCHAR ch, const CString& string);

private:
    template <class... TArgs>
    static constexpr void CheckFormatArgs()
    {
        static_assert((!std::is_class_v<std::decay_t<TArgs>> && ...),
                      "pass str.GetString() (or (LPCTSTR)str), not a string object, to a format");
    }
    void AFX_CDECL AppendFormatArgs(LPCWSTR lpszFormat, ...);

    std::wstring m_str;
};

inline bool operator==(const CString& s1, const CString& s2) { return s1.Compare(s2) == 0; }
inline bool operator==(const CString& s1, LPCWSTR s2) { return s1.Compare(s2) == 0; }
inline bool operator==(LPCWSTR s1, const CString& s2) { return s2.Compare(s1) == 0; }
inline bool operator!=(const CString& s1, const CString& s2) { return s1.Compare(s2) != 0; }
inline bool operator!=(const CString& s1, LPCWSTR s2) { return s1.Compare(s2) != 0; }
inline bool operator!=(LPCWSTR s1, const CString& s2) { return s2.Compare(s1) != 0; }
inline bool operator<(const CString& s1, const CString& s2) { return s1.Compare(s2) < 0; }
inline bool operator<(const CString& s1, LPCWSTR s2) { return s1.Compare(s2) < 0; }
inline bool operator>(const CString& s1, const CString& s2) { return s1.Compare(s2) > 0; }
inline bool operator>(const CString& s1, LPCWSTR s2) { return s1.Compare(s2) > 0; }
inline bool operator<=(const CString& s1, const CString& s2) { return s1.Compare(s2) <= 0; }
inline bool operator>=(const CString& s1, const CString& s2) { return s1.Compare(s2) >= 0; }

typedef CString CStringW;

#include "CStringA.h"
