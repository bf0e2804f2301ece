// The command line: keywords and the script path, the console texts, and script mode on
// the engine, with the console replaced by a recorder.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "AppGuiScratch.h"
#include "CCommandConsole.h"
#include "CMyCommandLineInfo.h"

namespace {

// A console that keeps what is written to it, installed while it lives.
class FakeConsole : public CCommandConsole
{
public:
    // Each call to Open adds one to opened, and Parse reports help as opened > 0, so a parse that
    // never opens the console counts as no help.
    HANDLE Open() override
    {
        ++opened;
        return kOut;
    }
    void Clear(HANDLE) override { ++cleared; }
    // Only text written to the handle that Open returned is kept, so written holds exactly what
    // went through the opened console.
    void Write(HANDLE out, LPCWSTR text, DWORD cch) override
    {
        if (out == kOut)
            written.append(text, cch);
    }
    void Close() override {}

    std::wstring written;
    int opened = 0;
    int cleared = 0;

private:
    // This handle value is only compared in Write and is never used as a real handle.
    const HANDLE kOut = reinterpret_cast<HANDLE>(0x1234);
    // Declared last, so the console is installed after the other members exist and, since members
    // are destroyed in reverse order, removed before they go.
    Scoped m_installed{*this};
};

const std::wstring kBanner = L"Halvar Calder Kommandozeilen Utility\n\n";
const std::wstring kOverview = L"Halvar Trellis Komnandozeilen Befehls\u00fcbersicht\n\n"
                               L"HELP oder ?\tZeigt Hilfedatei an\n"
                               L"SCRIPT \t\tF\u00fchrt eine Scriptdatei aus\n";

struct Parsed
{
    int runWindow;
    int script;
    std::wstring path;
    std::wstring fileName; // what the frame work's own parsing took
    bool help;
};

// The arguments are taken by value so the program name can be put in front as the first argument
// without changing the caller's row; parsing then meets the row's own arguments from the second
// one on.
Parsed Parse(std::vector<LPCWSTR> args, FakeConsole& console)
{
    CMyCommandLineInfo info;
    args.insert(args.begin(), L"HalvarCalder.exe");
    info.ParseArguments(static_cast<int>(args.size()), args.data());
    return {info.m_bRunWindow, info.m_bScript, std::wstring(info.m_strScriptPath), std::wstring(info.m_strFileName),
            console.opened > 0};
}

} // namespace

TEST(CommandLine, KeywordsAndScriptPaths)
{
    struct Row
    {
        std::vector<LPCWSTR> args;
        Parsed expected;
    };
    // For example, SCRIPT followed by x.txt takes the next argument as the path, while SCRIPTX is
    // no keyword, so the other.txt after it lands in fileName and the window still runs.
    const Row rows[] = {
        {{}, {1, 0, L"", L"", false}},
        {{L"/?"}, {0, 0, L"", L"", true}},
        {{L"-help"}, {0, 0, L"", L"", true}},
        {{L"helpme"}, {0, 0, L"", L"", true}},
        {{L"HELP"}, {0, 0, L"", L"", true}},
        {{L"SCRIPT=x.txt"}, {0, 1, L"x.txt", L"", false}},
        {{L"/SCRIPT=C:\\a b\\x.txt"}, {0, 1, L"C:\\a b\\x.txt", L"", false}},
        {{L"script=x"}, {0, 1, L"x", L"", false}},
        {{L"SCRIPT="}, {0, 1, L"", L"", false}},
        {{L"SCRIPT", L"x.txt"}, {0, 1, L"x.txt", L"", false}},
        {{L"SCRIPT"}, {0, 1, L"", L"", false}},
        {{L"SCRIPTX"}, {1, 0, L"", L"", false}},
        {{L"SCRIPTX", L"other.txt"}, {1, 0, L"", L"other.txt", false}},
        {{L"disks.txt"}, {1, 0, L"", L"disks.txt", false}},
    };
    for (const Row& row : rows) {
        std::wstring name;
        for (LPCWSTR a : row.args)
            name += std::wstring(a) + L" ";
        // A new console for each row, so its counts and text start empty and are removed again
        // when the row ends.
        FakeConsole console;
        const Parsed got = Parse(row.args, console);
        EXPECT_EQ(row.expected.runWindow, got.runWindow) << name;
        EXPECT_EQ(row.expected.script, got.script) << name;
        EXPECT_EQ(row.expected.path, got.path) << name;
        EXPECT_EQ(row.expected.fileName, got.fileName) << name;
        EXPECT_EQ(row.expected.help, got.help) << name;
    }
}

TEST(CommandLine, NarrowParametersAreConverted)
{
    FakeConsole console;
    CMyCommandLineInfo info;
    // This is the narrow-character overload, and the path it takes must match the wide string
    // exactly.
    info.ParseParam("SCRIPT=narrow.txt", TRUE, TRUE);
    EXPECT_EQ(1, info.m_bScript);
    EXPECT_EQ(CString(L"narrow.txt"), info.m_strScriptPath);
    // A null parameter leaves the script path that the earlier call set.
    info.ParseParam(static_cast<const WCHAR*>(nullptr), FALSE, TRUE);
    EXPECT_EQ(CString(L"narrow.txt"), info.m_strScriptPath);
}

TEST(CommandLine, HelpPrintsBannerAndOverview)
{
    FakeConsole console;
    Parse({L"?"}, console);
    // The console is cleared once, then the banner and the overview are written in that order.
    EXPECT_EQ(kBanner + kOverview, console.written);
    EXPECT_EQ(1, console.cleared);
}

TEST(CommandLine, ScriptRunsOnTheEngineWithItsResult)
{
    ScratchFolder folder;
    const std::wstring good = folder.Path(L"good.txt");
    const std::wstring bad = folder.Path(L"bad.txt");
    const auto write = [](const std::wstring& path, const char* text) {
        HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(h, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
        CloseHandle(h);
    };
    write(good, "# lists the disks\nlist disk\n");
    write(bad, "delete primary disk=99 index=0\n");

    struct Row
    {
        std::wstring path;
        int result;
    };
    // The expected results are 0 for a script that runs, 1 for one whose command fails, and 2 for
    // a path with no file.
    const Row rows[] = {{good, 0}, {bad, 1}, {folder.Path(L"missing.txt"), 2}};
    for (const Row& row : rows) {
        FakeConsole console;
        CMyCommandLineInfo info;
        const std::wstring arg = L"SCRIPT=" + row.path;
        info.ParseParam(arg.c_str(), TRUE, TRUE);
        ASSERT_EQ(1, info.m_bScript);
        EXPECT_EQ(row.result, RunScriptInConsole(info)) << row.path;
        // Every row, the missing file too, writes the banner and the line naming the path.
        EXPECT_EQ(kBanner + L"Script - \"" + row.path + L"\" wird ausgef\u00fchrt...\n\n", console.written);
    }
}
