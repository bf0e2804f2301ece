// The frame work's trace into the program's log: caught exceptions become error entries, and a
// sink that fails while the trace writes cannot make it recurse.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CLogTrace.h"

namespace {

class LogTraceTest : public testing::Test
{
protected:
    void SetUp() override { m_log.Configure(L"TEST", FALSE, 4, FALSE); }

    bool Logged(const std::wstring& text) const
    {
        for (const std::wstring& line : m_lines) {
            if (line.find(text) != std::wstring::npos)
                return true;
        }
        return false;
    }

    std::vector<std::wstring> m_lines;
    CLog m_log;
    CLogTrace m_trace{m_log};
    CFrameworkTrace::Scoped m_installed{m_trace};
};

} // namespace

TEST_F(LogTraceTest, ACaughtExceptionBecomesAnErrorEntry)
{
    m_log.SetCallback([this](LPCWSTR line) { m_lines.push_back(line); });
    try {
        throw std::runtime_error("engine gone");
    } catch (...) {
        AfxTraceCaughtException("void CDiskviewHdd::Run()");
    }
    ASSERT_EQ(1u, m_lines.size());
    EXPECT_TRUE(Logged(L" ERR: TRACE:void CDiskviewHdd::Run(): caught an exception (engine gone)")) << m_lines[0];
}

TEST_F(LogTraceTest, AFailingCallbackIsTracedOnceWithoutRecursing)
{
    int calls = 0;
    m_log.SetCallback([this, &calls](LPCWSTR line) {
        ++calls;
        m_lines.push_back(line);
        throw std::runtime_error("sink full");
    });
    m_log.Write(4, 0, L"ZIZ", 0, 1, L"first");
    // The entry, then the trace of its failure (whose own failure goes to the debugger).
    EXPECT_EQ(2, calls);
    ASSERT_EQ(2u, m_lines.size());
    EXPECT_TRUE(Logged(L"ZIZ:first"));
    EXPECT_NE(std::wstring::npos, m_lines[1].find(L" ERR: TRACE:")) << m_lines[1];
    EXPECT_NE(std::wstring::npos, m_lines[1].find(L"CLog::Write(")) << m_lines[1];
    EXPECT_NE(std::wstring::npos, m_lines[1].find(L": caught an exception (sink full)")) << m_lines[1];
}
