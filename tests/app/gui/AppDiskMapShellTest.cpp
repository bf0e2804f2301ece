// What the application answers the disk map: a fault of the program reaches the program's log.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "CAppDiskMapShell.h"
#include "CLog.h"

namespace {

std::vector<std::wstring>* s_lines = nullptr;

void KeepLine(LPCWSTR line)
{
    if (s_lines != nullptr)
        s_lines->push_back(line);
}

} // namespace

TEST(AppDiskMapShell, AFaultOfTheMapIsLogged)
{
    std::vector<std::wstring> lines;
    s_lines = &lines;
    g_log.SetCallback(&KeepLine);
    CAppDiskMapShell shell;
    shell.ReportBug(L"operation code without a routine", 77);
    g_log.SetCallback(nullptr);
    s_lines = nullptr;
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::wstring::npos, lines[0].find(L"ALW: MAP:"));
    EXPECT_NE(std::wstring::npos, lines[0].find(L"disk map fault: operation code without a routine (77)"));
}
