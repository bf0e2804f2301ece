#pragma once
// The roles a used space plays for the running Windows system (boot files, Windows folder,
// page file, active mark), decided from plain facts that the space gathers once when it is
// built. The file probe is injected so the rule is tested without real volumes. Any thread.
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

namespace hvdv {

struct RoleFacts {
    wchar_t driveLetter = 0;             // 0 = no letter
    std::wstring windowsPath;            // empty when unknown
    std::wstring volumeUniqueName;       // "\\?\Volume{...}\" as the engine gives it
    std::vector<std::wstring> pageFiles; // the page-file list of the registry
    bool markedActive = false;
};

// Answers whether the file exists (opened without access rights); shareDelete asks for the
// delete share as well.
using FileProbe = std::function<bool(const std::wstring& path, bool shareDelete)>;

unsigned FindRoleFlags(const RoleFacts& facts, const FileProbe& probe);

// A used space as the rule of the partition the computer starts from sees it: its disk and its
// roles (FindRoleFlags).
struct StartFacts {
    int disk = -1;
    unsigned roles = 0;
};
// Which of the spaces the computer starts from, one answer for each: the ones that hold the boot
// files (only those marked active among them, when one is); where no space is found holding
// them, the active partition (the EFI system partition of a GPT disk) of each disk that holds
// the running Windows folder. An active partition on any other disk starts nothing. Every
// question about starting the computer asks this one rule.
std::vector<bool> StartingSpaces(const std::vector<StartFacts>& spaces);

// The path of a boot file on a volume: the unique name without its trailing backslash, a
// backslash and the file (a doubled backslash after "\\?\" would not be normalised and the
// open would fail).
std::wstring BootProbePath(const std::wstring& uniqueName, const std::wstring& file);

// The strings of a registry multi-string of the given length in characters.
std::vector<std::wstring> SplitMultiString(const wchar_t* data, size_t chars);
// The registry value that lists the page files: "ExistingPageFiles" from Windows 6 on,
// "PagingFiles" before.
const wchar_t* PageFileValueName(bool windows6OrLater);

// The real probe: CreateFileW with OPEN_EXISTING and no access rights; a path ending in a
// backslash (the volume's root) is looked up with GetFileAttributesW.
bool ProbeFileExists(const std::wstring& path, bool shareDelete);

} // namespace hvdv
