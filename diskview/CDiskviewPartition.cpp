#include "CDiskviewPartition.h"

#include "DiskMapTexts.h"
#include "PartInfo.h"
#include "SpaceRoles.h"
#include <shellapi.h>
#include <vector>

CDiskviewPartition::CDiskviewPartition(hvdv::EDeviceType kind, int index) : tCUsedSpace(kind, index) {}

CDiskviewPartition::~CDiskviewPartition() = default;

CString CDiskviewPartition::FileSystemName()
{
    const wchar_t* fs = GetFileSystemType();
    return CString(fs ? fs : L"");
}

namespace {

hvdv::IDiskMapShell& Shell() { return hvdv::CDiskMapShell::Current(); }

std::vector<std::wstring> PageFileList()
{
    // "ExistingPageFiles" from Windows 6 on, else "PagingFiles"; read whole, however long.
    OSVERSIONINFOW v{};
    v.dwOSVersionInfoSize = sizeof(v);
    const wchar_t* key = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
    const wchar_t* names[] = {L"ExistingPageFiles", L"PagingFiles"};
    for (const wchar_t* name : names) {
        DWORD bytes = 0;
        if (::RegGetValueW(HKEY_LOCAL_MACHINE, key, name, RRF_RT_REG_MULTI_SZ, nullptr, nullptr, &bytes) != ERROR_SUCCESS ||
            bytes == 0)
            continue;
        std::vector<wchar_t> data(bytes / sizeof(wchar_t) + 2, 0);
        DWORD size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
        if (::RegGetValueW(HKEY_LOCAL_MACHINE, key, name, RRF_RT_REG_MULTI_SZ, nullptr, data.data(), &size) ==
            ERROR_SUCCESS)
            return hvdv::SplitMultiString(data.data(), data.size());
    }
    return std::vector<std::wstring>();
}

std::wstring WindowsPath()
{
    if (Shell().IsKettleEnvironment())
        return std::wstring(static_cast<LPCWSTR>(Shell().TargetRoot()));
    wchar_t path[MAX_PATH + 1] = {};
    const UINT n = ::GetWindowsDirectoryW(path, MAX_PATH);
    return n > 0 && n <= MAX_PATH ? std::wstring(path) : std::wstring();
}

// The system facts of the roles are the same for every space that a rescan builds: read once
// for a burst of constructions (a second), not once per candidate.
struct SystemRoleFacts {
    std::wstring windowsPath;
    std::vector<std::wstring> pageFiles;
};

SystemRoleFacts CurrentSystemRoleFacts()
{
    static CCriticalSection lock;
    static SystemRoleFacts cached;
    static DWORD readAt = 0;
    static bool valid = false;
    CSingleLock guard(&lock, TRUE);
    const DWORD now = ::GetTickCount();
    if (!valid || now - readAt > 1000) {
        cached.windowsPath = WindowsPath();
        cached.pageFiles = PageFileList();
        readAt = now;
        valid = true;
    }
    return cached;
}

} // namespace

int CDiskviewPartition::FindRoles()
{
    hvdv::RoleFacts facts;
    facts.driveLetter = GetDriveLetter();
    const SystemRoleFacts system = CurrentSystemRoleFacts();
    facts.windowsPath = system.windowsPath;
    const wchar_t* unique = GetVolumeUniqueName();
    facts.volumeUniqueName = unique ? unique : L"";
    facts.pageFiles = system.pageFiles;
    const int active = IsMarkedAsActivePartition();
    facts.markedActive = active != 0;
    m_roles |= static_cast<int>(hvdv::FindRoleFlags(facts, hvdv::ProbeFileExists));
    return active;
}

bool CDiskviewPartition::IsFileSystemKnown()
{
    const wchar_t* fs = GetFileSystemType();
    if (!fs)
        return false;
    return wcscmp(fs, L"NTFS") == 0 || wcscmp(fs, L"FAT") == 0 || wcscmp(fs, L"FAT32") == 0;
}

CString CDiskviewPartition::Line1()
{
    const wchar_t* label = GetVolumeLabel();
    return CString(hvdv::SpaceNameText(label ? label : L"", GetDriveLetter()).c_str());
}

CString CDiskviewPartition::Line2()
{
    CString text;
    text.Format(L"%s %s", static_cast<LPCWSTR>(SizeText()), static_cast<LPCWSTR>(FileSystemName()));
    return text;
}

CString CDiskviewPartition::Line3()
{
    CString status = StatusText();
    if (IsBusyNow())
        return status;
    const std::wstring roles = hvdv::RoleText(static_cast<unsigned>(m_roles), [](UINT id) {
        return std::wstring(static_cast<LPCWSTR>(Shell().LoadText(id)));
    });
    if (roles.empty())
        return status;
    if (status.IsEmpty())
        return CString(roles.c_str());
    return status + L" " + roles.c_str();
}

CString CDiskviewPartition::StatusText()
{
    const hvdv::TextId t = hvdv::SpaceStatusTextId(IsCancelRequested(), IsBusyNow(), GetOperationCode(), GetState());
    if (!t.id)
        return CString();
    CString text = Shell().LoadText(t.id);
    if (!t.withPercent)
        return text;
    CString out;
    out.Format(static_cast<LPCWSTR>(text), GetPercent());
    return out;
}

std::wstring CDiskviewPartition::GetToolTipText()
{
    return hvdv::JoinTooltipLines(static_cast<LPCWSTR>(Line1()), static_cast<LPCWSTR>(Line2()),
                                  static_cast<LPCWSTR>(Line3()));
}

hvdv::SpaceFacts CDiskviewPartition::Facts()
{
    hvdv::SpaceFacts f = CDiskviewPartGui::Facts();
    switch (MenuKind()) {
    case hvdv::MenuObject::Logical: f.cls = hvdv::SpaceClass::Logical; break;
    case hvdv::MenuObject::VolumePart: f.cls = hvdv::SpaceClass::VolumePart; break;
    default: f.cls = hvdv::SpaceClass::Primary; break;
    }
    f.roles = static_cast<unsigned>(m_roles);
    f.fileSystemKnown = IsFileSystemKnown();
    f.canBeActivated = f.cls == hvdv::SpaceClass::Primary && CanPartitionBeActivated() != 0;
    return f;
}

void CDiskviewPartition::GetInfo(hvdv::DeviceInfo& info)
{
    CDiskviewPartGui::GetInfo(info);
    info.m_free = GetSizeFree();
    info.m_freeText = Shell().SizeText(info.m_free);
    if (PartInfo* part = dynamic_cast<PartInfo*>(&info)) {
        const wchar_t letter = GetDriveLetter();
        part->m_letterText = letter ? CString(letter) + L":\\" : CString();
        part->m_fileSystemText = FileSystemName();
        part->m_percentText = hvdv::FreePercentText(info.m_free, info.m_size).c_str();
        part->m_rolesText = IsBusyNow() ? CString()
                                        : CString(hvdv::RoleText(static_cast<unsigned>(m_roles), [](UINT id) {
                                              return std::wstring(static_cast<LPCWSTR>(Shell().LoadText(id)));
                                          }).c_str());
        part->m_volumeSize = -1;
        part->m_volumeFree = -1;
    }
}

bool CDiskviewPartition::Delete()
{
    if (m_roles & hvdv::role::WindowsFolder)
        return false;
    if (m_roles & hvdv::role::BootFiles) {
        if (Shell().ShowAppMessage(468, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDCANCEL)
            return false;
    } else if (IsFileSystemKnown()) {
        if (Shell().ShowAppMessage(338, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDCANCEL)
            return false;
    }
    OperationStart(4);
    const bool deleted = DeleteEntry();
    if (deleted)
        Shell().RemoveReportRow(GetId());
    ResetOperationState();
    return deleted;
}

void CDiskviewPartition::Explore()
{
    const std::wstring path = hvdv::ExplorePath(GetDriveLetter(), GetVolumeUniqueName());
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_UNICODE;
    CWnd* main = AfxGetMainWnd();
    info.hwnd = main ? main->GetSafeHwnd() : nullptr;
    info.lpVerb = L"explore";
    info.lpFile = path.c_str();
    info.nShow = SW_SHOW;
    ::ShellExecuteExW(&info);
}
