/*
 * Builds the trace text for caught exceptions and broken invariants and hands it to the current
 * CFrameworkTrace, whose base Write sends each text to the debugger followed by a newline.
 * AfxTraceCaughtException rethrows the exception in flight to learn its kind and describes it.
 * AfxAssertFailed writes its message to both the trace and stderr, then ends the process.
 */
#include "CFrameworkTrace.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "CException.h"

namespace {

const UINT kMessageLength = 512;

// Widens byte by byte, so each char becomes the code point of the same unsigned value; a null
// pointer gives an empty string.
std::wstring Widen(const char* text)
{
    std::wstring wide;
    for (const char* p = text ? text : ""; *p; ++p)
        wide.push_back(static_cast<unsigned char>(*p));
    return wide;
}

std::wstring DescribeCurrentException()
{
    try {
        // Rethrows the exception being handled so the catch clauses can tell its type; with no
        // active exception, std::terminate is called instead.
        throw;
    } catch (CException* e) {
        wchar_t message[kMessageLength] = {};
        std::wstring text = L"a frame-work exception";
        if (e && e->GetErrorMessage(message, kMessageLength))
            text += std::wstring(L" (") + message + L")";
        // Frame-work exceptions arrive as pointers, so the object is released through Delete once
        // its message has been copied.
        if (e)
            e->Delete();
        return text;
    } catch (const std::exception& e) {
        return L"an exception (" + Widen(e.what()) + L")";
    } catch (...) {
        return L"an unknown exception";
    }
}

} // namespace

void CFrameworkTrace::Write(LPCWSTR pszText)
{
    ::OutputDebugStringW(pszText);
    ::OutputDebugStringW(L"\n");
}

void AFXAPI AfxTraceCaughtException(const char* pszWhere)
{
    try {
        const std::wstring text = Widen(pszWhere) + L": caught " + DescribeCurrentException();
        CFrameworkTrace::Current().Write(text.c_str());
    } catch (...) {
        // Out of memory while describing it: the debugger still hears of it.
        ::OutputDebugStringW(L"an exception was caught and could not be described\n");
    }
}

void AFXAPI AfxAssertFailed(const char* pszInvariant, const char* pszFile, int nLine)
{
    const std::wstring text =
        Widen(pszFile) + L"(" + std::to_wstring(nLine) + L"): broken invariant: " + Widen(pszInvariant);
    CFrameworkTrace::Current().Write(text.c_str());
    std::fputws((text + L"\n").c_str(), stderr);
    // Ends the process after both outputs, so a broken invariant never returns to the caller.
    std::abort();
}
