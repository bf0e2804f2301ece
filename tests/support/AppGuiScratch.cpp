/*
 * Gives each test its own scratch folder under the temporary folder and its own key under
 * HKEY_CURRENT_USER, both named from the process id and a counter they share, and removes both in
 * the destructors. Folder paths are plain concatenations on the root. The key's setters and
 * MakeKey work through the handle the constructor opened. The dialog helpers send the same
 * WM_COMMAND that a clicked button sends.
 */
#include "AppGuiScratch.h"
#include <vector>

namespace {

// One counter serves folders and keys alike. InterlockedIncrement keeps names distinct across
// threads, and the process id keeps them distinct across test processes, e.g. appgui_4120_1 then
// appgui_4120_2.
LONG g_counter = 0;

// Removes depth first: a folder's files and sub-folders go before RemoveDirectoryW, which only
// removes an empty folder. A missing folder just fails the search and the final call.
void RemoveTree(const std::wstring& dir)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = fd.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring path = dir + L"\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryW(dir.c_str());
}

} // namespace

ScratchFolder::ScratchFolder()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW answers with a trailing backslash, so the name is appended directly.
    m_root = std::wstring(temp) + L"appgui_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
             std::to_wstring(InterlockedIncrement(&g_counter));
    CreateDirectoryW(m_root.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder()
{
    RemoveTree(m_root);
}

std::wstring ScratchFolder::Path(const std::wstring& relative) const
{
    return m_root + L"\\" + relative;
}

std::wstring ScratchFolder::MakeFolder(const std::wstring& relative) const
{
    // CreateDirectoryW makes one level only, so the parent must already exist; the path is
    // answered even when the folder already existed.
    const std::wstring path = Path(relative);
    CreateDirectoryW(path.c_str(), nullptr);
    return path;
}

std::wstring ScratchFolder::CopyFixture(const std::wstring& fixture, const std::wstring& relative) const
{
    const std::wstring to = Path(relative);
    // FALSE lets the copy replace a file already at that place.
    CopyFileW(BesideTest(L"fixtures\\" + fixture + L".dll").c_str(), to.c_str(), FALSE);
    return to;
}

ScratchKey::ScratchKey()
{
    m_name = L"Software\\HalvarCalderTests\\run_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
             std::to_wstring(InterlockedIncrement(&g_counter));
    RegCreateKeyExW(HKEY_CURRENT_USER, m_name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr);
}

ScratchKey::~ScratchKey()
{
    if (m_key)
        RegCloseKey(m_key);
    // The handle is closed first, and the tree call removes what lies under the key before
    // RegDeleteKeyW, which cannot delete a key that still has subkeys.
    RegDeleteTreeW(HKEY_CURRENT_USER, m_name.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, m_name.c_str());
}

void ScratchKey::MakeKey(const std::wstring& subKey) const
{
    HKEY h = nullptr;
    // The handle is only needed to create the key, so it is closed at once.
    if (RegCreateKeyExW(m_key, subKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr) == ERROR_SUCCESS)
        RegCloseKey(h);
}

void ScratchKey::SetString(const std::wstring& subKey, const wchar_t* valueName, const std::wstring& text) const
{
    // The size counts the terminating zero, so "abc" stores 8 bytes. An empty subKey sets the
    // value on the scratch key itself.
    RegSetKeyValueW(m_key, subKey.c_str(), valueName, REG_SZ, text.c_str(),
                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void ScratchKey::SetUnterminated(const std::wstring& subKey, const wchar_t* valueName, const std::wstring& text) const
{
    // Works like SetString without the zero, so "abc" stores 6 bytes.
    RegSetKeyValueW(m_key, subKey.c_str(), valueName, REG_SZ, text.data(),
                    static_cast<DWORD>(text.size() * sizeof(wchar_t)));
}

void ScratchKey::SetDword(const std::wstring& subKey, const wchar_t* valueName, DWORD value) const
{
    RegSetKeyValueW(m_key, subKey.c_str(), valueName, REG_DWORD, &value, sizeof(value));
}

// The lParam carries the button's window, as a button's own BN_CLICKED notification does.
void PressDialogButton(HWND dialog, UINT id)
{
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

void SetDialogCheck(HWND dialog, UINT id, bool checked)
{
    ::SendMessageW(::GetDlgItem(dialog, id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    // The check is set before the click is reported, so the dialog's handler reads the new state.
    PressDialogButton(dialog, id);
}
