/*
 * Connects workers and commands to whichever disk map is attached, through an atomic pointer to
 * IDiskMapRows guarded for changes by the row lock. Attach and Detach change the pointer under
 * that lock, while the forwarding methods load it once without the lock and do nothing, or answer
 * false or null, when no map is attached. Posts go to m_postWindow and are dropped when it is
 * null. ForEachPartition holds the row lock and each row's child lock while visiting partitions,
 * and StartingEntries, FoldersOn and MountRootOf gather their answers through it.
 */
#include "CDiskMapHost.h"

#include "CDiskViewDrive.h"
#include "CDiskviewPartition.h"
#include "CExclusiveLock.h"
#include "SpaceRoles.h"
#include "WindowThread.h"

#include <algorithm>
#include <cwctype>

void CDiskMapHost::Attach(IDiskMapRows* map)
{
    hvdv::CExclusiveLock lock(&m_rowLock);
    m_map = map;
}

void CDiskMapHost::Detach(IDiskMapRows* map)
{
    hvdv::CExclusiveLock lock(&m_rowLock);
    IDiskMapRows* expected = map;
    // Only the map still attached is cleared: a late Detach from a map already replaced leaves the
    // new map and its post window in place.
    if (m_map.compare_exchange_strong(expected, nullptr))
        m_postWindow = nullptr;
}

int CDiskMapHost::RowCount() const
{
    IDiskMapRows* map = m_map.load();
    return map ? map->RowCount() : 0;
}

CDiskViewDrive* CDiskMapHost::Row(int index) const
{
    IDiskMapRows* map = m_map.load();
    return map ? map->Row(index) : nullptr;
}

HWND CDiskMapHost::MapWindow() const
{
    IDiskMapRows* map = m_map.load();
    return map ? map->MapWindow() : nullptr;
}

HWND CDiskMapHost::LockedMapWindow()
{
    // Reading under the row lock waits out any Attach or Detach in progress.
    hvdv::CExclusiveLock lock(&m_rowLock);
    return MapWindow();
}

void CDiskMapHost::SelectEntryFromWorker(DWORD id)
{
    const HWND window = LockedMapWindow();
    if (!window)
        return;
    // From another thread the selection is sent to the map's window and this call blocks until
    // that thread handles it; on the window's own thread the map is called directly.
    if (!hvdv::OnWindowThread(window)) {
        // Sent outside the row lock: the map's thread may be waiting for it.
        ::SendMessageW(window, kMsgSelectEntry, id, 0);
        return;
    }
    if (IDiskMapRows* map = m_map.load())
        map->SelectEntry(id);
}

bool CDiskMapHost::IsCommandEnabled(DWORD mask)
{
    IDiskMapRows* map = m_map.load();
    return map != nullptr && map->IsCommandEnabled(mask);
}

hvdv::ChildAnswer CDiskMapHost::CommandAnswers()
{
    IDiskMapRows* map = m_map.load();
    // Without a map every command is answered as disabled.
    if (map == nullptr)
        return [](DWORD) { return false; };
    return map->CommandAnswers();
}

void CDiskMapHost::SelectEntry(DWORD id)
{
    if (IDiskMapRows* map = m_map.load())
        map->SelectEntry(id);
}

void CDiskMapHost::SelectDrive(DWORD id)
{
    if (IDiskMapRows* map = m_map.load())
        map->SelectDrive(id);
}

void CDiskMapHost::FocusMap()
{
    const HWND window = MapWindow();
    // Focus is set only when it is elsewhere, so a repeat call sends no focus messages.
    if (window && ::GetFocus() != window)
        ::SetFocus(window);
}

void CDiskMapHost::SelectAndFocus(DWORD id)
{
    if (IDiskMapRows* map = m_map.load()) {
        map->SelectEntry(id);
        FocusMap();
    }
}

void CDiskMapHost::SelectDriveAndFocus(DWORD id)
{
    if (IDiskMapRows* map = m_map.load()) {
        map->SelectDrive(id);
        FocusMap();
    }
}

void CDiskMapHost::PostRebuild()
{
    if (const HWND window = m_postWindow.load())
        ::PostMessageW(window, WM_COMMAND, kCmdRebuild, 0);
}

void CDiskMapHost::PostRebuildAfterCopyStart()
{
    if (const HWND window = m_postWindow.load())
        ::PostMessageW(window, kMsgRebuildAfterCopyStart, 0, 0);
}

void CDiskMapHost::PostCheckWidth()
{
    if (const HWND window = m_postWindow.load())
        ::PostMessageW(window, kMsgCheckWidth, 0, 0);
}

void CDiskMapHost::PostWorkerReleased()
{
    // Posted without the row lock, as every post from a worker: the map's thread may hold it.
    const HWND window = m_postWindow.load();
    // Without a map nobody waits for it.
    if (!window || !::PostMessageW(window, kMsgWorkerReleased, 0, 0))
        ReleaseShown();
}

bool CDiskMapHost::HoldsRowLockOrHasNoMap()
{
    return m_map.load() == nullptr || m_rowLock.IsHeldByCurrentThread() != FALSE;
}

void CDiskMapHost::KeepMenuTarget(UINT command, DWORD id, bool drive)
{
    // The whole-volume flag is worked out when the target is kept and is always false for a drive.
    m_menuTarget = {command, id, drive, !drive && IsChosenAsWholeVolume(id)};
}

bool CDiskMapHost::TakeMenuTarget(UINT command, MenuTarget* target)
{
    const MenuTarget kept = m_menuTarget;
    // The kept target is cleared whether or not it matches, so it serves at most one command;
    // command 0 means nothing is kept.
    m_menuTarget = MenuTarget();
    if (kept.command == 0 || kept.command != command)
        return false;
    *target = kept;
    return true;
}

void CDiskMapHost::ForEachPartition(const std::function<void(CDiskviewPartition&)>& visit)
{
    hvdv::CExclusiveLock lock(&m_rowLock);
    // The row lock keeps Attach and Detach out for the whole walk, so RowCount and Row keep
    // reading the same map; only spaces that are CDiskviewPartition are visited.
    for (int i = 0; i < RowCount(); ++i) {
        CDiskViewDrive* row = Row(i);
        if (!row)
            continue;
        hvdv::CExclusiveLock rowLock(&row->ChildLock());
        for (int flat = 0; flat < row->FlatSpaceCount(); ++flat)
            if (auto* part = dynamic_cast<CDiskviewPartition*>(row->SpaceAt(flat)))
                visit(*part);
    }
}

std::vector<DWORD> CDiskMapHost::StartingEntries()
{
    std::vector<DWORD> ids;
    std::vector<hvdv::StartFacts> facts;
    ForEachPartition([&ids, &facts](CDiskviewPartition& part) {
        ids.push_back(part.GetId());
        facts.push_back({part.DriveNumber(), static_cast<unsigned>(part.Roles())});
    });
    // StartingSpaces answers one flag per fact in the same order, so ids and starts line up by
    // index.
    const std::vector<bool> starts = hvdv::StartingSpaces(facts);
    std::vector<DWORD> starting;
    for (size_t i = 0; i < ids.size(); ++i)
        if (starts[i])
            starting.push_back(ids[i]);
    return starting;
}

namespace {

// Whether the folder lies below the root ("E:" or a mount folder): the root, a backslash, more.
bool PathBelow(const std::wstring& path, const std::wstring& root)
{
    // Root "E:" with "E:\Data": the path is longer than 3, has a backslash at index 2 and matches
    // the root without regard to case; "E:" and "E:\" themselves are not below it.
    return !root.empty() && path.size() > root.size() + 1 && path[root.size()] == L'\\'
        && _wcsnicmp(path.c_str(), root.c_str(), root.size()) == 0;
}

} // namespace

std::vector<hvdv::MountedFolder> CDiskMapHost::FoldersOn(const std::vector<std::wstring>& roots)
{
    std::vector<hvdv::MountedFolder> folders;
    if (roots.empty())
        return folders;
    ForEachPartition([&roots, &folders](CDiskviewPartition& part) {
        for (const std::wstring& path : part.GetDrivePaths()) {
            if (std::none_of(roots.begin(), roots.end(),
                             [&path](const std::wstring& root) { return PathBelow(path, root); }))
                continue;
            // A volume over several disks lists the folder from each of its parts: named once,
            // with every disk it lies on.
            auto same = std::find_if(folders.begin(), folders.end(), [&path](const hvdv::MountedFolder& f) {
                return _wcsicmp(f.path.c_str(), path.c_str()) == 0;
            });
            if (same != folders.end()) {
                // The folder's path is compared without regard to case.
                same->naming.disks.push_back(part.DriveNumber());
                continue;
            }
            hvdv::MountedFolder folder;
            // The part's own naming: the whole volume's asks the map, whose lock this holds.
            folder.naming = part.CDiskviewPartition::NamingNow();
            folder.path = path;
            folders.push_back(folder);
        }
    });
    return folders;
}

std::wstring CDiskMapHost::MountRootOf(const std::wstring& folder)
{
    std::wstring deepest;
    ForEachPartition([&folder, &deepest](CDiskviewPartition& part) {
        // The longest root the folder lies below wins, so with roots "E:" and "E:\Mnt" the folder
        // "E:\Mnt\x" answers "E:\Mnt"; the answer is empty when no root holds it.
        for (const std::wstring& root : part.MountRoots())
            if (root.size() > deepest.size() && PathBelow(folder, root))
                deepest = root;
    });
    return deepest;
}
