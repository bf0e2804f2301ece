/*
 * Checks the static helpers of CLetterChoices without a window. LetterEntries builds the list of
 * drive-letter entries and its selection, LetterFromEntry reads a letter back from an entry, and
 * FolderChanges compares two folder lists. Each case compares the returned strings, turned into
 * standard strings by Plain, with a literal expectation.
 */
#include "CLetterChoices.h"
#include "DialogsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using dialogtests::Plain;

// Gives the folder table its CString vectors from literals, in the order given, so each row reads
// on one line.
std::vector<CString> Folders(std::initializer_list<const wchar_t*> paths)
{
    std::vector<CString> result;
    for (const wchar_t* path : paths)
        result.emplace_back(path);
    return result;
}

} // namespace

TEST(LetterChoices, CurrentLetterComesFirstAndIsSelected)
{
    const CString none(L"(none)");
    int selection = -1;
    // The entries are the current letter, then the given letters, then the none text. A current
    // letter is selected at index 0.
    auto entries = CLetterChoices::LetterEntries({L'F', L'G'}, L'E', none, &selection);
    EXPECT_EQ((std::vector<std::wstring>{L"E:", L"F:", L"G:", L"(none)"}), Plain(entries));
    EXPECT_EQ(0, selection);

    // With no current letter (0), the selection falls on the none entry, which is last: index 2
    // after F: and G:.
    entries = CLetterChoices::LetterEntries({L'F', L'G'}, 0, none, &selection);
    EXPECT_EQ((std::vector<std::wstring>{L"F:", L"G:", L"(none)"}), Plain(entries));
    EXPECT_EQ(2, selection);

    // With no letters at all, the none entry is the only one, so the selection is 0.
    entries = CLetterChoices::LetterEntries({}, 0, none, &selection);
    EXPECT_EQ((std::vector<std::wstring>{L"(none)"}), Plain(entries));
    EXPECT_EQ(0, selection);
}

TEST(LetterChoices, EntryNamesItsLetter)
{
    const CString none(L"(none)");
    // An entry equal to the none text gives 0, the same value LetterEntries takes as no current
    // letter.
    EXPECT_EQ(L'F', CLetterChoices::LetterFromEntry(CString(L"F:"), none));
    EXPECT_EQ(0, CLetterChoices::LetterFromEntry(none, none));
}

TEST(LetterChoices, FolderChangesAreSortedSetDifferences)
{
    struct Row
    {
        const char* name;
        std::vector<CString> initial;
        std::vector<CString> final;
        bool changed;
        std::vector<std::wstring> removed;
        std::vector<std::wstring> added;
    };
    // The returned flag and the two lists are separate results. A reordering sets the flag with
    // both lists empty, and the added list comes out sorted (D:\c before D:\z) whatever the input
    // order.
    const Row rows[] = {
        {"unchanged", Folders({L"C:\\a\\", L"C:\\b\\"}), Folders({L"C:\\a\\", L"C:\\b\\"}), false, {}, {}},
        {"one removed", Folders({L"C:\\a\\", L"C:\\b\\"}), Folders({L"C:\\b\\"}), true, {L"C:\\a\\"}, {}},
        {"two added", Folders({L"C:\\m\\"}), Folders({L"C:\\m\\", L"D:\\z\\", L"D:\\c\\"}), true, {},
         {L"D:\\c\\", L"D:\\z\\"}},
        // Removed and added again: it moved to the end, so the order differs but nothing is new.
        {"moved to the end", Folders({L"C:\\a\\", L"C:\\b\\"}), Folders({L"C:\\b\\", L"C:\\a\\"}), true, {}, {}},
        // The comparison is exact: a folder spelt in another case is another folder.
        {"case differs", Folders({L"C:\\a\\"}), Folders({L"C:\\A\\"}), true, {L"C:\\a\\"}, {L"C:\\A\\"}},
        {"all gone", Folders({L"C:\\a\\"}), Folders({}), true, {L"C:\\a\\"}, {}},
    };
    for (const Row& row : rows) {
        std::vector<CString> removed;
        std::vector<CString> added;
        // Fresh vectors for each row, so nothing from an earlier row can appear in the lists.
        EXPECT_EQ(row.changed, CLetterChoices::FolderChanges(row.initial, row.final, &removed, &added)) << row.name;
        EXPECT_EQ(row.removed, Plain(removed)) << row.name;
        EXPECT_EQ(row.added, Plain(added)) << row.name;
    }
}
