/*
 * Implements the narrow string on a std::string: narrow input is copied as is, wide input is
 * converted to the ANSI code page by AnsiFromWide, and null pointers read as empty text. GetBuffer
 * and ReleaseBuffer work as a pair: the first grows the stored text with zero bytes to the
 * requested length and exposes it, the second cuts the length back to the terminator or to the
 * count given.
 */
#include "CStringA.h"

#include "CException.h"
#include "CString.h"

#include <cstring>
#include <cwchar>

namespace {

std::string AnsiFromWide(LPCWSTR lpsz, int nLength)
{
    std::string result;
    if (lpsz == nullptr || nLength <= 0)
        return result;
    // The first pass only measures the bytes; the length is explicit, so no terminator is counted
    // or written, and a failed measure gives an empty string.
    int nBytes = ::WideCharToMultiByte(CP_ACP, 0, lpsz, nLength, nullptr, 0, nullptr, nullptr);
    if (nBytes <= 0)
        return result;
    result.resize(nBytes);
    ::WideCharToMultiByte(CP_ACP, 0, lpsz, nLength, &result[0], nBytes, nullptr, nullptr);
    return result;
}

} // namespace

CStringA::CStringA(LPCSTR lpsz)
{
    if (lpsz != nullptr)
        m_str = lpsz;
}

CStringA::CStringA(LPCSTR lpch, int nLength)
{
    if (lpch != nullptr && nLength > 0)
        m_str.assign(lpch, nLength);
}

CStringA::CStringA(LPCWSTR lpsz)
{
    if (lpsz != nullptr)
        m_str = AnsiFromWide(lpsz, static_cast<int>(std::wcslen(lpsz)));
}

CStringA::CStringA(const CString& string) : m_str(AnsiFromWide(string.GetString(), string.GetLength()))
{
}

CStringA& CStringA::operator=(LPCSTR lpsz)
{
    // Copied aside before the swap, as lpsz may point into this string's own text.
    std::string copy(lpsz != nullptr ? lpsz : "");
    m_str.swap(copy);
    return *this;
}

CStringA& CStringA::operator=(LPCWSTR lpsz)
{
    *this = CStringA(lpsz);
    return *this;
}

CStringA& CStringA::operator+=(LPCSTR lpsz)
{
    if (lpsz != nullptr)
        m_str += std::string(lpsz);
    return *this;
}

int CStringA::Compare(LPCSTR lpsz) const
{
    int n = std::strcmp(m_str.c_str(), lpsz != nullptr ? lpsz : "");
    // The sign of strcmp is folded to -1, 0 or 1.
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

LPSTR CStringA::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength < 0)
        AfxThrowInvalidArgException();
    // Only grows: a smaller request leaves the text and its length as they are.
    if (static_cast<size_t>(nMinBufLength) > m_str.size())
        m_str.resize(static_cast<size_t>(nMinBufLength), '\0');
    return &m_str[0];
}

void CStringA::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = static_cast<int>(std::strlen(m_str.c_str()));
    // Only shrinking is allowed; for example, after GetBuffer(10) a release with 12 throws.
    if (nNewLength > GetLength())
        AfxThrowInvalidArgException();
    m_str.resize(static_cast<size_t>(nNewLength));
}
