/*
 * Keeps a mutex-guarded map from space key to last file system plus a wiped flag. Noting a file
 * system clears the flag, and noting a wipe clears the name, so Of never answers a name for an
 * entry WipedOver reports.
 */
#include "CLastKnownFileSystems.h"

namespace hvdv {

void CLastKnownFileSystems::Note(const FileSystemKey& space, const std::wstring& fileSystem)
{
    // Number 0 is never stored, so such a key always reads empty and not wiped.
    if (space.number == 0 || fileSystem.empty())
        return;
    std::lock_guard<std::mutex> hold(m_lock);
    m_spaces[space] = Known{fileSystem, false};
}

void CLastKnownFileSystems::NoteWipedOver(const FileSystemKey& space)
{
    if (space.number == 0)
        return;
    std::lock_guard<std::mutex> hold(m_lock);
    m_spaces[space] = Known{std::wstring(), true};
}

std::wstring CLastKnownFileSystems::Of(const FileSystemKey& space)
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto found = m_spaces.find(space);
    return found != m_spaces.end() ? found->second.fileSystem : std::wstring();
}

bool CLastKnownFileSystems::WipedOver(const FileSystemKey& space)
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto found = m_spaces.find(space);
    return found != m_spaces.end() && found->second.wipedOver;
}

} // namespace hvdv
