// The disk map's Windows version facts as the application answers them. The version tests keep
// their first answer for the process, so this file is the last of the executable's files: its
// tests are registered, and run, before any other asks.
#include <gtest/gtest.h>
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

} // namespace

// The drive rows and the command enabling take the program's version tests, not the library's
// own reading of the version numbers.
TEST(WindowsVersionFacts, ComeFromTheProgramsVersionTests)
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
