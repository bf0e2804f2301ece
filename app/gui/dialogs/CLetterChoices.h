// CLetterChoices: the decisions of the drive-letter and mount-folder dialog, kept apart from
// its controls: the entries of the letter list and the one to select, the letter a chosen entry
// stands for, and which mount folders were removed and added. Callable from any thread.
#pragma once

#include "DialogsFramework.h"

#include <vector>

class CLetterChoices
{
public:
    // The free letters as "X:" in the order given, then the no-letter text. The no-letter entry
    // is selected, unless there is a current letter: it then comes first and is selected.
    static std::vector<CString> LetterEntries(const std::vector<wchar_t>& freeLetters, wchar_t currentLetter,
                                              const CString& noLetterText, int* pSelection);

    // The letter a chosen entry names: 0 for the no-letter text, else its first character.
    static wchar_t LetterFromEntry(const CString& entry, const CString& noLetterText);

    // The folders' changes: changed unless the final folders equal the initial ones entry by
    // entry in order. When changed, removed = initial minus final and added = final minus
    // initial, both as sorted set differences.
    static bool FolderChanges(const std::vector<CString>& initial, const std::vector<CString>& final,
                              std::vector<CString>* pRemoved, std::vector<CString>* pAdded);
};
