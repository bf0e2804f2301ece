// Where the frame work and the libraries above it send what they must report but cannot show:
// an exception caught where a contract forbids letting it through (a window procedure, an
// engine callback, a worker's run, painting) and a broken invariant. The frame work's own trace
// writes to the debugger; the application installs its log for its lifetime with Scoped. Any
// thread may write.
#pragma once

#include "FrameworkDefs.h"
#include "CReplaceable.h"

class CFrameworkTrace : public CReplaceable<CFrameworkTrace>
{
public:
    virtual ~CFrameworkTrace() = default;
    virtual void Write(LPCWSTR pszText);
};

// Only from inside a catch block: writes "<where>: caught <what>" to the trace, where <what> is
// the frame-work exception's message (the exception is then released), the standard exception's
// what(), or "an unknown exception". Never throws.
void AFXAPI AfxTraceCaughtException(const char* pszWhere);

// The function a catch block is in, with its class and parameters, for AfxTraceCaughtException.
#if defined(__GNUC__)
#define AFX_TRACE_WHERE __PRETTY_FUNCTION__
#else
#define AFX_TRACE_WHERE __FUNCSIG__
#endif
