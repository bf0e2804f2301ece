/*
 * Finds the disk-set fixture files beside the test executable and reads them. It also builds
 * disk-set text and boot-file folders for the tests that load layouts into the simulated engine.
 */
#include "DiskSetFixtures.h"

#include <windows.h>

namespace testsupport {

std::wstring DiskSetFixturePath(const wchar_t* name)
{
    wchar_t module[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring path(module, length);
    const size_t slash = path.find_last_of(L"\\/");
    // Keeps the folder with its trailing separator; when the module path has no separator, the
    // folder part is empty.
    path.erase(slash == std::wstring::npos ? 0 : slash + 1);
    return path + L"fixtures\\disksets\\" + name;
}

std::wstring DiskSetFixtureText(const wchar_t* name)
{
    HANDLE file = ::CreateFileW(DiskSetFixturePath(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::wstring();
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    // Reads until end of file, where ReadFile succeeds with zero bytes, or until a read fails.
    while (::ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    ::CloseHandle(file);
    // Each byte becomes one wide character, which is correct only for ASCII.
    return std::wstring(bytes.begin(), bytes.end());
}

std::wstring BootFilesFolder(const wchar_t* name)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + name;
    ::CreateDirectoryW(folder.c_str(), nullptr);
    // The files are created empty, and CREATE_ALWAYS empties any left by an earlier run; an
    // existing folder is reused.
    for (const wchar_t* file : {L"\\boot.ini", L"\\bootmgr"}) {
        HANDLE f = ::CreateFileW((folder + file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (f != INVALID_HANDLE_VALUE)
            ::CloseHandle(f);
    }
    return folder;
}

std::wstring ManyPartitionsDiskSet(int smallDisks, int partitions)
{
    std::wstring text;
    for (int d = 0; d < smallDisks; ++d)
        text += L"disk number=" + std::to_wstring(d) + L" type=basic capacity=20G\n"
            + L"partition start=1M size=10G fs=NTFS label=\"Small" + std::to_wstring(d) + L"\" used=1G\n";
    // The capacity leaves room beyond the partitions: 3 partitions ask for 5G.
    text += L"disk number=" + std::to_wstring(smallDisks) + L" type=gpt capacity=" + std::to_wstring(partitions + 2)
        + L"G\n";
    for (int p = 0; p < partitions; ++p)
        text += L"partition start=" + std::to_wstring(1 + p * 1024) + L"M size=1G fs=NTFS label=\"P"
            + std::to_wstring(p + 1) + L"\" used=100M\n";
    return text;
}

std::wstring QuotedValue(const std::wstring& text)
{
    std::wstring out = L"\"";
    for (wchar_t c : text) {
        // A backslash or quote gets a backslash before it, so a\b"c becomes "a\\b\"c" with the
        // outer quotes.
        if (c == L'\\' || c == L'"')
            out += L'\\';
        out += c;
    }
    return out + L"\"";
}

} // namespace testsupport
