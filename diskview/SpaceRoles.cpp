/*
 * Works out the roles a used space plays for the running system, and from those roles which spaces
 * the computer starts from. FindRoleFlags gathers the roles of one space through an injected file
 * probe; ProbeFileExists is the real probe. StartingSpaces then weighs the roles of all spaces
 * together. SplitMultiString and PageFileValueName prepare the registry's page-file list that
 * FindRoleFlags reads.
 */
#include "SpaceRoles.h"
#include "DiskCommandRules.h"
#include <algorithm>
#include <cwctype>

namespace hvdv {

namespace {

// A zero on either side never matches, so a space without a drive letter never matches a path.
bool SameLetter(wchar_t a, wchar_t b)
{
    return a != 0 && b != 0 && towupper(a) == towupper(b);
}

bool HoldsPageFile(const std::vector<std::wstring>& pageFiles, wchar_t letter)
{
    if (!letter)
        return false;
    for (const std::wstring& entry : pageFiles) {
        if (entry.size() <= 2)
            break;
        // Windows 6 writes "\??\C:\pagefile.sys": the letter may stand anywhere.
        for (size_t i = 0; i + 2 < entry.size(); ++i)
            if (SameLetter(entry[i], letter) && entry[i + 1] == L':' && entry[i + 2] == L'\\')
                return true;
    }
    return false;
}

} // namespace

// Every trailing backslash is stripped before one is added. With an empty file the result ends in
// a single backslash, which ProbeFileExists reads as the volume's root.
std::wstring BootProbePath(const std::wstring& uniqueName, const std::wstring& file)
{
    std::wstring root = uniqueName;
    while (!root.empty() && root.back() == L'\\')
        root.pop_back();
    return root + L"\\" + file;
}

unsigned FindRoleFlags(const RoleFacts& f, const FileProbe& probe)
{
    unsigned roles = 0;
    if (!f.windowsPath.empty() && SameLetter(f.driveLetter, f.windowsPath[0]))
        roles |= role::WindowsFolder;
    // One look at the volume's root first: a volume the system cannot open holds no boot
    // files, and a rescan builds a candidate for every partition.
    if (!f.volumeUniqueName.empty() && probe(BootProbePath(f.volumeUniqueName, L""), false)) {
        // Boot files need both a configuration file (boot.ini or BOOT\BCD) and a loader (ntldr or
        // bootmgr). Only the loaders are probed with the delete share.
        const bool config = probe(BootProbePath(f.volumeUniqueName, L"boot.ini"), false) ||
                            probe(BootProbePath(f.volumeUniqueName, L"BOOT\\BCD"), false);
        const bool loader = probe(BootProbePath(f.volumeUniqueName, L"ntldr"), true) ||
                            probe(BootProbePath(f.volumeUniqueName, L"bootmgr"), true);
        if (config && loader)
            roles |= role::BootFiles;
    }
    if (HoldsPageFile(f.pageFiles, f.driveLetter))
        roles |= role::PageFile;
    if (f.markedActive)
        roles |= role::Active;
    return roles;
}

std::vector<bool> StartingSpaces(const std::vector<StartFacts>& spaces)
{
    // Example: A holds boot files and is not active, and B holds boot files and is active. Then
    // only B starts. If neither were active, both would start.
    bool bootFiles = false, markedBootFiles = false;
    std::vector<int> systemDisks;
    for (const StartFacts& s : spaces) {
        if (s.roles & role::BootFiles) {
            bootFiles = true;
            markedBootFiles = markedBootFiles || (s.roles & role::Active) != 0;
        }
        if (s.roles & role::WindowsFolder)
            systemDisks.push_back(s.disk);
    }
    std::vector<bool> starts(spaces.size(), false);
    for (size_t i = 0; i < spaces.size(); ++i) {
        const StartFacts& s = spaces[i];
        const bool marked = (s.roles & role::Active) != 0;
        if (bootFiles)
            starts[i] = (s.roles & role::BootFiles) != 0 && (marked || !markedBootFiles);
        else
            starts[i] = marked && std::find(systemDisks.begin(), systemDisks.end(), s.disk) != systemDisks.end();
    }
    return starts;
}

std::vector<std::wstring> SplitMultiString(const wchar_t* data, size_t chars)
{
    std::vector<std::wstring> out;
    if (!data)
        return out;
    size_t i = 0;
    // Stops at an empty string or after chars characters, so "a\0bc\0\0" gives {"a", "bc"}. The
    // ++i below steps over each terminator.
    while (i < chars && data[i] != 0) {
        size_t start = i;
        while (i < chars && data[i] != 0)
            ++i;
        out.emplace_back(data + start, i - start);
        ++i;
    }
    return out;
}

bool ProbeFileExists(const std::wstring& path, bool shareDelete)
{
    if (!path.empty() && path.back() == L'\\')
        return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    if (shareDelete)
        share |= FILE_SHARE_DELETE;
    // Zero access rights: the open succeeds when the file exists and the share modes allow it.
    HANDLE h = CreateFileW(path.c_str(), 0, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(h);
    return true;
}

const wchar_t* PageFileValueName(bool windows6OrLater)
{
    return windows6OrLater ? L"ExistingPageFiles" : L"PagingFiles";
}

} // namespace hvdv
