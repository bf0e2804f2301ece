// The frame work's trace into a logger: what the libraries caught where a contract forbids
// letting it through, and broken invariants, become error entries (category "TRACE"). A line
// written while the same thread is already writing one (the logger's own callback failed) goes
// to the debugger instead, so a failing sink cannot recurse.
#pragma once

#include "CLog.h"
#include "Framework.h"

class CLogTrace : public CFrameworkTrace
{
public:
    explicit CLogTrace(CLog& log) : m_log(log) {}
    CLogTrace(const CLogTrace&) = delete;
    CLogTrace& operator=(const CLogTrace&) = delete;

    void Write(LPCWSTR pszText) override;

private:
    CLog& m_log;
};
