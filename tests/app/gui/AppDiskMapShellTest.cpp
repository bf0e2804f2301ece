// What the application answers the disk map: a fault of the program reaches the program's log.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "CAppDiskMapShell.h"
#include "CLog.h"
#include "CTKPDiagnosticLog.h"
#include "CTrellisApp.h"

TEST(AppDiskMapShell, AFaultOfTheMapIsLogged)
{
    std::vector<std::wstring> lines;
    g_log.SetCallback([&lines](LPCWSTR line) { lines.push_back(line); });
    CAppDiskMapShell shell;
    shell.ReportBug(L"operation code without a routine", 77);
    g_log.SetCallback(nullptr);
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::wstring::npos, lines[0].find(L"ALW: MAP:"));
    EXPECT_NE(std::wstring::npos, lines[0].find(L"disk map fault: operation code without a routine (77)"));
}

TEST(ToolkitLogSink, TheToolkitsNoticesReachTheProgramsLog)
{
    std::vector<std::wstring> lines;
    g_log.SetCallback([&lines](LPCWSTR line) { lines.push_back(line); });
    // As the program configures its logger at start (level 15 lets warnings through).
    g_log.Configure(L"ZIZ", FALSE, 15, FALSE);
    {
        CTrellisApp app;  // installs the sink for its lifetime
        CTKPDiagnosticLog::Write(L"saved layout %s damaged: using defaults", L"CommandBars");
    }
    g_log.SetCallback(nullptr);
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::wstring::npos, lines[0].find(L"TOOLKIT:"));
    EXPECT_NE(std::wstring::npos, lines[0].find(L"saved layout CommandBars damaged: using defaults"));
}

