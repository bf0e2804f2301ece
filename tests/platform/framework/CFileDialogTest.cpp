/*
 * Checks what CFileDialog and CColorDialog build from their constructor arguments, without showing
 * either dialog. The tests read the filter list, the path name parts and the colour structure the
 * constructors fill, and check that custom colours are shared between colour dialogs.
 */
#include "CColorDialog.h"
#include "CFileDialog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CFileDialogTest, FilterBarsBecomeSeparators)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, L"Images|*.ico;*.bmp;*.png|All files|*.*||");
    const wchar_t* p = dlg.m_ofn.lpstrFilter;
    ASSERT_NE(nullptr, p);
    std::wstring parts;
    // The filter is stored as null-terminated strings ended by an empty one, with the bars turned
    // into separators. Each step skips one string and its terminator, so the closing double bar
    // gives the empty string that stops the loop.
    for (; *p != 0; p += wcslen(p) + 1)
        parts += std::wstring(p) + L"/";
    EXPECT_EQ(L"Images/*.ico;*.bmp;*.png/All files/*.*/", parts);
}

TEST(CFileDialogTest, NameParts)
{
    struct Case
    {
        const wchar_t* path;
        const wchar_t* name;
        const wchar_t* ext;
        const wchar_t* title;
    };
    // The extension comes from the last dot in the name alone, so a dot in a folder gives none,
    // and the title drops only the last extension.
    static const Case cases[] = {
        {L"C:\\icons\\disk.ico", L"disk.ico", L"ico", L"disk"},
        {L"C:\\my.dir\\picture", L"picture", L"", L"picture"},
        {L"D:/images/a.b.png", L"a.b.png", L"png", L"a.b"},
    };
    for (const Case& c : cases)
    {
        CFileDialog dlg(TRUE, nullptr, c.path);
        EXPECT_STREQ(c.path, dlg.GetPathName().GetString());
        EXPECT_STREQ(c.name, dlg.GetFileName().GetString());
        EXPECT_STREQ(c.ext, dlg.GetFileExt().GetString());
        EXPECT_STREQ(c.title, dlg.GetFileTitle().GetString());
    }
}

TEST(CColorDialogTest, InitialColourAndSharedCustomColours)
{
    CColorDialog first(RGB(1, 2, 3));
    EXPECT_TRUE(first.m_cc.Flags & CC_RGBINIT);
    EXPECT_EQ(RGB(1, 2, 3), first.GetColor());
    CColorDialog second;
    EXPECT_FALSE(second.m_cc.Flags & CC_RGBINIT);
    // Custom colours chosen in one dialog are offered by the next.
    first.m_cc.lpCustColors[3] = RGB(9, 9, 9);
    EXPECT_EQ(RGB(9, 9, 9), second.m_cc.lpCustColors[3]);
}

} // namespace
