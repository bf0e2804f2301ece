#pragma once
// Scratch places for the application's tests (services and shell): a folder under %TEMP% and a
// key under HKEY_CURRENT_USER, both removed again at the end of the test.
#include <windows.h>
#include <string>
#include "ResourceLibraryScope.h"

using testsupport::BesideTest;

class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Path of a file or sub-folder in the scratch folder.
    std::wstring Path(const std::wstring& relative) const;
    // Creates a sub-folder and answers its path.
    std::wstring MakeFolder(const std::wstring& relative) const;
    // Copies a fixture library (bin/fixtures/<fixture>.dll) to a place in the scratch folder.
    std::wstring CopyFixture(const std::wstring& fixture, const std::wstring& relative) const;

private:
    std::wstring m_root;
};

class ScratchKey
{
public:
    ScratchKey();
    ~ScratchKey();
    ScratchKey(const ScratchKey&) = delete;
    ScratchKey& operator=(const ScratchKey&) = delete;

    HKEY Get() const { return m_key; }
    void SetString(const std::wstring& subKey, const wchar_t* valueName, const std::wstring& text) const;
    // Stores the characters without a terminating zero, as some writers do.
    void SetUnterminated(const std::wstring& subKey, const wchar_t* valueName, const std::wstring& text) const;
    void SetDword(const std::wstring& subKey, const wchar_t* valueName, DWORD value) const;
    void MakeKey(const std::wstring& subKey) const;

private:
    std::wstring m_name;
    HKEY m_key = nullptr;
};

// A dialog's button pressed as the button reports a click: the dialog gets its BN_CLICKED. (A
// click made with BM_CLICK is lost when the real pointer moves over the dialog meanwhile.)
void PressDialogButton(HWND dialog, UINT id);
// A check box of a dialog set, then reported clicked.
void SetDialogCheck(HWND dialog, UINT id, bool checked);
