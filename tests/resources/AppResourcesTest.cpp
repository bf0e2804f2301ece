// The executable's own strings: the frame work finds them after the resource library.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

namespace {

std::wstring OwnString(UINT id)
{
    const wchar_t* p = nullptr;
    const int n = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&p), 0);
    return n > 0 && p ? std::wstring(p, n) : std::wstring();
}

} // namespace

TEST(AppResources, FrameWorkStringsAreInTheExecutable)
{
    struct Row {
        UINT id;
        const wchar_t* text;
    };
    static const Row rows[] = {
        {0xE000, L"Halvar Calder"}, // application title, the caption of early message boxes
        {0xE001, L"Ready"},         // idle prompt
        {0xE701, L"CAP"},
        {0xE702, L"NUM"},
        {0xE703, L"SCRL"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(std::wstring(row.text), OwnString(row.id)) << row.id;
}

TEST(AppResources, ExecutableHasAnIcon)
{
    EXPECT_NE(nullptr, FindResourceW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), RT_GROUP_ICON));
}
