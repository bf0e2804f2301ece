// A call into a library that is loaded at its first call and is missing returns the function's
// failure result through the program's failure hook, instead of ending the process.
#include <gtest/gtest.h>
#include "AppGuiScratch.h"
#include "CDelayLoadFailure.h"

#include <shellapi.h>
#include <shlobj.h>

#include <fstream>
#include <string>
#include <vector>

// Functions of "quon-absent.dll", a library that does not exist, loaded at their first call.
extern "C" {
HWND WINAPI AbsentHtmlHelpW(HWND, LPCWSTR, UINT, DWORD_PTR);
HRESULT WINAPI AbsentADsGetObject(LPCWSTR, REFIID, VOID**);
HINSTANCE WINAPI AbsentShellExecuteW(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
HRESULT WINAPI AbsentSHGetSpecialFolderLocation(HWND, int, PIDLIST_ABSOLUTE*);
}

namespace {

// The functions the program loads at their first call, as its link lists them.
std::vector<std::string> DelayLoadedFunctions()
{
    std::vector<std::string> functions;
    for (const wchar_t* list : {L"comdlg32.def", L"htmlhelp.def", L"activeds.def", L"shell32.def"}) {
        const std::wstring path = BesideTest(std::wstring(L"..\\app\\gui\\delayed\\") + list);
        std::ifstream file(std::string(path.begin(), path.end()).c_str());
        EXPECT_TRUE(file.is_open()) << testing::PrintToString(path);
        std::string line;
        bool exports = false;
        while (std::getline(file, line)) {
            if (line == "EXPORTS") {
                exports = true;
                continue;
            }
            if (exports && !line.empty())
                functions.push_back(line.substr(0, line.find('@')));
        }
    }
    return functions;
}

} // namespace

TEST(DelayLoadFailure, EveryFunctionLoadedAtItsFirstCallHasAStandIn)
{
    const std::vector<std::string> functions = DelayLoadedFunctions();
    EXPECT_GE(functions.size(), 13u);
    for (const std::string& function : functions)
        EXPECT_NE(nullptr, CDelayLoadFailure::StandIn(function.c_str())) << function;
    EXPECT_EQ(nullptr, CDelayLoadFailure::StandIn("NoSuchFunction"));
    EXPECT_EQ(nullptr, CDelayLoadFailure::StandIn(nullptr));
}

TEST(DelayLoadFailure, CallsIntoAMissingLibraryReturnTheirFailure)
{
    ASSERT_EQ(nullptr, ::GetModuleHandleW(L"quon-absent.dll"));
    // Twice: the first call fails to load the library, the second finds the stand-in in place.
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        ::SetLastError(0);
        EXPECT_EQ(nullptr, AbsentHtmlHelpW(nullptr, L"quon.chm", 0, 0));
        EXPECT_EQ(static_cast<DWORD>(ERROR_MOD_NOT_FOUND), ::GetLastError());

        IUnknown* object = reinterpret_cast<IUnknown*>(&call);
        EXPECT_TRUE(FAILED(AbsentADsGetObject(L"WinNT://host", IID_IUnknown, reinterpret_cast<void**>(&object))));
        EXPECT_EQ(nullptr, object);

        EXPECT_EQ(SE_ERR_DLLNOTFOUND,
                  reinterpret_cast<INT_PTR>(AbsentShellExecuteW(nullptr, L"open", L"quon.chm", nullptr, nullptr, SW_SHOW)));

        PIDLIST_ABSOLUTE folder = reinterpret_cast<PIDLIST_ABSOLUTE>(&call);
        EXPECT_TRUE(FAILED(AbsentSHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &folder)));
        EXPECT_EQ(nullptr, folder);
    }
}
