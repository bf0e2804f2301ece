// What the application answers the disk map: a fault of the program reaches the program's log;
// its texts are the resource module's, and a missing one is reported each time it is asked for.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "CAppDiskMapShell.h"
#include "CLog.h"
#include "CMessageBoxes.h"
#include "QuonrsIds.h"
#include "ResourceLibraryScope.h"
#include "ResourceLoader.h"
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


namespace {

class CountingBoxes : public IMessageBoxes
{
public:
    int WindowBox(HWND, LPCWSTR, LPCWSTR, UINT) override { return ++boxes, IDOK; }
    int ApplicationBox(LPCWSTR, UINT, UINT) override { return ++boxes, IDOK; }
    int boxes = 0;
};

} // namespace

TEST(AppDiskMapShell, TextsAreTheResourceModulesAndAMissingOneIsReportedEachTime)
{
    CountingBoxes boxes;
    const CMessageBoxes::Scoped installed(boxes);
    CAppDiskMapShell shell;
    const UINT kMissing = 0xFFF0;
    {
        testsupport::ResourceLibraryScope library;
        ASSERT_NE(nullptr, library.Module());
        const CString expected = MAKECSTRRESOURCE(IDS_FREE_SPACE);
        ASSERT_EQ(0, boxes.boxes);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(expected, shell.LoadText(IDS_FREE_SPACE));
            EXPECT_EQ(CString(L" "), shell.LoadText(kMissing));
        }
        EXPECT_EQ(2, boxes.boxes);
    }
    // The executable has no such text: what was kept from the library is not its answer.
    boxes.boxes = 0;
    const HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(::GetModuleHandleW(nullptr));
    EXPECT_EQ(CString(L" "), shell.LoadText(IDS_FREE_SPACE));
    AfxSetResourceHandle(previous);
    EXPECT_EQ(1, boxes.boxes);
}
