// Narrow (ANSI code page) string: only what callers need to hand text to narrow interfaces
// (ANSI tooltip texts, clipboard CF_TEXT, class names). Conversions use CP_ACP.
#pragma once

#include "FrameworkDefs.h"

#include <string>

class CString;

class CStringA
{
public:
    CStringA() = default;
    CStringA(LPCSTR lpsz);
    CStringA(LPCSTR lpch, int nLength);
    CStringA(LPCWSTR lpsz);
    CStringA(const CString& string);

    CStringA& operator=(LPCSTR lpsz);
    CStringA& operator=(LPCWSTR lpsz);
    CStringA& operator+=(LPCSTR lpsz);

    int GetLength() const { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    LPCSTR GetString() const { return m_str.c_str(); }
    operator LPCSTR() const { return m_str.c_str(); }
    int Compare(LPCSTR lpsz) const;

    LPSTR GetBuffer(int nMinBufLength);
    void ReleaseBuffer(int nNewLength = -1);

private:
    std::string m_str;
};

inline bool operator==(const CStringA& s1, LPCSTR s2) { return s1.Compare(s2) == 0; }
inline bool operator!=(const CStringA& s1, LPCSTR s2) { return s1.Compare(s2) != 0; }
