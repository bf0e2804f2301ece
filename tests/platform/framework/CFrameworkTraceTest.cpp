// The trace: what is caught where nothing may pass is described and written to the installed
// trace, and the installed trace goes when its scope ends.
#include "Framework.h"
#include "CFrameworkTestHost.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using testsupport::CFrameworkTestHost;

namespace {

// Keeps the lines written while it is installed.
class RecordingTrace : public CFrameworkTrace
{
public:
    // Each Write becomes one entry, so the tests can count how many lines a single event produced.
    void Write(LPCWSTR text) override { lines.push_back(text); }
    std::vector<std::wstring> lines;

private:
    // Declared after lines, so it is destroyed before them: the trace is handed back before the
    // vector it writes into goes away.
    Scoped m_installed{*this};
};

enum class Raise { FrameworkException, StandardException, Anything };

// Each case ends in a throw rather than a break.
void Throw(Raise what)
{
    switch (what) {
    case Raise::FrameworkException: AfxThrowResourceException();
    case Raise::StandardException: throw std::runtime_error("boom");
    case Raise::Anything: throw 42;
    }
}

// Installs a recording trace only for this call, so each row of the table sees just its own
// output.
std::wstring TraceOf(Raise what)
{
    RecordingTrace trace;
    try {
        Throw(what);
    } catch (...) {
        // Called inside the catch-all handler, where the exception is still in flight; the "Where"
        // passed here becomes the prefix of the line.
        AfxTraceCaughtException("Where");
    }
    // Anything other than exactly one line is turned into a text such as "(2 lines)", so a wrong
    // count shows in the failure message instead of being hidden.
    return trace.lines.size() == 1 ? trace.lines[0] : L"(" + std::to_wstring(trace.lines.size()) + L" lines)";
}

class CThrowingHandlerWnd : public CWnd
{
protected:
    // The exception leaves the message handler itself, so the window procedure is what has to
    // catch and trace it.
    afx_msg LRESULT OnThrow(WPARAM, LPARAM) { throw std::runtime_error("no disk"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingHandlerWnd, CWnd)
    ON_MESSAGE(WM_APP + 1, OnThrow)
END_MESSAGE_MAP()

} // namespace

TEST(FrameworkTraceTest, ACaughtExceptionIsDescribedWithWhereItWasCaught)
{
    struct Row {
        Raise what;
        std::wstring line;   // the whole line, or its beginning for the frame-work exception
        bool prefixOnly;
    };
    const Row rows[] = {
        {Raise::FrameworkException, L"Where: caught a frame-work exception", true},
        {Raise::StandardException, L"Where: caught an exception (boom)", false},
        {Raise::Anything, L"Where: caught an unknown exception", false},
    };
    for (const Row& row : rows) {
        const std::wstring line = TraceOf(row.what);
        // rfind with a start position of 0 returns 0 only when line begins with row.line, and npos
        // otherwise.
        if (row.prefixOnly)
            EXPECT_EQ(0u, line.rfind(row.line, 0)) << line;
        else
            EXPECT_EQ(row.line, line);
    }
}

TEST(FrameworkTraceTest, ScopesNestAndHandBackInOrder)
{
    // Kept so that, after both scopes end, the test can check the exact trace that was current
    // before is current again.
    CFrameworkTrace* const before = &CFrameworkTrace::Current();
    {
        RecordingTrace outer;
        {
            RecordingTrace inner;
            // Written through Current rather than to inner, so the lines show which trace is
            // installed.
            CFrameworkTrace::Current().Write(L"inner");
            EXPECT_EQ(std::vector<std::wstring>{L"inner"}, inner.lines);
        }
        CFrameworkTrace::Current().Write(L"outer");
        EXPECT_EQ(std::vector<std::wstring>{L"outer"}, outer.lines);
    }
    EXPECT_EQ(before, &CFrameworkTrace::Current());
}

TEST(FrameworkTraceTest, AHandlerFailureInTheWindowProcedureReachesTheTrace)
{
    CFrameworkTestHost host;
    // Installed after the host and before the window, so it is still in place when the message is
    // sent and is removed only after the window object is gone.
    RecordingTrace trace;
    CThrowingHandlerWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 10, 10), &host, 1));
    // The failed handler's message answers 0 to the sender.
    EXPECT_EQ(0, wnd.SendMessage(WM_APP + 1));
    ASSERT_EQ(1u, trace.lines.size());
    // WM_APP is 0x8000, so WM_APP + 1 appears as 0x8001 in the line.
    EXPECT_EQ(L"Window message 0x8001: handler failed: no disk", trace.lines[0]);
    wnd.DestroyWindow();
}
