/*
 * Turns the dialog's letter and folder data into list entries, back into a letter, and into folder
 * additions and removals; every function is static and works only on its arguments.
 */
#include "CLetterChoices.h"

#include <algorithm>
#include <iterator>

namespace {

CString LetterText(wchar_t letter)
{
    // Three slots hold the letter, the colon and the terminator, so 'E' gives "E:".
    wchar_t text[3] = {letter, L':', 0};
    return CString(text);
}

bool ExactLess(const CString& a, const CString& b)
{
    // Ordinal, case-sensitive order, the same test as the wcscmp equality check in FolderChanges,
    // so sorting and set_difference agree with it.
    return wcscmp(a, b) < 0;
}

} // namespace

std::vector<CString> CLetterChoices::LetterEntries(const std::vector<wchar_t>& freeLetters, wchar_t currentLetter,
                                                   const CString& noLetterText, int* pSelection)
{
    std::vector<CString> entries;
    for (wchar_t letter : freeLetters)
        entries.push_back(LetterText(letter));
    entries.push_back(noLetterText);
    // Free {E, F} with no current letter gives {"E:", "F:", none} and selection 2; a current D
    // puts "D:" in front and selection becomes 0.
    int selection = static_cast<int>(entries.size()) - 1;
    if (currentLetter != 0) {
        entries.insert(entries.begin(), LetterText(currentLetter));
        selection = 0;
    }
    if (pSelection)
        *pSelection = selection;
    return entries;
}

wchar_t CLetterChoices::LetterFromEntry(const CString& entry, const CString& noLetterText)
{
    if (entry == noLetterText || entry.IsEmpty())
        return 0;
    return entry[0];
}

bool CLetterChoices::FolderChanges(const std::vector<CString>& initial, const std::vector<CString>& final,
                                   std::vector<CString>* pRemoved, std::vector<CString>* pAdded)
{
    bool same = initial.size() == final.size();
    for (size_t i = 0; same && i < initial.size(); ++i)
        same = wcscmp(initial[i], final[i]) == 0;
    if (same)
        return false;
    // Sorted copies leave the caller's order untouched, and results are appended to the output
    // vectors rather than replacing them. The same folders in a new order still return true, with
    // nothing added to either list.
    std::vector<CString> before = initial;
    std::vector<CString> after = final;
    std::sort(before.begin(), before.end(), ExactLess);
    std::sort(after.begin(), after.end(), ExactLess);
    if (pRemoved)
        std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(*pRemoved),
                            ExactLess);
    if (pAdded)
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(*pAdded),
                            ExactLess);
    return true;
}
