// The library's own shell formats sizes with its unit texts, loaded once per resource module.
#include "CDiskMapShell.h"
#include "QuonrsIds.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Answers the unit texts with a per-module mark and counts what was loaded.
class CountingShell : public hvdv::CDiskMapShell {
public:
    CString LoadText(UINT textId) override
    {
        loaded.push_back(textId);
        const wchar_t* units[] = {L"B", L"K", L"M", L"G", L"T"};
        CString text = textId >= IDS_UNIT_BYTES && textId <= IDS_UNIT_TB ? units[textId - IDS_UNIT_BYTES] : L"?";
        return AfxGetResourceHandle() == ::GetModuleHandleW(nullptr) ? text : text + L"'";
    }
    std::vector<UINT> loaded;
};

// Restores the resource module the test switched.
struct ResourceModule {
    explicit ResourceModule(HINSTANCE module) : previous(AfxGetResourceHandle()) { AfxSetResourceHandle(module); }
    ~ResourceModule() { AfxSetResourceHandle(previous); }
    HINSTANCE previous;
};

TEST(DiskMapShellTest, UnitTextsAreLoadedOncePerResourceModule)
{
    CountingShell shell;
    const std::vector<UINT> units = {IDS_UNIT_BYTES, IDS_UNIT_KB, IDS_UNIT_MB, IDS_UNIT_GB, IDS_UNIT_TB};
    {
        ResourceModule own(::GetModuleHandleW(nullptr));
        EXPECT_EQ(std::wstring(L"1.00 K"), static_cast<LPCWSTR>(shell.SizeText(1024)));
        EXPECT_EQ(std::wstring(L"500 B"), static_cast<LPCWSTR>(shell.SizeText(500)));
        EXPECT_EQ(std::wstring(L"2.00 G"), static_cast<LPCWSTR>(shell.SizeText(2LL << 30)));
        EXPECT_EQ(units, shell.loaded);
    }
    // Another module: its texts are loaded, once.
    ResourceModule other(::GetModuleHandleW(L"kernel32.dll"));
    shell.loaded.clear();
    EXPECT_EQ(std::wstring(L"1.00 K'"), static_cast<LPCWSTR>(shell.SizeText(1024)));
    EXPECT_EQ(std::wstring(L"3.00 M'"), static_cast<LPCWSTR>(shell.SizeText(3LL << 20)));
    EXPECT_EQ(units, shell.loaded);
}

} // namespace
