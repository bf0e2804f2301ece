/*
 * Checks the string class in three groups: formatting with Windows runtime conventions, loading
 * strings from the current resource module and then the executable, and everyday operations. Those
 * operations are search, trim, edit, buffer access, narrowing and tokenizing. Format tests keep
 * each case as a lambda, so every case builds its own string. The loading fixture loads a test
 * library for each test and saves the process resource handle. It gives the handle back before
 * freeing the library.
 */
#include "Framework.h"
#include "TestStringIds.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct FormatCase
{
    const char* name;
    // Called once per case, so cases share no string.
    std::function<CString()> format;
    const wchar_t* expected;
};

// Forwards its variable arguments to FormatV and ends the list after use.
CString FormatWith(LPCWSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    CString str;
    str.FormatV(lpszFormat, args);
    va_end(args);
    return str;
}

TEST(CStringFormat, UsesWindowsRuntimeConversions)
{
    const CString strWide(L"wide");
    // In wide format strings, %s and %c take wide values and %hs takes a narrow string, and 2.5f
    // reaches the varargs as a double. The last cases format a string with its own text as the
    // argument or as the format and still get <ab> and 3!, so the source must be read before the
    // target is replaced.
    static const FormatCase cases[] = {
        {"wide %s", [&] { CString s; s.Format(L"[%s]", strWide.GetString()); return s; }, L"[wide]"},
        {"narrow %hs", [] { CString s; s.Format(L"[%hs]", "narrow"); return s; }, L"[narrow]"},
        {"%c", [] { CString s; s.Format(L"%c%c", L'x', L'\x00e9'); return s; }, L"x\x00e9"},
        {"%I64d", [] { CString s; s.Format(L"%I64d", -1234567890123LL); return s; }, L"-1234567890123"},
        {"%I64u", [] { CString s; s.Format(L"%I64u", 18446744073709551615ULL); return s; }, L"18446744073709551615"},
        {"%08X", [] { CString s; s.Format(L"%08X", 0xBEEFu); return s; }, L"0000BEEF"},
        {"%%", [] { CString s; s.Format(L"%.0f %%", 42.4); return s; }, L"42 %"},
        {"%12.2f", [] { CString s; s.Format(L"%12.2f", 3.14159); return s; }, L"        3.14"},
        {"mixed", [] { CString s; s.Format(L"%d/%lu/%s", -5, 7ul, L"x"); return s; }, L"-5/7/x"},
        {"FormatV", [] { return FormatWith(L"%s=%I64d", L"n", 5LL); }, L"n=5"},
        {"resource format", [] { CString s; s.Format(IDS_FORMAT, L"Disk 1", 3); return s; }, L"Disk 1 has 3 parts"},
        {"append", [] { CString s(L"a"); s.AppendFormat(L"%d", 12); return s; }, L"a12"},
        {"argument is the target", [] { CString s(L"ab"); s.Format(L"<%s>", s.GetString()); return s; }, L"<ab>"},
        {"format is the target", [] { CString s(L"%d!"); s.Format(s, 3); return s; }, L"3!"},
        {"float argument", [] { CString s; s.Format(L"%.1f", 2.5f); return s; }, L"2.5"},
    };
    for (const FormatCase& c : cases)
        EXPECT_STREQ(c.expected, c.format().GetString()) << c.name;
}

TEST(CStringFormat, LongOutputIsComplete)
{
    // 5000 characters plus two brackets make 5002, with the run of z at indices 1 to 5000; output
    // this long must come out whole.
    CString strLong(L'z', 5000);
    CString s;
    s.Format(L"<%s>", strLong.GetString());
    ASSERT_EQ(5002, s.GetLength());
    EXPECT_EQ(L'<', s[0]);
    EXPECT_EQ(L'z', s[4999]);
    EXPECT_EQ(L'>', s[5001]);
}

// Loads through the process-wide resource handle, falling back to the executable.
class CStringLoad : public testing::Test
{
protected:
    void SetUp() override
    {
        // The library holds its own copies of some string ids; tests switch the resource handle
        // between it and null.
        m_hLibrary = ::LoadLibraryW(L"framework_test_strings.dll");
        ASSERT_NE(nullptr, m_hLibrary);
        m_hOldResource = AfxGetResourceHandle();
    }
    void TearDown() override
    {
        // The old handle is put back before the library is freed, so the process never keeps a
        // handle to an unloaded module.
        AfxSetResourceHandle(m_hOldResource);
        if (m_hLibrary != nullptr)
            ::FreeLibrary(m_hLibrary);
    }

    HINSTANCE m_hLibrary = nullptr;
    HINSTANCE m_hOldResource = nullptr;
};

TEST_F(CStringLoad, ResourceHandleFirstThenExecutable)
{
    struct Case
    {
        bool useLibrary;
        UINT nID;
        BOOL bFound;
        const wchar_t* expected;
    };
    // With the library set, an id is looked up there first and then in the executable; with null,
    // a library-only id is not found. A failed load returns FALSE and empties the string,
    // replacing "previous".
    static const Case cases[] = {
        {true, IDS_ONLY_IN_LIBRARY, TRUE, L"library only"},
        {true, IDS_IN_BOTH, TRUE, L"library copy"},
        {true, IDS_ONLY_IN_EXE, TRUE, L"executable only"},
        {true, IDS_MISSING, FALSE, L""},
        {true, IDS_MISSING_BLOCK, FALSE, L""},
        {false, IDS_ONLY_IN_LIBRARY, FALSE, L""},
        {false, IDS_IN_BOTH, TRUE, L"executable copy"},
    };
    for (const Case& c : cases)
    {
        AfxSetResourceHandle(c.useLibrary ? m_hLibrary : nullptr);
        CString str(L"previous");
        EXPECT_EQ(c.bFound, str.LoadString(c.nID)) << c.nID;
        EXPECT_STREQ(c.expected, str.GetString()) << c.nID;
    }
}

TEST_F(CStringLoad, ResourceIdPointerLoadsTheString)
{
    AfxSetResourceHandle(m_hLibrary);
    // A pointer made by MAKEINTRESOURCEW is taken as a string id and loaded; an id that is not
    // found empties the target.
    EXPECT_STREQ(L"library only", CString(MAKEINTRESOURCEW(IDS_ONLY_IN_LIBRARY)).GetString());
    CString str(L"previous");
    str = MAKEINTRESOURCEW(IDS_MISSING);
    EXPECT_STREQ(L"", str.GetString());
}

TEST_F(CStringLoad, FindStringResourceHandleNamesTheModule)
{
    AfxSetResourceHandle(m_hLibrary);
    // Names the module a lookup would load from: the library for a shared id, the executable for
    // an id only it has, and null when neither has it.
    EXPECT_EQ(m_hLibrary, AfxFindStringResourceHandle(IDS_IN_BOTH));
    EXPECT_EQ(::GetModuleHandleW(nullptr), AfxFindStringResourceHandle(IDS_ONLY_IN_EXE));
    EXPECT_EQ(nullptr, AfxFindStringResourceHandle(IDS_MISSING));
}

TEST_F(CStringLoad, UnsetResourceHandleIsTheInstance)
{
    // After null is set, reading the handle back gives the instance handle.
    AfxSetResourceHandle(nullptr);
    EXPECT_EQ(AfxGetInstanceHandle(), AfxGetResourceHandle());
    AfxSetResourceHandle(m_hLibrary);
    EXPECT_EQ(m_hLibrary, AfxGetResourceHandle());
}

TEST(CStringOps, ExtractionClampsToTheString)
{
    const CString s(L"Partition");
    EXPECT_STREQ(L"art", s.Mid(1, 3).GetString());
    EXPECT_STREQ(L"tion", s.Mid(5).GetString());
    EXPECT_STREQ(L"", s.Mid(20).GetString());
    // Start and count are clamped: -3 becomes 0 and 100 is cut to the 9 characters, while a
    // negative count gives an empty result.
    EXPECT_STREQ(L"Partition", s.Mid(-3, 100).GetString());
    EXPECT_STREQ(L"Par", s.Left(3).GetString());
    EXPECT_STREQ(L"Partition", s.Left(99).GetString());
    EXPECT_STREQ(L"", s.Left(-1).GetString());
    EXPECT_STREQ(L"ion", s.Right(3).GetString());
    EXPECT_STREQ(L"Partition", s.Right(99).GetString());
}

TEST(CStringOps, FindAndCompare)
{
    // Backslashes sit at indices 2 and 7. A search from 3 finds 7 and a start past the end gives
    // -1. Text search is case-sensitive while CompareNoCase is not, and Compare orders 'C' before
    // 'c'.
    const CString s(L"C:\\Disk\\Part");
    EXPECT_EQ(2, s.Find(L'\\'));
    EXPECT_EQ(7, s.Find(L'\\', 3));
    EXPECT_EQ(-1, s.Find(L'\\', 99));
    EXPECT_EQ(3, s.Find(L"Disk"));
    EXPECT_EQ(-1, s.Find(L"disk"));
    EXPECT_EQ(7, s.ReverseFind(L'\\'));
    EXPECT_EQ(1, s.FindOneOf(L":\\"));
    EXPECT_EQ(0, s.CompareNoCase(L"c:\\DISK\\part"));
    EXPECT_LT(s.Compare(L"c:"), 0);
    EXPECT_GT(CString(L"b").CompareNoCase(L"A"), 0);
    EXPECT_EQ(0, CString(L"NTFS volume").Left(4).CompareNoCase(L"ntfs"));
    EXPECT_TRUE(s == L"C:\\Disk\\Part");
    EXPECT_TRUE(CString(L"a") < CString(L"b"));
}

TEST(CStringOps, TrimReplaceAndEdit)
{
    CString s(L"  \t label \r\n");
    // TrimLeft and TrimRight work on copies, so s keeps its padding until Trim changes s itself.
    EXPECT_STREQ(L"label \r\n", CString(s).TrimLeft().GetString());
    EXPECT_STREQ(L"  \t label", CString(s).TrimRight().GetString());
    EXPECT_STREQ(L"label", s.Trim().GetString());
    EXPECT_STREQ(L"abc", CString(L"xxabcxx").Trim(L'x').GetString());
    EXPECT_STREQ(L"abc", CString(L"-=abc=-").Trim(L"=-").GetString());

    CString r(L"a&b&&c");
    // Replace returns the match count: one && pair, two cases of one, none for an empty search
    // text, and three lowercase t characters in "three two three".
    EXPECT_EQ(1, r.Replace(L"&&", L"&"));
    EXPECT_STREQ(L"a&b&c", r.GetString());
    CString r2(L"one two one");
    EXPECT_EQ(2, r2.Replace(L"one", L"three"));
    EXPECT_STREQ(L"three two three", r2.GetString());
    EXPECT_EQ(0, r2.Replace(L"", L"x"));
    EXPECT_EQ(3, r2.Replace(L't', L'T'));
    EXPECT_STREQ(L"Three Two Three", r2.GetString());

    CString e(L"abcdef");
    // abcdef loses bc to give adef. An insert past the end appends, giving <adef>. Removing < and
    // then upper-casing and reversing gives >FEDA.
    e.Delete(1, 2);
    e.Insert(0, L"<");
    e.Insert(99, L'>');
    EXPECT_STREQ(L"<adef>", e.GetString());
    EXPECT_EQ(1, e.Remove(L'<'));
    EXPECT_STREQ(L">FEDA", e.MakeUpper().MakeReverse().GetString());
}

TEST(CStringOps, BufferAccess)
{
    CString s(L"ab");
    // GetBuffer keeps the current text, so the first character is still a.
    LPWSTR p = s.GetBuffer(10);
    EXPECT_EQ(L'a', p[0]);
    ::lstrcpyW(p, L"0123456789");
    // Without a length, the length is taken from the terminator: 10 here, and 3 after the
    // terminator written at index 3.
    s.ReleaseBuffer();
    EXPECT_EQ(10, s.GetLength());
    EXPECT_STREQ(L"0123456789", s.GetString());

    p = s.GetBuffer(0);
    p[3] = L'\0';
    s.ReleaseBuffer();
    EXPECT_STREQ(L"012", s.GetString());

    p = s.GetBufferSetLength(5);
    p[3] = L'x';
    p[4] = L'y';
    // The length is given explicitly, so the text ends at 5 whatever the buffer holds after it.
    s.ReleaseBuffer(5);
    EXPECT_STREQ(L"012xy", s.GetString());

    CString w;
    DWORD n = ::GetModuleFileNameW(nullptr, w.GetBuffer(MAX_PATH), MAX_PATH);
    // GetModuleFileNameW returns the count of characters written without the terminator, which
    // becomes the string's length.
    w.ReleaseBuffer(static_cast<int>(n));
    EXPECT_EQ(static_cast<int>(n), w.GetLength());
    EXPECT_NE(-1, w.Find(L".exe"));
}

TEST(CStringOps, NarrowCopiesRoundTrip)
{
    const CString s(L"Volume C: 100%");
    CStringA a(s);
    EXPECT_STREQ("Volume C: 100%", a.GetString());
    // All characters are ASCII, so the narrow copy has the same length.
    EXPECT_EQ(s.GetLength(), a.GetLength());
    EXPECT_STREQ(L"Volume C: 100%", CString(a).GetString());
    EXPECT_STREQ(L"narrow", CString("narrow").GetString());
    EXPECT_STREQ("Vol", s.Left(3).ToAnsi().GetString());
}

TEST(CStringOps, TokenizeSplitsOnAnyDelimiter)
{
    const CString s(L";a;;bc;d");
    int iPos = 0;
    CString tokens;
    // Leading and repeated delimiters are skipped. The loop ends once Tokenize sets iPos to -1, so
    // the result of that last call is not appended.
    for (CString t = s.Tokenize(L";", iPos); iPos != -1; t = s.Tokenize(L";", iPos))
        tokens += t + L"|";
    EXPECT_STREQ(L"a|bc|d|", tokens.GetString());
}

} // namespace
