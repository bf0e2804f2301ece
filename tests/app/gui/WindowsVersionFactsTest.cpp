// The disk map's Windows version facts as the application answers them. The version tests keep
// their first answer for the process, and any test that builds a map asks them: the questions are
// asked in a process of their own (gtest's exit test starts the executable anew for this one
// test), so no test that ran before in this one has answered them already.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include "CAppDiskMapShell.h"
#include "CWindowsVersionSystem.h"

namespace {

// A system whose every version test passes (as the rescue environment passes the server tests),
// counting the questions.
class PassingVersionSystem : public CWindowsVersionSystem {
public:
    BOOL VerifyVersionInfo(LPOSVERSIONINFOEXW, DWORD, DWORDLONG) override
    {
        ++calls;
        return TRUE;
    }
    BOOL IsRescueEnvironment() override { return TRUE; }
    void ReportError(int, int, DWORD) override {}

    int calls = 0;

private:
    Scoped m_installed{*this};
};

// Runs in the fresh process: the facts must all come from the passing version tests.
void AskTheFactsOfAPassingSystem()
{
    PassingVersionSystem system;
    CAppDiskMapShell shell;
    const hvdv::PlatformFacts facts = shell.Platform();
    ASSERT_LT(0, system.calls) << "the version tests were answered before this test";
    struct Row {
        const char* name;
        bool fact;
    };
    const Row rows[] = {
        {"server", facts.serverOs},         {"Windows 7 or later", facts.windows7OrLater},
        {"Windows XP", facts.windowsXp},     {"Windows XP or later", facts.windowsXpOrLater},
        {"Server 2003", facts.server2003},   {"Server 2008", facts.server2008},
    };
    for (const Row& row : rows)
        EXPECT_TRUE(row.fact) << row.name;
}

// The fresh process's exit code, its failures written to its error output, which the exit test
// shows (its standard output is not).
int ExitCodeShowingFailures()
{
    const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result.total_part_count(); ++i)
        std::fprintf(stderr, "%s\n", result.GetTestPartResult(i).message());
    return result.Failed() ? 1 : 0;
}

} // namespace

// The drive rows and the command enabling take the program's version tests, not the library's
// own reading of the version numbers.
TEST(WindowsVersionFacts, ComeFromTheProgramsVersionTests)
{
    EXPECT_EXIT(
        {
            AskTheFactsOfAPassingSystem();
            std::exit(ExitCodeShowingFailures());
        },
        testing::ExitedWithCode(0), "");
}
